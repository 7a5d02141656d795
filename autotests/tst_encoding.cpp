// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodingwindow.h"
#include "designvalues.h"
#include "encodingwindow.h"
#include "fonts.h"
#include "imagecontrol.h"
#include "mainmenuwindow.h"
#include "rowcontent.h"
#include "shots.h"
#include "trainerfixture.h"

#include <QAction>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// One row for each window of the encoding test.
static void addEncodingRows()
{
    // The column name has to stay "role": each test that borrows these rows reads it back with
    // QFETCH(Role, role), which looks the value up by that name.
    QTest::addColumn<Role>("role");
    QTest::newRow("II") << Role::Variant2;
    QTest::newRow("III") << Role::Variant3;
}

// The encoding test on the Variant II and Variant III windows, and the letter boards and answer
// rows of all four variant windows, driven through the real windows from the main menu.
class EncodingTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the private slots itself: initTestCase once, init and cleanup around each data
    // row, and a slot ending in _data first, to supply the rows of the test with the same name.
    void initTestCase();
    void init();
    void cleanup();

    void hintComesOverTheMainMenu_data() { addEncodingRows(); }
    void hintComesOverTheMainMenu();
    void windowLook_data();
    void windowLook();
    void controlPlaces_data();
    void controlPlaces();
    void definitionsFitTheWordLabel_data() { addEncodingRows(); }
    void definitionsFitTheWordLabel();

    void stepByStep_data() { addEncodingRows(); }
    void stepByStep();
    void scoring_data();
    void scoring();
    void judgedByCellsSlotBySlot_data();
    void judgedByCellsSlotBySlot();
    void rowFillsInClickOrder_data();
    void rowFillsInClickOrder();
    void finishedStateKeepsPlacingLetters_data() { addEncodingRows(); }
    void finishedStateKeepsPlacingLetters();
    void leavingAndComingBack_data() { addEncodingRows(); }
    void leavingAndComingBack();
    void closingByDesktopLeavesToMainMenu_data() { addEncodingRows(); }
    void closingByDesktopLeavesToMainMenu();
    void windowsKeepTheirOwnTests();
    void resizingMovesNothing_data() { addEncodingRows(); }
    void resizingMovesNothing();
    void accessKeyPressesForward_data() { addEncodingRows(); }
    void accessKeyPressesForward();

    void lettersOnEveryVariantWindow_data();
    void lettersOnEveryVariantWindow();
    void everyWindowKeepsToItsOwnCells();
    void variant1HidesPlacedLetters();
    void clicksThatChangeNothing_data();
    void clicksThatChangeNothing();

private:
    VariantWindow *open(Role role) { return m_trainer->open(role); }
    EncodingWindow *openEncoding(Role role) { return m_trainer->openEncoding(role); }

    // Made by init and destroyed by cleanup, so a data row starts with new windows and an empty
    // list of recorded boxes. No window pointer may be kept from one row to the next.
    std::unique_ptr<TrainerFixture> m_trainer;
};

namespace {

// The word chains as the pupil meets them: what the word label shows and the letters expected.
struct Chain
{
    // Both lists run in step order from index 0, while steps count from 1, so step k is found at
    // index k - 1 in each.
    QStringList shown;
    QList<QList<int>> letters;
};

// Builds both lists in one pass over the design's steps, which keeps them equal in length. The
// letters become alphabet numbers, the form in which click() and content() handle them too.
Chain chainOf(Role role)
{
    Chain chain;
    for (const design::Step &step : design::chain(role)) {
        chain.shown << step.text;
        chain.letters << design::letterNumbers(step.letters);
    }
    return chain;
}

// Gives the start of the screenshot names. Any role but Variant2 yields "variant3", so call it for
// the two encoding windows only.
const char *shotName(Role role)
{
    return role == Role::Variant2 ? "variant2" : "variant3";
}

// Reads the row as one number per slot, with 0 for a slot that holds no letter. Expected values
// are therefore brought to the full slot count with padded() before they are compared.
QList<int> content(const VariantWindow *window)
{
    return rowContent(window->board(), window->answerRow());
}

// What the answer row looks like on screen.
QImage rowLook(const VariantWindow *window)
{
    // Slots count from 1. The rectangle spans from the first slot to the last and is grabbed from
    // the client, so gaps between slots and hidden slots are part of the picture. That lets a test
    // notice a change that content() would not report, and the other way round.
    const AnswerRow *row = window->answerRow();
    const QRect area = row->slot(1)->geometry().united(row->slot(row->slotCount())->geometry());
    return window->client()->grab(area).toImage();
}

// The expected boxes are built during static initialisation, normally before main and so before
// the application object exists. The design functions called here must not need one.
const Message noRoom = design::noRoomBox();
const Message right = design::answerBox(true);
const Message wrong = design::answerBox(false);

// The box the Result button is expected to show for the given number of right answers.
Message result(int score)
{
    return design::resultBox(score);
}

} // namespace

// Done once, ahead of any window, because windowLook and lettersOnEveryVariantWindow compare the
// font family that Qt really resolved with the installed face.
void EncodingTest::initTestCase()
{
    installFontSubstitutions();
}

void EncodingTest::init()
{
    m_trainer = std::make_unique<TrainerFixture>();
}

// Destroys the windows now and does not leave it to the next init. The assignment there would
// build the new fixture before releasing the old one, and two sets of windows would exist side by
// side.
void EncodingTest::cleanup()
{
    m_trainer.reset();
}

