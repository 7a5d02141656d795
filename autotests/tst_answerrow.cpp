// SPDX-License-Identifier: GPL-3.0-or-later
#include "answerrow.h"
#include "designvalues.h"
#include "imagecontrol.h"
#include "letterboard.h"
#include "messagerecorder.h"
#include "rowcontent.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <memory>

// Placing letters into the answer row, emptying it and the word match, on a letter board and
// answer row laid out as on the encoding windows.
class AnswerRowTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each data row, not just once per test function, so
    // a row never sees message boxes recorded by the row before it.
    void init();
    void cleanup();

    void placingFillsTheFirstEmptySlot_data();
    void placingFillsTheFirstEmptySlot();
    void fullRowShowsNoRoom_data();
    void fullRowShowsNoRoom();
    void clearEmptiesFillableSlotsOnly_data();
    void clearEmptiesFillableSlotsOnly();
    void wordMatch_data();
    void wordMatch();
    void desktopClicks_data();
    void desktopClicks();
    void clicksThatDoNothing_data();
    void clicksThatDoNothing();
    void lettersTakeNoKeyboardFocus();

private:
    std::unique_ptr<MessageRecorder> m_boxes;
};

namespace {

// Eight is a row of eight slots, all of them fillable. NineOfTen has ten slots, of which placing
// fills the first nine.
enum class Row { Eight, NineOfTen };

// A client area with a letter board and an answer row, wired as a variant window wires them.
struct Form
{
    // The letter board of the Variant III window, and the answer row of the Variant II window
    // (eight slots) or the Variant III window (ten).
    explicit Form(Row kind, bool placesLetters = true)
        : board(new LetterBoard(&client, design::boardLayout(Role::Variant3, placesLetters))),
          row(new AnswerRow(&client,
                            design::rowLayout(kind == Row::Eight ? Role::Variant2 : Role::Variant3),
                            board->picz()))
    {
        // At 15 twips to a pixel this is 863 x 621 pixels. The client gets its size here because
        // look() grabs exactly this area.
        client.resize(twipsSize(12945, 9315));
        // A click on a source thus runs the whole path from cell to board signal to place(), and
        // tests that click need not call the row themselves.
        QObject::connect(board, &LetterBoard::sourceClicked, row, &AnswerRow::place);
    }

    // A letter cell by alphabet number, or pic7 for -1.
    ImageControl *source(int number) const
    {
        return number < 0 ? board->pic7() : letterCell(&client, number);
    }

    // Covers the whole row, empty slots included, so comparing it with padded(...) also catches a
    // letter that landed too far along.
    QList<int> content() const { return rowContent(board, row); }

    // grab() renders the client with its child widgets even when the window was never shown, so
    // tests can compare looks without a visible window.
    QImage look() { return client.grab().toImage(); }

    // The declaration order matters: members are initialised in it, the board is built on client,
    // and the row needs board->picz().
    QWidget client;
    LetterBoard *board;
    AnswerRow *row;
};

} // namespace

void AnswerRowTest::init()
{
    m_boxes = std::make_unique<MessageRecorder>();
}

void AnswerRowTest::cleanup()
{
    m_boxes.reset();
}

void AnswerRowTest::placingFillsTheFirstEmptySlot_data()
{
    QTest::addColumn<Row>("row");
    QTest::addColumn<QList<int>>("clicks"); // alphabet numbers, -1 for pic7
    QTest::addColumn<QList<int>>("held");
    QTest::newRow("eight in click order") << Row::Eight << QList<int>{33, 1, 8, 6, 9, 28, 30, 14}
                                          << QList<int>{33, 1, 8, 6, 9, 28, 30, 14};
    // Placing does not use a cell up: the second click on 14 fills slot 2 with the same letter.
    QTest::newRow("same letter twice") << Row::Eight << QList<int>{14, 14} << QList<int>{14, 14};
    QTest::newRow("nine of ten") << Row::NineOfTen << QList<int>{3, 10, 15, 25, 6, 19, 20, 6, 18}
                                 << QList<int>{3, 10, 15, 25, 6, 19, 20, 6, 18};
    QTest::newRow("pic7 on an empty row") << Row::Eight << QList<int>{-1} << QList<int>{};
    // After 14 fills slot 1, both pic7 clicks leave slot 2 counting as empty, so 29 lands in slot
    // 2 and not in slot 4.
    QTest::newRow("pic7 between letters")
        << Row::NineOfTen << QList<int>{14, -1, -1, 29} << QList<int>{14, 29};
}

void AnswerRowTest::placingFillsTheFirstEmptySlot()
{
    QFETCH(Row, row);
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, held);
    Form form(row);
    for (int number : clicks)
        QTest::mouseClick(form.source(number), Qt::LeftButton);
    QCOMPARE(form.content(), padded(held, form.row->slotCount()));
    // Every slot refers to the cell itself, never to a copy of its picture.
    for (int k = 1; k <= held.size(); ++k)
        QCOMPARE(form.row->slot(k)->shownSource(), letterCell(&form.client, held[k - 1]));
    QVERIFY(m_boxes->boxes.isEmpty());
}

