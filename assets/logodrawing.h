// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

class QPainter;

// The logo's drawing, apart from the pixels made of it at build time (logopixels.h), which
// it makes.

// The logo's own size, in its drawing's coordinates.
inline constexpr QSize logoSize(122, 53);

// Draws the logo in its own coordinates.
void paintLogo(QPainter &painter);

// The logo stretched over `pixels` device pixels as the painter draws it with antialiasing.
QImage paintLogoPicture(QSize pixels);
