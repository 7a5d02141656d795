// SPDX-License-Identifier: GPL-3.0-or-later
// makelogopixels OUTPUT WIDTHxHEIGHT...: writes the C++ source of the logo's pixels for each
// size as paintLogoPicture() draws them (logopixels.h). Run at build time.

#include "logodrawing.h"
#include "pixelsource.h"

#include <QCoreApplication>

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
        const std::optional<QSize> size = sizeFromText(arguments[i]);
        if (!size) {
            std::fprintf(stderr, "makelogopixels: not a size: %s\n", qPrintable(arguments[i]));
            return 2;
        }
        const int width = size->width(), height = size->height();
        const QImage image = paintLogoPicture(*size);
        const QByteArray name = "pixels" + QByteArray::number(i);
        source += pixelArraySource(name, image);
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
    return writeSource(arguments[0], source, "makelogopixels") ? 0 : 1;
}
