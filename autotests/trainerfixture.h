// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "messagerecorder.h"
#include "windowmanager.h"

#include <QList>

class DecodingWindow;
class EncodingWindow;
class MainMenuWindow;
class QString;
class VariantWindow;

// The trainer as a test starts it: message boxes recorded and answered from a script, program
// ends counted, and the program's own nine windows with the main menu on screen.
class TrainerFixture
{
public:
    TrainerFixture();
    ~TrainerFixture();
    TrainerFixture(const TrainerFixture &) = delete;
    TrainerFixture &operator=(const TrainerFixture &) = delete;

    MessageRecorder boxes;
    ProgramEndRecorder ends;
    WindowManager windows;

    MainMenuWindow *menu() const;
    // Opens a variant window the way the pupil does: the start button and the variant's
    // button, Variant 1.2 through the Variant I window's menu entry.
    VariantWindow *open(Role variant);
    DecodingWindow *openDecoding(Role variant);
    EncodingWindow *openEncoding(Role variant);
};

// Types the text into a decoding window's text box and presses the Next button of its step.
void answer(DecodingWindow *window, const QString &text);
// Clicks letter cells by alphabet number; -1 clicks pic7.
void click(VariantWindow *window, const QList<int> &numbers);
// Presses the Forward button of the step an encoding window stands at.
void forward(EncodingWindow *window);
// Presses a variant window's exit button.
void leave(VariantWindow *window);
