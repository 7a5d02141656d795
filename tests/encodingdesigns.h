// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "encodingwindow.h"

// The Variant II window (Form5) and the Variant III window (Form7).
const EncodingDesign &variant2Design();
const EncodingDesign &variant3Design();
