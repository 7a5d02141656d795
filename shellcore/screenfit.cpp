// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenfit.h"

#include <algorithm>

namespace {

// The start of a span of the given length moved by the least distance into [low, high], or
// to low where it is longer than that.
int placedAlong(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length));
}

} // namespace

QRect placedInside(const QRect &frame, const QRect &available)
{
    const QRect area = available.normalized();
    const QPoint topLeft(
        placedAlong(frame.x(), frame.width(), area.x(), area.x() + area.width()),
        placedAlong(frame.y(), frame.height(), area.y(), area.y() + area.height()));
    return {topLeft, frame.size()};
}

QSize fittedSize(const QSize &wanted, const QMargins &frame, const QSize &available)
{
    const QSize room = available.shrunkBy(frame).expandedTo(QSize(0, 0));
    return wanted.boundedTo(room);
}
