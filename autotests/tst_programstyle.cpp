// SPDX-License-Identifier: GPL-3.0-or-later
#include "programstyle.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPropertyAnimation>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Fusion, counting the standard icons it is asked for.
class CountingStyle : public QProxyStyle
{
public:
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        ++asked;
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    mutable int asked = 0;
};

QImage pixels(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// The programs' style draws every picture as the style it is made from, makes the menu bar's
// extension button's only when first used, and in a web page lays windows out without
// animating.
class ProgramStyleTest : public QObject
{
    Q_OBJECT

private slots:
    void iconsDrawAsTheStylesOwn_data();
    void iconsDrawAsTheStylesOwn();
    void extensionIconIsMadeOnFirstUseOnly();
    void extensionButtonShowsTheStylesPicture();
    void mainWindowLaysOutWithoutAnimation();
};

void ProgramStyleTest::iconsDrawAsTheStylesOwn_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("size");
    QTest::addColumn<qreal>("ratio");
    const std::pair<const char *, QStyle::StandardPixmap> icons[] = {
        {"menu bar extension", QStyle::SP_ToolBarHorizontalExtensionButton},
        {"warning", QStyle::SP_MessageBoxWarning},
        {"question", QStyle::SP_MessageBoxQuestion},
        {"close", QStyle::SP_TitleBarCloseButton},
        {"ok button", QStyle::SP_DialogOkButton},
    };
    for (const auto &[name, icon] : icons)
        for (int size : {8, 16, 32})
            for (qreal ratio : {1.0, 1.5, 2.0})
                QTest::addRow("%s %d at %g", name, size, ratio) << int(icon) << size << ratio;
}

void ProgramStyleTest::iconsDrawAsTheStylesOwn()
{
    QFETCH(int, icon);
    QFETCH(int, size);
    QFETCH(qreal, ratio);
    const auto pixmap = QStyle::StandardPixmap(icon);
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ProgramStyle ours(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon own = fusion->standardIcon(pixmap);
    const QIcon deferred = ours.standardIcon(pixmap);
    QCOMPARE(deferred.isNull(), own.isNull());
    QCOMPARE(deferred.availableSizes(), own.availableSizes());
    QCOMPARE(deferred.actualSize(QSize(size, size)), own.actualSize(QSize(size, size)));
    const QPixmap drawn = deferred.pixmap(QSize(size, size), ratio);
    const QPixmap expected = own.pixmap(QSize(size, size), ratio);
    QCOMPARE(drawn.size(), expected.size());
    QCOMPARE(drawn.devicePixelRatio(), expected.devicePixelRatio());
    QCOMPARE(pixels(drawn), pixels(expected));
    for (QIcon::Mode mode : {QIcon::Disabled, QIcon::Active})
        QCOMPARE(pixels(deferred.pixmap(size, mode)), pixels(own.pixmap(size, mode)));
}

void ProgramStyleTest::extensionIconIsMadeOnFirstUseOnly()
{
    auto *base = new CountingStyle;
    ProgramStyle ours(base);
    const QIcon icon = ours.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    QIcon copy = icon;
    QCOMPARE(base->asked, 0);
    QVERIFY(!icon.pixmap(16).isNull());
    QVERIFY(!copy.pixmap(32).isNull());
    QCOMPARE(base->asked, 1);
    // A copy changed before its first use keeps what was added to it; the icon it was copied
    // from is made once for both, without it.
    const QIcon unused = ours.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    QIcon changed = unused;
    QPixmap added(64, 64);
    added.fill(Qt::red);
    changed.addPixmap(added);
    QCOMPARE(base->asked, 2);
    QVERIFY(changed.availableSizes().contains(QSize(64, 64)));
    QCOMPARE(pixels(changed.pixmap(64)), pixels(added));
    QVERIFY(!unused.availableSizes().contains(QSize(64, 64)));
    QCOMPARE(base->asked, 2);
    // Every other icon is made as it is asked for, under the settings of that moment: a
    // message box asks for its pictures with the desktop's settings set aside.
    const QIcon question = ours.standardIcon(QStyle::SP_MessageBoxQuestion);
    QCOMPARE(base->asked, 3);
    QVERIFY(!question.isNull());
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
    const QIcon expected = desktop->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    QCOMPARE(pixels(extension->icon().pixmap(size)), pixels(expected.pixmap(size)));
}

void ProgramStyleTest::mainWindowLaysOutWithoutAnimation()
{
    // The same window, shown under the default style and under the programs' with animations
    // off, as in a web page: each part ends in the same place, and no animation puts it there.
    struct Shown
    {
        QRect menuBar, central;
        int animations;
    };
    const auto show = [](QStyle *style) {
        QApplication::setStyle(style);
        QMainWindow window;
        window.menuBar()->addAction(QStringLiteral("Помощь"));
        window.setCentralWidget(new QLabel(QStringLiteral("НАЧАТЬ")));
        window.resize(400, 300);
        window.show();
        const int animations = int(window.findChildren<QPropertyAnimation *>().size());
        QCoreApplication::processEvents();
        return Shown{window.menuBar()->geometry(), window.centralWidget()->geometry(), animations};
    };
    const Shown fusion = show(QStyleFactory::create(QStringLiteral("Fusion")));
    const Shown page = show(new ProgramStyle(QStyleFactory::create(QStringLiteral("Fusion")),
                                             ProgramStyle::Animations::Off));
    QVERIFY(fusion.animations > 0); // what a web page is spared
    QCOMPARE(page.animations, 0);
    QCOMPARE(page.menuBar, fusion.menuBar);
    QCOMPARE(page.central, fusion.central);
}

QTEST_MAIN(ProgramStyleTest)
#include "tst_programstyle.moc"
