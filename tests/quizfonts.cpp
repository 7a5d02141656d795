// SPDX-License-Identifier: GPL-3.0-or-later
#include "quizfonts.h"

#include "fonts.h"

QFont decodingTextFont()
{
    return designFont(QStringLiteral("MS Sans Serif"), 24, Bold);
}

QFont wordLabelFont()
{
    return designFont(QStringLiteral("MS Sans Serif"), 18, Bold);
}

QFont resultButtonFont()
{
    return designFont(QStringLiteral("MS Sans Serif"), 13.5, Bold | Underline);
}
