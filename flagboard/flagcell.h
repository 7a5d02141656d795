// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QImage>

// A picture box of the flag board: a sunken frame showing its flag at natural size from the
// top-left of its inner area, cut off where the frame is too small. It has no action.
class FlagCell : public QFrame
{
    Q_OBJECT

public:
    // Shows the flag of the cell PicN; the empty cell shows nothing.
    FlagCell(int cellNumber, const QRect &place, QWidget *parent);

    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};
