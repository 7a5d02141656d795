// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "messagebox.h"

#include <functional>

// Asks the exit confirmation, "Выйти из программы?"; when it is not answered No, ends the
// program and returns true. It is the one way both programs end.
bool askToExit();

// Ends the program at once, whatever windows are open.
void endProgram();

// Tests replace the ending so that the test program goes on; an empty function restores
// QCoreApplication::exit(). Returns the previous one.
std::function<void()> setProgramEnd(std::function<void()> end);

// The pupil has begun work that ending the program now would lose: a test answered in or typed
// into. Where the program can be left without its exit confirmation (a web page, reloaded or
// closed), leaving asks first from then on; elsewhere nothing happens.
void noteWorkUnderWay();

// What noting it does: a web page asks the browser to ask; tests count. Returns the previous
// one; an empty function does nothing.
std::function<void()> setWorkUnderWayNotice(std::function<void()> notice);
