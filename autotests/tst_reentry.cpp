// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodingwindow.h"
#include "encodingwindow.h"
#include "exitconfirmation.h"
#include "flagboardwindow.h"
#include "fonts.h"
#include "imagecontrol.h"
#include "mainmenuwindow.h"
#include "pupil.h"
#include "rowcontent.h"
#include "trainerfixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// When stray input arrives: while the box is on screen, or queued right behind the click that
// closes it, before the step that showed the box has gone on.
enum class Moment { WhileUp, BehindClosingClick };

// The real modal boxes, closed by the pupil's click on their button: at once, or after being
// up for a while as a pupil would leave them, long enough for a click Qt delivers late (an
// access key's, a screen reader's) to arrive while the box is still up. Stray input (`stray`,
// run once, in the first box) goes through the windows as a desktop's input does.
class RealBoxes
{
public:
    explicit RealBoxes(int upForMs = 0)
    {
        m_previous = setMessagePresenter([this, upForMs](const Message &message) {
            shown << message;
            QTimer::singleShot(upForMs, &m_timers, [this, message] { answerBox(message); });
            return presentInMessageBox(message);
        });
    }
    ~RealBoxes() { setMessagePresenter(std::move(m_previous)); }
    RealBoxes(const RealBoxes &) = delete;
    RealBoxes &operator=(const RealBoxes &) = delete;

    QList<Message> shown;
    std::function<void()> stray;
    Moment moment = Moment::WhileUp;
    bool strayInputRan = false;

private:
    void answerBox(const Message &message)
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return; // the box never came up modal; the test sees it from its counts
        const auto input = std::exchange(stray, nullptr);
        if (input && moment == Moment::WhileUp)
            input();
        pupil::click(box->button(message.buttons == MessageButtons::YesNo ? QMessageBox::No
                                                                          : QMessageBox::Ok));
        if (input && moment == Moment::BehindClosingClick)
            input();
        strayInputRan = strayInputRan || input;
    }

    MessagePresenter m_previous;
    QObject m_timers; // a box's answer never outlives the boxes it was set for
};

// Starts a press that Qt carries out later, as it does for these routes: the button is drawn
// down at once and clicked about 100 ms on.
enum class LatePress { AccessKey, ScreenReader };

void startLatePress(LatePress route, QPushButton *button)
{
    if (route == LatePress::ScreenReader) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        return;
    }
    const int amp = button->text().indexOf(QLatin1Char('&'));
    QWidget *focus =
        button->window()->focusWidget() ? button->window()->focusWidget() : button->window();
    const auto key = Qt::Key(button->text().at(amp + 1).toUpper().unicode());
    QTest::sendKeyEvent(QTest::Press, focus, key, QString(), Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, focus, key, QString(), Qt::AltModifier);
}

// A key held down as a keyboard reports it: one press, pairs of auto-repeated release and
// press, one release; each event goes to whichever widget has the focus by then.
void holdKey(int key, Qt::KeyboardModifiers modifiers, const QString &text, int repeats)
{
    const auto send = [&](QEvent::Type type, bool repeat) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return;
        QKeyEvent event(type, key, modifiers, text, repeat);
        QApplication::sendEvent(focus, &event);
    };
    send(QEvent::KeyPress, false);
    for (int i = 0; i < repeats; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
}

// The four variant windows, by the name a test row gives them.
const struct
{
    const char *name;
    Role role;
} variantWindows[] = {{"Variant I", Role::Variant1},
                      {"Variant 1.2", Role::Variant12},
                      {"Variant II", Role::Variant2},
                      {"Variant III", Role::Variant3}};

int answerBoxes(const QList<Message> &boxes)
{
    int count = 0;
    for (const Message &box : boxes)
        count += box.title == QStringLiteral("Ответ");
    return count;
}

QStringList rowOf(const VariantWindow *window)
{
    QStringList row;
    for (int k = 1; k <= window->answerRow()->slotCount(); ++k) {
        const ImageControl *source = window->answerRow()->slot(k)->shownSource();
        row << (source ? source->objectName() : QString());
    }
    return row;
}

} // namespace

Q_DECLARE_METATYPE(Moment)
Q_DECLARE_METATYPE(LatePress)

