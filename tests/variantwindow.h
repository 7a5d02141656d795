#pragma once

#include "answerrow.h"
#include "formwindow.h"
#include "letterboard.h"
#include "navigator.h"
#include "quizmessages.h"
#include "twips.h"

class QPushButton;

// What the four variant windows share: frame, letter board, answer row, score and the exit
// button that returns to the main menu. The tests themselves live in the subclasses.
class VariantWindow : public FormWindow, public LoadSteps
{
    Q_OBJECT

public:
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

protected:
    QPushButton *addButton(const char *name, const QString &caption, const TwipsRect &place);
    QPushButton *addResultButton(const char *name, const TwipsRect &place);
    // Back to the main menu; nothing in this window changes.
    void leave();
    void showResult();
    void closeEvent(QCloseEvent *event) override;

    Navigator &m_navigator;
    Score m_score = 0;

private:
    Role m_role;
    LetterBoard *m_board;
    AnswerRow *m_row;
};
