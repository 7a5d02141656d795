// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowplacement.h"

#include <QTest>

#include <limits>
#include <tuple>

namespace {

// Checks placedInside and placedAsNew on plain rectangles, with no application object or screen.
// Functions ending in _data fill rows of named columns, and the test of the same name fetches them
// by those names. Exact positions are expected where one answer is right. For a new window among
// others the tests check what it overlaps, and the last one uses coveredArea to compare the chosen
// place with a scan of the whole area.
qint64 coveredArea(const QRect &frame, const QList<QRect> &rects)
{
    qint64 sum = 0;
    for (const QRect &rect : rects) {
        const QRect common = frame.intersected(rect);
        // Widening before the product keeps large areas from overflowing int. Rectangles that do
        // not meet give an empty one, 0 by 0, which adds nothing. Ground under two rectangles
        // counts twice: in the row "three, no free room" the second and third windows share 70 by
        // 20 pixels, worth 2800 rather than 1400 to a frame over them.
        sum += qint64(common.width()) * common.height();
    }
    return sum;
}

} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void inside_data();
    void inside();
    void newWindowAlone();
    void newWindowBesideOthers_data();
    void newWindowBesideOthers();
    void newWindowCoversLeast_data();
    void newWindowCoversLeast();
};

void TestWindowPlacement::inside_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("placed");

    const QRect page(0, 0, 1366, 625);
    // A desktop with a panel along its top: the area does not start at 0.
    const QRect panelled(0, 24, 1024, 576);
    QTest::newRow("fits: stays") << QRect(200, 100, 800, 400) << page << QPoint(200, 100);
    QTest::newRow("exactly the area") << QRect(0, 0, 1366, 625) << page << QPoint(0, 0);
    QTest::newRow("touching the right and bottom edges")
        << QRect(566, 225, 800, 400) << page << QPoint(566, 225);
    // Each axis is settled by itself: 700 + 800 = 1500 passes the right edge at 1366 by 134, so x
    // drops to 566 while y stays 100.
    QTest::newRow("off the right: least move left")
        << QRect(700, 100, 800, 400) << page << QPoint(566, 100);
    QTest::newRow("off the bottom right: up and left")
        << QRect(1000, 500, 500, 300) << page << QPoint(866, 325);
    QTest::newRow("off the left and top") << QRect(-30, -10, 400, 300) << page << QPoint(0, 0);
    QTest::newRow("taller than the area: at its top, across unchanged")
        << QRect(300, 50, 860, 640) << page << QPoint(300, 0);
    QTest::newRow("wider than the area: at its left")
        << QRect(50, 40, 1400, 300) << page << QPoint(0, 40);
    QTest::newRow("larger both ways: top-left corner")
        << QRect(149, 73, 1400, 700) << page << QPoint(0, 0);
    QTest::newRow("under a top panel") << QRect(100, 0, 400, 300) << panelled << QPoint(100, 24);
    QTest::newRow("taller than a panelled area: below the panel")
        << QRect(100, 90, 700, 640) << panelled << QPoint(100, 24);
    // Across, 149 + 854 = 1003 fits in 1024 and x stays. Down, 657 exceeds 457, so the frame
    // starts at the area's top.
    QTest::newRow("netbook: the design's place of a large window")
        << QRect(149, 49, 854, 657) << QRect(0, 0, 1024, 457) << QPoint(149, 0);
}

void TestWindowPlacement::inside()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, placed);
    // Comparing whole rectangles also proves that the size is kept, even where the frame is larger
    // than the area.
    QCOMPARE(placedInside(frame, area), QRect(placed, frame.size()));
    // Placing again moves nothing.
    QCOMPARE(placedInside(QRect(placed, frame.size()), area), QRect(placed, frame.size()));
}

void TestWindowPlacement::newWindowAlone()
{
    // Centred, halves rounded down: (1366 - 763) / 2 = 301 and (625 - 335) / 2 = 145. The next row
    // adds the area's own top: 24 + (576 - 300) / 2 = 162.
    QCOMPARE(placedAsNew(QSize(763, 335), QRect(0, 0, 1366, 625), {}, {}), QPoint(301, 145));
    QCOMPARE(placedAsNew(QSize(400, 300), QRect(0, 24, 1024, 576), {}, {}), QPoint(312, 162));
    // Larger than the area: its top-left corner.
    QCOMPARE(placedAsNew(QSize(1100, 700), QRect(0, 0, 1024, 457), {}, {}), QPoint(0, 0));
}

