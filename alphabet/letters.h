// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

#include <array>
#include <span>
#include <string_view>

// One of the 32 letters of the trainer's alphabet, А to Я without Ё.
struct Letter
{
    char16_t letter;
    int number;            // place in the alphabet with Ё counted as 7, so 7 is never used
    std::string_view code; // Russian Morse code: '.' a dot, '-' a dash
    const char *tooltip;   // UTF-8, or nullptr when the letter has none

    QString text() const { return QString(QChar(letter)); }
    QString tooltipText() const { return tooltip ? QString::fromUtf8(tooltip) : QString(); }
    // The letter cell's name: PicN, and pic6 for Е.
    QString cellName() const;
    QString labelName() const;
    QSize codePictureSize() const;
    // The code in words, as a screen reader speaks it: "точка тире".
    QString codeInWords() const;
};

// The 32 letters in board order: row 1 holds А..З, row 4 Ш..Я.
std::span<const Letter, 32> letters();

// The letter with the given alphabet number, or nullptr (7 and numbers outside 1..33).
const Letter *letterByNumber(int number);

// The letter written as the character, in either case, or nullptr (Ё and anything else).
const Letter *letterOf(QChar character);

// The letter at board row 1..4 and column 1..8, or nullptr.
const Letter *letterAt(int row, int column);

// Board place of a letter: 0..31 in board order, or row and column 1-based.
int boardIndex(const Letter &letter);
int boardRow(const Letter &letter);
int boardColumn(const Letter &letter);