// One activation advances one step: a key held down with auto-repeat presses a button once,
// and nothing a pupil does while a message box is up runs behind it.
class ReentryTest : public QObject
{
    Q_OBJECT

public:
    enum class Stray {
        SecondClickOnNext,
        RestOfDoubleClickOnForward,
        CellsBehindNoRoomBox,
        F3BehindAnswerBox,
        ExitBehindAnswerBox,
        OtherVariantBehindHint,
        MenuEntryBehindExitQuestion,
        ResultAgainBehindResultBox,
        HeldAccessKeyBehindAnswerBox,
    };
    Q_ENUM(Stray)

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void heldKeyPressesOnce_data();
    void heldKeyPressesOnce();
    void nothingRunsBehindAnOpenBox_data();
    void nothingRunsBehindAnOpenBox();
    void flagBoardTakesNothingBehindItsQuestion();
    void latePressAndClickRunOnce_data();
    void latePressAndClickRunOnce();

private:
    MainMenuWindow *menu() const { return m_trainer->menu(); }
    VariantWindow *open(Role role);
    static QPushButton *stepButton(const VariantWindow *window);

    std::unique_ptr<TrainerFixture> m_trainer;
};

void ReentryTest::initTestCase()
{
    installFontSubstitutions();
    QApplication::setQuitOnLastWindowClosed(false);
}

void ReentryTest::init()
{
    m_trainer = std::make_unique<TrainerFixture>();
}

void ReentryTest::cleanup()
{
    m_trainer.reset();
}

VariantWindow *ReentryTest::open(Role role)
{
    MessageRecorder hints;
    VariantWindow *window = m_trainer->open(role);
    if (window)
        pupil::activate(window);
    return window;
}

QPushButton *ReentryTest::stepButton(const VariantWindow *window)
{
    return window->step() <= 5 ? window->stepButton(window->step()) : window->resultButton();
}

void ReentryTest::heldKeyPressesOnce_data()
{
    QTest::addColumn<Role>("window");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("least"); // steps the held key must advance
    for (const auto &window : variantWindows) {
        QTest::addRow("%s, space", window.name)
            << window.role << int(Qt::Key_Space) << QStringLiteral(" ") << 1;
        // Enter presses no button outside a dialog; held, it must not press several.
        QTest::addRow("%s, Enter", window.name)
            << window.role << int(Qt::Key_Return) << QStringLiteral("\r") << 0;
        QTest::addRow("%s, keypad Enter", window.name)
            << window.role << int(Qt::Key_Enter) << QStringLiteral("\r") << 0;
    }
}

void ReentryTest::heldKeyPressesOnce()
{
    QFETCH(Role, window);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, least);

    VariantWindow *variant = open(window);
    QVERIFY(variant && variant->isVisible());
    MessageRecorder boxes;
    for (int round = 0; round < 6; ++round) {
        // Five steps, then the Result button.
        const int before = variant->step();
        QPushButton *button = stepButton(variant);
        button->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), button);
        boxes.clear();
        holdKey(key, Qt::NoModifier, text, 30);
        const int advanced = variant->step() - before;
        QVERIFY2(advanced >= (before <= 5 ? least : 0) && advanced <= 1,
                 qPrintable(QStringLiteral("step %1 advanced by %2").arg(before).arg(advanced)));
        if (before <= 5)
            QCOMPARE(answerBoxes(boxes.boxes), advanced);
        else
            QCOMPARE(boxes.boxes.size(), least); // the result box, once
        if (advanced == 0 && before <= 5)
            QTest::mouseClick(button, Qt::LeftButton); // on to the next step by mouse
    }
}

void ReentryTest::nothingRunsBehindAnOpenBox_data()
{
    QTest::addColumn<Stray>("stray");
    QTest::addColumn<Moment>("moment");
    const struct
    {
        const char *name;
        Stray stray;
    } strays[] = {
        {"second click on Next", Stray::SecondClickOnNext},
        {"rest of a double click on Forward", Stray::RestOfDoubleClickOnForward},
        {"cells and Clear-all behind the no-room box", Stray::CellsBehindNoRoomBox},
        {"F3 behind the answer box", Stray::F3BehindAnswerBox},
        {"exit button behind the answer box", Stray::ExitBehindAnswerBox},
        {"other variant behind a hint box", Stray::OtherVariantBehindHint},
        {"menu entry behind the exit question", Stray::MenuEntryBehindExitQuestion},
        {"Result again behind the result box", Stray::ResultAgainBehindResultBox},
        {"access key held behind the answer box", Stray::HeldAccessKeyBehindAnswerBox},
    };
    for (const auto &stray : strays) {
        QTest::addRow("%s, box up", stray.name) << stray.stray << Moment::WhileUp;
        QTest::addRow("%s, behind the closing click", stray.name)
            << stray.stray << Moment::BehindClosingClick;
    }
}

