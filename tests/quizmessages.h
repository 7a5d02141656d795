// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "messagebox.h"

#include <QtGlobal>

// Points of one variant window: a right answer earns one, Variant I's first wrong answer
// costs one.
using Score = qint16;

// The boxes every test shows.
Message hintBox(const QString &instruction);
Message answerBox(bool right);
Message resultBox(Score score);