// Checks the order of events on first opening: the hint box comes up while the main menu is still
// visible, and only afterwards does the variant window take the menu's place.
void EncodingTest::hintComesOverTheMainMenu()
{
    QFETCH(Role, role);
    QWidget *menu = m_trainer->windows.window(Role::MainMenu);
    // Both flags start at the opposite of the value expected, so the test also fails if no box is
    // shown and the callback never runs.
    bool menuShown = false;
    bool variantShown = true;
    m_trainer->boxes.whileShown = [&](const Message &) {
        menuShown = menu->isVisible();
        // The window may not exist yet while the hint is up. A null pointer counts as not shown.
        QWidget *variant = m_trainer->windows.window(role);
        variantShown = variant && variant->isVisible();
    };
    EncodingWindow *window = openEncoding(role);
    QVERIFY(window);
    // The list must hold the hint and nothing else, so a second box during opening would fail here
    // as well.
    QCOMPARE(m_trainer->boxes.boxes, QList<Message>{design::hintBox(role)});
    QVERIFY(menuShown);
    QVERIFY(!variantShown);
    QVERIFY(window->isVisible());
    QVERIFY(!menu->isVisible());
    QCOMPARE(window->score(), Score(0));
    QCOMPARE(window->step(), 1);
    QCOMPARE(content(window), padded({}, window->answerRow()->slotCount()));
}

// Client sizes are given in twips and converted by design::pixels. At 96 dpi a pixel is 15 twips,
// which would make 13035 by 9210 come to 869 by 614. The last column tells whether the word label
// may wrap its text.
void EncodingTest::windowLook_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("wraps");
    QTest::newRow("II") << Role::Variant2 << QStringLiteral("Form5") << QStringLiteral("ВАРИАНТ 2")
                        << design::pixels(QSize(13035, 9210)) << QColor(255, 224, 192) << false;
    QTest::newRow("III") << Role::Variant3 << QStringLiteral("Form7") << QStringLiteral("ВАРИАНТ 3")
                         << design::pixels(QSize(12945, 9315)) << QColor(255, 192, 255) << true;
}

void EncodingTest::windowLook()
{
    QFETCH(Role, role);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(QColor, background);
    QFETCH(bool, wraps);
    const int lineRight = design::row(role).lineRight;
    EncodingWindow *window = openEncoding(role);
    QCOMPARE(window->objectName(), name);
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->client()->size(), client);
    // size() leaves out the desktop's frame, so equality with the client means that no menu bar,
    // tool bar or status bar takes up room inside the window.
    QCOMPARE(window->size(), client);
    QVERIFY(!window->menuWidget());
    QVERIFY(window->windowFlags() & Qt::WindowMinMaxButtonsHint);
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    // Equal minimum and maximum sizes would fix the window's size. It has to stay resizable, which
    // resizingMovesNothing relies on.
    QVERIFY(window->minimumSize() != window->maximumSize());

    const QImage look = window->client()->grab().toImage();
    // A point just inside the corner shows the plain background; it must stay clear of every
    // control.
    QCOMPARE(QColor(look.pixel(3, 3)), background);

    QLabel *word = window->wordLabel();
    QCOMPARE(QFontInfo(word->font()).family(), installedFace(QStringLiteral("MS Sans Serif")));
    QCOMPARE(word->font().pointSizeF(), 18.0);
    QVERIFY(word->font().bold());
    QCOMPARE(word->frameShape(), QFrame::Box);
    QCOMPARE(word->frameShadow(), QFrame::Plain);
    QCOMPARE(word->lineWidth(), 1);
    // The mask drops the vertical flags, so only the horizontal alignment is pinned down here.
    QCOMPARE(word->alignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignHCenter));
    QCOMPARE(word->wordWrap(), wraps);
    const QImage label = word->grab().toImage();
    // With a frame one pixel wide, (2, 2) already lies on the label's fill, while x = 0 at half
    // height lies on the frame itself, which a plain box draws in the WindowText colour.
    QCOMPARE(QColor(label.pixel(2, 2)), QColor(255, 255, 192));
    QCOMPARE(QColor(label.pixel(0, label.height() / 2)),
             word->palette().color(QPalette::WindowText));

    // The five Forward buttons lie exactly on top of each other with one caption, so to the pupil
    // they look like a single button. The ampersand makes В their access key, used in
    // accessKeyPressesForward.
    for (int k = 1; k <= 5; ++k) {
        QCOMPARE(window->forwardButton(k)->text(), QStringLiteral("&Вперед!"));
        QCOMPARE(window->forwardButton(k)->geometry(), window->forwardButton(1)->geometry());
    }
    QCOMPARE(window->clearAllButton()->text(), QStringLiteral("Стереть ВСЕ!!"));
    QCOMPARE(window->exitButton()->text(), QStringLiteral("Выход"));
    QPushButton *result = window->resultButton();
    QCOMPARE(result->text(), QStringLiteral("Результат"));
    QCOMPARE(QFontInfo(result->font()).family(), installedFace(QStringLiteral("MS Sans Serif")));
    QCOMPARE(result->font().pointSizeF(), 13.5);
    QVERIFY(result->font().bold() && result->font().underline());

    // The thick lines in the desktop's highlight colour, centred on their design height.
    const QColor highlight = window->client()->palette().color(QPalette::Highlight);
    // The heights of the two lines are in twips, as is lineRight above; twips() turns them into
    // pixels at the place of use.
    const design::RowPlaces row = design::row(role);
    for (auto [lineName, top] : {std::pair{"Line1", row.line1}, std::pair{"Line3", row.line3}}) {
        auto *line = window->client()->findChild<QWidget *>(QString::fromLatin1(lineName));
        QVERIFY2(line, lineName);
        // Five pixels high with the design height in the middle: for a top of 100 pixels the line
        // covers rows 98 to 102.
        QCOMPARE(line->geometry(), QRect(0, twips(top) - 2, twips(lineRight), 5));
        for (int x : {0, qMin(twips(lineRight), client.width()) - 1})
            for (int y = twips(top) - 2; y <= twips(top) + 2; ++y)
                QCOMPARE(QColor(look.pixel(x, y)), highlight);
    }

    // Nothing of the decoding test stands on an encoding window.
    for (const char *absent : {"Text1", "Command1", "Command5", "Command6"})
        QVERIFY2(!window->findChild<QWidget *>(QString::fromLatin1(absent)), absent);
}

