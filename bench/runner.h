// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcessEnvironment>
#include <QStringList>

#include <optional>

// One line of figures a measured program printed, as key=value pairs.
using Values = QMap<QByteArray, QByteArray>;

// A program the runner starts: its name beside vestrel-bench, its arguments, and what its
// probe is to do (the BENCH_PROBE variable; none for programs without a probe).
struct Launch
{
    QString program;
    QStringList arguments;
    QString probe;
};

// What callgrind counted in one run: the instructions of each file it wrote (one per moment
// the program asked it to, in order), and in each the instructions spent in the functions
// that make pictures (see Runner::count).
struct Counted
{
    QList<double> instructions;
    QList<double> pictures;
    QList<Values> lines;
};

// Starts the measured programs, which sit beside this one, and reads what they print. The
// lines a Qt platform prints to say what it cannot do (offscreen cannot propagate size hints)
// are dropped; everything else they write to stderr is passed on.
class Runner
{
public:
    explicit Runner(QProcessEnvironment environment);

    // The lines the program printed, each with "start_ns" added: the moment just before it
    // was started. Nothing when it failed or did not finish in time; that is kept for
    // failures().
    QList<Values> run(const Launch &launch, int timeoutMs = 60000);

    // The same run under callgrind; nothing where valgrind is missing or the run failed.
    // pictureFunctions name the functions (as callgrind_annotate prints them, up to their
    // argument list) whose inclusive instructions count as picture work.
    std::optional<Counted> count(const Launch &launch, const QStringList &pictureFunctions,
                                 int timeoutMs = 10 * 60 * 1000);
    static bool canCount();

    QStringList failures() const { return m_failures; }

private:
    QList<Values> start(const QString &program, const QStringList &arguments, const QString &probe,
                        int timeoutMs, const QString &what);
    static QString here(const QString &program);

    QProcessEnvironment m_environment;
    QStringList m_failures;
};
