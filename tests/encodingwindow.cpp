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

    m_word->setAccessibleDescription(
        QString::fromUtf8(design.wrapsWord ? "Запишите азбукой Морзе слово по этому определению"
                                           : "Запишите это слово азбукой Морзе"));
    connect(&ScreenReader::instance(), &ScreenReader::activeChanged, this,
            &EncodingWindow::arrangeForScreenReader);
    if (ScreenReader::isActive())
        arrangeForScreenReader(true);
}

void EncodingWindow::arrangeForScreenReader(bool active)
{
    // The word label is the first stop, so the task is read out where the pupil lands; the
    // letter board and the answer row follow it, then the buttons in their own order.
    m_word->setFocusPolicy(active ? Qt::TabFocus : Qt::NoFocus);
    if (!active)
        return;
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
    m_word->setText(QString::fromUtf8(m_design.chain[0].shown));
    m_word->show();
    if (ScreenReader::isActive())
        m_word->setFocus();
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
        m_word->setText(QString::fromUtf8(m_design.chain[size_t(k)].shown));
        if (ScreenReader::isActive()) {
            m_word->setFocus();
        } else {
            forwardButton(k + 1)->show();
            forwardButton(k + 1)->setFocus();
        }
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
