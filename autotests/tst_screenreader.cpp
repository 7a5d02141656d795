// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblereads.h"
#include "arrowgroup.h"
#include "decodingdesigns.h"
#include "decodingwindow.h"
#include "designvalues.h"
#include "encodingdesigns.h"
#include "encodingwindow.h"
#include "flagboardwindow.h"
#include "fonts.h"
#include "imagecontrol.h"
#include "mainmenuwindow.h"
#include "messagebox.h"
#include "rowcontent.h"
#include "screenreader.h"
#include "trainerfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtGui/qpa/qwindowsysteminterface.h>

#include <memory>

namespace {

// What the accessibility bridge was told, as a screen reader would hear of it.
struct Heard
{
    QAccessible::Event type;
    QObject *object;

    bool operator==(const Heard &) const = default;
};
QList<Heard> heard;

void record(QAccessibleEvent *event)
{
    heard.append({event->type(), event->object()});
}

// A screen reader starting or stopping: the platform says so (see followScreenReader()), and
// Qt's accessibility is on, as the desktop's bridge turns it once any client listens; it
// stays on when the reader ends.
bool setReaderListening(bool listening)
{
    QPlatformAccessibility *platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (!platform)
        return false;
    platform->setActive(true);
    ScreenReader::instance().setActive(listening);
    return QAccessible::isActive() && ScreenReader::isActive() == listening;
}

QString descriptionOf(QObject *object)
{
    return accessible(object)->text(QAccessible::Description);
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

// What a reader says when the control gets the focus: its name, then its description.
QString spokenAtFocus()
{
    QWidget *widget = focused();
    return widget ? nameOf(widget) + QStringLiteral(" | ") + descriptionOf(widget) : QString();
}

void press(Qt::Key key, bool autoRepeat = false)
{
    QWidget *target = focused();
    QVERIFY(target);
    const QString text = key == Qt::Key_Space    ? QStringLiteral(" ")
                         : key == Qt::Key_Return ? QStringLiteral("\r")
                                                 : QString();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text, autoRepeat);
    QApplication::sendEvent(target, &down);
    // The release goes where the focus is by then, or where the press went.
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text, autoRepeat);
    QApplication::sendEvent(focused() ? focused() : target, &up);
}

// The controls the Tab key visits from the focused one, once round.
QStringList tabRound()
{
    QStringList names;
    QWidget *start = focused();
    if (!start)
        return names;
    names << start->objectName();
    for (int i = 0; i < 40; ++i) {
        press(Qt::Key_Tab);
        if (focused() == start)
            return names;
        names << (focused() ? focused()->objectName() : QStringLiteral("(none)"));
    }
    names << QStringLiteral("(no way back)");
    return names;
}

// A list written as one text, its items split at '|'.
QStringList items(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char('|'));
}

// "1: точка тире. 2: тире" for a word.
QString codesOf(const char *word)
{
    QStringList codes;
    int k = 0;
    for (QChar character : QString::fromUtf8(word))
        codes << QString::number(++k) + QStringLiteral(": ") + letterOf(character)->codeInWords();
    return codes.join(QStringLiteral(". "));
}

// The Linux accessibility bridge while a screen reader listens: it takes each key as it comes
// from the window system, asks the reader about it, and posts a copy without its time to the
// window it came to once the reader has answered (here: when the test says so). A copy for a
// window that is gone by then is dropped.
class HoldingBridge : public QObject
{
public:
    HoldingBridge() { qApp->installEventFilter(this); }
    ~HoldingBridge() override
    {
        for (const auto &held : std::as_const(m_held))
            delete held.second;
    }
    HoldingBridge(const HoldingBridge &) = delete;
    HoldingBridge &operator=(const HoldingBridge &) = delete;

    // The reader answers the oldest `count` keys held, or all of them.
    void answer(qsizetype count = -1)
    {
        if (count < 0)
            count = m_held.size();
        for (; count > 0 && !m_held.isEmpty(); --count) {
            auto [window, key] = m_held.takeFirst();
            if (window)
                QCoreApplication::postEvent(window, key);
            else
                delete key;
        }
        QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (!event->spontaneous() ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        m_held.append({receiver, new QKeyEvent(key->type(), key->key(), key->modifiers(),
                                               key->nativeScanCode(), key->nativeVirtualKey(),
                                               key->nativeModifiers(), key->text(),
                                               key->isAutoRepeat(), key->count())});
        return true;
    }

private:
    QList<std::pair<QPointer<QObject>, QKeyEvent *>> m_held;
};

// A key pressed and let go as the window system reports it, to the window that has the focus.
void typeIntoWindow(QWidget *window, Qt::Key key)
{
    QTest::keyClick(window->windowHandle(), key);
}

} // namespace

