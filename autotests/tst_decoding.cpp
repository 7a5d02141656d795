// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodingwindow.h"
#include "designvalues.h"
#include "fonts.h"
#include "imagecontrol.h"
#include "mainmenuwindow.h"
#include "rowcontent.h"
#include "shots.h"
#include "titlebar.h"
#include "trainerfixture.h"

#include <QAction>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <memory>

// The decoding test on the Variant I and Variant 1.2 windows, driven through the real windows.
class DecodingTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so the font family that layoutOfVariant1 resolves already
    // goes through the substitutions.
    void initTestCase() { installFontSubstitutions(); }
    // init and cleanup run around each test function and, for data-driven tests, around each data
    // row, so scores, steps and recorded boxes never carry over from one row to the next.
    void init();
    void cleanup();

    void loadStepsShowHintThenFirstWord();
    void firstWordShowsFaylOnVariant1();
    void answerCheck_data();
    void answerCheck();
    void scorePaths_data();
    void scorePaths();
    void everyStepShowsItsWord_data();
    void everyStepShowsItsWord();
    void finishedStateShowsResultOnly();
    void leavingAndComingBackKeepsEverything();
    void closingByDesktopLeavesToMainMenu();
    void secondTestResetsOnlyVariant1Score();
    void secondTestWindowDiffers();
    void focusReturnsToTextBox();
    void layoutOfVariant1();
    void accessKeyPressesNext();

private:
    // Usable only between init and cleanup, because it goes through the current fixture. Opening a
    // variant for the first time also records its hint box, which is why many tests clear the
    // boxes before counting.
    DecodingWindow *open(Role role) { return m_trainer->openDecoding(role); }

    // Holds the window registry and the recorded message boxes. Replaced for every run, so a
    // window pointer fetched in one test must not be kept for another.
    std::unique_ptr<TrainerFixture> m_trainer;
};

void DecodingTest::init()
{
    m_trainer = std::make_unique<TrainerFixture>();
}

void DecodingTest::cleanup()
{
    m_trainer.reset();
}

// The word the row shows, read back through the letter cells the slots refer to.
static QString shownWord(const DecodingWindow *window)
{
    // Slots are numbered from 1. A slot counts as empty when it is explicitly hidden; isHidden,
    // unlike isVisible, does not depend on whether the window itself is on screen, so the word can
    // be read from a window that was left.
    QString word;
    const AnswerRow *row = window->answerRow();
    for (int k = 1; k <= row->slotCount(); ++k) {
        if (row->slot(k)->isHidden())
            continue;
        // A slot stores no letter, only the cell it took its picture from, so the letter is looked
        // up through that cell. A source that is no letter cell gives "?", which makes the
        // comparison fail visibly instead of shortening the word.
        const Letter *letter = cellLetter(row->slot(k)->shownSource(), window);
        word += letter ? letter->text() : QStringLiteral("?");
    }
    return word;
}

void DecodingTest::loadStepsShowHintThenFirstWord()
{
    QWidget *menu = m_trainer->windows.window(Role::MainMenu);
    // Both flags start at the opposite of the expected value, so the test also fails if the hook
    // never runs.
    bool menuShownDuringHint = false;
    bool variantShownDuringHint = true;
    m_trainer->boxes.whileShown = [&](const Message &) {
        menuShownDuringHint = menu->isVisible();
        // The variant window may not be registered yet while its hint is up, so null counts as not
        // shown.
        QWidget *variant = m_trainer->windows.window(Role::Variant1);
        variantShownDuringHint = variant && variant->isVisible();
    };
    DecodingWindow *window = open(Role::Variant1);
    QVERIFY(window);
    // Exactly one box: loading the window brings the hint and nothing else.
    QCOMPARE(m_trainer->boxes.boxes.size(), 1);
    QCOMPARE(m_trainer->boxes.last(), design::hintBox(Role::Variant1));
    QVERIFY(menuShownDuringHint);
    QVERIFY(!variantShownDuringHint);
    QVERIFY(window->isVisible());
    QVERIFY(!menu->isVisible());
    QCOMPARE(window->score(), Score(0));
}

