// SPDX-License-Identifier: GPL-3.0-or-later
#include "flagcell.h"

#include "flags.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace {

// A screen reader hears a flag cell as a picture, not as a frame.
QAccessibleInterface *flagCellInterface(const QString &className, QObject *object)
{
    if (className != QLatin1String(FlagCell::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
}

void installFlagCellAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(flagCellInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

FlagCell::FlagCell(int cellNumber, const QRect &place, QWidget *parent)
    : QFrame(parent), m_picture(drawFlag(cellNumber))
{
    setObjectName(QStringLiteral("Pic%1").arg(cellNumber));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setGeometry(place);
    // Before the name: naming makes Qt look up the cell's accessible interface.
    installFlagCellAccessibility();
    // A reader says what a sighted pupil sees: the flag's shape and colours, never its meaning.
    const char *description = flagDescription(cellNumber);
    setAccessibleName(description ? QString::fromUtf8(description)
                                  : QStringLiteral("пустая клетка"));
}

void FlagCell::paintEvent(QPaintEvent *)
{
    // One painter for the frame and the flag: the board's first paint opens one per cell.
    QPainter painter(this);
    drawFrame(&painter);
    if (m_picture.isNull())
        return;
    const QRect inner = contentsRect();
    painter.setClipRect(inner);
    painter.drawImage(inner.topLeft(), m_picture);
}
