// Linked beside a program's own main(): when the program's first window has been exposed and
// painted, prints when that happened and how much memory the process holds, then ends it.
// Under callgrind it first writes the instructions counted so far.

#include "exposewatch.h"
#include "memoryusage.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <cstdio>

#ifdef BENCH_HAVE_CALLGRIND
#include <valgrind/callgrind.h>
#endif

namespace {

void watchFirstWindow()
{
    auto *watch = new ExposeWatch(QCoreApplication::instance());
    watch->onFirstPaint = [watch](QWindow *window) {
        const QString line =
            QStringLiteral("exposed_ns=%1 painted_ns=%2 width=%3 height=%4 "
                           "platform=%5 %6\n")
                .arg(watch->exposedAtNs())
                .arg(watch->paintedAtNs())
                .arg(window->width())
                .arg(window->height())
                .arg(QGuiApplication::platformName(), MemoryUsage::ofThisProcess().report());
        std::fputs(line.toUtf8().constData(), stdout);
        std::fflush(stdout);
#ifdef BENCH_HAVE_CALLGRIND
        // Under callgrind: the instructions from the start to here, apart from the exit's.
        CALLGRIND_DUMP_STATS;
#endif
        watch->onFirstPaint = nullptr;
        QCoreApplication::exit(0);
    };
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstWindow)
