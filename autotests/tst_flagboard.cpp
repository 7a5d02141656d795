// SPDX-License-Identifier: GPL-3.0-or-later
#include "designvalues.h"
#include "flagboardwindow.h"
#include "flags.h"
#include "fonts.h"
#include "messagerecorder.h"
#include "shots.h"
#include "twips.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QTest>

#include <memory>

// Checks the flag pictures by themselves first, then the window that shows them. The picture tests
// compare single pixels of what drawFlag() returns with hand-written sample points, so they need
// no window. The other tests reach the window through window(), which builds and shows it on first
// use, and find its controls by object name; cleanup() destroys it after each test or data row, so
// no state passes from one to the next. Painting is tested by grabbing widgets and comparing whole
// images with ones put together here. Message boxes and program ends are observed through recorder
// objects local to a test.
Q_DECLARE_METATYPE(TwipsRect)

namespace {

// Compared directly with QImage::pixel(), so the match must be exact, alpha included: qRgb() sets
// alpha to 255, and a blended edge pixel would equal none of the three.
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb Blue = qRgb(0, 0, 255);

// Points that every flag of an outline shares: "K x,y" black, "W x,y" white.
const char *outlineSamples(char outline)
{
    // The points lie on the outline and just off it, so an edge that moves is noticed. For 'S' the
    // notch runs from x = 90 at the top to x = 64 at y = 20, 26 columns in 20 rows; halfway down,
    // at y = 10, that gives x = 77, hence K77,10 with W90,10 to its right. An unknown letter is
    // treated as 'S'.
    switch (outline) {
    case 'R': // frame around the whole picture
        return "K0,0 K91,0 K0,40 K91,40 K45,0 K45,40 K0,20 K91,20";
    case 'P': // hoist, two sides to the tip at (91, 20), white outside
        return "K0,0 K0,20 K0,40 K91,20 K45,10 K45,30 K80,18 W91,0 W91,40 W45,5 W45,35 W80,5";
    default: // 'S': hoist, top and bottom to x = 90, notch with its apex at (64, 20)
        return "K0,0 K0,20 K0,40 K45,0 K45,40 K90,0 K90,40 K64,20 K77,10 K77,30 "
               "W91,0 W91,20 W91,40 W85,20 W75,20 W90,10";
    }
}

QRgb sampleColour(QChar code)
{
    // Any code other than K or B counts as white; the pattern in flagPicture() lets only K, W and
    // B through.
    return code == u'K' ? Black : code == u'B' ? Blue : White;
}

// QTest::keyClicks() takes Latin-1 only; the pupil types Russian.
void typeText(QWidget *widget, const QString &text)
{
    // The key code is Key_unknown because only the event's text matters: a line edit inserts that
    // text. The events go straight to the given widget, one press and release per character.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QImage cellContents(QFrame *cell)
{
    // QImage's == needs equal formats as well as equal pixels, so grabs and the images they are
    // compared with are all brought to Format_RGB32.
    return cell->grab(cell->contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The cell as its style draws its frame, over the window's background, its inside left as
// that background.
QImage styleFrame(QFrame *cell)
{
    QImage image(cell->size(), QImage::Format_RGB32);
    // The fill has to come before the drawing, because the style paints just the frame's lines and
    // leaves the other pixels as they were; a new QImage starts with undefined contents.
    image.fill(cell->window()->palette().color(QPalette::Window));
    QStyleOptionFrame option;
    option.initFrom(cell);
    option.frameShape = cell->frameShape();
    option.lineWidth = cell->lineWidth();
    option.midLineWidth = cell->midLineWidth();
    // initFrom() copies the widget's general state, such as its rectangle, palette and enabled
    // flag, but knows nothing of a frame's shadow. The sunken look must be added by hand; it
    // matches the frameShadow() that controlPlaces() demands of the cells.
    option.state |= QStyle::State_Sunken;
    QPainter painter(&image);
    cell->style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, cell);
    return image;
}

// The frame of a cell's grab, its inside painted over.
QImage frameOf(QFrame *cell, QImage shot)
{
    // Filling the inside with one colour in both images leaves the border as the only possible
    // difference. The shot is a copy, so the caller's image keeps its contents, and the temporary
    // painter is gone before the image is returned.
    QPainter(&shot).fillRect(cell->contentsRect(), Qt::red);
    return shot;
}

// A style that draws panels its own way: a plain outline in the light colour.
class OutlinePanelStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the base style passed to it, so the Fusion instance goes when
    // this style does. All drawing except the shaped frame is handed on to it.
    OutlinePanelStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element != CE_ShapedFrame)
            return QProxyStyle::drawControl(element, option, painter, widget);
        painter->setPen(option->palette.light().color());
        // A rectangle drawn with a one-pixel pen reaches one pixel past its width and height. For
        // a width of 10, drawRect() would touch x = 0 to 10; taking one off keeps the line on 0 to
        // 9, inside the widget.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    }
};

} // namespace

