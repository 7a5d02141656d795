// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures.h"

#include "report.h"
#include "runner.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace {

// One side of a comparison: a program, what its probe does, and which of its functions make
// the pictures it shows.
struct Side
{
    // Printed before this side's number in each report line; compare expects the real program at
    // index 0 and the copy at index 1, since ratios are first over second.
    QString name;
    Launch launch;
    // Handed to runner.count, which returns the work of these functions apart from the whole. They
    // are plain strings, so a function renamed in the measured program must be renamed here too,
    // and the compiler won't notice.
    QStringList pictureFunctions;
    // A few words put in brackets after the picture instructions, to tell the reader what kind of
    // work that number is.
    QString pictureWork;
};

// The real program draws its pictures from their dots, dashes and outlines; the copies make
// pixmaps of their raw pixels, compiled in (plainPicture, which keeps them in the pixmap cache).
const QStringList drawing{QStringLiteral("Picture::at("), QStringLiteral("Picture::image("),
                          QStringLiteral("drawFlag(")};
// Kept as a list of its own because each side is counted by different functions: the two ways of
// making a picture share no name that could serve both.
const QStringList rawPixels{QStringLiteral("plainPicture(")};

// What one run is judged by: a time made of the moments the probe reported (negative where
// one is missing), and the instructions callgrind counted over it (none: not printed).
struct Span
{
    QString title;
    // Called with the values of one run at a time. A negative result marks the run as unusable for
    // this span, and compare then drops the whole pair.
    std::function<double(const Values &)> time;
    std::function<double(const Counted &)> instructions;
    // Read only where instructions is set as well, because the pictures are reported as a part of
    // that total.
    std::function<double(const Counted &)> pictures;
    // When false, the bare ratio is printed and no verdict is asked of the report, for time and
    // instructions alike.
    bool judged = true;
    double instructionGoal = 1.00; // at most this times the copy's
};

// The goals in instructions, which a busy machine does not move: the program does clearly less
// than the copy from launch to its first window, and less again to a variant window painted
// (what the hint box's pictures cost no longer counts there).
constexpr double startupGoal = 0.85;
// For example, 300 million instructions against the copy's 400 million give 0.75, just at this
// goal.
constexpr double variantGoal = 0.75;

// Builds the time function of a span from the names of two moments. The names are captured by
// value, since the function outlives this call inside a Span.
std::function<double(const Values &)> between(const QByteArray &from, const QByteArray &to)
{
    return [from, to](const Values &values) {
        // Both names are looked up first because a missing value would convert to 0 and turn the
        // other moment into a huge, believable time.
        if (!values.contains(from) || !values.contains(to))
            return -1.0;
        return values.value(to).toDouble() - values.value(from).toDouble();
    };
}

// Adds the first count entries. A count beyond the list is cut to its size, and a count of 0 gives
// 0, so a run that reported fewer parts than expected is not read past its end.
double sum(const QList<double> &values, qsizetype count)
{
    double total = 0;
    for (qsizetype i = 0; i < std::min(count, values.size()); ++i)
        total += values[i];
    return total;
}