void DecodingTest::firstWordShowsFaylOnVariant1()
{
    DecodingWindow *window = open(Role::Variant1);
    QCOMPARE(shownWord(window), QStringLiteral("ФАЙЛ"));
    QCOMPARE(window->step(), 1);
    QVERIFY(window->textBox()->isVisible());
    QVERIFY(window->textBox()->text().isEmpty());
    // ФАЙЛ has four letters, so slots 1 to 4 are in use and the remaining 5 to 8 must be hidden.
    for (int k = 5; k <= 8; ++k)
        QVERIFY(window->answerRow()->slot(k)->isHidden());
    // The slots hold the very pictures of this window's cells.
    QCOMPARE(window->answerRow()->slot(1)->shownSource(), letterCell(window, 22));
    saveShot(window, "variant1-step1");
}

void DecodingTest::answerCheck_data()
{
    // The rule the rows pin down is that letter case is ignored and nothing else is: no trimming
    // of blanks, no match on a prefix, and no folding of similar letters. "фaйл" with a Latin a
    // looks identical on screen but is a different string, and й is not и.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    QTest::newRow("lower") << QStringLiteral("файл") << true;
    QTest::newRow("upper") << QStringLiteral("ФАЙЛ") << true;
    QTest::newRow("capital") << QStringLiteral("Файл") << true;
    QTest::newRow("mixed") << QStringLiteral("фАйЛ") << true;
    QTest::newRow("blank before") << QStringLiteral(" файл") << false;
    QTest::newRow("blank after") << QStringLiteral("файл ") << false;
    QTest::newRow("blank inside") << QStringLiteral("фа йл") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("latin look-alike a") << QStringLiteral("фaйл") << false;
    QTest::newRow("other word") << QStringLiteral("архив") << false;
    QTest::newRow("prefix") << QStringLiteral("фай") << false;
    QTest::newRow("short i") << QStringLiteral("фаил") << false;
}

void DecodingTest::answerCheck()
{
    QFETCH(QString, typed);
    QFETCH(bool, right);
    DecodingWindow *window = open(Role::Variant1);
    // Drops the hint recorded while opening, so that the count of 1 below is the answer box alone.
    m_trainer->boxes.clear();
    answer(window, typed);
    QCOMPARE(m_trainer->boxes.boxes.size(), 1);
    QCOMPARE(m_trainer->boxes.last(), design::answerBox(right));
    // A wrong answer costs a point here because this is step 1 of Variant I; scorePaths shows that
    // later steps differ.
    QCOMPARE(window->score(), Score(right ? 1 : -1));
}

void DecodingTest::scorePaths_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QList<bool>>("rights");
    QTest::addColumn<int>("score");
    const QList<bool> allRight{true, true, true, true, true};
    const QList<bool> allWrong{false, false, false, false, false};
    QTest::newRow("I all right") << Role::Variant1 << allRight << 5;
    QTest::newRow("I all wrong") << Role::Variant1 << allWrong << -1;
    QTest::newRow("I first wrong")
        << Role::Variant1 << QList<bool>{false, true, true, true, true} << 3;
    QTest::newRow("I later wrong")
        << Role::Variant1 << QList<bool>{true, false, true, false, true} << 3;
    QTest::newRow("I last wrong") << Role::Variant1 << QList<bool>{true, true, true, true, false}
                                  << 4;
    QTest::newRow("1.2 all right") << Role::Variant12 << allRight << 5;
    QTest::newRow("1.2 all wrong") << Role::Variant12 << allWrong << 0;
    QTest::newRow("1.2 first wrong")
        << Role::Variant12 << QList<bool>{false, true, true, true, true} << 4;
}

