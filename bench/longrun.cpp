// SPDX-License-Identifier: GPL-3.0-or-later
// bench-longrun ROUNDS: a long run in the Variant II window, opened from a main menu shown as
// the program shows it: placements, clears and Forward steps as a pupil makes them (soak.h),
// boxes answered at once. Prints the figures of each tenth of the run, one line each.

#include "encodingdesigns.h"
#include "encodingwindow.h"
#include "exposewatch.h"
#include "fonts.h"
#include "messagebox.h"
#include "soak.h"
#include "vestrelwindows.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 0;
    if (rounds <= 0) {
        std::fputs("usage: bench-longrun ROUNDS\n", stderr);
        return 2;
    }
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutions();
    setMessagePresenter([](const Message &message) {
        return message.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
    });
    ExposeWatch watch;
    WindowManager windows(vestrelWindows());
    windows.show(Role::MainMenu);
    if (!watch.waitForNewWindow())
        return 1;
    windows.show(Role::Variant2);
    if (!watch.waitForNewWindow())
        return 1;
    // Lets the desktop finish with the window (focus, frame) before the first click.
    QEventLoop settle;
    QTimer::singleShot(100, &settle, &QEventLoop::quit);
    settle.exec();
    auto *window = static_cast<EncodingWindow *>(windows.window(Role::Variant2));
    int actionsPerRound = 0;
    const std::vector<SoakTenth> tenths = soak(*window, variant2Design(), rounds, actionsPerRound);
    if (tenths.size() != 10) {
        std::fputs("bench-longrun: the clicks did not score as they should\n", stderr);
        return 1;
    }
    for (size_t i = 0; i < tenths.size(); ++i)
        std::printf("tenth=%zu action_ns=%.0f cpu_ns=%.0f rss_kb=%lld actions=%lld\n", i + 1,
                    tenths[i].nsPerAction, tenths[i].cpuNsPerAction, tenths[i].residentKb,
                    (long long)actionsPerRound * rounds / 10);
    return 0;
}
