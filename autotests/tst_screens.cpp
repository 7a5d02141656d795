// SPDX-License-Identifier: GPL-3.0-or-later
// Every window on the screens schools have: laptops, netbooks, large scaling. The program runs
// once per screen (CMakeLists.txt gives it the offscreen platform's screen and the scaling);
// on each, every window lies inside the available area, keeps its client area at the design
// size (scrolling where the window is smaller), and every push button and text box can be
// reached with the mouse, on screen or by scrolling, and with the keyboard.

#include "flagboardwindow.h"
#include "mainmenuwindow.h"
#include "screenfit.h"
#include "trainerfixture.h"
#include "twips.h"
#include "variantwindow.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <optional>

namespace {

// The windows of both programs with their client sizes and frames as the design gives them.
struct WindowRow
{
    const char *name;
    std::optional<Role> role; // none: pennard's window
    QSize clientTwips;
    bool sizable;
};

constexpr WindowRow windowRows[] = {
    {"main menu", Role::MainMenu, {11325, 4350}, false},
    {"variant I", Role::Variant1, {12690, 9075}, false},
    {"variant 1.2", Role::Variant12, {12885, 9390}, true},
    {"variant II", Role::Variant2, {13035, 9210}, true},
    {"variant III", Role::Variant3, {12945, 9315}, true},
    {"help", Role::Help, {5520, 3375}, false},
    {"about", Role::About, {7305, 6825}, false},
    {"authors", Role::Authors, {5085, 3330}, false},
    {"biography", Role::Biography, {14700, 10050}, true},
    {"flag board", std::nullopt, {10260, 5940}, true},
};

void addWindowRows(bool sizableOnly = false)
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(windowRows)); ++i)
        if (!sizableOnly || windowRows[i].sizable)
            QTest::newRow(windowRows[i].name) << i;
}

QRect globalRect(const QWidget *widget)
{
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// The push buttons and text boxes a pupil sees in the window as it opens.
QList<QWidget *> controlsOf(FormWindow *window)
{
    QList<QWidget *> controls;
    for (QWidget *child : window->client()->findChildren<QWidget *>()) {
        if ((qobject_cast<QPushButton *>(child) || qobject_cast<QLineEdit *>(child)) &&
            child->isVisibleTo(window))
            controls << child;
    }
    return controls;
}

// Whether the outer place holds the inner one in the screen's pixels: at a scaling such as 1.25
// a screen's 1366 pixels are 1092.8 device-independent ones, which rounds either way.
bool holdsOnScreen(const QRect &outer, const QRect &inner, qreal scale)
{
    const int slack = qFuzzyCompare(scale, qreal(qRound(scale))) ? 0 : 1;
    return outer.adjusted(-slack, -slack, slack, slack).contains(inner);
}

// Whether a size is the wanted one, or a pixel larger where the desktop rounded a scaled size up.
bool sizeOnScreen(const QSize &size, const QSize &wanted, qreal scale)
{
    return size.expandedTo(wanted) == size &&
           holdsOnScreen(QRect(QPoint(), wanted), QRect(QPoint(), size), scale);
}

QString describe(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

QString nameOf(const QWidget *widget)
{
    return widget->objectName();
}

} // namespace

class ScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void placedInsideTheArea_data();
    void placedInsideTheArea();
    void fittedSizeKeepsTheFrameInside();

    void windowFitsTheArea_data();
    void windowFitsTheArea();
    void mouseReachesEveryControl_data();
    void mouseReachesEveryControl();
    void keyboardReachesEveryControl_data();
    void keyboardReachesEveryControl();
    void maximisedFillsTheArea_data();
    void maximisedFillsTheArea();
    void messageBoxOverItsWindow_data();
    void messageBoxOverItsWindow();

private:
    // Opens the window of the row as the pupil does and waits until it is on screen.
    FormWindow *open(const WindowRow &row);

    std::unique_ptr<TrainerFixture> m_trainer;
    std::unique_ptr<FlagBoardWindow> m_flags;
};