void DecodingTest::scorePaths()
{
    QFETCH(Role, role);
    QFETCH(QList<bool>, rights);
    QFETCH(int, score);
    DecodingWindow *window = open(role);
    // Steps count from 1 while the lists count from 0, hence k - 1. The word "нет" stands for a
    // wrong answer, so it must not become a word of either chain.
    for (int k = 1; k <= 5; ++k)
        answer(window, rights[k - 1] ? design::chain(role)[k - 1].text : QStringLiteral("нет"));
    // Step 6 means that all five words are done; wrong answers advance the step just as right ones
    // do.
    QCOMPARE(window->step(), 6);
    // Removes the hint and the five answer boxes, leaving only what the result button brings.
    m_trainer->boxes.clear();
    QTest::mouseClick(window->resultButton(), Qt::LeftButton);
    // The second click must bring the same box again: showing the result neither uses up nor
    // changes the score.
    QTest::mouseClick(window->resultButton(), Qt::LeftButton);
    QCOMPARE(m_trainer->boxes.boxes, QList<Message>(2, design::resultBox(score)));
    // Spelled out besides the comparison with design::resultBox, so that a mistake in the shared
    // design values cannot hide itself on both sides.
    QCOMPARE(m_trainer->boxes.last().text,
             QStringLiteral("Ваш результат ") + QString::number(score));
    QCOMPARE(m_trainer->boxes.last().title, QStringLiteral("Результат"));
    QCOMPARE(m_trainer->boxes.last().icon, MessageIcon::Information);
}

void DecodingTest::everyStepShowsItsWord_data()
{
    QTest::addColumn<Role>("role");
    QTest::newRow("I") << Role::Variant1;
    QTest::newRow("1.2") << Role::Variant12;
}

void DecodingTest::everyStepShowsItsWord()
{
    QFETCH(Role, role);
    QStringList words;
    // Collects the letters each step displays, not the text it accepts as an answer.
    for (const design::Step &step : design::chain(role))
        words << step.letters;
    DecodingWindow *window = open(role);
    for (int k = 1; k <= 5; ++k) {
        QCOMPARE(window->step(), k);
        QCOMPARE(window->nextButton(k)->objectName(), design::stepButtons(role)[k - 1]);
        // Checks the word before answering; the hook below checks it again while the box is up,
        // which fixes the order: box first, then the next word.
        QCOMPARE(shownWord(window), words[k - 1]);
        // The answer box comes while the old word is still on screen.
        m_trainer->boxes.whileShown = [&, k](const Message &) {
            QCOMPARE(shownWord(window), words[k - 1]);
        };
        // "x" is wrong at every step, so the walk through the words does not depend on right
        // answers.
        answer(window, QStringLiteral("x"));
        // Removes the hook, which compares against the word of this step and would fail on a box
        // of a later one.
        m_trainer->boxes.whileShown = nullptr;
        // The text box must be emptied for the next word. After the fifth answer no word follows,
        // so its content is left open.
        QVERIFY(window->textBox()->text().isEmpty() || k == 5);
        // Only the button of the coming step may show. After step 1 that is button 2; after step 5
        // it would be button 6, which does not exist, so all five must be hidden.
        for (int j = 1; j <= 5; ++j)
            QCOMPARE(!window->nextButton(j)->isHidden(), j == k + 1);
    }
}

void DecodingTest::finishedStateShowsResultOnly()
{
    DecodingWindow *window = open(Role::Variant1);
    // An empty answer counts as wrong and still moves on, so five of them reach the finished state
    // with a score of -1.
    for (int k = 1; k <= 5; ++k)
        answer(window, QString());
    QCOMPARE(window->step(), 6);
    QVERIFY(window->textBox()->isHidden());
    QVERIFY(!window->resultButton()->isHidden());
    QVERIFY(!window->exitButton()->isHidden());
    for (int k = 1; k <= 8; ++k)
        QVERIFY(window->answerRow()->slot(k)->isHidden());
    // A stray late click on a hidden Next button changes nothing.
    window->nextButton(5)->click();
    QCOMPARE(window->score(), Score(-1));
    saveShot(window, "variant1-finished");
}

