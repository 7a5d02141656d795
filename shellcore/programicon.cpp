// SPDX-License-Identifier: GPL-3.0-or-later
#include "programicon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

#include <cstring>

// Takes one of two routes to the icon: a single 32-pixel picture copied from raw bytes, on
// platforms that use it and when the resource passes every check, or else PNG files registered in
// three sizes.
QIcon programIcon(const QString &name)
{
    QIcon icon;
#if (defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)) || defined(Q_OS_WASM)
    constexpr int shown = 32;
    const QResource pixels(QStringLiteral(":/icons/%1-%2.rgba").arg(name).arg(shown));
    // The copy below needs exactly 32 * 32 * 4 = 4096 bytes. A resource that is absent, compressed
    // or of another size goes on to the PNGs.
    if (pixels.isValid() && pixels.compressionAlgorithm() == QResource::NoCompression &&
        pixels.size() == shown * shown * 4) {
        // Copied out: a resource's bytes need not be aligned as an image's rows must be.
        QImage image(shown, shown, QImage::Format_RGBA8888);
        std::memcpy(image.bits(), pixels.data(), image.sizeInBytes());
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
        return icon;
    }
#endif
    for (int size : {32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size), QSize(size, size));
    return icon;
}
