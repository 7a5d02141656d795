// SPDX-License-Identifier: GPL-3.0-or-later
// Linked beside a measured program's main(), the real one or its plain copy, and told by the
// environment variable BENCH_PROBE what to do; it prints one line of key=value figures and
// ends the program:
//   start              the first window's first exposure and paint, then the moment the
//                      program first waits with nothing to do (no event for a quarter of a second
//                      after it began to wait; a text cursor blinks every half second): exposed_ns,
//                      painted_ns, idle_ns
//   open PAUSE STEPS   once the first window is painted (and PAUSE ms later, when not 0),
//                      works the steps, then reports when the first window was painted, when
//                      the first step was taken and when the window the last one opened was
//                      first painted: menu_painted_ns, clicked_ns, painted_ns
//   memory STEPS       works the steps, shows every window they made and left hidden, and
//                      reports the memory held a second later; when BENCH_SMAPS names a
//                      folder, a copy of /proc/self/smaps at that moment goes there too, as
//                      PROGRAM-PID.smaps, after the figures are read
// STEPS is a comma-separated list of Window.Control, a button clicked or a menu entry chosen;
// a trailing ">" waits for the new window it opens to be painted. A message box is answered
// with its default button as soon as it has been painted. Under callgrind the counts are
// written at each figure's moment: at the first paint and at every wait after it (start, the
// figure line says which wait was the first idle one, idle_dump), or at the first paint and
// at the end (open).

#include "benchclock.h"
#include "exposewatch.h"
#include "memoryusage.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <cstdio>
#include <thread>

#ifdef BENCH_HAVE_CALLGRIND
#include <valgrind/callgrind.h>
#define BENCH_WRITE_COUNTS CALLGRIND_DUMP_STATS
#else
#define BENCH_WRITE_COUNTS
#endif

namespace {

constexpr std::int64_t quietNs = 250'000'000;

class Probe : public QObject
{
public:
    explicit Probe(const QString &task) : QObject(QCoreApplication::instance())
    {
        const QStringList words = task.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        m_mode = words.value(0);
        if (m_mode == QLatin1String("open")) {
            m_pauseMs = words.value(1).toInt();
            m_steps = words.value(2).split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (m_mode == QLatin1String("memory")) {
            m_steps = words.value(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        }
        m_watch.onFirstPaint = [this](QWindow *window) { painted(window); };
        // A program that never gets there ends instead of hanging its measurer.
        QTimer::singleShot(60000, this, [] {
            std::fputs("probe: gave up waiting\n", stderr);
            QCoreApplication::exit(3);
        });
    }

    ~Probe() override
    {
        m_stopWatching = true;
        if (m_idleWatch.joinable())
            m_idleWatch.join();
    }

private:
    void painted(QWindow *window)
    {
        QWidget *widget = widgetOf(window);
        if (auto *box = qobject_cast<QMessageBox *>(widget)) {
            QAbstractButton *answer = box->defaultButton();
            if (!answer && !box->buttons().isEmpty())
                answer = box->buttons().first();
            if (answer)
                answer->click();
            return;
        }
        if (!m_firstPainted) {
            m_firstPainted = true;
            m_menuPaintedAt = m_watch.paintedAtNs();
            m_line = QStringLiteral("exposed_ns=%1 painted_ns=%2 platform=%3")
                         .arg(m_watch.exposedAtNs())
                         .arg(m_watch.paintedAtNs())
                         .arg(QGuiApplication::platformName());
            BENCH_WRITE_COUNTS;
            if (m_mode == QLatin1String("start")) {
                watchForIdle();
            } else if (m_pauseMs > 0) {
                QTimer::singleShot(m_pauseMs, this, [this] {
                    m_clickedAt = nowNs();
                    work();
                });
            } else {
                m_clickedAt = nowNs();
                work();
            }
            return;
        }
        if (m_waiting) {
            m_waiting = false;
            if (m_next == m_steps.size() && m_mode == QLatin1String("open")) {
                BENCH_WRITE_COUNTS;
                finish(QStringLiteral("menu_painted_ns=%1 clicked_ns=%2 painted_ns=%3")
                           .arg(m_menuPaintedAt)
                           .arg(m_clickedAt)
                           .arg(m_watch.paintedAtNs()));
                return;
            }
            work();
        }
    }

    static QWidget *widgetOf(QWindow *window)
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->windowHandle() == window)
                return widget;
        return nullptr;
    }

