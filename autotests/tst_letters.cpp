// SPDX-License-Identifier: GPL-3.0-or-later
#include "designvalues.h"
#include "fonts.h"
#include "imagecontrol.h"
#include "letterboard.h"
#include "letters.h"

#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <QToolTip>

#include <climits>
#include <memory>

// The 32 letters of the trainer and the letter board that shows them on a window.
class LettersTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void everyLetter_data();
    void everyLetter();
    void alphabetAsAWhole();
    void lookupOutsideTheBoard_data();
    void lookupOutsideTheBoard();

    void boardPlacesCellsAndLabels_data();
    void boardPlacesCellsAndLabels();
    void cellsShowTheirLettersCode();
    void restingOnACellShowsItsTooltip_data();
    void restingOnACellShowsItsTooltip();
    void pic7AndPiczDrawNothing();
    void everyBoardHasItsOwnCells();
};

namespace {

// Variant II's board, with Е's cell as wide as given.
BoardLayout variant2Board(int eCellWidth = 1200)
{
    // Works on a copy of the design's layout, so a changed width stays with the one board built
    // from it.
    BoardLayout layout = design::boardLayout(Role::Variant2);
    layout.eCellWidth = eCellWidth;
    return layout;
}

// A plain widget as the window and a letter board placed on it. client must stay declared before
// board: members are initialised in that order, and board's initialiser passes on the address of
// client.
struct Board
{
    explicit Board(const BoardLayout &layout) : board(new LetterBoard(&client, layout)) {}

    QWidget client;
    LetterBoard *board;
};

// Marks letters without a tooltip in the table. It becomes a null QString, which everyLetter()
// tells apart from an empty one.
const char *noTooltip = nullptr;

} // namespace

void LettersTest::initTestCase()
{
    installFontSubstitutions();
}

