// One process for the figures that need the windows themselves:
//   open ROLE       time the first opening of a window through the window operations
//   plain FILE      time opening the plain copy of a window described by a census file
//   census ROLE     print the census of a window after its first opening (also of Pennard,
//                   the flag board window)
//   phases ROLE     the first opening again, step by step, to show where the time goes
//   memory          open all nine windows, then report the process's memory
//   plainmemory FILE...  show the plain copies of the nine windows, then report the memory
//   soak ROUNDS     a long run of placements, clears and Forward steps on the Variant II window
// Except for plainmemory, each mode first shows the main menu as the program does and waits
// until what it prepares for the variant windows is ready, so what is timed starts from the
// state a pupil is in. Boxes are answered at once: Ok, and No to a question. Under callgrind
// an opening is counted apart: from the moment it is asked for to its first paint done.

#include "benchclock.h"
#include "codepictures.h"
#include "encodingdesigns.h"
#include "exposewatch.h"
#include "flagboardwindow.h"
#include "fonts.h"
#include "mainmenuwindow.h"
#include "memoryusage.h"
#include "plainwindow.h"
#include "preparation.h"
#include "soak.h"
#include "vestrelwindows.h"
#include "windowcensus.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <memory>

#include <cstdio>

#ifdef BENCH_HAVE_CALLGRIND
#include <valgrind/callgrind.h>
#define BENCH_COUNT_FROM_HERE CALLGRIND_ZERO_STATS
#define BENCH_COUNT_UP_TO_HERE CALLGRIND_DUMP_STATS
#else
#define BENCH_COUNT_FROM_HERE
#define BENCH_COUNT_UP_TO_HERE
#endif