    // Works the steps up to the next that opens a window, or to the end.
    void work()
    {
        while (m_next < m_steps.size()) {
            QString step = m_steps[m_next++];
            const bool opens = step.endsWith(QLatin1Char('>'));
            if (opens)
                step.chop(1);
            if (!activate(step.section(QLatin1Char('.'), 0, 0),
                          step.section(QLatin1Char('.'), 1))) {
                std::fprintf(stderr, "probe: no %s\n", qPrintable(step));
                QCoreApplication::exit(3);
                return;
            }
            if (opens) {
                m_waiting = true;
                return;
            }
        }
        if (m_mode == QLatin1String("memory")) {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (qobject_cast<QMainWindow *>(widget) && widget->isHidden())
                    widget->show();
            QTimer::singleShot(1000, this, [this] {
                const MemoryUsage usage = MemoryUsage::ofThisProcess(MemoryUsage::DisplayBuffers);
                keepSmaps();
                finish(usage.report());
            });
        }
    }

    // For a look at where the memory goes, mapping by mapping.
    static void keepSmaps()
    {
        const QString folder = qEnvironmentVariable("BENCH_SMAPS");
        if (folder.isEmpty())
            return;
        QFile smaps(QStringLiteral("/proc/self/smaps"));
        QFile copy(QStringLiteral("%1/%2-%3.smaps")
                       .arg(folder, QCoreApplication::applicationName())
                       .arg(QCoreApplication::applicationPid()));
        if (smaps.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
            copy.write(smaps.readAll());
#ifdef BENCH_HAVE_CALLGRIND
        // Under valgrind's massif, the heap at that moment, by where it was allocated.
        if (RUNNING_ON_VALGRIND)
            VALGRIND_MONITOR_COMMAND(QStringLiteral("detailed_snapshot %1.massif")
                                         .arg(copy.fileName())
                                         .toLocal8Bit()
                                         .constData());
#endif
    }

    static bool activate(const QString &windowName, const QString &control)
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() != windowName)
                continue;
            if (auto *button = window->findChild<QAbstractButton *>(control)) {
                button->click();
                return true;
            }
            if (auto *action = window->findChild<QAction *>(control)) {
                action->trigger();
                return true;
            }
        }
        return false;
    }

    // The event loop says when it is about to wait; a thread of our own sees when such a wait
    // has lasted long enough, and wakes it to end the program.
    void watchForIdle()
    {
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (m_finishing)
                return;
            BENCH_WRITE_COUNTS;
            ++m_waits;
            m_blockedAt = nowNs();
            m_blocked = true;
        });
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { m_blocked = false; });
        m_idleWatch = std::thread([this] {
            while (!m_stopWatching) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (m_blocked && nowNs() - m_blockedAt >= quietNs) {
                    QMetaObject::invokeMethod(
                        this, [this] { idle(); }, Qt::QueuedConnection);
                    return;
                }
            }
        });
    }

    void idle()
    {
        m_finishing = true;
        finish(QStringLiteral("%1 idle_ns=%2 idle_dump=%3")
                   .arg(m_line)
                   .arg(m_blockedAt.load())
                   .arg(m_waits + 1));
    }

    void finish(const QString &figures)
    {
        QString line = figures;
        if (m_mode == QLatin1String("open"))
            line += QStringLiteral(" platform=") + QGuiApplication::platformName();
        std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    ExposeWatch m_watch;
    QString m_mode;
    int m_pauseMs = 0;
    QStringList m_steps;
    qsizetype m_next = 0;
    bool m_firstPainted = false;
    bool m_waiting = false;
    bool m_finishing = false;
    QString m_line;
    std::int64_t m_menuPaintedAt = 0;
    std::int64_t m_clickedAt = 0;
    int m_waits = 0;
    std::atomic<std::int64_t> m_blockedAt{0};
    std::atomic<bool> m_blocked{false};
    std::atomic<bool> m_stopWatching{false};
    std::thread m_idleWatch;
};

void startProbe()
{
    const QString task = qEnvironmentVariable("BENCH_PROBE");
    if (!task.isEmpty())
        new Probe(task);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)
