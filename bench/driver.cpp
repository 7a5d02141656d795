// vestrel-bench: start-up, window opening and memory of vestrel and pennard against bare Qt
// programs. Every figure is a ratio of medians of runs taken in turn in the same sitting, so
// that it holds on a busy machine. Ends with 1 only when a figure could not be measured;
// whether a goal is met is reported, never enforced.
//
//   vestrel-bench [--quick] [--platform auto|xcb|offscreen]
//
// auto runs the programs on a private Xvfb with openbox where Xvfb is installed, otherwise on
// Qt's offscreen platform.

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

struct Settings
{
    bool quick = false;
    int warmUps = 3;
    int startupRuns = 21;
    int openingRuns = 15;
    int phaseRuns = 5;
    int memoryRuns = 5;
    int soakRounds = 300;
    int countedRounds = 100; // under callgrind, some fifty times slower
};

constexpr Settings quickSettings{true, 1, 3, 2, 1, 1, 10, 10};

struct Variant
{
    const char *role;
    const char *form;
};

constexpr Variant variants[] = {
    {"Variant1", "Form1"}, {"Variant12", "Form8"}, {"Variant2", "Form5"}, {"Variant3", "Form7"}};

void say(const QString &text)
{
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stdout);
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

QString verdict(double ratio, double goal)
{
    return QStringLiteral("ratio %1   goal <= %2   %3")
        .arg(ratio, 0, 'f', 3)
        .arg(goal, 0, 'f', 2)
        .arg(ratio <= goal ? QStringLiteral("met") : QStringLiteral("MISSED"));
}

