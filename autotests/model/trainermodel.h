// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "programview.h"
#include "pupilaction.h"
#include "textboxmodel.h"

#include <array>

// The trainer as its design describes it: which of the nine windows exist and are shown, the
// state each window keeps (step, score, typed text, answer row), and the message boxes the last
// action brought up. Written from the design's tables and steps, not from the program.
class TrainerModel
{
public:
    TrainerModel(); // the program has just started: the main menu is on screen

    // What a pupil can reach now.
    QList<Role> shownWindows() const;
    QStringList buttons(Role role) const;
    QStringList targets(Role role) const; // every other control a click can reach
    bool hasTextBox(Role role) const;     // a visible Text1
    QStringList menuEntries(Role role) const;
    bool isResizable(Role role) const;
    // The decoding word of the current step, or empty.
    QString wordToType(Role role) const;
    // The letter cell that belongs into the first empty slot of an encoding step, or empty.
    QString nextLetterCell(Role role) const;
    // The step's answer is right as it stands: typed, or built in the answer row.
    bool answerReady(Role role) const;

    bool allows(const PupilAction &action) const;
    void apply(const PupilAction &action);

    ProgramView view(bool shownOnly = false) const;
    const QList<ShownBox> &boxes() const { return m_boxes; }
    // The last action ended the program; the model then stands at a fresh start, and
    // viewAtEnd() is what was on screen when it ended.
    bool ended() const { return m_ended; }
    const ProgramView &viewAtEnd() const { return m_viewAtEnd; }

    static bool isDecoding(Role role) { return role == Role::Variant1 || role == Role::Variant12; }
    static bool isEncoding(Role role) { return role == Role::Variant2 || role == Role::Variant3; }
    static bool isInformation(Role role);
    // The letter cell of a letter, PicN by alphabet number (Ё counted), pic6 for Е.
    static QString cellOf(QChar letter);

private:
    struct Window
    {
        bool exists = false;
        bool shown = false;
    };
    struct Decoding
    {
        int step = 1; // 6 when finished
        int score = 0;
        TextBoxModel text;
        bool textShown = false;
        std::array<QChar, 8> row{}; // the letter each slot shows, or QChar() for none
        std::array<bool, 8> rowShown{};
    };
    struct Encoding
    {
        int step = 1;
        int score = 0;
        QString label;
        bool labelShown = false;
        std::array<QChar, 10> row{};
    };

    Window &window(Role role) { return m_windows[size_t(role)]; }
    const Window &window(Role role) const { return m_windows[size_t(role)]; }
    Decoding &decoding(Role role) { return m_decoding[role == Role::Variant1 ? 0 : 1]; }
    const Decoding &decoding(Role role) const { return m_decoding[role == Role::Variant1 ? 0 : 1]; }
    Encoding &encoding(Role role) { return m_encoding[role == Role::Variant2 ? 0 : 1]; }
    const Encoding &encoding(Role role) const { return m_encoding[role == Role::Variant2 ? 0 : 1]; }

    void start();
    void show(Role role);
    void hide(Role role);
    void load(Role role);
    void box(const Message &message);
    MessageAnswer ask(const Message &message);
    void askToExit();
    void leave(Role role); // exit and Close buttons: the main menu first, then hide

    void click(Role role, const QString &control);
    void place(Role role, QChar letter); // QChar() for pic7's empty picture
    void next(Role role, int step);
    void forward(Role role, int step);
    void openSecondTest();
    void desktopClose(Role role);

    std::array<Window, 9> m_windows;
    bool m_revealed = false;
    std::array<Decoding, 2> m_decoding;
    std::array<Encoding, 2> m_encoding;

    QList<ShownBox> m_boxes;
    QList<MessageAnswer> m_answers;
    bool m_ended = false;
    ProgramView m_viewAtEnd;
};
