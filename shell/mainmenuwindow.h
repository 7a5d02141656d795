// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formwindow.h"
#include "navigator.h"

#include <array>

class ImageControl;
class QAction;
class QPushButton;

// Form6, "ГЛАВНОЕ МЕНЮ": the start button reveals the three variants, the menu bar opens the
// information windows, and the exit button asks before the program ends.
class MainMenuWindow : public FormWindow, public LoadSteps
{
    Q_OBJECT

public:
    explicit MainMenuWindow(Navigator &navigator, QWidget *parent = nullptr);

    void runLoadSteps() override;

    QPushButton *startButton() const { return m_start; }
    QPushButton *variantButton(int variant) const { return m_variants[size_t(variant - 1)]; }
    QPushButton *exitButton() const { return m_exit; }
    ImageControl *logo() const { return m_logo; }

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void revealVariants();
    void openVariant(Role role);

    Navigator &m_navigator;
    QPushButton *m_start;
    ImageControl *m_logo;
    std::array<QPushButton *, 3> m_variants{};
    QPushButton *m_exit;
    // The variant button last pressed, until the menu is back on screen.
    QPushButton *m_returnTo = nullptr;
};
