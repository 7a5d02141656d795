// vestrel-bench: start-up, window opening and memory of vestrel and pennard, each against a
// plain copy of the same windows written with stock Qt widgets. Every time is a ratio of
// medians of runs taken in turn in the same sitting, so that it holds on a busy machine; where
// valgrind is installed the same is counted in instructions under callgrind, which a busy
// machine does not disturb. Ends with 1 only when a figure could not be measured; whether a
// goal is met is reported, never enforced.
//
//   vestrel-bench [--quick] [--platform auto|xcb|offscreen]
//
// --quick takes a run or two of each, only to show that every figure can be measured, and
// says no more than that. auto runs the programs on a private Xvfb with openbox where Xvfb is
// installed, otherwise on Qt's offscreen platform.

#include "benchclock.h"
#include "samples.h"
#include "virtualdisplay.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using Values = QMap<QByteArray, QByteArray>;

// Measures by starting other programs and reading the key=value lines they print. main settles the
// environment and display, saves a census of the windows for the plain copies to read, and takes
// one start-up to learn the window size. Runner then starts the processes and gathers failures,
// Samples keeps repeated values by name, and the report functions turn medians into lines and tell
// main whether their figures could be measured. The globals quiet and countEverything must be set
// before the first report.
struct Settings
{
    bool quick = false;
    // Read by measureStartup alone; reportOpening makes its own warm-up round, and the memory and
    // long runs have none.
    int warmUps = 3;
    int startupRuns = 21;
    int openingRuns = 21;
    int phaseRuns = 5;
    int memoryRuns = 5;
    // Rounds for the run timed by the clock. The run under callgrind takes countedRounds instead,
    // so the two runs differ in length.
    int soakRounds = 300;
    int countedRounds = 100; // under callgrind, some fifty times slower
};

// The values follow the order of the fields in Settings: no warm-ups, one run each for start-up,
// opening, phases and memory, then ten rounds for both long runs. Nearly all are int, so a field
// added in the middle would shift the rest without an error.
constexpr Settings quickSettings{true, 0, 1, 1, 1, 1, 10, 10};

struct Variant
{
    // The role is passed to bench-windows and is the key of the census map; the form is just
    // printed beside it.
    const char *role;
    const char *form;
};

constexpr Variant variants[] = {
    {"Variant1", "Form1"}, {"Variant12", "Form8"}, {"Variant2", "Form5"}, {"Variant3", "Form7"}};

void say(const QString &text)
{
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stdout);
    // Runs take minutes, and stdout to a pipe or file is buffered in blocks. Flushing shows each
    // line as soon as it is known.
    std::fflush(stdout);
}

QString ms(double ns)
{
    return QString::number(ns / 1e6, 'f', 2) + QStringLiteral(" ms");
}

QString mib(double kb)
{
    return QString::number(kb / 1024, 'f', 1) + QStringLiteral(" MiB");
}

// The unrounded ratio is judged, so 1.0204 against a goal of 1.02 prints as 1.020 and is still
// MISSED. A ratio that is not a number also counts as MISSED, because the comparison is then
// false.
QString verdict(double ratio, double goal)
{
    return QStringLiteral("ratio %1   goal <= %2   %3")
        .arg(ratio, 0, 'f', 3)
        .arg(goal, 0, 'f', 2)
        .arg(ratio <= goal ? QStringLiteral("met") : QStringLiteral("MISSED"));
}

QString millions(double instructions)
{
    return QString::number(instructions / 1e6, 'f', 2) + QStringLiteral(" M");
}

QString cpuModel()
{
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (info.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // The line is repeated for each processor, so the first is enough. Where /proc/cpuinfo is
        // absent or has no such line, the architecture's name stands in for the model.
        for (const QByteArray &line : info.readAll().split('\n'))
            if (line.startsWith("model name"))
                return QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
    }
    return QSysInfo::currentCpuArchitecture();
}

// Starts the measured programs, which sit beside this one, and reads what they report.
class Runner
{
public:
    // The environment is fixed here for all later runs, so display, platform and runtime folder
    // have to be in it before the Runner is made.
    explicit Runner(QProcessEnvironment environment) : m_environment(std::move(environment)) {}

