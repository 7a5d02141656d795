// SPDX-License-Identifier: GPL-3.0-or-later
#include "fontconfiguration.h"
#include "programicon.h"

#include <QFontDatabase>
#include <QImage>
#include <QTest>

#include <fontconfig/fontconfig.h>

// What the programs set up before their first window, measured against what it stands for:
// fontconfig's own start, and the icon pictures the desktop menu installs.
class ProgramSetupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fontsMatchAsFontconfigsOwnStart_data();
    void fontsMatchAsFontconfigsOwnStart();
    void everyFontListedAsByFontconfigsOwnStart();
    void windowIconIsTheTitleBarPicture_data();
    void windowIconIsTheTitleBarPicture();

private:
    FcConfig *m_own = nullptr;   // what the programs load
    FcConfig *m_usual = nullptr; // fontconfig's start on its own
};

namespace {

// Everything fontconfig says of the font it renders for the pattern: file, face, size,
// antialiasing, hinting, subpixel order, filters, synthetic emboldening…
QByteArray rendered(FcConfig *config, const QByteArray &pattern)
{
    FcPattern *asked = FcNameParse(reinterpret_cast<const FcChar8 *>(pattern.constData()));
    FcConfigSubstitute(config, asked, FcMatchPattern);
    FcDefaultSubstitute(asked);
    FcResult result = FcResultNoMatch;
    QByteArray out;
    if (FcPattern *font = FcFontMatch(config, asked, &result)) {
        FcChar8 *text = FcNameUnparse(font);
        out = reinterpret_cast<const char *>(text);
        FcStrFree(text);
        FcPatternDestroy(font);
    }
    // The faces that stand in, in order, for letters the first one lacks.
    if (FcFontSet *fallbacks = FcFontSort(config, asked, FcTrue, nullptr, &result)) {
        for (int i = 0; i < fallbacks->nfont; ++i) {
            FcChar8 *file = nullptr;
            if (FcPatternGetString(fallbacks->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                out += QByteArray("\n") + reinterpret_cast<const char *>(file);
        }
        FcFontSetDestroy(fallbacks);
    }
    FcPatternDestroy(asked);
    return out;
}

// The configuration files fontconfig has read, the templates it only describes among them.
int filesRead(FcConfig *config)
{
    FcConfigFileInfoIter file;
    FcConfigFileInfoIterInit(config, &file);
    int count = 0;
    do {
        FcChar8 *name = nullptr, *description = nullptr;
        FcBool enabled = FcFalse;
        if (FcConfigFileInfoIterGet(config, &file, &name, &description, &enabled)) {
            ++count;
            FcStrFree(name);
            FcStrFree(description);
        }
    } while (FcConfigFileInfoIterNext(config, &file));
    return count;
}

} // namespace

void ProgramSetupTest::initTestCase()
{
    loadFontConfiguration();
    m_own = FcConfigReference(nullptr); // the current one, which the programs made
    m_usual = FcInitLoadConfigAndFonts();
    QVERIFY(m_own);
    QVERIFY(m_usual);
    QVERIFY(m_own != m_usual);
    // The programs' own leaves out the templates that fontconfig alone reads.
    QVERIFY2(filesRead(m_own) < filesRead(m_usual),
             qPrintable(QStringLiteral("%1 files read, fontconfig alone %2")
                            .arg(filesRead(m_own))
                            .arg(filesRead(m_usual))));
    // Qt takes the configuration made, rather than starting fontconfig once more.
    QVERIFY(!QFontDatabase::families().isEmpty());
    FcConfig *current = FcConfigReference(nullptr);
    QCOMPARE(current, m_own);
    FcConfigDestroy(current);
}

void ProgramSetupTest::cleanupTestCase()
{
    FcConfigDestroy(m_usual);
    FcConfigDestroy(m_own);
}

void ProgramSetupTest::fontsMatchAsFontconfigsOwnStart_data()
{
    QTest::addColumn<QByteArray>("pattern");
    // The desktop's interface font as Qt asks for it, the design's faces and their stand-ins,
    // at the sizes the windows use, and faces the machine may not have.
    for (const char *family :
         {"Sans Serif", "sans-serif", "serif", "monospace", "system-ui", "MS Sans Serif",
          "Microsoft Sans Serif", "Arial", "Liberation Sans", "Trebuchet MS", "PT Sans",
          "DejaVu Sans", "Noto Sans CJK SC", "Nonexistent Face"}) {
        for (const char *style : {":pixelsize=8", ":pixelsize=11", ":pixelsize=13:weight=200",
                                  ":pixelsize=16:slant=100", ":pixelsize=32"}) {
            const QByteArray pattern = QByteArray(family) + style;
            QTest::newRow(pattern.constData()) << pattern;
        }
    }
}

void ProgramSetupTest::fontsMatchAsFontconfigsOwnStart()
{
    QFETCH(QByteArray, pattern);
    const QByteArray usual = rendered(m_usual, pattern);
    QVERIFY(!usual.isEmpty());
    QCOMPARE(rendered(m_own, pattern), usual);
}

void ProgramSetupTest::everyFontListedAsByFontconfigsOwnStart()
{
    const auto listed = [](FcConfig *config) {
        FcPattern *all = FcPatternCreate();
        FcObjectSet *what = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_STYLE, nullptr);
        FcFontSet *fonts = FcFontList(config, all, what);
        QStringList out;
        for (int i = 0; fonts && i < fonts->nfont; ++i) {
            FcChar8 *text = FcNameUnparse(fonts->fonts[i]);
            out << QString::fromUtf8(reinterpret_cast<const char *>(text));
            FcStrFree(text);
        }
        if (fonts)
            FcFontSetDestroy(fonts);
        FcObjectSetDestroy(what);
        FcPatternDestroy(all);
        out.sort();
        return out;
    };
    const QStringList usual = listed(m_usual);
    QVERIFY(!usual.isEmpty());
    QCOMPARE(listed(m_own), usual);
}

void ProgramSetupTest::windowIconIsTheTitleBarPicture_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("vestrel") << QStringLiteral("vestrel");
    QTest::newRow("pennard") << QStringLiteral("pennard");
}

void ProgramSetupTest::windowIconIsTheTitleBarPicture()
{
    QFETCH(QString, program);
    const QIcon icon = programIcon(program);
    // The one size title bars show, pixel for pixel the picture the desktop menu installs.
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    const QImage installed(QStringLiteral(":/icons/%1-32.png").arg(program));
    QVERIFY(!installed.isNull());
    QCOMPARE(icon.pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             installed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

QTEST_MAIN(ProgramSetupTest)
#include "tst_programsetup.moc"