void LettersTest::everyLetter_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("tooltip"); // null: the letter has none

    struct Row
    {
        const char16_t *letter;
        int number;
        const char *code;
        const char *cell;
        int row, column;
        const char *tooltip;
    };
    // Listed in board order, eight to a row. The number is not the place on the board: 7 is
    // skipped, so from Ж on it runs one ahead, and Ж with number 8 stands seventh.
    const Row rows[] = {
        {u"А", 1, ".-", "Pic1", 1, 1, "Отрицательный ответ. Не имею. Не разрешаю. Не нуждаюсь."},
        {u"Б", 2, "-...", "Pic2", 1, 2, "Сняться в якоря. Дать самый полный ход."},
        {u"В", 3, ".--", "Pic3", 1, 3, "Курс ведет к опасности."},
        {u"Г", 4, "--.", "Pic4", 1, 4,
         "Обнаружены корабли противника по пелегну ... градусов, в расстоянии ... каб."},
        {u"Д", 5, "-..", "Pic5", 1, 5,
         "Положительный ответ. Действовать самомтоятельно или согласно инструкции. Согласен. "
         "Разрешаю. Долгота места ... градусов ... минут."},
        {u"Е", 6, ".", "pic6", 1, 6, noTooltip},
        {u"Ж", 8, "...-", "Pic8", 1, 7, "Дать средний ход"},
        {u"З", 9, "--..", "Pic9", 1, 8, "Дать задний ход. Дал задний ход."},
        {u"И", 10, "..", "Pic10", 2, 1, "Общесудовая тревога. Боевая готовность № ..."},
        {u"Й", 11, ".---", "Pic11", 2, 2,
         "Обнаружил мину по пеленгу ... градусов, в расстоянии ... каб"},
        {u"К", 12, "-.-", "Pic12", 2, 3,
         "Выхожу из строя (ордера), не следовать за мной. Не могу управиться"},
        {u"Л", 13, ".-..", "Pic13", 2, 4, "Поворачиваю влево."},
        {u"М", 14, "--", "Pic14", 2, 5, "Дать малый ход. Дал малый ход."},
        {u"Н", 15, "-.", "Pic15", 2, 6,
         "Веду огонь. Гружу боеприпасы (взрывчатые или огнеопасные вещества)."},
        {u"О", 16, "---", "Pic16", 2, 7, "Следовать за мной. Прошу. Прошу разрешения ..."},
        {u"П", 17, ".--.", "Pic17", 2, 8, "Повернуть вправо на ... градусов. Поворачиваю вправо."},
        {u"Р", 18, ".-.", "Pic18", 3, 1, noTooltip},
        {u"С", 19, "...", "Pic19", 3, 2, "Стоп машины."},
        {u"Т", 20, "-", "Pic20", 3, 3, "Иметь ход ... узлов"},
        {u"У", 21, "..-", "Pic21", 3, 4, "Тепрлю бедствие, нужна немедленная помощь."},
        {u"Ф", 22, "..-.", "Pic22", 3, 5, "Отмена."},
        {u"Х", 23, "....", "Pic23", 3, 6, "Конец учения"},
        {u"Ц", 24, "-.-.", "Pic24", 3, 7, "Возвратиться к своему соединению."},
        {u"Ч", 25, "---.", "Pic25", 3, 8, "Человек за бортом"},
        {u"Ш", 26, "----", "Pic26", 4, 1, "Дать полный ход. Широта места ... градусов ... минут."},
        {u"Щ", 27, "--.-", "Pic27", 4, 2, noTooltip},
        {u"Ъ", 28, "--.--", "Pic28", 4, 3, noTooltip},
        {u"Ы", 29, "-.--", "Pic29", 4, 4, noTooltip},
        {u"Ь", 30, "-..-", "Pic30", 4, 5, noTooltip},
        {u"Э", 31, "..-..", "Pic31", 4, 6, noTooltip},
        {u"Ю", 32, "..--", "Pic32", 4, 7, noTooltip},
        {u"Я", 33, ".-.-", "Pic33", 4, 8, "Дать самый малый ход."},
    };
    for (const Row &row : rows) {
        const QString letter = QString::fromUtf16(row.letter);
        // A missing tooltip is passed on as a null QString. fromUtf8() is used for the tooltips as
        // they hold Cyrillic text, while codes and cell names are plain ASCII.
        QTest::newRow(letter.toUtf8().constData())
            << letter << row.number << QString::fromLatin1(row.code)
            << QString::fromLatin1(row.cell) << row.row << row.column
            << (row.tooltip ? QString::fromUtf8(row.tooltip) : QString());
    }
}

void LettersTest::everyLetter()
{
    QFETCH(QString, letter);
    QFETCH(int, number);
    QFETCH(QString, code);
    QFETCH(QString, cell);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, tooltip);

    // Looks the letter up in three ways, by number, by row and column and by index, and compares
    // addresses: all must lead to the same object, not to equal copies.
    const Letter *byNumber = letterByNumber(number);
    QVERIFY(byNumber);
    QCOMPARE(letterAt(row, column), byNumber);
    // Rows and columns count from 1, the list from 0. К in row 2, column 3 is at (2 - 1) * 8 + 3 -
    // 1 = 10, although its number is 12.
    QCOMPARE(&letters()[size_t((row - 1) * 8 + column - 1)], byNumber);

    const Letter &l = *byNumber;
    QCOMPARE(l.text(), letter);
    QCOMPARE(l.number, number);
    // Built from pointer and length, so that nothing relies on a terminating NUL after the code.
    QCOMPARE(QString::fromLatin1(l.code.data(), qsizetype(l.code.size())), code);
    QCOMPARE(boardRow(l), row);
    QCOMPARE(boardColumn(l), column);
    QCOMPARE(l.cellName(), cell);
    QCOMPARE(l.labelName(), QStringLiteral("Label") + QString::number(number));
    QCOMPARE(l.tooltipText(), tooltip);
    // QString counts null and empty as equal, so the line above would accept either. This one
    // insists that a letter without a tooltip gives null.
    QCOMPARE(l.tooltipText().isNull(), tooltip.isNull());
}

