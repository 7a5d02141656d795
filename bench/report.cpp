// SPDX-License-Identifier: GPL-3.0-or-later
#include "report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Takes its list by value, so sorting leaves the caller's order alone. An even count averages the
// two middle values: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and gives 2.5. An empty list gives 0.
double Samples::median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each ratio is taken within its own round, so the quartiles of m_ratios describe paired runs and
// need not equal the ratio of the two sides' medians.
Pairs::Pairs(const QList<std::array<double, 2>> &rounds)
{
    for (const auto &[mine, theirs] : rounds) {
        m_sides[0].append(mine);
        m_sides[1].append(theirs);
        m_ratios.append(mine / theirs);
    }
}

// which counts quarters: 1 is the lower quartile, 2 the median, 3 the upper. For 10, 20, 30, 40
// and which 1, at is 0.75, which gives 17.5.
double Pairs::quartile(QList<double> values, int which)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    // Linear between the nearest ranks.
    const double at = (values.size() - 1) * which / 4.0;
    const qsizetype below = qsizetype(at);
    // Keeps the upper index inside the list when at falls on the last value, as it does with a
    // single sample.
    const qsizetype above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - below);
}

// The median comes first with its unit, then the middle half in bare milliseconds; which is 0 for
// mine, 1 for theirs.
QString Pairs::side(int which) const
{
    return QStringLiteral("%1 (%2 to %3)")
        .arg(Report::ms(quartile(m_sides[which], 2)),
             QString::number(quartile(m_sides[which], 1) / 1e6, 'f', 2),
             QString::number(quartile(m_sides[which], 3) / 1e6, 'f', 2));
}

QString Report::judgeTime(const Pairs &pairs)
{
    const QString ratio = QStringLiteral("ratio %1 (middle half %2 to %3)")
                              .arg(pairs.ratio(), 0, 'f', 3)
                              .arg(pairs.ratioQuartile(1), 0, 'f', 3)
                              .arg(pairs.ratioQuartile(3), 0, 'f', 3);
    // A negative band marks noise that was not measured; returning here leaves m_missed unchanged.
    if (m_timeBand < 0)
        return ratio + QStringLiteral("   not judged: the noise was not measured");
    // A band of 0.02 allows ratios up to 1.02. The verdict uses the unrounded ratio, not the
    // printed one.
    const double goal = 1 + m_timeBand;
    const bool met = pairs.ratio() <= goal;
    m_missed += !met;
    return ratio + QStringLiteral("   goal <= %1 (noise)   %2")
                       .arg(goal, 0, 'f', 3)
                       .arg(met ? QStringLiteral("met") : QStringLiteral("MISSED"));
}

void Report::line(const QString &text) const
{
    if (m_quiet)
        return;
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Prints even when m_quiet silences line(), and records the name in m_unmeasured without counting
// a miss.
void Report::cannotMeasure(const QString &what)
{
    m_unmeasured << what;
    std::fprintf(stdout, "%s: cannot be measured\n", what.toUtf8().constData());
    std::fflush(stdout);
}

// Against a goal of 1, a ratio of 1.0004 is missed and printed in full, since 1.000 beside MISSED
// would look contradictory.
QString Report::judge(double ratio, double goal)
{
    const bool met = ratio <= goal;
    m_missed += !met;
    // A ratio that three decimals would round to the goal is shown with four.
    return QStringLiteral("ratio %1   goal <= %2   %3")
        .arg(ratio, 0, 'f', std::abs(ratio - goal) < 0.0005 ? 4 : 3)
        .arg(goal, 0, 'f', 2)
        .arg(met ? QStringLiteral("met") : QStringLiteral("MISSED"));
}

// Growth is relative to first: 200 to 210 is +5.00 %, which misses a goal of 4. A drop brings its
// own minus sign, so only the plus is added.
QString Report::judgeGrowth(double first, double last, double goalPercent)
{
    const double percent = 100 * (last - first) / first;
    const bool met = percent <= goalPercent;
    m_missed += !met;
    return QStringLiteral("%1%2 %   goal <= +%3 %   %4")
        .arg(percent >= 0 ? QStringLiteral("+") : QString())
        .arg(percent, 0, 'f', 2)
        .arg(goalPercent, 0, 'f', 0)
        .arg(met ? QStringLiteral("met") : QStringLiteral("MISSED"));
}

QString Report::ms(double ns)
{
    return QString::number(ns / 1e6, 'f', 2) + QStringLiteral(" ms");
}

// Takes units of 1024 bytes, so 2048 becomes 2.00 MiB.
QString Report::mib(double kb)
{
    return QString::number(kb / 1024, 'f', 2) + QStringLiteral(" MiB");
}

QString Report::millions(double instructions)
{
    return QString::number(instructions / 1e6, 'f', 2) + QStringLiteral(" M");
}