// The trainer and the flag board as a pupil who cannot see the screen takes them, with a screen
// reader listening: focus, keys and what the focused control says.
class ScreenReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tabRoundOfEveryTest_data();
    void tabRoundOfEveryTest();
    void arrowsWalkTheBoard_data();
    void arrowsWalkTheBoard();
    void spaceAndEnterPlaceOnce_data();
    void spaceAndEnterPlaceOnce();
    void placingAndEmptyingAreTold();
    void rowReadsSlotBySlot();
    void decodingRowSkipsHiddenSlots();
    void taskAtOpeningAndEveryStep_data();
    void taskAtOpeningAndEveryStep();
    void focusRestsOnOneControlAfterEachBox_data();
    void focusRestsOnOneControlAfterEachBox();
    void enterPressesTheFocusedButton();
    void heldEnterAnswersNoBox_data();
    void heldEnterAnswersNoBox();
    void keyHeldBackOverABox_data();
    void keyHeldBackOverABox();
    void keyAfterTheClosingKeyCounts();
    void pressesMetTogetherByTheirTimes_data();
    void pressesMetTogetherByTheirTimes();
    void readerLeavingAndComing();
    void accessibilityAloneKeepsTheDesign_data();
    void accessibilityAloneKeepsTheDesign();
    void flagBoardIsOneStop_data();
    void flagBoardIsOneStop();

private:
    // Opens a variant window as the pupil does, and waits until it has the keyboard.
    VariantWindow *open(Role variant);
    EncodingWindow *openEncoding(Role variant)
    {
        return qobject_cast<EncodingWindow *>(open(variant));
    }
    DecodingWindow *openDecoding(Role variant)
    {
        return qobject_cast<DecodingWindow *>(open(variant));
    }

    std::unique_ptr<TrainerFixture> m_trainer;
};

VariantWindow *ScreenReaderTest::open(Role variant)
{
    VariantWindow *window = m_trainer->open(variant);
    if (window && !QTest::qWaitForWindowActive(window))
        qWarning("%s did not become active", qPrintable(window->objectName()));
    return window;
}

void ScreenReaderTest::initTestCase()
{
    installFontSubstitutions();
    // A listening client, as the desktop's accessibility bridge is once a screen reader runs.
    ScreenReader::instance();
    QAccessible::installUpdateHandler(record);
    if (!setReaderListening(true))
        QSKIP("this platform has no accessibility");
    QVERIFY(ScreenReader::isActive());
}

void ScreenReaderTest::init()
{
    heard.clear();
    m_trainer = std::make_unique<TrainerFixture>();
}

void ScreenReaderTest::cleanup()
{
    m_trainer.reset();
    setReaderListening(true);
}

void ScreenReaderTest::tabRoundOfEveryTest_data()
{
    QTest::addColumn<Role>("variant");
    QTest::addColumn<QStringList>("round");
    // The task first, then the board and the answer row as one stop each, then the buttons.
    QTest::newRow("variant I") << Role::Variant1 << items("Text1|Command1|Command14|Pic1|Image1");
    QTest::newRow("variant 1.2") << Role::Variant12
                                 << items("Text1|Pic1|Image1|Command14|Command1");
    QTest::newRow("variant II") << Role::Variant2
                                << items("Label34|Pic1|Image1|Command11|Command7|Command14");
    QTest::newRow("variant III") << Role::Variant3
                                 << items("Label34|Pic1|Image1|Command11|Command7|Command14");
}

void ScreenReaderTest::tabRoundOfEveryTest()
{
    QFETCH(Role, variant);
    QFETCH(QStringList, round);
    QVERIFY(open(variant));
    QCOMPARE(tabRound(), round);
}

void ScreenReaderTest::arrowsWalkTheBoard_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("name");
    using K = QList<int>;
    QTest::newRow("first cell") << K{} << QStringLiteral("А: точка тире");
    QTest::newRow("right") << K{Qt::Key_Right} << QStringLiteral("Б: тире точка точка точка");
    QTest::newRow("left at the start stays") << K{Qt::Key_Left} << QStringLiteral("А: точка тире");
    QTest::newRow("up at the top stays") << K{Qt::Key_Up} << QStringLiteral("А: точка тире");
    QTest::newRow("end of the row") << K{Qt::Key_End} << QStringLiteral("З: тире тире точка точка");
    QTest::newRow("right from a row's end goes on to the next row")
        << K{Qt::Key_End, Qt::Key_Right} << QStringLiteral("И: точка точка");
    QTest::newRow("down") << K{Qt::Key_Down} << QStringLiteral("И: точка точка");
    QTest::newRow("down to the last row, then end")
        << K{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_End}
        << QStringLiteral("Я: точка тире точка тире");
    QTest::newRow("home goes back to the row's start")
        << K{Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Home}
        << QStringLiteral("И: точка точка");
    QTest::newRow("right at the last cell stays")
        << K{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_End, Qt::Key_Right}
        << QStringLiteral("Я: точка тире точка тире");
}

