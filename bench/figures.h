// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Report;
class Runner;

struct Settings
{
    bool quick = false;
    int warmUps = 2; // runs of each side first, not kept: the files they read come into memory
    int runs = 21;   // of each side, taken in turn
    int memoryRuns = 11;
    int longRunRounds = 300;
    int countedRounds = 60; // under callgrind, some fifty times slower
};

inline constexpr Settings quickSettings{true, 0, 1, 1, 10, 10};

// Each prints its figures, with goals and verdicts, into the report. The noise figure comes
// first: it sets the band the times are judged with.
void noiseFigure(Runner &runner, Report &report, const Settings &settings);
void startupFigures(Runner &runner, Report &report, const Settings &settings);
void openingFigures(Runner &runner, Report &report, const Settings &settings);
void memoryFigure(Runner &runner, Report &report, const Settings &settings);
void growthFigure(Runner &runner, Report &report, const Settings &settings);
