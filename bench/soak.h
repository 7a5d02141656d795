// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

class EncodingWindow;
struct EncodingDesign;

// Figures of one tenth of a long run.
struct SoakTenth
{
    // Medians over the tenth's rounds: as the clock on the wall goes, and as the processor
    // works for this program, which other programs on a busy machine hardly disturb.
    double nsPerAction = 0;
    double cpuNsPerAction = 0;
    long long residentKb = -1; // at the end of the tenth
};

// Works an open encoding window the way a pupil does, over and over: for each question the
// row is filled to its last slot, one letter more brings the no-room box, Clear-all empties
// it, the expected word is placed and Forward judges it. After the fifth question the load
// steps run again, so the next round starts the chain anew. Every action is painted before
// the next. A first round warms up and is not counted. Returns the figures of each tenth of the
// run, or nothing when a round did not score full marks (the clicks did not land as they should).
std::vector<SoakTenth> soak(EncodingWindow &window, const EncodingDesign &design, int rounds,
                            int &actionsPerRound);
