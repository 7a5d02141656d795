// SPDX-License-Identifier: GPL-3.0-or-later
#include "codepictures.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Element sizes and spacing, in pixels, for one kind of canvas.
struct Geometry
{
    int dotWidth;
    int dotHeight;
    int dashLength;
    int dashThickness;
    int pairGap;        // between the two elements of a centred one- or two-element code
    int margin;         // left and right of a longer code
    int tightMargin;    // used only when the elements do not fit within margin
    int widestGap;      // a short code with room to spare stays this close and is centred
    int comfortableGap; // dashes are shortened before gaps go below this
    int narrowestGap;   // dots are narrowed before gaps go below this
    int shortestDash;   // still several times its thickness, so it reads as a bar
    int narrowestDot;   // still clearly taller than wide
};

constexpr Geometry largeElements{70, 80, 100, 17, 30, 12, 5, 60, 14, 5, 66, 58};
constexpr Geometry smallElements{42, 53, 79, 13, 20, 7, 3, 36, 8, 3, 40, 35};

// Widths chosen for one code: every dot and every dash of a picture is the same size.
struct Layout
{
    int dotWidth;
    int dashLength;
    double gap;
    double left;
};

Layout layOut(std::string_view code, int canvasWidth, const Geometry &g)
{
    const int count = int(code.size());
    const int dots = int(std::count(code.begin(), code.end(), '.'));
    const int dashes = count - dots;
    const int gaps = std::max(count - 1, 1);
    Layout layout{g.dotWidth, g.dashLength, double(g.pairGap), 0.0};
    const auto elementsWidth = [&] { return dots * layout.dotWidth + dashes * layout.dashLength; };
    const auto centre = [&] {
        layout.left = (canvasWidth - elementsWidth() - (count - 1) * layout.gap) / 2.0;
        return layout;
    };

    if (count <= 2)
        return centre();

    // Spread the elements over the width; squeeze dashes, then margins, then dots, in that
    // order, so that the shapes stay recognisable for as long as possible.
    int room = canvasWidth - 2 * g.margin;
    layout.gap = std::min(double(g.widestGap), double(room - elementsWidth()) / gaps);
    if (layout.gap < g.comfortableGap && dashes > 0) {
        const int fitting = (room - dots * layout.dotWidth - gaps * g.comfortableGap) / dashes;
        layout.dashLength = std::clamp(fitting, g.shortestDash, g.dashLength);
        layout.gap = double(room - elementsWidth()) / gaps;
    }
    if (layout.gap < g.narrowestGap) {
        room = canvasWidth - 2 * g.tightMargin;
        layout.gap = double(room - elementsWidth()) / gaps;
    }
    if (layout.gap < g.narrowestGap && dots > 0) {
        const int fitting = (room - dashes * layout.dashLength - gaps * g.narrowestGap) / dots;
        layout.dotWidth = std::clamp(fitting, g.narrowestDot, g.dotWidth);
        layout.gap = double(room - elementsWidth()) / gaps;
    }
    // A code longer than any letter's runs off the right edge rather than overlapping itself.
    layout.gap = std::max(layout.gap, double(g.narrowestGap));
    if (elementsWidth() + gaps * layout.gap > canvasWidth - 2 * g.tightMargin) {
        layout.left = g.tightMargin;
        return layout;
    }
    return centre();
}

// The element line of the 143- and 166-pixel canvases (y 59 and 75), extended to other heights.
int elementLine(int canvasHeight)
{
    return std::clamp(59 + (canvasHeight - 143) * 16 / 23, canvasHeight / 4, canvasHeight / 2);
}

// One element as drawn: the kind and the pixel columns [left, left + width) it fills.
struct Mark
{
    char kind;
    int left;
    int width;
};

// Puts the laid-out elements on whole pixel columns of a canvas drawn `scale` times the
// picture's size. Every dot has one width and every dash another, longer one, so the two differ
// in width as well as in shape; together they keep the span and the middle of the layout.
// Every gap keeps at least one clear column: where rounding would close one, the elements give
// up columns for it, the dashes first for as long as they stay longer than the dots.
std::vector<Mark> placeMarks(std::string_view code, const Layout &layout, double scale)
{
    const int count = int(code.size());
    const int dots = int(std::count(code.begin(), code.end(), '.'));
    const int dashes = count - dots;
    const int gaps = count - 1;
    int dot = std::max(1, int(std::lround(layout.dotWidth * scale)));
    int dash = std::max(1, int(std::lround(layout.dashLength * scale)));
    if (dots > 0 && dashes > 0 && dot >= dash) {
        dot = std::max(1, dash - 1);
        dash = dot + 1;
    }

    const double span = dots * layout.dotWidth + dashes * layout.dashLength + gaps * layout.gap;
    const double middle = (layout.left + span / 2) * scale;
    const int columns =
        int(std::lround((layout.left + span) * scale)) - int(std::lround(layout.left * scale));
    int gapColumns = columns - dots * dot - dashes * dash;
    while (gaps > 0 && gapColumns < gaps) {
        if (dashes > 0 && dash - 1 > (dots > 0 ? dot : 0)) {
            --dash;
            gapColumns += dashes;
        } else if (dots > 0 && dot > 1) {
            --dot;
            gapColumns += dots;
        } else {
            break;
        }
    }
    gapColumns = gaps > 0 ? std::max(gapColumns, 0) : 0;

    std::vector<Mark> marks;
    const int width = dots * dot + dashes * dash + gapColumns;
    int left = int(std::lround(middle - width / 2.0));
    for (int i = 0; i < count; ++i) {
        const char kind = code[std::size_t(i)];
        marks.push_back({kind, left, kind == '.' ? dot : dash});
        left += marks.back().width;
        if (i < gaps)
            left += (i + 1) * gapColumns / gaps - i * gapColumns / gaps;
    }
    return marks;
}