// Runs both sides in turn, a different one first each time, and prints every span's time
// and, where counted, instructions with the picture work apart.
void compare(Runner &runner, Report &report, const Settings &settings, const QString &heading,
             const Side (&sides)[2], const QList<Span> &spans, bool count)
{
    report.line(heading);
    // Each span's time of both sides in every round, so that both of a round make a pair.
    QList<QList<std::array<double, 2>>> rounds(spans.size());
    // Warm-up rounds have negative numbers: with 2 warm-ups and 10 runs this goes from -2 to 9,
    // and the rounds below 0 are run but not kept.
    for (int run = -settings.warmUps; run < settings.runs; ++run) {
        std::array<QList<Values>, 2> lines;
        for (int k = 0; k < 2; ++k) {
            // Adding warmUps keeps the sum from going negative, where % would give -1 and index
            // outside the array. With one warm-up, round -1 starts with side 0 and round 0 with
            // side 1, so neither side gains from going first.
            const int side = (run + k + settings.warmUps) % 2;
            // Stored by side and not by order of running, so lines[0] is the same program in each
            // round.
            lines[side] = runner.run(sides[side].launch);
        }
        // If either side failed, the whole round goes: a time without its partner from the same
        // moment can't form a ratio.
        if (run < 0 || lines[0].isEmpty() || lines[1].isEmpty())
            continue;
        // Spans are checked one by one, so a round that lacks one moment still serves the spans
        // that don't use it. Their pair counts may therefore differ, and each span prints its own.
        for (qsizetype s = 0; s < spans.size(); ++s) {
            const double mine = spans[s].time(lines[0][0]), theirs = spans[s].time(lines[1][0]);
            if (mine >= 0 && theirs >= 0)
                rounds[s].append({mine, theirs});
        }
    }
    // Stays empty when counting was not asked for, is not possible or failed; the checks in the
    // loop below tell these three cases apart before either value is read.
    std::optional<Counted> counted[2];
    // Counting happens once per side, in a run apart from the timed ones, so callgrind's slowing
    // down of the program doesn't enter the times.
    if (count && Runner::canCount())
        for (int k = 0; k < 2; ++k)
            counted[k] = runner.count(sides[k].launch, sides[k].pictureFunctions);
    for (qsizetype s = 0; s < spans.size(); ++s) {
        const Span &span = spans[s];
        if (rounds[s].isEmpty()) {
            // Keeps the heading up to its first colon: "1. vestrel: from just before the process
            // starts" becomes "1. vestrel", followed by the span's title. A heading needs its
            // short name before that colon.
            report.cannotMeasure(heading.section(QLatin1Char(':'), 0, 0) + QStringLiteral(", ") +
                                 span.title);
            continue;
        }
        report.line(QStringLiteral("   %1 (%2 pairs)").arg(span.title).arg(rounds[s].size()));
        // The pairs stay together, so load that slows both runs of a round largely cancels out in
        // their ratio.
        const Pairs pairs(rounds[s]);
        // The names and figures go in through one arg call, so a percent sign inside one of them
        // is not taken for a place still to be filled.
        report.line(QStringLiteral("      time           %1 %2   %3 %4   %5")
                        .arg(sides[0].name, pairs.side(0), sides[1].name, pairs.side(1),
                             span.judged
                                 ? report.judgeTime(pairs)
                                 : QStringLiteral("ratio %1").arg(pairs.ratio(), 0, 'f', 3)));
        // An empty function means this span has no instruction line; its time has been printed by
        // now.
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
        // Counting was asked for and possible, yet a side gave nothing. This must come before the
        // dereferences below, which need both values.
        if (!counted[0] || !counted[1]) {
            report.cannotMeasure(heading.section(QLatin1Char(':'), 0, 0) + QStringLiteral(", ") +
                                 span.title + QStringLiteral(", instructions"));
            continue;
        }
        const double a = span.instructions(*counted[0]), b = span.instructions(*counted[1]);
        // A ratio below 1 means the first side does less work; the span's goal is the highest
        // ratio wanted.
        report.line(QStringLiteral("      instructions   %1 %2   %3 %4   %5")
                        .arg(sides[0].name, Report::millions(a), sides[1].name, Report::millions(b),
                             span.judged ? report.judge(a / b, span.instructionGoal)
                                         : QStringLiteral("ratio %1").arg(a / b, 0, 'f', 3)));
        if (span.pictures) {
            const double pa = span.pictures(*counted[0]), pb = span.pictures(*counted[1]);
            // Taking the pictures out of both totals compares the remaining work. With 500 million
            // of which 100 are pictures, against 700 of which 200 are, the rest is 400 against
            // 500, ratio 0.8.
            report.line(QStringLiteral("      of them pictures: %1 %2 (%3), %4 %5 (%6); the rest "
                                       "%7 against %8, ratio %9")
                            .arg(sides[0].name, Report::millions(pa), sides[0].pictureWork,
                                 sides[1].name, Report::millions(pb), sides[1].pictureWork,
                                 Report::millions(a - pa), Report::millions(b - pb))
                            .arg((a - pa) / (b - pb), 0, 'f', 3));
        }
    }
}

