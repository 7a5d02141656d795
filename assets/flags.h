// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The flag picture of the flag board cell PicN (N = 1..33), 92 x 41 pixels in white, black and
// blue; a null image for the empty cell Pic29 and for numbers outside the board.
QImage drawFlag(int cellNumber);

// What the flag of the cell PicN shows, shape and colours, as a pupil who sees it would say
// it (UTF-8); nullptr where drawFlag() gives a null image.
const char *flagDescription(int cellNumber);
