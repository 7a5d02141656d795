// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtTest/qtestcase.h>

class QWidget;

// What a desktop puts into a window's title bar, judged from the flags of the native window the
// desktop is handed. The single hints count only with Qt::CustomizeWindowHint: without it a
// normal window gets the desktop's default title bar, with every button.
struct TitleBar
{
    bool systemMenu = false;
    bool minimize = false;
    bool maximize = false;
    bool close = false;

    bool operator==(const TitleBar &) const = default;
};

inline constexpr TitleBar everyButton{true, true, true, true};

// The window must have been shown, so that its native window exists.
TitleBar titleBarOf(const QWidget *window);

char *toString(const TitleBar &bar);