// The empty braces are the program's arguments; what it is to do goes in the probe text instead.
// plainSide passes the same probe text, so that both sides go through the same steps.
Side realSide(const QString &name, const QString &program, const QString &probe)
{
    return {name, {program, {}, probe}, drawing, QStringLiteral("drawn")};
}

Side plainSide(const QString &program, const QString &probe)
{
    return {QStringLiteral("plain copy"),
            {program, {}, probe},
            rawPixels,
            QStringLiteral("raw pixels made pixmaps")};
}

struct VariantPath
{
    // Plain character pointers let the table be constexpr; openingFigures makes strings of them
    // where it uses them.
    const char *title;
    const char *steps;
};

// Four paths, each opened with two pauses, take the figure numbers 3 to 10. The memory and growth
// figures have 11 and 12 written out, so a path added here means renumbering those.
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

// Has to run before the figures that judge time, since it sets the band they are judged with. If
// no pair could be measured it returns early and leaves the report's band as it was.
void noiseFigure(Runner &runner, Report &report, const Settings &settings)
{
    // The same program on both sides: whatever their times differ by is the machine's noise.
    const Launch copy{QStringLiteral("bench-plain-vestrel"), {}, QStringLiteral("start")};
    const auto time = between("start_ns", "painted_ns");
    QList<std::array<double, 2>> rounds;
    for (int run = -settings.warmUps; run < settings.runs; ++run) {
        const QList<Values> first = runner.run(copy), second = runner.run(copy);
        if (run >= 0 && !first.isEmpty() && !second.isEmpty() && time(first[0]) >= 0 &&
            time(second[0]) >= 0)
            rounds.append({time(first[0]), time(second[0])});
    }
    if (rounds.isEmpty()) {
        report.cannotMeasure(QStringLiteral("0. the noise of time"));
        return;
    }
    const Pairs pairs(rounds);
    // The judged figure is the middle ratio of the pairs: the noise band is how far that comes
    // from 1 for two runs of one program, and about two standard errors of it more, at
    // least 3 %.
    const double standardError = pairs.ratioSpread() / 1.349 / std::sqrt(double(pairs.size()));
    // The distance from 1 counts the same in both directions. With a standard error of 0.01, a
    // ratio of 1.02 gives a band of 0.04, while 1.005 gives 0.025 and is raised to 0.03.
    const double band = std::max(0.03, std::abs(pairs.ratio() - 1) + 2 * standardError);
    report.setTimeBand(band);
    report.line(QStringLiteral("0. the noise of time: the plain copy of vestrel against itself, "
                               "launch to the main menu's first paint (%1 pairs)")
                    .arg(pairs.size()));
    report.line(QStringLiteral("      time           first %1   second %2   ratio %3 (middle half "
                               "of the pairs %4 to %5)")
                    .arg(pairs.side(0), pairs.side(1))
                    .arg(pairs.ratio(), 0, 'f', 3)
                    .arg(pairs.ratioQuartile(1), 0, 'f', 3)
                    .arg(pairs.ratioQuartile(3), 0, 'f', 3));
    report.line(QStringLiteral("      every time below is judged against the copy with this "
                               "noise band: a miss only beyond +%1 %")
                    .arg(100 * band, 0, 'f', 1));
    report.line(QString());
}

