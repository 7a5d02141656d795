// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtualdisplay.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>

namespace {

QString helperScript()
{
    return QStringLiteral(VIRTUAL_DISPLAY_SCRIPT);
}

} // namespace

VirtualDisplay::VirtualDisplay() = default;

VirtualDisplay::~VirtualDisplay()
{
    if (m_helper.state() == QProcess::NotRunning)
        return;
    // Its command reads the input to its end: closing it ends the display, the window manager
    // and the helper.
    m_helper.closeWriteChannel();
    if (m_helper.waitForFinished(10000))
        return;
    m_helper.terminate();
    if (!m_helper.waitForFinished(15000))
        m_helper.kill();
    m_helper.waitForFinished(3000);
}

bool VirtualDisplay::available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty() &&
           QFile::exists(helperScript());
}

bool VirtualDisplay::start(const QProcessEnvironment &environment)
{
    m_windowManager = !QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty();
    m_helper.setProcessEnvironment(environment);
    // What the helper says when something does not come up goes to the benchmark's own errors.
    m_helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_helper.start(QStringLiteral("bash"),
                   {helperScript(), QStringLiteral("--size"), QStringLiteral("1600x1200"),
                    QStringLiteral("--depth"), QStringLiteral("24"), QStringLiteral("--wm"),
                    m_windowManager ? QStringLiteral("openbox") : QStringLiteral("none"),
                    QStringLiteral("--print-display"), QStringLiteral("--"),
                    QStringLiteral("cat")});
    if (!m_helper.waitForStarted(5000))
        return false;
    // The name comes once the server takes connections and the window manager has the screen.
    QByteArray line;
    const QDeadlineTimer deadline(30000);
    while (!line.contains('\n') && m_helper.waitForReadyRead(int(deadline.remainingTime())))
        line += m_helper.readAllStandardOutput();
    line = line.trimmed();
    if (!line.startsWith(':'))
        return false;
    m_name = QString::fromLatin1(line);
    return true;
}
