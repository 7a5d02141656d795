// SPDX-License-Identifier: GPL-3.0-or-later
#include "codepictures.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>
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

// Lays out and paints the code of a picture of the given size on a canvas of `pixels`, in the
// canvas's pixels, every edge of an element on a whole pixel.
void paintCode(QPainter &painter, std::string_view code, QSize size, QSize pixels)
{
    if (code.empty() || size.isEmpty())
        return;
    const Geometry &g = size.width() < 300 ? smallElements : largeElements;
    const double scaleX = double(pixels.width()) / size.width();
    const double scaleY = double(pixels.height()) / size.height();
    const double line = elementLine(size.height()) * scaleY;
    const int dotHeight = std::max(1, int(std::lround(g.dotHeight * scaleY)));
    const int dashThickness = std::max(1, int(std::lround(g.dashThickness * scaleY)));
    const int dotTop = int(std::lround(line - dotHeight / 2.0));
    const int dashTop = int(std::lround(line - dashThickness / 2.0));

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const Mark &mark : placeMarks(code, layOut(code, size.width(), g), scaleX)) {
        if (mark.kind == '.')
            painter.drawEllipse(QRectF(mark.left, dotTop, mark.width, dotHeight));
        else
            painter.drawRect(QRect(mark.left, dashTop, mark.width, dashThickness));
    }
}

} // namespace

Picture codePicture(std::string_view code, QSize size)
{
    return Picture(size, [code = std::string(code), size](QPainter &painter, QSize pixels) {
        painter.fillRect(QRect(QPoint(0, 0), pixels), Qt::white);
        paintCode(painter, code, size, pixels);
    });
}

QImage drawCodePicture(std::string_view code, QSize size)
{
    return codePicture(code, size).image();
}