void ScreenReaderTest::arrowsWalkTheBoard()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, name);
    EncodingWindow *window = openEncoding(Role::Variant2);
    QVERIFY(window);
    press(Qt::Key_Tab);
    QCOMPARE(focused(), letterCell(window, 1));
    for (int key : keys)
        press(Qt::Key(key));
    QCOMPARE(nameOf(focused()), name);
    // The focused cell is the board's one stop: the board is left and found again by Tab.
    QWidget *cell = focused();
    QCOMPARE(window->board()->keyboard()->current(), cell);
    press(Qt::Key_Tab);
    QCOMPARE(focused(), window->answerRow()->slot(1));
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focused(), cell);
    QVERIFY(heard.contains(Heard{QAccessible::Focus, cell}));
}

void ScreenReaderTest::spaceAndEnterPlaceOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("enter") << int(Qt::Key_Return);
}

void ScreenReaderTest::spaceAndEnterPlaceOnce()
{
    QFETCH(int, key);
    EncodingWindow *window = openEncoding(Role::Variant2);
    press(Qt::Key_Tab);
    press(Qt::Key_Right); // Б
    press(Qt::Key(key));
    // A held key repeats: it places no second letter.
    press(Qt::Key(key), true);
    press(Qt::Key(key), true);
    AnswerRow *row = window->answerRow();
    QCOMPARE(row->slot(1)->shownSource(), letterCell(window, 2));
    QVERIFY(row->isEmpty(2));
    QCOMPARE(focused(), letterCell(window, 2));
    QVERIFY(m_trainer->boxes.boxes.size() == 1); // the hint box alone

    // The ninth press of a full row brings the no-room box, and the focus stays on the cell.
    for (int i = 0; i < 7; ++i)
        press(Qt::Key(key));
    QVERIFY(!row->isEmpty(8));
    press(Qt::Key(key));
    QCOMPARE(m_trainer->boxes.last(), design::noRoomBox());
    QCOMPARE(m_trainer->boxes.boxes.size(), 2);
    QCOMPARE(focused(), letterCell(window, 2));
}

