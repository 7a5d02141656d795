// SPDX-License-Identifier: GPL-3.0-or-later
// makecodepixels OUTPUT [NUMBER:]WIDTHxHEIGHT...: writes the C++ source of every letter's code
// picture, for each canvas size, as the picture draws it for that canvas at a pixel ratio of 1
// (codepixels.h); a size with a letter's alphabet number before it is made for that letter
// alone. Run at build time.

#include "codepictures.h"
#include "letters.h"
#include "pixelsource.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Drawing on an image needs no screen, nor a platform to show one.
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fputs("usage: makecodepixels OUTPUT [NUMBER:]WIDTHxHEIGHT...\n", stderr);
        return 2;
    }
    struct Canvas
    {
        int number; // 0 for every letter
        QSize size;
    };
    QList<Canvas> canvases;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString size = arguments[i];
        int number = 0;
        if (const qsizetype colon = size.indexOf(QLatin1Char(':')); colon >= 0) {
            number = size.left(colon).toInt();
            size = size.mid(colon + 1);
        }
        const std::optional<QSize> sides = sizeFromText(size);
        if (!sides || (number != 0 && !letterByNumber(number))) {
            std::fprintf(stderr, "makecodepixels: not a size: %s\n", qPrintable(arguments[i]));
            return 2;
        }
        canvases.append({number, *sides});
    }

    QByteArray source = "// SPDX-License-Identifier: GPL-3.0-or-later\n"
                        "// Made by makecodepixels at build time: the letters' code pictures as "
                        "the letter cells show them.\n#include \"codepixels.h\"\n\n"
                        "namespace {\n\n";
    QByteArray tables;
    for (const Letter &letter : letters()) {
        const int index = boardIndex(letter);
        const Picture picture = codePicture(letter.code, letter.codePictureSize());
        QByteArray entries;
        for (const Canvas &canvas : canvases) {
            if (canvas.number != 0 && canvas.number != letter.number)
                continue;
            const QImage image = picture.at(canvas.size, 1);
            if (image.format() != QImage::Format_RGB32 || image.size() != canvas.size) {
                std::fprintf(stderr, "makecodepixels: no %dx%d picture of %s\n",
                             canvas.size.width(), canvas.size.height(),
                             letter.text().toUtf8().constData());
                return 1;
            }
            const QByteArray name = "pixels" + QByteArray::number(index) + '_' +
                                    QByteArray::number(entries.count('\n'));
            source += pixelArraySource(name, image);
            entries += "    {" + QByteArray::number(image.width()) + ", " +
                       QByteArray::number(image.height()) + ", " + name + "},\n";
        }
        if (entries.isEmpty()) {
            tables += "    {},\n";
            continue;
        }
        const QByteArray table = "made" + QByteArray::number(index);
        source += "const CodePixels " + table + "[] = {\n" + entries + "};\n\n";
        tables += "    " + table + ",\n";
    }
    source += "const std::span<const CodePixels> made[] = {\n" + tables +
              "};\n\n} // namespace\n\n"
              "std::span<const CodePixels> codePixelsOf(const Letter &letter)\n{\n"
              "    return made[boardIndex(letter)];\n}\n";
    return writeSource(arguments[0], source, "makecodepixels") ? 0 : 1;
}