// Qt Test runs the private slots in the order declared, calling a slot named with _data first to
// fill the table for the test of the same name. The helpers below stay outside the slots section,
// or they would be run as tests.
class FlagBoardTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void flagPicture_data();
    void flagPicture();
    void picturesUseThreeColoursAndDiffer();
    void chevronOfPic13IsTwelveWideOnEveryRow();

    void frameAndMenu();
    void controlPlaces_data();
    void controlPlaces();
    void cellsShowTheirOwnFlagsClipped();
    void cellFramesAreTheStyles_data();
    void cellFramesAreTheStyles();
    void textBoxStartsFocusedWithItsName();
    void inertControlsChangeNothing_data();
    void inertControlsChangeNothing();
    void exitAsksAndEndsOnYes();
    void titleBarCloseEndsWithoutAsking();
    void resizingMovesNothing();

private:
    template <typename T> T *child(const QString &name)
    {
        // Going through window() means that looking up any control also creates and shows the
        // window. A missing name or a wrong type stops the whole run with qFatal(), so callers use
        // the pointer without checking it.
        T *widget = window()->findChild<T *>(name);
        if (!widget)
            qFatal("no child %s", qPrintable(name));
        return widget;
    }
    QAction *menuEntry(const char *name) { return child<QAction>(QString::fromLatin1(name)); }
    QFrame *cell(int number) { return child<QFrame>(QStringLiteral("Pic%1").arg(number)); }
    QLineEdit *textBox() { return child<QLineEdit>(QStringLiteral("Text1")); }

    // Made and shown by window() for the tests that need it.
    FlagBoardWindow *window();
    // Null until a test asks for the window. Pointers obtained from child() belong to this window
    // and must not be kept beyond the test that fetched them.
    std::unique_ptr<FlagBoardWindow> m_window;
};

void FlagBoardTest::initTestCase()
{
    installFontSubstitutions();
    // A steady text cursor, so that two pictures of the same window can be compared.
    QApplication::setCursorFlashTime(0);
}

FlagBoardWindow *FlagBoardTest::window()
{
    if (!m_window) {
        m_window = std::make_unique<FlagBoardWindow>();
        m_window->show();
        // Keyboard focus is reported only while the window is active, which the focus tests depend
        // on. Failing to become active gives just a warning, so tests that do not need focus can
        // still pass.
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qWarning("the flag board did not become active");
    }
    return m_window.get();
}

void FlagBoardTest::cleanup()
{
    // Runs after every data row too, not only after every test function, so typed text, a changed
    // palette or a new size cannot reach the next row.
    m_window.reset();
}

