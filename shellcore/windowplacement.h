#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where windows go on a screen's available area (without its taskbars and panels; in a web
// page, the page's area). Frames are whole windows, title bar and borders included.

// The frame inside the area: where it is when it fits; otherwise moved by the least distance
// that brings it inside; along a side where it is larger than the area, at the area's left or
// top edge.
QRect placedInside(const QRect &frame, const QRect &area);

// Where a new window that asks for no place of its own goes, as a desktop places one: in the
// middle of the area while no other window is shown; otherwise inside the area where it covers
// least of the shown windows' title and menu bars (`bars`), then least of those windows
// (`shown`), nearest the middle among places that cover as much. Gives the frame's top-left.
QPoint placedAsNew(const QSize &frame, const QRect &area, const QList<QRect> &shown,
                   const QList<QRect> &bars);