void ScreenReaderTest::placingAndEmptyingAreTold()
{
    EncodingWindow *window = openEncoding(Role::Variant3);
    press(Qt::Key_Tab);
    ImageControl *cell = letterCell(window, 1);
    QCOMPARE(focused(), cell);
    const QString ownDescription = descriptionOf(cell);
    QCOMPARE(ownDescription, cell->toolTip());

    heard.clear();
    press(Qt::Key_Space);
    QCOMPARE(descriptionOf(cell), QStringLiteral("В ответе 1: точка тире"));
    QVERIFY(heard.contains(Heard{QAccessible::DescriptionChanged, cell}));
    // The slot filled reads differently now, and says so; the others stay as they were.
    QCOMPARE(heard.count(Heard{QAccessible::NameChanged, window->answerRow()->slot(1)}), 1);
    QVERIFY(!heard.contains(Heard{QAccessible::NameChanged, window->answerRow()->slot(2)}));
    // And as a notification that shows in the window, for readers that speak no description
    // change; the eye sees nothing of it.
    auto *notice = window->findChild<QWidget *>(QStringLiteral("screenReaderNotice"));
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(accessible(notice)->role(), QAccessible::Notification);
    QCOMPARE(nameOf(notice), QStringLiteral("В ответе 1: точка тире"));
    QVERIFY(heard.contains(Heard{QAccessible::ObjectShow, notice}));
    QVERIFY(notice->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(notice->size().width() <= 1 && !notice->autoFillBackground());
    for (int k = 2; k < 9; ++k)
        press(Qt::Key_Space);
    QCOMPARE(descriptionOf(cell), QStringLiteral("В ответе 8: точка тире"));
    press(Qt::Key_Space);
    QCOMPARE(descriptionOf(cell), QStringLiteral("В ответе 9: точка тире. Ответ заполнен"));

    // Away and back: the cell reads as before.
    press(Qt::Key_Right);
    press(Qt::Key_Left);
    QCOMPARE(focused(), cell);
    QCOMPARE(descriptionOf(cell), ownDescription);

    // Emptying is told on the Clear-all button, a second time too.
    QPushButton *clearAll = window->clearAllButton();
    clearAll->setFocus(Qt::TabFocusReason);
    heard.clear();
    press(Qt::Key_Return);
    QVERIFY(window->answerRow()->isEmpty(1));
    for (int k = 1; k < 9; ++k)
        QCOMPARE(heard.count(Heard{QAccessible::NameChanged, window->answerRow()->slot(k)}), 1);
    QCOMPARE(descriptionOf(clearAll), QStringLiteral("Ответ стёрт"));
    QCOMPARE(heard.count(Heard{QAccessible::DescriptionChanged, clearAll}), 1);
    press(Qt::Key_Return);
    QCOMPARE(heard.count(Heard{QAccessible::DescriptionChanged, clearAll}), 2);
}

void ScreenReaderTest::rowReadsSlotBySlot()
{
    EncodingWindow *window = openEncoding(Role::Variant2);
    click(window, {1, 33});
    AnswerRow *row = window->answerRow();
    row->slot(1)->setFocus(Qt::TabFocusReason);
    QStringList read;
    for (int i = 0; i < 9; ++i) {
        read << nameOf(focused());
        press(Qt::Key_Right);
    }
    QCOMPARE(read, items("1: точка тире|2: точка тире точка тире|3: пусто|4: пусто|5: пусто|6: "
                         "пусто|7: пусто|8: пусто|8: пусто"));
    press(Qt::Key_Home);
    QCOMPARE(focused(), row->slot(1));
    // Reading presses nothing.
    press(Qt::Key_Space);
    QCOMPARE(row->slot(3)->shownSource(), window->board()->picz());
}

void ScreenReaderTest::decodingRowSkipsHiddenSlots()
{
    DecodingWindow *window = openDecoding(Role::Variant1);
    AnswerRow *row = window->answerRow();
    row->slot(1)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_End);
    QCOMPARE(focused(), row->slot(4)); // ФАЙЛ: slots 5 to 8 are hidden
    QCOMPARE(nameOf(focused()), QStringLiteral("4: точка тире точка точка"));
    // The stop stays on a shown slot when a shorter word follows a longer one: Variant 1.2's
    // алгоритм (8) then массив (6).
    window->secondTestAction()->trigger();
    auto *second = qobject_cast<DecodingWindow *>(m_trainer->windows.window(Role::Variant12));
    QVERIFY(QTest::qWaitForWindowActive(second));
    second->answerRow()->slot(8)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_End);
    QCOMPARE(focused(), second->answerRow()->slot(8));
    second->textBox()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return); // presses nothing in a text box
    QCOMPARE(second->step(), 1);
    answer(second, QStringLiteral("алгоритм"));
    QCOMPARE(second->step(), 2);
    QVERIFY(second->answerRow()->slot(8)->isHidden());
    QCOMPARE(second->answerRow()->keyboard()->current(), second->answerRow()->slot(1));
}

void ScreenReaderTest::taskAtOpeningAndEveryStep_data()
{
    QTest::addColumn<Role>("variant");
    QTest::addColumn<QStringList>("tasks"); // what the landing control says, step 1 to 5
    QTest::addColumn<QString>("finished");
    const auto decoding = [](const DecodingDesign &design) {
        QStringList tasks;
        for (const DecodingStep &step : design.chain)
            tasks << QStringLiteral("Расшифрованное слово | ") + codesOf(step.word);
        return tasks;
    };
    // The word label's name says what to do, then the word or the definition.
    const auto encoding = [](const EncodingDesign &design, const char *task) {
        QStringList tasks;
        for (const EncodingStep &step : design.chain)
            tasks << QString::fromUtf8(task) + QString::fromUtf8(step.shown) +
                         QStringLiteral(" | ");
        return tasks;
    };
    QTest::newRow("variant I") << Role::Variant1 << decoding(variant1Design())
                               << QStringLiteral("Результат | ");
    QTest::newRow("variant 1.2") << Role::Variant12 << decoding(variant12Design())
                                 << QStringLiteral("Результат | ");
    QTest::newRow("variant II") << Role::Variant2
                                << encoding(variant2Design(), "Запишите азбукой Морзе слово: ")
                                << QStringLiteral("Результат | ");
    QTest::newRow("variant III") << Role::Variant3
                                 << encoding(variant3Design(),
                                             "Запишите азбукой Морзе термин по определению: ")
                                 << QStringLiteral("Результат | ");
}

