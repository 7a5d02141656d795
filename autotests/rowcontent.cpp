// SPDX-License-Identifier: GPL-3.0-or-later
#include "rowcontent.h"

#include "answerrow.h"
#include "imagecontrol.h"
#include "letterboard.h"

#include <QWidget>

// Translates between alphabet numbers, letter cells and answer slots by way of the cells' object
// names, so that tests can compare a row with a plain list of numbers.
ImageControl *letterCell(const QWidget *window, int number)
{
    const Letter *letter = letterByNumber(number);
    return letter ? window->findChild<ImageControl *>(letter->cellName()) : nullptr;
}

const Letter *cellLetter(const ImageControl *control, const QWidget *window)
{
    // Any widget of the same window will do as the second argument, which lets rowContent() pass a
    // slot.
    if (!control || control->window() != window->window())
        return nullptr;
    for (const Letter &letter : letters())
        if (control->objectName() == letter.cellName())
            return &letter;
    return nullptr;
}

QList<int> rowContent(const LetterBoard *board, const AnswerRow *row)
{
    QList<int> numbers;
    for (int k = 1; k <= row->slotCount(); ++k) {
        if (row->isEmpty(k)) {
            numbers << 0;
            continue;
        }
        const ImageControl *source = row->slot(k)->shownSource();
        const Letter *letter = cellLetter(source, row->slot(k));
        // The name alone is not enough: the board must hand back the very same control for that
        // letter.
        numbers << (letter && board->cell(*letter) == source ? letter->number : -99);
    }
    return numbers;
}

QList<int> padded(QList<int> numbers, int size)
{
    while (numbers.size() < size)
        numbers << 0;
    return numbers;
}
