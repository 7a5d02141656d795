// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QAbstractButton;
class QAction;
class QObject;

// The pupil's commands run one at a time, once per press. A command that shows a message box
// waits inside it, and a second press can still arrive meanwhile: queued right behind the click
// that closes the box, before the command goes on, or late, as Qt clicks a button for its
// access key (and for a screen reader's press) only about 100 ms after the key, so that click
// lands inside the box opened by a mouse click on the same button. Such a press is dropped, as
// a mouse click on the blocked window would be.

// A key held down presses once: its repeats press no button, answer no box, place no letter
// and fire no access key or menu shortcut, in every window and box of the program. A text box
// still takes a held key's repeats as typing. Every window installs it; safe to repeat.
void pressOncePerKey();

// Runs the command unless another one is still running; says whether it ran.
bool runCommand(const std::function<void()> &command);

// The button's or the entry's command, run as above. The connection lives as long as the
// context.
void onPress(QAbstractButton *button, QObject *context, std::function<void()> command);
void onTrigger(QAction *action, QObject *context, std::function<void()> command);
