// SPDX-License-Identifier: GPL-3.0-or-later
#include "variantwindow.h"

#include "commands.h"
#include "exitconfirmation.h"
#include "quizfonts.h"

#include <QCloseEvent>
#include <QPushButton>

VariantWindow::VariantWindow(Navigator &navigator, const WindowDesign &frame,
                             const BoardLayout &board, const RowLayout &row)
    : FormWindow(frame.form), m_navigator(navigator), m_role(frame.role),
      m_board(new LetterBoard(client(), board)),
      m_row(new AnswerRow(client(), row, m_board->picz()))
{
    // A board that places no letters never reports a click.
    connect(m_board, &LetterBoard::sourceClicked, m_row, [this](const ImageControl *source) {
        runCommand([&] {
            noteWorkUnderWay();
            m_row->place(source);
        });
    });
}

int VariantWindow::step() const
{
    for (int k = 1; k <= stepCount; ++k)
        if (!stepButton(k)->isHidden())
            return k;
    return finishedStep;
}

void VariantWindow::addStepButtons(const std::array<const char *, stepCount> &names,
                                   const QString &caption, const TwipsRect &place)
{
    for (int k = 1; k <= stepCount; ++k) {
        QPushButton *button = addButton(names[size_t(k - 1)], caption, place);
        button->hide();
        onPress(button, this, [this, k] { runStep(k); });
        m_steps[size_t(k - 1)] = button;
    }
}

void VariantWindow::addResultButton(const char *name, const TwipsRect &place)
{
    m_result = addButton(name, QStringLiteral("Результат"), place);
    m_result->setFont(resultButtonFont());
    m_result->hide();
    onPress(m_result, this, [this] { showResult(); });
}

void VariantWindow::addExitButton(const QString &caption, const TwipsRect &place)
{
    m_exit = addButton("Command14", caption, place);
    onPress(m_exit, this, [this] { leave(); });
}

void VariantWindow::showStep(int step)
{
    for (int k = 1; k <= stepCount; ++k)
        stepButton(k)->setVisible(k == step);
    m_result->setVisible(step > stepCount);
}

bool VariantWindow::wrongAnswerCosts(int) const
{
    return false;
}

void VariantWindow::runStep(int k)
{
    // A click that reaches a button no longer standing for the current step does nothing.
    if (step() != k)
        return;
    noteWorkUnderWay();
    const bool right = isRight(k);
    showMessage(answerBox(right));
    if (right)
        ++m_score;
    else if (wrongAnswerCosts(k))
        --m_score;
    moveOn(k);
}

void VariantWindow::leave()
{
    m_navigator.returnToMainMenu(m_role);
}

void VariantWindow::showResult()
{
    showMessage(resultBox(m_score));
}

void VariantWindow::closeEvent(QCloseEvent *event)
{
    // The main menu is hidden while a variant window is open: closing by the desktop leaves
    // the window as its exit button does, so something always stays on screen.
    event->ignore();
    leave();
}