void DecodingTest::leavingAndComingBackKeepsEverything()
{
    DecodingWindow *window = open(Role::Variant1);
    answer(window, QStringLiteral("файл"));
    // A half-typed answer to the second word, there to prove that leaving keeps the draft too and
    // not just the step and score.
    window->textBox()->setText(QStringLiteral("арх"));
    QTest::mouseClick(window->exitButton(), Qt::LeftButton);
    QWidget *menu = m_trainer->windows.window(Role::MainMenu);
    QVERIFY(menu->isVisible());
    QVERIFY(!window->isVisible());

    m_trainer->boxes.clear();
    auto *mainMenu = qobject_cast<MainMenuWindow *>(menu);
    QVERIFY(!mainMenu->variantButton(1)->isHidden());
    QTest::mouseClick(mainMenu->variantButton(1), Qt::LeftButton);
    QVERIFY(m_trainer->boxes.boxes.isEmpty()); // no hint box the second time
    // The same object comes back: leaving hides the window and does not destroy it, which is how
    // its state survives.
    QCOMPARE(m_trainer->windows.window(Role::Variant1), window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->step(), 2);
    QCOMPARE(shownWord(window), QStringLiteral("АРХИВ"));
    QCOMPARE(window->textBox()->text(), QStringLiteral("арх"));
    QCOMPARE(window->score(), Score(1));
}

void DecodingTest::closingByDesktopLeavesToMainMenu()
{
    DecodingWindow *window = open(Role::Variant1);
    answer(window, QStringLiteral("файл"));
    // close() returns false when the window refuses the close event. It is hidden all the same, as
    // the checks below show, and stays registered with its step intact.
    QVERIFY(!window->close());
    QVERIFY(m_trainer->windows.window(Role::MainMenu)->isVisible());
    QVERIFY(!window->isVisible());
    QCOMPARE(m_trainer->windows.window(Role::Variant1), window);
    QCOMPARE(window->step(), 2);
}

void DecodingTest::secondTestResetsOnlyVariant1Score()
{
    DecodingWindow *variant1 = open(Role::Variant1);
    answer(variant1, QStringLiteral("файл"));
    answer(variant1, QStringLiteral("архив"));
    // Two points are needed first, so that the reset to 0 further down can be seen.
    QCOMPARE(variant1->score(), Score(2));

    bool variant1OnScreenDuringHint = false;
    m_trainer->boxes.whileShown = [&](const Message &) {
        variant1OnScreenDuringHint = variant1->isVisible();
    };
    m_trainer->boxes.clear();
    // The F3 shortcut is only delivered to an active window, so the key must wait for activation.
    QVERIFY(QTest::qWaitForWindowActive(variant1));
    QTest::keyClick(variant1, Qt::Key_F3);
    m_trainer->boxes.whileShown = nullptr;
    auto *variant12 = qobject_cast<DecodingWindow *>(m_trainer->windows.window(Role::Variant12));
    QVERIFY(variant12);
    QCOMPARE(m_trainer->boxes.boxes, QList<Message>{design::hintBox(Role::Variant12)});
    // The old window stays up behind the hint and gives way only once the hint is closed.
    QVERIFY(variant1OnScreenDuringHint);
    QVERIFY(variant12->isVisible());
    QVERIFY(!variant1->isVisible());
    QCOMPARE(variant1->score(), Score(0));
    QCOMPARE(variant1->step(), 3);

    answer(variant12, QStringLiteral("алгоритм"));
    QTest::mouseClick(variant12->exitButton(), Qt::LeftButton);
    QVERIFY(
        m_trainer->windows.window(Role::MainMenu)->isVisible()); // to the main menu, not Variant I
    QVERIFY(!variant1->isVisible());

    auto *menu = qobject_cast<MainMenuWindow *>(m_trainer->windows.window(Role::MainMenu));
    QTest::mouseClick(menu->variantButton(1), Qt::LeftButton);
    // Right answer to the third word, counted from the reset score: 0 + 1 = 1, not 3.
    answer(variant1, QStringLiteral("папка"));
    QCOMPARE(variant1->score(), Score(1));
    m_trainer->boxes.clear();
    variant1->secondTestAction()->trigger();
    QVERIFY(m_trainer->boxes.boxes.isEmpty());
    QCOMPARE(variant1->score(), Score(0));
    QCOMPARE(variant12->score(), Score(1));
    QCOMPARE(variant12->step(), 2);
}

