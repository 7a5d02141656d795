#pragma once

#include "variantwindow.h"

#include <array>

class QAction;
class QLineEdit;

// One question of a decoding test: the letters shown as code pictures and the word to type.
struct DecodingStep
{
    const char *word;           // lower case, UTF-8
    std::array<int, 8> letters; // alphabet numbers, slot by slot
    int length;

    std::span<const int> shown() const { return std::span(letters).first(size_t(length)); }
};

struct DecodingDesign
{
    VariantWindow::WindowDesign window;
    bool placedOnScreen; // otherwise the desktop places it
    int screenLeft, screenTop;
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
    std::array<DecodingStep, 5> chain;
};

// The decoding test: a word shown as code pictures, typed by the pupil, judged by the Next
// button of its step. Runs the Variant I window and the Variant 1.2 window.
class DecodingWindow : public VariantWindow
{
    Q_OBJECT

public:
    DecodingWindow(Navigator &navigator, const DecodingDesign &design);

    void runLoadSteps() override;

    // 1..5 while the test runs (the visible Next button), 6 when it is finished.
    int step() const;
    QLineEdit *textBox() const { return m_text; }
    QPushButton *nextButton(int step) const { return m_next[size_t(step - 1)]; }
    QPushButton *resultButton() const { return m_result; }
    QPushButton *exitButton() const { return m_exit; }
    QAction *secondTestAction() const { return m_secondTest; }

    static bool isRightAnswer(const QString &typed, const QString &word);

private:
    void next(int step);
    void openSecondTest();
    void showWord(int step);

    const DecodingDesign &m_design;
    QLineEdit *m_text;
    std::array<QPushButton *, 5> m_next{};
    QPushButton *m_result;
    QPushButton *m_exit;
    QAction *m_secondTest = nullptr;
};