// Both programs are measured from launch to two ends, first paint and idle. The two spans come
// from the same runs and start at the same moment, so the second includes the first.
void startupFigures(Runner &runner, Report &report, const Settings &settings)
{
    // The first counted part runs from launch to the first paint; value gives 0 if there is none.
    const auto firstPaint = [](const Counted &c) { return c.instructions.value(0); };
    const auto untilIdle = [](const Counted &c) {
        // The probe reports how many parts had been counted when idle came: an idle_dump of 3 adds
        // parts 0, 1 and 2. If it is missing it reads as 0, and so does the sum.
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
                  between("start_ns", "painted_ns"), firstPaint, firstPictures, true, startupGoal},
                 {QStringLiteral("to idle: the program's first wait after which nothing comes "
                                 "for a quarter of a second"),
                  between("start_ns", "idle_ns"), untilIdle, idlePictures, true, startupGoal}},
                true);
    }
    {
        const Side sides[2] = {
            realSide(QStringLiteral("pennard"), QStringLiteral("bench-pennard"), start),
            plainSide(QStringLiteral("bench-plain-pennard"), start)};
        compare(runner, report, settings,
                QStringLiteral("2. pennard: from just before the process starts"), sides,
                {{QStringLiteral("to the flag board's first paint done"),
                  between("start_ns", "painted_ns"), firstPaint, firstPictures, true, startupGoal},
                 {QStringLiteral("to idle"), between("start_ns", "idle_ns"), untilIdle,
                  idlePictures, true, startupGoal}},
                true);
    }
}

// Measures each variant window twice, clicked at once and after a second's pause, because work put
// off until after the first paint can be done during the pause and shows differently in each.
void openingFigures(Runner &runner, Report &report, const Settings &settings)
{
    // In these runs the first part ends at the click and the second at the window's paint, so two
    // parts make the whole.
    const auto whole = [](const Counted &c) { return sum(c.instructions, 2); };
    const auto wholePictures = [](const Counted &c) { return sum(c.pictures, 2); };
    const auto opening = [](const Counted &c) { return c.instructions.value(1); };
    const auto openingPictures = [](const Counted &c) { return c.pictures.value(1); };
    const Span theOpening{QStringLiteral("of which the opening, from the first click to the "
                                         "paint (not judged)"),
                          between("clicked_ns", "painted_ns"), opening, openingPictures, false};
    const QList<Span> atOnce = {
        {QStringLiteral("from just before the process starts to the window's first paint done"),
         between("start_ns", "painted_ns"), whole, wholePictures, true, variantGoal},
        theOpening};
    // The pause is the same on both sides and would pin the time's ratio to 1; what is judged
    // is what the pupil waits for: the start to the menu's first paint, and the click to the
    // window's. The instructions count everything, the pause included.
    const auto waited = [](const Values &values) {
        // With 400 ms to the menu and 120 ms from click to window this gives 520. Against a copy's
        // 640 the ratio is 0.81; with a pause of 1000 in both it would be 1520 to 1640, or 0.93.
        const double menu = between("start_ns", "menu_painted_ns")(values);
        const double window = between("clicked_ns", "painted_ns")(values);
        // Each part is tested before adding, since -1 plus a real time would pass for a valid one.
        return menu < 0 || window < 0 ? -1.0 : menu + window;
    };
    // The second span leaves its instructions empty, as they would repeat those of the first: the
    // counts include the pause either way.
    const QList<Span> afterPause = {
        {QStringLiteral("from just before the process starts to the window's first paint done, "
                        "the pause left out of the time"),
         waited, whole, wholePictures, true, variantGoal},
        {QStringLiteral("the same with the pause, as the clock on the wall runs (not judged)"),
         between("start_ns", "painted_ns"),
         {},
         {},
         false},
        theOpening};
    int number = 3;
    for (const int pause : {0, 1000}) {
        for (const VariantPath &path : variantPaths) {
            // Gives, for instance, "open 1000 Form6.Command1,Form6.Command3>" for Variant II after
            // the pause.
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
            // The number goes up as the heading is made, after count has used it. In a quick run
            // the one counted opening is therefore number 5, Variant II clicked at once.
            compare(runner, report, settings,
                    QStringLiteral("%1. %2, %3: the start button, the variant button, the hint "
                                   "box answered once painted")
                        .arg(number++)
                        .arg(QLatin1String(path.title), when),
                    sides, pause == 0 ? atOnce : afterPause, count);
        }
    }
}