void FlagBoardTest::flagPicture_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<char>("outline");
    QTest::addColumn<bool>("symmetric");
    QTest::addColumn<QString>("samples");

    // symmetric: the design is the same above and below the middle row y = 20.
    const auto row = [](int cell, char outline, bool symmetric, const char *samples) {
        QTest::addRow("Pic%d", cell)
            << cell << outline << symmetric << QString::fromLatin1(samples);
    };
    // Inside and just outside each shape of the design, "K/W/B x,y" for black, white, blue.
    row(1, 'S', false,
        "K30,20 K23,20 K37,20 K30,13 K30,27 W20,20 W40,20 W30,10 W30,30 W50,20 W10,5");
    row(2, 'P', false, "K5,20 K10,15 K10,26 K1,15 K1,26 W11,20 W5,14 W5,27 W30,20");
    row(3, 'P', true, "K15,20 K30,20 K20,6 K20,34 W14,20 W31,20 W60,20 W20,2 W20,38");
    // Neighbouring points pin thin shapes down: K15,1 between W14,1 and W16,1 demands a black line
    // exactly one pixel wide at x = 15 on that row.
    row(4, 'R', false,
        "K15,1 K27,1 K40,1 K53,1 K67,1 K79,1 W5,1 W14,1 W16,1 W21,1 W85,1 K10,7 K5,13 "
        "K47,39 K86,39 W46,39 W48,39 W30,20");
    row(5, 'S', false, "K10,20 K60,20 B10,10 B50,1 B80,3 B85,2 W10,30 W80,37 W80,12 W80,28");
    row(6, 'R', false, "W20,10 K70,10 K20,30 W70,30 K45,10 K45,30 K20,20 K70,20");
    row(7, 'S', false, "W10,10 W80,3 K10,20 K10,30 K50,39 K80,37 K85,38 W80,28 W80,12");
    row(8, 'P', false, "K22,19 K11,12 K1,6 K1,31 W8,19 W15,19 W30,19 W5,3 W15,10 W2,36");
    row(9, 'R', false, "B5,5 B30,10 B40,15 B85,2 B2,35 K45,20 K46,20 W50,25 W60,30 W85,35 W88,5");
    row(10, 'P', true, "K10,20 K30,20 K34,20 K10,8 K10,32 W36,20 W60,20 W10,3 W10,37");
    row(11, 'P', true, "K5,20 K10,20 K10,5 K10,35 W11,20 W30,20");
    row(12, 'R', true, "K30,10 K30,20 K30,30 W30,5 W30,15 W30,25 W30,35");
    row(13, 'S', true,
        "K53,20 K64,20 K66,10 K77,10 K66,30 K77,30 W52,20 W66,20 W64,10 W80,10 W64,30 "
        "W30,20 W10,10");
    row(14, 'R', true, "B1,20 B20,20 B10,5 B10,35 K21,20 K21,5 W22,20 W60,20");
    row(15, 'P', true, "K30,20 K60,20 K5,5 K5,35 K85,20");
    row(16, 'P', false, "W30,10 W60,15 K30,20 K85,20 K30,30 K60,25");
    row(17, 'R', false,
        "W10,10 B30,10 B10,30 W30,30 K21,10 K21,30 K10,20 K30,20 K45,10 K45,30 W60,10 "
        "W60,20 W60,30");
    row(18, 'R', true, "K45,20 K10,10 K85,35");
    row(19, 'P', true,
        "K34,20 K25,20 K10,10 K17,10 K10,30 K17,30 W36,20 W20,20 W5,20 W19,10 W5,10 "
        "W19,30 W60,20");
    row(20, 'P', true,
        "K9,12 K9,15 K9,25 K9,28 K2,20 K16,20 W9,10 W9,30 W5,15 W5,25 W13,15 W20,20");
    row(21, 'S', true, "K17,5 K17,20 K17,35 W16,20 W18,20 W50,20");
    row(22, 'R', false,
        "B10,10 W30,10 B55,10 W80,10 W10,30 B30,30 W55,30 B80,30 K21,10 K45,30 K67,10 "
        "K10,20 K80,20");
    row(23, 'R', true, "K45,20 K5,20 K86,20 K45,3 K46,37 W5,5 W86,5 W5,35 W86,35 W25,5");
    row(24, 'P', false, "K62,20 K31,14 K30,27 K1,8 K1,33 W30,20 W70,20 W10,5 W10,36");
    row(25, 'S', true,
        "W10,1 W10,3 W80,2 W10,37 W10,39 W80,38 K10,4 K10,20 K10,36 K80,5 K80,35 "
        "W80,20");
    row(26, 'P', false, "K12,20 K7,20 K16,20 K12,15 K12,24 W4,20 W19,20 W12,12 W12,27 W40,20");
    row(27, 'R', true, "K30,10 K30,30 W30,5 B30,11 B30,20 B30,29 W30,35");
    row(28, 'R', true, "K30,10 K30,30 W30,5 W30,20 W30,35");
    // The numbers go from 28 to 30 because 29 has no picture: drawFlag(29) is null, as
    // picturesUseThreeColoursAndDiffer() checks, and would fail the size check in flagPicture().
    row(30, 'P', true, "K10,12 K10,28 K60,20 K80,20 W10,11 W10,29 W20,8 W20,32 W60,12 W60,28");
    row(31, 'R', true, "K44,20 K37,20 K51,20 K44,13 K44,27 W34,20 W54,20 W44,10 W44,30 W20,20");
    row(32, 'R', false, "K20,10 W70,10 W20,30 K70,30 K45,10 K45,30 K20,20 K70,20");
    row(33, 'P', true, "K5,20 K16,5 K16,35 K30,20 K60,20 W17,8 W17,32 W30,30 W30,10");
}

