// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblereads.h"
#include "decodingwindow.h"
#include "designvalues.h"
#include "encodingwindow.h"
#include "flagboardwindow.h"
#include "flagcell.h"
#include "flags.h"
#include "fonts.h"
#include "imagecontrol.h"
#include "mainmenuwindow.h"
#include "rowcontent.h"
#include "trainerfixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

QStringList actionsOf(QObject *object)
{
    QAccessibleActionInterface *actions = accessible(object)->actionInterface();
    return actions ? actions->actionNames() : QStringList();
}

// A screen reader's press, as the reader's call makes it: the call returns at once.
void doPress(QObject *object)
{
    QAccessibleActionInterface *actions = accessible(object)->actionInterface();
    QVERIFY(actions);
    actions->doAction(QAccessibleActionInterface::pressAction());
}

// A press and what follows it once the event loop goes on.
void press(QObject *object)
{
    doPress(object);
    QCoreApplication::processEvents();
}

// A caption as a screen reader says it: the access-key marks are not read out.
QString spoken(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

} // namespace

// What a screen reader finds on the trainer's and the flag board's windows, through Qt's
// accessibility interfaces as the platform bridge (AT-SPI on Linux) reads them.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();

    void everyControlSpeaks_data();
    void everyControlSpeaks();
    void letterCellNamesLetterAndCode_data();
    void letterCellNamesLetterAndCode();
    void decodingSlotsSayTheCodeNotTheLetter();
    void pressActionPlacesALetter();
    void pressReturnsBeforeTheClick_data();
    void pressReturnsBeforeTheClick();
    void pressWaitsNotForTheBox();
    void boardWithoutPlacingOffersNoPress();
    void flagCellsSayWhatTheyShow();
    void withoutReaderTabRoundsStay_data();
    void withoutReaderTabRoundsStay();
    void infoWindowTextsReadWithCloseButton_data();
    void infoWindowTextsReadWithCloseButton();
    void textBoxReadsBackWhole_data();
    void textBoxReadsBackWhole();

private:
    QWidget *open(Role role);
    // A row's window: a vestrel role, or pennard's board for -1.
    QWidget *openWindow(int window);
    EncodingWindow *variant2() { return qobject_cast<EncodingWindow *>(open(Role::Variant2)); }

    std::unique_ptr<TrainerFixture> m_trainer;
    std::unique_ptr<FlagBoardWindow> m_board;
};

void AccessibilityTest::init()
{
    m_trainer = std::make_unique<TrainerFixture>();
}

void AccessibilityTest::cleanup()
{
    m_board.reset();
    m_trainer.reset();
}

QWidget *AccessibilityTest::open(Role role)
{
    m_trainer->windows.show(role);
    return m_trainer->windows.window(role);
}

QWidget *AccessibilityTest::openWindow(int window)
{
    if (window >= 0)
        return open(Role(window));
    m_board = std::make_unique<FlagBoardWindow>();
    m_board->show();
    return m_board.get();
}

// The sweep over every window: buttons, menu entries and labels by their texts, text boxes by
// their role, pictures by what they show; nothing a pupil can use is left nameless.
void AccessibilityTest::everyControlSpeaks_data()
{
    QTest::addColumn<int>("window"); // a vestrel role, or -1 for pennard's board
    QTest::newRow("main menu") << int(Role::MainMenu);
    QTest::newRow("variant I") << int(Role::Variant1);
    QTest::newRow("variant 1.2") << int(Role::Variant12);
    QTest::newRow("variant II") << int(Role::Variant2);
    QTest::newRow("variant III") << int(Role::Variant3);
    QTest::newRow("help") << int(Role::Help);
    QTest::newRow("about") << int(Role::About);
    QTest::newRow("authors") << int(Role::Authors);
    QTest::newRow("biography") << int(Role::Biography);
    QTest::newRow("pennard") << -1;
}