void AnswerRowTest::fullRowShowsNoRoom_data()
{
    QTest::addColumn<Row>("row");
    QTest::addColumn<int>("source");
    QTest::newRow("eight, letter") << Row::Eight << 1;
    QTest::newRow("eight, pic7") << Row::Eight << -1;
    QTest::newRow("nine of ten, letter") << Row::NineOfTen << 33;
    QTest::newRow("nine of ten, pic7") << Row::NineOfTen << -1;
}

void AnswerRowTest::fullRowShowsNoRoom()
{
    QFETCH(Row, row);
    QFETCH(int, source);
    Form form(row);
    // Nine numbers, cut to the slots that can be filled: the eight-slot row takes 2 to 10 without
    // 7, and the nine-of-ten row takes 11 as well. first() needs a count no larger than the list,
    // so a row with more fillable slots needs more numbers here.
    const QList<int> placed =
        QList<int>{2, 3, 4, 5, 6, 8, 9, 10, 11}.first(form.row->fillableCount());
    for (int number : placed)
        QTest::mouseClick(letterCell(&form.client, number), Qt::LeftButton);
    // Filling the last free slot is still silent; the message belongs to the click after it.
    QVERIFY(m_boxes->boxes.isEmpty());
    const QList<int> full = padded(placed, form.row->slotCount());
    QCOMPARE(form.content(), full);
    const QImage before = form.look();

    // Two clicks, to show that each refused click brings its own message and that the first
    // refusal leaves the row as it was.
    QTest::mouseClick(form.source(source), Qt::LeftButton);
    QTest::mouseClick(form.source(source), Qt::LeftButton);
    const Message noRoom{QStringLiteral("Нет места"), QStringLiteral("Ошибка"),
                         MessageIcon::Critical, MessageButtons::Ok};
    QCOMPARE(m_boxes->boxes, (QList<Message>{noRoom, noRoom}));
    QCOMPARE(form.content(), full);
    QCOMPARE(form.look(), before);
    // Called directly because the return value is lost when the call comes through the signal. It
    // stands after the comparison of the boxes, so a message from this call cannot upset the count
    // of two.
    QCOMPARE(form.row->place(letterCell(&form.client, 12)), nullptr);
}

void AnswerRowTest::clearEmptiesFillableSlotsOnly_data()
{
    QTest::addColumn<Row>("row");
    QTest::newRow("eight") << Row::Eight;
    QTest::newRow("nine of ten") << Row::NineOfTen;
}

void AnswerRowTest::clearEmptiesFillableSlotsOnly()
{
    QFETCH(Row, row);
    Form form(row);
    // Showing the client shows its children too, so isHidden() below tells of slots that were
    // hidden on purpose.
    form.client.show();
    const QImage empty = form.look();
    // Clearing a row that is already empty must not change a pixel.
    form.row->clear();
    QCOMPARE(form.look(), empty);

    for (int k = 1; k <= form.row->fillableCount(); ++k)
        QTest::mouseClick(letterCell(&form.client, 20), Qt::LeftButton);
    // One hidden slot tests two things: clear() must still empty it, and must not bring it back
    // into view.
    form.row->slot(2)->hide();
    form.row->clear();
    QCOMPARE(form.content(), padded({}, form.row->slotCount()));
    // Emptying leaves visibility alone.
    for (int k = 1; k <= form.row->slotCount(); ++k)
        QCOMPARE(form.row->slot(k)->isHidden(), k == 2);
    // The slot has to be visible again before the looks are compared, since a hidden slot would be
    // absent from the grab.
    form.row->slot(2)->show();
    QCOMPARE(form.look(), empty);
    // Placing starts over at slot 1.
    QTest::mouseClick(letterCell(&form.client, 5), Qt::LeftButton);
    QCOMPARE(form.content(), padded({5}, form.row->slotCount()));
    QVERIFY(m_boxes->boxes.isEmpty());
}

