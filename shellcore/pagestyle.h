// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The application's style as the programs use it in a web page, where whatever runs before
// the first window is painted holds that window back on a slow computer. It draws as the style
// it is made from, except that:
// - the standard icons are made only when first drawn or measured: a menu bar asks for its
//   extension button's icon as it is built, decoded from several PNGs, although the button
//   shows only on a menu bar too narrow for its menus;
// - widgets are not animated: a main window otherwise lays its central widget and menu bar
//   out through a zero-length animation, which ends where the direct layout does. None of the
//   widgets the programs use animate otherwise.
class PageStyle : public QProxyStyle
{
public:
    // Takes `base` over (the application's default style when null), as QProxyStyle does.
    explicit PageStyle(QStyle *base = nullptr);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};
