// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

#include <algorithm>

// The design's faces and the faces that stand in for them where they are not installed.
class FontsTest : public QObject
{
    Q_OBJECT

private slots:
    void designFaceOrItsFirstInstalledSubstitute_data();
    void designFaceOrItsFirstInstalledSubstitute();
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

} // namespace

void FontsTest::designFaceOrItsFirstInstalledSubstitute_data()
{
    QTest::addColumn<QString>("design");
    QTest::addColumn<QStringList>("faces"); // best first
    const QString msSansSerif = QStringLiteral("MS Sans Serif");
    const QString microsoftSansSerif = QStringLiteral("Microsoft Sans Serif");
    QTest::newRow("Arial") << QStringLiteral("Arial")
                           << QStringList{QStringLiteral("Arial"),
                                          QStringLiteral("Liberation Sans"),
                                          QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
    QTest::newRow("MS Sans Serif")
        << msSansSerif
        << QStringList{
#ifdef Q_OS_WIN
               // There MS Sans Serif is a bitmap face; its scalable successor comes first.
               microsoftSansSerif, msSansSerif,
#else
               msSansSerif, microsoftSansSerif,
#endif
               QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
               QStringLiteral("DejaVu Sans")};
    QTest::newRow("Trebuchet MS") << QStringLiteral("Trebuchet MS")
                                  << QStringList{QStringLiteral("Trebuchet MS"),
                                                 QStringLiteral("PT Sans"),
                                                 QStringLiteral("Liberation Sans"),
                                                 QStringLiteral("DejaVu Sans")};
}

// Where the design's face is installed (as on the desktops it was made for) it is used;
// elsewhere the first of its substitutes that is installed, in the order given.
void FontsTest::designFaceOrItsFirstInstalledSubstitute()
{
    QFETCH(QString, design);
    QFETCH(QStringList, faces);
    const auto first = std::find_if(faces.cbegin(), faces.cend(), installed);
    if (first == faces.cend())
        QSKIP("neither the face nor any of its substitutes is installed");
    QCOMPARE(installedFace(design), *first);
    QCOMPARE(installedFace(design), *first); // the same answer every time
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
