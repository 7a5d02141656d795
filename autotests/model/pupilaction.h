// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "messagebox.h"
#include "navigator.h"

#include <QString>

// One thing a pupil does with the mouse or the keyboard. The random walks generate them, the
// models predict what they do, and the pupil performs them on the real windows.
struct PupilAction
{
    enum Kind {
        Click,        // a mouse click on `control`, at (x, y) as fractions of its size
        DoubleClick,  // two presses close enough for the desktop to make them a double click
        SpaceKey,     // the space bar on `control`, a button the pupil has tabbed to
        AccessKey,    // Alt and the letter in `text` (Д or В), in the active window
        F3,           // the F3 key in the active window
        MenuEntry,    // the menu entry `control`: clicked in the menu bar, or triggered
        TypeText,     // a click into the text box, End, then one key press per character
        PasteText,    // a click into the text box, End, then Ctrl+V with `text` on the clipboard
        ReplaceText,  // a click into the text box, Ctrl+A, then `text` typed over it
        Backspace,    // a click into the text box, End, then `count` presses of Backspace
        ClearText,    // a click into the text box, Ctrl+A, Delete
        HarmlessKey,  // a key that edits nothing (Tab, arrows, Escape...), `count` picks which
        DesktopClose, // the desktop closes the window (title-bar button or its close keystroke)
        Resize,       // the pupil drags the window bigger (`count` odd) or back to its size
        Activate,     // the pupil brings the window to the front
    };

    Kind kind = Click;
    Role window = Role::MainMenu; // unused by the flag board, which has one window
    QString control;              // object name of the control
    QString text;
    int count = 0;
    double x = 0.5;
    double y = 0.5;
    bool alternative = false; // the menu bar rather than trigger(), QWindow::close() rather
                              // than QWidget::close()
    MessageAnswer answer = MessageAnswer::No; // to the exit confirmation this action may bring

    // For the report of a failing walk; the flag board names its one window itself.
    QString describe(const char *windowName = nullptr) const;
};

// A text as the pupil would read it in a failure report: control characters, marks and long
// runs made visible.
QString readable(const QString &text);