void LettersTest::alphabetAsAWhole()
{
    QCOMPARE(letters().size(), size_t(32));
    // Joined in the order of the list, so one comparison covers which letters there are, how often
    // each comes and where it stands.
    QString board;
    // A set drops duplicates, so a size of 32 below proves that no two letters share a code. The
    // same goes for the numbers.
    QSet<QByteArray> codes;
    QSet<int> numbers;
    int withoutTooltip = 0;
    for (const Letter &letter : letters()) {
        board += letter.text();
        codes.insert(QByteArray(letter.code.data(), qsizetype(letter.code.size())));
        numbers.insert(letter.number);
        withoutTooltip += letter.tooltip ? 0 : 1;
    }
    QCOMPARE(board, QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"));
    QCOMPARE(codes.size(), 32);
    QCOMPARE(numbers.size(), 32);
    QVERIFY(!numbers.contains(7));
    // These are Е, Р, Щ, Ъ, Ы, Ь, Э and Ю.
    QCOMPARE(withoutTooltip, 8);
    // Ж follows Е on the board but skips the number of Ё.
    QCOMPARE(letterAt(1, 7)->number, 8);
    QCOMPARE(letterByNumber(8)->text(), QStringLiteral("Ж"));
    // Ъ and Ь keep apart: Ь alone has -..-.
    QVERIFY(letterByNumber(28)->code != letterByNumber(30)->code);
    QCOMPARE(letterByNumber(28)->codeInWords(), QStringLiteral("тире тире точка тире тире"));
}

void LettersTest::lookupOutsideTheBoard_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // Each row holds a bad number and, independently of it, a bad position. Here row 0 is out of
    // range while the column is a good one.
    QTest::newRow("zero") << 0 << 0 << 1;
    QTest::newRow("negative") << -1 << 1 << 0;
    QTest::newRow("yo") << 7 << 5 << 1;
    // Row 1, column 9 would give index 8, which is a real letter, И. Checking the computed index
    // is therefore not enough: row and column each need a range check of their own.
    QTest::newRow("past the end") << 34 << 1 << 9;
    // Row and column must be checked before any arithmetic, since INT_MIN - 1 already overflows an
    // int.
    QTest::newRow("far out") << INT_MAX << INT_MIN << INT_MAX;
}

void LettersTest::lookupOutsideTheBoard()
{
    QFETCH(int, number);
    QFETCH(int, row);
    QFETCH(int, column);
    QCOMPARE(letterByNumber(number), nullptr);
    QCOMPARE(letterAt(row, column), nullptr);
}

void LettersTest::boardPlacesCellsAndLabels_data()
{
    QTest::addColumn<int>("eCellWidth");
    // The two widths differ by 15 twips, one pixel at 96 dots per inch, so a board that ignored
    // the setting would fail one of the rows.
    QTest::newRow("narrow Е") << 1200;
    QTest::newRow("full Е") << 1215;
}

