#pragma once

#include "messagebox.h"

#include <functional>

// The one way both programs end: "Выйти из программы?" answered with anything but No.
Message exitConfirmationMessage();

// Asks the exit confirmation; when it is not answered No, ends the program and returns true.
bool askToExit();

// Ends the program at once, whatever windows are open.
void endProgram();

// Tests replace the ending so that the test program goes on; an empty function restores
// QCoreApplication::exit(). Returns the previous one.
std::function<void()> setProgramEnd(std::function<void()> end);
