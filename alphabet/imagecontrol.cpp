#include "imagecontrol.h"

#include "imagecontrolaccessible.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

#include <map>
#include <tuple>

namespace {

// A picture smoothly scaled to a size in device pixels, made once and shared by every control
// that shows the same picture at that size: an answer slot takes its letter cell's copy, and
// each window's cells take the copies made for the first window. Controls come in a handful
// of sizes, so this stays small.
const QImage &scaledPicture(const QImage &picture, QSize pixels, qreal ratio)
{
    using Key = std::tuple<qint64, int, int, qreal>;
    static std::map<Key, QImage> scaled;
    const Key key{picture.cacheKey(), pixels.width(), pixels.height(), ratio};
    auto found = scaled.find(key);
    if (found == scaled.end()) {
        // One-bit pictures are widened first: scaled as they are, they stay one-bit, and the
        // thin elements come out dithered instead of smoothly averaged.
        const QImage source =
            picture.depth() < 8 ? picture.convertToFormat(QImage::Format_RGB32) : picture;
        QImage image = source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(ratio);
        found = scaled.emplace(key, std::move(image)).first;
    }
    return found->second;
}

} // namespace

ImageControl::ImageControl(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Here rather than in main(), so every program and test that shows one speaks the same.
    installImageControlAccessibility();
}

bool ImageControl::isClickable() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&ImageControl::clicked));
}

void ImageControl::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
    emit pictureChanged();
}

void ImageControl::showPictureOf(const ImageControl *source)
{
    if (m_source == source)
        return;
    m_source = source;
    update();
    emit pictureChanged();
}

const QImage &ImageControl::shownPicture() const
{
    return m_source ? m_source->picture() : m_picture;
}

void ImageControl::setStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

void ImageControl::setBorder(bool border)
{
    m_border = border;
    update();
}

QRect ImageControl::pictureRect() const
{
    return m_border ? rect().adjusted(1, 1, -1, -1) : rect();
}

void ImageControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QImage &picture = shownPicture();
    const QRect target = pictureRect();
    if (!picture.isNull()) {
        if (m_stretch) {
            // Scaled with area averaging at the screen's pixel ratio, so the thin code
            // elements stay crisp at any screen density.
            const qreal ratio = devicePixelRatioF();
            const QSize pixels = (QSizeF(target.size()) * ratio).toSize();
            painter.drawImage(target.topLeft(), scaledPicture(picture, pixels, ratio));
        } else {
            painter.setClipRect(target);
            painter.drawImage(target.topLeft(), picture);
        }
    }
    if (m_border) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ImageControl::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void ImageControl::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked();
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent *)
{
    // The second press of a double click is no new click: the desktop counts one.
    m_pressed = false;
}
