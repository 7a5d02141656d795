// SPDX-License-Identifier: GPL-3.0-or-later
#include "exposewatch.h"

#include "benchclock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

ExposeWatch::ExposeWatch(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool ExposeWatch::waitForNewWindow(int timeoutMs)
{
    const int before = m_painted;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(timeoutMs);
    const auto previous = onFirstPaint;
    onFirstPaint = [&](QWindow *window) {
        if (previous)
            previous(window);
        loop.quit();
    };
    if (m_painted == before)
        loop.exec();
    onFirstPaint = previous;
    return m_painted > before;
}

bool ExposeWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Expose || !watched->isWindowType())
        return false;
    auto *window = static_cast<QWindow *>(watched);
    if (!window->isExposed() || m_exposed.contains(window))
        return false;
    m_exposed.insert(window);
    // A later window may be made at the same address; it must count as new.
    connect(window, &QObject::destroyed, this, [this, window] { m_exposed.remove(window); });
    m_exposedAt = nowNs();
    // The window paints while it handles this event; a queued call runs once it has.
    QMetaObject::invokeMethod(
        this,
        [this, window] {
            m_paintedAt = nowNs();
            ++m_painted;
            if (onFirstPaint)
                onFirstPaint(window);
        },
        Qt::QueuedConnection);
    return false;
}