void LettersTest::boardPlacesCellsAndLabels()
{
    QFETCH(int, eCellWidth);
    const BoardLayout layout = variant2Board(eCellWidth);
    Board form(layout);
    // Written out because the spacing is uneven: the columns lie 1440 twips apart, but the last is
    // only 1320 from its neighbour.
    const int columnLefts[] = {240, 1680, 3120, 4560, 6000, 7440, 8880, 10200};

    for (const Letter &letter : letters()) {
        const int row = boardRow(letter) - 1;
        const int left = columnLefts[boardColumn(letter) - 1];
        const QString name = letter.text();

        auto *cell = form.client.findChild<ImageControl *>(letter.cellName());
        QVERIFY2(cell, qPrintable(name));
        // The board's own lookup must give the very control that is found by name, so code using
        // either reaches the same cell.
        QCOMPARE(form.board->cell(letter), cell);
        // Е, number 6, is the one cell whose width comes from the layout.
        const int width = letter.number == 6 ? eCellWidth : 1215;
        QCOMPARE(cell->geometry(),
                 design::pixels(QRect(left, layout.cellTops[size_t(row)], width, 615)));
        QVERIFY(cell->hasBorder());
        QCOMPARE(cell->focusPolicy(), Qt::NoFocus);
        QCOMPARE(cell->toolTip(), letter.tooltipText());

        auto *label = form.client.findChild<QLabel *>(letter.labelName());
        QVERIFY2(label, qPrintable(name));
        QCOMPARE(form.board->label(letter), label);
        QCOMPARE(label->text(), letter.text());
        // The label keeps the full 1215 twips even above Е, where the cell may be narrower, so the
        // two widths must not be taken from one value.
        QCOMPARE(label->geometry(),
                 design::pixels(QRect(left, layout.labelTops[size_t(row)], 1215, 255)));
        QCOMPARE(QFontInfo(label->font()).family(), installedFace(QStringLiteral("Trebuchet MS")));
        QCOMPARE(label->font().pointSizeF(), 12.0);
        QVERIFY(label->font().bold());
        // Masked to the horizontal part: how the text sits vertically is left open.
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignHCenter));
        // Transparent: the window's colour shows through.
        QVERIFY(!label->autoFillBackground());
        // The label stands above its own cell (Variant II's second row overlaps it by a pixel).
        QVERIFY(label->y() < cell->y());
        QCOMPARE(label->x(), cell->x());
    }
    // Ё has no place on the board, and only Е's cell starts with a small letter.
    for (const char *absent : {"Pic7", "Label7", "Pic6", "pic1"})
        QVERIFY2(!form.client.findChild<QWidget *>(QString::fromLatin1(absent)), absent);
    // The two extra controls are pic7 and picz, which are image controls like the cells but belong
    // to no letter.
    QCOMPARE(form.client.findChildren<ImageControl *>().size(), 32 + 2);
    QCOMPARE(form.client.findChildren<QLabel *>().size(), 32);
}

void LettersTest::cellsShowTheirLettersCode()
{
    Board form(variant2Board());
    for (const Letter &letter : letters()) {
        const ImageControl *cell = form.board->cell(letter);
        QCOMPARE(cell->picture().size(), letter.codePictureSize());
        // Compares addresses: what a cell shows is its own picture and not another one put in its
        // place.
        QCOMPARE(&cell->shownPicture(), &cell->picture());
    }
    // Fixed sizes for one short and one long code. The loop above compares two computed values,
    // which could both be wrong in the same way.
    QCOMPARE(form.board->cell(*letterByNumber(1))->picture().size(), QSize(201, 143));
    QCOMPARE(form.board->cell(*letterByNumber(2))->picture().size(), QSize(364, 143));
}

void LettersTest::restingOnACellShowsItsTooltip_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("Д, the longest")
        << QStringLiteral("Pic5")
        << QStringLiteral(
               "Положительный ответ. Действовать самомтоятельно или согласно инструкции. "
               "Согласен. Разрешаю. Долгота места ... градусов ... минут.");
    QTest::newRow("И with № ...") << QStringLiteral("Pic10")
                                  << QStringLiteral("Общесудовая тревога. Боевая готовность № ...");
    QTest::newRow("Е has none") << QStringLiteral("pic6") << QString();
    QTest::newRow("Ю has none") << QStringLiteral("Pic32") << QString();
    QTest::newRow("picz") << QStringLiteral("picz") << QStringLiteral("Ёрунда");
    QTest::newRow("pic7 has none") << QStringLiteral("pic7") << QString();
}

