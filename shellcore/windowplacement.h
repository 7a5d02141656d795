// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "screenfit.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where windows go on a screen's available area (without its taskbars and panels; in a web
// page, the page's area). Frames are whole windows, title bar and borders included; a frame
// is brought inside the area by placedInside() of screenfit.h.

// Where a new window that asks for no place of its own goes, as a desktop places one: in the
// middle of the area while no other window is shown; otherwise inside the area where it covers
// least of the shown windows' title and menu bars (`bars`), then least of those windows
// (`shown`), nearest the middle among places that cover as much. Gives the frame's top-left.
QPoint placedAsNew(const QSize &frame, const QRect &area, const QList<QRect> &shown,
                   const QList<QRect> &bars);
