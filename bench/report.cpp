// SPDX-License-Identifier: GPL-3.0-or-later
#include "report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

double Samples::median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void Report::line(const QString &text) const
{
    if (m_quiet)
        return;
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void Report::cannotMeasure(const QString &what)
{
    m_unmeasured << what;
    std::fprintf(stdout, "%s: cannot be measured\n", what.toUtf8().constData());
    std::fflush(stdout);
}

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

QString Report::mib(double kb)
{
    return QString::number(kb / 1024, 'f', 2) + QStringLiteral(" MiB");
}

QString Report::millions(double instructions)
{
    return QString::number(instructions / 1e6, 'f', 2) + QStringLiteral(" M");
}
