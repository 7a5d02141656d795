// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QRawFont>
#include <QTest>

// The design's faces and the faces that stand in for them where they are not installed: what
// the pupil sees is every letter of the windows' texts drawn, in the face the program chose.
class FontsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void faceDrawsTheTexts_data();
    void faceDrawsTheTexts();
    void anInstalledFaceStandsForItself();
    void widgetsGetTheFaceAskedFor_data();
    void widgetsGetTheFaceAskedFor();
    void styleAndSize();
};

namespace {

bool installed(const QString &face)
{
    return QFontDatabase::families().contains(face, Qt::CaseInsensitive);
}

// Every letter the windows show (Ё in "Ёрунда" and "её"), and the signs of their texts.
const QString shownCharacters =
    QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя№«»");

} // namespace

void FontsTest::initTestCase()
{
    // As the programs do at start-up, so that a font asked for by the design's name works too.
    installFontSubstitutions();
}

void FontsTest::faceDrawsTheTexts_data()
{
    QTest::addColumn<QString>("design");
    QTest::addColumn<QFont>("font");
    for (const char *face : {"MS Sans Serif", "Arial", "Trebuchet MS"}) {
        const QString design = QString::fromLatin1(face);
        for (int style : {int(Regular), int(Bold), int(Bold | Italic)}) {
            QTest::addRow("%s %d, chosen face", face, style)
                << design << designFont(design, 12, style);
            QFont byName(design);
            byName.setBold(style & Bold);
            byName.setItalic(style & Italic);
            QTest::addRow("%s %d, by the design's name", face, style) << design << byName;
        }
    }
}

// The face that draws the Cyrillic texts is an installed one with every letter in it, the same
// whether a window asks for the chosen face or for the design's name: not a name the desktop
// does not know, drawn with some fallback face, nor a face that shows empty boxes.
void FontsTest::faceDrawsTheTexts()
{
    QFETCH(QString, design);
    QFETCH(QFont, font);
    const QString face = QFontInfo(font).family();
    QVERIFY2(installed(face), qPrintable(face));
    QCOMPARE(face, installedFace(design));
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Cyrillic);
    QVERIFY(raw.isValid());
    QCOMPARE(raw.familyName(), face);
    for (QChar character : shownCharacters)
        QVERIFY2(raw.supportsCharacter(character),
                 qPrintable(face + QStringLiteral(" lacks ") + character));
}

void FontsTest::anInstalledFaceStandsForItself()
{
    const QStringList families = QFontDatabase::families();
    QVERIFY(!families.isEmpty());
    QCOMPARE(installedFace(families.first()), families.first());
    // A face nobody knows is left to the toolkit under its own name.
    QCOMPARE(installedFace(QStringLiteral("No Such Face 4711")),
             QStringLiteral("No Such Face 4711"));
}

void FontsTest::widgetsGetTheFaceAskedFor_data()
{
    QTest::addColumn<QString>("design");
    QTest::addColumn<int>("style");
    QTest::newRow("Arial bold italic") << QStringLiteral("Arial") << int(Bold | Italic);
    QTest::newRow("MS Sans Serif") << QStringLiteral("MS Sans Serif") << int(Regular);
    QTest::newRow("MS Sans Serif bold") << QStringLiteral("MS Sans Serif") << int(Bold);
    QTest::newRow("Trebuchet MS bold") << QStringLiteral("Trebuchet MS") << int(Bold);
}

// The face a label really draws with is the one chosen, not some fallback of the toolkit's.
void FontsTest::widgetsGetTheFaceAskedFor()
{
    QFETCH(QString, design);
    QFETCH(int, style);
    if (installedFace(design) == design && !installed(design))
        QSKIP("neither the face nor any of its substitutes is installed");
    QLabel label(QStringLiteral("Вариант"));
    label.setFont(designFont(design, 12, style));
    const QFontInfo info(label.font());
    QCOMPARE(info.family(), installedFace(design));
    QCOMPARE(info.bold(), bool(style & Bold));
    QCOMPARE(info.italic(), bool(style & Italic));
}

void FontsTest::styleAndSize()
{
    const QFont font = designFont(QStringLiteral("Arial"), 20.25, Bold | Italic | Underline);
    QCOMPARE(font.family(), installedFace(QStringLiteral("Arial")));
    QCOMPARE(font.pointSizeF(), 20.25);
    QVERIFY(font.bold() && font.italic() && font.underline());
    QVERIFY(!designFont(QStringLiteral("Arial"), 12).bold());
}

QTEST_MAIN(FontsTest)
#include "tst_fonts.moc"