void LettersTest::restingOnACellShowsItsTooltip()
{
    QFETCH(QString, control);
    QFETCH(QString, tooltip);
    Board form(variant2Board());
    // Large enough for the whole board: the last column ends at 10200 + 1215 = 11415 twips, well
    // inside 13035.
    form.client.resize(twipsSize(13035, 9210));
    form.client.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.client));

    auto *widget = form.client.findChild<ImageControl *>(control);
    QVERIFY(widget);
    // The tooltip is shared by the whole program, so one left over from an earlier row would spoil
    // the check for a control without any.
    QToolTip::hideText();
    const QPoint inside = widget->rect().center();
    // Sent by hand, so the test neither moves the mouse nor waits for the hover delay. The event
    // needs the point twice, in the control's coordinates for the receiver and in screen
    // coordinates for placing the tip.
    QHelpEvent event(QEvent::ToolTip, inside, widget->mapToGlobal(inside));
    QApplication::sendEvent(widget, &event);
    if (tooltip.isEmpty()) {
        QVERIFY(!QToolTip::isVisible());
    } else {
        // Polled, as a tooltip may take a moment to appear. The empty case needs no waiting,
        // because sendEvent() has already delivered the event.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tooltip);
    }
    QToolTip::hideText();
}

void LettersTest::pic7AndPiczDrawNothing()
{
    const BoardLayout layout = variant2Board();
    Board form(layout);
    for (ImageControl *image : {form.board->pic7(), form.board->picz()}) {
        QVERIFY(image->picture().isNull());
        QVERIFY(image->showsNoPicture());
        QVERIFY(!image->hasBorder());
        QCOMPARE(image->focusPolicy(), Qt::NoFocus);
    }
    // These two names begin with a small letter, unlike most of the cells, and lookup by name is
    // case-sensitive.
    QCOMPARE(form.board->pic7()->objectName(), QStringLiteral("pic7"));
    QCOMPARE(form.board->pic7()->geometry(), design::pixels(layout.pic7));
    QCOMPARE(form.board->picz()->objectName(), QStringLiteral("picz"));
    QCOMPARE(form.board->picz()->geometry(), design::pixels(layout.picz));
    QCOMPARE(form.board->picz()->toolTip(), QStringLiteral("Ёрунда"));

    // Drawn on a white client, neither leaves a single pixel of its own.
    QPalette palette = form.client.palette();
    palette.setColor(QPalette::Window, Qt::white);
    form.client.setPalette(palette);
    form.client.setAutoFillBackground(true);
    form.client.resize(twipsSize(13035, 9210));
    for (ImageControl *image : {form.board->pic7(), form.board->picz()}) {
        // grab() draws the client with its children, so any other control reaching into the
        // rectangle would show up too. RGB32 makes each pixel opaque, which lets it equal the
        // value from qRgb().
        const QImage drawn =
            form.client.grab(image->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                QCOMPARE(drawn.pixel(x, y), qRgb(255, 255, 255));
    }
}

void LettersTest::everyBoardHasItsOwnCells()
{
    // Both boards exist at the same time and differ in Е's width, so cells shared between them
    // would come to light.
    Board first(variant2Board());
    Board second(variant2Board(1215));
    for (const Letter &letter : letters()) {
        const ImageControl *mine = first.board->cell(letter);
        const ImageControl *theirs = second.board->cell(letter);
        QVERIFY(mine != theirs);
        // Each board's own cell, showing the one picture object drawn for the letter: a slot
        // tells the cells apart, never the pictures.
        QVERIFY(mine->picture() == theirs->picture());
    }
    QVERIFY(first.board->picz() != second.board->picz());

    // A word's cells, looked up by letter in either case.
    const int numbers[] = {14, 29, 26, 30};
    const auto cells = first.board->cells(u"Мышь");
    // Also guards the loop below: a longer result would index past the end of numbers, but a
    // failed comparison leaves the test here.
    QCOMPARE(cells.size(), size_t(4));
    for (size_t i = 0; i < cells.size(); ++i)
        QCOMPARE(cells[i], first.board->cell(*letterByNumber(numbers[i])));
}

QTEST_MAIN(LettersTest)
#include "tst_letters.moc"