void AnswerRowTest::wordMatch_data()
{
    QTest::addColumn<Row>("row");
    QTest::addColumn<QString>("word");
    // Slot by slot: an alphabet number, 0 for the blank picture, -1 for pic7's empty picture,
    // 100 + n for letter n taken from another window's board.
    QTest::addColumn<QList<int>>("held");
    QTest::addColumn<bool>("match");

    // Numbers count the 33-letter alphabet with Ё as 7, so М is 14, Ы 29, Ш 26 and Ь 30.
    const QList<int> mouse{14, 29, 26, 30};
    const QList<int> winchester{3, 10, 15, 25, 6, 19, 20, 6, 18};
    const QString mouseWord = QStringLiteral("МЫШЬ");
    const QString winchesterWord = QStringLiteral("ВИНЧЕСТЕР");
    QTest::newRow("МЫШЬ") << Row::Eight << mouseWord << mouse << true;
    QTest::newRow("МЫШЬ, slot 4 empty")
        << Row::Eight << mouseWord << QList<int>{14, 29, 26} << false;
    // The word is matched against the first slots of the row; letters after its end do not count.
    QTest::newRow("МЫШЬ and more")
        << Row::Eight << mouseWord << QList<int>{14, 29, 26, 30, 1, 2, 3, 4} << true;
    QTest::newRow("first slot blank")
        << Row::Eight << mouseWord << QList<int>{0, 29, 26, 30} << false;
    QTest::newRow("first slot pic7")
        << Row::Eight << mouseWord << QList<int>{-1, 29, 26, 30} << false;
    QTest::newRow("gap inside") << Row::Eight << mouseWord << QList<int>{14, 29, 0, 30} << false;
    // The match is anchored at slot 1: slot 2 holds 14 where the word needs 29, although the whole
    // word stands in slots 2 to 5.
    QTest::newRow("shifted") << Row::Eight << mouseWord << QList<int>{14, 14, 29, 26, 30} << false;
    QTest::newRow("reordered") << Row::Eight << mouseWord << QList<int>{29, 14, 26, 30} << false;
    QTest::newRow("Ъ for Ь") << Row::Eight << mouseWord << QList<int>{14, 29, 26, 28} << false;
    // The same four letters, but from the other form's board. A slot matches by the cell it refers
    // to, not by the letter or picture shown.
    QTest::newRow("another window's cells")
        << Row::Eight << mouseWord << QList<int>{114, 129, 126, 130} << false;
    QTest::newRow("empty row") << Row::Eight << mouseWord << QList<int>{} << false;
    QTest::newRow("one letter") << Row::Eight << QStringLiteral("Т") << QList<int>{20, 20} << true;
    // The word is longer than the row. Eight correct letters are not enough, and the match has to
    // end without a ninth slot to look at.
    QTest::newRow("nine letters on eight slots")
        << Row::Eight << winchesterWord << winchester.first(8) << false;
    QTest::newRow("ВИНЧЕСТЕР") << Row::NineOfTen << winchesterWord << winchester << true;
    QTest::newRow("ВИНЧЕСТЕ, slot 9 empty")
        << Row::NineOfTen << winchesterWord << winchester.first(8) << false;
    QTest::newRow("АЛГОРИТМ, Я in slot 9") << Row::NineOfTen << QStringLiteral("АЛГОРИТМ")
                                           << QList<int>{1, 13, 4, 16, 18, 10, 20, 14, 33} << true;
}

void AnswerRowTest::wordMatch()
{
    QFETCH(Row, row);
    QFETCH(QString, word);
    QFETCH(QList<int>, held);
    QFETCH(bool, match);
    Form form(row);
    // A second board whose cells stand for the same letters but are different objects; it supplies
    // the sources numbered above 100.
    Form other(row);
    for (int k = 1; k <= held.size(); ++k) {
        const int number = held[k - 1];
        const ImageControl *source = number == 0    ? form.board->picz()
                                     : number == -1 ? form.board->pic7()
                                     : number > 100 ? letterCell(&other.client, number - 100)
                                                    : letterCell(&form.client, number);
        // Sets the slot directly instead of clicking, because placing fills the first empty slot
        // and so could not leave a gap or a blank ahead of a letter.
        form.row->slot(k)->showPictureOf(source);
    }
    const auto cells = form.board->cells(word);
    const QImage before = form.look();
    QCOMPARE(form.row->matches(cells), match);
    // Asking for a match is a pure query: neither the slots nor the letter board may look
    // different afterwards.
    QCOMPARE(form.look(), before);
    QVERIFY(m_boxes->boxes.isEmpty());
}

void AnswerRowTest::desktopClicks_data()
{
    QTest::addColumn<QStringList>("gestures");
    QTest::addColumn<int>("placed");
    QTest::newRow("click") << QStringList{QStringLiteral("click")} << 1;
    QTest::newRow("two clicks") << QStringList{QStringLiteral("click"), QStringLiteral("click")}
                                << 2;
    // A double click places one letter, while two separate clicks place two. The rows below mix
    // the gestures to show that a double click does not swallow or double the one that follows.
    QTest::newRow("double click") << QStringList{QStringLiteral("double")} << 1;
    QTest::newRow("double click, then a click")
        << QStringList{QStringLiteral("double"), QStringLiteral("click")} << 2;
    QTest::newRow("two double clicks")
        << QStringList{QStringLiteral("double"), QStringLiteral("double")} << 2;
}

