// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures.h"

#include "report.h"
#include "runner.h"

#include <QStringList>

#include <algorithm>
#include <functional>

namespace {

// One side of a comparison: a program, what its probe does, and which of its functions make
// the pictures it shows.
struct Side
{
    QString name;
    Launch launch;
    QStringList pictureFunctions;
    QString pictureWork;
};

// The real program draws its pictures from their dots, dashes and outlines; the copies decode
// their PNG files (QPixmap::load reads and converts them, and keeps them in the pixmap cache).
const QStringList drawing{QStringLiteral("Picture::at("), QStringLiteral("Picture::image("),
                          QStringLiteral("drawFlag(")};
const QStringList decoding{QStringLiteral("QPixmap::load(")};

// What one run is judged by: a time made of the moments the probe reported (negative where
// one is missing), and the instructions callgrind counted over it (none: not printed).
struct Span
{
    QString title;
    std::function<double(const Values &)> time;
    std::function<double(const Counted &)> instructions;
    std::function<double(const Counted &)> pictures;
    bool judged = true;
};

std::function<double(const Values &)> between(const QByteArray &from, const QByteArray &to)
{
    return [from, to](const Values &values) {
        if (!values.contains(from) || !values.contains(to))
            return -1.0;
        return values.value(to).toDouble() - values.value(from).toDouble();
    };
}

double sum(const QList<double> &values, qsizetype count)
{
    double total = 0;
    for (qsizetype i = 0; i < std::min(count, values.size()); ++i)
        total += values[i];
    return total;
}

QString key(const Side &side, qsizetype span)
{
    return side.name + QLatin1Char('#') + QString::number(span);
}

// Runs both sides in turn, a different one first each time, and prints every span's time
// and, where counted, instructions with the picture work apart.
void compare(Runner &runner, Report &report, const Settings &settings, const QString &heading,
             const Side (&sides)[2], const QList<Span> &spans, bool count)
{
    report.line(heading);
    Samples samples;
    for (int run = -settings.warmUps; run < settings.runs; ++run) {
        for (int k = 0; k < 2; ++k) {
            const Side &side = sides[(run + k + settings.warmUps) % 2];
            const QList<Values> lines = runner.run(side.launch);
            if (run < 0 || lines.isEmpty())
                continue;
            for (qsizetype s = 0; s < spans.size(); ++s)
                if (const double time = spans[s].time(lines[0]); time >= 0)
                    samples.add(key(side, s), time);
        }
    }
    std::optional<Counted> counted[2];
    if (count && Runner::canCount())
        for (int k = 0; k < 2; ++k)
            counted[k] = runner.count(sides[k].launch, sides[k].pictureFunctions);
    for (qsizetype s = 0; s < spans.size(); ++s) {
        const Span &span = spans[s];
        if (!samples.has(key(sides[0], s)) || !samples.has(key(sides[1], s))) {
            report.cannotMeasure(heading.section(QLatin1Char(':'), 0, 0) + QStringLiteral(", ") +
                                 span.title);
            continue;
        }
        report.line(QStringLiteral("   %1 (%2 runs each)")
                        .arg(span.title)
                        .arg(samples.count(key(sides[0], s))));
        const double mine = samples.median(key(sides[0], s));
        const double theirs = samples.median(key(sides[1], s));
        const QString ratio = span.judged
                                  ? report.judge(mine / theirs)
                                  : QStringLiteral("ratio %1").arg(mine / theirs, 0, 'f', 3);
        report.line(
            QStringLiteral("      time           %1 %2   %3 %4   %5")
                .arg(sides[0].name, Report::ms(mine), sides[1].name, Report::ms(theirs), ratio));
        if (!span.instructions)
            continue;
        if (!count) {
            report.line(QStringLiteral("      instructions   not counted in a quick run"));
            continue;
        }
        if (!Runner::canCount()) {
            report.line(
                QStringLiteral("      instructions   not counted: valgrind is not installed"));
            continue;
        }
        if (!counted[0] || !counted[1]) {
            report.cannotMeasure(heading.section(QLatin1Char(':'), 0, 0) + QStringLiteral(", ") +
                                 span.title + QStringLiteral(", instructions"));
            continue;
        }
        const double a = span.instructions(*counted[0]), b = span.instructions(*counted[1]);
        report.line(QStringLiteral("      instructions   %1 %2   %3 %4   %5")
                        .arg(sides[0].name, Report::millions(a), sides[1].name, Report::millions(b),
                             span.judged ? report.judge(a / b)
                                         : QStringLiteral("ratio %1").arg(a / b, 0, 'f', 3)));
        if (span.pictures) {
            const double pa = span.pictures(*counted[0]), pb = span.pictures(*counted[1]);
            report.line(QStringLiteral("      of them pictures: %1 %2 (%3), %4 %5 (%6); the rest "
                                       "%7 against %8, ratio %9")
                            .arg(sides[0].name, Report::millions(pa), sides[0].pictureWork,
                                 sides[1].name, Report::millions(pb), sides[1].pictureWork,
                                 Report::millions(a - pa), Report::millions(b - pb))
                            .arg((a - pa) / (b - pb), 0, 'f', 3));
        }
    }
}

Side realSide(const QString &name, const QString &program, const QString &probe)
{
    return {name, {program, {}, probe}, drawing, QStringLiteral("drawn")};
}

Side plainSide(const QString &program, const QString &probe)
{
    return {QStringLiteral("plain copy"),
            {program, {}, probe},
            decoding,
            QStringLiteral("PNG files decoded")};
}

struct VariantPath
{
    const char *title;
    const char *steps;
};

constexpr VariantPath variantPaths[] = {
    {"Variant I", "Form6.Command1,Form6.Command2>"},
    {"Variant 1.2 (by way of Variant I and its F3 entry)",
     "Form6.Command1,Form6.Command2>,Form1.mmu10>"},
    {"Variant II", "Form6.Command1,Form6.Command3>"},
    {"Variant III", "Form6.Command1,Form6.Command4>"},
};

// What the memory figure does in both: every information window from the menu, then each
// variant window and back, Variant 1.2 by way of Variant I; then every window is shown.
const QString allWindows = QStringLiteral(
    "Form6.mnu33>,Form6.mnu55>,Form6.mnu54>,Form6.mnu65>,Form6.Command1,Form6.Command2>,"
    "Form1.mmu10>,Form8.Command14,Form6.Command3>,Form5.Command14,Form6.Command4>,"
    "Form7.Command14");

} // namespace

