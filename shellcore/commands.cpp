// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <optional>
#include <utility>

namespace {

bool running = false;

// The keys that press what has the focus: a button, a box's answer, a letter cell.
bool presses(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Select:
        return true;
    case Qt::Key_Space: {
        // A held space in a text box types spaces.
        const QWidget *focus = QApplication::focusWidget();
        return !focus || !focus->testAttribute(Qt::WA_InputMethodEnabled);
    }
    default:
        return false;
    }
}

// A key pressed again sooner after its release than a hand can is held down: X repeats it as
// a release and a press with the same time, which Qt flags only when the press is already
// queued behind the release. Where the window system's times are known they decide; a busy
// program may meet two presses of the pupil's one right after the other, and both count. With
// a screen reader Qt's accessibility bridge holds every key for the reader and posts copies
// without their times: a copy whose original this filter met was judged then; one it did not
// meet is judged by when it comes. Judged where keys enter a window; keys sent to a control
// itself are taken as flagged.
constexpr qint64 quickestPressAgainMs = 60;

// How long a key may be held back before it is delivered: the bridge waits at most 100 ms for
// the reader, and the program may be busy a while longer.
constexpr qint64 longestHoldMs = 2000;

class HeldKeys : public QObject
{
public:
    using QObject::QObject;

    void boxShown()
    {
        // Opened other than by a key being delivered (a reader's press, a late click), the box
        // makes every press still held back stale; one that a key opened takes the presses made
        // after that key.
        if (m_delivering == m_boxDepths.value(m_boxDepths.size() - 1, 0))
            ++m_boxes;
        m_boxDepths.append(m_delivering);
    }

    void boxClosed()
    {
        const int depthAtShow = m_boxDepths.isEmpty() ? 0 : m_boxDepths.takeLast();
        // Likewise: closed by a key, the presses made after it are meant for what comes next.
        if (m_delivering == depthAtShow)
            ++m_boxes;
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride &&
            type != QEvent::KeyRelease)
            return QObject::eventFilter(receiver, event);
        auto *key = static_cast<QKeyEvent *>(event);
        if (key == m_passing && receiver == m_passingTo)
            return false;
        if (type == QEvent::ShortcutOverride && key->spontaneous() && receiver->isWindowType() &&
            !key->isAutoRepeat())
            noteArrival(receiver, key);
        if (receiver->isWindowType() && !key->isAutoRepeat()) {
            if (type == QEvent::KeyRelease) {
                m_released.insert(key->key(), m_clock.elapsed());
                if (key->spontaneous() && key->timestamp() != 0)
                    m_releaseTimes.insert(key->key(), key->timestamp());
            }
            if (type != QEvent::KeyPress)
                return false;
            if (key->spontaneous()) {
                // As the window system reports it, with its time where it gives one. Passed on as
                // it came (to a bridge that may hold it back), unless it is a repeat.
                const bool repeat =
                    key->timestamp() != 0 ? pressedAgainByTime(key) : pressedAgainAtOnce(key);
                meetOriginal(key, repeat);
                return repeat ? deliver(receiver, key, true) : false;
            }
            QObject *to = receiver;
            bool judged = false;
            if (key->timestamp() == 0) {
                const std::optional<Arrival> arrival = takeArrival(receiver, key);
                if (arrival && arrival->boxes != m_boxes)
                    return true;
                judged = arrival && arrival->met;
                if (arrival && !arrival->met)
                    comeFirst();
                // Held back for a box that a key before it has closed: it is meant for the
                // window under the box, which the focus goes back to.
                for (auto *window = qobject_cast<QWindow *>(to); window && !window->isVisible();
                     window = window->transientParent())
                    to = window->transientParent();
                if (!to)
                    return true;
            }
            return deliver(to, key, !judged && pressedAgainAtOnce(key));
        }
        if (!key->isAutoRepeat())
            return false;
        if (type == QEvent::ShortcutOverride) {
            // Taken by the focused control, a repeat fires no shortcut: it comes as a plain
            // key press instead, and is judged below.
            event->accept();
            return true;
        }
        return presses(key);
    }