// Makes one row per control, named after window and control, so that a misplaced control shows up
// by name in the test log.
void EncodingTest::controlPlaces_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    // Takes the place in twips and converts it here only, so callers pass the design's numbers
    // untouched. Converting earlier as well would scale them twice.
    auto add = [](Role role, const QString &name, int left, int top, int width, int height) {
        QTest::addRow("%s %s", role == Role::Variant2 ? "II" : "III", name.toLatin1().constData())
            << role << name << design::pixels(QRect(left, top, width, height));
    };
    // The controls only the encoding windows have, then the letter board's holders and the
    // answer row.
    for (const Role role : {Role::Variant2, Role::Variant3}) {
        for (const design::ControlPlace &control : design::controls(role)) {
            const QRect &rect = control.place;
            add(role, control.name, rect.x(), rect.y(), rect.width(), rect.height());
        }
        // The board gives only the positions of pic7 and picz, so their sizes are written out
        // here. lettersOnEveryVariantWindow checks the same two sizes.
        const design::BoardPlaces board = design::board(role);
        add(role, QStringLiteral("pic7"), board.pic7.x(), board.pic7.y(), 255, 135);
        add(role, QStringLiteral("picz"), board.picz.x(), board.picz.y(), 1215, 615);
        // The slots are named Image1 upwards while slotLefts counts from 0, hence the k - 1. All
        // slots of a row share top, width and height.
        const design::RowPlaces row = design::row(role);
        for (int k = 1; k <= row.slotLefts.size(); ++k)
            add(role, QStringLiteral("Image") + QString::number(k), row.slotLefts[k - 1], row.top,
                row.slotWidth, row.slotHeight);
    }
}

// The name must occur exactly once in the whole window, and the control must be a direct child of
// the client. Only then is its geometry() in the client's coordinates, the ones the design places
// are given in.
void EncodingTest::controlPlaces()
{
    QFETCH(Role, role);
    QFETCH(QString, name);
    QFETCH(QRect, place);
    VariantWindow *window = open(role);
    const QList<QWidget *> found = window->findChildren<QWidget *>(name);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first()->parentWidget(), window->client());
    QCOMPARE(found.first()->geometry(), place);
}

// Puts each text of the chain into the real label and measures it with the label's own font, so a
// change of font, label size or wording that cuts off a definition is caught.
void EncodingTest::definitionsFitTheWordLabel()
{
    QFETCH(Role, role);
    EncodingWindow *window = openEncoding(role);
    QLabel *word = window->wordLabel();
    const QFontMetrics metrics(word->font());
    const QRect inside = word->contentsRect();
    for (const QString &text : chainOf(role).shown) {
        word->setText(text);
        // boundingRect may return a rectangle larger than the one it was given when the text does
        // not fit, and that overflow is what contains() detects.
        const QRect needed =
            metrics.boundingRect(inside, Qt::AlignHCenter | Qt::TextWordWrap, text);
        QVERIFY2(inside.contains(needed), qPrintable(text));
        // The measurement above wraps in any case. A label that does not wrap needs the entire
        // text on one line, which has to be checked separately.
        if (!word->wordWrap())
            QVERIFY2(metrics.horizontalAdvance(text) <= inside.width(), qPrintable(text));
        // Every word of a definition fits on a line of its own.
        for (const QString &part : text.split(u' '))
            QVERIFY2(metrics.horizontalAdvance(part) <= inside.width(), qPrintable(part));
    }
}

// Walks through all five steps with a wrong answer each time, checking which controls are shown,
// what the window holds while the box is up, and that the row is emptied before the next step.
void EncodingTest::stepByStep()
{
    QFETCH(Role, role);
    EncodingWindow *window = openEncoding(role);
    const Chain chain = chainOf(role);
    AnswerRow *row = window->answerRow();
    const int slotTotal = row->slotCount();
    // Not every slot can take a letter. On Variant III nine of the ten can, so this is nine times
    // 33 followed by one 0.
    const QList<int> filled = padded(QList<int>(row->fillableCount(), 33), slotTotal);

    for (int k = 1; k <= 5; ++k) {
        QCOMPARE(window->step(), k);
        QVERIFY(window->wordLabel()->isVisible());
        QCOMPARE(window->wordLabel()->text(), chain.shown[k - 1]);
        // Since the buttons lie on top of each other, only the one belonging to the current step
        // may be visible.
        for (int j = 1; j <= 5; ++j)
            QCOMPARE(window->forwardButton(j)->isVisible(), j == k);
        QVERIFY(window->clearAllButton()->isVisible());
        QVERIFY(!window->resultButton()->isVisible());
        for (int s = 1; s <= slotTotal; ++s)
            QVERIFY(row->slot(s)->isVisible());
        // Taken before any letter is clicked, so the pictures show an empty answer row.
        if (k == 1 || k == 3)
            saveShot(window,
                     (QByteArray(shotName(role)) + "-step" + QByteArray::number(k)).constData());

        // A full row of Я: wrong for every step, and every slot must be emptied after it.
        click(window, QList<int>(row->fillableCount(), 33));
        QCOMPARE(content(window), filled);
        // Drops the boxes recorded so far, in the first pass the hint, so that the comparison
        // after Forward sees this step's box alone.
        m_trainer->boxes.clear();
        bool oldStateDuringBox = false;
        // Runs while the box is on screen. The word, the step number and the letters must all
        // still be the old ones then, which fixes the order: judge, show the box, and only
        // afterwards empty the row and move on.
        m_trainer->boxes.whileShown = [&](const Message &) {
            oldStateDuringBox = window->wordLabel()->text() == chain.shown[k - 1] &&
                                window->step() == k && content(window) == filled;
        };
        forward(window);
        // The callback holds a reference to a variable of this pass of the loop, so it has to be
        // removed before that variable goes out of scope.
        m_trainer->boxes.whileShown = nullptr;
        QCOMPARE(m_trainer->boxes.boxes, QList<Message>{wrong});
        QVERIFY(oldStateDuringBox);
        QCOMPARE(content(window), padded({}, slotTotal));
    }

    // Step 6 stands for the finished state: word, Forward and clear button are gone, the Result
    // button has appeared, and the answer row stays.
    QCOMPARE(window->step(), 6);
    QVERIFY(!window->wordLabel()->isVisible());
    for (int j = 1; j <= 5; ++j)
        QVERIFY(!window->forwardButton(j)->isVisible());
    QVERIFY(!window->clearAllButton()->isVisible());
    QVERIFY(window->resultButton()->isVisible());
    QVERIFY(window->exitButton()->isVisible());
    for (int s = 1; s <= slotTotal; ++s)
        QVERIFY(row->slot(s)->isVisible());
    QCOMPARE(window->score(), Score(0));
    saveShot(window, (QByteArray(shotName(role)) + "-finished").constData());
}