    // Each line of the program's report as key=value pairs, with "start_ns" added: the moment
    // just before the program was started. Nothing when it failed. A program that is not one
    // of the measured ones beside this one is looked for on the PATH.
    QList<Values> run(const QString &program, const QStringList &arguments, int timeoutMs = 60000)
    {
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.setProgram(here(program));
        process.setArguments(arguments);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Cleared before the start, so that after a failed run lastOutput is empty rather than the
        // text of the program before. The census loop in main depends on this, as it does not look
        // at what run returns.
        m_lastOutput.clear();
        // Read before start(), so the cost of creating the process is part of the measured time.
        const auto start = nowNs();
        process.start();
        // This is false on a timeout and also when the program could not be started, so both are
        // recorded as "did not finish". After kill() the second wait collects the process before
        // the QProcess is destroyed.
        if (!process.waitForFinished(timeoutMs)) {
            process.kill();
            process.waitForFinished();
            complain(program, arguments, "did not finish");
            return {};
        }
        // The exit status comes first because the exit code means nothing after a crash.
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            complain(program, arguments, "failed");
            return {};
        }
        m_lastOutput = process.readAllStandardOutput();
        QList<Values> lines;
        for (const QByteArray &line : m_lastOutput.split('\n')) {
            Values values;
            // Words with no equals sign, or with one at the start, are passed over. The split is
            // at the first sign, so a=b=c gives the key a and the value b=c; a value cannot hold a
            // space.
            for (const QByteArray &word : line.simplified().split(' ')) {
                const qsizetype equals = word.indexOf('=');
                if (equals > 0)
                    values.insert(word.left(equals), word.mid(equals + 1));
            }
            // Blank lines, such as the one after the last newline, give no entry. The size of the
            // result is thus the number of report lines, which the long run checks against ten.
            if (values.isEmpty())
                continue;
            values.insert("start_ns", QByteArray::number(start));
            lines.append(values);
        }
        return lines;
    }

    // A full path such as the one found for valgrind does not exist under this folder and comes
    // back unchanged. It is static and public because run resolves the program but not its
    // arguments, so callers that pass a measured program to valgrind must resolve it themselves.
    static QString here(const QString &program)
    {
        const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + program;
        return QFile::exists(beside) ? beside : program;
    }

    QByteArray lastOutput() const { return m_lastOutput; }
    QStringList failures() const { return m_failures; }

    // Failures are collected and printed by main at the end. They do not change the exit code by
    // themselves: a figure can lose one run and still be measured from the rest.
    void complain(const QString &program, const QStringList &arguments, const char *what)
    {
        // All three texts go in with one arg call, so a percent sign within an argument is not
        // taken for a place marker.
        m_failures << QStringLiteral("%1 %2: %3")
                          .arg(program, arguments.join(QLatin1Char(' ')), QLatin1String(what));
    }

private:
    QProcessEnvironment m_environment;
    QByteArray m_lastOutput;
    QStringList m_failures;
};

// Repeated measurements by name.
class Samples
{
public:
    void add(const QString &name, double value) { m_values[name].append(value); }
    // value() gives an empty list for an unknown name and, unlike the [] in add, does not create
    // an entry.
    bool has(const QString &name) const { return !m_values.value(name).isEmpty(); }
    // The leading :: reaches the free function, which the member of the same name would otherwise
    // hide.
    double median(const QString &name) const { return ::median(m_values.value(name)); }
    qsizetype count(const QString &name) const { return m_values.value(name).size(); }

private:
    QMap<QString, QList<double>> m_values;
};

// Report lines; a quick run keeps them to itself and says only whether all could be measured.
bool quiet = false;
// A quick run counts instructions for one start-up and one opening only, to show it can.
bool countEverything = true;

// For lines that a quick run leaves out. Messages that something cannot be measured go through say
// instead, so they appear in a quick run too.
void report(const QString &text)
{
    if (!quiet)
        say(text);
}

struct Program
{
    // Serves as the first half of the sample keys and as the name in the report, so it must differ
    // between programs measured together.
    QString name;
    QString executable;
    QStringList arguments;
};

// Start-up: from just before the process starts to its first window exposed, and to that
// window's first paint done.
bool takeStartup(Runner &runner, Samples &samples, const Program &program,
                 QString *platform = nullptr)
{
    const QList<Values> report = runner.run(program.executable, program.arguments);
    // The empty list is tested first, since report[0] needs an entry. When the process itself
    // failed, run has already noted it and this adds a second entry for the same start.
    if (report.isEmpty() || !report[0].contains("painted_ns")) {
        runner.complain(program.executable, program.arguments, "reported no first paint");
        return false;
    }
    const Values &values = report[0];
    // A double holds whole nanoseconds exactly up to 2^53, about 104 days on the clock. Beyond
    // that it is off by a nanosecond or so, far below the hundredth of a millisecond printed.
    const double start = values.value("start_ns").toDouble();
    // Keys join name and figure with a dot, as in vestrel.painted; reportStartup and main build
    // the same keys to read them back.
    const auto add = [&](const char *what, double value) {
        samples.add(program.name + QLatin1Char('.') + QLatin1String(what), value);
    };
    add("exposed", values.value("exposed_ns").toDouble() - start);
    add("painted", values.value("painted_ns").toDouble() - start);
    add("width", values.value("width").toDouble());
    add("height", values.value("height").toDouble());
    if (platform)
        *platform = QString::fromLatin1(values.value("platform"));
    return true;
}

