#include "flags.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr int Width = 92;
constexpr int Height = 41;
constexpr int Right = Width - 1;
constexpr int Bottom = Height - 1;
constexpr int Middle = 20;

constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb Blue = qRgb(0, 0, 255);

enum class Outline { Rectangle, Pennant, SwallowTail };

// Where the swallow tail's notch reaches in: its apex on the middle row.
constexpr QPoint NotchApex(64, Middle);

// num / den rounded to the nearest integer, halves away from zero, so that a line and its
// mirror image cover mirrored pixels.
constexpr int roundDiv(int num, int den)
{
    return num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den));
}

// Calls plot(x, y) for every pixel of the one-pixel line from a to b: one pixel for each step
// along the longer axis, as an aliased line is drawn.
template <typename Plot> void forEachLinePixel(QPoint a, QPoint b, Plot plot)
{
    const int dx = b.x() - a.x();
    const int dy = b.y() - a.y();
    const int steps = std::max({std::abs(dx), std::abs(dy), 1});
    for (int i = 0; i <= steps; ++i)
        plot(a.x() + roundDiv(i * dx, steps), a.y() + roundDiv(i * dy, steps));
}

// The row of a line that is longer across than high, at column x; the same pixel that
// forEachLinePixel() plots in that column.
int lineRowAt(QPoint a, QPoint b, int x)
{
    return a.y() + roundDiv(std::abs(x - a.x()) * (b.y() - a.y()), std::abs(b.x() - a.x()));
}

// A flag picture under construction: everything painted stays inside the outline, and the
// black outline is drawn last, so bands and halves run up to it.
class Flag
{
public:
    Flag(Outline outline, QRgb field)
        : m_outline(outline), m_inside(insideOf(outline)),
          m_image(Width, Height, QImage::Format_RGB32),
          m_pixels(reinterpret_cast<QRgb *>(m_image.bits())),
          m_stride(int(m_image.bytesPerLine() / sizeof(QRgb)))
    {
        m_image.fill(White);
        if (field != White)
            paint(field, [](int, int) { return true; });
    }

    template <typename Area> Flag &paint(QRgb colour, Area area)
    {
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                if (m_inside[size_t(y * Width + x)] && area(x, y))
                    set(x, y, colour);
            }
        }
        return *this;
    }

    Flag &box(int left, int top, int right, int bottom, QRgb colour = Black)
    {
        for (int y = std::max(top, 0); y <= std::min(bottom, Bottom); ++y)
            for (int x = std::max(left, 0); x <= std::min(right, Right); ++x)
                plot(x, y, colour);
        return *this;
    }

    Flag &line(QPoint a, QPoint b)
    {
        forEachLinePixel(a, b, [this](int x, int y) { plot(x, y, Black); });
        return *this;
    }

    // A black band `width` pixels wide along each row, whose right edge is the line a-b.
    Flag &bandLeftOf(QPoint a, QPoint b, int width)
    {
        forEachLinePixel(a, b, [=, this](int x, int y) {
            for (int i = 0; i < width; ++i)
                plot(x - i, y, Black);
        });
        return *this;
    }

    // A black band exactly `width` pixels wide on every row the line a-b crosses, whose right
    // edge is the line's rightmost pixel on that row: where the line takes two pixels of a
    // row, both lie inside the band.
    Flag &rowBandLeftOf(QPoint a, QPoint b, int width)
    {
        std::array<int, Height> rightmost;
        rightmost.fill(-1);
        forEachLinePixel(a, b, [&](int x, int y) {
            if (y >= 0 && y < Height)
                rightmost[size_t(y)] = std::max(rightmost[size_t(y)], x);
        });
        for (int y = 0; y < Height; ++y)
            for (int i = 0; rightmost[size_t(y)] >= 0 && i < width; ++i)
                plot(rightmost[size_t(y)] - i, y, Black);
        return *this;
    }

    // A black disc `across` pixels wide, centred on the pixel (x, y) when that width is odd
    // and on the corner between pixels x - 1 and x when it is even.
    Flag &disc(int centreX, int centreY, int across)
    {
        // In half pixels, so that pixel centres and both kinds of disc centre are whole.
        const int cx = 2 * centreX + across % 2;
        const int cy = 2 * centreY + across % 2;
        return paint(Black, [=](int x, int y) {
            const int dx = 2 * x + 1 - cx;
            const int dy = 2 * y + 1 - cy;
            return dx * dx + dy * dy <= across * across;
        });
    }

    QImage finish()
    {
        const auto edge = [this](QPoint a, QPoint b) {
            forEachLinePixel(a, b, [this](int x, int y) { set(x, y, Black); });
        };
        switch (m_outline) {
        case Outline::Rectangle:
            edge({0, 0}, {Right, 0});
            edge({Right, 0}, {Right, Bottom});
            edge({Right, Bottom}, {0, Bottom});
            edge({0, Bottom}, {0, 0});
            break;
        case Outline::Pennant:
            edge({0, 0}, {0, Bottom});
            edge({0, 0}, {Right, Middle});
            edge({0, Bottom}, {Right, Middle});
            break;
        case Outline::SwallowTail:
            edge({0, 0}, {0, Bottom});
            edge({0, 0}, {Right - 1, 0});
            edge({0, Bottom}, {Right - 1, Bottom});
            edge({Right - 1, 0}, NotchApex);
            edge({Right - 1, Bottom}, NotchApex);
            break;
        }
        return m_image;
    }

