// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// A private X display (Xvfb) with a window manager (openbox, when installed) for the
// measured programs, so that no desktop of the machine's user takes part. Both end with it.
class VirtualDisplay
{
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    static bool available();

    // Starts the server and the window manager, which runs in the environment given (the
    // benchmark's own home); false when the server did not come up.
    bool start(const QProcessEnvironment &environment);
    // ":N", once started.
    QString name() const { return m_name; }
    bool hasWindowManager() const { return m_windowManager.state() == QProcess::Running; }

private:
    QProcess m_server;
    QProcess m_windowManager;
    QString m_name;
};