// The main menu in the middle of the page, its title and menu bars along its top, and the
// frames of the windows its menu opens.
void TestWindowPlacement::newWindowBesideOthers_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<bool>("roomBeside");
    QTest::addColumn<bool>("barsInView");

    QTest::newRow("large page, small window")
        << QRect(0, 0, 1920, 950) << QSize(376, 251) << true << true;
    // The menu stands at (301, 145), leaving 302 pixels at its right and 145 below, too little for
    // 376 by 251. Its bars end at 193, and the 432 rows under them are enough, so the window
    // covers the menu but not the bars.
    QTest::newRow("1366x625, help window")
        << QRect(0, 0, 1366, 625) << QSize(376, 251) << false << true;
    // Too tall to pass above or below, too wide to pass beside the bars.
    QTest::newRow("1366x625, about window")
        << QRect(0, 0, 1366, 625) << QSize(495, 481) << false << false;
    QTest::newRow("1024x457, help window")
        << QRect(0, 0, 1024, 457) << QSize(376, 251) << false << true;
}

void TestWindowPlacement::newWindowBesideOthers()
{
    QFETCH(QRect, area);
    QFETCH(QSize, frame);
    QFETCH(bool, roomBeside);
    QFETCH(bool, barsInView);

    const QSize menuSize(763, 335);
    const QRect menu(placedAsNew(menuSize, area, {}, {}), menuSize);
    const QRect bars(menu.topLeft(), QSize(menu.width(), 48));
    const QRect placed(placedAsNew(frame, area, {menu}, {bars}), frame);

    QVERIFY2(area.contains(placed), "the new window lies on the page");
    QCOMPARE(!placed.intersects(bars), barsInView);
    QCOMPARE(placed.intersects(menu), !roomBeside);
}

// Against every place in the area, one pixel apart: none covers less than the one chosen, so
// the few places tried are enough.
void TestWindowPlacement::newWindowCoversLeast_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QList<QRect>>("shown");

    const QRect area(0, 0, 320, 200);
    // No side is free, so some covering is unavoidable. A bottom corner is cheapest: 20 columns by
    // 30 rows of the window, 600 pixels, and none of its bar.
    QTest::newRow("one window in the middle")
        << area << QSize(120, 90) << QList{QRect(100, 60, 120, 80)};
    QTest::newRow("two apart") << area << QSize(150, 110)
                               << QList{QRect(0, 0, 140, 100), QRect(190, 110, 130, 90)};
    QTest::newRow("three, no free room")
        << area << QSize(200, 120)
        << QList{QRect(10, 10, 150, 90), QRect(170, 20, 140, 120), QRect(40, 120, 200, 70)};
    QTest::newRow("a gap off the middle")
        << area << QSize(100, 200) << QList{QRect(0, 0, 150, 200), QRect(260, 0, 60, 200)};
    QTest::newRow("a gap off the middle, across")
        << area << QSize(320, 60) << QList{QRect(0, 0, 320, 70), QRect(0, 150, 320, 50)};
    QTest::newRow("offset area") << QRect(10, 30, 300, 170) << QSize(130, 100)
                                 << QList{QRect(60, 60, 200, 60)};
}

void TestWindowPlacement::newWindowCoversLeast()
{
    QFETCH(QRect, area);
    QFETCH(QSize, frame);
    QFETCH(QList<QRect>, shown);

    QList<QRect> bars;
    for (const QRect &window : shown)
        bars << QRect(window.topLeft(), QSize(window.width(), 20));
    const QRect placed(placedAsNew(frame, area, shown, bars), frame);
    QVERIFY(area.contains(placed));
    // Pairs compare by their first member, so one pixel of a bar outweighs any amount of covered
    // window, and the window area decides between equals.
    const auto cost = [&](const QRect &place) {
        return std::make_pair(coveredArea(place, bars), coveredArea(place, shown));
    };
    auto least = std::make_pair(std::numeric_limits<qint64>::max(), qint64(0));
    // Edges are computed as start plus length, because QRect's bottom() and right() lie one pixel
    // short of that. A frame that just touches the far edge is therefore still tried.
    for (int y = area.top(); y + frame.height() <= area.top() + area.height(); ++y)
        for (int x = area.left(); x + frame.width() <= area.left() + area.width(); ++x)
            least = std::min(least, cost(QRect(QPoint(x, y), frame)));
    // Costs are compared, not positions, since several places can be equally good.
    QCOMPARE(cost(placed), least);
}

QTEST_APPLESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
