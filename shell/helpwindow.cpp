#include "helpwindow.h"

#include "fonts.h"

#include <QLabel>

namespace {

constexpr InfoWindow::WindowDesign design{
    Role::Help,
    {"Form2", "Помощь", Frame::CaptionOnly, 5520, 3375, qRgb(255, 255, 192)},
    {4200, 2760, 1215, 495},
    InfoWindow::DesktopClose::AsCloseButton,
};

constexpr QRgb numberBackground = qRgb(128, 128, 255);

} // namespace

HelpWindow::HelpWindow(Navigator &navigator, QWidget *parent)
    : InfoWindow(navigator, design, parent)
{
    const QFont text = designFont(QStringLiteral("MS Sans Serif"), 12, Bold);
    const QFont number = designFont(QStringLiteral("MS Sans Serif"), 12, Bold | Underline);

    // Each text stands right of a narrow blue box with its test's number.
    for (QLabel *box :
         {addLabel("Label3", {0, 0, 255, 495}, number, Qt::AlignHCenter, QStringLiteral("1")),
          addLabel("Label4", {0, 1560, 255, 495}, number, Qt::AlignHCenter, QStringLiteral("2"))}) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(numberBackground));
        box->setPalette(palette);
        box->setAutoFillBackground(true);
    }
    m_decodingText = addLabel("Label1", {360, 0, 5055, 1455}, text, Qt::AlignLeft);
    m_encodingText = addLabel("Label2", {360, 1560, 5055, 1095}, text, Qt::AlignLeft);
}

void HelpWindow::runLoadSteps()
{
    m_decodingText->setText(QStringLiteral(
        "Тест №1-в этом тесте вы должны вводить слово, зашифрованное азбукой Морзе. Вы получите "
        "один балл, если ответите правильно."));
    m_encodingText->setText(QStringLiteral("Тест №2-в этом тесте вы должны нажимать на символы и "
                                           "сами зашифровать предложенное слово."));
}
