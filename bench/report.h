// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMap>
#include <QString>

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
    QStringList m_unmeasured;
};
