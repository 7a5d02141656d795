// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <array>

// Repeated measurements by name, and their medians.
class Samples
{
public:
    void add(const QString &name, double value) { m_values[name].append(value); }
    bool has(const QString &name) const { return !m_values.value(name).isEmpty(); }
    // The middle value (the mean of the two middle ones for an even count); 0 for none.
    double median(const QString &name) const { return median(m_values.value(name)); }
    qsizetype count(const QString &name) const { return m_values.value(name).size(); }

    static double median(QList<double> values);

private:
    QMap<QString, QList<double>> m_values;
};

// Times of both sides taken in rounds, one of each a round: each side's median with its middle
// half, and the ratios of the rounds' pairs, the other's noise shared by both of a pair.
class Pairs
{
public:
    explicit Pairs(const QList<std::array<double, 2>> &rounds);
    qsizetype size() const { return m_ratios.size(); }
    // The middle ratio of the pairs, and the quartiles of the ratios (1 or 3).
    double ratio() const { return quartile(m_ratios, 2); }
    double ratioQuartile(int which) const { return quartile(m_ratios, which); }
    double ratioSpread() const { return ratioQuartile(3) - ratioQuartile(1); }
    // "64.78 ms (63.90 to 66.10)": a side's median time and middle half.
    QString side(int which) const;

private:
    static double quartile(QList<double> values, int which);
    QList<double> m_sides[2];
    QList<double> m_ratios;
};

// What the benchmark prints, and what it found: whether every figure could be measured and
// whether every goal was met. A quiet report (the quick run) keeps the figures to itself.
class Report
{
public:
    explicit Report(bool quiet) : m_quiet(quiet) {}

    // A line of figures; a quiet report drops it.
    void line(const QString &text) const;
    // A figure that could not be measured, said even by a quiet report.
    void cannotMeasure(const QString &what);
    // "ratio R   goal <= G   met" (or MISSED, which the report keeps).
    QString judge(double ratio, double goal = 1.00);
    // A time against the copy's: missed only when the pairs' middle ratio lies beyond the
    // noise band measured (setTimeBand); not judged while none is.
    QString judgeTime(const Pairs &pairs);
    void setTimeBand(double band) { m_timeBand = band; }
    // The same for growth from first to last, in per cent.
    QString judgeGrowth(double first, double last, double goalPercent = 2.0);

    bool quiet() const { return m_quiet; }
    bool allMeasured() const { return m_unmeasured.isEmpty(); }
    bool allMet() const { return m_missed == 0; }
    int missed() const { return m_missed; }
    QStringList unmeasured() const { return m_unmeasured; }

    static QString ms(double ns);
    static QString mib(double kb);
    static QString millions(double instructions);

private:
    bool m_quiet;
    int m_missed = 0;
    double m_timeBand = -1;
    QStringList m_unmeasured;
};
