// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture.h"

#include <QPainter>

#include <map>
#include <tuple>

// Keeps a drawing, its nominal size and the images made from it in one block that all copies of a
// picture share. The constructors all end in the three-argument one, which fills the block. at()
// looks an image up by width, height and ratio, and on a miss makes it with the render function if
// there is one, else by painting.
struct Picture::Shared
{
    QSize size;
    DrawFor draw;
    Render render;
    std::map<std::tuple<int, int, qreal>, QImage> drawn;
};

Picture::Picture(QSize size, Draw draw)
    : Picture(size, DrawFor([size, draw = std::move(draw)](QPainter &painter, QSize pixels) {
                  // Drawn in its own coordinates, scaled to the canvas.
                  painter.scale(qreal(pixels.width()) / size.width(),
                                qreal(pixels.height()) / size.height());
                  draw(painter);
              }))
{
}

Picture::Picture(QSize size, DrawFor draw) : Picture(size, std::move(draw), Render()) {}

Picture::Picture(QSize size, DrawFor draw, Render render) : m_shared(std::make_shared<Shared>())
{
    m_shared->size = size;
    m_shared->draw = std::move(draw);
    m_shared->render = std::move(render);
}

QSize Picture::size() const
{
    return m_shared ? m_shared->size : QSize();
}

QImage Picture::image() const
{
    if (!m_shared)
        return {};
    QImage image(m_shared->size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    m_shared->draw(painter, m_shared->size);
    return image;
}

const QImage &Picture::at(QSize pixels, qreal ratio) const
{
    static const QImage none;
    // The static null image gives the returned reference something to refer to when there is no
    // block or a side is zero or less.
    if (!m_shared || pixels.isEmpty())
        return none;
    // Map entries stay where they are when others are added, so references returned earlier remain
    // valid.
    auto &drawn = m_shared->drawn;
    const std::tuple key{pixels.width(), pixels.height(), ratio};
    auto found = drawn.find(key);
    if (found != drawn.end())
        return found->second;

    if (m_shared->render) {
        QImage image = m_shared->render(pixels);
        image.setDevicePixelRatio(ratio);
        return drawn.emplace(key, std::move(image)).first->second;
    }
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is copied.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        m_shared->draw(painter, pixels);
    }
    // An image painted on keeps its paint engine, with the buffers the drawing filled, for
    // as long as it lives; the kept picture needs its pixels alone.
    image = image.copy();
    image.setDevicePixelRatio(ratio);
    return drawn.emplace(key, std::move(image)).first->second;
}
