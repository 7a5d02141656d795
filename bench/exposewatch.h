// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSet>

#include <cstdint>
#include <functional>

class QWindow;

// Watches every window of the program for its first exposure: the moment the desktop first
// lets it be seen, and the moment the paint that answers it is done. Those two moments are
// what a pupil waits for.
class ExposeWatch : public QObject
{
public:
    explicit ExposeWatch(QObject *parent = nullptr);

    // Called once a window that was never exposed before has been exposed and painted.
    std::function<void(QWindow *)> onFirstPaint;

    // Runs the event loop until the next such window is painted; false after timeoutMs.
    bool waitForNewWindow(int timeoutMs = 20000);

    std::int64_t exposedAtNs() const { return m_exposedAt; }
    std::int64_t paintedAtNs() const { return m_paintedAt; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSet<QWindow *> m_exposed;
    std::int64_t m_exposedAt = 0;
    std::int64_t m_paintedAt = 0;
    int m_painted = 0;
};
