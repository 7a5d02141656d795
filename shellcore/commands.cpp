// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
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

class HeldKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        const bool press = event->type() == QEvent::KeyPress;
        if (!press && event->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(receiver, event);
        auto *key = static_cast<QKeyEvent *>(event);
        if (!key->isAutoRepeat())
            return false;
        if (!press) {
            // Taken by the focused control, a repeat fires no shortcut: it comes as a plain
            // key press instead, and is judged below.
            event->accept();
            return true;
        }
        return presses(key);
    }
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
