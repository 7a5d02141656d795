// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

// The program's window icon from its resources (see cmake/programicons.cmake). X11 title bars
// show it at 32 pixels, and window managers scale that one for their switchers: there it is
// that one picture, kept as raw pixels, with nothing to decode. So it is on a web page, whose
// title bars show it smaller still, and where decoding PNGs held the first window back.
// Elsewhere the system picks among every size the resources hold.
QIcon programIcon(const QString &name);
