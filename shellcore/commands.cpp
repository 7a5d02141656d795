// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands.h"

#include <QAbstractButton>
#include <QAction>

namespace {

bool running = false;

} // namespace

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
