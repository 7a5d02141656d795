// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// The logo as paintLogoPicture() draws it, made at build time for the sizes the main menu shows
// it at (makelogopixels.cpp): drawing it costs the menu's first paint more than a millisecond.
// A build for another system than the one it runs on has none.
struct LogoPixels
{
    int width;
    int height;
    // Rows of 32-bit RGB pixels, 0xffRRGGBB, the one after the other.
    const quint32 *pixels;
};

// The pixels for that size, or null.
const LogoPixels *logoPixelsFor(int width, int height);
