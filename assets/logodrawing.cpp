// SPDX-License-Identifier: GPL-3.0-or-later
#include "logodrawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace {

constexpr QColor sky(232, 242, 252);
constexpr QColor seaBlue(38, 92, 160);
constexpr QColor ink(18, 28, 58);

// The points of a wave across the whole width, crest to crest one period.
QPolygonF wavePoints(double baseline, double amplitude, double period, double phase)
{
    QPolygonF points;
    points.reserve(125);
    for (int x = -1; x <= 123; ++x)
        points << QPointF(x, baseline +
                                 amplitude * std::sin(2 * std::numbers::pi * x / period + phase));
    return points;
}

// The outline of a line along the points, as one band: each point moved to either side along
// the bisector of its bend, as far as keeps both neighbouring edges halfWidth away. Filled, it
// covers what stroking the line covers, at a fraction of the cost: the stroker makes a piece
// of its own for every edge and join, and the fill then works through all their overlaps.
QPolygonF band(const QPolygonF &line, double halfWidth)
{
    const qsizetype n = line.size();
    QList<QPointF> normals(n - 1);
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QPointF along = line[i + 1] - line[i];
        const double length = std::hypot(along.x(), along.y());
        normals[i] = QPointF(-along.y() / length, along.x() / length);
    }
    QPolygonF outline(2 * n);
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF before = normals[std::max<qsizetype>(i - 1, 0)];
        const QPointF after = normals[std::min(i, n - 2)];
        const QPointF bisector = before + after;
        // halfWidth across each edge: along the bisector that is halfWidth over the cosine
        // of half the bend.
        const double scale = halfWidth / QPointF::dotProduct(bisector, after);
        outline[i] = line[i] + bisector * scale;
        outline[2 * n - 1 - i] = line[i] - bisector * scale;
    }
    return outline;
}

// The outline of an ellipse, or with corners of the given radii that of a rounded rectangle,
// as a polygon fine enough to pass for the curve at any size the logo is shown at: the painter
// fills a polygon for a fraction of what flattening the curves costs it.
QPolygonF roundedOutline(const QRectF &box, double rx, double ry)
{
    constexpr int stepsPerQuarter = 8;
    const QPointF centres[] = {{box.right() - rx, box.bottom() - ry},
                               {box.left() + rx, box.bottom() - ry},
                               {box.left() + rx, box.top() + ry},
                               {box.right() - rx, box.top() + ry}};
    QPolygonF outline;
    outline.reserve(4 * (stepsPerQuarter + 1));
    for (int quarter = 0; quarter < 4; ++quarter) {
        for (int step = 0; step <= stepsPerQuarter; ++step) {
            // Where two quarters meet at one point (an ellipse), it is kept once.
            if (step == 0 && quarter > 0 && rx * 2 >= box.width() && ry * 2 >= box.height())
                continue;
            const double angle =
                (quarter * stepsPerQuarter + step) * std::numbers::pi / (2 * stepsPerQuarter);
            outline << centres[quarter] + QPointF(rx * std::cos(angle), ry * std::sin(angle));
        }
    }
    return outline;
}

} // namespace

void paintLogo(QPainter &painter)
{
    painter.fillRect(QRect(0, 0, 122, 53), sky);
    painter.setRenderHint(QPainter::Antialiasing);

    // The sea: a filled swell with a lighter crest line above it.
    QPolygonF swell = wavePoints(42, 2, 30, 0);
    swell << QPointF(123, 54) << QPointF(-1, 54);
    QPainterPath sea;
    sea.addPolygon(swell);
    sea.closeSubpath();
    painter.fillPath(sea, seaBlue);
    QPainterPath crest;
    crest.addPolygon(band(wavePoints(35, 1.5, 24, 1.5), 1.6 / 2));
    crest.closeSubpath();
    painter.fillPath(crest, seaBlue.lighter(150));

    // "... --- ..." over the sea. The picture is shown stretched about two and a half times
    // in height, so the dots are drawn flat to come out round.
    constexpr std::string_view signal = "...|---|...";
    constexpr double dot = 6, dash = 14, height = 5, gap = 3, letterGap = 8;
    double width = 0;
    for (char c : signal)
        width += c == '|' ? letterGap - gap : (c == '.' ? dot : dash) + gap;
    double x = (122 - (width - gap)) / 2;
    const double top = 17 - height / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    for (char c : signal) {
        if (c == '|') {
            x += letterGap - gap;
        } else if (c == '.') {
            painter.drawPolygon(roundedOutline(QRectF(x, top, dot, height), dot / 2, height / 2));
            x += dot + gap;
        } else {
            painter.drawPolygon(roundedOutline(QRectF(x, top, dash, height), 1, 1));
            x += dash + gap;
        }
    }
}

QImage paintLogoPicture(QSize pixels)
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(qreal(pixels.width()) / logoSize.width(),
                  qreal(pixels.height()) / logoSize.height());
    paintLogo(painter);
    return image;
}