void startupFigures(Runner &runner, Report &report, const Settings &settings)
{
    const auto firstPaint = [](const Counted &c) { return c.instructions.value(0); };
    const auto untilIdle = [](const Counted &c) {
        return sum(c.instructions, c.lines.value(0).value("idle_dump").toInt());
    };
    const auto firstPictures = [](const Counted &c) { return c.pictures.value(0); };
    const auto idlePictures = [](const Counted &c) {
        return sum(c.pictures, c.lines.value(0).value("idle_dump").toInt());
    };
    const QString start = QStringLiteral("start");
    {
        const Side sides[2] = {
            realSide(QStringLiteral("vestrel"), QStringLiteral("bench-vestrel"), start),
            plainSide(QStringLiteral("bench-plain-vestrel"), start)};
        compare(runner, report, settings,
                QStringLiteral("1. vestrel: from just before the process starts"), sides,
                {{QStringLiteral("to the main menu's first paint done"),
                  between("start_ns", "painted_ns"), firstPaint, firstPictures},
                 {QStringLiteral("to idle: the program's first wait after which nothing comes "
                                 "for a quarter of a second"),
                  between("start_ns", "idle_ns"), untilIdle, idlePictures}},
                true);
    }
    {
        const Side sides[2] = {
            realSide(QStringLiteral("pennard"), QStringLiteral("bench-pennard"), start),
            plainSide(QStringLiteral("bench-plain-pennard"), start)};
        compare(
            runner, report, settings,
            QStringLiteral("2. pennard: from just before the process starts"), sides,
            {{QStringLiteral("to the flag board's first paint done"),
              between("start_ns", "painted_ns"), firstPaint, firstPictures},
             {QStringLiteral("to idle"), between("start_ns", "idle_ns"), untilIdle, idlePictures}},
            true);
    }
}