void DecodingTest::secondTestWindowDiffers()
{
    DecodingWindow *window = open(Role::Variant12);
    QCOMPARE(window->objectName(), QStringLiteral("Form8"));
    QCOMPARE(window->windowTitle(), QStringLiteral("ВАРИАНТ 1.2"));
    // Without a menu there is no way from this window to start the second test.
    QVERIFY(!window->menuWidget());
    // Its cells only show: a click neither fills a slot nor brings the no-room box.
    m_trainer->boxes.clear();
    // Ten clicks are more than the eight letters of АЛГОРИТМ, so a board that reacted to clicks
    // would show up in the word or as a box.
    for (int i = 0; i < 10; ++i)
        QTest::mouseClick(letterCell(window, 1), Qt::LeftButton);
    QTest::mouseClick(window->board()->pic7(), Qt::LeftButton);
    QVERIFY(m_trainer->boxes.boxes.isEmpty());
    QCOMPARE(shownWord(window), QStringLiteral("АЛГОРИТМ"));
    // The exit button comes first in its tab order: space presses it.
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The focus widget is only set once the window is active, hence the wait above.
    QCOMPARE(QApplication::focusWidget(), window->exitButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!window->isVisible());
    QVERIFY(m_trainer->windows.window(Role::MainMenu)->isVisible());
    // Resizing moves nothing.
    m_trainer->windows.show(Role::Variant12);
    const QRect before = window->exitButton()->geometry();
    window->resize(window->size() * 3 / 2);
    QCOMPARE(window->exitButton()->geometry(), before);
    saveShot(window, "variant12-step1");
}

void DecodingTest::focusReturnsToTextBox()
{
    DecodingWindow *window = open(Role::Variant1);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(QApplication::focusWidget(), window->textBox());
    QTest::keyClicks(window->textBox(), QStringLiteral("fajl"));
    // The typed Latin text is a wrong answer; focus has to return whatever the outcome. The mouse
    // click matters too, since it can move focus to the button, which is then hidden.
    QTest::mouseClick(window->nextButton(1), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), window->textBox());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("arhiv"));
    // An exact match also proves that "fajl" was cleared before the new typing.
    QCOMPARE(window->textBox()->text(), QStringLiteral("arhiv"));
}

