#include "rowcontent.h"

#include "answerrow.h"
#include "imagecontrol.h"
#include "letterboard.h"

QList<int> rowContent(const LetterBoard *board, const AnswerRow *row)
{
    QList<int> numbers;
    for (int k = 1; k <= row->slotCount(); ++k) {
        if (row->isEmpty(k)) {
            numbers << 0;
            continue;
        }
        const Letter *letter = board->letterOf(row->slot(k)->shownSource());
        numbers << (letter ? letter->number : -99);
    }
    return numbers;
}

QList<int> padded(QList<int> numbers, int size)
{
    while (numbers.size() < size)
        numbers << 0;
    return numbers;
}
