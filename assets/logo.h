// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picture.h"

#include <QImage>

// The main menu's decorative logo, 122 x 53 pixels, drawn afresh for the size it is shown at.
Picture logoPicture();

// The logo pixel for pixel.
QImage drawLogo();
