#include "codepictures.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>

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

// Lays out and paints the code on the canvas of the given size, in the canvas's own pixels.
void paintCode(QPainter &painter, std::string_view code, QSize size)
{
    if (code.empty())
        return;
    const Geometry &g = size.width() < 300 ? smallElements : largeElements;
    const Layout layout = layOut(code, size.width(), g);
    const int line = elementLine(size.height());

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    double x = layout.left;
    for (char element : code) {
        const int left = int(std::lround(x));
        if (element == '.') {
            painter.drawEllipse(QRect(left, line - g.dotHeight / 2, layout.dotWidth, g.dotHeight));
            x += layout.dotWidth;
        } else {
            painter.drawRect(
                QRect(left, line - g.dashThickness / 2, layout.dashLength, g.dashThickness));
            x += layout.dashLength;
        }
        x += layout.gap;
    }
}

} // namespace

Picture codePicture(std::string_view code, QSize size)
{
    return Picture(size, [code = std::string(code), size](QPainter &painter) {
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        paintCode(painter, code, size);
    });
}

QImage drawCodePicture(std::string_view code, QSize size)
{
    return codePicture(code, size).image();
}
