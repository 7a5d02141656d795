// SPDX-License-Identifier: GPL-3.0-or-later
#include "messageicons.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>
#include <QTest>

// A message box set up without asking the icon theme looks exactly as QMessageBox's own, and
// the theme is asked whenever its folders might hold a picture for a box.
class MessageIconsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot ending in _data before its partner of the same name and runs the
    // partner once for each row added. The two names must stay paired, or QFETCH finds no columns
    // to read.
    void boxLooksAsQtsOwn_data();
    void boxLooksAsQtsOwn();
    void foldersHoldingABoxPicture_data();
    void foldersHoldingABoxPicture();
};

namespace {

// Gives the box as drawn on screen, or a null image when its window doesn't become active in time.
// Focus and default-button drawing depend on the active state, so a grab taken earlier could
// differ between two equal boxes. Hiding the box afterwards leaves the way clear for the next one
// to become active.
QImage shown(QMessageBox &box)
{
    box.show();
    if (!QTest::qWaitForWindowActive(&box))
        return {};
    const QImage image = box.grab().toImage();
    box.hide();
    return image;
}

} // namespace

void MessageIconsTest::boxLooksAsQtsOwn_data()
{
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    // The value streamed into a row must have exactly the column's type. A lone QMessageBox::Ok is
    // a StandardButton and not the flags type, hence the explicit conversions in the rows below;
    // two buttons joined with | already give flags.
    const QMessageBox::StandardButtons yesNo = QMessageBox::Yes | QMessageBox::No;
    QTest::newRow("question, yes and no") << QMessageBox::Question << yesNo;
    QTest::newRow("question, ok") << QMessageBox::Question
                                  << QMessageBox::StandardButtons(QMessageBox::Ok);
    QTest::newRow("information, ok")
        << QMessageBox::Information << QMessageBox::StandardButtons(QMessageBox::Ok);
    QTest::newRow("warning, ok") << QMessageBox::Warning
                                 << QMessageBox::StandardButtons(QMessageBox::Ok);
    QTest::newRow("critical, yes and no") << QMessageBox::Critical << yesNo;
    QTest::newRow("no icon, ok") << QMessageBox::NoIcon
                                 << QMessageBox::StandardButtons(QMessageBox::Ok);
    QTest::newRow("information, ok and cancel")
        << QMessageBox::Information << (QMessageBox::Ok | QMessageBox::Cancel);
}

void MessageIconsTest::boxLooksAsQtsOwn()
{
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QMessageBox::StandardButtons, buttons);
    const QString title = QStringLiteral("Подсказка");
    const QString text = QStringLiteral("Нажмите «Да», чтобы выйти из программы.");
    // Starts without icon and buttons, so whatever the comparisons find of either was put there by
    // setUpMessageBox.
    QMessageBox own(QMessageBox::NoIcon, title, text, QMessageBox::NoButton);
    setUpMessageBox(own, icon, buttons);
    QMessageBox qts(icon, title, text, buttons);
    // Where no theme is named (as on the test platform), or only the fallback theme holding no
    // box pictures, the pictures were taken without looking in the theme.
    QVERIFY(QIcon::themeName().isEmpty() ||
            (QIcon::themeName() == QLatin1String("hicolor") &&
             !iconFoldersHold(QIcon::themeSearchPaths(), QStringLiteral("hicolor"),
                              QIcon::fallbackSearchPaths(), {QStringLiteral("dialog")})));
    // Checked apart from the picture: a box given only a pixmap through setIconPixmap reports
    // NoIcon, though it may look the same.
    QCOMPARE(own.icon(), icon);

    QCOMPARE(own.iconPixmap().toImage(), qts.iconPixmap().toImage());
    QCOMPARE(own.standardButtons(), qts.standardButtons());
    // Walking only the reference's buttons is enough, as the flags compared above already rule out
    // an extra standard button in the other box.
    for (QAbstractButton *button : qts.buttons()) {
        const QMessageBox::StandardButton which = qts.standardButton(button);
        QAbstractButton *ours = own.button(which);
        QVERIFY(ours);
        QCOMPARE(ours->text(), button->text());
        QCOMPARE(ours->icon().isNull(), button->icon().isNull());
        QCOMPARE(ours->icon().availableSizes(), button->icon().availableSizes());
        // A button without an icon lists no sizes, so this loop is then skipped and the null check
        // above carries the comparison.
        for (const QSize &size : button->icon().availableSizes())
            QCOMPARE(ours->icon().pixmap(size).toImage(), button->icon().pixmap(size).toImage());
    }
    const QImage ownShown = shown(own), qtsShown = shown(qts);
    // Two null images compare equal, so without this check a run in which neither window became
    // active would pass.
    QVERIFY(!ownShown.isNull());
    QCOMPARE(ownShown, qtsShown);
}

