// SPDX-License-Identifier: GPL-3.0-or-later
// vestrel-bench: start-up, window opening and memory of vestrel and pennard, each against a
// plain copy of the same program written with stock Qt widgets, and growth over a long run.
// Times are medians of runs of both sides taken in turn in the same sitting; where valgrind is
// installed the same intervals are also counted in instructions under callgrind, which a busy
// machine does not disturb. Every goal can fail: a full run ends with 1 when a goal is missed
// or a figure could not be measured. bench/README.md says what each figure compares.
//
//   vestrel-bench [--quick] [--memory] [--smaps FOLDER] [--platform auto|xcb|offscreen]
//
// --quick takes one run of each and counts one of each kind, only to show that every figure
// can be measured, and says no more than that; it ends with 1 only when one cannot. --memory
// takes the memory figure alone, with its goal; --smaps keeps, in FOLDER, each memory run's
// /proc/PID/smaps at the figure's moment, to see where the memory goes. auto runs
// the programs on a private Xvfb with openbox where Xvfb is installed, otherwise on Qt's
// offscreen platform.

#include "figures.h"
#include "report.h"
#include "runner.h"
#include "virtualdisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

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

int usage()
{
    std::fputs("usage: vestrel-bench [--quick] [--memory] [--smaps FOLDER] "
               "[--platform auto|xcb|offscreen]\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Settings settings;
    QString platform = QStringLiteral("auto");
    bool memoryAlone = false;
    QString smaps;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--quick"))
            settings = quickSettings;
        else if (arguments[i] == QLatin1String("--memory"))
            memoryAlone = true;
        else if (arguments[i] == QLatin1String("--smaps") && i + 1 < arguments.size())
            smaps = QDir(arguments[++i]).absolutePath();
        else if (arguments[i] == QLatin1String("--platform") && i + 1 < arguments.size())
            platform = arguments[++i];
        else
            return usage();
    }
    if (platform != QLatin1String("auto") && platform != QLatin1String("xcb") &&
        platform != QLatin1String("offscreen"))
        return usage();

    // A home and settings of the benchmark's own, the same for every run of both sides, so that
    // nothing in the developer's home (icon themes, font settings, a desktop's configuration)
    // moves the figures; the system's own folders stay as they are.
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fputs("vestrel-bench: no temporary folder for the programs' home\n", stderr);
        return 1;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *desktop : {"XDG_CURRENT_DESKTOP",
                                "XDG_SESSION_DESKTOP",
                                "DESKTOP_SESSION",
                                "KDE_FULL_SESSION",
                                "KDE_SESSION_VERSION",
                                "GNOME_DESKTOP_SESSION_ID",
                                "DBUS_SESSION_BUS_ADDRESS",
                                "QT_QPA_PLATFORMTHEME",
                                "QT_STYLE_OVERRIDE",
                                "QT_SCALE_FACTOR",
                                "QT_SCREEN_SCALE_FACTORS",
                                "QT_ENABLE_HIGHDPI_SCALING",
                                "QT_FONT_DPI",
                                "QT_ACCESSIBILITY",
                                "FONTCONFIG_FILE",
                                "FONTCONFIG_PATH",
                                "XDG_CONFIG_HOME",
                                "XDG_DATA_HOME",
                                "XDG_CACHE_HOME",
                                "XDG_STATE_HOME",
                                "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(desktop));
    const QDir homeFolder(home.path());
    environment.insert(QStringLiteral("HOME"), home.path());
    const struct
    {
        const char *variable;
        const char *folder;
    } own[] = {{"XDG_CONFIG_HOME", ".config"},
               {"XDG_DATA_HOME", ".local/share"},
               {"XDG_CACHE_HOME", ".cache"},
               {"XDG_STATE_HOME", ".local/state"},
               {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto &[variable, folder] : own) {
        homeFolder.mkpath(QLatin1String(folder));
        environment.insert(QLatin1String(variable), homeFolder.filePath(QLatin1String(folder)));
    }
    environment.remove(QStringLiteral("BENCH_SMAPS"));
    if (!smaps.isEmpty()) {
        QDir().mkpath(smaps);
        environment.insert(QStringLiteral("BENCH_SMAPS"), smaps);
    }
    // Qt wants its runtime folder to be the user's alone.
    QFile::setPermissions(homeFolder.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    std::unique_ptr<VirtualDisplay> display;
    if (platform == QLatin1String("xcb") ||
        (platform == QLatin1String("auto") && VirtualDisplay::available())) {
        display = std::make_unique<VirtualDisplay>();
        if (!display->start(environment)) {
            std::fputs("vestrel-bench: the private X display (Xvfb) did not start\n", stderr);
            if (platform == QLatin1String("xcb"))
                return 1;
            display.reset();
        }
    }
    QString where = QStringLiteral("offscreen");
    if (display) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), display->name());
        where = QStringLiteral("xcb on a private Xvfb %1 %2")
                    .arg(display->name(), display->hasWindowManager()
                                              ? QStringLiteral("with openbox")
                                              : QStringLiteral("without a window manager"));
    } else {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    // The programs were just built: until their pages are written back, the kernel counts the
    // ones they map as private dirty memory of theirs.
    sync();
    Runner runner(environment);
    Report report(settings.quick);

    report.line(QStringLiteral("vestrel benchmark: each program against a plain copy written "
                               "with stock Qt widgets, its pictures compiled in as raw pixels, "
                               "both run in turn in the same sitting, with a home of their own"));
    report.line(QStringLiteral("machine   %1 processors, %2; %3, kernel %4")
                    .arg(QThread::idealThreadCount())
                    .arg(cpuModel(), QSysInfo::prettyProductName(), QSysInfo::kernelVersion()));
    report.line(QStringLiteral("toolkit   Qt %1, platform %2; build type %3; instructions %4")
                    .arg(QString::fromLatin1(qVersion()), where, QStringLiteral(BENCH_BUILD_TYPE),
                         Runner::canCount() ? QStringLiteral("counted by callgrind")
                                            : QStringLiteral("not counted (no valgrind)")));
    report.line(QString());

    if (memoryAlone) {
        memoryFigure(runner, report, settings);
    } else {
        if (!settings.quick)
            noiseFigure(runner, report, settings);
        startupFigures(runner, report, settings);
        openingFigures(runner, report, settings);
        memoryFigure(runner, report, settings);
        growthFigure(runner, report, settings);
    }

    for (const QString &failure : runner.failures())
        std::fprintf(stderr, "vestrel-bench: %s\n", failure.toUtf8().constData());
    if (!report.allMeasured()) {
        std::fputs("vestrel-bench: some figures could not be measured\n", stderr);
        return 1;
    }
    if (settings.quick) {
        std::puts("benchmark: every figure can be measured; its goals and verdicts: bash "
                  "scripts/dev.sh bench");
        return 0;
    }
    report.line(QString());
    if (!report.allMet()) {
        std::printf("%d goals MISSED\n", report.missed());
        return 1;
    }
    std::puts("every goal met");
    return 0;
}
