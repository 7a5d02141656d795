// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowmanager.h"

#include <QWindow>

namespace {

// The states that give a window another size than its own.
constexpr Qt::WindowStates sizeStates = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

WindowManager::WindowManager(Factories factories) : m_factories(std::move(factories)) {}

WindowManager::~WindowManager()
{
    for (QPointer<QWidget> &window : m_windows)
        delete window.data();
}

void WindowManager::show(Role role)
{
    const size_t i = index(role);
    // A window whose load steps are still waiting in their box is not shown half-made.
    if (m_loading[i])
        return;
    QWidget *window = m_windows[i];
    if (!window) {
        if (!m_factories[i])
            return;
        window = m_factories[i](*this);
        m_windows[i] = window;
        // A window made anew starts where its design or the desktop puts a new window.
        m_leftAt[i] = QRect();
        m_leftIn[i] = {};
        if (auto *steps = dynamic_cast<LoadSteps *>(window)) {
            m_loading[i] = true;
            steps->runLoadSteps();
            m_loading[i] = false;
        }
    }
    // Raising or showing a minimised window leaves it on the task bar, yet the pupil asked to
    // see it: restore it, maximised again if it was.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    if (window->isVisible()) {
        window->raise();
    } else {
        // A window the desktop placed is placed anew on every showing unless it is given a
        // place: give it the one it was left at (and its size, if the pupil may change it).
        // A maximised window keeps its state and its place to return to.
        if (m_leftAt[i].isValid() && !(window->windowState() & sizeStates))
            placeAt(window, m_leftAt[i]);
        // Some desktops (metacity) drop a window's maximised state when it is taken off the
        // screen, and the window would come back at its normal size: ask for the state again,
        // with the place above as the one to return to.
        if (m_leftIn[i] && !(window->windowState() & sizeStates))
            window->setWindowState(window->windowState() | m_leftIn[i]);
        window->show();
    }
    window->activateWindow();
}

void WindowManager::placeAt(QWidget *window, const QRect &geometry)
{
    window->setGeometry(geometry);
    // The widget skips its native window when the geometry did not change, and the native
    // window would then still leave its place to the desktop.
    if (QWindow *native = window->windowHandle())
        native->setGeometry(geometry);
}

void WindowManager::hide(Role role)
{
    const size_t i = index(role);
    QWidget *window = m_windows[i];
    if (!window)
        return;
    if (window->isVisible()) {
        m_leftAt[i] = window->normalGeometry();
        m_leftIn[i] = window->windowState() & sizeStates;
    }
    window->hide();
}
