#include "encodingwindow.h"

#include "fonts.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr std::array<const char *, 5> forwardNames{"Command7", "Command8", "Command9", "Command10",
                                                   "Command12"};

} // namespace

EncodingWindow::EncodingWindow(Navigator &navigator, const EncodingDesign &design)
    : VariantWindow(navigator, design.window, design.board, design.row), m_design(design),
      m_word(new QLabel(client()))
{
    m_word->setObjectName(QStringLiteral("Label34"));
    m_word->setGeometry(design.wordLabel.toRect());
    m_word->setFont(designFont(QStringLiteral("MS Sans Serif"), 18, Bold));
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
    connect(m_clearAll, &QPushButton::clicked, answerRow(), &AnswerRow::clear);

    m_result = addResultButton("Command13", design.result);

    for (int k = 1; k <= 5; ++k) {
        QPushButton *button =
            addButton(forwardNames[size_t(k - 1)], QStringLiteral("&Вперед!"), design.forward);
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, k] { forward(k); });
        m_forward[size_t(k - 1)] = button;
    }

    m_exit = addButton("Command14", QStringLiteral("Выход"), design.exit);
    connect(m_exit, &QPushButton::clicked, this, &EncodingWindow::leave);
    fitToClientArea();
}

void EncodingWindow::runLoadSteps()
{
    m_score = 0;
    showMessage(hintBox(QString::fromUtf8(m_design.hint)));
    m_forward[0]->show();
    m_result->hide();
    answerRow()->setSlotsVisible(true);
    m_clearAll->show();
    answerRow()->clear();
    m_word->setText(QString::fromUtf8(m_design.chain[0].shown));
    m_word->show();
}

int EncodingWindow::step() const
{
    for (int k = 1; k <= 5; ++k)
        if (!m_forward[size_t(k - 1)]->isHidden())
            return k;
    return 6;
}

void EncodingWindow::forward(int k)
{
    // A click that reaches a button no longer standing for the current step does nothing.
    if (step() != k)
        return;
    const bool right =
        answerRow()->matches(board()->cells(m_design.chain[size_t(k - 1)].expected()));
    showMessage(answerBox(right));
    if (right)
        ++m_score;

    QPushButton *current = m_forward[size_t(k - 1)];
    if (k < 5) {
        m_word->setText(QString::fromUtf8(m_design.chain[size_t(k)].shown));
        current->hide();
        m_forward[size_t(k)]->show();
        answerRow()->clear();
        m_forward[size_t(k)]->setFocus();
    } else {
        current->hide();
        m_result->show();
        answerRow()->clear();
        m_word->hide();
        m_clearAll->hide();
        m_result->setFocus();
    }
}
