// SPDX-License-Identifier: GPL-3.0-or-later
#include "pixelsource.h"

#include <QSaveFile>
#include <QStringList>

#include <cstdio>

// Reads picture sizes from text, turns images into C++ array definitions and saves finished source
// to disk.
std::optional<QSize> sizeFromText(const QString &text)
{
    const QStringList sides = text.split(QLatin1Char('x'));
    const int width = sides.value(0).toInt(), height = sides.value(1).toInt();
    // A missing side reads as an empty string and text that is no number as 0, so "122" and "ax53"
    // both fail here.
    if (sides.size() != 2 || width <= 0 || height <= 0)
        return std::nullopt;
    return QSize(width, height);
}

QByteArray pixelArraySource(const QByteArray &name, const QImage &image)
{
    QByteArray source = "const quint32 " + name + "[] = {";
    for (int y = 0; y < image.height(); ++y) {
        // Reads four bytes for each pixel, so the image must have a 32-bit format.
        const auto *row = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            source += ((x + y * image.width()) % 8 == 0 ? "\n    0x" : " 0x") +
                      QByteArray::number(row[x], 16).rightJustified(8, '0') + ',';
    }
    return source + "\n};\n\n";
}

bool writeSource(const QString &path, const QByteArray &source, const char *tool)
{
    // QSaveFile replaces the target only in commit(), so a failed write leaves an earlier file as
    // it was.
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly) && out.write(source) == source.size() && out.commit())
        return true;
    std::fprintf(stderr, "%s: cannot write %s\n", tool, qPrintable(path));
    return false;
}
