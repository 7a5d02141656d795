// SPDX-License-Identifier: GPL-3.0-or-later
#include "flags.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr int flagWidth = 92;
constexpr int flagHeight = 41;
constexpr int lastColumn = flagWidth - 1;
constexpr int lastRow = flagHeight - 1;
constexpr int middleRow = 20;

constexpr QRgb white = qRgb(255, 255, 255);
constexpr QRgb black = qRgb(0, 0, 0);
constexpr QRgb blue = qRgb(0, 0, 255);

enum class Outline { Rectangle, Pennant, SwallowTail };

// Where the swallow tail's notch reaches in: its apex on the middle row.
constexpr QPoint notchApex(64, middleRow);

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
          m_image(flagWidth, flagHeight, QImage::Format_RGB32),
          m_pixels(reinterpret_cast<QRgb *>(m_image.bits())),
          m_stride(int(m_image.bytesPerLine() / sizeof(QRgb)))
    {
        m_image.fill(white);
        if (field != white)
            paint(field, [](int, int) { return true; });
    }

    template <typename Area> Flag &paint(QRgb colour, Area area)
    {
        for (int y = 0; y < flagHeight; ++y) {
            for (int x = 0; x < flagWidth; ++x) {
                if (m_inside[size_t(y * flagWidth + x)] && area(x, y))
                    set(x, y, colour);
            }
        }
        return *this;
    }

    Flag &box(int left, int top, int right, int bottom, QRgb colour = black)
    {
        for (int y = std::max(top, 0); y <= std::min(bottom, lastRow); ++y)
            for (int x = std::max(left, 0); x <= std::min(right, lastColumn); ++x)
                plot(x, y, colour);
        return *this;
    }

    Flag &line(QPoint a, QPoint b)
    {
        forEachLinePixel(a, b, [this](int x, int y) { plot(x, y, black); });
        return *this;
    }

    // A black band `width` pixels wide along each row, whose right edge is the line a-b.
    Flag &bandLeftOf(QPoint a, QPoint b, int width)
    {
        forEachLinePixel(a, b, [=, this](int x, int y) {
            for (int i = 0; i < width; ++i)
                plot(x - i, y, black);
        });
        return *this;
    }

    // A black band exactly `width` pixels wide on every row the line a-b crosses, whose right
    // edge is the line's rightmost pixel on that row: where the line takes two pixels of a
    // row, both lie inside the band.
    Flag &rowBandLeftOf(QPoint a, QPoint b, int width)
    {
        std::array<int, flagHeight> rightmost;
        rightmost.fill(-1);
        forEachLinePixel(a, b, [&](int x, int y) {
            if (y >= 0 && y < flagHeight)
                rightmost[size_t(y)] = std::max(rightmost[size_t(y)], x);
        });
        for (int y = 0; y < flagHeight; ++y)
            for (int i = 0; rightmost[size_t(y)] >= 0 && i < width; ++i)
                plot(rightmost[size_t(y)] - i, y, black);
        return *this;
    }

    // A black disc `across` pixels wide, centred on the pixel (x, y) when that width is odd
    // and on the corner between pixels x - 1 and x when it is even.
    Flag &disc(int centreX, int centreY, int across)
    {
        // In half pixels, so that pixel centres and both kinds of disc centre are whole.
        const int cx = 2 * centreX + across % 2;
        const int cy = 2 * centreY + across % 2;
        return paint(black, [=](int x, int y) {
            const int dx = 2 * x + 1 - cx;
            const int dy = 2 * y + 1 - cy;
            return dx * dx + dy * dy <= across * across;
        });
    }

    QImage finish()
    {
        const auto edge = [this](QPoint a, QPoint b) {
            forEachLinePixel(a, b, [this](int x, int y) { set(x, y, black); });
        };
        switch (m_outline) {
        case Outline::Rectangle:
            edge({0, 0}, {lastColumn, 0});
            edge({lastColumn, 0}, {lastColumn, lastRow});
            edge({lastColumn, lastRow}, {0, lastRow});
            edge({0, lastRow}, {0, 0});
            break;
        case Outline::Pennant:
            edge({0, 0}, {0, lastRow});
            edge({0, 0}, {lastColumn, middleRow});
            edge({0, lastRow}, {lastColumn, middleRow});
            break;
        case Outline::SwallowTail:
            edge({0, 0}, {0, lastRow});
            edge({0, 0}, {lastColumn - 1, 0});
            edge({0, lastRow}, {lastColumn - 1, lastRow});
            edge({lastColumn - 1, 0}, notchApex);
            edge({lastColumn - 1, lastRow}, notchApex);
            break;
        }
        return m_image;
    }

