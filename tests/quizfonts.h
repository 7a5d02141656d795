// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

// The fonts of the variant windows' own texts.
QFont decodingTextFont(); // the decoding windows' text box
QFont wordLabelFont();    // the encoding windows' word label
QFont resultButtonFont(); // the Result button