// Compares medians over all runs of a side instead of ratios of pairs, so a failed run costs that
// side one sample and the other side none. There are no warm-up rounds.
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
            // A missing dirty_kb reads as 0, so this drops both failed runs and those that
            // reported no usable memory.
            if (lines.isEmpty() || lines[0].value("dirty_kb").toDouble() <= 0)
                continue;
            // Each value is filed under side and name, such as "plain.rss_kb", which is the form
            // the median helper below puts together again.
            for (auto it = lines[0].cbegin(); it != lines[0].cend(); ++it)
                memory.add(QLatin1String(names[side]) + QLatin1Char('.') +
                               QString::fromLatin1(it.key()),
                           it.value().toDouble());
        }
    }
    const QString heading = QStringLiteral("11. memory with all nine windows shown");
    // Testing this one value is enough to know that a side has runs, because no run is added
    // without it.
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
    report.line(QStringLiteral("   private dirty  vestrel %1   plain copy %2   %3   (the display "
                               "server's window buffers apart: vestrel %4, plain copy %5)")
                    .arg(Report::mib(median("vestrel", "dirty_kb")),
                         Report::mib(median("plain", "dirty_kb")),
                         report.judge(median("vestrel", "dirty_kb") / median("plain", "dirty_kb")),
                         Report::mib(median("vestrel", "xbuf_kb")),
                         Report::mib(median("plain", "xbuf_kb"))));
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

// Compares the program with itself, the first tenth of a long run against the last, so no copy is
// needed. Memory and work are judged, time is only shown.
void growthFigure(Runner &runner, Report &report, const Settings &settings)
{
    const QString heading = QStringLiteral("12. growth over a long run in the Variant II window");
    const Launch longRun{
        QStringLiteral("bench-longrun"), {QString::number(settings.longRunRounds)}, {}};
    const QList<Values> tenths = runner.run(longRun, 30 * 60 * 1000);
    // One line per tenth is required: the code below reads index 9, and fewer lines would mean
    // that the run broke off.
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
    // The clock of one tenth against another moves by tens of per cent on a shared machine,
    // either way, without any change: the growth of the work is judged by its instructions.
    const double timeGrowth =
        100 * (value(9, "action_ns") - value(0, "action_ns")) / value(0, "action_ns");
    // A negative number brings its own minus, so a sign is added only for zero and above.
    report.line(QStringLiteral("   time per action  %1 to %2   %3%4 %   (not judged: the median "
                               "round of each tenth, as noisy as the machine)")
                    .arg(Report::ms(value(0, "action_ns")), Report::ms(value(9, "action_ns")),
                         timeGrowth >= 0 ? QStringLiteral("+") : QString())
                    .arg(timeGrowth, 0, 'f', 2));
    // Memory and time are printed by now, so without valgrind the figure merely ends one line
    // shorter.
    if (!Runner::canCount()) {
        report.line(QStringLiteral("   work per action  not counted: valgrind is not installed"));
        return;
    }
    // A run of its own with its own number of rounds, because a program under callgrind runs many
    // times slower.
    const Launch counted{
        QStringLiteral("bench-longrun"), {QString::number(settings.countedRounds)}, {}};
    const std::optional<Counted> work = runner.count(counted, {}, 60 * 60 * 1000);
    // More than ten counted parts are accepted, as only the first ten are read, but the lines must
    // be exactly ten so that each part meets the actions of its own tenth.
    if (!work || work->instructions.size() < 10 || work->lines.size() != 10) {
        report.cannotMeasure(heading + QStringLiteral(", instructions"));
        return;
    }
    const auto perAction = [&](int tenth) {
        // Dividing by the tenth's own actions keeps the comparison fair if tenths differ in
        // length: 600 million over 3000 actions and 800 million over 4000 are both 200000.
        return work->instructions[tenth] / work->lines[tenth].value("actions").toDouble();
    };
    const QString verdict = report.judgeGrowth(perAction(0), perAction(9));
    report.line(QStringLiteral("   work per action  %1 to %2 instructions   %3   (callgrind, %4 "
                               "rounds)")
                    .arg(Report::millions(perAction(0)), Report::millions(perAction(9)), verdict)
                    .arg(settings.countedRounds));
}
