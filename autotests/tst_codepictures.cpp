// SPDX-License-Identifier: GPL-3.0-or-later
#include "codepictures.h"
#include "codepixels.h"
#include "decodingdesigns.h"
#include "encodingdesigns.h"
#include "imagecontrol.h"
#include "letters.h"
#include "logo.h"
#include "logodrawing.h"

#include <QHash>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr QRgb black = 0xff000000;
constexpr QRgb white = 0xffffffff;

// One black shape of a picture: its bounding box and how many pixels it fills.
struct Shape
{
    QRect bounds;
    int pixels = 0;
    char kind = '?'; // '.', '-', or '?' when it is neither a tall ellipse nor a long bar
};

// Classifies by shape alone: a dash is a long, fully filled bar; a dot a tall ellipse, which
// fills about pi/4 of its box. A square, a round blob or a dash standing on end is neither.
// Stretched to a cell, a picture loses its proportions: a dot there is any ellipse no wider than
// two of its heights.
char classify(const Shape &shape, bool stretched = false)
{
    const double width = shape.bounds.width(), height = shape.bounds.height();
    const double fill = shape.pixels / (width * height);
    if (width >= 3 * height && fill > 0.93)
        return '-';
    const bool dotShaped = stretched ? width <= 2 * height : height >= 1.08 * width;
    if (dotShaped && fill > 0.72 && fill < 0.85)
        return '.';
    return '?';
}

// The picture's black shapes, found as 8-connected regions (so shapes touching even at a
// corner count as one), from left to right.
std::vector<Shape> blackShapes(const QImage &picture, bool stretched = false)
{
    const int w = picture.width(), h = picture.height();
    std::vector<bool> seen(std::size_t(w) * std::size_t(h), false);
    const auto index = [w](int x, int y) { return std::size_t(y) * std::size_t(w) + x; };
    std::vector<Shape> shapes;
    std::vector<QPoint> pending;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (seen[index(x, y)] || picture.pixel(x, y) != black)
                continue;
            Shape shape;
            shape.bounds = QRect(x, y, 1, 1);
            seen[index(x, y)] = true;
            pending.push_back({x, y});
            while (!pending.empty()) {
                const QPoint p = pending.back();
                pending.pop_back();
                ++shape.pixels;
                shape.bounds |= QRect(p, QSize(1, 1));
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = p.x() + dx, ny = p.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[index(nx, ny)])
                            continue;
                        if (picture.pixel(nx, ny) == black) {
                            seen[index(nx, ny)] = true;
                            pending.push_back({nx, ny});
                        }
                    }
                }
            }
            shape.kind = classify(shape, stretched);
            shapes.push_back(shape);
        }
    }
    std::sort(shapes.begin(), shapes.end(),
              [](const Shape &a, const Shape &b) { return a.bounds.left() < b.bounds.left(); });
    return shapes;
}

// Black runs of one pixel row, as [first, last] column pairs.
std::vector<std::pair<int, int>> blackRuns(const QImage &picture, int y)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixel(x, y) != black)
            continue;
        const int first = x;
        while (x + 1 < picture.width() && picture.pixel(x + 1, y) == black)
            ++x;
        runs.emplace_back(first, x);
    }
    return runs;
}

// The marks as a reader counts them column by column: each run of pixel columns with any ink
// (any pixel not pure white) is one mark; a mark is told by its width alone.
std::vector<int> inkedColumnRuns(const QImage &picture)
{
    std::vector<int> widths;
    bool inRun = false;
    for (int x = 0; x < picture.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < picture.height() && !ink; ++y)
            ink = (picture.pixel(x, y) & 0xffffff) != 0xffffff;
        if (ink && inRun)
            ++widths.back();
        else if (ink)
            widths.push_back(1);
        inRun = ink;
    }
    return widths;
}

QByteArray codeOf(const std::vector<Shape> &shapes)
{
    QByteArray code;
    for (const Shape &shape : shapes)
        code += shape.kind;
    return code;
}