void ScreenReaderTest::taskAtOpeningAndEveryStep()
{
    QFETCH(Role, variant);
    QFETCH(QStringList, tasks);
    QFETCH(QString, finished);
    VariantWindow *window = open(variant);
    QVERIFY(window);
    for (int step = 1; step <= 5; ++step) {
        QCOMPARE(window->step(), step);
        QCOMPARE(spokenAtFocus(), tasks[step - 1]);
        // Never the letters of a word to decode.
        if (auto *decoding = qobject_cast<DecodingWindow *>(window)) {
            const QString word =
                QString::fromUtf8((variant == Role::Variant1 ? variant1Design() : variant12Design())
                                      .chain[size_t(step - 1)]
                                      .word);
            QVERIFY(!spokenAtFocus().contains(word, Qt::CaseInsensitive));
            QVERIFY(!spokenAtFocus().contains(QRegularExpression(QStringLiteral("[а-яА-Я]: "))));
            decoding->textBox()->setText(word);
        }
        window->stepButton(step)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
    }
    QCOMPARE(window->step(), 6);
    QCOMPARE(spokenAtFocus(), finished);
    press(Qt::Key_Return);
    QCOMPARE(m_trainer->boxes.last().title, QStringLiteral("Результат"));
    const bool decoding = variant == Role::Variant1 || variant == Role::Variant12;
    QCOMPARE(m_trainer->boxes.last(), design::resultBox(decoding ? 5 : 0));
}

void ScreenReaderTest::focusRestsOnOneControlAfterEachBox_data()
{
    QTest::addColumn<Role>("variant");
    QTest::addColumn<QString>("landing"); // where the focus rests after steps 1 to 4
    QTest::newRow("variant I") << Role::Variant1 << QStringLiteral("Text1");
    QTest::newRow("variant 1.2") << Role::Variant12 << QStringLiteral("Text1");
    QTest::newRow("variant II") << Role::Variant2 << QStringLiteral("Label34");
    QTest::newRow("variant III") << Role::Variant3 << QStringLiteral("Label34");
}

void ScreenReaderTest::focusRestsOnOneControlAfterEachBox()
{
    QFETCH(Role, variant);
    QFETCH(QString, landing);
    VariantWindow *window = open(variant);
    QStringList passedThrough;
    QObject listening;
    connect(qApp, &QApplication::focusChanged, &listening,
            [&passedThrough](QWidget *, QWidget *now) {
                passedThrough << (now ? now->objectName() : QStringLiteral("(none)"));
            });
    for (int step = 1; step <= 5; ++step) {
        window->stepButton(step)->setFocus(Qt::TabFocusReason);
        passedThrough.clear();
        heard.clear();
        press(Qt::Key_Space);
        const QString expected =
            step < 5 ? landing
                     : QStringLiteral("Command") + (qobject_cast<DecodingWindow *>(window)
                                                        ? QStringLiteral("6")
                                                        : QStringLiteral("13"));
        QCOMPARE(passedThrough, QStringList{expected});
        QCOMPARE(heard.count(Heard{QAccessible::Focus, focused()}), 1);
    }
    // The result box and the exit button's way back keep it where it is.
    passedThrough.clear();
    press(Qt::Key_Space);
    QVERIFY(passedThrough.isEmpty());
}

void ScreenReaderTest::enterPressesTheFocusedButton()
{
    MainMenuWindow *menu = m_trainer->menu();
    QVERIFY(QTest::qWaitForWindowActive(menu));
    menu->startButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    QVERIFY(menu->variantButton(2)->isVisible());
    // The buttons that came are told: nothing else on the screen changed.
    QCOMPARE(descriptionOf(menu->startButton()),
             QStringLiteral("Появились кнопки вариантов: Вариант I, Вариант II, Вариант III"));
    menu->variantButton(2)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    auto *window = qobject_cast<EncodingWindow *>(m_trainer->windows.window(Role::Variant2));
    QVERIFY(window && window->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(window));

    // Held down, Enter presses once.
    window->forwardButton(1)->setFocus(Qt::TabFocusReason);
    const qsizetype boxes = m_trainer->boxes.boxes.size();
    press(Qt::Key_Return);
    press(Qt::Key_Return, true);
    press(Qt::Key_Return, true);
    QCOMPARE(window->step(), 2);
    QCOMPARE(m_trainer->boxes.boxes.size(), boxes + 1);
    // Through the window, as the accessibility bridge passes keys on: pressed again at once
    // after its release, the key is held; at a hand's pace it presses again.
    const auto pressInWindow = [window](int step) {
        window->forwardButton(step)->setFocus(Qt::TabFocusReason);
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(window->windowHandle(), &key);
        }
    };
    pressInWindow(2);
    QCOMPARE(window->step(), 3);
    pressInWindow(3);
    QCOMPARE(window->step(), 3);
    QTest::qWait(100);
    pressInWindow(3);
    QCOMPARE(window->step(), 4);
    QCOMPARE(m_trainer->boxes.boxes.size(), boxes + 3);
}