// Each list says for steps 1 to 5 whether the right word is entered. False means that Forward is
// pressed on an empty row, which is judged wrong. The score is the number of trues, so true,
// false, true, false, true gives 3.
void EncodingTest::scoring_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QList<bool>>("rights");
    QTest::addColumn<int>("score");
    const QList<bool> allRight{true, true, true, true, true};
    const QList<bool> allWrong{false, false, false, false, false};
    QTest::newRow("II all right") << Role::Variant2 << allRight << 5;
    QTest::newRow("II all empty") << Role::Variant2 << allWrong << 0;
    QTest::newRow("II every other")
        << Role::Variant2 << QList<bool>{true, false, true, false, true} << 3;
    QTest::newRow("III all right") << Role::Variant3 << allRight << 5;
    QTest::newRow("III all empty") << Role::Variant3 << allWrong << 0;
    QTest::newRow("III first empty")
        << Role::Variant3 << QList<bool>{false, true, true, true, true} << 4;
}

// Goes through the chain as the row prescribes, then compares all five boxes in one go, so their
// order counts as well as their number, and finally asks for the result box.
void EncodingTest::scoring()
{
    QFETCH(Role, role);
    QFETCH(QList<bool>, rights);
    QFETCH(int, score);
    EncodingWindow *window = openEncoding(role);
    const Chain chain = chainOf(role);
    m_trainer->boxes.clear();
    QList<Message> expected;
    for (int k = 1; k <= 5; ++k) {
        if (rights[k - 1])
            click(window, chain.letters[k - 1]);
        forward(window);
        // The outer brackets are needed because << binds tighter than the conditional operator;
        // without them the bool itself would be streamed into the list.
        expected << (rights[k - 1] ? right : wrong);
        QCOMPARE(window->step(), k + 1);
    }
    QCOMPARE(m_trainer->boxes.boxes, expected);
    m_trainer->boxes.clear();
    QTest::mouseClick(window->resultButton(), Qt::LeftButton);
    QCOMPARE(m_trainer->boxes.boxes, QList<Message>{result(score)});
}

// The rows pin down how a word is judged: slot by slot from the first one, with letters after the
// end of the word ignored. A missing, swapped or doubled letter inside the word makes it wrong.
void EncodingTest::judgedByCellsSlotBySlot_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<int>("step");
    QTest::addColumn<QList<int>>("clicks"); // alphabet numbers, -1 for pic7
    QTest::addColumn<bool>("isRight");
    const Role two = Role::Variant2;
    const Role three = Role::Variant3;
    // Numbers follow the 33-letter alphabet with Ё as 7, so Д is 5, Р is 18 and Й is 11. The next
    // row differs only in having И, number 10, in slot 4.
    QTest::newRow("II ДРАЙВЕР") << two << 1 << QList<int>{5, 18, 1, 11, 3, 6, 18} << true;
    QTest::newRow("II ДРАИВЕР") << two << 1 << QList<int>{5, 18, 1, 10, 3, 6, 18} << false;
    QTest::newRow("II ДРАЙВЕ") << two << 1 << QList<int>{5, 18, 1, 11, 3, 6} << false;
    // Slots 1 to 4 hold the word and А, Б, В, Г fill the remaining four. The extra letters do not
    // spoil the answer.
    QTest::newRow("II МЫШЬ and four more")
        << two << 2 << QList<int>{14, 29, 26, 30, 1, 2, 3, 4} << true;
    // A click on pic7 places nothing and leaves no gap, so the row reads 14, 29, 26, 30 from slot
    // 1 on, as if the two clicks had not happened.
    QTest::newRow("II МЫШЬ with pic7 between")
        << two << 2 << QList<int>{14, -1, 29, -1, 26, 30} << true;
    QTest::newRow("II МЫШЪ") << two << 2 << QList<int>{14, 29, 26, 28} << false;
    QTest::newRow("II ФОРМ") << two << 3 << QList<int>{22, 16, 18, 14} << false;
    // Without the О each later letter stands one slot too early, so slot 2 already differs: 18
    // where 16 is expected.
    QTest::newRow("II ФРМА") << two << 3 << QList<int>{22, 18, 14, 1} << false;
    // The doubled Ф pushes the rest one slot to the right. The whole word is in the row, but not
    // from slot 1, and so it does not count.
    QTest::newRow("II shifted ФОРМА") << two << 3 << QList<int>{22, 22, 16, 18, 14, 1} << false;
    QTest::newRow("II reordered ОФРМА") << two << 3 << QList<int>{16, 22, 18, 14, 1} << false;
    QTest::newRow("II СИСТЕМА") << two << 4 << QList<int>{19, 10, 19, 20, 6, 14, 1} << true;
    QTest::newRow("II ДИСК") << two << 5 << QList<int>{5, 10, 19, 12} << true;
    // Nine letters take up every slot of Variant III that can be filled. The row after it leaves
    // out the last letter and shows that slot 9 is judged too.
    QTest::newRow("III ВИНЧЕСТЕР")
        << three << 1 << QList<int>{3, 10, 15, 25, 6, 19, 20, 6, 18} << true;
    QTest::newRow("III ВИНЧЕСТЕ, slot 9 empty")
        << three << 1 << QList<int>{3, 10, 15, 25, 6, 19, 20, 6} << false;
    QTest::newRow("III МЫШЬ and five more")
        << three << 2 << QList<int>{14, 29, 26, 30, 1, 1, 1, 1, 1} << true;
    QTest::newRow("III АЛГОРИТМ") << three << 3 << QList<int>{1, 13, 4, 16, 18, 10, 20, 14} << true;
    QTest::newRow("III АЛГОРИТМ and Я")
        << three << 3 << QList<int>{1, 13, 4, 16, 18, 10, 20, 14, 33} << true;
    QTest::newRow("III АЛГОРИТ") << three << 3 << QList<int>{1, 13, 4, 16, 18, 10, 20} << false;
    QTest::newRow("III МОНИТОР") << three << 4 << QList<int>{14, 16, 15, 10, 20, 16, 18} << true;
    QTest::newRow("III ПРИНТЕР") << three << 5 << QList<int>{17, 18, 10, 15, 20, 6, 18} << true;
    // The second П moves the rest along by one, so the mismatch begins at slot 2, with 17 in place
    // of 18.
    QTest::newRow("III ПРИНТЕР shifted")
        << three << 5 << QList<int>{17, 17, 18, 10, 15, 20, 6, 18} << false;
}

