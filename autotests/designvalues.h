// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "answerrow.h"
#include "letterboard.h"
#include "messagebox.h"
#include "navigator.h"
#include "twips.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

// The design's values as the tests read them: word chains, step buttons, message boxes and the
// places of the letter board and the answer row. Typed from the design, never taken from the
// program's own tables, so that a slip in those tables shows up as a failing test.
namespace design {

// The Russian alphabet in order, Ё included.
const QString &alphabetWithYo();
// A letter's alphabet number, Ё counted as 7 (so no letter cell has the number 7).
int letterNumber(QChar letter);
QList<int> letterNumbers(const QString &letters);
// The letter cell of a letter: PicN by alphabet number, pic6 for Е.
QString cellName(QChar letter);

// One step of a variant window's word chain. A decoding step shows its letters as code pictures
// and expects `text` typed; an encoding step shows `text` in its word label and expects its
// letters in the answer row, slot by slot.
struct Step
{
    QString text;
    QString letters;
};
// The five steps of one of the four variant windows.
const QList<Step> &chain(Role variant);
// The stacked step buttons by step: the Next buttons of a decoding window, the Forward buttons
// of an encoding window.
const QStringList &stepButtons(Role variant);

Message hintBox(Role variant);
Message answerBox(bool right);
Message resultBox(int score);
Message noRoomBox();
Message exitConfirmation();

// Where a variant window puts its letter board and picture holders, in twips.
struct BoardPlaces
{
    QList<int> cellTops;
    QList<int> labelTops;
    int eCellWidth;
    QPoint pic7;
    QPoint picz;
};
BoardPlaces board(Role variant);
// The column lefts of every letter board.
const QList<int> &columnLefts();

// Where a variant window puts its answer row and the lines around it, in twips.
struct RowPlaces
{
    QList<int> slotLefts;
    int top;
    int slotWidth;
    int slotHeight;
    int fillable; // slots that take letters
    int line1;
    int line3;
    int lineRight;
};
RowPlaces row(Role variant);

// The same places as the program's layout types, to build a board or a row on its own.
BoardLayout boardLayout(Role variant, bool placesLetters = true);
RowLayout rowLayout(Role variant);

// A place, point or size of the design in pixels. The design's twips are 15 to a pixel, and
// every place it gives is a whole number of pixels: a test stops on one that is not.
QRect pixels(const QRect &twips);
QRect pixels(const TwipsRect &twips);
QPoint pixels(const QPoint &twips);
QSize pixels(const QSize &twips);

// A control of a window, by name, and its place on the client area in twips.
struct ControlPlace
{
    QString name;
    QRect place; // twips
};
// The places of the buttons, text box, word label and logo of the main menu, Variant I,
// Variant II and Variant III (step buttons all at their one place); the letter board and the
// answer row are in board() and row().
QList<ControlPlace> controls(Role window);

} // namespace design
