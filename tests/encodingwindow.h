// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "variantwindow.h"

#include <array>

class QLabel;

// One question of an encoding test: the word or definition shown, and the word whose letters
// are expected in the answer row.
struct EncodingStep
{
    const char *shown;    // UTF-8
    const char *expected; // UTF-8
};

struct EncodingDesign
{
    VariantWindow::WindowDesign window;
    BoardLayout board;
    RowLayout row;
    TwipsRect wordLabel;
    bool wrapsWord; // a definition wraps at word boundaries, each line centred
    TwipsRect clearAll;
    TwipsRect result;
    TwipsRect forward;
    TwipsRect exit;
    const char *hint;
    std::array<EncodingStep, VariantWindow::stepCount> chain;
};

// The encoding test: the pupil builds the shown word in code pictures by clicking letter
// cells; the Forward button of each step judges the row and empties it. Runs the Variant II
// and the Variant III window.
class EncodingWindow : public VariantWindow
{
    Q_OBJECT

public:
    EncodingWindow(Navigator &navigator, const EncodingDesign &design);

    void runLoadSteps() override;

    QLabel *wordLabel() const { return m_word; }
    QPushButton *forwardButton(int step) const { return stepButton(step); }
    QPushButton *clearAllButton() const { return m_clearAll; }

protected:
    bool isRight(int step) const override;
    void moveOn(int step) override;

private:
    // The word or definition of the step in the word label, with the task for a reader.
    void showTask(int step);

    const EncodingDesign &m_design;
    QLabel *m_word;
    QPushButton *m_clearAll;
};
