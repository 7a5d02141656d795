// SPDX-License-Identifier: GPL-3.0-or-later
#include "letterboard.h"

#include "arrowgroup.h"
#include "codepictures.h"
#include "codepixels.h"
#include "fonts.h"
#include "imagecontrol.h"

#include <QLabel>

namespace {

// One picture per letter and run; every window's cells take their own copy of it, and so share
// what is drawn from it for each cell size. The cells' own sizes at a pixel ratio of 1 come
// from the pixels made at build time.
const Picture &letterPicture(const Letter &letter)
{
    static std::array<Picture, 32> pictures;
    Picture &picture = pictures[size_t(boardIndex(letter))];
    if (picture.isNull())
        picture = codePicture(letter.code, letter.codePictureSize(), codePixelsOf(letter));
    return picture;
}

// The letter cells' size, and the labels' height; a label is as wide as its cell (twips).
constexpr int cellWidth = 1215;
constexpr int cellHeight = 615;
constexpr int labelHeight = 255;

// The letter labels' font.
QFont letterLabelFont()
{
    return designFont(QStringLiteral("Trebuchet MS"), 12, Bold);
}

// A letter cell's size on a board of this layout.
QSize cellSize(const BoardLayout &layout, const Letter &letter)
{
    return twipsSize(letter.number == 6 ? layout.eCellWidth : cellWidth, cellHeight);
}

} // namespace

LetterBoard::LetterBoard(QWidget *client, const BoardLayout &layout)
    : QObject(client), m_pic7(new ImageControl(client)), m_picz(new ImageControl(client))
{
    const QFont labelFont = letterLabelFont();
    for (const Letter &letter : letters()) {
        const int row = boardRow(letter) - 1;
        const int left = boardColumnLefts[size_t(boardColumn(letter) - 1)];
        const size_t index = size_t(boardIndex(letter));

        auto *label = new QLabel(letter.text(), client);
        label->setObjectName(letter.labelName());
        label->setGeometry(twipsRect(left, layout.labelTops[size_t(row)], cellWidth, labelHeight));
        label->setFont(labelFont);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_labels[index] = label;

        auto *cell = new ImageControl(client);
        cell->setObjectName(letter.cellName());
        cell->setGeometry(
            QRect(twipsPoint(left, layout.cellTops[size_t(row)]), cellSize(layout, letter)));
        cell->setPicture(letterPicture(letter));
        cell->setStretch(true);
        cell->setBorder(true);
        cell->setToolTip(letter.tooltipText());
        cell->setLetter(&letter);
        m_cells[index] = cell;
        if (layout.placesLetters)
            connect(cell, &ImageControl::clicked, this, [this, cell] { emit sourceClicked(cell); });
    }

    m_pic7->setObjectName(QStringLiteral("pic7"));
    m_pic7->setGeometry(layout.pic7.toRect());
    if (layout.placesLetters)
        connect(m_pic7, &ImageControl::clicked, this, [this] { emit sourceClicked(m_pic7); });

    m_picz->setObjectName(QStringLiteral("picz"));
    m_picz->setGeometry(layout.picz.toRect());
    m_picz->setToolTip(QStringLiteral("Ёрунда"));

    m_keyboard = new ArrowGroup(std::vector<ImageControl *>(m_cells.begin(), m_cells.end()), 8,
                                layout.placesLetters, this);
}

ImageControl *LetterBoard::cell(const Letter &letter) const
{
    return m_cells[size_t(boardIndex(letter))];
}

QLabel *LetterBoard::label(const Letter &letter) const
{
    return m_labels[size_t(boardIndex(letter))];
}

std::vector<const ImageControl *> LetterBoard::cells(QStringView word) const
{
    std::vector<const ImageControl *> cells;
    cells.reserve(size_t(word.size()));
    for (QChar character : word)
        if (const Letter *letter = letterOf(character))
            cells.push_back(cell(*letter));
    return cells;
}
