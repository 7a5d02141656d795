// SPDX-License-Identifier: GPL-3.0-or-later
#include "programstyle.h"

#include <QApplication>
#include <QMenuBar>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include <memory>

// The programs' style is the desktop's in every picture: the menu bar's extension button too,
// whose picture it reads only when the button is first drawn.
class ProgramStyleTest : public QObject
{
    Q_OBJECT

private slots:
    void picturesAreTheStyles_data();
    void picturesAreTheStyles();
    void extensionButtonShowsTheStylesPicture();
};

namespace {

QImage pictureOf(const QIcon &icon, int size, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(QSize(size, size), 1.0, mode).toImage();
}

} // namespace

void ProgramStyleTest::picturesAreTheStyles_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("picture");
    QTest::newRow("menu bar extension") << QStyle::SP_ToolBarHorizontalExtensionButton;
    QTest::newRow("question") << QStyle::SP_MessageBoxQuestion;
    QTest::newRow("ok button") << QStyle::SP_DialogOkButton;
}

void ProgramStyleTest::picturesAreTheStyles()
{
    QFETCH(QStyle::StandardPixmap, picture);
    const std::unique_ptr<QStyle> desktop(QStyleFactory::create(QStringLiteral("Fusion")));
    ProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon ours = style.standardIcon(picture);
    const QIcon theirs = desktop->standardIcon(picture);
    QCOMPARE(ours.isNull(), theirs.isNull());
    QCOMPARE(ours.availableSizes(), theirs.availableSizes());
    for (int size : {8, 16, 24, 32})
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
            QCOMPARE(pictureOf(ours, size, mode), pictureOf(theirs, size, mode));
    // A copy of the icon is the same picture.
    const QIcon copy = ours;
    QCOMPARE(pictureOf(copy, 16), pictureOf(theirs, 16));
}

// A menu bar too narrow for its menus shows its extension button, with the style's picture,
// under the programs' style as the application's.
void ProgramStyleTest::extensionButtonShowsTheStylesPicture()
{
    const std::unique_ptr<QStyle> desktop(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setStyle(new ProgramStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    const auto restore = qScopeGuard([] { QApplication::setStyle(QStringLiteral("Fusion")); });
    QWidget window;
    auto *bar = new QMenuBar(&window);
    for (int i = 0; i < 8; ++i)
        bar->addMenu(QStringLiteral("Меню %1").arg(i));
    bar->setGeometry(0, 0, 80, bar->sizeHint().height());
    window.resize(80, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QToolButton *extension = bar->findChild<QToolButton *>();
    QVERIFY(extension);
    QTRY_VERIFY(extension->isVisible());
    const int size = extension->iconSize().width();
    QCOMPARE(pictureOf(extension->icon(), size),
             pictureOf(desktop->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton), size));
}

QTEST_MAIN(ProgramStyleTest)
#include "tst_programstyle.moc"
