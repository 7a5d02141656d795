// SPDX-License-Identifier: GPL-3.0-or-later
#include "pagestyle.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPropertyAnimation>
#include <QStyleFactory>
#include <QTest>

namespace {

// Fusion, counting the standard icons it is asked for.
class CountingStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the Fusion style made here.
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        ++asked;
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    // Mutable because standardIcon is const. It counts the calls that reach this style, whichever
    // icon they ask for.
    mutable int asked = 0;
};

// Brings both sides to one format before comparing, since QImage treats images of different
// formats as unequal. Premultiplying also turns every fully transparent pixel to zero, so colour
// hidden under zero alpha can't cause a difference.
QImage pixels(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class PageStyleTest : public QObject
{
    Q_OBJECT

private slots:
    void iconsDrawAsTheStylesOwn_data();
    void iconsDrawAsTheStylesOwn();
    void iconIsMadeOnFirstUseOnly();
    void mainWindowLaysOutWithoutAnimation();
};

void PageStyleTest::iconsDrawAsTheStylesOwn_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("size");
    QTest::addColumn<qreal>("ratio");
    const std::pair<const char *, QStyle::StandardPixmap> icons[] = {
        {"menu bar extension", QStyle::SP_ToolBarHorizontalExtensionButton},
        {"warning", QStyle::SP_MessageBoxWarning},
        {"question", QStyle::SP_MessageBoxQuestion},
        {"close", QStyle::SP_TitleBarCloseButton},
    };
    // Four icons, three sizes and three ratios make 36 rows, with names such as "warning 16 at
    // 1.5". The icon travels as an int to match its column and is cast back in the test.
    for (const auto &[name, icon] : icons)
        for (int size : {8, 16, 32})
            for (qreal ratio : {1.0, 1.5, 2.0})
                QTest::addRow("%s %d at %g", name, size, ratio) << int(icon) << size << ratio;
}

void PageStyleTest::iconsDrawAsTheStylesOwn()
{
    QFETCH(int, icon);
    QFETCH(int, size);
    QFETCH(qreal, ratio);
    const auto pixmap = QStyle::StandardPixmap(icon);
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    PageStyle page(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon own = fusion->standardIcon(pixmap);
    const QIcon deferred = page.standardIcon(pixmap);
    // The icon is first asked about itself, before any picture is drawn from it, so these answers
    // must be right without an earlier call to pixmap().
    QCOMPARE(deferred.isNull(), own.isNull());
    QCOMPARE(deferred.availableSizes(), own.availableSizes());
    QCOMPARE(deferred.actualSize(QSize(size, size)), own.actualSize(QSize(size, size)));
    // The size is in device-independent pixels: 16 at ratio 1.5 asks for up to 24 device pixels a
    // side.
    const QPixmap drawn = deferred.pixmap(QSize(size, size), ratio);
    const QPixmap expected = own.pixmap(QSize(size, size), ratio);
    QCOMPARE(drawn.size(), expected.size());
    // Compared separately because the pixel comparison below doesn't cover the ratio.
    QCOMPARE(drawn.devicePixelRatio(), expected.devicePixelRatio());
    QCOMPARE(pixels(drawn), pixels(expected));
    // The disabled look may be derived from the normal picture, so this checks that the mode also
    // gives the same result through the page's icon.
    QCOMPARE(pixels(deferred.pixmap(size, QIcon::Disabled)),
             pixels(own.pixmap(size, QIcon::Disabled)));
}

void PageStyleTest::iconIsMadeOnFirstUseOnly()
{
    // The pointer is kept so that the count can be read while the page style is using this one as
    // its base.
    auto *base = new CountingStyle;
    PageStyle page(base);
    const QIcon icon = page.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    QIcon copy = icon;
    // Neither handing out the icon nor copying it has reached the base style yet.
    QCOMPARE(base->asked, 0);
    QVERIFY(!icon.pixmap(16).isNull());
    // The copy is drawn at another size and still shares what the first drawing made, so the count
    // stays at 1.
    QVERIFY(!copy.pixmap(32).isNull());
    QCOMPARE(base->asked, 1);
    // A copy changed before its first use keeps what was added to it; the icon it was copied
    // from is made once for both, without it.
    const QIcon unused = page.standardIcon(QStyle::SP_MessageBoxWarning);
    QIcon changed = unused;
    // The 64 by 64 size marks the addition. The last size check works only while Fusion's own
    // warning icon doesn't offer that size.
    QPixmap added(64, 64);
    added.fill(Qt::red);
    changed.addPixmap(added);
    // Adding a picture counts as a use: the icon had to be made first, which takes the count from
    // 1 to 2. Asking the untouched icon for its sizes below must not raise it again.
    QCOMPARE(base->asked, 2);
    QVERIFY(changed.availableSizes().contains(QSize(64, 64)));
    QCOMPARE(pixels(changed.pixmap(64)), pixels(added));
    QVERIFY(!unused.availableSizes().contains(QSize(64, 64)));
    QCOMPARE(base->asked, 2);
}

void PageStyleTest::mainWindowLaysOutWithoutAnimation()
{
    // The same window, shown under the default style and under the page's: each part ends
    // in the same place, and the page's starts no animation to put it there.
    struct Shown
    {
        QRect menuBar, central;
        int animations;
    };
    // The style is set before the window is built, so the window is laid out under it from the
    // start. QApplication owns the style and deletes it when the next one is set; the window is
    // gone by then, and the result holds plain values only.
    const auto show = [](QStyle *style) {
        QApplication::setStyle(style);
        QMainWindow window;
        window.menuBar()->addAction(QStringLiteral("Помощь"));
        window.setCentralWidget(new QLabel(QStringLiteral("НАЧАТЬ")));
        window.resize(400, 300);
        window.show();
        // Counted before events run, as an animation that finished and deleted itself in the
        // meantime would be missed. findChildren also searches below the direct children.
        const int animations = int(window.findChildren<QPropertyAnimation *>().size());
        QCoreApplication::processEvents();
        return Shown{window.menuBar()->geometry(), window.centralWidget()->geometry(), animations};
    };
    const Shown fusion = show(QStyleFactory::create(QStringLiteral("Fusion")));
    const Shown page = show(new PageStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    // If Fusion started none here, the zero expected of the page's style would prove nothing.
    QVERIFY(fusion.animations > 0); // what the page's style spares
    QCOMPARE(page.animations, 0);
    QCOMPARE(page.menuBar, fusion.menuBar);
    QCOMPARE(page.central, fusion.central);
}

QTEST_MAIN(PageStyleTest)
#include "tst_pagestyle.moc"
