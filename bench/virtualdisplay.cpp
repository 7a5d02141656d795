// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtualdisplay.h"

#include <QStandardPaths>
#include <QThread>

VirtualDisplay::VirtualDisplay() = default;

VirtualDisplay::~VirtualDisplay()
{
    for (QProcess *process : {&m_windowManager, &m_server}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(3000))
            process->kill();
        process->waitForFinished(3000);
    }
}

bool VirtualDisplay::available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
}

bool VirtualDisplay::start(const QProcessEnvironment &environment)
{
    // The server picks a free display itself and writes its number to our end of the pipe
    // once it takes connections.
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1600x1200x24"),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_server.waitForStarted(5000))
        return false;
    QByteArray number;
    while (!number.contains('\n') && m_server.waitForReadyRead(10000))
        number += m_server.readAllStandardOutput();
    number = number.trimmed();
    if (number.isEmpty())
        return false;
    m_name = QLatin1Char(':') + QString::fromLatin1(number);

    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (!openbox.isEmpty()) {
        QProcessEnvironment onDisplay = environment;
        onDisplay.insert(QStringLiteral("DISPLAY"), m_name);
        m_windowManager.setProcessEnvironment(onDisplay);
        m_windowManager.setStandardOutputFile(QProcess::nullDevice());
        m_windowManager.setStandardErrorFile(QProcess::nullDevice());
        m_windowManager.start(openbox, {});
        // Time to take over the screen before the first window is mapped.
        if (m_windowManager.waitForStarted(5000))
            QThread::msleep(700);
    }
    return true;
}