void DecodingTest::layoutOfVariant1()
{
    DecodingWindow *window = open(Role::Variant1);
    QCOMPARE(window->objectName(), QStringLiteral("Form1"));
    QCOMPARE(window->windowTitle(), QStringLiteral("ВАРИАНТ 1"));
    QCOMPARE(window->client()->size(), QSize(846, 605));
    QCOMPARE(window->client()->palette().color(QPalette::Window), QColor(192, 192, 0));
    // A system menu with a close button, and no minimize or maximize button.
    QCOMPARE(titleBarOf(window), (TitleBar{.systemMenu = true, .close = true}));
    // Equal minimum and maximum sizes make the window fixed in size.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    // Measures the client area rather than the frame, whose thickness depends on the platform.
    QCOMPARE(window->client()->mapToGlobal(QPoint(0, 0)), QPoint(149, 73));

    // The window's own controls, then the board's holders, its corners and the row's ends.
    QList<design::ControlPlace> places = design::controls(Role::Variant1);
    const design::BoardPlaces board = design::board(Role::Variant1);
    const design::RowPlaces row = design::row(Role::Variant1);
    const QList<int> &lefts = design::columnLefts();
    // These places are in design units, not pixels; design::pixels converts them before the
    // comparison. Only end points and odd ones are sampled: first and last cells and slots, and
    // pic6, whose width differs from its neighbours.
    places << design::ControlPlace{QStringLiteral("pic7"), {board.pic7, QSize(255, 135)}}
           << design::ControlPlace{QStringLiteral("picz"), {board.picz, QSize(1215, 615)}}
           << design::ControlPlace{QStringLiteral("Pic1"), {lefts[0], board.cellTops[0], 1215, 615}}
           << design::ControlPlace{QStringLiteral("pic6"),
                                   {lefts[5], board.cellTops[0], board.eCellWidth, 615}}
           << design::ControlPlace{QStringLiteral("Pic10"),
                                   {lefts[0], board.cellTops[1], 1215, 615}}
           << design::ControlPlace{QStringLiteral("Pic33"),
                                   {lefts[7], board.cellTops[3], 1215, 615}}
           << design::ControlPlace{QStringLiteral("Label33"),
                                   {lefts[7], board.labelTops[3], 1215, 255}}
           << design::ControlPlace{QStringLiteral("Image1"),
                                   {row.slotLefts[0], row.top, row.slotWidth, row.slotHeight}}
           << design::ControlPlace{QStringLiteral("Image8"),
                                   {row.slotLefts[7], row.top, row.slotWidth, row.slotHeight}};
    for (const design::ControlPlace &control : places) {
        // Controls are found by object name, so renaming one breaks this test even if its place is
        // right.
        auto *widget = window->client()->findChild<QWidget *>(control.name);
        QVERIFY2(widget, qPrintable(control.name));
        const QRect &place = control.place;
        QCOMPARE(widget->geometry(), design::pixels(place));
    }
    // A line is drawn with some thickness, so its middle, not its top edge, has to lie on the
    // design coordinate.
    QCOMPARE(
        window->client()->findChild<QWidget *>(QStringLiteral("Line1"))->geometry().center().y(),
        twips(5640));
    QCOMPARE(window->client()->findChild<QWidget *>(QStringLiteral("Line3"))->geometry().height(),
             5);
    QCOMPARE(window->nextButton(3)->text(), QStringLiteral("&Дальше  >>>"));
    QCOMPARE(window->exitButton()->text(), QStringLiteral("ВЫХОД"));
    // QFontInfo reports the font really used, while the QFont would only repeat the requested
    // name.
    QCOMPARE(QFontInfo(window->resultButton()->font()).family(),
             installedFace(QStringLiteral("MS Sans Serif")));
    QVERIFY(window->resultButton()->font().underline());
    QCOMPARE(window->textBox()->palette().color(QPalette::Base), QColor(255, 255, 192));
    QCOMPARE(window->textBox()->font().pointSize(), 24);

    auto *menu = window->menuBar()->findChild<QMenu *>(QStringLiteral("mmu1"));
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("Вариант"));
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("Тест I(вариант 2)"));
    QCOMPARE(menu->actions().first()->shortcut(), QKeySequence(Qt::Key_F3));
    // Nothing of the encoding test stands on this window.
    for (const char *name : {"Label34", "Command7", "Command11", "Command13"})
        QVERIFY(!window->findChild<QWidget *>(QString::fromLatin1(name)));
}

void DecodingTest::accessKeyPressesNext()
{
    // The access key Д comes from the "&" in the button text. Only one Next button is visible at a
    // time, so the shortcut is not ambiguous.
    DecodingWindow *window = open(Role::Variant1);
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->textBox()->setText(QStringLiteral("файл"));
    m_trainer->boxes.clear();
    // Alt+Д, as a Russian keyboard layout sends it.
    QTest::sendKeyEvent(QTest::Press, window->textBox(), Qt::Key(0x0414), QString(),
                        Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, window->textBox(), Qt::Key(0x0414), QString(),
                        Qt::AltModifier);
    // An access key animates the press before it clicks.
    QTRY_COMPARE(window->step(), 2);
    QCOMPARE(m_trainer->boxes.boxes, QList<Message>{design::answerBox(true)});
}

// Supplies main() with a QApplication, which the widgets and the focus checks need.
QTEST_MAIN(DecodingTest)
#include "tst_decoding.moc"