void ReentryTest::nothingRunsBehindAnOpenBox()
{
    QFETCH(Stray, stray);
    QFETCH(Moment, moment);
    const Role role = stray == Stray::RestOfDoubleClickOnForward ||
                              stray == Stray::CellsBehindNoRoomBox ||
                              stray == Stray::ExitBehindAnswerBox
                          ? Role::Variant2
                          : Role::Variant1;
    VariantWindow *variant = nullptr;
    if (stray != Stray::OtherVariantBehindHint && stray != Stray::MenuEntryBehindExitQuestion) {
        variant = open(role);
        QVERIFY(variant);
    }
    auto *decoding = qobject_cast<DecodingWindow *>(variant);
    auto *encoding = qobject_cast<EncodingWindow *>(variant);
    if (stray == Stray::CellsBehindNoRoomBox)
        for (int letter : {1, 2, 3, 4, 5, 6, 8, 9}) // alphabet numbers: 7 is Ё, not on the board
            QTest::mouseClick(letterCell(variant, letter), Qt::LeftButton);
    if (stray == Stray::ResultAgainBehindResultBox) {
        MessageRecorder answers;
        for (int k = 1; k <= 5; ++k)
            QTest::mouseClick(decoding->nextButton(k), Qt::LeftButton);
    }
    const QStringList rowBefore = variant ? rowOf(variant) : QStringList();

    RealBoxes boxes;
    boxes.moment = moment;
    switch (stray) {
    case Stray::SecondClickOnNext:
        boxes.stray = [&] { pupil::click(decoding->nextButton(1)); };
        pupil::click(decoding->nextButton(1));
        QCOMPARE(decoding->step(), 2);
        break;
    case Stray::RestOfDoubleClickOnForward:
        boxes.stray = [&] { pupil::doubleClick(encoding->forwardButton(1)); };
        pupil::click(encoding->forwardButton(1));
        QCOMPARE(encoding->step(), 2);
        break;
    case Stray::CellsBehindNoRoomBox:
        boxes.stray = [&] {
            pupil::click(letterCell(variant, 20));
            pupil::click(encoding->clearAllButton());
        };
        pupil::click(letterCell(variant, 10));
        QCOMPARE(rowOf(variant), rowBefore);
        break;
    case Stray::F3BehindAnswerBox:
        boxes.stray = [&] { QTest::keyClick(decoding->windowHandle(), Qt::Key_F3); };
        pupil::click(decoding->nextButton(1));
        QVERIFY(!m_trainer->windows.window(Role::Variant12));
        QVERIFY(decoding->isVisible());
        QCOMPARE(decoding->score(), Score(-1));
        break;
    case Stray::ExitBehindAnswerBox:
        boxes.stray = [&] { pupil::click(encoding->exitButton()); };
        pupil::click(encoding->forwardButton(1));
        QVERIFY(encoding->isVisible());
        QVERIFY(!menu()->isVisible());
        QCOMPARE(encoding->step(), 2);
        break;
    case Stray::OtherVariantBehindHint:
        pupil::click(menu()->startButton());
        boxes.stray = [&] { pupil::click(menu()->variantButton(2)); };
        pupil::click(menu()->variantButton(1));
        QVERIFY(!m_trainer->windows.window(Role::Variant2));
        QVERIFY(m_trainer->windows.window(Role::Variant1)->isVisible());
        QVERIFY(!menu()->isVisible());
        break;
    case Stray::MenuEntryBehindExitQuestion:
        boxes.stray = [&] {
            QMenuBar *bar = menu()->menuBar();
            QAction *help = menu()->findChild<QAction *>(QStringLiteral("mnu55"));
            QTest::mouseClick(menu()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              bar->mapTo(menu(), bar->actionGeometry(help).center()));
        };
        pupil::click(menu()->exitButton());
        QVERIFY(!m_trainer->windows.window(Role::Help));
        QCOMPARE(m_trainer->ends.ends, 0);
        QVERIFY(menu()->isVisible());
        break;
    case Stray::ResultAgainBehindResultBox:
        boxes.stray = [&] { pupil::click(decoding->resultButton()); };
        pupil::click(decoding->resultButton());
        break;
    case Stray::HeldAccessKeyBehindAnswerBox:
        boxes.stray = [&] {
            // The auto-repeat goes on: to the box while it is up, and to the window.
            QList<QWindow *> windows{decoding->windowHandle()};
            if (QWidget *box = QApplication::activeModalWidget())
                windows << box->windowHandle();
            for (QWindow *window : windows) {
                for (int i = 0; i < 5; ++i) {
                    QKeyEvent repeat(QEvent::KeyPress, 0x0414, Qt::AltModifier, QString(), true);
                    QApplication::sendEvent(window, &repeat);
                }
            }
        };
        QCOMPARE(pupil::pressAccessKey(decoding, QChar(0x0414)), QString());
        QCOMPARE(decoding->step(), 2);
        break;
    }
    QVERIFY2(boxes.strayInputRan, "the box did not come up");
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY(!QApplication::activeModalWidget());
}

