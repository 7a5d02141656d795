// SPDX-License-Identifier: GPL-3.0-or-later
#include "soak.h"

#include "benchclock.h"
#include "encodingwindow.h"
#include "memoryusage.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <ctime>

#ifdef BENCH_HAVE_CALLGRIND
#include <valgrind/callgrind.h>
#endif

namespace {

class Actions
{
public:
    void click(QWidget *target)
    {
        QTest::mouseClick(target, Qt::LeftButton);
        // Painted before the next click, as on screen.
        QCoreApplication::processEvents();
        ++m_count;
    }
    int count() const { return m_count; }

private:
    int m_count = 0;
};

void oneRound(EncodingWindow &window, const EncodingDesign &design, Actions &actions)
{
    const LetterBoard &board = *window.board();
    const int fillable = window.answerRow()->fillableCount();
    for (int step = 1; step <= 5; ++step) {
        for (int k = 0; k <= fillable; ++k)
            actions.click(board.cell(letters()[size_t(k)]));
        actions.click(window.clearAllButton());
        for (QChar letter : QString::fromUtf8(design.chain[size_t(step - 1)].expected))
            actions.click(board.cell(*letterOf(letter)));
        actions.click(window.forwardButton(step));
    }
}

} // namespace

std::vector<SoakTenth> soak(EncodingWindow &window, const EncodingDesign &design, int rounds,
                            int &actionsPerRound)
{
    rounds = std::max(rounds, 10);
    // One round first that is not counted: its first placements scale pictures for the first
    // time, which says nothing about growth.
    {
        Actions warmUp;
        oneRound(window, design, warmUp);
        if (window.score() != 5 || window.step() != 6)
            return {};
        window.runLoadSteps();
    }
    // Under callgrind each tenth's work is also counted in instructions, which no other load
    // on the machine changes; outside it these do nothing.
#ifdef BENCH_HAVE_CALLGRIND
    CALLGRIND_ZERO_STATS;
#endif
    std::vector<SoakTenth> tenths;
    std::vector<double> roundNs, roundCpuNs;
    // A median, so that a moment of load from elsewhere on the machine counts little.
    const auto median = [](std::vector<double> &values) {
        std::sort(values.begin(), values.end());
        const double middle = values[values.size() / 2];
        values.clear();
        return middle;
    };
    for (int round = 0; round < rounds; ++round) {
        Actions actions;
        const auto start = nowNs();
        const std::clock_t cpuStart = std::clock();
        oneRound(window, design, actions);
        const std::clock_t cpuEnd = std::clock();
        const auto end = nowNs();
        if (window.score() != 5 || window.step() != 6)
            return {};
        window.runLoadSteps();
        actionsPerRound = actions.count();
        roundNs.push_back(double(end - start) / actions.count());
        roundCpuNs.push_back(1e9 * double(cpuEnd - cpuStart) / CLOCKS_PER_SEC / actions.count());
        if ((round + 1) * 10 / rounds != round * 10 / rounds) {
#ifdef BENCH_HAVE_CALLGRIND
            CALLGRIND_DUMP_STATS_AT("tenth");
#endif
            const double wall = median(roundNs);
            tenths.push_back({wall, median(roundCpuNs), MemoryUsage::ofThisProcess().residentKb});
        }
    }
    return tenths;
}
