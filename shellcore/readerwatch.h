// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The platform's word on whether a screen reader runs, told to ScreenReader at once and on
// every change while the program runs. Used by followScreenReader() alone (programsetup.h).

#include <QtGlobal>

#if defined(Q_OS_WIN)
// The system's screen-reader flag, which NVDA, JAWS and Narrator set, and the notice Windows
// sends each window when it changes.
void followScreenReaderFlag();
#elif defined(VESTREL_DESKTOP_BUS)
// The desktop's accessibility status on the session bus: a screen reader such as Orca says
// there that it reads. That Qt's accessibility is on says only that some client listens.
void followAccessibilityStatus();
#endif