void ReentryTest::flagBoardTakesNothingBehindItsQuestion()
{
    FlagBoardWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *text = window.findChild<QLineEdit *>(QStringLiteral("Text1"));
    RealBoxes boxes;
    boxes.stray = [&] {
        QTest::keyClick(window.windowHandle(), Qt::Key_X);
        pupil::click(text);
        QTest::keyClick(window.windowHandle(), Qt::Key_Backspace);
        QTest::keyClick(window.windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window.windowHandle(), Qt::Key_Delete);
    };
    window.findChild<QAction *>(QStringLiteral("mmu4"))->trigger();
    QVERIFY(boxes.strayInputRan);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(m_trainer->ends.ends, 0);
    QCOMPARE(text->text(), QStringLiteral("Text1"));
    QVERIFY(window.isVisible());
}

void ReentryTest::latePressAndClickRunOnce_data()
{
    QTest::addColumn<Role>("window");
    QTest::addColumn<QString>("button"); // "step", "result", or a main-menu button
    QTest::addColumn<LatePress>("route");
    for (const auto &window : variantWindows) {
        QTest::addRow("%s, step, access key", window.name)
            << window.role << QStringLiteral("step") << LatePress::AccessKey;
        QTest::addRow("%s, step, screen reader", window.name)
            << window.role << QStringLiteral("step") << LatePress::ScreenReader;
    }
    QTest::newRow("Variant I, Result, screen reader")
        << Role::Variant1 << QStringLiteral("result") << LatePress::ScreenReader;
    QTest::newRow("main menu, Variant I, screen reader")
        << Role::MainMenu << QStringLiteral("Command2") << LatePress::ScreenReader;
    QTest::newRow("main menu, exit, screen reader")
        << Role::MainMenu << QStringLiteral("Command5") << LatePress::ScreenReader;
}

// A press Qt delivers late and a mouse click within its delay are two presses of one button:
// the first shows its box, the second arrives while that box is up and is dropped.
void ReentryTest::latePressAndClickRunOnce()
{
    QFETCH(Role, window);
    QFETCH(QString, button);
    QFETCH(LatePress, route);

    QWidget *target = nullptr;
    VariantWindow *variant = nullptr;
    if (window == Role::MainMenu) {
        pupil::click(menu()->startButton());
        target = menu()->findChild<QPushButton *>(button);
    } else {
        variant = open(window);
        QVERIFY(variant);
        if (button == QStringLiteral("result")) {
            MessageRecorder answers;
            for (int k = 1; k <= 5; ++k)
                pupil::click(variant->stepButton(k));
            target = variant->resultButton();
        } else {
            target = variant->stepButton(1);
        }
    }
    auto *pressed = qobject_cast<QPushButton *>(target);
    QVERIFY(pressed && pressed->isVisible());
    const int stepBefore = variant ? variant->step() : 0;
    const Score scoreBefore = variant ? variant->score() : Score(0);

    RealBoxes boxes(400);
    startLatePress(route, pressed);
    QCOMPARE(pupil::click(pressed), QString());
    QTest::qWait(300); // the late click has long arrived, and found nothing to do

    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(boxes.shown.size(), 1);
    if (window == Role::MainMenu) {
        QCOMPARE(m_trainer->ends.ends, 0);
        return;
    }
    if (button == QStringLiteral("step")) {
        QCOMPARE(answerBoxes(boxes.shown), 1);
        QCOMPARE(variant->step(), stepBefore + 1);
        QVERIFY(qAbs(variant->score() - scoreBefore) <= 1);
    }
}

QTEST_MAIN(ReentryTest)
#include "tst_reentry.moc"