// The programs start in turn, a different one first each time, so that none is always the
// one after a pause.
Samples measureStartup(Runner &runner, const Settings &settings, const QList<Program> &programs)
{
    // Values from the warm-up rounds go into a separate set that is dropped on return, so slow
    // first starts do not reach the medians.
    Samples warm, samples;
    for (int run = 0; run < settings.warmUps; ++run)
        for (const Program &program : programs)
            takeStartup(runner, warm, program);
    // With five programs run 0 goes 0 1 2 3 4 and run 1 goes 1 2 3 4 0. Over 21 runs the first
    // program leads five times and the others four. A failed start is not repeated; it leaves one
    // sample fewer.
    for (int run = 0; run < settings.startupRuns; ++run)
        for (qsizetype k = 0; k < programs.size(); ++k)
            takeStartup(runner, samples, programs[(run + k) % programs.size()]);
    return samples;
}

// The instructions callgrind counts in a program up to the point where it writes its counts
// (the first paint done, or the end of an opening); 0 where valgrind is missing or failed.
double countInstructions(Runner &runner, const QString &program, const QStringList &arguments)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    QTemporaryDir folder;
    // Zero stands for "no count" throughout, and callers test for values above it before dividing.
    if (valgrind.isEmpty() || !folder.isValid())
        return 0;
    const QString out = folder.filePath(QStringLiteral("count.out"));
    // The result is not looked at: whether the dump file exists and holds a total decides. The
    // program goes through here because valgrind receives it as an argument, and the limit is ten
    // minutes because it runs far slower this way.
    runner.run(valgrind,
               QStringList{QStringLiteral("-q"), QStringLiteral("--tool=callgrind"),
                           QStringLiteral("--callgrind-out-file=") + out, Runner::here(program)} +
                   arguments,
               10 * 60 * 1000);
    // Callgrind numbers the dumps a program asks for while running, so .1 is the first of them and
    // leaves out whatever the program does afterwards.
    QFile dump(out + QStringLiteral(".1"));
    if (!dump.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    // The summary line holds the total of the dump. Instructions are the one event counted by
    // default, so a single number follows the eight characters of "summary:".
    for (const QByteArray &line : dump.readAll().split('\n'))
        if (line.startsWith("summary:"))
            return line.mid(8).trimmed().toDouble();
    return 0;
}

// Figures 1 and 2: a program's start-up against the plain copy of its first window.
bool reportStartup(Runner &runner, const Samples &startup, const QString &number,
                   const Program &program, const Program &plain, double goal, bool withBare)
{
    const auto key = [](const QString &name, const char *what) {
        return name + QLatin1Char('.') + QLatin1String(what);
    };
    const QString &name = program.name;
    // Both medians are needed for a ratio. If the first start-up in main failed, the samples are
    // empty and both start-up figures end here.
    if (!startup.has(key(name, "painted")) || !startup.has(key(plain.name, "painted"))) {
        say(QStringLiteral("%1. start-up of %2: cannot be measured").arg(number, name));
        return false;
    }
    const auto median = [&](const QString &who, const char *what) {
        return startup.median(key(who, what));
    };
    const double mine = median(name, "painted"), theirs = median(plain.name, "painted");
    // The number of runs comes from the samples kept, not from the settings, so failed runs are
    // not claimed.
    report(QStringLiteral("%1. start-up of %2, from just before the process starts to its first "
                          "window's first paint done, against the plain copy of that window (%3 "
                          "runs each, in turn)")
               .arg(number, name)
               .arg(startup.count(key(name, "painted"))));
    report(QStringLiteral("   time           %1 %2   plain copy %3   %4")
               .arg(name, ms(mine), ms(theirs), verdict(mine / theirs, goal)));
    // The figure's number is compared as text: in a quick run just figure 1 is counted, and the
    // flag keeps "not asked for" apart from "failed" below.
    const bool count = countEverything || number == QLatin1String("1");
    const double counted =
        count ? countInstructions(runner, program.executable, program.arguments) : 0;
    const double plainCounted =
        count ? countInstructions(runner, plain.executable, plain.arguments) : 0;
    if (!count) {
        report(QStringLiteral("   instructions   not counted in a quick run"));
    } else if (counted <= 0 || plainCounted <= 0) {
        report(QStringLiteral("   instructions   not counted (no valgrind, or it failed)"));
        // A machine without valgrind still passes with times alone. With valgrind installed, a
        // missing count makes the figure unmeasured and the remaining lines are left out.
        if (!QStandardPaths::findExecutable(QStringLiteral("valgrind")).isEmpty())
            return false;
    } else {
        report(QStringLiteral("   instructions   %1 %2   plain copy %3   %4")
                   .arg(name, millions(counted), millions(plainCounted),
                        verdict(counted / plainCounted, goal)));
    }
    report(QStringLiteral("   to the first exposure: %1 %2, plain copy %3")
               .arg(name, ms(median(name, "exposed")), ms(median(plain.name, "exposed"))));
    // The bare window is a reference with no goal, so its absence is not a failure. A start of 30
    // ms against a bare 20 ms prints as 1.50 times.
    if (withBare && startup.has(QStringLiteral("bare.painted")))
        report(QStringLiteral("   reference: a bare empty window of the same size %1 (%2 takes "
                              "%3 times that)")
                   .arg(ms(median(QStringLiteral("bare"), "painted")), name)
                   .arg(mine / median(QStringLiteral("bare"), "painted"), 0, 'f', 2));
    return true;
}

