// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "messagebox.h"

#include <QList>
#include <QStringList>

#include <array>

// What the tests compare of one window: the state its design gives it, as a pupil would find
// it on screen (or, for a hidden window, on showing it again).
struct WindowView
{
    bool exists = false;
    bool shown = false;
    QStringList buttons; // the visible push buttons, by object name, sorted
    int score = 0;       // variant windows
    QString text;        // Text1
    bool textShown = false;
    QString label; // Label34, the word label
    bool labelShown = false;
    QStringList row; // each answer slot: the letter cell it shows, or empty
    QList<bool> rowShown;

    bool operator==(const WindowView &) const = default;
};

// Every window of a program, indexed by role; the flag board uses the first entry only.
struct ProgramView
{
    std::array<WindowView, 9> windows;

    bool operator==(const ProgramView &) const = default;
};

// A message box and what was on screen behind it.
struct ShownBox
{
    Message message;
    ProgramView behind;

    bool operator==(const ShownBox &) const = default;
};

// Line by line, where two views differ; empty when they agree.
QString differences(const ProgramView &expected, const ProgramView &actual);
QString differences(const QList<ShownBox> &expected, const QList<ShownBox> &actual);