QString describe(const std::vector<Shape> &shapes)
{
    QStringList parts;
    for (const Shape &s : shapes)
        parts << QStringLiteral("%1 %2x%3 at %4,%5 fill %6")
                     .arg(QChar::fromLatin1(s.kind))
                     .arg(s.bounds.width())
                     .arg(s.bounds.height())
                     .arg(s.bounds.left())
                     .arg(s.bounds.top())
                     .arg(double(s.pixels) / (s.bounds.width() * s.bounds.height()), 0, 'f', 2);
    return parts.join(QStringLiteral("; "));
}

// Size limits of one kind of element: width and height ranges, inclusive.
struct Limits
{
    int minWidth, maxWidth, minHeight, maxHeight;
    bool admits(const QRect &r) const
    {
        return r.width() >= minWidth && r.width() <= maxWidth && r.height() >= minHeight &&
               r.height() <= maxHeight;
    }
};

} // namespace

class TestCodePictures : public QObject
{
    Q_OBJECT

private slots:
    void readsBackAsTheLettersCode_data();
    void readsBackAsTheLettersCode();
    void noTwoLettersLookAlike();
    void readsBackAtCellSize_data();
    void readsBackAtCellSize();
    void cellDrawsForItsDevicesPixels_data();
    void cellDrawsForItsDevicesPixels();
    void everyCellShowsItsMarksApart_data();
    void everyCellShowsItsMarksApart();
    void oneDrawingPerSize();
    void madeAsThePainterDrawsIt_data();
    void madeAsThePainterDrawsIt();
    void cellsShowThePixelsMadeAtBuildTime_data();
    void cellsShowThePixelsMadeAtBuildTime();
    void logo();
    void logoAtEverySizeIsItsDrawing();
};

void TestCodePictures::readsBackAsTheLettersCode_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QSize>("size");
    for (const Letter &letter : letters()) {
        QTest::addRow("%s %s", letter.text().toUtf8().constData(),
                      QByteArray(letter.code.data(), qsizetype(letter.code.size())).constData())
            << QByteArray(letter.code.data(), qsizetype(letter.code.size()))
            << letter.codePictureSize();
    }
}

