// SPDX-License-Identifier: GPL-3.0-or-later
#include "flagcell.h"

#include "flags.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>
#include <tuple>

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

// The sunken panel of `lineWidth` around `box`, as the shading qDrawShadePanel strokes it
// filled in rows and columns: the dark top and left edges first, then the light bottom and
// right ones over them, every line a pixel thick and reaching its last pixel.
void fillSunkenPanel(QPainter &painter, const QRect &box, int lineWidth, const QPalette &palette)
{
    const int x = box.x(), y = box.y(), w = box.width(), h = box.height();
    const QColor dark = palette.dark().color();
    const QColor light = palette.light().color();
    for (int i = 0; i < lineWidth; ++i) {
        painter.fillRect(x, y + i, w - 1 - i, 1, dark);
        painter.fillRect(x + i, y + lineWidth - i, 1, h - 1 - lineWidth + i, dark);
    }
    for (int i = 0; i < lineWidth; ++i) {
        painter.fillRect(x + i, y + h - 1 - i, w - i, 1, light);
        painter.fillRect(x + w - 1 - i, y + i, 1, h - lineWidth - i, light);
    }
}

// Whether filling the panel gives the style's own frame for cells like `option`'s, pixel for
// pixel: drawn both ways once for each style, palette and size the board shows, as a style
// may draw a panel its own way. The style strokes the panel's lines one by one, which costs
// some thirty times more than filling them.
bool panelFillsAsStyleDraws(const QFrame &cell, const QStyleOptionFrame &option)
{
    using Key = std::tuple<const QStyle *, const QMetaObject *, qint64, int, int, int, int, int>;
    // Only the user-interface thread paints.
    static Key checked;
    static bool same = false;
    const Key key{cell.style(),
                  cell.style()->metaObject(),
                  option.palette.cacheKey(),
                  int(option.palette.currentColorGroup()),
                  option.rect.width(),
                  option.rect.height(),
                  option.lineWidth,
                  int(option.state)};
    if (key == checked)
        return same;
    QImage drawn(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    QImage filled = drawn;
    drawn.fill(Qt::transparent);
    filled.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        cell.style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, &cell);
    }
    {
        QPainter painter(&filled);
        fillSunkenPanel(painter, option.rect, option.lineWidth, option.palette);
    }
    checked = key;
    same = drawn == filled;
    return same;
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
    QStyleOptionFrame option;
    initStyleOption(&option);
    // In whole pixels of its own the panel is filled where that gives the style's pixels.
    const QTransform &toDevice = painter.deviceTransform();
    if (option.frameShape == QFrame::Panel && (option.state & QStyle::State_Sunken) &&
        toDevice.type() <= QTransform::TxTranslate && toDevice.dx() == std::round(toDevice.dx()) &&
        toDevice.dy() == std::round(toDevice.dy()) && painter.device()->devicePixelRatio() == 1 &&
        option.rect.topLeft() == QPoint(0, 0) && panelFillsAsStyleDraws(*this, option))
        fillSunkenPanel(painter, option.rect, option.lineWidth, option.palette);
    else
        drawFrame(&painter);
    if (m_picture.isNull())
        return;
    const QRect inner = contentsRect();
    painter.setClipRect(inner);
    painter.drawImage(inner.topLeft(), m_picture);
}