// A held Enter presses the focused button once: the repeats that follow reach the box it
// opened, and must neither answer it (the exit question's Yes would end the program) nor close
// it before the pupil has heard it. The repeats come flagged, or, as the accessibility bridge
// passes them on when X has not queued the press yet, as plain releases and presses.
void ScreenReaderTest::heldEnterAnswersNoBox_data()
{
    QTest::addColumn<Role>("window");
    QTest::addColumn<bool>("flagged");
    for (const bool flagged : {true, false}) {
        const char *repeats = flagged ? "flagged repeats" : "plain release and press";
        QTest::addRow("main menu, Выход, %s", repeats) << Role::MainMenu << flagged;
        QTest::addRow("variant II, Вперед!, %s", repeats) << Role::Variant2 << flagged;
        QTest::addRow("variant I, Дальше, %s", repeats) << Role::Variant1 << flagged;
    }
}

void ScreenReaderTest::heldEnterAnswersNoBox()
{
    QFETCH(Role, window);
    QFETCH(bool, flagged);
    QPushButton *button = nullptr;
    if (window == Role::MainMenu) {
        QVERIFY(QTest::qWaitForWindowActive(m_trainer->menu()));
        button = m_trainer->menu()->exitButton();
    } else {
        VariantWindow *variant = open(window);
        QVERIFY(variant);
        button = variant->stepButton(1);
    }
    button->setFocus(Qt::TabFocusReason);
    const MessagePresenter recorder = setMessagePresenter({}); // the real boxes
    bool upAfterRepeats = false;
    QString boxText;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        boxText = box->text();
        // Where the box's keys go: its button until it has the focus.
        QWidget *target = box->focusWidget() ? box->focusWidget() : box->buttons().constFirst();
        for (int i = 0; i < 20; ++i) {
            for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), flagged);
                // The bridge posts its copies to the window, which passes them on.
                QApplication::sendEvent(
                    flagged ? static_cast<QObject *>(target) : box->windowHandle(), &key);
            }
        }
        upAfterRepeats = box->isVisible();
        QTest::keyClick(target, Qt::Key_Escape); // No, or the box's OK
    });
    press(Qt::Key_Return);
    setMessagePresenter(recorder);
    QVERIFY(!boxText.isEmpty());
    QVERIFY2(upAfterRepeats, qPrintable(boxText));
    QCOMPARE(m_trainer->ends.ends, 0);
}

// A press that the bridge held back while a box came and went that the pupil's keys did not open
// or close (a screen reader answered it) is dropped: it was made for the step before the box,
// and would press the next step's button. Without a box in between it counts.
void ScreenReaderTest::keyHeldBackOverABox_data()
{
    QTest::addColumn<bool>("boxMeanwhile");
    QTest::newRow("a box came and went") << true;
    QTest::newRow("no box") << false;
}

void ScreenReaderTest::keyHeldBackOverABox()
{
    QFETCH(bool, boxMeanwhile);
    QTest::qWait(100); // after the keys before, at a hand's pace
    EncodingWindow *window = openEncoding(Role::Variant2);
    QVERIFY(window);
    window->forwardButton(1)->setFocus(Qt::TabFocusReason);
    const qsizetype boxes = m_trainer->boxes.boxes.size();
    HoldingBridge bridge;
    typeIntoWindow(window, Qt::Key_Return);
    QCOMPARE(window->step(), 1); // held back
    if (boxMeanwhile) {
        QTimer::singleShot(0, this, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            accessible(box->buttons().constFirst())
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
        });
        presentInMessageBox({QStringLiteral("Прочитано"), QStringLiteral("Ответ")});
        QVERIFY(!QApplication::activeModalWidget());
        window->activateWindow(); // as the desktop does when the box has gone
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    QCOMPARE(focused(), window->forwardButton(1));
    bridge.answer();
    QCOMPARE(window->step(), boxMeanwhile ? 1 : 2);
    QCOMPARE(m_trainer->boxes.boxes.size(), boxMeanwhile ? boxes : boxes + 1);
}

