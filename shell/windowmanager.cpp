#include "windowmanager.h"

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
        if (auto *steps = dynamic_cast<LoadSteps *>(window)) {
            m_loading[i] = true;
            steps->runLoadSteps();
            m_loading[i] = false;
        }
    }
    if (window->isVisible())
        window->raise();
    else
        window->show();
    window->activateWindow();
}

void WindowManager::hide(Role role)
{
    if (QWidget *window = m_windows[index(role)])
        window->hide();
}
