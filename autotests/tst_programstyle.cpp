// SPDX-License-Identifier: GPL-3.0-or-later
#include "programstyle.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmapCache>
#include <QPropertyAnimation>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QStyleOptionButton>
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

// A push button's panel as `style` draws it afresh, with nothing kept from an earlier drawing.
QImage panel(const QStyle &style, const QStyleOptionButton &option, qreal ratio)
{
    QPixmapCache::clear();
    QImage image(option.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::red);
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
    return image;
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
    void buttonPanelsDrawAsTheStylesOwn_data();
    void buttonPanelsDrawAsTheStylesOwn();
    void buttonPanelStates_data();
    void buttonPanelStates();
    void dialogButtonIconsAreMadeOncePerSetting();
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

void ProgramStyleTest::buttonPanelsDrawAsTheStylesOwn_data()
{
    QTest::addColumn<bool>("inactiveGreys"); // the palette's inactive highlight is its own
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("one palette for both groups") << false << 1.0;
    QTest::newRow("grey inactive highlight") << true << 1.0;
    // Kept pictures are made for the device's pixels.
    QTest::newRow("one palette for both groups, at 2x") << false << 2.0;
}

// However the panels the programs' style draws are kept and shared between states, a push
// button's panel in every state (enabled or not, each kind of focus, hovered, in an active
// window, pressed, the default button) is pixel for pixel what Fusion draws afresh for it:
// drawn one after the other with all kept, forwards and back, none shows another's picture.
void ProgramStyleTest::buttonPanelsDrawAsTheStylesOwn()
{
    QFETCH(bool, inactiveGreys);
    QFETCH(qreal, ratio);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const ProgramStyle ours(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = fusion->standardPalette();
    if (inactiveGreys)
        palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::darkGray);

    QList<QStyleOptionButton> options;
    const QStyle::State focus[] = {QStyle::State_None, QStyle::State_HasFocus,
                                   QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange,
                                   QStyle::State_KeyboardFocusChange};
    for (const QStyle::State focusState : focus)
        for (const bool enabled : {true, false})
            for (const bool hover : {false, true})
                for (const bool active : {false, true})
                    for (const bool sunken : {false, true})
                        for (const bool isDefault : {false, true}) {
                            QStyleOptionButton option;
                            option.state = focusState | QStyle::State_Raised;
                            option.state.setFlag(QStyle::State_Enabled, enabled);
                            option.state.setFlag(QStyle::State_MouseOver, hover);
                            option.state.setFlag(QStyle::State_Active, active);
                            option.state.setFlag(QStyle::State_Sunken, sunken);
                            option.rect = QRect(0, 0, 97, 57);
                            option.features = isDefault ? QStyleOptionButton::DefaultButton
                                                        : QStyleOptionButton::None;
                            // As a widget's option has it: one palette, its colours those of the
                            // window's state.
                            option.palette = palette;
                            option.palette.setCurrentColorGroup(!enabled ? QPalette::Disabled
                                                                : active ? QPalette::Active
                                                                         : QPalette::Inactive);
                            options.append(option);
                        }
    QCOMPARE(options.first().palette.cacheKey(), options.last().palette.cacheKey());

    QList<QImage> expected;
    for (const QStyleOptionButton &option : options)
        expected.append(panel(*fusion, option, ratio));
    const auto describe = [](const QStyleOptionButton &option) {
        return QStringLiteral("state %1%2")
            .arg(uint(option.state), 0, 16)
            .arg(option.features & QStyleOptionButton::DefaultButton ? QStringLiteral(", default")
                                                                     : QString());
    };
    QPixmapCache::clear();
    for (const int step : {1, -1}) {
        for (qsizetype i = step > 0 ? 0 : options.size() - 1; i >= 0 && i < options.size();
             i += step) {
            QImage shown(options[i].rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            shown.setDevicePixelRatio(ratio);
            shown.fill(Qt::red);
            QPainter painter(&shown);
            ours.drawPrimitive(QStyle::PE_PanelButtonCommand, &options[i], &painter);
            painter.end();
            QVERIFY2(shown == expected[i], qPrintable(describe(options[i])));
        }
    }
}

void ProgramStyleTest::buttonPanelStates_data()
{
    using S = QStyle::StateFlag;
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("inactiveGreys");
    QTest::addColumn<int>("drawn");
    QTest::newRow("focus without the keyboard")
        << int(S::State_Enabled | S::State_HasFocus) << true << int(S::State_Enabled);
    QTest::newRow("keyboard focus")
        << int(S::State_Enabled | S::State_HasFocus | S::State_KeyboardFocusChange) << true
        << int(S::State_Enabled | S::State_HasFocus | S::State_KeyboardFocusChange);
    QTest::newRow("keyboard used on another control")
        << int(S::State_Enabled | S::State_KeyboardFocusChange) << true << int(S::State_Enabled);
    QTest::newRow("hovered") << int(S::State_Enabled | S::State_MouseOver) << true
                             << int(S::State_Enabled | S::State_MouseOver);
    QTest::newRow("hovered, disabled") << int(S::State_MouseOver) << true << int(S::State_None);
    QTest::newRow("active, one palette for both groups")
        << int(S::State_Enabled | S::State_Active) << false << int(S::State_Enabled);
    QTest::newRow("active, grey inactive highlight")
        << int(S::State_Enabled | S::State_Active) << true
        << int(S::State_Enabled | S::State_Active);
    QTest::newRow("pressed with focus in an active window")
        << int(S::State_Enabled | S::State_Sunken | S::State_HasFocus | S::State_Active) << false
        << int(S::State_Enabled | S::State_Sunken);
}

// The states a panel is drawn in: those that change nothing are left out, so that one kept
// picture serves them all.
void ProgramStyleTest::buttonPanelStates()
{
    QFETCH(int, state);
    QFETCH(bool, inactiveGreys);
    QFETCH(int, drawn);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = fusion->standardPalette();
    if (inactiveGreys)
        palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::darkGray);
    QCOMPARE(int(ProgramStyle::panelState(QStyle::State(state), palette)), drawn);
}

// A dialog button's icon, as a message box asks for it, is made once for each setting it is made
// under and shared from then on; under each it draws as the style's own. An icon asked for with
// an option of the caller's is made for it.
void ProgramStyleTest::dialogButtonIconsAreMadeOncePerSetting()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const ProgramStyle ours(QStyleFactory::create(QStringLiteral("Fusion")));
    const bool aware = QGuiApplication::desktopSettingsAware();
    const auto restore = qScopeGuard([aware] { QGuiApplication::setDesktopSettingsAware(aware); });
    QList<qint64> made;
    for (const bool followed : {aware, !aware, aware}) {
        QGuiApplication::setDesktopSettingsAware(followed);
        const QIcon icon = ours.standardIcon(QStyle::SP_DialogOkButton);
        QCOMPARE(ours.standardIcon(QStyle::SP_DialogOkButton).cacheKey(), icon.cacheKey());
        for (const int size : {16, 32})
            QCOMPARE(pixels(icon.pixmap(size)),
                     pixels(fusion->standardIcon(QStyle::SP_DialogOkButton).pixmap(size)));
        made.append(icon.cacheKey());
    }
    QVERIFY(made[0] != made[1]);
    QCOMPARE(made[2], made[0]);
    const QIcon other = ours.standardIcon(QStyle::SP_DialogCancelButton);
    QVERIFY(other.cacheKey() != made[0]);
    QStyleOption option;
    QVERIFY(ours.standardIcon(QStyle::SP_DialogOkButton, &option).cacheKey() != made[0]);
}

QTEST_MAIN(ProgramStyleTest)
#include "tst_programstyle.moc"
