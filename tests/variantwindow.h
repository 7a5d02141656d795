// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "answerrow.h"
#include "formwindow.h"
#include "letterboard.h"
#include "navigator.h"
#include "quizmessages.h"
#include "twips.h"

#include <array>

class QPushButton;

// What the four variant windows share: frame, letter board, answer row, score, the stacked step
// buttons with the Result button that takes their place when the test is finished, and the
// exit button that returns to the main menu. What a step judges and shows lives in the
// subclasses.
class VariantWindow : public FormWindow, public LoadSteps
{
    Q_OBJECT

public:
    // The questions of a test, one step each; past the last one the test is finished.
    static constexpr int stepCount = 5;
    static constexpr int finishedStep = stepCount + 1;
    // The light yellow behind what the pupil reads or types a step's answer in.
    static constexpr QRgb answerBackground = qRgb(255, 255, 192);

    struct WindowDesign
    {
        Role role;
        FormDesign form;
    };

    VariantWindow(Navigator &navigator, const WindowDesign &frame, const BoardLayout &board,
                  const RowLayout &row);

    Role role() const { return m_role; }
    Score score() const { return m_score; }
    LetterBoard *board() const { return m_board; }
    AnswerRow *answerRow() const { return m_row; }

    // 1..stepCount while the test runs (the visible step button), finishedStep after it.
    int step() const;
    QPushButton *stepButton(int step) const { return m_steps[size_t(step - 1)]; }
    QPushButton *resultButton() const { return m_result; }
    QPushButton *exitButton() const { return m_exit; }

protected:
    // One button per step, all at one place and hidden; pressing one runs its step.
    void addStepButtons(const std::array<const char *, stepCount> &names, const QString &caption,
                        const TwipsRect &place);
    void addResultButton(const char *name, const TwipsRect &place);
    void addExitButton(const QString &caption, const TwipsRect &place);

    // Shows the button of step k alone, or for finishedStep the Result button in place of
    // them all.
    void showStep(int step);

    // Whether the answer given at the step is right.
    virtual bool isRight(int step) const = 0;
    // Whether a wrong answer at the step takes a point off; on most windows it costs nothing.
    virtual bool wrongAnswerCosts(int step) const;
    // Moves the window on from the step to the next one, or to the finished state after the
    // fifth; runs once the answer box is closed.
    virtual void moveOn(int step) = 0;

    void resetScore() { m_score = 0; }
    Navigator &navigator() const { return m_navigator; }

    // Back to the main menu; nothing in this window changes.
    void leave();
    void closeEvent(QCloseEvent *event) override;

private:
    void runStep(int step);
    void showResult();

    Navigator &m_navigator;
    Role m_role;
    Score m_score = 0;
    LetterBoard *m_board;
    AnswerRow *m_row;
    std::array<QPushButton *, stepCount> m_steps{};
    QPushButton *m_result = nullptr;
    QPushButton *m_exit = nullptr;
};
