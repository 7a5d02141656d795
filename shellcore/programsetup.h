// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QTranslator;

// Called first thing in main(), before QApplication: on Linux and other X11/Wayland systems
// with no graphical session (neither DISPLAY nor WAYLAND_DISPLAY set) and no platform chosen
// (QT_QPA_PLATFORM, -platform), Qt would abort with its own puzzling message. Says plainly on
// standard error what the program needs instead and returns true; the program then ends.
// Where a session is named but does not answer, QApplication says the same and ends the
// program with status 1.
bool desktopSessionMissing(const char *program, int argc, char *argv[]);

// What both programs do before their first window: in a web page, the fonts it hands over and
// the end of the program there (see webpage.h); the font faces of the design, menu bars
// kept in their windows, Qt's own texts in Russian, the program's icon from its resources, and
// its name for the desktop's menu entry.
void setUpProgram(const QString &name);

// Tells the screen-reader mode (screenreader.h) whether a screen reader runs, and goes on
// telling it while the program runs: on Windows the system's screen-reader flag, on Linux the
// desktop's accessibility status. Anything else, such as Qt's accessibility turned on by an
// on-screen keyboard or an automation tool, leaves the programs as the design has them.
void followScreenReader();

// Qt's own texts (the buttons of the message boxes, a text box's menu) in Russian, as every
// other text of the programs, whatever the system's language: installs Qt's Russian
// translation from the folder and returns it, or leaves Qt's defaults and returns nullptr
// when the folder has none.
QTranslator *installQtTranslation(const QString &folder);
// Where Qt keeps its translations: the system's Qt, or a qt.conf beside the program; in a web
// page, the program's own resources.
QString qtTranslationsFolder();