void EncodingTest::judgedByCellsSlotBySlot()
{
    QFETCH(Role, role);
    QFETCH(int, step);
    QFETCH(QList<int>, clicks);
    QFETCH(bool, isRight);
    EncodingWindow *window = openEncoding(role);
    // Skips the earlier steps with empty rows. Those are judged wrong and add nothing, so the
    // score checked at the end, 1 or 0, comes from this step alone.
    while (window->step() < step)
        forward(window);
    m_trainer->boxes.clear();
    click(window, clicks);
    // Placing letters shows no box, and neither does pic7 as long as the row has room.
    QVERIFY(m_trainer->boxes.boxes.isEmpty());
    forward(window);
    QCOMPARE(m_trainer->boxes.boxes, QList<Message>{isRight ? right : wrong});
    QCOMPARE(window->score(), Score(isRight ? 1 : 0));
    QCOMPARE(window->step(), step + 1);
}

// One click for each slot that can be filled: eight on Variant II, nine on Variant III. The
// repeated 14 shows that a letter may be placed more than once.
void EncodingTest::rowFillsInClickOrder_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QList<int>>("clicks");
    QTest::newRow("II") << Role::Variant2 << QList<int>{33, 1, 6, 8, 28, 30, 14, 14};
    QTest::newRow("III") << Role::Variant3 << QList<int>{33, 1, 6, 8, 28, 30, 14, 14, 2};
}

void EncodingTest::rowFillsInClickOrder()
{
    QFETCH(Role, role);
    QFETCH(QList<int>, clicks);
    EncodingWindow *window = openEncoding(role);
    AnswerRow *row = window->answerRow();
    // Reference picture for the end of the test. Clearing a row that is already empty must leave
    // it unchanged, and clearing the full one must restore it exactly.
    const QImage empty = rowLook(window);
    QTest::mouseClick(window->clearAllButton(), Qt::LeftButton);
    QCOMPARE(rowLook(window), empty);

    click(window, clicks);
    QCOMPARE(content(window), padded(clicks, row->slotCount()));
    QCOMPARE(m_trainer->boxes.boxes.size(), 1); // the hint box alone
    const QImage full = rowLook(window);
    m_trainer->boxes.clear();
    // On a full row a letter and pic7 behave alike: each click brings its own no-room box and the
    // row stays as it was. With room left, pic7 shows nothing, as judgedByCellsSlotBySlot checks.
    click(window, {5, -1});
    QCOMPARE(m_trainer->boxes.boxes, (QList<Message>{noRoom, noRoom}));
    QCOMPARE(content(window), padded(clicks, row->slotCount()));
    QCOMPARE(rowLook(window), full);

    if (role == Role::Variant3) {
        // Image10 stays an empty box that runs two pixels past the client area's edge.
        ImageControl *tenth = row->slot(10);
        // All nine letters are in by now and two more clicks have been refused, so an empty tenth
        // slot shows that it is never counted as room.
        QVERIFY(tenth->showsNoPicture());
        // QRect::right() is the last column inside the rectangle: for x 0 and width 10 it is 9.
        // Adding 1 gives the edge itself, which can then be compared with the client's width.
        QCOMPARE(tenth->geometry().right() + 1 - window->client()->width(), 2);
        QVERIFY(tenth->hasBorder());
    }
    QTest::mouseClick(window->clearAllButton(), Qt::LeftButton);
    QCOMPARE(content(window), padded({}, row->slotCount()));
    QCOMPARE(rowLook(window), empty);
    QCOMPARE(window->step(), 1);
    // Still just the two no-room boxes, so clearing the row asks and reports nothing.
    QCOMPARE(m_trainer->boxes.boxes.size(), 2);
}