// Escape closes a box and Tab follows at once: both are held back for the box, and the Tab,
// made after the key that closed it, moves the focus in the window under it.
void ScreenReaderTest::keyAfterTheClosingKeyCounts()
{
    MainMenuWindow *menu = m_trainer->menu();
    QVERIFY(QTest::qWaitForWindowActive(menu));
    menu->exitButton()->setFocus(Qt::TabFocusReason);
    const MessagePresenter recorder = setMessagePresenter({}); // the real boxes
    auto bridge = std::make_unique<HoldingBridge>();
    bool asked = false;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        asked = true;
        QVERIFY(QTest::qWaitForWindowActive(box));
        typeIntoWindow(box, Qt::Key_Escape);
        typeIntoWindow(box, Qt::Key_Tab);
        bridge->answer(2); // Escape, down and up: the box closes
    });
    press(Qt::Key_Return); // Выход: the question, then No
    setMessagePresenter(recorder);
    QVERIFY(asked);
    QCOMPARE(m_trainer->ends.ends, 0);
    menu->activateWindow(); // as the desktop does when the box has gone
    QVERIFY(QTest::qWaitForWindowActive(menu));
    QWidget *before = focused();
    QCOMPARE(before, menu->exitButton());
    bridge->answer(); // the Tab
    bridge.reset();
    QVERIFY(focused());
    QVERIFY(focused() != before);
    QCOMPARE(focused()->window(), menu);
}

// Two presses of Enter reach the window one right after the other: the program was busy while
// they were made, or the bridge, slow to hear from a busy reader, posts its copies all at once.
// The window system's times tell a pupil's second press, which counts, from a held key's
// repeat, whose press has its release's time.
void ScreenReaderTest::pressesMetTogetherByTheirTimes_data()
{
    QTest::addColumn<bool>("throughBridge");
    QTest::addColumn<int>("gapMs"); // from the first press's release to the second press
    QTest::addColumn<int>("placed");
    for (const bool bridge : {false, true}) {
        const char *way = bridge ? "held back together" : "met together";
        QTest::addRow("pressed again 150 ms later, %s", way) << bridge << 150 << 2;
        QTest::addRow("a held key's repeat, %s", way) << bridge << 0 << 1;
    }
}

void ScreenReaderTest::pressesMetTogetherByTheirTimes()
{
    QFETCH(bool, throughBridge);
    QFETCH(int, gapMs);
    QFETCH(int, placed);
    EncodingWindow *window = openEncoding(Role::Variant2);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    press(Qt::Key_Tab); // the letter board, on А
    QCOMPARE(focused(), letterCell(window, 1));
    std::unique_ptr<HoldingBridge> bridge;
    if (throughBridge) {
        // Installed after the program's filter, as the real one is once a reader listens; its
        // first copy shows the program that its keys are taken before it sees them.
        bridge = std::make_unique<HoldingBridge>();
        typeIntoWindow(window, Qt::Key_Shift);
        bridge->answer();
        QCoreApplication::processEvents();
    }
    QWindow *handle = window->windowHandle();
    const auto send = [handle](QEvent::Type type, ulong time) {
        QWindowSystemInterface::handleKeyEvent(handle, time, type, Qt::Key_Return, Qt::NoModifier,
                                               QStringLiteral("\r"));
    };
    // Times of their own, after those of every key before.
    static ulong start = 100'000'000;
    start += 10'000;
    send(QEvent::KeyPress, start);
    send(QEvent::KeyRelease, start + 90);
    send(QEvent::KeyPress, start + 90 + ulong(gapMs));
    send(QEvent::KeyRelease, start + 180 + ulong(gapMs));
    QWindowSystemInterface::flushWindowSystemEvents();
    AnswerRow *row = window->answerRow();
    if (bridge) {
        QVERIFY(row->isEmpty(1)); // held back
        bridge->answer();
        bridge.reset();
    }
    for (int slot = 1; slot <= 3; ++slot)
        QCOMPARE(row->isEmpty(slot), slot > placed);
}

