#include "aboutwindow.h"

#include "fonts.h"

#include <QLabel>

namespace {

constexpr InfoWindow::WindowDesign design{
    Role::About,
    {"Form3", "О программе", Frame::CaptionOnly, 7305, 6825, qRgb(192, 255, 192)},
    {5160, 6000, 1215, 495},
    InfoWindow::DesktopClose::AsCloseButton,
};

} // namespace

AboutWindow::AboutWindow(Navigator &navigator, QWidget *parent)
    : InfoWindow(navigator, design, parent)
{
    const QFont font = designFont(QStringLiteral("MS Sans Serif"), 12, Bold);
    m_paragraph = addLabel("Label1", {120, 120, 6975, 1935}, font, Qt::AlignLeft);
    m_rights = addLabel("Label2", {120, 2160, 6975, 1695}, font, Qt::AlignLeft);
    addLabel(
        "Label3", {120, 3960, 6975, 1455}, font, Qt::AlignLeft,
        QStringLiteral("Используемая литература: задачник-практикум \"Информатика\" том первый "
                       "и \"Информатика и ИКТ\" - учебник для 10-11 классов. Под редакцией "
                       "А. А. Андреева и Б. Б. Борисова."));
}

void AboutWindow::runLoadSteps()
{
    m_rights->setText(QStringLiteral("Программа распространяется свободно для использования в "
                                     "учебных целях. Все права принадлежат автору."));
    // Two blanks after the first "информации" and none after the comma are the design's own.
    m_paragraph->setText(QStringLiteral(
        "Особо остро стояла проблема передачи информации  между кораблями и сушей, между "
        "сухопутными установками,особенно в период военных действий. Одним из средств её "
        "передачи служила азбука Морзе. Ведь правы были древние, говоря: 'Кто владеет "
        "информацией, тот владеет миром'"));
}
