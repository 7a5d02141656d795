#pragma once

#include <QList>

class AnswerRow;
class LetterBoard;

// Slot by slot: the alphabet number of the letter a slot holds, read back through the letter
// cell it refers to; 0 for an empty slot, -99 for a picture that is no cell of the board.
QList<int> rowContent(const LetterBoard *board, const AnswerRow *row);

// The numbers, with empty slots (0) after them up to size.
QList<int> padded(QList<int> numbers, int size);
