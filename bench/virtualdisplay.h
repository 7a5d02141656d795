// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// A private X display (Xvfb) with a window manager (openbox, when installed) for the
// measured programs, so that no desktop of the machine's user takes part. The project's
// virtual-display helper starts both and holds them while its input stays open; both end with
// this object, or with the benchmark however it ends.
class VirtualDisplay
{
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    static bool available();

    // Starts the server and the window manager, which run in the environment given (the
    // benchmark's own home); false when they did not come up.
    bool start(const QProcessEnvironment &environment);
    // ":N", once started.
    QString name() const { return m_name; }
    bool hasWindowManager() const
    {
        return m_windowManager && m_helper.state() == QProcess::Running;
    }

private:
    QProcess m_helper;
    QString m_name;
    bool m_windowManager = false;
};