QString cpuModel()
{
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (info.open(QIODevice::ReadOnly | QIODevice::Text)) {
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
        m_lastOutput.clear();
        const auto start = nowNs();
        process.start();
        if (!process.waitForFinished(timeoutMs)) {
            process.kill();
            process.waitForFinished();
            complain(program, arguments, "did not finish");
            return {};
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            complain(program, arguments, "failed");
            return {};
        }
        m_lastOutput = process.readAllStandardOutput();
        QList<Values> lines;
        for (const QByteArray &line : m_lastOutput.split('\n')) {
            Values values;
            for (const QByteArray &word : line.simplified().split(' ')) {
                const qsizetype equals = word.indexOf('=');
                if (equals > 0)
                    values.insert(word.left(equals), word.mid(equals + 1));
            }
            if (values.isEmpty())
                continue;
            values.insert("start_ns", QByteArray::number(start));
            lines.append(values);
        }
        return lines;
    }

    static QString here(const QString &program)
    {
        const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + program;
        return QFile::exists(beside) ? beside : program;
    }

    QByteArray lastOutput() const { return m_lastOutput; }
    QStringList failures() const { return m_failures; }

    void complain(const QString &program, const QStringList &arguments, const char *what)
    {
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
    bool has(const QString &name) const { return !m_values.value(name).isEmpty(); }
    double median(const QString &name) const { return ::median(m_values.value(name)); }
    qsizetype count(const QString &name) const { return m_values.value(name).size(); }

private:
    QMap<QString, QList<double>> m_values;
};

struct Program
{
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
    if (report.isEmpty() || !report[0].contains("exposed_ns")) {
        runner.complain(program.executable, program.arguments, "reported no exposure");
        return false;
    }
    const Values &values = report[0];
    const double start = values.value("start_ns").toDouble();
    const auto add = [&](const char *what, double value) {
        samples.add(program.name + QLatin1Char('.') + QLatin1String(what), value);
    };
    add("exposed", values.value("exposed_ns").toDouble() - start);
    add("painted", values.value("painted_ns").toDouble() - start);
    add("hwm", values.value("hwm_kb").toDouble());
    add("anon", values.value("anon_kb").toDouble());
    add("file", values.value("file_kb").toDouble());
    add("shm", values.value("shm_kb").toDouble());
    add("width", values.value("width").toDouble());
    add("height", values.value("height").toDouble());
    if (platform)
        *platform = QString::fromLatin1(values.value("platform"));
    return true;
}

// Figures 1 and 5 come from one series: the programs start in turn, a different one first
// each time, so that none is always the one after a pause.
Samples measureStartup(Runner &runner, const Settings &settings, const QList<Program> &programs)
{
    Samples warm, samples;
    for (int run = 0; run < settings.warmUps; ++run)
        for (const Program &program : programs)
            takeStartup(runner, warm, program);
    for (int run = 0; run < settings.startupRuns; ++run)
        for (qsizetype k = 0; k < programs.size(); ++k)
            takeStartup(runner, samples, programs[(run + k) % programs.size()]);
    return samples;
}

bool reportStartup(const Samples &startup, const QString &number, const QString &name,
                   const char *window)
{
    const auto key = [](const QString &program, const char *what) {
        return program + QLatin1Char('.') + QLatin1String(what);
    };
    const QString bare = QStringLiteral("bare");
    const QString button = QStringLiteral("button");
    if (!startup.has(key(name, "exposed")) || !startup.has(key(bare, "exposed"))) {
        say(QStringLiteral("%1. start-up of %2: cannot be measured").arg(number, name));
        return false;
    }
    const auto median = [&](const QString &program, const char *what) {
        return startup.median(key(program, what));
    };
    say(QStringLiteral("%1. start-up of %2 to %3 exposed (%4 runs)")
            .arg(number, name, QLatin1String(window))
            .arg(startup.count(key(name, "exposed"))));
    say(QStringLiteral("   %1 %2   bare %3   %4")
            .arg(name, ms(median(name, "exposed")), ms(median(bare, "exposed")),
                 verdict(median(name, "exposed") / median(bare, "exposed"), 1.05)));
    say(QStringLiteral("   to the first paint done: %1 %2   bare %3   ratio %4")
            .arg(name, ms(median(name, "painted")), ms(median(bare, "painted")))
            .arg(median(name, "painted") / median(bare, "painted"), 0, 'f', 3));
    if (startup.has(key(button, "exposed")))
        say(QStringLiteral("   against the bare window holding one captioned button, the least "
                           "that loads the fonts: %1, ratio %2")
                .arg(ms(median(button, "exposed")))
                .arg(median(name, "exposed") / median(button, "exposed"), 0, 'f', 3));
    return true;
}

// Figure 2: each variant window opened first in a fresh trainer, against plain copies of it.
bool reportOpening(Runner &runner, const Settings &settings)
{
    say(QStringLiteral("2. first opening of each variant window (creation, load steps with the "
                       "hint box answered at once, the 32 code pictures, first paint) against a "
                       "plain window with as many QLabels and QPushButtons, %1 runs each")
            .arg(settings.openingRuns));
    bool measured = true;
    QTemporaryDir folder;
    QList<QStringList> phaseRows;
    const QString windows = QStringLiteral("bench-windows");
    for (const Variant &variant : variants) {
        const QString role = QString::fromLatin1(variant.role);
        const QString censusFile = folder.filePath(role + QStringLiteral(".census"));
        runner.run(windows, {QStringLiteral("census"), role});
        const QByteArray census = runner.lastOutput();
        QFile file(censusFile);
        if (census.count('\n') < 2 || !file.open(QIODevice::WriteOnly) ||
            file.write(census) != census.size()) {
            say(QStringLiteral("   %1: cannot be measured (no census of the window)").arg(role));
            measured = false;
            continue;
        }
        file.close();

        // In turn: the window itself, the plain copy, the plain copy in the window's fonts.
        const QList<QStringList> kinds = {{QStringLiteral("open"), role},
                                          {QStringLiteral("plain"), censusFile},
                                          {QStringLiteral("fonts"), censusFile}};
        Samples opening;
        for (int run = -1; run < settings.openingRuns; ++run) {
            for (qsizetype k = 0; k < kinds.size(); ++k) {
                const QStringList &kind = kinds[(run + 1 + k) % kinds.size()];
                const QList<Values> report = runner.run(windows, kind);
                if (run >= 0 && !report.isEmpty() && report[0].contains("total_ns"))
                    opening.add(kind[0], report[0].value("total_ns").toDouble());
            }
        }
        const QString open = QStringLiteral("open"), plain = QStringLiteral("plain"),
                      fonts = QStringLiteral("fonts");
        if (!opening.has(open) || !opening.has(plain) || !opening.has(fonts)) {
            say(QStringLiteral("   %1: cannot be measured").arg(role));
            measured = false;
            continue;
        }
        say(QStringLiteral("   %1 (%2, %3 controls, %4 of them buttons): window %5   plain %6   %7")
                .arg(role, QLatin1String(variant.form))
                .arg(census.count('\n') - 1)
                .arg(census.count("\nbutton "))
                .arg(ms(opening.median(open)), ms(opening.median(plain)),
                     verdict(opening.median(open) / opening.median(plain), 1.2)));
        say(QStringLiteral("      plain in the window's fonts %1: the fonts take %2 of the "
                           "difference, the window's own work %3")
                .arg(ms(opening.median(fonts)), ms(opening.median(fonts) - opening.median(plain)),
                     ms(opening.median(open) - opening.median(fonts))));

        Samples phases;
        for (int run = 0; run < settings.phaseRuns; ++run) {
            const QList<Values> report = runner.run(windows, {QStringLiteral("phases"), role});
            if (report.isEmpty())
                continue;
            for (auto it = report[0].cbegin(); it != report[0].cend(); ++it)
                phases.add(QString::fromLatin1(it.key()), it.value().toDouble());
        }
        if (!phases.has(QStringLiteral("create_ns"))) {
            say(QStringLiteral("   %1: where the time goes cannot be measured").arg(role));
            measured = false;
            continue;
        }
        const auto phase = [&](const char *name) {
            return QString::number(phases.median(QLatin1String(name)) / 1e6, 'f', 2);
        };
        phaseRows.append(
            {role,
             phase("create_ns") + QStringLiteral(" (") + phase("draw32_ns") + QLatin1Char(')'),
             phase("load_ns"), phase("show_ns"), phase("expose_ns"),
             phase("paint_ns") + QStringLiteral(" (") + phase("scale32_ns") + QLatin1Char(')')});
    }
    say(QStringLiteral("   where the time goes, ms, medians of %1 runs taken step by step; in "
                       "brackets the picture work inside a step, done again apart:")
            .arg(settings.phaseRuns));
    const auto row = [](const QStringList &cells) {
        say(QStringLiteral("   %1 %2 %3 %4 %5 %6")
                .arg(cells[0], -10)
                .arg(cells[1], -31)
                .arg(cells[2], -11)
                .arg(cells[3], -8)
                .arg(cells[4], -11)
                .arg(cells[5]));
    };
    row({QStringLiteral("window"), QStringLiteral("create (drawing 32 pictures)"),
         QStringLiteral("load steps"), QStringLiteral("show()"), QStringLiteral("to exposed"),
         QStringLiteral("first paint (scaling 32 pictures)")});
    for (const QStringList &cells : phaseRows)
        row(cells);
    return measured;
}

// Figure 3: all nine windows open in one trainer, against the bare program's peak.
bool reportMemory(Runner &runner, const Settings &settings, const Samples &startup)
{
    Samples memory;
    Values steps;
    for (int run = 0; run < settings.memoryRuns; ++run) {
        const QList<Values> report =
            runner.run(QStringLiteral("bench-windows"), {QStringLiteral("memory")});
        if (report.isEmpty() || report[0].value("hwm_kb").toDouble() <= 0)
            continue;
        for (auto it = report[0].cbegin(); it != report[0].cend(); ++it)
            memory.add(QString::fromLatin1(it.key()), it.value().toDouble());
        steps = report[0];
    }
    const double bare = startup.median(QStringLiteral("bare.hwm"));
    if (!memory.has(QStringLiteral("hwm_kb")) || bare <= 0) {
        say(QStringLiteral("3. peak memory: cannot be measured"));
        return false;
    }
    const double all = memory.median(QStringLiteral("hwm_kb"));
    say(QStringLiteral("3. peak resident memory after opening all nine windows (%1 runs)")
            .arg(memory.count(QStringLiteral("hwm_kb"))));
    say(QStringLiteral("   vestrel %1   bare %2   %3")
            .arg(mib(all), mib(bare), verdict(all / bare, 1.3)));
    QStringList growth;
    double before = memory.median(QStringLiteral("MainMenu_kb"));
    growth << QStringLiteral("main menu %1").arg(before / 1024, 0, 'f', 1);
    for (const char *role : {"Variant1", "Variant12", "Variant2", "Variant3", "Help", "About",
                             "Authors", "Biography"}) {
        const double after = memory.median(QLatin1String(role) + QStringLiteral("_kb"));
        growth << QStringLiteral("%1 +%2")
                      .arg(QLatin1String(role))
                      .arg((after - before) / 1024, 0, 'f', 1);
        before = after;
    }
    say(QStringLiteral("   resident after each window, MiB: ") + growth.join(QStringLiteral(", ")));
    const double bareBacking = 4 * startup.median(QStringLiteral("bare.width")) *
                               startup.median(QStringLiteral("bare.height")) / 1024;
    say(QStringLiteral("   the nine windows' backing stores alone, at 4 bytes a pixel: %1 (the "
                       "bare window's: %2); vestrel with its main menu only: %3")
            .arg(mib(memory.median(QStringLiteral("backing_kb"))), mib(bareBacking),
                 mib(startup.median(QStringLiteral("vestrel.hwm")))));
    const auto part = [&](const char *window, const char *bareWindow) {
        return QStringLiteral("%1 (bare %2)")
            .arg(mib(memory.median(QLatin1String(window))),
                 mib(startup.median(QLatin1String(bareWindow))));
    };
    say(QStringLiteral("   made of: private memory %1, mapped files (libraries, fonts) %2, "
                       "shared with the display server (backing stores) %3")
            .arg(part("anon_kb", "bare.anon"), part("file_kb", "bare.file"),
                 part("shm_kb", "bare.shm")));
    return true;
}

// Instructions of each tenth of a long run counted by callgrind, from the files it writes at
// each tenth's end; nothing when valgrind is not installed or the run failed.
QList<double> countedTenths(Runner &runner, int rounds)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    QTemporaryDir folder;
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
    if (report.size() != 10)
        return {};
    QList<double> tenths;
    for (int tenth = 1; tenth <= 10; ++tenth) {
        QFile dump(out + QLatin1Char('.') + QString::number(tenth));
        if (!dump.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        double instructions = 0;
        for (const QByteArray &line : dump.readAll().split('\n'))
            if (line.startsWith("summary:"))
                instructions = line.mid(8).trimmed().toDouble();
        if (instructions <= 0)
            return {};
        tenths.append(instructions / report[tenth - 1].value("actions").toDouble());
    }
    return tenths;
}

QString growthLine(double first, double last, const QString &firstText, const QString &lastText,
                   bool judged)
{
    const double percent = 100 * (last - first) / first;
    QString line = QStringLiteral("first tenth %1   last tenth %2   %3%4 %")
                       .arg(firstText, lastText, percent >= 0 ? QStringLiteral("+") : QString())
                       .arg(percent, 0, 'f', 2);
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
    if (tenths.size() != 10) {
        say(QStringLiteral("4. growth over a long run: cannot be measured"));
        return false;
    }
    const QList<double> counted = countedTenths(runner, settings.countedRounds);
    say(QStringLiteral("4. growth over a long run in the Variant II window: %1 rounds of the five "
                       "questions, %2 letter placements, clears and Forward steps, after one "
                       "warm-up round")
            .arg(settings.soakRounds)
            .arg(tenths.first().value("actions").toLongLong() * 10));
    const auto value = [&](int tenth, const char *key) {
        return tenths[tenth].value(key).toDouble();
    };
    say(QStringLiteral("   resident memory  ") + growthLine(value(0, "rss_kb"), value(9, "rss_kb"),
                                                            mib(value(0, "rss_kb")),
                                                            mib(value(9, "rss_kb")), true));
    QList<double> wall;
    for (const Values &tenth : tenths)
        wall.append(tenth.value("action_ns").toDouble());
    const double spread = 100 *
                          (*std::max_element(wall.begin(), wall.end()) -
                           *std::min_element(wall.begin(), wall.end())) /
                          median(wall);
    say(QStringLiteral("   time per action  ") +
        growthLine(wall.first(), wall.last(), ms(wall.first()), ms(wall.last()),
                   counted.isEmpty()) +
        QStringLiteral("   (median round of each tenth; the tenths lie %1 % apart)")
            .arg(spread, 0, 'f', 1));
    if (counted.isEmpty()) {
        say(QStringLiteral(
            "   work per action: not counted (no valgrind, or it could not run the program)"));
        return true;
    }
    const auto millions = [](double instructions) {
        return QString::number(instructions / 1e6, 'f', 3) + QStringLiteral(" M instructions");
    };
    say(QStringLiteral("   work per action  ") +
        growthLine(counted.first(), counted.last(), millions(counted.first()),
                   millions(counted.last()), true) +
        QStringLiteral("   (callgrind, %1 rounds)").arg(settings.countedRounds));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Settings settings;
    QString platform = QStringLiteral("auto");
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--quick")) {
            settings = quickSettings;
        } else if (arguments[i] == QLatin1String("--platform") && i + 1 < arguments.size()) {
            platform = arguments[++i];
        } else {
            std::fputs("usage: vestrel-bench [--quick] [--platform auto|xcb|offscreen]\n", stderr);
            return 2;
        }
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt wants a private runtime folder; without one each program complains on start.
    QTemporaryDir runtime;
    if (!environment.contains(QStringLiteral("XDG_RUNTIME_DIR")) && runtime.isValid()) {
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    }
    std::unique_ptr<VirtualDisplay> display;
    if (platform == QLatin1String("xcb") ||
        (platform == QLatin1String("auto") && VirtualDisplay::available())) {
        display = std::make_unique<VirtualDisplay>();
        if (!display->start()) {
            std::fputs("vestrel-bench: the private X display (Xvfb) did not start\n", stderr);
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

    say(QStringLiteral("vestrel benchmark, %1: medians of runs taken in turn after warm-up runs")
            .arg(settings.quick ? QStringLiteral("short run, figures only indicative")
                                : QStringLiteral("full run")));
    say(QStringLiteral("machine   %1 processors, %2; %3, kernel %4")
            .arg(QThread::idealThreadCount())
            .arg(cpuModel(), QSysInfo::prettyProductName(), QSysInfo::kernelVersion()));

    // The bare window takes the main menu's size, as one run of the trainer reports it.
    Samples first;
    QString plugin;
    Program vestrel{QStringLiteral("vestrel"), QStringLiteral("bench-vestrel-startup"), {}};
    bool measured = takeStartup(runner, first, vestrel, &plugin);
    const QString width = QString::number(int(first.median(QStringLiteral("vestrel.width"))));
    const QString height = QString::number(int(first.median(QStringLiteral("vestrel.height"))));
    QString where;
    if (display)
        where = QStringLiteral(" on a private Xvfb %1 %2")
                    .arg(display->name(), display->hasWindowManager()
                                              ? QStringLiteral("with openbox")
                                              : QStringLiteral("without a window manager"));
    say(QStringLiteral("toolkit   Qt %1, platform plugin %2%3; build type %4; windows of %5 x %6")
            .arg(QString::fromLatin1(qVersion()), plugin.isEmpty() ? QStringLiteral("?") : plugin,
                 where, QStringLiteral(BENCH_BUILD_TYPE), width, height));
    say(QString());

    const QList<Program> programs = {
        {QStringLiteral("bare"), QStringLiteral("bench-bare"), {width, height}},
        {QStringLiteral("button"),
         QStringLiteral("bench-bare"),
         {width, height, QStringLiteral("button")}},
        vestrel,
        {QStringLiteral("pennard"), QStringLiteral("bench-pennard-startup"), {}},
    };
    const Samples startup = measured ? measureStartup(runner, settings, programs) : Samples();
    measured =
        reportStartup(startup, QStringLiteral("1"), QStringLiteral("vestrel"), "the main menu") &&
        measured;
    measured = reportOpening(runner, settings) && measured;
    measured = reportMemory(runner, settings, startup) && measured;
    measured = reportGrowth(runner, settings) && measured;
    measured =
        reportStartup(startup, QStringLiteral("5"), QStringLiteral("pennard"), "its window") &&
        measured;

    for (const QString &failure : runner.failures())
        std::fprintf(stderr, "vestrel-bench: %s\n", failure.toUtf8().constData());
    if (!measured) {
        std::fputs("vestrel-bench: some figures could not be measured\n", stderr);
        return 1;
    }
    return 0;
}
