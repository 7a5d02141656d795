// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowplacement.h"

#include <QtGlobal>

#include <limits>
#include <tuple>

namespace {

// Chooses where a new window opens by scoring a small grid of candidate corners and keeping the
// cheapest. Covering bars costs most, then covering windows, then distance from the middle; an
// area under two windows counts twice. With nothing shown the middle wins: a 400 by 300 frame in
// an 800 by 600 area at 0, 0 opens at 200, 150.
qint64 covered(const QRect &frame, const QList<QRect> &rects)
{
    qint64 sum = 0;
    for (const QRect &rect : rects) {
        const QRect common = frame.intersected(rect);
        sum += qint64(common.width()) * common.height();
    }
    return sum;
}

} // namespace

QPoint placedAsNew(const QSize &frame, const QRect &area, const QList<QRect> &shown,
                   const QList<QRect> &bars)
{
    // The places worth trying: the area's edges and middle, and against every shown window's
    // sides; any other place covers at least as much as one of these.
    const int middleX = area.left() + (area.width() - frame.width()) / 2;
    const int middleY = area.top() + (area.height() - frame.height()) / 2;
    QList<int> xs{area.left(), area.left() + area.width() - frame.width(), middleX};
    QList<int> ys{area.top(), area.top() + area.height() - frame.height(), middleY};
    for (const QRect &rect : shown) {
        // Left plus width is the first free column, one past right(): a window at 100, 200 wide,
        // offers 300.
        xs << rect.left() - frame.width() << rect.left() + rect.width();
        ys << rect.top() - frame.height() << rect.top() + rect.height();
    }
    QPoint best;
    auto bestCost = std::make_tuple(std::numeric_limits<qint64>::max(), qint64(0), qint64(0));
    for (const int x : xs) {
        for (const int y : ys) {
            // Moved inside before it is scored, so the cost is that of the place really used.
            const QRect place = placedInside(QRect(QPoint(x, y), frame), area);
            const qint64 offX = place.x() - middleX, offY = place.y() - middleY;
            const auto cost = std::make_tuple(covered(place, bars), covered(place, shown),
                                              offX * offX + offY * offY);
            if (cost < bestCost) {
                bestCost = cost;
                best = place.topLeft();
            }
        }
    }
    return best;
}