private:
    using Mask = std::array<bool, size_t(Width *Height)>;

    // Which pixels lie strictly inside an outline, worked out once for each of the three.
    static const Mask &insideOf(Outline outline)
    {
        static std::array<Mask, 3> masks;
        static std::array<bool, 3> made{};
        Mask &mask = masks[size_t(outline)];
        if (!made[size_t(outline)]) {
            for (int y = 0; y < Height; ++y)
                for (int x = 0; x < Width; ++x)
                    mask[size_t(y * Width + x)] = inside(outline, x, y);
            made[size_t(outline)] = true;
        }
        return mask;
    }

    // Strictly inside the outline; the outline's own pixels are drawn by finish().
    static bool inside(Outline outline, int x, int y)
    {
        if (x <= 0 || y <= 0 || x >= Right || y >= Bottom)
            return false;
        switch (outline) {
        case Outline::Rectangle:
            return true;
        case Outline::Pennant: {
            const int top = lineRowAt({0, 0}, {Right, Middle}, x);
            const int bottom = lineRowAt({0, Bottom}, {Right, Middle}, x);
            return y > top && y < bottom;
        }
        case Outline::SwallowTail: {
            if (x < NotchApex.x())
                return true;
            const int upper = lineRowAt({Right - 1, 0}, NotchApex, x);
            const int lower = lineRowAt({Right - 1, Bottom}, NotchApex, x);
            return y < upper || y > lower;
        }
        }
        return false;
    }

    void plot(int x, int y, QRgb colour)
    {
        if (x >= 0 && y >= 0 && x < Width && y < Height && m_inside[size_t(y * Width + x)])
            set(x, y, colour);
    }

    // Straight into the image's own pixels: QImage::setPixel() checks and detaches each time.
    void set(int x, int y, QRgb colour) { m_pixels[y * m_stride + x] = colour; }

    Outline m_outline;
    const Mask &m_inside;
    QImage m_image;
    QRgb *m_pixels;
    int m_stride;
};

} // namespace