private:
    // A key press as it reached the program, before anything held it back: the window it went
    // to, and how many boxes had come or gone by then.
    struct Arrival
    {
        QPointer<QObject> window;
        int key;
        quint32 scanCode;
        quint64 timestamp;
        quint64 boxes;
        qint64 at;
        bool met; // its original press came through this filter, and was judged then
    };

    void noteArrival(QObject *window, const QKeyEvent *key)
    {
        const qint64 now = m_clock.elapsed();
        while (!m_arrivals.isEmpty() && now - m_arrivals.constFirst().at > longestHoldMs)
            m_arrivals.removeFirst();
        m_arrivals.append(
            {window, key->key(), key->nativeScanCode(), key->timestamp(), m_boxes, now, false});
    }

    // The original of a press came through: a repeat goes no further, so nothing of it can come
    // back; any other one a bridge may still hold back, its copy already judged.
    void meetOriginal(const QKeyEvent *key, bool repeat)
    {
        for (qsizetype i = m_arrivals.size() - 1; i >= 0; --i) {
            Arrival &arrival = m_arrivals[i];
            if (arrival.key == key->key() && arrival.timestamp == key->timestamp()) {
                if (repeat)
                    m_arrivals.removeAt(i);
                else
                    arrival.met = true;
                return;
            }
        }
    }

    // The arrival of a press held back (the accessibility bridge's copies carry no time), taken
    // from the list. A press held back while a box came or went that no key of the pupil's
    // opened or closed, such as one a screen reader answered, was made for a window that has
    // changed since, and is dropped; a press made after the key that closed a box is delivered,
    // however long that key was held back.
    std::optional<Arrival> takeArrival(const QObject *window, const QKeyEvent *key)
    {
        m_arrivals.removeIf([](const Arrival &arrival) { return !arrival.window; });
        for (qsizetype i = 0; i < m_arrivals.size(); ++i) {
            if (m_arrivals.at(i).window == window && m_arrivals.at(i).key == key->key() &&
                m_arrivals.at(i).scanCode == key->nativeScanCode())
                return m_arrivals.takeAt(i);
        }
        return std::nullopt;
    }

    // A filter installed after this one (the accessibility bridge's, once a reader listens) takes
    // the keys first; installed again, this one meets the originals with their times.
    void comeFirst()
    {
        QMetaObject::invokeMethod(
            this, [this] { QCoreApplication::instance()->installEventFilter(this); },
            Qt::QueuedConnection);
    }

    bool pressedAgainByTime(const QKeyEvent *key) const
    {
        const auto released = m_releaseTimes.constFind(key->key());
        return released != m_releaseTimes.cend() && key->timestamp() >= *released &&
               key->timestamp() - *released < quint64(quickestPressAgainMs);
    }

    bool pressedAgainAtOnce(const QKeyEvent *key) const
    {
        const auto released = m_released.constFind(key->key());
        return released != m_released.cend() &&
               m_clock.elapsed() - *released < quickestPressAgainMs;
    }

    // The window gets the press, flagged as a repeat where it is one, so every control treats it
    // so; a box it opens or closes is known to be the pupil's doing.
    bool deliver(QObject *window, const QKeyEvent *key, bool repeat)
    {
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                       key->nativeVirtualKey(), key->nativeModifiers(), key->text(), repeat,
                       key->count());
        copy.setTimestamp(key->timestamp());
        QKeyEvent *const outer = std::exchange(m_passing, &copy);
        QObject *const outerTo = std::exchange(m_passingTo, window);
        ++m_delivering;
        QCoreApplication::sendEvent(window, &copy);
        --m_delivering;
        m_passing = outer;
        m_passingTo = outerTo;
        return true;
    }

    QElapsedTimer m_clock = [] {
        QElapsedTimer clock;
        clock.start();
        return clock;
    }();
    QHash<int, qint64> m_released;      // when each key was last let go in a window, by m_clock
    QHash<int, quint64> m_releaseTimes; // the window system's time of each key's last release
    QList<Arrival> m_arrivals;          // presses that reached a window and may still be held back
    quint64 m_boxes = 0;                // boxes come or gone other than by a key being delivered
    int m_delivering = 0;               // presses being delivered through deliver(), nested
    QList<int> m_boxDepths;             // m_delivering as each box still up was shown
    QKeyEvent *m_passing = nullptr;     // the copy deliver() sends, passed on untouched
    QObject *m_passingTo = nullptr;     // to its window; the controls it reaches judge it as usual
};

HeldKeys *heldKeys()
{
    static QPointer<HeldKeys> filter;
    if (!filter) {
        filter = new HeldKeys(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
    return filter;
}

} // namespace

void pressOncePerKey()
{
    heldKeys();
}

BoxUp::BoxUp(QDialog *box) : m_box(box)
{
    heldKeys()->boxShown();
    // Closed as its answer is given, within the key or the click that gives it.
    m_answered = QObject::connect(box, &QDialog::finished, box, [this] { closed(); });
}

void BoxUp::closed()
{
    if (std::exchange(m_closed, true))
        return;
    heldKeys()->boxClosed();
}

BoxUp::~BoxUp()
{
    QObject::disconnect(m_answered);
    closed();
    // Hidden, the box's window passes on what was held back for it; it goes after the longest
    // hold, or with its owner, or as the program ends.
    static QList<QPointer<QDialog>> closedBoxes;
    static const bool cleanUp = [] {
        qAddPostRoutine([] { qDeleteAll(std::exchange(closedBoxes, {})); });
        return true;
    }();
    Q_UNUSED(cleanUp);
    closedBoxes.removeAll(nullptr);
    closedBoxes.append(m_box);
    QTimer::singleShot(longestHoldMs, m_box, &QObject::deleteLater);
}

bool runCommand(const std::function<void()> &command)
{
    if (running)
        return false;
    running = true;
    // Cleared however the command ends, so one that throws cannot lock every button.
    const struct Done
    {
        ~Done() { running = false; }
    } done;
    command();
    return true;
}

void onPress(QAbstractButton *button, QObject *context, std::function<void()> command)
{
    QObject::connect(button, &QAbstractButton::clicked, context,
                     [command = std::move(command)] { runCommand(command); });
}

void onTrigger(QAction *action, QObject *context, std::function<void()> command)
{
    QObject::connect(action, &QAction::triggered, context,
                     [command = std::move(command)] { runCommand(command); });
}