void TestCodePictures::readsBackAsTheLettersCode()
{
    QFETCH(QByteArray, code);
    QFETCH(QSize, size);

    const QImage picture =
        drawCodePicture(std::string_view(code.constData(), std::size_t(code.size())), size)
            .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), size);

    // Two colours only: any grey pixel would mean antialiasing or a tinted brush.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (const QRgb p = picture.pixel(x, y); p != black && p != white)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, neither black nor white")
                                     .arg(x)
                                     .arg(y)
                                     .arg(p, 8, 16, QChar(u'0'))));

    const std::vector<Shape> shapes = blackShapes(picture);
    const QString found = describe(shapes);
    QVERIFY2(
        codeOf(shapes) == code,
        qPrintable(QStringLiteral("read %1 (%2)").arg(QString::fromLatin1(codeOf(shapes)), found)));

    // The element line: y 75 on the 166-pixel canvases, 59 on the 143-pixel ones; every
    // element is centred on it and crosses it as one run as wide as the element.
    const int line = size.height() == 166 ? 75 : 59;
    const auto runs = blackRuns(picture, line);
    QVERIFY2(runs.size() == shapes.size(), qPrintable(found));
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const QRect &r = shapes[i].bounds;
        QVERIFY2(std::abs((r.top() + r.bottom()) / 2.0 - line) <= 1.5, qPrintable(found));
        QVERIFY2(runs[i].first - r.left() <= 2 && r.right() - runs[i].second <= 2,
                 qPrintable(found));
    }

    // Element sizes: the small canvas of А has its own, smaller elements.
    const bool small = size.width() < 300;
    const Limits dot = small ? Limits{38, 46, 49, 57} : Limits{56, 72, 76, 84};
    const Limits dash = small ? Limits{70, 84, 11, 15} : Limits{62, 102, 15, 19};
    for (const Shape &shape : shapes)
        QVERIFY2((shape.kind == '.' ? dot : dash).admits(shape.bounds), qPrintable(found));

    // Within one picture all dots are alike and all dashes are alike.
    for (char kind : {'.', '-'}) {
        std::vector<QSize> sizes;
        for (const Shape &shape : shapes)
            if (shape.kind == kind)
                sizes.push_back(shape.bounds.size());
        for (const QSize &s : sizes)
            QVERIFY2(std::abs(s.width() - sizes.front().width()) <= 1 &&
                         std::abs(s.height() - sizes.front().height()) <= 1,
                     qPrintable(found));
    }

    // Separate elements with room between them, neither crowded nor scattered.
    for (std::size_t i = 1; i < shapes.size(); ++i) {
        const int gap = shapes[i].bounds.left() - shapes[i - 1].bounds.right() - 1;
        QVERIFY2(
            gap >= 4 && gap <= 62,
            qPrintable(QStringLiteral("gap %1 after element %2: %3").arg(gap).arg(i).arg(found)));
    }

    // One or two elements sit in the middle; longer codes span most of the width.
    const int leftMargin = shapes.front().bounds.left();
    const int rightMargin = size.width() - 1 - shapes.back().bounds.right();
    if (code.size() <= 2) {
        QVERIFY2(std::abs(leftMargin - rightMargin) <= 3,
                 qPrintable(QStringLiteral("margins %1 and %2").arg(leftMargin).arg(rightMargin)));
    } else {
        QVERIFY2(leftMargin >= 3 && leftMargin <= 35 && rightMargin >= 3 && rightMargin <= 35,
                 qPrintable(QStringLiteral("margins %1 and %2").arg(leftMargin).arg(rightMargin)));
    }
}

void TestCodePictures::noTwoLettersLookAlike()
{
    QHash<QByteArray, QString> readers;
    for (const Letter &letter : letters()) {
        const QImage picture = drawCodePicture(letter.code, letter.codePictureSize())
                                   .convertToFormat(QImage::Format_RGB32);
        const QByteArray read = codeOf(blackShapes(picture));
        QVERIFY2(!read.contains('?'), qPrintable(letter.text()));
        QVERIFY2(!readers.contains(read),
                 qPrintable(letter.text() + QStringLiteral(" reads like ") + readers.value(read)));
        readers.insert(read, letter.text());
    }
}

// The cells' inner size in pixels: 1215 x 615 twips less the one-pixel border.
constexpr QSize cellInside(79, 39);

void TestCodePictures::readsBackAtCellSize_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : {1.0, 2.0}) {
        for (const Letter &letter : letters()) {
            const QByteArray code(letter.code.data(), qsizetype(letter.code.size()));
            QTest::addRow("%s %s at %gx", letter.text().toUtf8().constData(), code.constData(),
                          ratio)
                << code << letter.codePictureSize() << ratio;
        }
    }
}

// Drawn for a cell, the picture still reads as the letter's code, and it is drawn sharp, not
// blown up: across the element line every edge goes from white to black within one grey pixel,
// as a picture drawn for those pixels does and a stretched one does not.
void TestCodePictures::readsBackAtCellSize()
{
    QFETCH(QByteArray, code);
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);

    const QSize pixels = cellInside * ratio;
    const QImage drawn =
        codePicture(std::string_view(code.constData(), std::size_t(code.size())), size)
            .at(pixels, ratio);
    QCOMPARE(drawn.size(), pixels);
    QCOMPARE(drawn.devicePixelRatio(), ratio);

    // Dark pixels as black, the rest as white: the shapes as the pupil makes them out.
    QImage seen(drawn.size(), QImage::Format_RGB32);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            seen.setPixel(x, y, qGray(drawn.pixel(x, y)) < 128 ? black : white);
    const std::vector<Shape> shapes = blackShapes(seen, true);
    QVERIFY2(codeOf(shapes) == code,
             qPrintable(QStringLiteral("read %1 (%2)")
                            .arg(QString::fromLatin1(codeOf(shapes)), describe(shapes))));

    const int line = (size.height() == 166 ? 75 : 59) * pixels.height() / size.height();
    int greys = 0;
    for (int x = 0; x < drawn.width(); ++x) {
        const int grey = qGray(drawn.pixel(x, line));
        greys = grey > 16 && grey < 239 ? greys + 1 : 0;
        QVERIFY2(greys <= 1,
                 qPrintable(QStringLiteral("a blurred edge at %1,%2").arg(x).arg(line)));
    }
}