void FlagBoardTest::flagPicture()
{
    QFETCH(int, cell);
    QFETCH(char, outline);
    QFETCH(bool, symmetric);
    QFETCH(QString, samples);

    const QImage flag = drawFlag(cell);
    // Must come before the samples are read: the points go up to x = 91 and y = 40, the last
    // column and row of a 92 by 41 picture, and pixel() needs coordinates inside the image.
    QCOMPARE(flag.size(), QSize(92, 41));
    if (symmetric)
        QVERIFY2(flag == flag.mirrored(false, true), "not the same above and below row 20");
    // Each match gives a colour letter, x and y: "K30,20" becomes K, 30 and 20. Text that does not
    // fit this form is passed over without a message, so a new sample must be written exactly so.
    static const QRegularExpression sample(QStringLiteral("([KWB])(\\d+),(\\d+)"));
    const QString all = samples + u' ' + QString::fromLatin1(outlineSamples(outline));
    for (const QRegularExpressionMatch &match : sample.globalMatch(all)) {
        const QPoint point(match.captured(2).toInt(), match.captured(3).toInt());
        const QRgb expected = sampleColour(match.captured(1).front());
        if (flag.pixel(point) != expected)
            QFAIL(qPrintable(QStringLiteral("%1 at (%2, %3) is #%4")
                                 .arg(match.captured(1))
                                 .arg(point.x())
                                 .arg(point.y())
                                 .arg(flag.pixel(point) & 0xffffff, 6, 16, QLatin1Char('0'))));
    }
}

void FlagBoardTest::picturesUseThreeColoursAndDiffer()
{
    // Holds the pictures accepted so far. Each new one is compared with all of them, so a repeat
    // is reported under the higher of the two numbers.
    QList<QImage> seen;
    for (int cell = 1; cell <= 33; ++cell) {
        const QImage flag = drawFlag(cell);
        if (cell == 29) {
            QVERIFY(flag.isNull());
            continue;
        }
        for (int y = 0; y < flag.height(); ++y) {
            for (int x = 0; x < flag.width(); ++x) {
                const QRgb colour = flag.pixel(x, y);
                if (colour != White && colour != Black && colour != Blue)
                    QFAIL(qPrintable(QStringLiteral("Pic%1 (%2, %3)").arg(cell).arg(x).arg(y)));
            }
        }
        QVERIFY2(!seen.contains(flag), qPrintable(QStringLiteral("Pic%1 repeats").arg(cell)));
        seen << flag;
    }
    // 0 and 34 are the numbers just outside the range 1 to 33; like 29, they must give a null
    // image.
    QVERIFY(drawFlag(0).isNull());
    QVERIFY(drawFlag(34).isNull());
}

