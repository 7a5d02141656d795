// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagecontrol.h"

#include "imagecontrolaccessible.h"

#include <QAccessible>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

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

void ImageControl::setPicture(const Picture &picture)
{
    m_picture = picture;
    pictureShown();
}

void ImageControl::showPictureOf(const ImageControl *source)
{
    if (m_source == source)
        return;
    m_source = source;
    pictureShown();
}

void ImageControl::pictureShown()
{
    update();
    emit pictureChanged();
    // A filled or emptied slot reads differently now; tell a listening screen reader. Only a
    // control it has an interface to can have been read before.
    if (m_hasInterface) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

const Picture &ImageControl::shownPicture() const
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

QSize ImageControl::stretchedPixels(QSize controlSize, bool border, qreal ratio)
{
    const QSize inside = border ? controlSize - QSize(2, 2) : controlSize;
    return (QSizeF(inside) * ratio).toSize();
}

QRect ImageControl::pictureRect() const
{
    return m_border ? rect().adjusted(1, 1, -1, -1) : rect();
}

void ImageControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const Picture &picture = shownPicture();
    const QRect target = pictureRect();
    if (!picture.isNull()) {
        if (m_stretch) {
            // Drawn for the device's own pixels (the screen's, or a grab's), so the thin code
            // elements stay crisp at any density; every control showing the picture at this
            // size shares that one drawing.
            const QTransform &toDevice = painter.deviceTransform();
            const qreal ratio = toDevice.type() <= QTransform::TxScale && toDevice.m11() > 0
                                    ? toDevice.m11()
                                    : painter.device()->devicePixelRatioF();
            const QSize pixels = stretchedPixels(size(), m_border, ratio);
            painter.drawImage(target.topLeft(), picture.at(pixels, ratio));
        } else {
            painter.setClipRect(target);
            painter.drawImage(target.topLeft(), picture.image());
        }
    }
    if (m_border) {
        // Filled rather than stroked: a one-pixel pen at a pixel ratio of 2 leaves a gap
        // inside the top and left edges and covers the picture at the right and bottom.
        const QRect r = rect();
        painter.fillRect(r.left(), r.top(), r.width(), 1, Qt::black);
        painter.fillRect(r.left(), r.bottom(), r.width(), 1, Qt::black);
        painter.fillRect(r.left(), r.top() + 1, 1, r.height() - 2, Qt::black);
        painter.fillRect(r.right(), r.top() + 1, 1, r.height() - 2, Qt::black);
    }
    if (hasFocus()) {
        // Only a screen reader's pupil focuses a picture; one who also sees a little finds it.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(rect().adjusted(2, 2, -2, -2));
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
