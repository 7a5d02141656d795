#include "flagcell.h"

#include "flags.h"

#include <QPainter>

FlagCell::FlagCell(int cellNumber, const QRect &place, QWidget *parent)
    : QFrame(parent), m_picture(drawFlag(cellNumber))
{
    setObjectName(QStringLiteral("Pic%1").arg(cellNumber));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setGeometry(place);
}

void FlagCell::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    const QRect inner = contentsRect();
    painter.setClipRect(inner);
    painter.drawImage(inner.topLeft(), m_picture);
}
