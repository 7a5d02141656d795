// SPDX-License-Identifier: GPL-3.0-or-later
#include "logo.h"

#include "logodrawing.h"
#include "logopixels.h"

#include <QPainter>

Picture logoPicture()
{
    return Picture(
        logoSize,
        [](QPainter &painter, QSize pixels) {
            painter.scale(qreal(pixels.width()) / logoSize.width(),
                          qreal(pixels.height()) / logoSize.height());
            paintLogo(painter);
        },
        [](QSize pixels) {
            const LogoPixels *made = logoPixelsFor(pixels.width(), pixels.height());
            // An image painted on keeps its paint engine's buffers: the copy has the pixels alone.
            if (!made)
                return paintLogoPicture(pixels).copy();
            // The pixels as they are, read only: nothing is drawn or copied.
            return QImage(reinterpret_cast<const uchar *>(made->pixels), made->width, made->height,
                          made->width * 4, QImage::Format_RGB32);
        });
}

QImage drawLogo()
{
    return logoPicture().image();
}