void TestCodePictures::cellDrawsForItsDevicesPixels_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("2x") << 2.0;
}

// A stretched control draws the picture made for its device's pixels: what a screen at twice
// the density shows is the picture drawn for twice the pixels.
void TestCodePictures::cellDrawsForItsDevicesPixels()
{
    QFETCH(qreal, ratio);
    const Letter &letter = *letterByNumber(31); // Э, ..-.., the most elements
    const Picture picture = codePicture(letter.code, letter.codePictureSize());
    ImageControl cell;
    cell.setPicture(picture);
    cell.setStretch(true);
    cell.setBorder(true);
    cell.resize(cellInside + QSize(2, 2));

    QImage shown(cell.size() * ratio, QImage::Format_RGB32);
    shown.setDevicePixelRatio(ratio);
    shown.fill(Qt::red);
    cell.render(&shown);
    const QImage inside = shown.copy(QRect(QPoint(1, 1) * ratio, cellInside * ratio));
    const QImage &expected = picture.at(cellInside * ratio, ratio);
    QCOMPARE(inside.size(), expected.size());
    for (int y = 0; y < inside.height(); ++y)
        for (int x = 0; x < inside.width(); ++x)
            QCOMPARE(inside.pixel(x, y), expected.pixel(x, y));
}

void TestCodePictures::madeAsThePainterDrawsIt_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("a cell") << cellInside;
    QTest::newRow("a cell at 125 %") << (QSizeF(cellInside) * 1.25).toSize();
    QTest::newRow("a cell at 150 %") << (QSizeF(cellInside) * 1.5).toSize();
    QTest::newRow("a cell at 200 %") << cellInside * 2;
    QTest::newRow("an answer slot") << QSize(53, 40);
    QTest::newRow("its own size") << QSize(); // each letter's picture size
    QTest::newRow("tiny") << QSize(9, 5);
    QTest::newRow("wide and flat") << QSize(400, 21);
    // And sizes no window has, where rounding puts the elements every other way.
    for (int width = 5; width <= 260; width += 11)
        for (int height = 3; height <= 170; height += 7)
            QTest::addRow("%dx%d", width, height) << QSize(width, height);
}

// What the windows show, made without a painter, is pixel for pixel what the antialiased
// painter draws, for every letter at the sizes its cells come in.
void TestCodePictures::madeAsThePainterDrawsIt()
{
    QFETCH(QSize, pixels);
    for (const Letter &letter : letters()) {
        const QSize size = letter.codePictureSize();
        const QSize canvas = pixels.isValid() ? pixels : size;
        const QImage made = codePicture(letter.code, size).at(canvas, 1);
        const QImage painted = paintCodePicture(letter.code, size, canvas);
        QCOMPARE(made.size(), painted.size());
        for (int y = 0; y < made.height(); ++y)
            for (int x = 0; x < made.width(); ++x)
                if (made.pixel(x, y) != painted.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("%1 at (%2, %3): %4 instead of %5")
                                         .arg(letter.text())
                                         .arg(x)
                                         .arg(y)
                                         .arg(made.pixel(x, y), 8, 16)
                                         .arg(painted.pixel(x, y), 8, 16)));
    }
}

