#pragma once

#include "picture.h"

#include <QImage>
#include <QSize>

#include <string_view>

// The picture of a Morse code ("." a dot, "-" a dash), black on a white canvas of the given
// size, every element centred on one line a little above the middle. A canvas narrower than
// 300 pixels gets the smaller elements. One or two elements sit in the middle; longer codes
// spread over the width, with dashes shortened (and at the last dots narrowed) so that five
// elements still fit 364 pixels. Pixel for pixel it has two colours and no antialiasing;
// drawn at the size of a cell it is smoothed as a scaled-down bitmap would be.
Picture codePicture(std::string_view code, QSize size);

// The code picture pixel for pixel.
QImage drawCodePicture(std::string_view code, QSize size);