// Figure 3: each variant window opened first in a fresh trainer, against its plain copy.
bool reportOpening(Runner &runner, const Settings &settings, const QMap<QString, QString> &census)
{
    report(QStringLiteral(
               "3. first opening of each variant window (creation, load steps with the hint box "
               "answered at once, show, first paint done), after the main menu has prepared, "
               "against its plain copy in the window's own fonts, with its pictures at cell "
               "size (%1 runs each, in turn)")
               .arg(settings.openingRuns));
    bool measured = true;
    QList<QStringList> phaseRows;
    const QString windows = QStringLiteral("bench-windows");
    for (const Variant &variant : variants) {
        const QString role = QString::fromLatin1(variant.role);
        // The plain copy is built from the census file, so without one there is nothing to compare
        // with. The other variants are still measured.
        if (census.value(role).isEmpty()) {
            say(QStringLiteral("   %1: cannot be measured (no census of the window)").arg(role));
            measured = false;
            continue;
        }
        // Each entry is the argument list for bench-windows, and its first word doubles as the
        // sample name. The trainer's own window must stay at index 0 and the plain copy at 1, as
        // the counts below rely on it.
        const QList<QStringList> kinds = {{QStringLiteral("open"), role},
                                          {QStringLiteral("plain"), census.value(role)}};
        Samples opening;
        Values preparation;
        // Run -1 is a warm-up whose values are skipped below. The + 1 in the index keeps it from
        // being -1 % 2, which is -1 and outside the list, and the order of the two kinds
        // alternates from run to run.
        for (int run = -1; run < settings.openingRuns; ++run) {
            for (qsizetype k = 0; k < kinds.size(); ++k) {
                const QStringList &kind = kinds[(run + 1 + k) % kinds.size()];
                const QList<Values> lines = runner.run(windows, kind);
                if (run < 0 || lines.isEmpty() || !lines[0].contains("total_ns"))
                    continue;
                opening.add(kind[0], lines[0].value("total_ns").toDouble());
                // These figures are optional: they are taken where a report has them, and the line
                // about preparation is printed if any arrived.
                for (const char *figure : {"prepared_steps", "prepared_ns", "longest_step_ns"})
                    if (lines[0].contains(figure))
                        opening.add(QLatin1String(figure), lines[0].value(figure).toDouble());
            }
        }
        const QString open = QStringLiteral("open"), plain = QStringLiteral("plain");
        if (!opening.has(open) || !opening.has(plain)) {
            say(QStringLiteral("   %1: cannot be measured").arg(role));
            measured = false;
            continue;
        }
        // A quick run counts one variant, enough to show that counting works.
        const bool count = countEverything || role == QLatin1String("Variant2");
        const double counted = count ? countInstructions(runner, windows, kinds[0]) : 0;
        const double plainCounted = count ? countInstructions(runner, windows, kinds[1]) : 0;
        // The failure is remembered but the times are still reported, unlike in reportStartup,
        // which returns at this point.
        if (count && !QStandardPaths::findExecutable(QStringLiteral("valgrind")).isEmpty() &&
            (counted <= 0 || plainCounted <= 0)) {
            say(QStringLiteral("   %1: its instructions cannot be counted").arg(role));
            measured = false;
        }
        // Counts census lines that begin with the word and a space. The space keeps a longer word
        // with the same beginning from being counted.
        const auto controls = [&](const char *kind) {
            QFile file(census.value(role));
            if (!file.open(QIODevice::ReadOnly))
                return 0;
            int n = 0;
            for (const QByteArray &line : file.readAll().split('\n'))
                n += line.startsWith(QByteArray(kind) + ' ');
            return n;
        };
        report(QStringLiteral("   %1 (%2: %3 pictures, %4 labels, %5 buttons, %6 text boxes)")
                   .arg(role, QLatin1String(variant.form))
                   .arg(controls("picture"))
                   .arg(controls("label"))
                   .arg(controls("button"))
                   .arg(controls("textbox")));
        report(QStringLiteral("      time           window %1   plain copy %2   %3")
                   .arg(ms(opening.median(open)), ms(opening.median(plain)),
                        verdict(opening.median(open) / opening.median(plain), 1.0)));
        if (counted > 0 && plainCounted > 0)
            report(QStringLiteral("      instructions   window %1   plain copy %2   %3")
                       .arg(millions(counted), millions(plainCounted),
                            verdict(counted / plainCounted, 1.0)));
        else
            report(QStringLiteral("      instructions   not counted"));
        if (opening.has(QStringLiteral("prepared_ns")))
            report(QStringLiteral("      prepared after the main menu's first paint, off the "
                                  "pupil's path: %1 steps, %2 in all, the longest %3")
                       .arg(opening.median(QStringLiteral("prepared_steps")))
                       .arg(ms(opening.median(QStringLiteral("prepared_ns"))),
                            ms(opening.median(QStringLiteral("longest_step_ns")))));

        Samples phases;
        // Separate runs, so that stopping between the phases does not disturb the total times
        // taken above.
        for (int run = 0; run < settings.phaseRuns; ++run) {
            const QList<Values> lines = runner.run(windows, {QStringLiteral("phases"), role});
            if (lines.isEmpty())
                continue;
            // All keys are stored, start_ns among them; just the ones named below are read.
            for (auto it = lines[0].cbegin(); it != lines[0].cend(); ++it)
                phases.add(QString::fromLatin1(it.key()), it.value().toDouble());
        }
        // create_ns stands for the whole set of phases. Without it the variant gets no row in the
        // table, though its lines above have been printed.
        if (!phases.has(QStringLiteral("create_ns"))) {
            say(QStringLiteral("   %1: where the time goes cannot be measured").arg(role));
            measured = false;
            continue;
        }
        const auto phase = [&](const char *name) {
            return QString::number(phases.median(QLatin1String(name)) / 1e6, 'f', 2);
        };
        // Seven cells, to match the seven markers in row; the two picture times share the last
        // one.
        phaseRows.append({role, phase("create_ns"), phase("load_ns"), phase("show_ns"),
                          phase("expose_ns"), phase("paint_ns"),
                          phase("draw32_ns") + QStringLiteral(" / ") + phase("scale32_ns")});
    }
    report(QStringLiteral("   where the time goes, ms, medians of %1 runs taken step by step:")
               .arg(settings.phaseRuns));
    // Negative widths pad on the right, so the columns line up from the left. "load steps" has ten
    // characters in a column of eleven. The last cell is not padded.
    const auto row = [](const QStringList &cells) {
        report(QStringLiteral("   %1 %2 %3 %4 %5 %6 %7")
                   .arg(cells[0], -10)
                   .arg(cells[1], -8)
                   .arg(cells[2], -11)
                   .arg(cells[3], -8)
                   .arg(cells[4], -11)
                   .arg(cells[5], -12)
                   .arg(cells[6]));
    };
    row({QStringLiteral("window"), QStringLiteral("create"), QStringLiteral("load steps"),
         QStringLiteral("show()"), QStringLiteral("to exposed"), QStringLiteral("first paint"),
         QStringLiteral("32 code pictures: defined / drawn at cell size, again apart")});
    for (const QStringList &cells : phaseRows)
        row(cells);
    return measured;
}

