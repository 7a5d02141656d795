// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

// The faces the windows are designed in ("MS Sans Serif", "Trebuchet MS", "Arial") are asked
// for under the name of the face that stands in for them: the design's face itself where it is
// installed, otherwise the first installed of its close substitutes with Cyrillic glyphs
// (Liberation Sans keeps Arial's metrics, so texts sized for the originals still fit). On
// Windows "MS Sans Serif" is a bitmap face, and Microsoft Sans Serif comes before it. Each
// face is looked up once per run; asking the toolkit for a face it does not have would make it
// sort every installed font for fallbacks on every request.
QString installedFace(const QString &designFace);

// Also lets the design's face names stand for their substitutes in any font asked for by name.
void installFontSubstitutions();

enum FontStyle { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };

// A font of the design in the installed face that stands in for `face`.
QFont designFont(const QString &face, qreal points, int style = Regular);
