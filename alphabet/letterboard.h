// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "letters.h"
#include "twips.h"

#include <QFont>
#include <QObject>

#include <array>
#include <span>
#include <vector>

#include "imagecontrol.h"
class ArrowGroup;
class QLabel;
class QWidget;

// Where a window puts its letter board, pic7 and picz (twips).
struct BoardLayout
{
    std::array<int, 4> cellTops;
    std::array<int, 4> labelTops;
    int eCellWidth; // Е's cell is 15 twips narrower on some windows
    TwipsRect pic7;
    TwipsRect picz;
    bool placesLetters; // whether clicks on the cells and on pic7 place letters
};

// The 32 letter cells with their labels, pic7 and the blank-picture holder picz of one window.
// Every cell owns its own code picture, so no picture of one window stands on another.
class LetterBoard : public QObject
{
    Q_OBJECT

public:
    LetterBoard(QWidget *client, const BoardLayout &layout);

    ImageControl *cell(const Letter &letter) const;
    QLabel *label(const Letter &letter) const;
    ImageControl *pic7() const { return m_pic7; }
    ImageControl *picz() const { return m_picz; }
    // The 32 cells as a screen reader's pupil walks them, row by row.
    ArrowGroup *keyboard() const { return m_keyboard; }

    // The cells that spell a word given by alphabet numbers.
    std::vector<const ImageControl *> cells(QStringView word) const;

signals:
    // A letter cell or pic7 was clicked on a board that places letters.
    void sourceClicked(const ImageControl *source);

private:
    std::array<ImageControl *, 32> m_cells{};
    std::array<QLabel *, 32> m_labels{};
    ImageControl *m_pic7;
    ImageControl *m_picz;
    ArrowGroup *m_keyboard;
};

// Column left edges of every letter board, in twips.
inline constexpr std::array<int, 8> boardColumnLefts{240,  1680, 3120, 4560,
                                                     6000, 7440, 8880, 10200};
