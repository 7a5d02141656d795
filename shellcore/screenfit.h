// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// Fitting windows of a fixed design to the screen they open on. Both take the screen's
// available area (without task bars and panels; a web page's area in the browser), so every
// edition places its windows by the same rules.

// Where a window's frame (title bar and borders included) goes: at the wanted place where it
// fits in the available area; otherwise moved by the least distance that brings it inside; at
// the area's left or top edge along a side where it is larger than the area.
QRect placedInside(const QRect &frame, const QRect &available);

// The largest size up to the wanted one that a window's contents may take, so that the window
// with its frame fits in the available area.
QSize fittedSize(const QSize &wanted, const QMargins &frame, const QSize &available);