// After five right answers the window is finished but not frozen: the result can be asked for
// again and letters can still be placed, yet neither score nor step changes any more.
void EncodingTest::finishedStateKeepsPlacingLetters()
{
    QFETCH(Role, role);
    EncodingWindow *window = openEncoding(role);
    const Chain chain = chainOf(role);
    for (int k = 1; k <= 5; ++k) {
        click(window, chain.letters[k - 1]);
        forward(window);
    }
    QCOMPARE(window->step(), 6);
    m_trainer->boxes.clear();
    // Each press must give the same box with the same score, so showing the result neither resets
    // nor counts anything.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(window->resultButton(), Qt::LeftButton);
    QCOMPARE(m_trainer->boxes.boxes, QList<Message>(3, result(5)));

    // A late click on a hidden Forward button judges nothing.
    m_trainer->boxes.clear();
    // click() acts on a hidden button too, as long as it is enabled, whereas a simulated mouse
    // click is meant for a widget on screen. That makes it the way to reach the handler here.
    for (int k = 1; k <= 5; ++k)
        window->forwardButton(k)->click();
    QVERIFY(m_trainer->boxes.boxes.isEmpty());

    // The last Forward emptied the row, so there is room for exactly this many letters, and the
    // single click after them must be refused.
    const int fillable = window->answerRow()->fillableCount();
    const QList<int> letters(fillable, 12);
    click(window, letters);
    QCOMPARE(content(window), padded(letters, window->answerRow()->slotCount()));
    QVERIFY(m_trainer->boxes.boxes.isEmpty());
    click(window, {12});
    QCOMPARE(m_trainer->boxes.boxes, QList<Message>{noRoom});
    QCOMPARE(content(window), padded(letters, window->answerRow()->slotCount()));
    QCOMPARE(window->score(), Score(5));
    QCOMPARE(window->step(), 6);
}

// Leaves the test in the middle of step 3 and returns through the main menu. The same window
// object must come back with its step, score, word and half-filled row.
void EncodingTest::leavingAndComingBack()
{
    QFETCH(Role, role);
    EncodingWindow *window = openEncoding(role);
    const Chain chain = chainOf(role);
    // Step 1 is answered rightly. The second Forward then meets the emptied row, so step 2 counts
    // as wrong: the window stands at step 3 with a score of 1.
    click(window, chain.letters[0]);
    forward(window);
    forward(window);
    // Two letters of the third word, 22 and 16 on Variant II or 1 and 13 on Variant III, give a
    // partly filled row to be found again later.
    const QList<int> placed = chain.letters[2].first(2);
    click(window, placed);

    leave(window);
    auto *menu = qobject_cast<MainMenuWindow *>(m_trainer->windows.window(Role::MainMenu));
    QVERIFY(menu->isVisible());
    QVERIFY(!window->isVisible());

    m_trainer->boxes.clear();
    // Goes through the real menu button, as the pupil would, and not through the fixture's open().
    // The empty box list afterwards shows that the hint is not repeated.
    QTest::mouseClick(menu->variantButton(role == Role::Variant2 ? 2 : 3), Qt::LeftButton);
    QVERIFY(m_trainer->boxes.boxes.isEmpty());
    QCOMPARE(m_trainer->windows.window(role), window);
    QVERIFY(window->isVisible());
    QVERIFY(!menu->isVisible());
    QCOMPARE(window->step(), 3);
    QCOMPARE(window->wordLabel()->text(), chain.shown[2]);
    QVERIFY(window->forwardButton(3)->isVisible());
    QVERIFY(window->clearAllButton()->isVisible());
    QCOMPARE(content(window), padded(placed, window->answerRow()->slotCount()));
    QCOMPARE(window->score(), Score(1));
}

void EncodingTest::closingByDesktopLeavesToMainMenu()
{
    QFETCH(Role, role);
    EncodingWindow *window = openEncoding(role);
    click(window, chainOf(role).letters[0]);
    forward(window);
    click(window, {20});
    // close() returns false when the window refuses the close event. The window hides itself and
    // brings up the main menu instead, so it lives on with its state.
    QVERIFY(!window->close());
    QVERIFY(m_trainer->windows.window(Role::MainMenu)->isVisible());
    QVERIFY(!window->isVisible());
    QCOMPARE(m_trainer->windows.window(role), window);

    m_trainer->boxes.clear();
    // Opening again must yield the same object and no second hint; the letter placed in step 2 is
    // still in slot 1.
    QCOMPARE(openEncoding(role), window);
    QVERIFY(m_trainer->boxes.boxes.isEmpty());
    QCOMPARE(window->step(), 2);
    QCOMPARE(window->score(), Score(1));
    QCOMPARE(content(window), padded({20}, window->answerRow()->slotCount()));
}

// Switches back and forth between the two windows, each with a test in progress, to show that
// step, score and row belong to the window and are not shared.
void EncodingTest::windowsKeepTheirOwnTests()
{
    EncodingWindow *two = openEncoding(Role::Variant2);
    click(two, chainOf(Role::Variant2).letters[0]);
    forward(two);
    click(two, {14, 29});
    leave(two);

    EncodingWindow *three = openEncoding(Role::Variant3);
    QCOMPARE(three->score(), Score(0));
    QCOMPARE(three->step(), 1);
    QCOMPARE(content(three), padded({}, 10));
    // The empty row makes step 1 wrong and the second word makes step 2 right, so this window is
    // left at step 3 with score 1 and one letter, unlike the other, which waits at step 2.
    forward(three);
    click(three, chainOf(Role::Variant3).letters[1]);
    forward(three);
    click(three, {1});
    QCOMPARE(three->score(), Score(1));
    leave(three);

    QCOMPARE(openEncoding(Role::Variant2), two);
    QCOMPARE(two->score(), Score(1));
    QCOMPARE(two->step(), 2);
    QCOMPARE(content(two), padded({14, 29}, 8));
    // Moves the other window on with an incomplete word, which is judged and cleared there.
    // Nothing of that may show on Variant III when it is opened next.
    forward(two);
    leave(two);
    QCOMPARE(openEncoding(Role::Variant3), three);
    QCOMPARE(three->step(), 3);
    QCOMPARE(three->score(), Score(1));
    QCOMPARE(content(three), padded({1}, 10));
}