// Pic13's chevron lies against the notch: on every row from the top edge to the bottom edge,
// the black run that ends at the notch's side is exactly 12 pixels, the notch's own pixels
// included, and its point is at (53, 20).
void FlagBoardTest::chevronOfPic13IsTwelveWideOnEveryRow()
{
    const QImage flag = drawFlag(13).convertToFormat(QImage::Format_RGB32);
    const QRgb black = qRgb(0, 0, 0);
    // The first and last rows are left out because the outline's own top and bottom edges are
    // black there, and the run would go on along the edge far beyond the chevron.
    for (int y = 1; y < flag.height() - 1; ++y) {
        // The search goes left from x = 90 over the white inside the notch to the first black
        // pixel, then on to the last black one of that run. On row 20 it stops at right = 64 and
        // left = 53, and 64 - 53 + 1 = 12; on row 10 a right end at 77 puts the left one at 66.
        int right = flag.width() - 2;
        while (right > 0 && flag.pixel(right, y) != black)
            --right;
        int left = right;
        while (left > 0 && flag.pixel(left - 1, y) == black)
            --left;
        QVERIFY2(right - left + 1 == 12, qPrintable(QStringLiteral("row %1: %2 pixels, x %3 to %4")
                                                        .arg(y)
                                                        .arg(right - left + 1)
                                                        .arg(left)
                                                        .arg(right)));
    }
    QCOMPARE(flag.pixel(53, 20), black);
    QCOMPARE(flag.pixel(52, 20), qRgb(255, 255, 255));
    QCOMPARE(flag.pixel(64, 20), black);
}

void FlagBoardTest::frameAndMenu()
{
    QCOMPARE(window()->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(window()->client()->size(), QSize(684, 396));
    // The client area must start directly under the menu bar, so control positions counted from
    // the client's corner are not shifted by the bar.
    QCOMPARE(window()->client()->mapTo(window(), QPoint(0, 0)).y(), window()->menuBar()->height());
    const Qt::WindowFlags flags = window()->windowFlags();
    QVERIFY(flags.testFlags(Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                            Qt::WindowCloseButtonHint));
    // The client paints no background of its own, so the window's shows through; the cell tests
    // take their expected background from the window's palette.
    QVERIFY(!window()->client()->autoFillBackground());

    const QList<QAction *> top = window()->menuBar()->actions();
    QCOMPARE(top.size(), 1);
    QMenu *file = top.first()->menu();
    QVERIFY(file);
    QCOMPARE(file->objectName(), QStringLiteral("mmu1"));
    QCOMPARE(file->title(), QStringLiteral("Файл"));

    QStringList texts, names;
    for (QAction *entry : file->actions()) {
        texts << entry->text();
        names << entry->objectName();
        QVERIFY(entry->isEnabled());
        QVERIFY(entry->shortcut().isEmpty());
        // An ampersand in an action's text would mark a mnemonic letter, so its absence, with the
        // empty shortcut, means the entries offer no keys of their own.
        QVERIFY(!entry->text().contains(u'&'));
    }
    QCOMPARE(texts, (QStringList{QStringLiteral("Сначало"), QStringLiteral("Результат"),
                                 QStringLiteral("Выход")}));
    QCOMPARE(names,
             (QStringList{QStringLiteral("mmu2"), QStringLiteral("mmu3"), QStringLiteral("mmu4")}));
    saveShot(window(), "flagboard");
}

void FlagBoardTest::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<TwipsRect>("place");

    const auto row = [](const char *name, const char *caption, TwipsRect place) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption) << place;
    };
    row("Text1", "Text1", {0, 5160, 3615, 375});
    row("Command1", "Принять", {3600, 5160, 1215, 375});
    row("Command2", "Command2", {6480, 5400, 1215, 495});
    row("Command3", "Command3", {7680, 5400, 1215, 495});

    // The board as the design lays it out: the first row out of numeric order.
    const int board[5][7] = {{1, 3, 4, 5, 2, 6, 7},
                             {8, 9, 10, 11, 12, 13, 14},
                             {15, 16, 17, 18, 19, 20, 21},
                             {22, 23, 24, 25, 26, 27, 28},
                             {29, 30, 31, 32, 33, 0, 0}};
    const int lefts[7] = {0, 1440, 2880, 4320, 5760, 7200, 8640};
    const int tops[5] = {480, 1440, 2400, 3360, 4320};
    // A 0 ends a row of the board early, as after 33 in the last one. For r = 0 and c = 4 the
    // entry is 2, so Pic2 is expected at left 5760 and top 480, after Pic5. The flag cells get an
    // empty caption, which controlPlaces() does not read for them.
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 7 && board[r][c]; ++c) {
            const QByteArray name = "Pic" + QByteArray::number(board[r][c]);
            QTest::newRow(name.constData()) << QString::fromLatin1(name) << QString()
                                            << TwipsRect{lefts[c], tops[r], 1455, 615};
        }
    }
}

