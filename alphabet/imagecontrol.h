// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picture.h"

#include <QWidget>

struct Letter;

// A picture on a window: its own picture, or the picture of another image control that it
// refers to (an answer slot showing a letter cell's code picture, never a copy of it). It takes
// no keyboard focus (but for a screen reader's pupil, see ArrowGroup) and reports a click once,
// also when the desktop sees a double click.
class ImageControl : public QWidget
{
    Q_OBJECT

public:
    explicit ImageControl(QWidget *parent = nullptr);

    void setPicture(const Picture &picture);
    const Picture &picture() const { return m_picture; }

    // Shows the picture of source (its own picture), or nothing when source is nullptr.
    void showPictureOf(const ImageControl *source);
    const ImageControl *shownSource() const { return m_source; }
    // What the control shows: the source's picture, or its own when it refers to none.
    const Picture &shownPicture() const;
    bool showsNoPicture() const { return shownPicture().isNull(); }

    void setStretch(bool stretch);
    // The device pixels a control of this size stretches its picture to.
    static QSize stretchedPixels(QSize controlSize, bool border, qreal ratio);
    void setBorder(bool border);
    bool hasBorder() const { return m_border; }

    // The letter a letter cell stands for, so a screen reader can name the cell and the slots
    // showing its picture; nullptr on every other control.
    void setLetter(const Letter *letter) { m_letter = letter; }
    const Letter *letter() const { return m_letter; }
    // An answer slot's place in its row, from 1, so a screen reader reads the row slot by
    // slot; 0 on every other control.
    void setPlace(int place) { m_place = place; }
    int place() const { return m_place; }
    // Whether anything listens to clicks here: a screen reader offers such a control as a button.
    bool isClickable() const;

signals:
    void clicked();
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    friend class ImageControlAccessible;

    QRect pictureRect() const;
    // Repaints and tells what it shows now, also to a screen reader that asked about the control.
    void pictureShown();

    Picture m_picture;
    const ImageControl *m_source = nullptr;
    const Letter *m_letter = nullptr;
    int m_place = 0;
    bool m_stretch = false;
    bool m_border = false;
    bool m_pressed = false;
    bool m_hasInterface = false; // a screen reader's interface to it has been made
};
