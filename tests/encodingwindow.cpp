#include "encodingwindow.h"

#include "commands.h"
#include "fonts.h"
#include "quizfonts.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr std::array<const char *, 5> forwardNames{"Command7", "Command8", "Command9", "Command10",
                                                   "Command12"};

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
    palette.setColor(QPalette::Window, QColor(255, 255, 192));
    m_word->setPalette(palette);
    m_word->setWordWrap(design.wrapsWord);
    m_word->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_word->hide();

    m_clearAll = addButton("Command11", QStringLiteral("Стереть ВСЕ!!"), design.clearAll);
    m_clearAll->hide();
    onPress(m_clearAll, this, [this] { answerRow()->clear(); });

    addResultButton("Command13", design.result);
    addStepButtons(forwardNames, QStringLiteral("&Вперед!"), design.forward);
    addExitButton(QStringLiteral("Выход"), design.exit);
    fitToClientArea();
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
}

bool EncodingWindow::isRight(int step) const
{
    return answerRow()->matches(
        board()->cells(QString::fromUtf8(m_design.chain[size_t(step - 1)].expected)));
}

void EncodingWindow::moveOn(int k)
{
    if (k < 5) {
        m_word->setText(QString::fromUtf8(m_design.chain[size_t(k)].shown));
        showStep(k + 1);
        answerRow()->clear();
        forwardButton(k + 1)->setFocus();
    } else {
        showStep(6);
        answerRow()->clear();
        m_word->hide();
        m_clearAll->hide();
        resultButton()->setFocus();
    }
}
