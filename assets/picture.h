// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

#include <functional>
#include <memory>

class QPainter;

// A picture as the image controls hold it: its size in pixels and the drawing that makes it,
// so that it is drawn afresh for every size it is shown at, sharp at any screen density,
// instead of being scaled from its pixels. Copies are the same picture: they share the drawing
// and the pictures drawn from it, one for each size. The default picture is the empty one.
class Picture
{
public:
    // Draws the picture in its own pixel coordinates; the painter may be scaled to another
    // size and then has antialiasing on.
    using Draw = std::function<void(QPainter &painter)>;
    // Draws the picture for a canvas of `pixels` device pixels, in those pixels: the painter
    // is not scaled, so the drawing can put its edges on whole pixels at every size;
    // image() draws it without antialiasing, at() with it.
    using DrawFor = std::function<void(QPainter &painter, QSize pixels)>;
    // Makes at()'s picture for a canvas of `pixels` without a painter: the same pixels as the
    // drawing with antialiasing, in whatever image format holds them best.
    using Render = std::function<QImage(QSize pixels)>;

    Picture() = default;
    Picture(QSize size, Draw draw);
    Picture(QSize size, DrawFor draw);
    Picture(QSize size, DrawFor draw, Render render);

    bool isNull() const { return !m_shared; }
    QSize size() const;

    // The picture pixel for pixel, at its own size.
    QImage image() const;
    // The picture for a box of `pixels` device pixels at the given pixel ratio, stretched
    // to fill it; made on first use and kept for as long as the picture lives.
    const QImage &at(QSize pixels, qreal ratio) const;

    // The same picture: made by one drawing, whichever copy holds it.
    bool operator==(const Picture &other) const { return m_shared == other.m_shared; }

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};
