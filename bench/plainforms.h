// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMainWindow;

// A window of a plain copy, as Designer-made code builds it: the code that sets up its controls
// and, where the real window's first showing brings a hint box, that box's title and text.
struct PlainForm
{
    const char *name;
    void (*setUp)(QMainWindow *window);
    const char *hintTitle; // nullptr: no box
    const char *hintText;
};

// The trainer's nine windows (made by bench-plaincode from the real ones at build time).
extern const PlainForm vestrelForms[9];
// The flag board.
extern const PlainForm pennardForms[1];
