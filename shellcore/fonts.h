#pragma once

#include <QFont>
#include <QString>

// Maps the faces that the windows ask for by name ("MS Sans Serif", "Trebuchet MS", "Arial")
// to installed faces with Cyrillic glyphs; where the originals exist they are used.
void installFontSubstitutions();

enum FontStyle { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };

QFont designFont(const QString &face, qreal points, int style = Regular);
