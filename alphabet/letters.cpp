// SPDX-License-Identifier: GPL-3.0-or-later
#include "letters.h"

#include <QStringList>

namespace {

// Codes from the Russian Morse table; Ъ takes --.--, the code that is not shared with Ь.
constexpr std::array<Letter, 32> alphabet{{
    {u'А', 1, ".-", "Отрицательный ответ. Не имею. Не разрешаю. Не нуждаюсь."},
    {u'Б', 2, "-...", "Сняться в якоря. Дать самый полный ход."},
    {u'В', 3, ".--", "Курс ведет к опасности."},
    {u'Г', 4, "--.",
     "Обнаружены корабли противника по пелегну ... градусов, в расстоянии ... каб."},
    {u'Д', 5, "-..",
     "Положительный ответ. Действовать самомтоятельно или согласно инструкции. Согласен. "
     "Разрешаю. Долгота места ... градусов ... минут."},
    {u'Е', 6, ".", nullptr},
    {u'Ж', 8, "...-", "Дать средний ход"},
    {u'З', 9, "--..", "Дать задний ход. Дал задний ход."},
    {u'И', 10, "..", "Общесудовая тревога. Боевая готовность № ..."},
    {u'Й', 11, ".---", "Обнаружил мину по пеленгу ... градусов, в расстоянии ... каб"},
    {u'К', 12, "-.-", "Выхожу из строя (ордера), не следовать за мной. Не могу управиться"},
    {u'Л', 13, ".-..", "Поворачиваю влево."},
    {u'М', 14, "--", "Дать малый ход. Дал малый ход."},
    {u'Н', 15, "-.", "Веду огонь. Гружу боеприпасы (взрывчатые или огнеопасные вещества)."},
    {u'О', 16, "---", "Следовать за мной. Прошу. Прошу разрешения ..."},
    {u'П', 17, ".--.", "Повернуть вправо на ... градусов. Поворачиваю вправо."},
    {u'Р', 18, ".-.", nullptr},
    {u'С', 19, "...", "Стоп машины."},
    {u'Т', 20, "-", "Иметь ход ... узлов"},
    {u'У', 21, "..-", "Тепрлю бедствие, нужна немедленная помощь."},
    {u'Ф', 22, "..-.", "Отмена."},
    {u'Х', 23, "....", "Конец учения"},
    {u'Ц', 24, "-.-.", "Возвратиться к своему соединению."},
    {u'Ч', 25, "---.", "Человек за бортом"},
    {u'Ш', 26, "----", "Дать полный ход. Широта места ... градусов ... минут."},
    {u'Щ', 27, "--.-", nullptr},
    {u'Ъ', 28, "--.--", nullptr},
    {u'Ы', 29, "-.--", nullptr},
    {u'Ь', 30, "-..-", nullptr},
    {u'Э', 31, "..-..", nullptr},
    {u'Ю', 32, "..--", nullptr},
    {u'Я', 33, ".-.-", "Дать самый малый ход."},
}};

} // namespace

int boardIndex(const Letter &letter)
{
    return int(&letter - alphabet.data());
}

std::span<const Letter, 32> letters()
{
    return alphabet;
}

const Letter *letterByNumber(int number)
{
    if (number < 1 || number > 33 || number == 7)
        return nullptr;
    return &alphabet[number < 7 ? number - 1 : number - 2];
}

const Letter *letterOf(QChar character)
{
    const char16_t upper = character.toUpper().unicode();
    for (const Letter &letter : alphabet)
        if (letter.letter == upper)
            return &letter;
    return nullptr;
}

const Letter *letterAt(int row, int column)
{
    if (row < 1 || row > 4 || column < 1 || column > 8)
        return nullptr;
    return &alphabet[(row - 1) * 8 + (column - 1)];
}

int boardRow(const Letter &letter)
{
    return boardIndex(letter) / 8 + 1;
}

int boardColumn(const Letter &letter)
{
    return boardIndex(letter) % 8 + 1;
}

QString Letter::cellName() const
{
    return (number == 6 ? QStringLiteral("pic") : QStringLiteral("Pic")) + QString::number(number);
}

QString Letter::labelName() const
{
    return QStringLiteral("Label") + QString::number(number);
}

QSize Letter::codePictureSize() const
{
    if (letter == u'А')
        return {201, 143};
    if (letter == u'Б')
        return {364, 143};
    return {364, 166};
}

QString Letter::codeInWords() const
{
    QStringList words;
    for (char element : code)
        words << (element == '.' ? QStringLiteral("точка") : QStringLiteral("тире"));
    return words.join(u' ');
}
