// SPDX-License-Identifier: GPL-3.0-or-later
#include "designvalues.h"

namespace design {

namespace {

// Supplies the expected words, button names, messages and places for the tests, picked by window
// role. Places are typed in twips: board() and row() hold the raw numbers, boardLayout() and
// rowLayout() repack them into the program's layout types, and controls() lists the remaining
// controls. The pixels() overloads all end in one checked division by 15. The tables are
// constants, and the functions that return references refer to static data, so callers may keep
// them.
int wholePixels(int twips)
{
    // Integer division would drop a remainder silently: 480 twips give 32 pixels, but 100 leave a
    // remainder of 10 and stop the test.
    if (twips % 15 != 0)
        qFatal("%d twips of the design are no whole number of pixels", twips);
    return twips / 15;
}

// The letters are capitals because letterNumber() finds capitals only; the text keeps a case of
// its own.
const QList<Step> variant1Chain{
    {QStringLiteral("файл"), QStringLiteral("ФАЙЛ")},
    {QStringLiteral("архив"), QStringLiteral("АРХИВ")},
    {QStringLiteral("папка"), QStringLiteral("ПАПКА")},
    {QStringLiteral("ярлык"), QStringLiteral("ЯРЛЫК")},
    {QStringLiteral("вирус"), QStringLiteral("ВИРУС")},
};
const QList<Step> variant12Chain{
    {QStringLiteral("алгоритм"), QStringLiteral("АЛГОРИТМ")},
    {QStringLiteral("массив"), QStringLiteral("МАССИВ")},
    {QStringLiteral("меню"), QStringLiteral("МЕНЮ")},
    {QStringLiteral("интернет"), QStringLiteral("ИНТЕРНЕТ")},
    {QStringLiteral("каталог"), QStringLiteral("КАТАЛОГ")},
};
const QList<Step> variant2Chain{
    {QStringLiteral("Драйвер"), QStringLiteral("ДРАЙВЕР")},
    {QStringLiteral("мышь"), QStringLiteral("МЫШЬ")},
    {QStringLiteral("форма"), QStringLiteral("ФОРМА")},
    {QStringLiteral("система"), QStringLiteral("СИСТЕМА")},
    {QStringLiteral("диск"), QStringLiteral("ДИСК")},
};
// Here the text describes the word that the letters spell, so neither can be worked out from the
// other by changing case.
const QList<Step> variant3Chain{
    {QStringLiteral("Устройство для длительного хранения информации"), QStringLiteral("ВИНЧЕСТЕР")},
    {QStringLiteral("Устройство для быстрого перемещения по экрану"), QStringLiteral("МЫШЬ")},
    {QStringLiteral("Определенная последовательность действий программы"),
     QStringLiteral("АЛГОРИТМ")},
    {QStringLiteral("Устройство визуального отображения информации"), QStringLiteral("МОНИТОР")},
    {QStringLiteral("Устройство для печати информации на бумаге"), QStringLiteral("ПРИНТЕР")},
};

const QStringList nextButtons{QStringLiteral("Command1"), QStringLiteral("Command2"),
                              QStringLiteral("Command3"), QStringLiteral("Command4"),
                              QStringLiteral("Command5")};
// Command11 is left out of the run because controls() places it as a control of its own. The order
// matches the five steps of a chain.
const QStringList forwardButtons{QStringLiteral("Command7"), QStringLiteral("Command8"),
                                 QStringLiteral("Command9"), QStringLiteral("Command10"),
                                 QStringLiteral("Command12")};

// Every role but these two counts as encoding, the main menu included, so callers should pass a
// variant window.
bool isDecoding(Role variant)
{
    return variant == Role::Variant1 || variant == Role::Variant12;
}

} // namespace

const QString &alphabetWithYo()
{
    static const QString alphabet = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    return alphabet;
}

// indexOf() counts from 0 and gives -1 for a character it does not find, so А is 1, Е is 6, Ё is 7
// and Я is 33, while a small letter or any other character gives 0.
int letterNumber(QChar letter)
{
    return int(alphabetWithYo().indexOf(letter)) + 1;
}

QList<int> letterNumbers(const QString &letters)
{
    QList<int> numbers;
    for (QChar letter : letters)
        numbers << letterNumber(letter);
    return numbers;
}

// Б gives Pic2 and Е gives pic6. The small p matters wherever names are compared by case. A
// character outside the alphabet gives Pic0.
QString cellName(QChar letter)
{
    const int number = letterNumber(letter);
    return number == 6 ? QStringLiteral("pic6") : QStringLiteral("Pic%1").arg(number);
}

const QList<Step> &chain(Role variant)
{
    switch (variant) {
    case Role::Variant1:
        return variant1Chain;
    case Role::Variant12:
        return variant12Chain;
    case Role::Variant2:
        return variant2Chain;
    // Takes Variant3 and also any role that has no chain, so a wrong role gets a valid list and no
    // error.
    default:
        return variant3Chain;
    }
}

const QStringList &stepButtons(Role variant)
{
    return isDecoding(variant) ? nextButtons : forwardButtons;
}

Message hintBox(Role variant)
{
    return {isDecoding(variant) ? QStringLiteral("Напишите слово зашифрованное азбукой Морзе")
                                : QStringLiteral("Запишите слова с помощью азбуки Морзе"),
            QStringLiteral("Подсказка"), MessageIcon::Question, MessageButtons::Ok};
}

Message answerBox(bool right)
{
    return {right ? QStringLiteral("Правильно!") : QStringLiteral("Неверно!"),
            QStringLiteral("Ответ"), MessageIcon::Exclamation, MessageButtons::Ok};
}

Message resultBox(int score)
{
    return {QStringLiteral("Ваш результат ") + QString::number(score), QStringLiteral("Результат"),
            MessageIcon::Information, MessageButtons::Ok};
}

Message noRoomBox()
{
    return {QStringLiteral("Нет места"), QStringLiteral("Ошибка"), MessageIcon::Critical,
            MessageButtons::Ok};
}

Message exitConfirmation()
{
    return {QStringLiteral("Выйти из программы?"), QStringLiteral("Выход"), MessageIcon::Question,
            MessageButtons::YesNo};
}

// Label tops are typed out because their distance from the cells varies: in Variant12 the first
// label row is 360 twips above its cells (600 - 240), the second only 240 (1560 - 1320).
BoardPlaces board(Role variant)
{
    switch (variant) {
    case Role::Variant1:
        return {{480, 1440, 2400, 3360}, {120, 1080, 2040, 3000}, 1200, {12000, 480}, {9120, 4440}};
    case Role::Variant12:
        return {{600, 1560, 2760, 3840}, {240, 1320, 2400, 3480}, 1200, {12000, 720}, {9120, 5040}};
    case Role::Variant2:
        return {{600, 1560, 2640, 3720}, {240, 1320, 2280, 3360}, 1200, {12000, 840}, {9120, 4800}};
    default:
        return {{480, 1440, 2520, 3600}, {120, 1200, 2160, 3240}, 1215, {12000, 480}, {9120, 4800}};
    }
}

const QList<int> &columnLefts()
{
    // The columns are 1440 twips apart except the last, which follows after 1320 (10200 - 8880),
    // so one step width cannot produce them.
    static const QList<int> lefts{240, 1680, 3120, 4560, 6000, 7440, 8880, 10200};
    return lefts;
}

RowPlaces row(Role variant)
{
    // Three variants share these slots, 1560 twips apart; Variant3 has ten of its own at uneven
    // distances.
    const QList<int> eight{240, 1800, 3360, 4920, 6480, 8040, 9600, 11160};
    switch (variant) {
    case Role::Variant1:
        return {eight, 6000, 1215, 615, 8, 5640, 6960, 14520};
    // The row has eight slots here too, but none of them takes letters.
    case Role::Variant12:
        return {eight, 6600, 1215, 615, 0, 6240, 7560, 14520};
    case Role::Variant2:
        return {eight, 6360, 1215, 615, 8, 6000, 7320, 12840};
    default:
        // Only nine of these ten slots take letters, which is the length of the longest word in
        // the chain, ВИНЧЕСТЕР.
        return {{0, 1320, 2640, 3960, 5280, 6600, 7920, 9360, 10560, 11880},
                6360,
                1095,
                615,
                9,
                6000,
                7320,
                14520};
    }
}

BoardLayout boardLayout(Role variant, bool placesLetters)
{
    // The qualified name is needed because the new variable hides the function of the same name
    // from its own initializer on.
    const BoardPlaces board = design::board(variant);
    const auto four = [](const QList<int> &tops) {
        return std::array<int, 4>{tops[0], tops[1], tops[2], tops[3]};
    };
    // The two picture sizes are the same for every variant, so only their positions come from the
    // table: 255 by 135 twips are 17 by 9 pixels, 1215 by 615 are 81 by 41.
    return {.cellTops = four(board.cellTops),
            .labelTops = four(board.labelTops),
            .eCellWidth = board.eCellWidth,
            .pic7 = {board.pic7.x(), board.pic7.y(), 255, 135},
            .picz = {board.picz.x(), board.picz.y(), 1215, 615},
            .placesLetters = placesLetters};
}

RowLayout rowLayout(Role variant)
{
    // The layout refers to its slot lefts: kept for as long as the tests run.
    static const RowPlaces rows[] = {row(Role::Variant1), row(Role::Variant12), row(Role::Variant2),
                                     row(Role::Variant3)};
    // The index must follow the order of the rows array; any role not named here takes the last
    // entry.
    const RowPlaces &places = rows[variant == Role::Variant1    ? 0
                                   : variant == Role::Variant12 ? 1
                                   : variant == Role::Variant2  ? 2
                                                                : 3];
    return {places.slotLefts, places.top,   places.slotWidth, places.slotHeight, places.fillable,
            places.fillable,  places.line1, places.line3,     places.lineRight};
}

QList<ControlPlace> controls(Role window)
{
    // Appends one entry for each step button, all with the same rectangle. The list comes by
    // value, so the caller's literal can be extended and returned.
    const auto withSteps = [window](QList<ControlPlace> places, const QRect &steps) {
        for (const QString &name : stepButtons(window))
            places.append({name, steps});
        return places;
    };
    switch (window) {
    case Role::MainMenu:
        return {{QStringLiteral("Command1"), {1680, 480, 5895, 2055}},
                {QStringLiteral("Image1"), {8040, 480, 3150, 1935}},
                {QStringLiteral("Command2"), {240, 3000, 2775, 855}},
                {QStringLiteral("Command3"), {3360, 3000, 2775, 855}},
                {QStringLiteral("Command4"), {6480, 3000, 2775, 855}},
                {QStringLiteral("Command5"), {9600, 3360, 1455, 975}}};
    case Role::Variant1:
        return withSteps({{QStringLiteral("Text1"), {3120, 4320, 5535, 1020}},
                          {QStringLiteral("Command6"), {480, 4680, 11295, 495}},
                          {QStringLiteral("Command14"), {10920, 7920, 1455, 855}}},
                         {1200, 7080, 1695, 975});
    case Role::Variant2:
        return withSteps({{QStringLiteral("Label34"), {3120, 4680, 5535, 945}},
                          {QStringLiteral("Command11"), {10440, 4440, 1335, 1455}},
                          {QStringLiteral("Command13"), {480, 5040, 11295, 495}},
                          {QStringLiteral("Command14"), {11160, 8040, 1575, 975}}},
                         {7800, 7440, 1695, 975});
    case Role::Variant3:
        return withSteps({{QStringLiteral("Label34"), {2280, 4440, 6855, 1305}},
                          {QStringLiteral("Command11"), {10440, 4440, 1335, 1455}},
                          {QStringLiteral("Command13"), {240, 4920, 11295, 495}},
                          {QStringLiteral("Command14"), {11400, 8160, 1335, 975}}},
                         {8520, 7440, 1695, 975});
    // Variant12 ends up here too and gets an empty list, so a test looping over the result checks
    // nothing for it.
    default:
        return {};
    }
}

QRect pixels(const QRect &twips)
{
    // Converts the top left and the size, not the far corner: QRect's right() is left + width - 1,
    // so 240 and 2775 would give 3014, no multiple of 15.
    return {pixels(twips.topLeft()), pixels(twips.size())};
}

QRect pixels(const TwipsRect &twips)
{
    return pixels(QRect(twips.left, twips.top, twips.width, twips.height));
}

QPoint pixels(const QPoint &twips)
{
    return {wholePixels(twips.x()), wholePixels(twips.y())};
}

QSize pixels(const QSize &twips)
{
    return {wholePixels(twips.width()), wholePixels(twips.height())};
}

} // namespace design
