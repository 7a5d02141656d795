#include "authorswindow.h"

#include "fonts.h"

#include <QLabel>

namespace {

constexpr InfoWindow::WindowDesign design{
    Role::Authors,
    {"Form4", "Авторы", Frame::CaptionOnly, 5085, 3330, qRgb(192, 255, 255)},
    {3600, 2640, 1215, 495},
    InfoWindow::DesktopClose::AsCloseButton,
};

} // namespace

AuthorsWindow::AuthorsWindow(Navigator &navigator, QWidget *parent)
    : InfoWindow(navigator, design, parent)
{
    const QFont font = designFont(QStringLiteral("MS Sans Serif"), 12, Bold);
    m_supervisor = addLabel("Label2", {240, 120, 4695, 855}, font, Qt::AlignLeft);
    m_author = addLabel("Label1", {240, 1080, 4695, 1335}, font, Qt::AlignLeft);
}

void AuthorsWindow::runLoadSteps()
{
    // The names, school, town and address are placeholders for the school to fill in.
    m_author->setText(QStringLiteral("Автор: ученик 11 класса средней школы №1 г. Энска Иванов "
                                     "Иван. Отзывы и предложения присылайте на "
                                     "author@example.org"));
    m_supervisor->setText(QStringLiteral("Руководитель: Сидоров Сидор Сидорович."));
}
