// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picture.h"

#include <QImage>
#include <QSize>

#include <span>
#include <string_view>

// A code picture's pixels made at build time for one canvas: rows of 32-bit RGB pixels,
// 0xffRRGGBB, the one after the other, as the picture draws them for that canvas.
struct CodePixels
{
    int width;
    int height;
    const quint32 *pixels;
};

// The picture of a Morse code ("." a dot, "-" a dash), black on a white canvas of the given
// size, every element centred on one line a little above the middle. A canvas narrower than
// 300 pixels gets the smaller elements. One or two elements sit in the middle; longer codes
// spread over the width, with dashes shortened (and at the last dots narrowed) so that five
// elements still fit 364 pixels. Pixel for pixel it has two colours and no antialiasing.
// Drawn at another size (a letter cell's, at any pixel ratio) it is laid out for that size's
// pixels: every element's edges on whole pixels, at least one clear column in every gap, and
// dots narrower than dashes, so that small as it is it shows each element apart.
// The canvases in `made` (kept for as long as the picture lives) are not drawn: their pixels
// are shown as they are, read only.
Picture codePicture(std::string_view code, QSize size, std::span<const CodePixels> made = {});

// The code picture pixel for pixel.
QImage drawCodePicture(std::string_view code, QSize size);

// The picture for a canvas of `pixels` as the painter draws it with antialiasing: what
// codePicture(code, size).at(pixels, 1) holds, made the painter's way, to check it by.
QImage paintCodePicture(std::string_view code, QSize size, QSize pixels);