void ScreensTest::cleanup()
{
    m_trainer.reset();
    m_flags.reset();
}

FormWindow *ScreensTest::open(const WindowRow &row)
{
    FormWindow *window = nullptr;
    if (!row.role) {
        m_flags = std::make_unique<FlagBoardWindow>();
        m_flags->show();
        window = m_flags.get();
    } else {
        m_trainer = std::make_unique<TrainerFixture>();
        const Role role = *row.role;
        if (role == Role::Variant1 || role == Role::Variant12 || role == Role::Variant2 ||
            role == Role::Variant3) {
            window = m_trainer->open(role);
        } else {
            if (role == Role::MainMenu) // the variant buttons come up after the start button
                QTest::mouseClick(m_trainer->menu()->startButton(), Qt::LeftButton);
            m_trainer->windows.show(role);
            window = qobject_cast<FormWindow *>(m_trainer->windows.window(role));
        }
    }
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

void ScreensTest::placedInsideTheArea_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("placed");
    // A task bar at the bottom or at the left: the available area need not start at 0, 0.
    const QRect bottomBar(0, 0, 1366, 728);
    const QRect leftBar(48, 0, 1318, 768);
    QTest::newRow("fits: stays") << QRect(148, 53, 848, 646) << bottomBar << QPoint(148, 53);
    QTest::newRow("at the corner: stays") << QRect(0, 0, 1366, 728) << bottomBar << QPoint(0, 0);
    QTest::newRow("off the bottom: up by the overlap")
        << QRect(102, 98, 982, 696) << bottomBar << QPoint(102, 32);
    QTest::newRow("off the right: left by the overlap")
        << QRect(900, 10, 500, 300) << bottomBar << QPoint(866, 10);
    QTest::newRow("off both") << QRect(1000, 600, 400, 200) << bottomBar << QPoint(966, 528);
    QTest::newRow("above and left of the area: in by the least")
        << QRect(-30, -20, 300, 200) << leftBar << QPoint(48, 0);
    QTest::newRow("taller than the area: at its top")
        << QRect(102, 98, 982, 900) << bottomBar << QPoint(102, 0);
    QTest::newRow("wider than the area: at its left")
        << QRect(300, 10, 1400, 300) << leftBar << QPoint(48, 10);
    QTest::newRow("larger both ways: at its top-left corner")
        << QRect(300, 300, 1400, 900) << leftBar << QPoint(48, 0);
}

void ScreensTest::placedInsideTheArea()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, placed);
    QCOMPARE(placedInside(frame, available), QRect(placed, frame.size()));
}

void ScreensTest::fittedSizeKeepsTheFrameInside()
{
    const QMargins frame(4, 30, 4, 4);
    // Room enough: the wanted size.
    QCOMPARE(fittedSize(QSize(846, 624), frame, QSize(1366, 728)), QSize(846, 624));
    // Too tall: the frame's height comes off the room; too wide likewise.
    QCOMPARE(fittedSize(QSize(846, 624), frame, QSize(1093, 614)), QSize(846, 580));
    QCOMPARE(fittedSize(QSize(980, 670), frame, QSize(682, 400)), QSize(674, 366));
    // An area smaller than the frame itself leaves no room, never a negative size.
    QCOMPARE(fittedSize(QSize(846, 624), frame, QSize(6, 20)), QSize(0, 0));
}

void ScreensTest::windowFitsTheArea_data()
{
    addWindowRows();
}

