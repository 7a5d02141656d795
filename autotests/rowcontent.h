// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class AnswerRow;
class ImageControl;
class LetterBoard;
struct Letter;
class QWidget;

// The letter cell of a window by alphabet number, found by its name as a pupil sees the board;
// nullptr where no letter has that number.
ImageControl *letterCell(const QWidget *window, int number);

// The letter whose cell `control` is, read from its name, when it is a control of `window`;
// nullptr for any other control.
const Letter *cellLetter(const ImageControl *control, const QWidget *window);

// Slot by slot: the alphabet number of the letter a slot holds, read back through the name of
// the letter cell it refers to; 0 for an empty slot, -99 for a picture that is no cell of the
// board.
QList<int> rowContent(const LetterBoard *board, const AnswerRow *row);

// The numbers, with empty slots (0) after them up to size.
QList<int> padded(QList<int> numbers, int size);