void AnswerRowTest::desktopClicks()
{
    QFETCH(QStringList, gestures);
    QFETCH(int, placed);
    Form form(Row::Eight);
    form.client.show();
    // The window must be on screen first: windowHandle() is null until the native window exists,
    // and the clicks below are sent to that handle.
    QVERIFY(QTest::qWaitForWindowExposed(&form.client));

    // Through the window, so that Qt itself turns two quick presses into a double click.
    ImageControl *cell = letterCell(&form.client, 14);
    QWindow *window = cell->window()->windowHandle();
    const QPoint at = cell->mapTo(cell->window(), cell->rect().center());
    for (const QString &gesture : gestures) {
        if (gesture == QLatin1String("double"))
            QTest::mouseDClick(window, Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
    }
    // The expected row is the letter 14 repeated `placed` times: for 2 it is 14, 14 and then six
    // empty slots.
    QCOMPARE(form.content(), padded(QList<int>(placed, 14), 8));
}

void AnswerRowTest::clicksThatDoNothing_data()
{
    QTest::addColumn<Row>("row");
    QTest::addColumn<bool>("placesLetters");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("answer slot") << Row::Eight << true << QStringLiteral("Image2") << false;
    QTest::newRow("Image10") << Row::NineOfTen << true << QStringLiteral("Image10") << true;
    QTest::newRow("picz") << Row::Eight << true << QStringLiteral("picz") << false;
    QTest::newRow("display-only cell") << Row::Eight << false << QStringLiteral("Pic1") << false;
    QTest::newRow("display-only cell, double click")
        << Row::Eight << false << QStringLiteral("pic6") << true;
    QTest::newRow("display-only pic7") << Row::Eight << false << QStringLiteral("pic7") << false;
}

void AnswerRowTest::clicksThatDoNothing()
{
    QFETCH(Row, row);
    QFETCH(bool, placesLetters);
    QFETCH(QString, control);
    QFETCH(bool, doubleClick);
    Form form(row, placesLetters);
    form.client.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.client));
    // Two letters and the rest blank, so that a click which wrongly emptied a slot or filled the
    // next one would show in the content.
    for (int k = 1; k <= form.row->slotCount(); ++k)
        form.row->slot(k)->showPictureOf(k <= 2 ? letterCell(&form.client, k) : form.board->picz());
    const QList<int> held = form.content();
    const QImage before = form.look();
    // Watching the signal as well as the row shows that these clicks are not reported by the board
    // at all, rather than being ignored later by place().
    QSignalSpy sources(form.board, &LetterBoard::sourceClicked);

    // findChild() compares object names exactly, including case, so "Pic1" and "pic6" must be
    // spelled as the controls are named. The check below stops the row before a null pointer is
    // used.
    auto *widget = form.client.findChild<ImageControl *>(control);
    QVERIFY(widget);
    const QPoint at = widget->mapTo(&form.client, widget->rect().center());
    for (int i = 0; i < 3; ++i) {
        if (doubleClick)
            QTest::mouseDClick(form.client.windowHandle(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(form.client.windowHandle(), Qt::LeftButton, {}, at);
    }
    QCOMPARE(sources.size(), 0);
    QCOMPARE(form.content(), held);
    QCOMPARE(form.look(), before);
    QVERIFY(m_boxes->boxes.isEmpty());
}

void AnswerRowTest::lettersTakeNoKeyboardFocus()
{
    Form form(Row::NineOfTen);
    auto *text = new QLineEdit(&form.client);
    text->setGeometry(0, 0, 50, 20);
    form.client.show();
    // Keyboard focus is given only within an active window, so without this wait focusWidget()
    // could not be relied on.
    QVERIFY(QTest::qWaitForWindowActive(&form.client));
    text->setFocus();

    for (ImageControl *image : form.client.findChildren<ImageControl *>())
        QVERIFY2(image->focusPolicy() == Qt::NoFocus, qPrintable(image->objectName()));
    // Clicking a cell, pic7 or a slot leaves the typing where it was.
    for (ImageControl *image :
         {letterCell(&form.client, 1), form.board->pic7(), form.row->slot(1)}) {
        // Sent through the window so that Qt applies its own click-to-focus handling, which a
        // focus policy of NoFocus has to prevent.
        QTest::mouseClick(form.client.windowHandle(), Qt::LeftButton, {},
                          image->mapTo(&form.client, image->rect().center()));
        QCOMPARE(QApplication::focusWidget(), text);
    }
    // Tab moves to the next widget that accepts it; as the images refuse focus, it comes back
    // round to the line edit.
    QTest::keyClick(text, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), text);
    // Of the three clicks, the one on letter 1 is the only one to change the row.
    QCOMPARE(form.content(), padded({1}, 10));
}

QTEST_MAIN(AnswerRowTest)
#include "tst_answerrow.moc"