void ScreensTest::windowFitsTheArea()
{
    QFETCH(int, row);
    const WindowRow &design = windowRows[row];
    FormWindow *window = open(design);
    QVERIFY(window);
    const QRect available = window->screen()->availableGeometry();
    QVERIFY2(available.contains(window->frameGeometry()),
             qPrintable(describe(window->frameGeometry()) + QStringLiteral(" outside ") +
                        describe(available)));

    // Whatever the window's size, the client area keeps the design's (a desktop that rounds a
    // scaled window's size up widens it by that pixel).
    const QSize client = twipsSize(design.clientTwips.width(), design.clientTwips.height());
    const qreal scale = window->screen()->devicePixelRatio();
    QVERIFY2(sizeOnScreen(window->client()->size(), client, scale),
             qPrintable(describe(window->client()->rect())));

    // Scroll bars only where the view is smaller than the client area; where the window at its
    // design size fits, the window has that size and shows no scroll bars.
    QScrollArea *view = window->clientView();
    // (A desktop may still be sizing the window as it shows it.)
    QTRY_COMPARE(view->horizontalScrollBar()->isVisible(),
                 view->viewport()->width() < client.width());
    QTRY_COMPARE(view->verticalScrollBar()->isVisible(),
                 view->viewport()->height() < client.height());
    const QSize shown = view->viewport()->size();
    const int menu = window->menuWidget() ? window->menuWidget()->height() : 0;
    const QSize designed = client + QSize(0, menu);
    const QMargins frame = window->windowHandle()->frameMargins();
    if (designed.grownBy(frame).width() <= available.width() &&
        designed.grownBy(frame).height() <= available.height()) {
        QVERIFY2(sizeOnScreen(window->size(), designed, scale),
                 qPrintable(describe(window->rect())));
        QVERIFY2(sizeOnScreen(shown, client, scale),
                 qPrintable(describe(view->viewport()->rect())));
    }
}

void ScreensTest::mouseReachesEveryControl_data()
{
    addWindowRows();
}

void ScreensTest::mouseReachesEveryControl()
{
    QFETCH(int, row);
    FormWindow *window = open(windowRows[row]);
    QVERIFY(window);
    const QRect available = window->screen()->availableGeometry();
    QScrollArea *view = window->clientView();
    const QList<QWidget *> controls = controlsOf(window);
    QVERIFY(!controls.isEmpty());
    for (QWidget *control : controls) {
        // The pupil drags the scroll bars until the control's top-left corner is at the view's
        // (or as far as they go); the whole control must then be in view, on the screen, and
        // nothing else at its middle.
        const QRect place = control->geometry();
        view->horizontalScrollBar()->setValue(place.left());
        view->verticalScrollBar()->setValue(place.top());
        const QRect inView(control->mapTo(view->viewport(), QPoint(0, 0)), control->size());
        QVERIFY2(view->viewport()->rect().contains(inView),
                 qPrintable(nameOf(control) + QLatin1Char(' ') + describe(inView) +
                            QStringLiteral(" in ") + describe(view->viewport()->rect())));
        QVERIFY2(available.contains(globalRect(control)), qPrintable(nameOf(control)));
        const QPoint middle = window->mapFromGlobal(globalRect(control).center());
        QWidget *hit = window->childAt(middle);
        QVERIFY2(hit == control || control->isAncestorOf(hit), qPrintable(nameOf(control)));
    }
}

void ScreensTest::keyboardReachesEveryControl_data()
{
    addWindowRows();
}

void ScreensTest::keyboardReachesEveryControl()
{
    QFETCH(int, row);
    FormWindow *window = open(windowRows[row]);
    QVERIFY(window);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const QRect available = window->screen()->availableGeometry();
    QScrollArea *view = window->clientView();

    QList<QWidget *> expected;
    for (QWidget *control : controlsOf(window))
        if (control->isEnabled() && (control->focusPolicy() & Qt::TabFocus))
            expected << control;
    QVERIFY(!expected.isEmpty());

    // Tab goes round the window; wherever the focus lands, the pupil sees it.
    QSet<QWidget *> reached;
    for (int i = 0; i <= 2 * expected.size(); ++i) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        if (window->client()->isAncestorOf(focus)) {
            reached.insert(focus);
            const QRect inView(focus->mapTo(view->viewport(), QPoint(0, 0)), focus->size());
            QVERIFY2(view->viewport()->rect().contains(inView),
                     qPrintable(nameOf(focus) + QLatin1Char(' ') + describe(inView) +
                                QStringLiteral(" in ") + describe(view->viewport()->rect())));
            QVERIFY2(available.contains(globalRect(focus)), qPrintable(nameOf(focus)));
        }
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    for (QWidget *control : expected)
        QVERIFY2(reached.contains(control), qPrintable(nameOf(control)));
}

