// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picture.h"

#include <QImage>
#include <QSize>

#include <string_view>

// The picture of a Morse code ("." a dot, "-" a dash), black on a white canvas of the given
// size, every element centred on one line a little above the middle. A canvas narrower than
// 300 pixels gets the smaller elements. One or two elements sit in the middle; longer codes
// spread over the width, with dashes shortened (and at the last dots narrowed) so that five
// elements still fit 364 pixels. Pixel for pixel it has two colours and no antialiasing.
// Drawn at another size (a letter cell's, at any pixel ratio) it is laid out for that size's
// pixels: every element's edges on whole pixels, at least one clear column in every gap, and
// dots narrower than dashes, so that small as it is it shows each element apart.
Picture codePicture(std::string_view code, QSize size);

// The code picture pixel for pixel.
QImage drawCodePicture(std::string_view code, QSize size);

// The picture for a canvas of `pixels` as the painter draws it with antialiasing: what
// codePicture(code, size).at(pixels, 1) holds, made the painter's way, to check it by.
QImage paintCodePicture(std::string_view code, QSize size, QSize pixels);