// Nothing that the windows need: a window's letter board is all that is looked at.
class NoNavigator : public Navigator
{
public:
    void show(Role) override {}
    void hide(Role) override {}
};

// A variant window of its own, as the design makes it, not yet shown.
std::unique_ptr<VariantWindow> makeVariant(Navigator &navigator, Role variant)
{
    switch (variant) {
    case Role::Variant1:
        return std::make_unique<DecodingWindow>(navigator, variant1Design());
    case Role::Variant12:
        return std::make_unique<DecodingWindow>(navigator, variant12Design());
    case Role::Variant2:
        return std::make_unique<EncodingWindow>(navigator, variant2Design());
    default:
        return std::make_unique<EncodingWindow>(navigator, variant3Design());
    }
}

void TestCodePictures::everyCellShowsItsMarksApart_data()
{
    QTest::addColumn<Role>("variant");
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : {1.0, 2.0}) {
        QTest::addRow("variant I at %gx", ratio) << Role::Variant1 << ratio;
        QTest::addRow("variant 1.2 at %gx", ratio) << Role::Variant12 << ratio;
        QTest::addRow("variant II at %gx", ratio) << Role::Variant2 << ratio;
        QTest::addRow("variant III at %gx", ratio) << Role::Variant3 << ratio;
    }
}

// Every letter cell of a window, as the window shows it at the screen's pixel ratio and read
// back column by column, shows as many marks as its letter's code has elements, every gap a
// clear column from the top of the picture to the bottom, and its dots narrower than its dashes.
// Two letters with five elements (Э, Ъ) are the tightest: their gaps are about a pixel wide.
void TestCodePictures::everyCellShowsItsMarksApart()
{
    QFETCH(Role, variant);
    QFETCH(qreal, ratio);
    NoNavigator navigator;
    const std::unique_ptr<VariantWindow> window = makeVariant(navigator, variant);
    QImage shown(window->size() * ratio, QImage::Format_RGB32);
    shown.setDevicePixelRatio(ratio);
    shown.fill(Qt::red);
    window->render(&shown);

    for (const Letter &letter : letters()) {
        const ImageControl *cell = window->board()->cell(letter);
        const QRect inside(cell->mapTo(window.get(), QPoint(1, 1)) * ratio,
                           (cell->size() - QSize(2, 2)) * ratio);
        const std::vector<int> marks = inkedColumnRuns(shown.copy(inside));
        const QByteArray code(letter.code.data(), qsizetype(letter.code.size()));
        QStringList widths;
        for (int width : marks)
            widths << QString::number(width);
        const QString seen = QStringLiteral("%1 (%2) in %3x%4 pixels: marks %5 columns wide")
                                 .arg(letter.text(), QString::fromLatin1(code))
                                 .arg(inside.width())
                                 .arg(inside.height())
                                 .arg(widths.join(QStringLiteral(", ")));
        QVERIFY2(marks.size() == letter.code.size(), qPrintable(seen));
        int widestDot = 0, narrowestDash = inside.width();
        for (std::size_t i = 0; i < marks.size(); ++i) {
            if (letter.code[i] == '.')
                widestDot = std::max(widestDot, marks[i]);
            else
                narrowestDash = std::min(narrowestDash, marks[i]);
        }
        QVERIFY2(widestDot < narrowestDash, qPrintable(seen));
    }
}

void TestCodePictures::cellsShowThePixelsMadeAtBuildTime_data()
{
    everyCellShowsItsMarksApart_data();
}