void ScreensTest::maximisedFillsTheArea_data()
{
    addWindowRows(true);
}

void ScreensTest::maximisedFillsTheArea()
{
    QFETCH(int, row);
    FormWindow *window = open(windowRows[row]);
    QVERIFY(window);
    window->showMaximized();
    QScreen *screen = window->screen();
    QTRY_VERIFY(window->isMaximized());
    // The window itself fills the area, its frame reaching to the area's edges or beyond them
    // (Windows puts the borders of a maximised window outside the screen).
    const QRect available = screen->availableGeometry();
    const qreal scale = screen->devicePixelRatio();
    QTRY_VERIFY2(holdsOnScreen(window->frameGeometry(), available, scale) &&
                     holdsOnScreen(available, window->geometry(), scale),
                 qPrintable(describe(window->frameGeometry()) + QStringLiteral(" in ") +
                            describe(available)));
    // Back to normal, it is inside the area again.
    window->showNormal();
    QTRY_VERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
}

void ScreensTest::messageBoxOverItsWindow_data()
{
    QTest::addColumn<int>("row");
    // Whether the desktop has made the window active yet when the pupil clicks.
    QTest::addColumn<bool>("active");
    // The answer box of Variant I, the exit confirmation of the main menu and of pennard.
    QTest::newRow("answer box") << 1 << true;
    QTest::newRow("answer box, window not active yet") << 1 << false;
    QTest::newRow("exit confirmation, main menu") << 0 << true;
    QTest::newRow("exit confirmation, flag board") << int(std::size(windowRows)) - 1 << true;
}

void ScreensTest::messageBoxOverItsWindow()
{
    QFETCH(int, row);
    QFETCH(bool, active);
    FormWindow *window = open(windowRows[row]);
    QVERIFY(window);
    if (active) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    } else {
        // No window of the program is active yet, the pointer is over this one.
        QApplication::setActiveWindow(nullptr);
        QTRY_VERIFY(!QApplication::activeWindow());
        QCursor::setPos(window->geometry().center());
        QWidget *pointed = QApplication::widgetAt(QCursor::pos());
        QVERIFY(pointed);
        QCOMPARE(pointed->window(), window);
    }

    // The real presenter from here on.
    MessagePresenter recorder = setMessagePresenter({});
    std::optional<QRect> box;
    QTimer::singleShot(0, [&] {
        if (auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            box = shown->frameGeometry();
            shown->button(shown->buttons().size() > 1 ? QMessageBox::No : QMessageBox::Ok)->click();
        }
    });
    if (!windowRows[row].role) {
        window->findChild<QAction *>(QStringLiteral("mmu4"))->trigger();
    } else if (*windowRows[row].role == Role::MainMenu) {
        QTest::mouseClick(m_trainer->menu()->exitButton(), Qt::LeftButton);
    } else {
        auto *variant = qobject_cast<VariantWindow *>(window);
        QTest::mouseClick(variant->stepButton(1), Qt::LeftButton);
    }
    setMessagePresenter(std::move(recorder));

    QVERIFY(box);
    QVERIFY(window->screen()->availableGeometry().contains(*box));
    // Over the middle of its window (Qt centres it by the frames it expects, which a desktop's
    // real ones may differ from by a title bar), not over the middle of the screen.
    const QRect frame = window->frameGeometry();
    const QRect middle = frame.adjusted(frame.width() / 4, frame.height() / 4, -frame.width() / 4,
                                        -frame.height() / 4);
    QVERIFY2(middle.contains(box->center()),
             qPrintable(describe(*box) + QStringLiteral(" over ") + describe(frame)));
}

QTEST_MAIN(ScreensTest)
#include "tst_screens.moc"