void openingFigures(Runner &runner, Report &report, const Settings &settings)
{
    const auto whole = [](const Counted &c) { return sum(c.instructions, 2); };
    const auto wholePictures = [](const Counted &c) { return sum(c.pictures, 2); };
    const auto opening = [](const Counted &c) { return c.instructions.value(1); };
    const auto openingPictures = [](const Counted &c) { return c.pictures.value(1); };
    const Span theOpening{QStringLiteral("of which the opening, from the first click to the "
                                         "paint (not judged)"),
                          between("clicked_ns", "painted_ns"), opening, openingPictures, false};
    const QList<Span> atOnce = {
        {QStringLiteral("from just before the process starts to the window's first paint done"),
         between("start_ns", "painted_ns"), whole, wholePictures},
        theOpening};
    // The pause is the same on both sides and would pin the time's ratio to 1; what is judged
    // is what the pupil waits for: the start to the menu's first paint, and the click to the
    // window's. The instructions count everything, the pause included.
    const auto waited = [](const Values &values) {
        const double menu = between("start_ns", "menu_painted_ns")(values);
        const double window = between("clicked_ns", "painted_ns")(values);
        return menu < 0 || window < 0 ? -1.0 : menu + window;
    };
    const QList<Span> afterPause = {
        {QStringLiteral("from just before the process starts to the window's first paint done, "
                        "the pause left out of the time"),
         waited, whole, wholePictures},
        {QStringLiteral("the same with the pause, as the clock on the wall runs (not judged)"),
         between("start_ns", "painted_ns"),
         {},
         {},
         false},
        theOpening};
    int number = 3;
    for (const int pause : {0, 1000}) {
        for (const VariantPath &path : variantPaths) {
            const QString probe =
                QStringLiteral("open %1 %2").arg(pause).arg(QLatin1String(path.steps));
            const Side sides[2] = {
                realSide(QStringLiteral("vestrel"), QStringLiteral("bench-vestrel"), probe),
                plainSide(QStringLiteral("bench-plain-vestrel"), probe)};
            const QString when = pause == 0
                                     ? QStringLiteral("clicked at once")
                                     : QStringLiteral("clicked %1 s after the main menu's first "
                                                      "paint")
                                           .arg(pause / 1000.0);
            // A quick run counts one opening, to show that it can.
            const bool count = !settings.quick || (pause == 0 && number == 5);
            compare(runner, report, settings,
                    QStringLiteral("%1. %2, %3: the start button, the variant button, the hint "
                                   "box answered once painted")
                        .arg(number++)
                        .arg(QLatin1String(path.title), when),
                    sides, pause == 0 ? atOnce : afterPause, count);
        }
    }
}

