// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <span>
#include <vector>

#include "imagecontrol.h"
class ArrowGroup;
class QWidget;

// Where a window puts its answer row and the two lines around it (twips).
struct RowLayout
{
    std::span<const int> slotLefts;
    int slotTop;
    int slotWidth;
    int slotHeight;
    int fillable;  // slots 1..fillable take letters; later slots stay empty for good
    int stretched; // slots 1..stretched stretch a picture to the slot
    int line1Top;  // Line1 above the row
    int line3Top;  // Line3 below it
    int lineRight; // both lines run from the left edge to here
};

// The answer slots Image1..ImageN of one window. A slot is empty while it shows the blank
// picture of the window's picz; a letter in it is the letter cell it refers to.
class AnswerRow : public QObject
{
    Q_OBJECT

public:
    AnswerRow(QWidget *client, const RowLayout &layout, const ImageControl *blank);

    int slotCount() const { return int(m_slots.size()); }
    int fillableCount() const { return m_fillable; }
    // Slot k, 1-based.
    ImageControl *slot(int k) const { return m_slots[size_t(k - 1)]; }
    bool isEmpty(int k) const;
    // The slots as a screen reader's pupil reads them, one by one.
    ArrowGroup *keyboard() const { return m_keyboard; }

    // Puts the source's picture into the first empty fillable slot and returns that slot;
    // with no empty slot left shows the no-room box and returns nullptr. A screen reader hears
    // where the letter went, and when the row is full.
    ImageControl *place(const ImageControl *source);
    // Every fillable slot shows the blank picture again; visibility stays as it is.
    void clear();
    // True when slot i shows the picture of word[i] for every i; later slots are not looked at.
    bool matches(std::span<const ImageControl *const> word) const;

    // The decoding display: slots 1..n show the word's pictures and are shown, the rest hidden.
    void display(std::span<const ImageControl *const> word);
    void setSlotsVisible(bool visible);

private:
    std::vector<ImageControl *> m_slots;
    int m_fillable;
    const ImageControl *m_blank;
    ArrowGroup *m_keyboard;
};