QImage drawFlag(int cellNumber)
{
    using enum Outline;
    const auto above = [](int row) { return [row](int, int y) { return y < row; }; };
    const auto below = [](int row) { return [row](int, int y) { return y > row; }; };

    switch (cellNumber) {
    case 1:
        return Flag(SwallowTail, White).disc(30, 20, 16).finish();
    case 2:
        return Flag(Pennant, White).box(0, 15, 10, 26).finish();
    case 3:
        return Flag(Pennant, White).box(15, 0, 30, Bottom).finish();
    case 4: {
        // Thin lines rising six rows for every five columns (about 50 degrees), given by where
        // they cross row 1; the last three enter the picture further down.
        Flag flag(Rectangle, White);
        for (int x : {15, 27, 40, 53, 67, 79, 92, 105, 118})
            flag.line({x, 1}, {x - 35, 43});
        return flag.finish();
    }
    case 5:
        return Flag(SwallowTail, White).paint(Blue, above(20)).line({0, 20}, NotchApex).finish();
    case 6:
        return Flag(Rectangle, White)
            .box(45, 0, Right, 20)
            .box(0, 20, 45, Bottom)
            .line({45, 0}, {45, Bottom})
            .line({0, 20}, {Right, 20})
            .finish();
    case 7:
        return Flag(SwallowTail, White).paint(Black, below(20)).line({0, 20}, NotchApex).finish();
    case 8:
        return Flag(Pennant, White).line({0, 5}, {22, 19}).line({0, 32}, {22, 19}).finish();
    case 9: {
        const QPoint lowerLeft(0, Bottom);
        const QPoint upperRight(Right, 0);
        return Flag(Rectangle, White)
            .paint(Blue, [=](int x, int y) { return y < lineRowAt(lowerLeft, upperRight, x); })
            .line(lowerLeft, upperRight)
            .finish();
    }
    case 10: {
        const QPoint apex(34, 20);
        return Flag(Pennant, White)
            .paint(Black,
                   [=](int x, int y) {
                       return x <= apex.x() && y >= lineRowAt({0, 0}, apex, x) &&
                              y <= lineRowAt({0, Bottom}, apex, x);
                   })
            .finish();
    }
    case 11:
        return Flag(Pennant, White).box(0, 0, 10, Bottom).finish();
    case 12:
        return Flag(Rectangle, White)
            .line({0, 10}, {Right, 10})
            .line({0, 20}, {Right, 20})
            .line({0, 30}, {Right, 30})
            .finish();
    case 13:
        return Flag(SwallowTail, White)
            .rowBandLeftOf({Right - 1, 0}, NotchApex, 12)
            .rowBandLeftOf({Right - 1, Bottom}, NotchApex, 12)
            .finish();
    case 14:
        return Flag(Rectangle, White)
            .box(1, 0, 20, Bottom, Blue)
            .line({21, 0}, {21, Bottom})
            .finish();
    case 15:
        return Flag(Pennant, Black).finish();
    case 16:
        return Flag(Pennant, White).paint(Black, below(20)).line({0, 20}, {Right, 20}).finish();
    case 17:
        return Flag(Rectangle, White)
            .box(21, 0, 45, 20, Blue)
            .box(0, 20, 21, Bottom, Blue)
            .line({21, 0}, {21, Bottom})
            .line({0, 20}, {45, 20})
            .line({45, 0}, {45, Bottom})
            .finish();
    case 18:
        return Flag(Rectangle, Black).finish();
    case 19:
        return Flag(Pennant, White)
            .bandLeftOf({0, 0}, {34, 20}, 11)
            .bandLeftOf({0, Bottom}, {34, 20}, 11)
            .finish();
    case 20:
        return Flag(Pennant, White).box(7, 12, 11, 28).box(0, 18, 17, 22).finish();
    case 21:
        return Flag(SwallowTail, White).line({17, 0}, {17, Bottom}).finish();
    case 22:
        return Flag(Rectangle, White)
            .box(0, 0, 21, 20, Blue)
            .box(45, 0, 67, 20, Blue)
            .box(21, 20, 45, Bottom, Blue)
            .box(67, 20, Right, Bottom, Blue)
            .line({21, 0}, {21, Bottom})
            .line({45, 0}, {45, Bottom})
            .line({67, 0}, {67, Bottom})
            .line({0, 20}, {Right, 20})
            .finish();
    case 23:
        // Corners at the middles of the edges: (45.5, 0), (91, 20), (45.5, 40) and (0, 20).
        return Flag(Rectangle, White)
            .paint(Black,
                   [](int x, int y) {
                       return 2 * Middle * std::abs(2 * x - Right) +
                                  2 * Right * std::abs(y - Middle) <=
                              2 * Right * Middle;
                   })
            .finish();
    case 24:
        return Flag(Pennant, White).line({0, 8}, {62, 20}).line({0, 33}, {62, 20}).finish();
    case 25:
        return Flag(SwallowTail, Black)
            .box(0, 1, Right, 3, White)
            .box(0, 37, Right, 39, White)
            .finish();
    case 26:
        return Flag(Pennant, White).disc(12, 20, 12).finish();
    case 27:
        return Flag(Rectangle, White)
            .box(0, 10, Right, 30, Blue)
            .line({0, 10}, {Right, 10})
            .line({0, 30}, {Right, 30})
            .finish();
    case 28:
        return Flag(Rectangle, White)
            .line({0, 10}, {Right, 10})
            .line({0, 30}, {Right, 30})
            .finish();
    case 30:
        return Flag(Pennant, White).box(0, 12, Right, 28).finish();
    case 31:
        return Flag(Rectangle, White).disc(44, 20, 17).finish();
    case 32:
        return Flag(Rectangle, White)
            .box(0, 0, 45, 20)
            .box(45, 20, Right, Bottom)
            .line({45, 0}, {45, Bottom})
            .line({0, 20}, {Right, 20})
            .finish();
    case 33:
        return Flag(Pennant, White).box(0, 0, 16, Bottom).box(0, 12, Right, 28).finish();
    default:
        // Pic29, the empty cell, and numbers outside the board.
        return {};
    }
}