private:
    using Mask = std::array<bool, size_t(flagWidth *flagHeight)>;

    // Which pixels lie strictly inside an outline, worked out once for each of the three.
    static const Mask &insideOf(Outline outline)
    {
        static std::array<Mask, 3> masks;
        static std::array<bool, 3> made{};
        Mask &mask = masks[size_t(outline)];
        if (!made[size_t(outline)]) {
            for (int y = 0; y < flagHeight; ++y)
                for (int x = 0; x < flagWidth; ++x)
                    mask[size_t(y * flagWidth + x)] = inside(outline, x, y);
            made[size_t(outline)] = true;
        }
        return mask;
    }

    // Strictly inside the outline; the outline's own pixels are drawn by finish().
    static bool inside(Outline outline, int x, int y)
    {
        if (x <= 0 || y <= 0 || x >= lastColumn || y >= lastRow)
            return false;
        switch (outline) {
        case Outline::Rectangle:
            return true;
        case Outline::Pennant: {
            const int top = lineRowAt({0, 0}, {lastColumn, middleRow}, x);
            const int bottom = lineRowAt({0, lastRow}, {lastColumn, middleRow}, x);
            return y > top && y < bottom;
        }
        case Outline::SwallowTail: {
            if (x < notchApex.x())
                return true;
            const int upper = lineRowAt({lastColumn - 1, 0}, notchApex, x);
            const int lower = lineRowAt({lastColumn - 1, lastRow}, notchApex, x);
            return y < upper || y > lower;
        }
        }
        return false;
    }

    void plot(int x, int y, QRgb colour)
    {
        if (x >= 0 && y >= 0 && x < flagWidth && y < flagHeight &&
            m_inside[size_t(y * flagWidth + x)])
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

using enum Outline;

// Areas above and below a row, for the flags halved along it.
auto above(int row)
{
    return [row](int, int y) { return y < row; };
}

auto below(int row)
{
    return [row](int, int y) { return y > row; };
}

struct BoardFlag
{
    QImage (*draw)();
    const char *description; // UTF-8
};

// The flags of the board, one for each cell PicN from Pic1: the drawing of its picture, and
// what it shows, shape and colours, as a pupil who sees it would describe it; like the picture,
// the description names no letter and no meaning.
constexpr std::array<BoardFlag, 33> boardFlags{{
    {[] { return Flag(SwallowTail, white).disc(30, 20, 16).finish(); },
     "Косица, белая, с чёрным кругом"},
    {[] { return Flag(Pennant, white).box(0, 15, 10, 26).finish(); },
     "Вымпел, белый, с чёрным квадратом у древка"},
    {[] { return Flag(Pennant, white).box(15, 0, 30, lastRow).finish(); },
     "Вымпел, белый, с чёрной вертикальной полосой"},
    {[] {
         // Thin lines rising six rows for every five columns (about 50 degrees), given by where
         // they cross row 1; the last three enter the picture further down.
         Flag flag(Rectangle, white);
         for (int x : {15, 27, 40, 53, 67, 79, 92, 105, 118})
             flag.line({x, 1}, {x - 35, 43});
         return flag.finish();
     },
     "Флаг, белый, в тонкую чёрную косую штриховку"},
    {[] {
         return Flag(SwallowTail, white).paint(blue, above(20)).line({0, 20}, notchApex).finish();
     },
     "Косица, сверху синяя, снизу белая"},
    {[] {
         return Flag(Rectangle, white)
             .box(45, 0, lastColumn, 20)
             .box(0, 20, 45, lastRow)
             .line({45, 0}, {45, lastRow})
             .line({0, 20}, {lastColumn, 20})
             .finish();
     },
     "Флаг из четырёх квадратов: вверху белый и чёрный, внизу чёрный и белый"},
    {[] {
         return Flag(SwallowTail, white).paint(black, below(20)).line({0, 20}, notchApex).finish();
     },
     "Косица, сверху белая, снизу чёрная"},
    {[] {
         return Flag(Pennant, white).line({0, 5}, {22, 19}).line({0, 32}, {22, 19}).finish();
     },
     "Вымпел, белый, с чёрным контуром малого треугольника у древка"},
    {[] {
         const QPoint lowerLeft(0, lastRow);
         const QPoint upperRight(lastColumn, 0);
         return Flag(Rectangle, white)
             .paint(blue, [=](int x, int y) { return y < lineRowAt(lowerLeft, upperRight, x); })
             .line(lowerLeft, upperRight)
             .finish();
     },
     "Флаг, разделён по диагонали: вверху слева синий, внизу справа белый"},
    {[] {
         const QPoint apex(34, 20);
         return Flag(Pennant, white)
             .paint(black,
                    [=](int x, int y) {
                        return x <= apex.x() && y >= lineRowAt({0, 0}, apex, x) &&
                               y <= lineRowAt({0, lastRow}, apex, x);
                    })
             .finish();
     },
     "Вымпел, белый, с чёрным треугольником у древка"},
    {[] { return Flag(Pennant, white).box(0, 0, 10, lastRow).finish(); },
     "Вымпел, белый, с чёрной полосой вдоль древка"},
    {[] {
         return Flag(Rectangle, white)
             .line({0, 10}, {lastColumn, 10})
             .line({0, 20}, {lastColumn, 20})
             .line({0, 30}, {lastColumn, 30})
             .finish();
     },
     "Флаг, белый, разделён на четыре горизонтальные полосы"},
    {[] {
         return Flag(SwallowTail, white)
             .rowBandLeftOf({lastColumn - 1, 0}, notchApex, 12)
             .rowBandLeftOf({lastColumn - 1, lastRow}, notchApex, 12)
             .finish();
     },
     "Косица, белая, с чёрным углом у выреза"},
    {[] {
         return Flag(Rectangle, white)
             .box(1, 0, 20, lastRow, blue)
             .line({21, 0}, {21, lastRow})
             .finish();
     },
     "Флаг, белый, с синей полосой у древка"},
    {[] { return Flag(Pennant, black).finish(); }, "Вымпел, чёрный"},
    {[] {
         return Flag(Pennant, white)
             .paint(black, below(20))
             .line({0, 20}, {lastColumn, 20})
             .finish();
     },
     "Вымпел, сверху белый, снизу чёрный"},
    {[] {
         return Flag(Rectangle, white)
             .box(21, 0, 45, 20, blue)
             .box(0, 20, 21, lastRow, blue)
             .line({21, 0}, {21, lastRow})
             .line({0, 20}, {45, 20})
             .line({45, 0}, {45, lastRow})
             .finish();
     },
     "Флаг, белый, у древка синие и белые клетки"},
    {[] { return Flag(Rectangle, black).finish(); }, "Флаг, чёрный"},
    {[] {
         return Flag(Pennant, white)
             .bandLeftOf({0, 0}, {34, 20}, 11)
             .bandLeftOf({0, lastRow}, {34, 20}, 11)
             .finish();
     },
     "Вымпел, белый, с чёрным углом, обращённым к концу"},
    {[] { return Flag(Pennant, white).box(7, 12, 11, 28).box(0, 18, 17, 22).finish(); },
     "Вымпел, белый, с чёрным крестом у древка"},
    {[] {
         return Flag(SwallowTail, white).line({17, 0}, {17, lastRow}).finish();
     },
     "Косица, белая, с тонкой чёрной вертикальной линией у древка"},
    {[] {
         return Flag(Rectangle, white)
             .box(0, 0, 21, 20, blue)
             .box(45, 0, 67, 20, blue)
             .box(21, 20, 45, lastRow, blue)
             .box(67, 20, lastColumn, lastRow, blue)
             .line({21, 0}, {21, lastRow})
             .line({45, 0}, {45, lastRow})
             .line({67, 0}, {67, lastRow})
             .line({0, 20}, {lastColumn, 20})
             .finish();
     },
     "Флаг в синие и белые клетки, два ряда по четыре"},
    {[] {
         // Corners at the middles of the edges: (45.5, 0), (91, 20), (45.5, 40) and (0, 20).
         return Flag(Rectangle, white)
             .paint(black,
                    [](int x, int y) {
                        return 2 * middleRow * std::abs(2 * x - lastColumn) +
                                   2 * lastColumn * std::abs(y - middleRow) <=
                               2 * lastColumn * middleRow;
                    })
             .finish();
     },
     "Флаг, белый, с чёрным ромбом"},
    {[] {
         return Flag(Pennant, white).line({0, 8}, {62, 20}).line({0, 33}, {62, 20}).finish();
     },
     "Вымпел, белый, с чёрным контуром длинного треугольника"},
    {[] {
         return Flag(SwallowTail, black)
             .box(0, 1, lastColumn, 3, white)
             .box(0, 37, lastColumn, 39, white)
             .finish();
     },
     "Косица, чёрная, с узкими белыми полосами сверху и снизу"},
    {[] { return Flag(Pennant, white).disc(12, 20, 12).finish(); },
     "Вымпел, белый, с чёрным кругом у древка"},
    {[] {
         return Flag(Rectangle, white)
             .box(0, 10, lastColumn, 30, blue)
             .line({0, 10}, {lastColumn, 10})
             .line({0, 30}, {lastColumn, 30})
             .finish();
     },
     "Флаг из трёх горизонтальных полос: белая, синяя, белая"},
    {[] {
         return Flag(Rectangle, white)
             .line({0, 10}, {lastColumn, 10})
             .line({0, 30}, {lastColumn, 30})
             .finish();
     },
     "Флаг, белый, разделён на три горизонтальные полосы: узкую, широкую, узкую"},
    {nullptr, nullptr}, // Pic29, the empty cell
    {[] { return Flag(Pennant, white).box(0, 12, lastColumn, 28).finish(); },
     "Вымпел, белый, с чёрной горизонтальной полосой"},
    {[] { return Flag(Rectangle, white).disc(44, 20, 17).finish(); },
     "Флаг, белый, с чёрным кругом посередине"},
    {[] {
         return Flag(Rectangle, white)
             .box(0, 0, 45, 20)
             .box(45, 20, lastColumn, lastRow)
             .line({45, 0}, {45, lastRow})
             .line({0, 20}, {lastColumn, 20})
             .finish();
     },
     "Флаг из четырёх квадратов: вверху чёрный и белый, внизу белый и чёрный"},
    {[] { return Flag(Pennant, white).box(0, 0, 16, lastRow).box(0, 12, lastColumn, 28).finish(); },
     "Вымпел, белый, с чёрной полосой у древка и чёрной горизонтальной полосой"},
}};

const BoardFlag *boardFlag(int cellNumber)
{
    if (cellNumber < 1 || cellNumber > int(boardFlags.size()) ||
        !boardFlags[size_t(cellNumber - 1)].draw)
        return nullptr;
    return &boardFlags[size_t(cellNumber - 1)];
}

} // namespace

QImage drawFlag(int cellNumber)
{
    const BoardFlag *flag = boardFlag(cellNumber);
    return flag ? flag->draw() : QImage();
}

const char *flagDescription(int cellNumber)
{
    const BoardFlag *flag = boardFlag(cellNumber);
    return flag ? flag->description : nullptr;
}
