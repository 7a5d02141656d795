// SPDX-License-Identifier: GPL-3.0-or-later
#include "infodesigns.h"

#include "fonts.h"

#include <array>

namespace {

using Look = InfoWindow::LabelLook;
using Label = InfoWindow::LabelDesign;

constexpr Look text{12, Bold, Qt::AlignLeft, std::nullopt, false};
// The narrow blue box with a test's number that stands left of its help text.
constexpr Look numberBox{12, Bold | Underline, Qt::AlignHCenter, qRgb(128, 128, 255), false};

constexpr std::array<Label, 4> helpLabels{{
    {"Label3", {0, 0, 255, 495}, numberBox, "1", 0},
    {"Label4", {0, 1560, 255, 495}, numberBox, "2", 0},
    {"Label1",
     {360, 0, 5055, 1455},
     text,
     "Тест №1-в этом тесте вы должны вводить слово, зашифрованное азбукой Морзе. Вы получите "
     "один балл, если ответите правильно.",
     1},
    {"Label2",
     {360, 1560, 5055, 1095},
     text,
     "Тест №2-в этом тесте вы должны нажимать на символы и сами зашифровать предложенное слово.",
     2},
}};

constexpr InfoWindow::WindowDesign help{
    Role::Help,
    {"Form2", "Помощь", Frame::CaptionOnly, 5520, 3375, qRgb(255, 255, 192)},
    {4200, 2760, 1215, 495},
    InfoWindow::DesktopClose::AsCloseButton,
    helpLabels,
};

constexpr std::array<Label, 3> aboutLabels{{
    // Two blanks after the first "информации" and none after the comma are the design's own.
    {"Label1",
     {120, 120, 6975, 1935},
     text,
     "Особо остро стояла проблема передачи информации  между кораблями и сушей, между "
     "сухопутными установками,особенно в период военных действий. Одним из средств её "
     "передачи служила азбука Морзе. Ведь правы были древние, говоря: 'Кто владеет "
     "информацией, тот владеет миром'",
     2},
    {"Label2",
     {120, 2160, 6975, 1695},
     text,
     "Программа распространяется свободно для использования в учебных целях. Все права "
     "принадлежат автору.",
     1},
    {"Label3",
     {120, 3960, 6975, 1455},
     text,
     "Используемая литература: задачник-практикум \"Информатика\" том первый и \"Информатика "
     "и ИКТ\" - учебник для 10-11 классов. Под редакцией А. А. Андреева и Б. Б. Борисова.",
     0},
}};

constexpr InfoWindow::WindowDesign about{
    Role::About,
    {"Form3", "О программе", Frame::CaptionOnly, 7305, 6825, qRgb(192, 255, 192)},
    {5160, 6000, 1215, 495},
    InfoWindow::DesktopClose::AsCloseButton,
    aboutLabels,
};

// The names, school, town and address are placeholders for the school to fill in.
constexpr std::array<Label, 2> authorsLabels{{
    {"Label2", {240, 120, 4695, 855}, text, "Руководитель: Сидоров Сидор Сидорович.", 2},
    {"Label1",
     {240, 1080, 4695, 1335},
     text,
     "Автор: ученик 11 класса средней школы №1 г. Энска Иванов Иван. Отзывы и предложения "
     "присылайте на author@example.org",
     1},
}};

constexpr InfoWindow::WindowDesign authors{
    Role::Authors,
    {"Form4", "Авторы", Frame::CaptionOnly, 5085, 3330, qRgb(192, 255, 255)},
    {3600, 2640, 1215, 495},
    InfoWindow::DesktopClose::AsCloseButton,
    authorsLabels,
};

} // namespace

const InfoWindow::WindowDesign &helpDesign()
{
    return help;
}

const InfoWindow::WindowDesign &aboutDesign()
{
    return about;
}

const InfoWindow::WindowDesign &authorsDesign()
{
    return authors;
}
