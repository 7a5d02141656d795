// SPDX-License-Identifier: GPL-3.0-or-later
#include "encodingwindow.h"

#include "arrowgroup.h"
#include "commands.h"
#include "fonts.h"
#include "quizfonts.h"
#include "screenreader.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr std::array<const char *, VariantWindow::stepCount> forwardNames{
    "Command7", "Command8", "Command9", "Command10", "Command12"};

} // namespace

EncodingWindow::EncodingWindow(Navigator &navigator, const EncodingDesign &design)
    : VariantWindow(navigator, design.window, design.board, design.row), m_design(design),
      m_word(addLabel("Label34", design.wordLabel))
{
    m_word->setFont(wordLabelFont());
    m_word->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_word->setLineWidth(1);
    m_word->setAutoFillBackground(true);
    QPalette palette = m_word->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(answerBackground));
    m_word->setPalette(palette);
    m_word->setWordWrap(design.wrapsWord);
    m_word->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_word->hide();

    m_clearAll = addButton("Command11", QStringLiteral("Стереть ВСЕ!!"), design.clearAll);
    m_clearAll->hide();
    onPress(m_clearAll, this, [this] {
        answerRow()->clear();
        ScreenReader::tellFocused(QStringLiteral("Ответ стёрт"));
    });

    addResultButton("Command13", design.result);
    addStepButtons(forwardNames, QStringLiteral("&Вперед!"), design.forward);
    addExitButton(QStringLiteral("Выход"), design.exit);
    fitToClientArea();

    // The word label is the first stop of a pupil who hears the window, so the task is read
    // out where he lands; the letter board and the answer row follow it, then the buttons in
    // their own order. Without a reader the label takes no focus and the order is the design's.
    ScreenReader::setHeardStop(m_word, true);
    std::vector<QWidget *> chain{m_word};
    for (ArrowGroup *group : {board()->keyboard(), answerRow()->keyboard()})
        chain.insert(chain.end(), group->controls().begin(), group->controls().end());
    chain.insert(chain.end(), {m_clearAll, resultButton(), forwardButton(1), forwardButton(2),
                               forwardButton(3), forwardButton(4), forwardButton(5), exitButton()});
    ArrowGroup::setTabChain(chain);
}

void EncodingWindow::runLoadSteps()
{
    resetScore();
    showMessage(hintBox(QString::fromUtf8(m_design.hint)));
    showStep(1);
    answerRow()->setSlotsVisible(true);
    m_clearAll->show();
    answerRow()->clear();
    showTask(1);
    m_word->show();
    ScreenReader::land(nullptr, m_word);
}

void EncodingWindow::showTask(int step)
{
    const QString shown = QString::fromUtf8(m_design.chain[size_t(step - 1)].shown);
    m_word->setText(shown);
    // What the pupil is to do, and with what: a screen reader speaks a label's name at once.
    m_word->setAccessibleName(
        (m_design.wrapsWord ? QStringLiteral("Запишите азбукой Морзе термин по определению: ")
                            : QStringLiteral("Запишите азбукой Морзе слово: ")) +
        shown);
}

bool EncodingWindow::isRight(int step) const
{
    return answerRow()->matches(
        board()->cells(QString::fromUtf8(m_design.chain[size_t(step - 1)].expected)));
}

void EncodingWindow::moveOn(int k)
{
    // The focus goes where it rests before the step's button hides, so it never passes
    // through another control on the way: the next word for a pupil with a screen reader,
    // the next Forward button for the others.
    if (k < stepCount) {
        showTask(k + 1);
        forwardButton(k + 1)->show();
        ScreenReader::land(forwardButton(k + 1), m_word);
        showStep(k + 1);
        answerRow()->clear();
    } else {
        resultButton()->show();
        resultButton()->setFocus();
        showStep(finishedStep);
        answerRow()->clear();
        m_word->hide();
        m_clearAll->hide();
    }
}