namespace {

struct RoleName
{
    const char *name;
    Role role;
};

constexpr RoleName roleNames[] = {
    {"MainMenu", Role::MainMenu}, {"Variant1", Role::Variant1}, {"Variant12", Role::Variant12},
    {"Variant2", Role::Variant2}, {"Variant3", Role::Variant3}, {"Help", Role::Help},
    {"About", Role::About},       {"Authors", Role::Authors},   {"Biography", Role::Biography},
};

bool roleNamed(const QByteArray &name, Role &role)
{
    for (const RoleName &entry : roleNames) {
        if (name == entry.name) {
            role = entry.role;
            return true;
        }
    }
    return false;
}

void print(const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

int fail(const char *why)
{
    std::fprintf(stderr, "bench-windows: %s\n", why);
    return 1;
}

// Lets the desktop finish with the window just shown (focus, frame) before the next step.
void settle(int ms = 100)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QString timings(std::int64_t start, std::int64_t shown, const ExposeWatch &watch)
{
    return QStringLiteral("total_ns=%1 show_ns=%2 exposed_ns=%3")
        .arg(watch.paintedAtNs() - start)
        .arg(shown - start)
        .arg(watch.exposedAtNs() - start);
}

// What the main menu prepares for the variant windows, once it is done: how many steps, how
// long they took together and the longest.
QString preparation(const WindowManager &windows)
{
    const auto *menu = static_cast<const MainMenuWindow *>(windows.window(Role::MainMenu));
    const Preparation &ready = menu->preparation();
    return QStringLiteral(" prepared_steps=%1 prepared_ns=%2 longest_step_ns=%3")
        .arg(ready.stepCount())
        .arg(ready.totalNs())
        .arg(ready.longestStepNs());
}

bool waitForPreparation(const WindowManager &windows)
{
    const auto *menu = static_cast<const MainMenuWindow *>(windows.window(Role::MainMenu));
    for (int wait = 0; wait < 600 && !menu->preparation().isDone(); ++wait)
        settle(50);
    settle();
    return menu->preparation().isDone();
}

int openWindow(WindowManager &windows, ExposeWatch &watch, Role role)
{
    BENCH_COUNT_FROM_HERE;
    const auto start = nowNs();
    windows.show(role);
    const auto shown = nowNs();
    if (!watch.waitForNewWindow())
        return fail("the window was never exposed");
    BENCH_COUNT_UP_TO_HERE;
    print(timings(start, shown, watch) + preparation(windows));
    return 0;
}

int openPlain(ExposeWatch &watch, const QString &censusFile)
{
    const WindowCensus census = readCensus(censusFile);
    if (census.controls.isEmpty())
        return fail("no census, or an empty one");
    BENCH_COUNT_FROM_HERE;
    const auto start = nowNs();
    PlainWindow window(census);
    window.show();
    const auto shown = nowNs();
    if (!watch.waitForNewWindow())
        return fail("the plain window was never exposed");
    BENCH_COUNT_UP_TO_HERE;
    print(timings(start, shown, watch));
    return 0;
}

int census(WindowManager &windows, ExposeWatch &watch, Role role)
{
    windows.show(role);
    if (!watch.waitForNewWindow())
        return fail("the window was never exposed");
    std::fputs(WindowCensus::of(windows.window(role)).toText().constData(), stdout);
    return 0;
}

int flagBoardCensus(ExposeWatch &watch)
{
    FlagBoardWindow window;
    window.show();
    if (!watch.waitForNewWindow())
        return fail("the flag board was never exposed");
    std::fputs(WindowCensus::of(&window).toText().constData(), stdout);
    return 0;
}

// The nine plain copies, shown one after the other as the trainer's windows are.
int plainMemory(ExposeWatch &watch, const QStringList &censusFiles)
{
    std::vector<std::unique_ptr<PlainWindow>> windows;
    for (const QString &file : censusFiles) {
        const WindowCensus census = readCensus(file);
        if (census.controls.isEmpty())
            return fail("no census, or an empty one");
        windows.push_back(std::make_unique<PlainWindow>(census));
        windows.back()->show();
        if (!watch.waitForNewWindow())
            return fail("a plain window was never exposed");
    }
    settle();
    print(MemoryUsage::ofThisProcess().report());
    return 0;
}

// The steps of the window operations' first showing, one by one, and then, apart, the two
// pieces of picture work inside them: drawing the 32 code pictures and scaling them to cells.
int phases(WindowManager &windows, ExposeWatch &watch, Role role)
{
    const auto start = nowNs();
    QWidget *window = vestrelWindows()[size_t(role)](windows);
    const auto created = nowNs();
    if (auto *steps = dynamic_cast<LoadSteps *>(window))
        steps->runLoadSteps();
    const auto loaded = nowNs();
    window->show();
    const auto shown = nowNs();
    if (!watch.waitForNewWindow())
        return fail("the window was never exposed");

    const auto drawStart = nowNs();
    std::vector<Picture> pictures;
    for (const Letter &letter : letters())
        pictures.push_back(codePicture(letter.code, letter.codePictureSize()));
    const auto drawn = nowNs();
    const QWidget *firstCell = window->findChild<QWidget *>(QStringLiteral("Pic1"));
    const QSize inside = firstCell ? firstCell->size() - QSize(2, 2) : QSize(79, 39);
    for (const Picture &picture : pictures)
        picture.at(inside, 1);
    const auto scaled = nowNs();

    print(QStringLiteral("create_ns=%1 load_ns=%2 show_ns=%3 expose_ns=%4 paint_ns=%5 "
                         "draw32_ns=%6 scale32_ns=%7")
              .arg(created - start)
              .arg(loaded - created)
              .arg(shown - loaded)
              .arg(watch.exposedAtNs() - shown)
              .arg(watch.paintedAtNs() - watch.exposedAtNs())
              .arg(drawn - drawStart)
              .arg(scaled - drawn));
    delete window;
    return 0;
}

// Also reports the resident set after each window, to show what each one costs, and what the
// windows' backing stores must take at four bytes a pixel, the least that nine windows on
// screen can need.
int memory(WindowManager &windows, ExposeWatch &watch)
{
    QString steps = QStringLiteral("MainMenu_kb=%1").arg(MemoryUsage::ofThisProcess().residentKb);
    double backingBytes = 0;
    for (const RoleName &entry : roleNames) {
        if (entry.role != Role::MainMenu) {
            windows.show(entry.role);
            if (!watch.waitForNewWindow())
                return fail("a window was never exposed");
            steps += QStringLiteral(" %1_kb=%2")
                         .arg(QLatin1String(entry.name))
                         .arg(MemoryUsage::ofThisProcess().residentKb);
        }
        const QWidget *window = windows.window(entry.role);
        const QSizeF pixels = QSizeF(window->size()) * window->devicePixelRatioF();
        backingBytes += 4 * pixels.width() * pixels.height();
    }
    settle();
    print(MemoryUsage::ofThisProcess().report() + QLatin1Char(' ') + steps +
          QStringLiteral(" backing_kb=%1").arg(qint64(backingBytes / 1024)));
    return 0;
}

int longRun(WindowManager &windows, ExposeWatch &watch, int rounds)
{
    windows.show(Role::Variant2);
    if (!watch.waitForNewWindow())
        return fail("the Variant II window was never exposed");
    settle();
    auto *window = static_cast<EncodingWindow *>(windows.window(Role::Variant2));
    int actionsPerRound = 0;
    const std::vector<SoakTenth> tenths = soak(*window, variant2Design(), rounds, actionsPerRound);
    if (tenths.size() != 10)
        return fail("the long run's clicks did not score as they should");
    for (size_t i = 0; i < tenths.size(); ++i)
        print(QStringLiteral("tenth=%1 action_ns=%2 cpu_ns=%3 rss_kb=%4 actions=%5")
                  .arg(i + 1)
                  .arg(tenths[i].nsPerAction, 0, 'f', 0)
                  .arg(tenths[i].cpuNsPerAction, 0, 'f', 0)
                  .arg(tenths[i].residentKb)
                  .arg(qint64(actionsPerRound) * rounds / 10));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    const QByteArray argument = argc > 2 ? QByteArray(argv[2]) : QByteArray();

    QApplication::setQuitOnLastWindowClosed(false);
    ExposeWatch watch;
    if (mode == "plainmemory" && argc > 2) {
        QStringList files;
        for (int i = 2; i < argc; ++i)
            files << QString::fromLocal8Bit(argv[i]);
        return plainMemory(watch, files);
    }

    installFontSubstitutions();
    setMessagePresenter([](const Message &message) {
        return message.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
    });
    if (mode == "census" && argument == "Pennard")
        return flagBoardCensus(watch);
    WindowManager windows(vestrelWindows());
    windows.show(Role::MainMenu);
    if (!watch.waitForNewWindow())
        return fail("the main menu was never exposed");
    if (!waitForPreparation(windows))
        return fail("the main menu never finished preparing");

    Role role = Role::MainMenu;
    if (mode == "open" && roleNamed(argument, role))
        return openWindow(windows, watch, role);
    if (mode == "plain" && !argument.isEmpty())
        return openPlain(watch, QString::fromLocal8Bit(argument));
    if (mode == "census" && argument == "MainMenu") {
        std::fputs(WindowCensus::of(windows.window(Role::MainMenu)).toText().constData(), stdout);
        return 0;
    }
    if (mode == "census" && roleNamed(argument, role))
        return census(windows, watch, role);
    if (mode == "phases" && roleNamed(argument, role))
        return phases(windows, watch, role);
    if (mode == "memory")
        return memory(windows, watch);
    if (mode == "soak" && argument.toInt() > 0)
        return longRun(windows, watch, argument.toInt());
    return fail("usage: bench-windows open|census|phases ROLE, plain FILE, memory, "
                "plainmemory FILE..., soak ROUNDS");
}