void AccessibilityTest::everyControlSpeaks()
{
    QFETCH(int, window);
    QWidget *shown = openWindow(window);
    QVERIFY(shown);

    int buttons = 0;
    for (QWidget *widget : shown->findChildren<QWidget *>()) {
        const QByteArray what = widget->objectName().toUtf8();
        QAccessibleInterface *face = accessible(widget);
        const QString name = face->text(QAccessible::Name);
        if (qobject_cast<QMenuBar *>(widget->parentWidget()))
            continue; // the menu bar's own overflow button, shown only when entries do not fit
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            QCOMPARE(face->role(), QAccessible::Button);
            QVERIFY2(!name.isEmpty(), what);
            QCOMPARE(name, spoken(button->text()));
            QVERIFY(actionsOf(widget).contains(QAccessibleActionInterface::pressAction()));
            ++buttons;
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            QCOMPARE(face->role(), QAccessible::StaticText);
            // A word to encode says the task first (see tst_screenreader).
            QVERIFY2(name.endsWith(label->text()), what);
        } else if (qobject_cast<QLineEdit *>(widget)) {
            QCOMPARE(face->role(), QAccessible::EditableText);
            QVERIFY2(!name.isEmpty(), what); // what the box is for
        } else if (auto *image = qobject_cast<ImageControl *>(widget)) {
            // Only the disabled decorative logo may stay unnamed, and it can not be pressed.
            if (image->isEnabled())
                QVERIFY2(!name.isEmpty(), what);
            else
                QVERIFY(!actionsOf(widget).contains(QAccessibleActionInterface::pressAction()));
            QVERIFY(!name.contains(QLatin1String("&")));
        } else if (qobject_cast<FlagCell *>(widget)) {
            QCOMPARE(face->role(), QAccessible::Graphic);
            QVERIFY2(!name.isEmpty(), what);
        } else if (qobject_cast<QMenuBar *>(widget) || qobject_cast<QMenu *>(widget)) {
            // Menu entries are children of the menu's interface, named by their captions.
            const QList<QAction *> entries = widget->actions();
            QCOMPARE(face->childCount(), entries.size());
            for (int i = 0; i < entries.size(); ++i) {
                if (entries[i]->isSeparator())
                    continue;
                QCOMPARE(face->child(i)->role(), QAccessible::MenuItem);
                QCOMPARE(face->child(i)->text(QAccessible::Name), spoken(entries[i]->text()));
                QVERIFY(!face->child(i)->text(QAccessible::Name).isEmpty());
            }
        }
    }
    QVERIFY(buttons > 0);
}

void AccessibilityTest::letterCellNamesLetterAndCode_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("А, first on the board") << 1 << QStringLiteral("А: точка тире");
    QTest::newRow("Е, one dot, no tooltip") << 6 << QStringLiteral("Е: точка");
    QTest::newRow("Ж, after the gap at 7") << 8 << QStringLiteral("Ж: точка точка точка тире");
    QTest::newRow("Ъ, five elements") << 28 << QStringLiteral("Ъ: тире тире точка тире тире");
    QTest::newRow("Я, last on the board") << 33 << QStringLiteral("Я: точка тире точка тире");
}

void AccessibilityTest::letterCellNamesLetterAndCode()
{
    QFETCH(int, number);
    QFETCH(QString, name);
    ImageControl *cell = letterCell(variant2(), number);
    QAccessibleInterface *face = accessible(cell);
    QCOMPARE(face->text(QAccessible::Name), name);
    QCOMPARE(face->text(QAccessible::Description), cell->toolTip());
    QCOMPARE(face->role(), QAccessible::Button);
    QCOMPARE(actionsOf(cell).value(0), QAccessibleActionInterface::pressAction());
    QVERIFY(!face->state().focusable);
    if (number == 1)
        QVERIFY(face->text(QAccessible::Description)
                    .startsWith(QStringLiteral("Отрицательный ответ.")));
}

// The decoding test shows a word in code: its slots must not read the word out.
void AccessibilityTest::decodingSlotsSayTheCodeNotTheLetter()
{
    DecodingWindow *window = m_trainer->openDecoding(Role::Variant1);
    QVERIFY(window);

    // The first word, ФАЙЛ.
    const QStringList expected{
        QStringLiteral("1: точка точка тире точка"), QStringLiteral("2: точка тире"),
        QStringLiteral("3: точка тире тире тире"), QStringLiteral("4: точка тире точка точка")};
    const QRegularExpression wordsOnly(QStringLiteral("^[1-8]: (точка|тире)( (точка|тире))*$"));
    AnswerRow *row = window->answerRow();
    for (int k = 1; k <= row->slotCount(); ++k) {
        QAccessibleInterface *face = accessible(row->slot(k));
        const QString name = face->text(QAccessible::Name);
        QCOMPARE(face->role(), QAccessible::Graphic);
        QVERIFY(actionsOf(row->slot(k)).isEmpty());
        if (k <= expected.size()) {
            QCOMPARE(name, expected[k - 1]);
            QVERIFY2(wordsOnly.match(name).hasMatch(), qPrintable(name));
            QVERIFY(!face->state().invisible);
        } else {
            QVERIFY(face->state().invisible);
        }
    }
}

