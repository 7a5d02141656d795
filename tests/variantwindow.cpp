#include "variantwindow.h"

#include "fonts.h"

#include <QCloseEvent>
#include <QPushButton>

VariantWindow::VariantWindow(Navigator &navigator, const WindowDesign &frame,
                             const BoardLayout &board, const RowLayout &row)
    : FormWindow(frame.form), m_navigator(navigator), m_role(frame.role),
      m_board(new LetterBoard(client(), board)),
      m_row(new AnswerRow(client(), row, m_board->picz()))
{
    if (board.placesLetters)
        connect(m_board, &LetterBoard::sourceClicked, m_row, &AnswerRow::place);
}

QPushButton *VariantWindow::addButton(const char *name, const QString &caption,
                                      const TwipsRect &place)
{
    auto *button = new QPushButton(caption, client());
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place.toRect());
    return button;
}

QPushButton *VariantWindow::addResultButton(const char *name, const TwipsRect &place)
{
    QPushButton *button = addButton(name, QStringLiteral("Результат"), place);
    button->setFont(designFont(QStringLiteral("MS Sans Serif"), 13.5, Bold | Underline));
    button->hide();
    connect(button, &QPushButton::clicked, this, &VariantWindow::showResult);
    return button;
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
