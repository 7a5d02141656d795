// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodingwindow.h"

#include "commands.h"
#include "exitconfirmation.h"
#include "fonts.h"
#include "imagecontrol.h"
#include "quizfonts.h"
#include "screenreader.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace {

constexpr std::array<const char *, VariantWindow::stepCount> nextNames{
    "Command1", "Command2", "Command3", "Command4", "Command5"};
const QString nextCaption = QStringLiteral("&Дальше  >>>");

} // namespace

DecodingWindow::DecodingWindow(Navigator &navigator, const DecodingDesign &design)
    : VariantWindow(navigator, design.window, design.board, design.row), m_design(design),
      m_text(new QLineEdit(client()))
{
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setGeometry(design.text.toRect());
    m_text->setFont(decodingTextFont());
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Base, QColor::fromRgb(answerBackground));
    m_text->setPalette(palette);
    m_text->setAccessibleName(QStringLiteral("Расшифрованное слово"));
    m_text->hide();
    connect(m_text, &QLineEdit::textEdited, this, [] { noteWorkUnderWay(); });

    addStepButtons(nextNames, nextCaption, design.next);
    addResultButton("Command6", design.result);
    addExitButton(QStringLiteral("ВЫХОД"), design.exit);

    if (design.exitFirstInTabOrder) {
        setTabOrder(exitButton(), resultButton());
        setTabOrder(resultButton(), nextButton(stepCount));
        for (int k = stepCount; k > 1; --k)
            setTabOrder(nextButton(k), nextButton(k - 1));
        setTabOrder(nextButton(1), m_text);
    } else {
        setTabOrder(m_text, nextButton(1));
        for (int k = 1; k < stepCount; ++k)
            setTabOrder(nextButton(k), nextButton(k + 1));
        setTabOrder(nextButton(stepCount), resultButton());
        setTabOrder(resultButton(), exitButton());
    }

    if (design.hasMenu) {
        QMenu *menu = menuBar()->addMenu(QStringLiteral("Вариант"));
        menu->setObjectName(QStringLiteral("mmu1"));
        m_secondTest = menu->addAction(QStringLiteral("Тест I(вариант 2)"));
        m_secondTest->setObjectName(QStringLiteral("mmu10"));
        m_secondTest->setShortcut(Qt::Key_F3);
        onTrigger(m_secondTest, this, [this] { openSecondTest(); });
    }
    fitToClientArea();
    if (design.screenPlace)
        placeClientAt(*design.screenPlace);
}

void DecodingWindow::runLoadSteps()
{
    answerRow()->setSlotsVisible(false);
    resetScore();
    showMessage(hintBox(QStringLiteral("Напишите слово зашифрованное азбукой Морзе")));
    m_text->show();
    showStep(1);
    showWord(1);
    for (int k = 1; k <= stepCount; ++k)
        nextButton(k)->setText(nextCaption);
    // A pupil with a screen reader starts where the word is read out to him.
    ScreenReader::land(m_design.exitFirstInTabOrder ? static_cast<QWidget *>(exitButton()) : m_text,
                       m_text);
}

bool DecodingWindow::isRightAnswer(const QString &typed, const QString &word)
{
    return typed.toLower() == word;
}

bool DecodingWindow::isRight(int step) const
{
    return isRightAnswer(m_text->text(), QString::fromUtf8(m_design.chain[size_t(step - 1)].word));
}

bool DecodingWindow::wrongAnswerCosts(int step) const
{
    return step == 1 && m_design.wrongFirstAnswerCosts;
}

void DecodingWindow::showWord(int step)
{
    const auto cells = board()->cells(QString::fromUtf8(m_design.chain[size_t(step - 1)].word));
    answerRow()->display(cells);
    // The text box reads out the word's code letter by letter, as the slots show it, and
    // never its letters: "1: точка тире. 2: тире".
    QStringList codes;
    for (size_t i = 0; i < cells.size(); ++i)
        codes << QString::number(i + 1) + QStringLiteral(": ") + cells[i]->letter()->codeInWords();
    m_text->setAccessibleDescription(codes.join(QStringLiteral(". ")));
}

void DecodingWindow::moveOn(int k)
{
    // The focus goes where it rests before the step's button hides, so it never passes
    // through another control on the way; and before the old answer is wiped out, so a
    // screen reader hears of the text box as the focus, not as a text that changed.
    if (k < stepCount) {
        showWord(k + 1);
        m_text->setFocus();
        m_text->clear();
        showStep(k + 1);
    } else {
        resultButton()->show();
        resultButton()->setFocus();
        answerRow()->setSlotsVisible(false);
        if (m_design.emptiesTextWhenFinished)
            m_text->clear();
        m_text->hide();
        showStep(finishedStep);
    }
}

void DecodingWindow::openSecondTest()
{
    resetScore();
    navigator().show(Role::Variant12);
    navigator().hide(role());
}
