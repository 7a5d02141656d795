// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>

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
// a release and a press, which Qt flags only when the press is already queued behind the
// release. With a screen reader Qt's accessibility bridge holds every key for the reader and
// posts copies, without their times, so its repeats often come unflagged, milliseconds apart.
// Judged where keys enter a window; keys sent to a control itself are taken as flagged.
constexpr qint64 quickestPressAgainMs = 60;

class HeldKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride &&
            type != QEvent::KeyRelease)
            return QObject::eventFilter(receiver, event);
        auto *key = static_cast<QKeyEvent *>(event);
        if (receiver->isWindowType() && !key->isAutoRepeat()) {
            if (type == QEvent::KeyRelease)
                m_released.insert(key->key(), m_clock.elapsed());
            else if (type == QEvent::KeyPress && pressedAgainAtOnce(key))
                return deliverAsRepeat(receiver, key);
            return false;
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
    bool pressedAgainAtOnce(const QKeyEvent *key) const
    {
        const auto released = m_released.constFind(key->key());
        return released != m_released.cend() &&
               m_clock.elapsed() - *released < quickestPressAgainMs;
    }

    // The window gets the press flagged as the repeat it is, so every control treats it so.
    static bool deliverAsRepeat(QObject *window, const QKeyEvent *key)
    {
        QKeyEvent repeat(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                         key->nativeVirtualKey(), key->nativeModifiers(), key->text(), true,
                         key->count());
        repeat.setTimestamp(key->timestamp());
        QCoreApplication::sendEvent(window, &repeat);
        return true;
    }

    QElapsedTimer m_clock = [] {
        QElapsedTimer clock;
        clock.start();
        return clock;
    }();
    QHash<int, qint64> m_released; // when each key was last let go in a window, by m_clock
};

} // namespace

void pressOncePerKey()
{
    static QPointer<HeldKeys> filter;
    if (filter)
        return;
    filter = new HeldKeys(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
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
