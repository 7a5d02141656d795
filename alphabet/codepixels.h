// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "codepictures.h"
#include "letters.h"

#include <span>

// The letter's code picture as the letter cells show it at a pixel ratio of 1, made at build
// time (makecodepixels.cpp): drawing the 32 pictures would keep some 400 KiB of pixels in the
// program's own memory, where these are read, read only, from the program's file. A build for
// another system than the one it runs on has none, and draws them when shown.
std::span<const CodePixels> codePixelsOf(const Letter &letter);
