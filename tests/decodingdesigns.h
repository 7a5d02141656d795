// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "decodingwindow.h"

// The Variant I window (Form1) and the Variant 1.2 window (Form8).
const DecodingDesign &variant1Design();
const DecodingDesign &variant12Design();
