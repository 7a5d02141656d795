// SPDX-License-Identifier: GPL-3.0-or-later
// makelogopixels OUTPUT WIDTHxHEIGHT...: writes the C++ source of the logo's pixels for each
// size as paintLogoPicture() draws them (logopixels.h). Run at build time.

#include "logodrawing.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Drawing on an image needs no screen, nor a platform to show one.
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fputs("usage: makelogopixels OUTPUT WIDTHxHEIGHT...\n", stderr);
        return 2;
    }
    QByteArray source = "// SPDX-License-Identifier: GPL-3.0-or-later\n"
                        "// Made by makelogopixels at build time: the logo's pixels for the sizes "
                        "the main menu shows it at.\n#include \"logopixels.h\"\n\nnamespace {\n\n";
    QByteArray entries;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QStringList size = arguments[i].split(QLatin1Char('x'));
        const int width = size.value(0).toInt(), height = size.value(1).toInt();
        if (size.size() != 2 || width <= 0 || height <= 0) {
            std::fprintf(stderr, "makelogopixels: not a size: %s\n", qPrintable(arguments[i]));
            return 2;
        }
        const QImage image = paintLogoPicture(QSize(width, height));
        const QByteArray name = "pixels" + QByteArray::number(i);
        source += "const quint32 " + name + "[] = {";
        for (int y = 0; y < height; ++y) {
            const auto *row = reinterpret_cast<const quint32 *>(image.constScanLine(y));
            for (int x = 0; x < width; ++x)
                source += ((x + y * width) % 8 == 0 ? "\n    0x" : " 0x") +
                          QByteArray::number(row[x], 16).rightJustified(8, '0') + ',';
        }
        source += "\n};\n\n";
        entries += "    {" + QByteArray::number(width) + ", " + QByteArray::number(height) + ", " +
                   name + "},\n";
    }
    source += "const LogoPixels made[] = {\n" + entries +
              "};\n\n} // namespace\n\n"
              "const LogoPixels *logoPixelsFor(int width, int height)\n{\n"
              "    for (const LogoPixels &pixels : made)\n"
              "        if (pixels.width == width && pixels.height == height)\n"
              "            return &pixels;\n"
              "    return nullptr;\n}\n";
    QSaveFile out(arguments[0]);
    if (!out.open(QIODevice::WriteOnly) || out.write(source) != source.size() || !out.commit()) {
        std::fprintf(stderr, "makelogopixels: cannot write %s\n", qPrintable(arguments[0]));
        return 1;
    }
    return 0;
}
