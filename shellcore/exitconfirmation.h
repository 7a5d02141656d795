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