void AccessibilityTest::pressActionPlacesALetter()
{
    EncodingWindow *window = variant2();
    AnswerRow *row = window->answerRow();
    LetterBoard *board = window->board();
    ImageControl *slot1 = row->slot(1);
    QCOMPARE(nameOf(slot1), QStringLiteral("1: пусто"));
    QCOMPARE(nameOf(row->slot(2)), QStringLiteral("2: пусто"));
    QCOMPARE(nameOf(board->picz()), QStringLiteral("пусто"));
    QCOMPARE(accessible(board->picz())->text(QAccessible::Description), QStringLiteral("Ёрунда"));

    const qsizetype boxes = m_trainer->boxes.boxes.size();
    press(letterCell(window, 1));
    press(letterCell(window, 33));

    QCOMPARE(slot1->shownSource(), letterCell(window, 1));
    QCOMPARE(row->slot(2)->shownSource(), letterCell(window, 33));
    QCOMPARE(nameOf(slot1), QStringLiteral("1: точка тире"));
    QCOMPARE(nameOf(row->slot(2)), QStringLiteral("2: точка тире точка тире"));
    QCOMPARE(nameOf(row->slot(3)), QStringLiteral("3: пусто"));
    // Nobody listens: placing tells nothing, the cells keep their descriptions.
    QCOMPARE(accessible(letterCell(window, 33))->text(QAccessible::Description),
             letterCell(window, 33)->toolTip());
    QCOMPARE(m_trainer->boxes.boxes.size(), boxes);

    // pic7 draws nothing and places its empty picture: the slot stays empty.
    ImageControl *pic7 = board->pic7();
    QCOMPARE(accessible(pic7)->role(), QAccessible::Button);
    QCOMPARE(nameOf(pic7), QStringLiteral("пусто"));
    press(pic7);
    QCOMPARE(nameOf(row->slot(3)), QStringLiteral("3: пусто"));

    QTest::mouseClick(window->clearAllButton(), Qt::LeftButton);
    QCOMPARE(nameOf(slot1), QStringLiteral("1: пусто"));
}

void AccessibilityTest::pressReturnsBeforeTheClick_data()
{
    QTest::addColumn<int>("placedBefore");
    QTest::newRow("empty row: places") << 0;
    QTest::newRow("full row: no-room box") << 8;
}

void AccessibilityTest::pressReturnsBeforeTheClick()
{
    QFETCH(int, placedBefore);
    EncodingWindow *window = variant2();
    const QList<int> letters{1, 2, 3, 4, 5, 6, 8, 9};
    click(window, letters.mid(0, placedBefore));
    const qsizetype boxes = m_trainer->boxes.boxes.size();
    const ImageControl *slot1 = window->answerRow()->slot(1)->shownSource();
    const ImageControl *slot2 = window->answerRow()->slot(2)->shownSource();

    doPress(letterCell(window, 10));
    // Nothing happened inside the reader's call.
    QCOMPARE(m_trainer->boxes.boxes.size(), boxes);
    QCOMPARE(window->answerRow()->slot(1)->shownSource(), slot1);

    // The click follows once, right after.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    if (placedBefore == 0) {
        QCOMPARE(window->answerRow()->slot(1)->shownSource(), letterCell(window, 10));
        QCOMPARE(window->answerRow()->slot(2)->shownSource(), slot2);
        QCOMPARE(m_trainer->boxes.boxes.size(), boxes);
    } else {
        QCOMPARE(m_trainer->boxes.boxes.size(), boxes + 1);
        QCOMPARE(m_trainer->boxes.last(), design::noRoomBox());
    }

    // A cell deleted before its click runs is not clicked.
    doPress(letterCell(window, 11));
    delete letterCell(window, 11);
    QCoreApplication::processEvents();
    QCOMPARE(m_trainer->boxes.boxes.size(), boxes + (placedBefore ? 1 : 0));
}

// With the real box: the reader's call is back before the no-room box comes up, and a second
// press that was waiting behind the first does not click into the box's wait.
void AccessibilityTest::pressWaitsNotForTheBox()
{
    EncodingWindow *window = variant2();
    click(window, {1, 2, 3, 4, 5, 6, 8, 9});
    const MessagePresenter recorder = setMessagePresenter({});
    QStringList shown;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown << box->text();
        box->button(QMessageBox::Ok)->click();
    });
    closer.start(10);

    doPress(letterCell(window, 10));
    doPress(letterCell(window, 11));
    QVERIFY(shown.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    QTRY_COMPARE(shown, QStringList{QStringLiteral("Нет места")});
    QTest::qWait(50);
    QCOMPARE(shown, QStringList{QStringLiteral("Нет места")});
    setMessagePresenter(recorder);
}