// Figure 4: all nine windows open in one trainer, against the nine plain copies.
bool reportMemory(Runner &runner, const Settings &settings, const QMap<QString, QString> &census)
{
    QStringList files;
    for (const char *role : {"MainMenu", "Variant1", "Variant12", "Variant2", "Variant3", "Help",
                             "About", "Authors", "Biography"})
        files << census.value(QLatin1String(role));
    // A missing census gives a null string here, so one absent window stops the figure: the two
    // totals would not hold the same windows.
    if (files.contains(QString())) {
        say(QStringLiteral("4. memory: cannot be measured (no census of every window)"));
        return false;
    }
    Samples memory;
    // The plain copies get all nine files in one command, so that both sides show their windows in
    // a single process.
    const QList<QStringList> kinds = {{QStringLiteral("memory")},
                                      QStringList{QStringLiteral("plainmemory")} + files};
    for (int run = 0; run < settings.memoryRuns; ++run) {
        for (qsizetype k = 0; k < kinds.size(); ++k) {
            const QStringList &kind = kinds[(run + k) % kinds.size()];
            const QList<Values> lines = runner.run(QStringLiteral("bench-windows"), kind);
            // A missing value converts to 0, so this drops failed and incomplete reports alike and
            // keeps the divisor of the ratio above zero.
            if (lines.isEmpty() || lines[0].value("dirty_kb").toDouble() <= 0)
                continue;
            // The first word of the arguments becomes the prefix, giving memory.dirty_kb and
            // plainmemory.dirty_kb, which the median helper below puts together again.
            for (auto it = lines[0].cbegin(); it != lines[0].cend(); ++it)
                memory.add(kind[0] + QLatin1Char('.') + QString::fromLatin1(it.key()),
                           it.value().toDouble());
        }
    }
    const auto median = [&](const char *kind, const char *what) {
        return memory.median(QLatin1String(kind) + QLatin1Char('.') + QLatin1String(what));
    };
    if (!memory.has(QStringLiteral("memory.dirty_kb")) ||
        !memory.has(QStringLiteral("plainmemory.dirty_kb"))) {
        say(QStringLiteral("4. memory: cannot be measured"));
        return false;
    }
    report(QStringLiteral("4. memory with all nine windows shown, against the nine plain copies "
                          "shown in one process (%1 runs each, in turn)")
               .arg(memory.count(QStringLiteral("memory.dirty_kb"))));
    // Private dirty memory is what the goal of 1.05 judges. The resident figures after it get a
    // plain ratio without a verdict.
    report(
        QStringLiteral("   private dirty  vestrel %1   plain copies %2   %3")
            .arg(mib(median("memory", "dirty_kb")), mib(median("plainmemory", "dirty_kb")),
                 verdict(median("memory", "dirty_kb") / median("plainmemory", "dirty_kb"), 1.05)));
    report(QStringLiteral("   resident       vestrel %1   plain copies %2   ratio %3   (peak %4 "
                          "and %5)")
               .arg(mib(median("memory", "rss_kb")), mib(median("plainmemory", "rss_kb")))
               .arg(median("memory", "rss_kb") / median("plainmemory", "rss_kb"), 0, 'f', 3)
               .arg(mib(median("memory", "hwm_kb")), mib(median("plainmemory", "hwm_kb"))));
    report(QStringLiteral("   resident made of: private %1 (plain %2), mapped files %3 (plain "
                          "%4), shared with the display server %5 (plain %6)")
               .arg(mib(median("memory", "anon_kb")), mib(median("plainmemory", "anon_kb")),
                    mib(median("memory", "file_kb")), mib(median("plainmemory", "file_kb")),
                    mib(median("memory", "shm_kb")), mib(median("plainmemory", "shm_kb"))));
    QStringList growth;
    // Each later entry is the difference from the one before it: medians of 40960 and 43008 kB
    // print as "main menu 40.0" and "Variant1 +2.0".
    double before = median("memory", "MainMenu_kb");
    growth << QStringLiteral("main menu %1").arg(before / 1024, 0, 'f', 1);
    for (const char *role : {"Variant1", "Variant12", "Variant2", "Variant3", "Help", "About",
                             "Authors", "Biography"}) {
        const double after =
            memory.median(QStringLiteral("memory.") + QLatin1String(role) + QStringLiteral("_kb"));
        growth << QStringLiteral("%1 +%2")
                      .arg(QLatin1String(role))
                      .arg((after - before) / 1024, 0, 'f', 1);
        // Moving the base along makes the next figure the growth from that one window, not the
        // growth since the main menu.
        before = after;
    }
    report(QStringLiteral("   vestrel's resident set after each window, MiB: ") +
           growth.join(QStringLiteral(", ")));
    report(QStringLiteral("   the nine windows' backing stores alone, at 4 bytes a pixel: %1")
               .arg(mib(median("memory", "backing_kb"))));
    return true;
}

