// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainmenuwindow.h"

#include "commands.h"
#include "exitconfirmation.h"
#include "fonts.h"
#include "imagecontrol.h"
#include "logo.h"
#include "screenreader.h"
#include "twips.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>

namespace {

struct MenuEntry
{
    const char *name;
    const char *caption;
    Role opens;
};

constexpr std::array<MenuEntry, 4> menuEntries{{
    {"mnu33", "Об авторах", Role::Authors},
    {"mnu55", "Помощь", Role::Help},
    {"mnu54", "О программе", Role::About},
    {"mnu65", "С. Морзе", Role::Biography},
}};

struct VariantButton
{
    const char *name;
    const char *caption;
    int left;
    Role opens;
};

constexpr std::array<VariantButton, 3> variantButtons{{
    {"Command2", "Вариант I", 240, Role::Variant1},
    {"Command3", "Вариант II", 3360, Role::Variant2},
    {"Command4", "Вариант III", 6480, Role::Variant3},
}};

} // namespace

MainMenuWindow::MainMenuWindow(Navigator &navigator, QWidget *parent)
    : FormWindow({"Form6", "ГЛАВНОЕ МЕНЮ", Frame::CaptionOnly, 11325, 4350, qRgb(255, 192, 128)},
                 parent),
      m_navigator(navigator), m_start(addButton("Command1", QStringLiteral("НАЧАТЬ РАСШИФРОВКУ!"),
                                                {1680, 480, 5895, 2055})),
      m_logo(new ImageControl(client())), m_exit(nullptr)
{
    m_start->setFont(designFont(QStringLiteral("Arial"), 20.25, Bold | Italic | Underline));
    onPress(m_start, this, [this] { revealVariants(); });

    m_logo->setObjectName(QStringLiteral("Image1"));
    m_logo->setGeometry(twipsRect(8040, 480, 3150, 1935));
    m_logo->setPicture(logoPicture());
    m_logo->setStretch(true);
    m_logo->setBorder(true);
    m_logo->setCursor(Qt::SizeBDiagCursor);
    m_logo->setEnabled(false);

    for (size_t i = 0; i < variantButtons.size(); ++i) {
        const VariantButton &variant = variantButtons[i];
        QPushButton *button = addButton(variant.name, QString::fromUtf8(variant.caption),
                                        {variant.left, 3000, 2775, 855});
        button->hide();
        onPress(button, this, [this, button, role = variant.opens] {
            m_returnTo = button;
            openVariant(role);
        });
        m_variants[i] = button;
    }

    m_exit = addButton("Command5", QStringLiteral("Выход"), {9600, 3360, 1455, 975});
    onPress(m_exit, this, [] { askToExit(); });

    setTabOrder(m_start, m_variants[0]);
    setTabOrder(m_variants[0], m_variants[1]);
    setTabOrder(m_variants[1], m_variants[2]);
    setTabOrder(m_variants[2], m_exit);

    for (const MenuEntry &entry : menuEntries) {
        QAction *action = menuBar()->addAction(QString::fromUtf8(entry.caption));
        action->setObjectName(QString::fromLatin1(entry.name));
        onTrigger(action, this, [this, role = entry.opens] { m_navigator.show(role); });
    }
    fitToClientArea();
}

void MainMenuWindow::runLoadSteps()
{
    m_start->show();
    m_exit->show();
    for (QPushButton *button : m_variants)
        button->hide();
    m_start->setFocus();
}

bool MainMenuWindow::event(QEvent *event)
{
    // Back from a variant, the pupil finds the button that opened it, whatever the desktop
    // and Qt did with the focus while the menu was hidden.
    if (event->type() == QEvent::WindowActivate && m_returnTo) {
        m_returnTo->setFocus(Qt::ActiveWindowFocusReason);
        m_returnTo = nullptr;
    }
    return FormWindow::event(event);
}

void MainMenuWindow::closeEvent(QCloseEvent *event)
{
    // The title bar offers no close button, but the desktop's close keystroke still reaches
    // the window: it asks the same question as the exit button.
    event->ignore();
    runCommand([] { askToExit(); });
}

void MainMenuWindow::revealVariants()
{
    for (QPushButton *button : m_variants)
        button->show();
    ScreenReader::tellFocused(
        QStringLiteral("Появились кнопки вариантов: Вариант I, Вариант II, Вариант III"));
}

void MainMenuWindow::openVariant(Role role)
{
    m_navigator.show(role);
    m_navigator.hide(Role::MainMenu);
}