// Variant 1.2's cells and answer slots only show words, so there is nothing to press.
void AccessibilityTest::boardWithoutPlacingOffersNoPress()
{
    auto *variant1 = qobject_cast<DecodingWindow *>(open(Role::Variant1));
    variant1->secondTestAction()->trigger();
    auto *window = qobject_cast<DecodingWindow *>(m_trainer->windows.window(Role::Variant12));
    QVERIFY(window);
    ImageControl *cell = letterCell(window, 1);
    QCOMPARE(accessible(cell)->role(), QAccessible::Graphic);
    QCOMPARE(nameOf(cell), QStringLiteral("А: точка тире"));
    QVERIFY(!actionsOf(cell).contains(QAccessibleActionInterface::pressAction()));
    const ImageControl *before = window->answerRow()->slot(1)->shownSource();
    press(cell);
    QCOMPARE(window->answerRow()->slot(1)->shownSource(), before);

    auto *menu = qobject_cast<MainMenuWindow *>(open(Role::MainMenu));
    QCOMPARE(accessible(menu->logo())->role(), QAccessible::Graphic);
    QVERIFY(nameOf(menu->logo()).isEmpty());
}

// A flag says what a sighted pupil sees, its shape and colours, and no letter or meaning: the
// shape word agrees with the drawn outline, and blue is named exactly where it is drawn.
void AccessibilityTest::flagCellsSayWhatTheyShow()
{
    FlagBoardWindow window;
    QStringList names;
    for (int n = 1; n <= 33; ++n) {
        auto *cell = window.findChild<FlagCell *>(QStringLiteral("Pic%1").arg(n));
        QVERIFY(cell);
        QAccessibleInterface *face = accessible(cell);
        QCOMPARE(face->role(), QAccessible::Graphic);
        QVERIFY(face->text(QAccessible::Description).isEmpty());
        const QString name = face->text(QAccessible::Name);
        const QImage flag = drawFlag(n);
        if (flag.isNull()) {
            QCOMPARE(name, QStringLiteral("пустая клетка"));
            continue;
        }
        const QByteArray what = (cell->objectName() + QStringLiteral(": ") + name).toUtf8();
        // The corner at the fly's top: framed on a flag, outside a pennant; a swallow-tailed
        // flag has its notch in the middle of the fly.
        const bool framedCorner = flag.pixelColor(91, 0) != Qt::white;
        const bool notch =
            flag.pixelColor(91, 20) == Qt::white && flag.pixelColor(80, 20) == Qt::white;
        const QString shape = !framedCorner && !notch ? QStringLiteral("Вымпел")
                              : framedCorner          ? QStringLiteral("Флаг")
                                                      : QStringLiteral("Косица");
        QVERIFY2(name.startsWith(shape), what.constData());
        bool blue = false;
        for (int y = 0; y < flag.height() && !blue; ++y)
            for (int x = 0; x < flag.width() && !blue; ++x)
                blue = flag.pixelColor(x, y) == QColor(0, 0, 255);
        QVERIFY2(name.contains(QStringLiteral("син")) == blue, what.constData());
        QVERIFY2(!name.contains(QRegularExpression(QStringLiteral("\\b[А-Я]\\b"),
                                                   QRegularExpression::UseUnicodePropertiesOption)),
                 what.constData());
        QVERIFY2(!names.contains(name), what.constData());
        names << name;
    }
    QCOMPARE(names.size(), 32);
}

// Without a screen reader nothing takes the focus that did not before: the tests' tab rounds
// are the design's, and no picture or label is ever focused.
void AccessibilityTest::withoutReaderTabRoundsStay_data()
{
    QTest::addColumn<Role>("variant");
    QTest::addColumn<QString>("round");
    QTest::newRow("variant I") << Role::Variant1 << QStringLiteral("Text1 Command1 Command14");
    QTest::newRow("variant 1.2") << Role::Variant12 << QStringLiteral("Command14 Command1 Text1");
    QTest::newRow("variant II") << Role::Variant2 << QStringLiteral("Command11 Command7 Command14");
    QTest::newRow("variant III") << Role::Variant3
                                 << QStringLiteral("Command11 Command7 Command14");
}