// Instructions of each tenth of a long run counted by callgrind, from the files it writes at
// each tenth's end; nothing when valgrind is not installed or the run failed.
QList<double> countedTenths(Runner &runner, int rounds)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    QTemporaryDir folder;
    // An empty list means no counts, and reportGrowth then lets the clock decide.
    if (valgrind.isEmpty() || !folder.isValid())
        return {};
    const QString out = folder.filePath(QStringLiteral("soak.out"));
    const QList<Values> report =
        runner.run(valgrind,
                   {QStringLiteral("-q"), QStringLiteral("--tool=callgrind"),
                    QStringLiteral("--callgrind-out-file=") + out,
                    Runner::here(QStringLiteral("bench-windows")), QStringLiteral("soak"),
                    QString::number(rounds)},
                   60 * 60 * 1000);
    // Ten lines must come back, because each supplies the number of actions by which the
    // instructions of its tenth are divided.
    if (report.size() != 10)
        return {};
    QList<double> tenths;
    for (int tenth = 1; tenth <= 10; ++tenth) {
        // The counters go back to zero with each dump, so file .3 holds the third tenth by itself.
        // Files count from 1 and the report from 0, hence tenth - 1 below.
        QFile dump(out + QLatin1Char('.') + QString::number(tenth));
        if (!dump.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        double instructions = 0;
        for (const QByteArray &line : dump.readAll().split('\n'))
            if (line.startsWith("summary:"))
                instructions = line.mid(8).trimmed().toDouble();
        // One missing total discards the whole series, so the caller gets ten values or none and
        // can take the first and last without further checks.
        if (instructions <= 0)
            return {};
        // Per action, so that runs of different lengths compare: 5,000,000 instructions over 50
        // actions give 100,000.
        tenths.append(instructions / report[tenth - 1].value("actions").toDouble());
    }
    return tenths;
}

// The numbers decide and the texts are printed, so that one function serves bytes, times and
// instructions. From 200 to 203 is +1.50 % and met, from 200 to 205 is +2.50 % and missed; a fall
// is met as well.
QString growthLine(double first, double last, const QString &firstText, const QString &lastText,
                   bool judged)
{
    const double percent = 100 * (last - first) / first;
    // Number formatting writes a minus but no plus, so the plus is added by hand.
    QString line = QStringLiteral("first tenth %1   last tenth %2   %3%4 %")
                       .arg(firstText, lastText, percent >= 0 ? QStringLiteral("+") : QString())
                       .arg(percent, 0, 'f', 2);
    // Without judged the line shows the change and gives no verdict.
    if (judged)
        line += QStringLiteral("   goal <= +2 %   ") +
                (percent <= 2 ? QStringLiteral("met") : QStringLiteral("MISSED"));
    return line;
}