// Records the geometry of every widget inside the client, then enlarges and shrinks the window.
// Controls keep fixed places, so a layout that stretched or moved them would fail here.
void EncodingTest::resizingMovesNothing()
{
    QFETCH(Role, role);
    EncodingWindow *window = openEncoding(role);
    const QList<QWidget *> controls = window->client()->findChildren<QWidget *>();
    QList<QRect> places;
    for (const QWidget *control : controls)
        places << control->geometry();
    // Both sizes are worked out from the starting size before the loop begins, so the second one
    // is half the original and not half of the enlarged window.
    for (const QSize size : {window->size() * 3 / 2, window->size() / 2}) {
        window->resize(size);
        // The window system may apply a resize with a delay, so the size is polled before the
        // places are compared.
        QTRY_COMPARE(window->size(), size);
        for (qsizetype i = 0; i < controls.size(); ++i)
            QCOMPARE(controls[i]->geometry(), places[i]);
    }
}

void EncodingTest::accessKeyPressesForward()
{
    QFETCH(Role, role);
    EncodingWindow *window = openEncoding(role);
    // Access keys are matched against the active window, so the key must not be sent before the
    // window has become active.
    QVERIFY(QTest::qWaitForWindowActive(window));
    click(window, chainOf(role).letters[0]);
    m_trainer->boxes.clear();
    // Alt+В, as a Russian keyboard layout sends it; five buttons share the caption, one is shown.
    QTest::sendKeyEvent(QTest::Press, window, Qt::Key(0x0412), QString(), Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, window, Qt::Key(0x0412), QString(), Qt::AltModifier);
    // A button pressed through its access key is animated and clicks a moment after the key event,
    // hence the waiting comparison. Step 2 and one single box show that exactly one of the five
    // buttons reacted.
    QTRY_COMPARE(window->step(), 2);
    QCOMPARE(m_trainer->boxes.boxes, QList<Message>{right});
}

void EncodingTest::lettersOnEveryVariantWindow_data()
{
    QTest::addColumn<Role>("role");
    QTest::newRow("I") << Role::Variant1;
    QTest::newRow("1.2") << Role::Variant12;
    QTest::newRow("II") << Role::Variant2;
    QTest::newRow("III") << Role::Variant3;
}

// Checks cell and caption of every letter against the design of the window concerned, then pic7,
// picz and the focus policy of the slots.
void EncodingTest::lettersOnEveryVariantWindow()
{
    QFETCH(Role, role);
    const design::BoardPlaces places = design::board(role);
    const QList<int> &cellTops = places.cellTops;
    const QList<int> &labelTops = places.labelTops;
    // The cell of letter 6 has a width of its own on each window; the other letters share 1215
    // twips.
    const int eWidth = places.eCellWidth;
    const QPoint pic7 = places.pic7;
    const QPoint picz = places.picz;
    VariantWindow *window = open(role);
    QWidget *client = window->client();

    for (const Letter &letter : letters()) {
        // Board columns and rows count from 1, the design's lists from 0, so the letter in column
        // 1, row 1 takes element 0 of each.
        const int left = design::columnLefts()[boardColumn(letter) - 1];
        const int row = boardRow(letter) - 1;
        const QString name = letter.text();

        auto *cell = client->findChild<ImageControl *>(letter.cellName());
        QVERIFY2(cell, qPrintable(name));
        QCOMPARE(cell->geometry(), design::pixels(QRect(left, cellTops[row],
                                                        letter.number == 6 ? eWidth : 1215, 615)));
        QCOMPARE(cell->toolTip(), letter.tooltipText());
        QVERIFY(cell->hasBorder());
        // Cells and slots take no keyboard focus, so clicking one leaves the focus where it was.
        QCOMPARE(cell->focusPolicy(), Qt::NoFocus);
        QVERIFY(cell->isVisible());

        auto *label = client->findChild<QLabel *>(letter.labelName());
        QVERIFY2(label, qPrintable(name));
        QCOMPARE(label->text(), letter.text());
        QCOMPARE(label->geometry(), design::pixels(QRect(left, labelTops[row], 1215, 255)));
        QCOMPARE(QFontInfo(label->font()).family(), installedFace(QStringLiteral("Trebuchet MS")));
        QCOMPARE(label->font().pointSizeF(), 12.0);
        QVERIFY(label->font().bold());
        QVERIFY(label->isVisible());
    }

    ImageControl *small = window->board()->pic7();
    QCOMPARE(small->geometry(), design::pixels(QRect(pic7.x(), pic7.y(), 255, 135)));
    QVERIFY(small->showsNoPicture());
    ImageControl *blank = window->board()->picz();
    QCOMPARE(blank->geometry(), design::pixels(QRect(picz.x(), picz.y(), 1215, 615)));
    QCOMPARE(blank->toolTip(), QStringLiteral("Ёрунда"));
    QVERIFY(blank->showsNoPicture());
    // Unlike the letter cells, picz has no border, and as it shows no picture either, only its
    // tooltip gives it away.
    QVERIFY(!blank->hasBorder());
    for (int k = 1; k <= window->answerRow()->slotCount(); ++k)
        QCOMPARE(window->answerRow()->slot(k)->focusPolicy(), Qt::NoFocus);
}