// A reader that stops takes the pictures out of the tab order; one that starts puts them in.
void ScreenReaderTest::readerLeavingAndComing()
{
    EncodingWindow *window = openEncoding(Role::Variant2);
    QVERIFY(setReaderListening(false));
    QVERIFY(!ScreenReader::isActive());
    QCOMPARE(letterCell(window, 1)->focusPolicy(), Qt::NoFocus);
    QCOMPARE(window->wordLabel()->focusPolicy(), Qt::NoFocus);
    window->forwardButton(1)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    QCOMPARE(window->step(), 1); // Enter presses nothing once the reader is gone
    QCOMPARE(tabRound(), items("Command7|Command14|Command11"));

    QVERIFY(setReaderListening(true));
    QCOMPARE(letterCell(window, 1)->focusPolicy(), Qt::TabFocus);
    window->wordLabel()->setFocus(Qt::TabFocusReason);
    QCOMPARE(tabRound(), items("Label34|Pic1|Image1|Command11|Command7|Command14"));
}

// Qt's accessibility on for a client that is no screen reader (an on-screen keyboard, an
// automation tool, the desktop's accessibility setting): every window is as the design has it.
void ScreenReaderTest::accessibilityAloneKeepsTheDesign_data()
{
    QTest::addColumn<Role>("variant");
    QTest::addColumn<QStringList>("round"); // from where the window opens
    QTest::newRow("variant I") << Role::Variant1 << items("Text1|Command1|Command14");
    QTest::newRow("variant 1.2") << Role::Variant12 << items("Command14|Command1|Text1");
    QTest::newRow("variant II") << Role::Variant2 << items("Command11|Command7|Command14");
    QTest::newRow("variant III") << Role::Variant3 << items("Command11|Command7|Command14");
}

void ScreenReaderTest::accessibilityAloneKeepsTheDesign()
{
    QFETCH(Role, variant);
    QFETCH(QStringList, round);
    QVERIFY(setReaderListening(false));
    QVERIFY(QAccessible::isActive());
    VariantWindow *window = open(variant);
    QVERIFY(window);
    QCOMPARE(tabRound(), round);
    for (QWidget *widget : window->findChildren<QWidget *>())
        if (qobject_cast<ImageControl *>(widget) || qobject_cast<QLabel *>(widget))
            QVERIFY2(widget->focusPolicy() == Qt::NoFocus, qPrintable(widget->objectName()));
    // Enter presses no button.
    window->stepButton(1)->setFocus(Qt::TabFocusReason);
    const qsizetype boxes = m_trainer->boxes.boxes.size();
    press(Qt::Key_Return);
    QCOMPARE(window->step(), 1);
    QCOMPARE(m_trainer->boxes.boxes.size(), boxes);
}

// pennard's board is one stop of the Tab key; the arrows walk the flags in board order, seven
// to a row, and each flag says what it shows.
void ScreenReaderTest::flagBoardIsOneStop_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("cell");
    using K = QList<int>;
    QTest::newRow("first") << K{} << QStringLiteral("Pic1");
    QTest::newRow("right: the board's order, not the numbers'")
        << K{Qt::Key_Right} << QStringLiteral("Pic3");
    QTest::newRow("end of the first row") << K{Qt::Key_End} << QStringLiteral("Pic7");
    QTest::newRow("on from a row's end") << K{Qt::Key_End, Qt::Key_Right} << QStringLiteral("Pic8");
    QTest::newRow("down") << K{Qt::Key_Down} << QStringLiteral("Pic8");
    QTest::newRow("the last one") << K{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                                       Qt::Key_End}
                                  << QStringLiteral("Pic33");
}

void ScreenReaderTest::flagBoardIsOneStop()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, cell);
    FlagBoardWindow board;
    board.show();
    QVERIFY(QTest::qWaitForWindowActive(&board));
    QCOMPARE(tabRound(), items("Text1|Command1|Command2|Command3|Pic1"));
    while (focused()->objectName() != QStringLiteral("Pic1"))
        press(Qt::Key_Tab);
    for (int key : keys)
        press(Qt::Key(key));
    QCOMPARE(focused()->objectName(), cell);
    QCOMPARE(accessible(focused())->role(), QAccessible::Graphic);
    QCOMPARE(nameOf(focused()), focused()->accessibleName());
    QVERIFY(!nameOf(focused()).isEmpty());
    // The flag left is the board's stop: Tab leaves the board and comes back to it.
    QWidget *flag = focused();
    press(Qt::Key_Tab);
    QCOMPARE(focused()->objectName(), QStringLiteral("Text1"));
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focused(), flag);

    // Without a reader no flag takes the focus.
    QVERIFY(setReaderListening(false));
    for (QWidget *widget : board.findChildren<QWidget *>())
        if (widget->objectName().startsWith(QStringLiteral("Pic")))
            QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
}

QTEST_MAIN(ScreenReaderTest)
#include "tst_screenreader.moc"