void FlagBoardTest::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(TwipsRect, place);

    QWidget *control = child<QWidget>(name);
    // Geometry is relative to the parent, so the comparison with the design's place means
    // something only if the control is a direct child of the client.
    QCOMPARE(control->parentWidget(), window()->client());
    QCOMPARE(control->geometry(), design::pixels(place));
    QVERIFY(control->isVisible());
    // Only buttons have their caption compared here. A line edit is neither a QPushButton nor a
    // QFrame, so for Text1 this test stops at place and visibility; its text is checked in
    // textBoxStartsFocusedWithItsName().
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), caption);
        QVERIFY(button->isEnabled());
    } else if (auto *frame = qobject_cast<QFrame *>(control)) {
        QCOMPARE(frame->frameShadow(), QFrame::Sunken);
        QVERIFY(frame->contentsRect() != frame->rect());
    }
}

void FlagBoardTest::cellsShowTheirOwnFlagsClipped()
{
    QCOMPARE(window()
                 ->client()
                 ->findChildren<QFrame *>(QRegularExpression(QStringLiteral("^Pic")))
                 .size(),
             33);

    // The empty cell shows only its frame and the window's background.
    QFrame *empty = cell(29);
    // The empty cell's grab serves as the reference frame for all the others below, so its own
    // inside is first shown to be plain background.
    const QImage emptyShot = empty->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage emptyInside = cellContents(empty);
    const QRgb background = window()->palette().color(QPalette::Window).rgb();
    for (int y = 0; y < emptyInside.height(); ++y)
        for (int x = 0; x < emptyInside.width(); ++x)
            QCOMPARE(emptyInside.pixel(x, y), background);

    for (int number = 1; number <= 33; ++number) {
        if (number == 29)
            continue;
        QFrame *box = cell(number);
        const QRect inner = box->contentsRect();
        // Shown at natural size from the top-left corner, the lowest rows cut off.
        QVERIFY(inner.height() < 41);
        // The expected image is only as large as the cell's inside, so drawing the flag at (0, 0)
        // cuts it off just as the cell should. Whatever the flag does not cover stays background.
        QImage expected(inner.size(), QImage::Format_RGB32);
        expected.fill(background);
        QPainter(&expected).drawImage(0, 0, drawFlag(number));
        QVERIFY2(cellContents(box) == expected, qPrintable(QStringLiteral("Pic%1").arg(number)));
        // Nothing is drawn over the frame.
        QImage shot = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage frameOnly = emptyShot;
        QPainter(&shot).fillRect(inner, Qt::red);
        QPainter(&frameOnly).fillRect(inner, Qt::red);
        QVERIFY2(shot == frameOnly, qPrintable(QStringLiteral("Pic%1 frame").arg(number)));
    }
}

void FlagBoardTest::cellFramesAreTheStyles_data()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("the desktop's") << QString();
    QTest::newRow("Fusion") << QStringLiteral("Fusion");
    QTest::newRow("Windows") << QStringLiteral("Windows");
    QTest::newRow("one that draws panels its own way") << QStringLiteral("outline");
}