void memoryFigure(Runner &runner, Report &report, const Settings &settings)
{
    const QString probe = QStringLiteral("memory ") + allWindows;
    const Launch launches[2] = {{QStringLiteral("bench-vestrel"), {}, probe},
                                {QStringLiteral("bench-plain-vestrel"), {}, probe}};
    const char *names[2] = {"vestrel", "plain"};
    Samples memory;
    for (int run = 0; run < settings.memoryRuns; ++run) {
        for (int k = 0; k < 2; ++k) {
            const int side = (run + k) % 2;
            const QList<Values> lines = runner.run(launches[side]);
            if (lines.isEmpty() || lines[0].value("dirty_kb").toDouble() <= 0)
                continue;
            for (auto it = lines[0].cbegin(); it != lines[0].cend(); ++it)
                memory.add(QLatin1String(names[side]) + QLatin1Char('.') +
                               QString::fromLatin1(it.key()),
                           it.value().toDouble());
        }
    }
    const QString heading = QStringLiteral("11. memory with all nine windows shown");
    if (!memory.has(QStringLiteral("vestrel.dirty_kb")) ||
        !memory.has(QStringLiteral("plain.dirty_kb"))) {
        report.cannotMeasure(heading);
        return;
    }
    const auto median = [&](const char *side, const char *what) {
        return memory.median(QLatin1String(side) + QLatin1Char('.') + QLatin1String(what));
    };
    report.line(heading + QStringLiteral(": every information window opened from the main "
                                         "menu, each variant window opened and left, then all "
                                         "nine shown; a second later (%1 runs each, in turn)")
                              .arg(memory.count(QStringLiteral("vestrel.dirty_kb"))));
    report.line(
        QStringLiteral("   private dirty  vestrel %1   plain copy %2   %3")
            .arg(Report::mib(median("vestrel", "dirty_kb")),
                 Report::mib(median("plain", "dirty_kb")),
                 report.judge(median("vestrel", "dirty_kb") / median("plain", "dirty_kb"))));
    report.line(
        QStringLiteral("   resident       vestrel %1   plain copy %2   ratio %3 (not judged)")
            .arg(Report::mib(median("vestrel", "rss_kb")), Report::mib(median("plain", "rss_kb")))
            .arg(median("vestrel", "rss_kb") / median("plain", "rss_kb"), 0, 'f', 3));
    report.line(
        QStringLiteral("   resident made of: private %1 (plain copy %2), mapped files %3 "
                       "(%4), shared with the display server %5 (%6)")
            .arg(Report::mib(median("vestrel", "anon_kb")), Report::mib(median("plain", "anon_kb")),
                 Report::mib(median("vestrel", "file_kb")), Report::mib(median("plain", "file_kb")),
                 Report::mib(median("vestrel", "shm_kb")), Report::mib(median("plain", "shm_kb"))));
}

void growthFigure(Runner &runner, Report &report, const Settings &settings)
{
    const QString heading = QStringLiteral("12. growth over a long run in the Variant II window");
    const Launch longRun{
        QStringLiteral("bench-longrun"), {QString::number(settings.longRunRounds)}, {}};
    const QList<Values> tenths = runner.run(longRun, 30 * 60 * 1000);
    if (tenths.size() != 10) {
        report.cannotMeasure(heading);
        return;
    }
    report.line(heading + QStringLiteral(": %1 rounds of the five questions, %2 letter "
                                         "placements, clears and Forward steps, after one "
                                         "round not counted; first tenth against last")
                              .arg(settings.longRunRounds)
                              .arg(tenths.first().value("actions").toLongLong() * 10));
    const auto value = [&](int tenth, const char *what) {
        return tenths[tenth].value(what).toDouble();
    };
    const QString memory = report.judgeGrowth(value(0, "rss_kb"), value(9, "rss_kb"));
    report.line(QStringLiteral("   resident memory  %1 to %2   %3")
                    .arg(Report::mib(value(0, "rss_kb")), Report::mib(value(9, "rss_kb")), memory));
    const QString time = report.judgeGrowth(value(0, "action_ns"), value(9, "action_ns"));
    report.line(
        QStringLiteral("   time per action  %1 to %2   %3   (median round of each tenth)")
            .arg(Report::ms(value(0, "action_ns")), Report::ms(value(9, "action_ns")), time));
    if (!Runner::canCount()) {
        report.line(QStringLiteral("   work per action  not counted: valgrind is not installed"));
        return;
    }
    const Launch counted{
        QStringLiteral("bench-longrun"), {QString::number(settings.countedRounds)}, {}};
    const std::optional<Counted> work = runner.count(counted, {}, 60 * 60 * 1000);
    if (!work || work->instructions.size() < 10 || work->lines.size() != 10) {
        report.cannotMeasure(heading + QStringLiteral(", instructions"));
        return;
    }
    const auto perAction = [&](int tenth) {
        return work->instructions[tenth] / work->lines[tenth].value("actions").toDouble();
    };
    const QString verdict = report.judgeGrowth(perAction(0), perAction(9));
    report.line(QStringLiteral("   work per action  %1 to %2 instructions   %3   (callgrind, %4 "
                               "rounds)")
                    .arg(Report::millions(perAction(0)), Report::millions(perAction(9)), verdict)
                    .arg(settings.countedRounds));
}