void MessageIconsTest::foldersHoldingABoxPicture_data()
{
    QTest::addColumn<QStringList>("files"); // under the temporary folder
    QTest::addColumn<bool>("holds");
    QTest::newRow("nothing") << QStringList{} << false;
    QTest::newRow("the theme's index and programs' icons")
        << QStringList{QStringLiteral("icons/hicolor/index.theme"),
                       QStringLiteral("icons/hicolor/48x48/apps/vestrel.png"),
                       QStringLiteral("icons/hicolor/scalable/apps/pennard.svg"),
                       QStringLiteral("pixmaps/debian-logo.png")}
        << false;
    // The file lies two folders below the theme's own, so looking only at the top of the theme
    // folder would miss it.
    QTest::newRow("a question icon deep in the theme")
        << QStringList{QStringLiteral("icons/hicolor/48x48/status/dialog-question.png")} << true;
    QTest::newRow("an ok icon as svg")
        << QStringList{QStringLiteral("icons/hicolor/scalable/actions/dialog-ok.svg")} << true;
    // The name is the bare prefix "dialog" with nothing after it but the suffix, and it lies
    // directly in the fallback folder.
    QTest::newRow("the shortest form in the fallback folder")
        << QStringList{QStringLiteral("pixmaps/dialog.xpm")} << true;
    // The fallback folders are looked at by name, not below.
    QTest::newRow("below the fallback folder")
        << QStringList{QStringLiteral("pixmaps/old/dialog-error.png")} << false;
    // The picture lies under a folder that is searched, but in a theme other than the "hicolor"
    // asked for.
    QTest::newRow("another theme's icon")
        << QStringList{QStringLiteral("icons/Adwaita/48x48/status/dialog-error.png")} << false;
}

void MessageIconsTest::foldersHoldingABoxPicture()
{
    QFETCH(QStringList, files);
    QFETCH(bool, holds);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const QString &file : files) {
        // QFile doesn't create missing folders, so the parents come first: for
        // icons/hicolor/48x48/status/dialog-question.png this makes icons/hicolor/48x48/status.
        // The files stay empty, which means the expected answers rest on names and places alone.
        QVERIFY(QDir(root.path()).mkpath(QFileInfo(file).path()));
        QFile touched(root.filePath(file));
        QVERIFY(touched.open(QIODevice::WriteOnly));
    }
    // The folder that can match stands between one that is never created and a path into Qt's
    // resources, so the search has to get past a missing entry to find it.
    const QStringList searchPaths{root.filePath(QStringLiteral("missing")),
                                  root.filePath(QStringLiteral("icons")),
                                  QStringLiteral(":/icons")};
    QCOMPARE(iconFoldersHold(searchPaths, QStringLiteral("hicolor"),
                             {root.filePath(QStringLiteral("pixmaps"))},
                             {QStringLiteral("dialog")}),
             holds);
}

QTEST_MAIN(MessageIconsTest)
#include "tst_messageicons.moc"
