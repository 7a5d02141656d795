#include "quizfonts.h"

#include "fonts.h"
#include "letterboard.h"

#include <QApplication>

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

QList<QFont> variantWindowFonts()
{
    return {letterLabelFont(),
            wordLabelFont(),
            decodingTextFont(),
            resultButtonFont(),
            QApplication::font("QPushButton"),
            QApplication::font("QMenuBar")};
}