// Every cell's frame is what its style draws, pixel for pixel, whichever way the cell paints
// it, and in the colours of the palette it has at the time.
void FlagBoardTest::cellFramesAreTheStyles()
{
    QFETCH(QString, style);
    // QWidget::setStyle() does not take ownership, so this pointer must outlive the cells' use of
    // the style. It stays null for the desktop's row, whose cells keep the style they have.
    std::unique_ptr<QStyle> own;
    if (style == QLatin1String("outline"))
        own = std::make_unique<OutlinePanelStyle>();
    else if (!style.isEmpty())
        own.reset(QStyleFactory::create(style));
    // QStyleFactory::create() returns null for a style it does not know. An empty name also leaves
    // the pointer null but is a valid row, hence the check of both.
    if (!style.isEmpty() && !own)
        QSKIP("the style is not installed");
    const QList<int> numbers = {1, 13, 29, 33};
    if (own)
        for (int number : numbers)
            cell(number)->setStyle(own.get());
    QPalette other = window()->palette();
    other.setColor(QPalette::Dark, QColor(120, 20, 20));
    other.setColor(QPalette::Light, QColor(20, 200, 20));
    // The same cells are grabbed under both palettes in turn, so a frame kept from the first pass
    // would show in the second. Setting the palette on the window passes it down to the cells,
    // where styleFrame() picks it up through initFrom().
    for (const QPalette &palette : {window()->palette(), other}) {
        window()->setPalette(palette);
        for (int number : numbers) {
            QFrame *box = cell(number);
            const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY2(frameOf(box, shot) == frameOf(box, styleFrame(box)),
                     qPrintable(QStringLiteral("Pic%1").arg(number)));
        }
    }
    // The cells give their styles back before those go.
    for (int number : numbers)
        cell(number)->setStyle(nullptr);
}

void FlagBoardTest::textBoxStartsFocusedWithItsName()
{
    QCOMPARE(textBox()->text(), QStringLiteral("Text1"));
    QCOMPARE(QApplication::focusWidget(), textBox());
    // Tab must lead from the text box to Command1, which fixes the first step of the tab order.
    QTest::keyClick(textBox(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(QStringLiteral("Command1")));
}

void FlagBoardTest::inertControlsChangeNothing_data()
{
    QTest::addColumn<QStringList>("actions");

    QTest::newRow("Сначало") << QStringList{QStringLiteral("mmu2")};
    QTest::newRow("Результат") << QStringList{QStringLiteral("mmu3")};
    QTest::newRow("Принять") << QStringList{QStringLiteral("Command1")};
    QTest::newRow("Command2") << QStringList{QStringLiteral("Command2")};
    QTest::newRow("Command3") << QStringList{QStringLiteral("Command3")};
    QTest::newRow("flag cell") << QStringList{QStringLiteral("Pic1")};
    QTest::newRow("empty cell") << QStringList{QStringLiteral("Pic29")};
    QTest::newRow("all, often, in any order") << QStringList{
        QStringLiteral("Command3"), QStringLiteral("mmu3"),     QStringLiteral("Pic17"),
        QStringLiteral("Command1"), QStringLiteral("mmu2"),     QStringLiteral("Pic29"),
        QStringLiteral("Command2"), QStringLiteral("Command1"), QStringLiteral("mmu3"),
        QStringLiteral("Pic33"),    QStringLiteral("mmu2"),     QStringLiteral("Command3")};
}

void FlagBoardTest::inertControlsChangeNothing()
{
    QFETCH(QStringList, actions);

    MessageRecorder boxes;
    ProgramEndRecorder ends;
    // The text is changed before the reference picture is taken, so a control that cleared the box
    // or put its starting text back would be noticed.
    typeText(textBox(), QStringLiteral(" флаги"));
    const QString text = textBox()->text();
    const QImage before = window()->grab().toImage();

    for (const QString &name : actions) {
        // Object names starting with m belong to menu entries, which are actions and are triggered
        // directly; all the other names in the table are widgets and get real mouse clicks.
        if (name.startsWith(u'm')) {
            child<QAction>(name)->trigger();
        } else {
            QWidget *control = child<QWidget>(name);
            QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(10, 10));
            QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(20, 12));
        }
    }
    // A click may move the focus, which the desktop does, not the program; take it back
    // before comparing.
    textBox()->setFocus();
    // Moves the pointer to the window's corner, since a control under the pointer may be drawn
    // highlighted and would spoil the pixel comparison with the earlier picture.
    QTest::mouseMove(window(), QPoint(window()->width() - 2, window()->height() - 2));
    QCOMPARE(textBox()->text(), text);
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(ends.ends, 0);
    QVERIFY(window()->isVisible());
    QVERIFY(window()->grab().toImage() == before);
}

