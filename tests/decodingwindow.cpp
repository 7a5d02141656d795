#include "decodingwindow.h"

#include "fonts.h"
#include "imagecontrol.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace {

const QString nextCaption = QStringLiteral("&Дальше  >>>");

} // namespace

DecodingWindow::DecodingWindow(Navigator &navigator, const DecodingDesign &design)
    : VariantWindow(navigator, design.window, design.board, design.row), m_design(design),
      m_text(new QLineEdit(client()))
{
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setGeometry(design.text.toRect());
    m_text->setFont(designFont(QStringLiteral("MS Sans Serif"), 24, Bold));
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 192));
    m_text->setPalette(palette);
    m_text->hide();

    for (int k = 1; k <= 5; ++k) {
        const QByteArray name = "Command" + QByteArray::number(k);
        QPushButton *button = addButton(name.constData(), nextCaption, design.next);
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, k] { next(k); });
        m_next[size_t(k - 1)] = button;
    }
    m_result = addResultButton("Command6", design.result);
    m_exit = addButton("Command14", QStringLiteral("ВЫХОД"), design.exit);
    connect(m_exit, &QPushButton::clicked, this, &DecodingWindow::leave);

    if (design.exitFirstInTabOrder) {
        setTabOrder(m_exit, m_result);
        setTabOrder(m_result, m_next[4]);
        for (int k = 5; k > 1; --k)
            setTabOrder(m_next[size_t(k - 1)], m_next[size_t(k - 2)]);
        setTabOrder(m_next[0], m_text);
    } else {
        setTabOrder(m_text, m_next[0]);
        for (int k = 1; k < 5; ++k)
            setTabOrder(m_next[size_t(k - 1)], m_next[size_t(k)]);
        setTabOrder(m_next[4], m_result);
        setTabOrder(m_result, m_exit);
    }

    if (design.hasMenu) {
        QMenu *menu = menuBar()->addMenu(QStringLiteral("Вариант"));
        menu->setObjectName(QStringLiteral("mmu1"));
        m_secondTest = menu->addAction(QStringLiteral("Тест I(вариант 2)"));
        m_secondTest->setObjectName(QStringLiteral("mmu10"));
        m_secondTest->setShortcut(Qt::Key_F3);
        connect(m_secondTest, &QAction::triggered, this, &DecodingWindow::openSecondTest);
    }
    fitToClientArea();
    if (design.placedOnScreen)
        placeClientAt(design.screenLeft, design.screenTop);
}

void DecodingWindow::runLoadSteps()
{
    answerRow()->setSlotsVisible(false);
    m_score = 0;
    showMessage(hintBox(QStringLiteral("Напишите слово зашифрованное азбукой Морзе")));
    m_text->show();
    m_next[0]->show();
    showWord(1);
    for (QPushButton *button : m_next)
        button->setText(nextCaption);
    (m_design.exitFirstInTabOrder ? static_cast<QWidget *>(m_exit) : m_text)->setFocus();
}

int DecodingWindow::step() const
{
    for (int k = 1; k <= 5; ++k)
        if (!m_next[size_t(k - 1)]->isHidden())
            return k;
    return 6;
}

bool DecodingWindow::isRightAnswer(const QString &typed, const QString &word)
{
    return typed.toLower() == word;
}

void DecodingWindow::showWord(int step)
{
    const auto cells = board()->cells(m_design.chain[size_t(step - 1)].shown());
    answerRow()->display(cells);
}

void DecodingWindow::next(int k)
{
    // A click that reaches a button no longer standing for the current step does nothing.
    if (step() != k)
        return;
    const bool right =
        isRightAnswer(m_text->text(), QString::fromUtf8(m_design.chain[size_t(k - 1)].word));
    showMessage(answerBox(right));
    if (right)
        ++m_score;
    else if (k == 1 && m_design.wrongFirstAnswerCosts)
        --m_score;

    QPushButton *current = m_next[size_t(k - 1)];
    if (k < 5) {
        showWord(k + 1);
        m_text->clear();
        current->hide();
        m_next[size_t(k)]->show();
        m_text->setFocus();
    } else {
        answerRow()->setSlotsVisible(false);
        if (m_design.emptiesTextWhenFinished)
            m_text->clear();
        m_text->hide();
        current->hide();
        m_result->show();
        m_result->setFocus();
    }
}

void DecodingWindow::openSecondTest()
{
    m_score = 0;
    m_navigator.show(Role::Variant12);
    m_navigator.hide(role());
}
