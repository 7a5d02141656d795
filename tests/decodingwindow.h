// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "variantwindow.h"

#include <array>
#include <optional>

class QAction;
class QLineEdit;

// One question of a decoding test: the word shown as code pictures, letter by letter, and
// typed by the pupil.
struct DecodingStep
{
    const char *word; // lower case, UTF-8
};

struct DecodingDesign
{
    VariantWindow::WindowDesign window;
    // The client area's top-left corner on the screen, in twips; none: the desktop places it.
    std::optional<QPoint> screenPlace;
    bool hasMenu; // "Вариант" with "Тест I(вариант 2)" on F3
    BoardLayout board;
    RowLayout row;
    TwipsRect text;
    TwipsRect result;
    TwipsRect next;
    TwipsRect exit;
    bool exitFirstInTabOrder;
    bool wrongFirstAnswerCosts; // a wrong answer at step 1 takes a point off
    bool emptiesTextWhenFinished;
    std::array<DecodingStep, VariantWindow::stepCount> chain;
};

// The decoding test: a word shown as code pictures, typed by the pupil, judged by the Next
// button of its step. Runs the Variant I window and the Variant 1.2 window.
class DecodingWindow : public VariantWindow
{
    Q_OBJECT

public:
    DecodingWindow(Navigator &navigator, const DecodingDesign &design);

    void runLoadSteps() override;

    QLineEdit *textBox() const { return m_text; }
    QPushButton *nextButton(int step) const { return stepButton(step); }
    QAction *secondTestAction() const { return m_secondTest; }

    static bool isRightAnswer(const QString &typed, const QString &word);

protected:
    bool isRight(int step) const override;
    bool wrongAnswerCosts(int step) const override;
    void moveOn(int step) override;

private:
    void openSecondTest();
    void showWord(int step);

    const DecodingDesign &m_design;
    QLineEdit *m_text;
    QAction *m_secondTest = nullptr;
};
