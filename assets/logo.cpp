#include "logo.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>
#include <string_view>

namespace {

constexpr QColor sky(232, 242, 252);
constexpr QColor sea(38, 92, 160);
constexpr QColor ink(18, 28, 58);

// A wave across the whole width, crest to crest one period.
QPainterPath wave(double baseline, double amplitude, double period, double phase)
{
    QPainterPath path;
    for (int x = -1; x <= 123; ++x) {
        const double y = baseline + amplitude * std::sin(2 * std::numbers::pi * x / period + phase);
        if (x < 0)
            path.moveTo(x, y);
        else
            path.lineTo(x, y);
    }
    return path;
}

void paintLogo(QPainter &painter)
{
    painter.fillRect(QRect(0, 0, 122, 53), sky);
    painter.setRenderHint(QPainter::Antialiasing);

    // The sea: a filled swell with a lighter crest line above it.
    QPainterPath swell = wave(42, 2, 30, 0);
    swell.lineTo(123, 54);
    swell.lineTo(-1, 54);
    swell.closeSubpath();
    painter.fillPath(swell, sea);
    painter.strokePath(wave(35, 1.5, 24, 1.5), QPen(sea.lighter(150), 1.6));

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
            painter.drawEllipse(QRectF(x, top, dot, height));
            x += dot + gap;
        } else {
            painter.drawRoundedRect(QRectF(x, top, dash, height), 1, 1);
            x += dash + gap;
        }
    }
}

} // namespace

Picture logoPicture()
{
    return Picture(QSize(122, 53), paintLogo);
}

QImage drawLogo()
{
    return logoPicture().image();
}