void FlagBoardTest::exitAsksAndEndsOnYes()
{
    MessageRecorder boxes;
    ProgramEndRecorder ends;
    typeText(textBox(), QStringLiteral(" Ъ"));
    const QString typed = textBox()->text();
    QCOMPARE(typed, QStringLiteral("Text1 Ъ"));

    boxes.answers = {MessageAnswer::No};
    menuEntry("mmu4")->trigger();
    // Answering No must leave everything as it was: one question asked, no end recorded, the
    // window visible and the typed text kept.
    QCOMPARE(boxes.boxes, QList<Message>{design::exitConfirmation()});
    QCOMPARE(ends.ends, 0);
    QVERIFY(window()->isVisible());
    QCOMPARE(textBox()->text(), typed);

    boxes.answers = {MessageAnswer::Yes};
    menuEntry("mmu4")->trigger();
    // The recorder keeps the first question, so the count is 2 after the second. The program's end
    // is counted rather than carried out, which lets the test go on to check it.
    QCOMPARE(boxes.boxes.size(), 2);
    QCOMPARE(boxes.last(), design::exitConfirmation());
    QCOMPARE(ends.ends, 1);
}

void FlagBoardTest::titleBarCloseEndsWithoutAsking()
{
    MessageRecorder boxes;
    ProgramEndRecorder ends;
    // close() returns true only if the window accepted the close event. Unlike the menu's exit
    // entry, this way must end the program once with no question recorded.
    QVERIFY(window()->close());
    QCOMPARE(ends.ends, 1);
    QVERIFY(boxes.boxes.isEmpty());
}

void FlagBoardTest::resizingMovesNothing()
{
    const QList<QWidget *> controls =
        window()->client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // 33 cells, one text box and three buttons make 37. Only direct children are taken, so widgets
    // nested inside a control would not change the count.
    QCOMPARE(controls.size(), 37);
    QList<QRect> places;
    for (QWidget *control : controls)
        places << control->geometry();
    const QPoint clientTop = window()->client()->pos();

    // One size is smaller than the 684 by 396 client area and one is larger, so both shrinking and
    // stretching layouts would be caught. The window must really reach 200 by 120, so a larger
    // minimum size fails as well.
    for (const QSize size : {QSize(200, 120), QSize(1200, 800)}) {
        window()->resize(size);
        // The window system may apply a new size later, so the comparison is repeated until it
        // holds or times out; positions are read only after that.
        QTRY_COMPARE(window()->size(), size);
        QCOMPARE(window()->client()->pos(), clientTop);
        for (qsizetype i = 0; i < controls.size(); ++i)
            QCOMPARE(controls[i]->geometry(), places[i]);
    }
    window()->showMaximized();
    QCOMPARE(window()->client()->pos(), clientTop);
    for (qsizetype i = 0; i < controls.size(); ++i)
        QCOMPARE(controls[i]->geometry(), places[i]);
}

// Creates the QApplication that the widgets need and runs the slots. The generated moc code is
// included after it because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(FlagBoardTest)
#include "tst_flagboard.moc"
