#pragma once

#include <QImage>
#include <QSize>

#include <string_view>

// Draws the picture of a Morse code ("." a dot, "-" a dash) black on a white canvas of the
// given size: two colours, no antialiasing, every element centred on one line a little above
// the middle. A canvas narrower than 300 pixels gets the smaller elements. One or two elements
// sit in the middle; longer codes spread over the width, with dashes shortened (and at the last
// dots narrowed) so that five elements still fit 364 pixels.
QImage drawCodePicture(std::string_view code, QSize size);