// Every letter cell of every window, at a pixel ratio of 1, shows the pixels the build made for
// its size, read where they are (nothing drawn, nothing copied), and they are what the painter
// draws for that canvas. A build that made none (for another system) draws them all.
void TestCodePictures::cellsShowThePixelsMadeAtBuildTime()
{
    QFETCH(Role, variant);
    QFETCH(qreal, ratio);
    if (std::all_of(letters().begin(), letters().end(),
                    [](const Letter &letter) { return codePixelsOf(letter).empty(); }))
        QSKIP("this build draws the code pictures when they are shown");
    NoNavigator navigator;
    const std::unique_ptr<VariantWindow> window = makeVariant(navigator, variant);
    for (const Letter &letter : letters()) {
        const ImageControl *cell = window->board()->cell(letter);
        const QSize pixels = ImageControl::stretchedPixels(cell->size(), cell->hasBorder(), ratio);
        const QImage &shown = cell->picture().at(pixels, ratio);
        const auto made = codePixelsOf(letter);
        const auto found = std::find_if(made.begin(), made.end(), [&](const CodePixels &canvas) {
            return canvas.width == pixels.width() && canvas.height == pixels.height();
        });
        if (ratio != 1) {
            // Other pixel ratios have other canvases: those are drawn.
            QVERIFY(found == made.end());
            continue;
        }
        QVERIFY2(found != made.end(), qPrintable(QStringLiteral("%1 at %2x%3: not made")
                                                     .arg(letter.text())
                                                     .arg(pixels.width())
                                                     .arg(pixels.height())));
        QCOMPARE(shown.constBits(), reinterpret_cast<const uchar *>(found->pixels));
        QCOMPARE(shown.format(), QImage::Format_RGB32);
        QCOMPARE(shown.devicePixelRatio(), 1.0);
        QVERIFY2(shown == paintCodePicture(letter.code, letter.codePictureSize(), pixels),
                 qPrintable(letter.text()));
    }
}

// A picture and its copies share one drawing for each size; each size is drawn once.
void TestCodePictures::oneDrawingPerSize()
{
    const Letter &letter = *letterByNumber(1);
    const Picture picture = codePicture(letter.code, letter.codePictureSize());
    const Picture copy = picture;
    QVERIFY(copy == picture);
    QCOMPARE(&copy.at(cellInside, 1), &picture.at(cellInside, 1));
    QVERIFY(&picture.at(cellInside, 2) != &picture.at(cellInside, 1));
    QCOMPARE(picture.at(QSize(78, 39), 1).size(), QSize(78, 39));
    // Another drawing of the same code is another picture.
    QVERIFY(!(codePicture(letter.code, letter.codePictureSize()) == picture));
    QVERIFY(Picture().isNull());
    QVERIFY(Picture().at(cellInside, 1).isNull());
}

void TestCodePictures::logo()
{
    const QImage logo = drawLogo();
    QCOMPARE(logo.size(), QSize(122, 53));
    QVERIFY(!logo.hasAlphaChannel());

    // Not blank: a good part of the picture differs from its background corner.
    const QRgb background = logo.pixel(0, 0);
    int drawn = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            colours.insert(logo.pixel(x, y));
            drawn += logo.pixel(x, y) != background;
        }
    }
    QVERIFY2(drawn > logo.width() * logo.height() / 10, qPrintable(QString::number(drawn)));
    QVERIFY(colours.size() >= 3);
}

// Whether the build made its pixels for the size or not, the logo shown is its drawing's pixels
// for the pixels of the box, at every pixel ratio; the made ones are read, never copied.
void TestCodePictures::logoAtEverySizeIsItsDrawing()
{
    const Picture logo = logoPicture();
    for (const QSize pixels : {QSize(208, 127), QSize(207, 127), QSize(260, 159), QSize(416, 254),
                               QSize(122, 53), QSize(9, 4)}) {
        for (const qreal ratio : {1.0, 2.0}) {
            const QImage &shown = logo.at(pixels, ratio);
            QImage drawn = paintLogoPicture(pixels);
            drawn.setDevicePixelRatio(ratio);
            QVERIFY2(shown == drawn, qPrintable(QStringLiteral("%1 x %2 at %3")
                                                    .arg(pixels.width())
                                                    .arg(pixels.height())
                                                    .arg(ratio)));
            QCOMPARE(shown.devicePixelRatio(), ratio);
        }
    }
}

QTEST_MAIN(TestCodePictures)
#include "tst_codepictures.moc"