void AccessibilityTest::withoutReaderTabRoundsStay()
{
    QFETCH(Role, variant);
    QFETCH(QString, round);
    QVERIFY(!QAccessible::isActive());
    VariantWindow *window = m_trainer->open(variant);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QStringList visited;
    QWidget *start = QApplication::focusWidget();
    QVERIFY(start);
    for (QWidget *now = start; visited.size() < 20;) {
        visited << now->objectName();
        QTest::keyClick(now, Qt::Key_Tab);
        now = QApplication::focusWidget();
        if (now == start)
            break;
    }
    QCOMPARE(visited.join(QLatin1Char(' ')), round);
    for (QWidget *widget : window->findChildren<QWidget *>())
        if (qobject_cast<ImageControl *>(widget) || qobject_cast<QLabel *>(widget))
            QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
    // Arrow keys and Enter on a button do what they did: nothing.
    const int step = window->step();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(window->step(), step);
}

// An information window opens on its Close button, which carries the window's texts in the
// order they are read on screen, so a screen reader reads them with it.
void AccessibilityTest::infoWindowTextsReadWithCloseButton_data()
{
    QTest::addColumn<Role>("window");
    QTest::newRow("help") << Role::Help;
    QTest::newRow("about") << Role::About;
    QTest::newRow("authors") << Role::Authors;
    QTest::newRow("biography") << Role::Biography;
}

void AccessibilityTest::infoWindowTextsReadWithCloseButton()
{
    QFETCH(Role, window);
    QWidget *shown = open(window);
    auto *close = shown->findChild<QPushButton *>(QStringLiteral("Command1"));
    QVERIFY(close);
    const QString description = accessible(close)->text(QAccessible::Description);
    QList<QLabel *> labels = shown->findChildren<QLabel *>();
    QVERIFY(!labels.isEmpty());
    qsizetype from = 0;
    std::sort(labels.begin(), labels.end(), [](const QLabel *a, const QLabel *b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    for (const QLabel *label : labels) {
        if (label->text().isEmpty())
            continue;
        const qsizetype at = description.indexOf(label->text(), from);
        QVERIFY2(at >= from, qPrintable(label->objectName()));
        from = at + label->text().size();
    }
    QCOMPARE(from, description.size());
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"

// The typed answer, read back as a screen reader finds the line it reads: the attribute runs
// from the first character joined up to the end of the text, and the selection that Tab makes.
// Qt's own interface answered an empty run at each offset, and Orca read "фай" for "файл".
void AccessibilityTest::textBoxReadsBackWhole_data()
{
    QTest::addColumn<int>("window"); // a vestrel role, or -1 for pennard's board
    QTest::addColumn<QString>("typed");
    QTest::newRow("variant I") << int(Role::Variant1) << QStringLiteral("файл");
    QTest::newRow("variant 1.2") << int(Role::Variant12) << QStringLiteral("алгоритм");
    QTest::newRow("pennard") << -1 << QStringLiteral("мой ответ");
    QTest::newRow("one letter") << int(Role::Variant1) << QStringLiteral("я");
    QTest::newRow("empty") << int(Role::Variant1) << QString();
}

void AccessibilityTest::textBoxReadsBackWhole()
{
    QFETCH(int, window);
    QFETCH(QString, typed);
    QWidget *shown = openWindow(window);
    auto *box = shown->findChild<QLineEdit *>(QStringLiteral("Text1"));
    QVERIFY(box);
    box->setText(typed);
    box->selectAll();
    QAccessibleTextInterface *text = accessible(box)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), typed.size());

    int lineEnd = 0;
    for (int offset = 0; offset < text->characterCount();) {
        int start = -1;
        int end = -1;
        QVERIFY(text->attributes(offset, &start, &end).isEmpty());
        QVERIFY(start <= offset);
        QVERIFY2(end > offset, "a run that ends where it starts covers no character");
        lineEnd = end;
        offset = end;
    }
    QCOMPARE(text->text(0, lineEnd), typed);

    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(text->selectionCount(), typed.isEmpty() ? 0 : 1);
    if (!typed.isEmpty())
        QCOMPARE(text->text(start, end), typed);
    QCOMPARE(accessible(box)->text(QAccessible::Value), typed);
    QVERIFY(accessible(box)->state().editable);

    // Nothing selected: the caret stands alone, where the reader's bridge looks for it.
    box->deselect();
    box->setCursorPosition(int(typed.size()));
    QCOMPARE(text->selectionCount(), 0);
    QCOMPARE(text->cursorPosition(), typed.size());
}