// Puts letters into several windows and then compares objects, not looks: a window that borrowed a
// cell or picture from another one could appear right and still depend on it.
void EncodingTest::everyWindowKeepsToItsOwnCells()
{
    VariantWindow *variant12 = open(Role::Variant12);
    // A Variant1 window already exists once Variant12 is open, so it is looked up here and not
    // opened.
    auto *variant1 = qobject_cast<VariantWindow *>(m_trainer->windows.window(Role::Variant1));
    leave(variant12);
    VariantWindow *variant2 = open(Role::Variant2);
    click(variant2, {1, 22, 11, 13, 33});
    leave(variant2);
    VariantWindow *variant3 = open(Role::Variant3);
    click(variant3, {22, 1, 11, 13, 33, 3, 5, 6, 8});
    const QList<VariantWindow *> windows{variant1, variant12, variant2, variant3};

    for (VariantWindow *window : windows) {
        for (VariantWindow *other : windows) {
            if (other == window)
                continue;
            for (const Letter &letter : letters()) {
                // Compares pointers: the same letter must be a separate control on each window.
                QVERIFY(window->board()->cell(letter) != other->board()->cell(letter));
            }
        }
        // Every slot shows a picture object of its own window: a cell's, or the blank of picz.
        const AnswerRow *row = window->answerRow();
        for (int k = 1; k <= row->slotCount(); ++k) {
            // cellLetter() gives null for a source that is not a cell of this window. Only picz of
            // the same window is accepted then, so a cell from another window fails the check
            // below.
            const ImageControl *source = row->slot(k)->shownSource();
            const Letter *letter = cellLetter(source, window);
            QVERIFY(letter || source == window->board()->picz());
            if (letter)
                QCOMPARE(&row->slot(k)->shownPicture(), &window->board()->cell(*letter)->picture());
        }
    }
    // The nine letters clicked above in their order, then 0 for the slot that stays empty.
    QCOMPARE(content(variant3), (QList<int>{22, 1, 11, 13, 33, 3, 5, 6, 8, 0}));
    QCOMPARE(content(variant1).first(4), (QList<int>{22, 1, 11, 13}));
}

// The row opens with four letters in visible slots, while slots 5 to 8 are hidden but still take
// letters. Placing there changes content() and leaves the screen as it was.
void EncodingTest::variant1HidesPlacedLetters()
{
    VariantWindow *window = open(Role::Variant1);
    const QList<int> fayl{22, 1, 11, 13};
    QCOMPARE(content(window), padded(fayl, 8));
    const QImage before = rowLook(window);
    // A strip over the full client width, 4000 twips high from the top, to show that the clicks
    // leave the upper part of the window unchanged as well.
    const QImage board =
        window->client()->grab(QRect(0, 0, window->client()->width(), twips(4000))).toImage();
    m_trainer->boxes.clear();

    // These go into the hidden slots 5 to 8. No box appears, since the row does have room, and the
    // picture of the row stays the same.
    click(window, {1, 2, 3, 4});
    QVERIFY(m_trainer->boxes.boxes.isEmpty());
    QCOMPARE(rowLook(window), before);
    QCOMPARE(window->client()->grab(QRect(0, 0, window->client()->width(), twips(4000))).toImage(),
             board);
    for (int k = 1; k <= 8; ++k)
        QCOMPARE(window->answerRow()->slot(k)->isVisible(), k <= 4);
    QCOMPARE(content(window), (QList<int>{22, 1, 11, 13, 1, 2, 3, 4}));

    // All eight slots are now taken, the hidden ones included, so the ninth letter is refused
    // although the pupil sees only four.
    click(window, {5});
    QCOMPARE(m_trainer->boxes.boxes, QList<Message>{noRoom});
    QCOMPARE(content(window), (QList<int>{22, 1, 11, 13, 1, 2, 3, 4}));
    QCOMPARE(rowLook(window), before);
}

// Lists by object name the controls that must ignore clicks on each window. On Variant12 that goes
// for all letter cells; on the encoding windows, for the slots, picz and pic7.
void EncodingTest::clicksThatChangeNothing_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QStringList>("controls");
    QStringList cells;
    for (const Letter &letter : letters())
        cells << letter.cellName();
    QTest::newRow("1.2 cells") << Role::Variant12 << cells;
    QTest::newRow("1.2 pic7 and slots")
        << Role::Variant12
        << QStringList{QStringLiteral("pic7"), QStringLiteral("Image1"), QStringLiteral("Image8")};
    QTest::newRow("I slots and picz")
        << Role::Variant1
        << QStringList{QStringLiteral("Image1"), QStringLiteral("Image4"), QStringLiteral("picz")};
    QTest::newRow("II slots, picz and pic7")
        << Role::Variant2
        << QStringList{QStringLiteral("Image1"), QStringLiteral("Image8"), QStringLiteral("picz"),
                       QStringLiteral("pic7")};
    QTest::newRow("III Image9, Image10 and picz")
        << Role::Variant3
        << QStringList{QStringLiteral("Image9"), QStringLiteral("Image10"), QStringLiteral("picz")};
}

void EncodingTest::clicksThatChangeNothing()
{
    QFETCH(Role, role);
    QFETCH(QStringList, controls);
    VariantWindow *window = open(role);
    // Gives the encoding windows two letters first, so that a slot reacting to a click would have
    // something to lose. The row still has room, so pic7 brings no box either.
    if (role == Role::Variant2 || role == Role::Variant3)
        click(window, {14, 29});
    const QList<int> held = content(window);
    const QImage before = rowLook(window);
    m_trainer->boxes.clear();
    for (const QString &name : controls) {
        auto *control = window->client()->findChild<ImageControl *>(name);
        QVERIFY2(control, qPrintable(name));
        QTest::mouseClick(control, Qt::LeftButton);
        // The double click goes to the native window at the control's centre, so Qt itself finds
        // the widget under that point, as with a real mouse. mapTo() converts the point into
        // window coordinates.
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                           control->mapTo(window, control->rect().center()));
    }
    QVERIFY(m_trainer->boxes.boxes.isEmpty());
    QCOMPARE(content(window), held);
    QCOMPARE(rowLook(window), before);
}

// Supplies main with the application object the windows need. The .moc include has to follow
// because a Q_OBJECT class declared in a .cpp file gets its meta-object code from there.
QTEST_MAIN(EncodingTest)
#include "tst_encoding.moc"
