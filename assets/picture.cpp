#include "picture.h"

#include <QPainter>

#include <map>
#include <tuple>

struct Picture::Shared
{
    QSize size;
    DrawFor draw; // empty for a picture of fixed pixels
    QImage image; // the fixed pixels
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

Picture::Picture(QSize size, DrawFor draw) : m_shared(std::make_shared<Shared>())
{
    m_shared->size = size;
    m_shared->draw = std::move(draw);
}

Picture::Picture(const QImage &image)
{
    if (image.isNull())
        return;
    m_shared = std::make_shared<Shared>();
    m_shared->size = image.size();
    m_shared->image = image;
}

QSize Picture::size() const
{
    return m_shared ? m_shared->size : QSize();
}

QImage Picture::image() const
{
    if (!m_shared)
        return {};
    if (!m_shared->draw)
        return m_shared->image;
    QImage image(m_shared->size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    m_shared->draw(painter, m_shared->size);
    return image;
}

const QImage &Picture::at(QSize pixels, qreal ratio) const
{
    static const QImage none;
    if (!m_shared || pixels.isEmpty())
        return none;
    auto &drawn = m_shared->drawn;
    const std::tuple key{pixels.width(), pixels.height(), ratio};
    auto found = drawn.find(key);
    if (found != drawn.end())
        return found->second;

    QImage image;
    if (m_shared->draw) {
        image = QImage(pixels, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        m_shared->draw(painter, pixels);
    } else {
        // One-bit pixels are widened first: scaled as they are, they stay one-bit, and thin
        // lines come out dithered instead of smoothly averaged.
        const QImage &source = m_shared->image;
        image = (source.depth() < 8 ? source.convertToFormat(QImage::Format_RGB32) : source)
                    .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // An image painted on keeps its paint engine, with the buffers the drawing filled, for
    // as long as it lives; the kept picture needs its pixels alone.
    if (m_shared->draw)
        image = image.copy();
    image.setDevicePixelRatio(ratio);
    return drawn.emplace(key, std::move(image)).first->second;
}