// Where the elements of a picture of the given size go on a canvas of `pixels`, in the
// canvas's pixels, every edge of an element on a whole pixel.
struct Elements
{
    int dotTop;
    int dotHeight;
    int dashTop;
    int dashThickness;
    std::vector<Mark> marks;
};

Elements placeElements(std::string_view code, QSize size, QSize pixels)
{
    if (code.empty() || size.isEmpty())
        return {};
    const Geometry &g = size.width() < 300 ? smallElements : largeElements;
    const double scaleX = double(pixels.width()) / size.width();
    const double scaleY = double(pixels.height()) / size.height();
    const double line = elementLine(size.height()) * scaleY;
    const int dotHeight = std::max(1, int(std::lround(g.dotHeight * scaleY)));
    const int dashThickness = std::max(1, int(std::lround(g.dashThickness * scaleY)));
    return {int(std::lround(line - dotHeight / 2.0)), dotHeight,
            int(std::lround(line - dashThickness / 2.0)), dashThickness,
            placeMarks(code, layOut(code, size.width(), g), scaleX)};
}

void paintCode(QPainter &painter, std::string_view code, QSize size, QSize pixels)
{
    const Elements e = placeElements(code, size, pixels);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const Mark &mark : e.marks) {
        if (mark.kind == '.')
            painter.drawEllipse(QRectF(mark.left, e.dotTop, mark.width, e.dotHeight));
        else
            painter.drawRect(QRect(mark.left, e.dashTop, mark.width, e.dashThickness));
    }
}

// A dot of the given size as the antialiased painter draws it on white, kept for every picture
// that has dots of that size: the painter's dot depends on its size alone, as every dot's
// edges lie on whole pixels, and it stays within its box.
const QImage &dotStamp(QSize dot)
{
    // Only the user-interface thread draws pictures.
    static std::map<std::pair<int, int>, QImage> stamps;
    QImage &stamp = stamps[{dot.width(), dot.height()}];
    if (stamp.isNull()) {
        // Drawn a pixel in from the canvas's edges, as in a picture, where the canvas's edge
        // cuts no thin dot.
        QImage drawn(dot + QSize(2, 2), QImage::Format_RGB32);
        drawn.fill(Qt::white);
        {
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawEllipse(QRectF(QPointF(1, 1), QSizeF(dot)));
        }
        stamp = drawn.copy(QRect(QPoint(1, 1), dot));
    }
    return stamp;
}

// Copies `from` (of the same format) into `to` at `at`, cut to `to`.
void place(QImage &to, const QImage &from, QPoint at)
{
    const QRect target = QRect(at, from.size()) & to.rect();
    for (int y = target.top(); y <= target.bottom(); ++y)
        std::memcpy(reinterpret_cast<QRgb *>(to.scanLine(y)) + target.left(),
                    reinterpret_cast<const QRgb *>(from.constScanLine(y - at.y())) +
                        (target.left() - at.x()),
                    std::size_t(target.width()) * sizeof(QRgb));
}

// The picture for a canvas of `pixels` as paintCode draws it with antialiasing, pixel for
// pixel, made without a painter: the canvas filled, the dashes filled in, and every dot the
// one stamp of its size.
QImage renderCode(std::string_view code, QSize size, QSize pixels)
{
    const Elements e = placeElements(code, size, pixels);
    const QRect inside = QRect(QPoint(0, 0), pixels).adjusted(1, 1, -1, -1);
    for (const Mark &mark : e.marks) {
        // A dot the canvas's edge cuts, or one of a pixel or two, comes out of the painter
        // otherwise, by a shade: the painter draws those pictures.
        const QRect box(mark.left, e.dotTop, mark.width, e.dotHeight);
        if (mark.kind == '.' && (box.width() < 3 || box.height() < 3 || !inside.contains(box)))
            return paintCodePicture(code, size, pixels);
    }
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (const Mark &mark : e.marks) {
        if (mark.kind == '.') {
            place(image, dotStamp(QSize(mark.width, e.dotHeight)), QPoint(mark.left, e.dotTop));
        } else {
            const QRect dash =
                QRect(mark.left, e.dashTop, mark.width, e.dashThickness) & image.rect();
            for (int y = dash.top(); y <= dash.bottom(); ++y)
                std::fill_n(reinterpret_cast<QRgb *>(image.scanLine(y)) + dash.left(), dash.width(),
                            qRgb(0, 0, 0));
        }
    }
    return image;
}

} // namespace

Picture codePicture(std::string_view code, QSize size, std::span<const CodePixels> made)
{
    const std::string kept(code);
    return Picture(
        size,
        [kept, size](QPainter &painter, QSize pixels) {
            painter.fillRect(QRect(QPoint(0, 0), pixels), Qt::white);
            paintCode(painter, kept, size, pixels);
        },
        [kept, size, made](QSize pixels) {
            for (const CodePixels &canvas : made)
                if (canvas.width == pixels.width() && canvas.height == pixels.height())
                    return QImage(reinterpret_cast<const uchar *>(canvas.pixels), canvas.width,
                                  canvas.height, canvas.width * 4, QImage::Format_RGB32);
            return renderCode(kept, size, pixels);
        });
}

QImage drawCodePicture(std::string_view code, QSize size)
{
    return codePicture(code, size).image();
}

QImage paintCodePicture(std::string_view code, QSize size, QSize pixels)
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCode(painter, code, size, pixels);
    return image;
}