// Figure 4: one long run in the Variant II window, first tenth against last. The clock on a
// busy machine wanders by more than the goal from one tenth to the next, so where callgrind
// can count the work, the count decides.
bool reportGrowth(Runner &runner, const Settings &settings)
{
    const QList<Values> tenths =
        runner.run(QStringLiteral("bench-windows"),
                   {QStringLiteral("soak"), QString::number(settings.soakRounds)}, 30 * 60 * 1000);
    // Exactly ten, because the first and last tenths are read at indexes 0 and 9 below.
    if (tenths.size() != 10) {
        say(QStringLiteral("5. growth over a long run: cannot be measured"));
        return false;
    }
    const QList<double> counted = countedTenths(runner, settings.countedRounds);
    // The number of actions is that of the first tenth times ten, which takes the tenths to be
    // equally long.
    report(
        QStringLiteral("5. growth over a long run in the Variant II window: %1 rounds of the five "
                       "questions, %2 letter placements, clears and Forward steps, after one "
                       "warm-up round")
            .arg(settings.soakRounds)
            .arg(tenths.first().value("actions").toLongLong() * 10));
    const auto value = [&](int tenth, const char *key) {
        return tenths[tenth].value(key).toDouble();
    };
    // Memory is judged whether or not callgrind could count, since the clock's wandering does not
    // touch it.
    report(QStringLiteral("   resident memory  ") +
           growthLine(value(0, "rss_kb"), value(9, "rss_kb"), mib(value(0, "rss_kb")),
                      mib(value(9, "rss_kb")), true));
    QList<double> wall;
    for (const Values &tenth : tenths)
        wall.append(tenth.value("action_ns").toDouble());
    // The distance between the slowest and fastest tenth as a share of the median: from 1.0 to 1.2
    // ms around 1.1 ms is 18.2 %. It tells the reader how far to trust the change in time.
    const double spread = 100 *
                          (*std::max_element(wall.begin(), wall.end()) -
                           *std::min_element(wall.begin(), wall.end())) /
                          median(wall);
    // Judged by the goal just when there are no counts, so that time and work do not both give a
    // verdict.
    report(QStringLiteral("   time per action  ") +
           growthLine(wall.first(), wall.last(), ms(wall.first()), ms(wall.last()),
                      counted.isEmpty()) +
           QStringLiteral("   (median round of each tenth; the tenths lie %1 % apart)")
               .arg(spread, 0, 'f', 1));
    // No counts still leaves the figure measured, even with valgrind installed, because the time
    // line has then carried the verdict.
    if (counted.isEmpty()) {
        report(QStringLiteral(
            "   work per action: not counted (no valgrind, or it could not run the program)"));
        return true;
    }
    // Hides the function of the same name here to print three decimals instead of two: single
    // actions are small, and growth near 2 % would be lost in rounding.
    const auto millions = [](double instructions) {
        return QString::number(instructions / 1e6, 'f', 3) + QStringLiteral(" M instructions");
    };
    report(QStringLiteral("   work per action  ") +
           growthLine(counted.first(), counted.last(), millions(counted.first()),
                      millions(counted.last()), true) +
           QStringLiteral("   (callgrind, %1 rounds)").arg(settings.countedRounds));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Needed before the arguments are read and before Runner::here asks for the folder of this
    // program.
    QCoreApplication app(argc, argv);
    Settings settings;
    QString platform = QStringLiteral("auto");
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--quick")) {
            // Replaces all the settings at once, so an option that changed a single field would
            // have to be applied after it.
            settings = quickSettings;
        } else if (arguments[i] == QLatin1String("--platform") && i + 1 < arguments.size()) {
            // The value is not checked here; an unknown one starts no display and is refused
            // further down. --platform as the last word falls through to the usage text and ends
            // with 2.
            platform = arguments[++i];
        } else {
            std::fputs("usage: vestrel-bench [--quick] [--platform auto|xcb|offscreen]\n", stderr);
            return 2;
        }
    }
    // Both globals are set before the first report, or a quick run would print its opening lines.
    quiet = settings.quick;
    countEverything = !settings.quick;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt wants a private runtime folder; without one each program complains on start.
    QTemporaryDir runtime;
    if (!environment.contains(QStringLiteral("XDG_RUNTIME_DIR")) && runtime.isValid()) {
        // Qt expects this folder to be open to its owner alone and warns otherwise. It goes into
        // the environment of the started programs, not of this one, and is removed when main ends.
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    }
    // Held until main returns, so that the display outlives all the programs shown on it.
    std::unique_ptr<VirtualDisplay> display;
    if (platform == QLatin1String("xcb") ||
        (platform == QLatin1String("auto") && VirtualDisplay::available())) {
        display = std::make_unique<VirtualDisplay>();
        if (!display->start()) {
            std::fputs("vestrel-bench: the private X display (Xvfb) did not start\n", stderr);
            // A display asked for by name must work, so this ends the run. Under auto the pointer
            // is emptied instead, and the test below then picks the offscreen platform.
            if (platform == QLatin1String("xcb"))
                return 1;
            display.reset();
        }
    }
    if (display) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), display->name());
    } else if (platform == QLatin1String("offscreen") || platform == QLatin1String("auto")) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        std::fputs("vestrel-bench: --platform takes auto, xcb or offscreen\n", stderr);
        return 2;
    }
    Runner runner(environment);

    report(QStringLiteral("vestrel benchmark: medians of runs taken in turn after warm-up runs, "
                          "each against a plain copy written with stock Qt widgets"));
    report(QStringLiteral("machine   %1 processors, %2; %3, kernel %4")
               .arg(QThread::idealThreadCount())
               .arg(cpuModel(), QSysInfo::prettyProductName(), QSysInfo::kernelVersion()));

    // The census of every window, for its plain copy.
    QTemporaryDir folder;
    // The paths point into the temporary folder above, which is deleted at the end of main. A
    // window without a census has no entry, and looking it up gives a null string.
    QMap<QString, QString> census;
    for (const char *role : {"MainMenu", "Variant1", "Variant12", "Variant2", "Variant3", "Help",
                             "About", "Authors", "Biography", "Pennard"}) {
        const QString name = QLatin1String(role);
        runner.run(QStringLiteral("bench-windows"), {QStringLiteral("census"), name});
        // The raw text is saved as it came, since the plain copies read the census themselves.
        // After a failed run it is empty and the next test rejects it.
        const QByteArray text = runner.lastOutput();
        QFile file(folder.filePath(name + QStringLiteral(".census")));
        // Fewer than two lines counts as no census, and so does a file that was not written in
        // full. The file closes at the end of each pass, before any plain copy opens it.
        if (text.count('\n') >= 2 && file.open(QIODevice::WriteOnly) &&
            file.write(text) == text.size())
            census.insert(name, file.fileName());
    }

    Samples first;
    QString plugin;
    const Program vestrel{QStringLiteral("vestrel"), QStringLiteral("bench-vestrel-startup"), {}};
    // An extra start outside the samples. It gives the platform plugin in use and the window size
    // that the bare window is told to take.
    bool measured = takeStartup(runner, first, vestrel, &plugin);
    const QString width = QString::number(int(first.median(QStringLiteral("vestrel.width"))));
    const QString height = QString::number(int(first.median(QStringLiteral("vestrel.height"))));
    QString where;
    if (display)
        where = QStringLiteral(" on a private Xvfb %1 %2")
                    .arg(display->name(), display->hasWindowManager()
                                              ? QStringLiteral("with openbox")
                                              : QStringLiteral("without a window manager"));
    report(QStringLiteral("toolkit   Qt %1, platform plugin %2%3; build type %4")
               .arg(QString::fromLatin1(qVersion()),
                    plugin.isEmpty() ? QStringLiteral("?") : plugin, where,
                    QStringLiteral(BENCH_BUILD_TYPE)));
    report(QString());

    const Program plainVestrel{QStringLiteral("plain-vestrel"),
                               QStringLiteral("bench-plain-vestrel"),
                               {census.value(QStringLiteral("MainMenu"))}};
    const Program pennard{QStringLiteral("pennard"), QStringLiteral("bench-pennard-startup"), {}};
    const Program plainPennard{QStringLiteral("plain-pennard"),
                               QStringLiteral("bench-plain-pennard"),
                               {census.value(QStringLiteral("Pennard"))}};
    // The order sets just the rotation of the starts; samples are found by name.
    const QList<Program> programs = {
        vestrel,
        plainVestrel,
        pennard,
        plainPennard,
        {QStringLiteral("bare"), QStringLiteral("bench-bare"), {width, height}},
    };
    // If the first start failed, the whole series is skipped, and the empty samples make both
    // start-up figures report that they cannot be measured.
    const Samples startup = measured ? measureStartup(runner, settings, programs) : Samples();
    // The call stands on the left of && so that it runs even after an earlier failure. The other
    // way round, one missing figure would silence all those after it.
    measured =
        reportStartup(runner, startup, QStringLiteral("1"), vestrel, plainVestrel, 1.02, true) &&
        measured;
    measured =
        reportStartup(runner, startup, QStringLiteral("2"), pennard, plainPennard, 1.00, false) &&
        measured;
    measured = reportOpening(runner, settings, census) && measured;
    measured = reportMemory(runner, settings, census) && measured;
    measured = reportGrowth(runner, settings) && measured;

    // Printed in good runs too, since a single failed start can leave a figure measurable while
    // still being worth knowing.
    for (const QString &failure : runner.failures())
        std::fprintf(stderr, "vestrel-bench: %s\n", failure.toUtf8().constData());
    if (!measured) {
        std::fputs("vestrel-bench: some figures could not be measured\n", stderr);
        return 1;
    }
    // The one line of a good quick run. It goes through say because report is silent then.
    if (quiet)
        say(QStringLiteral("benchmark: every figure can be measured (start-up, first openings, "
                           "memory, long run; times and instruction counts); its goals and "
                           "verdicts: bash scripts/dev.sh bench"));
    return 0;
}
