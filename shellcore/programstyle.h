// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QProxyStyle>

#include <map>
#include <tuple>

// The style the programs draw with: the one it is made from, unchanged in every picture and
// measure, except that
// - the menu bar's extension button's icon is made only when first drawn or measured: every
//   window's menu bar asks for it as it is built, read from files after a look over every
//   image format plugin, although the button shows only on a menu bar too narrow for its
//   menus, which the programs' never are. Every other icon is made when asked for, under the
//   settings of that moment (a message box asks for its pictures with the desktop's settings
//   set aside, see messageicons.h);
// - where asked, widgets are not animated: a main window otherwise lays its central widget
//   and menu bar out through a zero-length animation, which ends where the direct layout does.
//   In a web page, where whatever runs before the first window is painted holds that window
//   back on a slow computer, that is spared; a desktop keeps its style's animations;
// - on Fusion, a push button's panel is asked for without the states it draws alike: Fusion
//   keeps the picture of every panel it draws, one for each size and state, and draws the
//   focus only on a keyboard's focus change, the pointer's hover only on an enabled button,
//   and an active window's button as an inactive one's where the palette gives both the same
//   colours. Each state it draws the same way then shares one picture (the main menu's start
//   button, 393 x 137 pixels, keeps 210 KiB for each);
// - on Fusion, a dialog button's icon (a message box's OK) is made once for each setting it
//   is made under (the desktop's settings followed or not, the icon theme named): made, it
//   reads its pictures, three sizes from files, some 3.7 M instructions for every box.
class ProgramStyle : public QProxyStyle
{
public:
    enum class Animations { AsTheStyle, Off };

    // Takes `base` over (the application's default style when null), as QProxyStyle does.
    explicit ProgramStyle(QStyle *base = nullptr, Animations animations = Animations::AsTheStyle);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

    // The state Fusion is asked to draw a push button's panel in, for a button in `state` with
    // `palette`: the same picture, with the states that do not change it left out.
    static State panelState(State state, const QPalette &palette);

private:
    bool basedOnFusion() const;

    Animations m_animations;
    mutable std::map<std::tuple<int, bool, QString>, QIcon> m_buttonIcons;
};

// Puts the style in front of the application's own; needs the QApplication and comes before
// any widget, which would take the style it finds.
void installProgramStyle();
