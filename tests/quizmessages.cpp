// SPDX-License-Identifier: GPL-3.0-or-later
#include "quizmessages.h"

Message hintBox(const QString &instruction)
{
    return {instruction, QStringLiteral("Подсказка"), MessageIcon::Question};
}

Message answerBox(bool right)
{
    return {right ? QStringLiteral("Правильно!") : QStringLiteral("Неверно!"),
            QStringLiteral("Ответ"), MessageIcon::Exclamation};
}

Message resultBox(Score score)
{
    return {QStringLiteral("Ваш результат ") + QString::number(score), QStringLiteral("Результат"),
            MessageIcon::Information};
}
