// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "navigator.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>
#include <functional>

// Window operations by role. Owns the windows: creates one on its first showing, runs its
// load steps before displaying it, and forgets a window that was destroyed (the biography
// window, closed from its title bar) so the next showing creates it anew. A hidden window
// comes back at the place and size it was left with, maximised again if it was, also where the
// desktop forgot that while it was hidden; a minimised one is restored.
class WindowManager : public Navigator
{
public:
    using Factory = std::function<QWidget *(Navigator &)>;
    using Factories = std::array<Factory, std::size(allRoles)>;

    explicit WindowManager(Factories factories);
    ~WindowManager();
    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;

    void show(Role role) override;
    void hide(Role role) override;

    // The window of a role, or nullptr while it is not created.
    QWidget *window(Role role) const { return m_windows[index(role)]; }

private:
    static size_t index(Role role) { return size_t(role); }
    static void placeAt(QWidget *window, const QRect &geometry);

    Factories m_factories;
    std::array<QPointer<QWidget>, std::size(allRoles)> m_windows;
    std::array<bool, std::size(allRoles)> m_loading{};
    // Where each window was when it was last hidden; invalid until then.
    std::array<QRect, std::size(allRoles)> m_leftAt;
    // Whether it was maximised (or full screen) then.
    std::array<Qt::WindowStates, std::size(allRoles)> m_leftIn{};
};
