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

// What each flag shows, shape and colours, as a pupil who sees it would describe it; like the
// pictures, it names no letter and no meaning. Index: the cell number PicN.
constexpr const char *flagDescriptions[34] = {
    nullptr,
    "Косица, белая, с чёрным кругом",
    "Вымпел, белый, с чёрным квадратом у древка",
    "Вымпел, белый, с чёрной вертикальной полосой",
    "Флаг, белый, в тонкую чёрную косую штриховку",
    "Косица, сверху синяя, снизу белая",
    "Флаг из четырёх квадратов: вверху белый и чёрный, внизу чёрный и белый",
    "Косица, сверху белая, снизу чёрная",
    "Вымпел, белый, с чёрным контуром малого треугольника у древка",
    "Флаг, разделён по диагонали: вверху слева синий, внизу справа белый",
    "Вымпел, белый, с чёрным треугольником у древка",
    "Вымпел, белый, с чёрной полосой вдоль древка",
    "Флаг, белый, разделён на четыре горизонтальные полосы",
    "Косица, белая, с чёрным углом у выреза",
    "Флаг, белый, с синей полосой у древка",
    "Вымпел, чёрный",
    "Вымпел, сверху белый, снизу чёрный",
    "Флаг, белый, у древка синие и белые клетки",
    "Флаг, чёрный",
    "Вымпел, белый, с чёрным углом, обращённым к концу",
    "Вымпел, белый, с чёрным крестом у древка",
    "Косица, белая, с тонкой чёрной вертикальной линией у древка",
    "Флаг в синие и белые клетки, два ряда по четыре",
    "Флаг, белый, с чёрным ромбом",
    "Вымпел, белый, с чёрным контуром длинного треугольника",
    "Косица, чёрная, с узкими белыми полосами сверху и снизу",
    "Вымпел, белый, с чёрным кругом у древка",
    "Флаг из трёх горизонтальных полос: белая, синяя, белая",
    "Флаг, белый, разделён на три горизонтальные полосы: узкую, широкую, узкую",
    nullptr,
    "Вымпел, белый, с чёрной горизонтальной полосой",
    "Флаг, белый, с чёрным кругом посередине",
    "Флаг из четырёх квадратов: вверху чёрный и белый, внизу белый и чёрный",
    "Вымпел, белый, с чёрной полосой у древка и чёрной горизонтальной полосой",
};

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
    const char *description =
        cellNumber > 0 && cellNumber < 34 ? flagDescriptions[cellNumber] : nullptr;
    setAccessibleName(m_picture.isNull() || !description ? QStringLiteral("пустая клетка")
                                                         : QString::fromUtf8(description));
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
