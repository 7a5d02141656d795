// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "programview.h"
#include "pupilaction.h"
#include "textboxmodel.h"

// The flag board as its design describes it: one window that never changes, except for what
// the pupil types into its text box, and the exit confirmation of "Выход".
class FlagBoardModel
{
public:
    static QStringList buttons();
    static QStringList targets(); // the flag cells, the empty cell, the text box, the background
    static QStringList menuEntries();

    bool allows(const PupilAction &action) const;
    void apply(const PupilAction &action);

    ProgramView view() const;
    const QList<ShownBox> &boxes() const { return m_boxes; }
    // As for the trainer: the last action ended the program, which then started anew.
    bool ended() const { return m_ended; }
    const ProgramView &viewAtEnd() const { return m_viewAtEnd; }

private:
    void end();

    TextBoxModel m_text{QStringLiteral("Text1")};
    QList<ShownBox> m_boxes;
    bool m_ended = false;
    ProgramView m_viewAtEnd;
};
