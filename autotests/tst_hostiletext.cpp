// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodingwindow.h"
#include "designvalues.h"
#include "flagboardwindow.h"
#include "fonts.h"
#include "pupil.h"
#include "trainerfixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// Whatever a pupil types, pastes or composes goes into the text boxes without a crash or a
// hang, and the decoding windows judge it as the whole text lower-cased, character for
// character, against the step's word.
class HostileTextTest : public QObject
{
    Q_OBJECT

public:
    // Typed goes in as key events, Pasted through the clipboard and Ctrl+V, Composed as one input
    // method event. The routes can leave different text: a control character is dropped when typed
    // but kept when pasted.
    enum class Entry { Typed, Pasted, Composed };
    // NotJudged belongs to the flag board rows, which end once the box has been read and drawn.
    // The other two lead on to the checks of message, score and step.
    enum class Verdict { Right, Wrong, NotJudged };
    // The text boxes a pupil types into: Variant I's, Variant 1.2's and the flag board's.
    enum class TextBox { Variant1, Variant12, FlagBoard };
    Q_ENUM(Entry)
    Q_ENUM(Verdict)
    Q_ENUM(TextBox)

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void textBoxesTakeIt_data();
    void textBoxesTakeIt();

private:
    // The box belongs to its window, so the pointer holds until cleanup() destroys that window. It
    // can be null when the lookup by name finds nothing, which the caller checks.
    QLineEdit *openTextBox(TextBox which, int step);

    // Both are made anew for each data row: the trainer by init(), the flag board by openTextBox()
    // when a row asks for it.
    std::unique_ptr<TrainerFixture> m_trainer;
    std::unique_ptr<FlagBoardWindow> m_flagBoard;
};

namespace {

// QLineEdit's default maximum length. It counts UTF-16 units, so an emoji uses up two of them.
constexpr qsizetype longest = 32767;

// Appends whole pieces until the length is reached or passed, then cuts the surplus. With "файл "
// and 2,000,000 that is 400,000 pieces and no surplus. The piece must not be empty, or the loop
// would never end for a positive length.
QString repeated(const QString &piece, qsizetype length)
{
    QString text;
    while (text.size() < length)
        text += piece;
    return text.left(length);
}

} // namespace

void HostileTextTest::initTestCase()
{
    installFontSubstitutions();
}

void HostileTextTest::init()
{
    m_trainer = std::make_unique<TrainerFixture>();
}

// The flag board goes before the trainer, the reverse of the order in which they were made. In
// rows that never opened a flag board its reset does nothing.
void HostileTextTest::cleanup()
{
    m_flagBoard.reset();
    m_trainer.reset();
}

// The flag board has no steps, so its rows pass 0 and the value is ignored. A decoding window is
// brought to the wanted step by answering the earlier ones with whatever the box holds, which may
// change the score and leaves messages in the trainer's record.
QLineEdit *HostileTextTest::openTextBox(TextBox which, int step)
{
    if (which == TextBox::FlagBoard) {
        m_flagBoard = std::make_unique<FlagBoardWindow>();
        m_flagBoard->show();
        return m_flagBoard->findChild<QLineEdit *>(QStringLiteral("Text1"));
    }
    DecodingWindow *window =
        m_trainer->openDecoding(which == TextBox::Variant1 ? Role::Variant1 : Role::Variant12);
    // The button is looked up afresh on each pass because every step has its own. To get from step
    // 1 to step 3 it clicks step 1's button, then step 2's. The loop ends only because a click
    // moves the window on, whether the answer was right or wrong.
    while (window->step() < step)
        pupil::click(window->nextButton(window->step()));
    return window->textBox();
}

void HostileTextTest::textBoxesTakeIt_data()
{
    QTest::addColumn<TextBox>("window");
    QTest::addColumn<int>("step");
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept"); // what the box then holds
    QTest::addColumn<Verdict>("verdict");

    const TextBox v1 = TextBox::Variant1;
    const TextBox v12 = TextBox::Variant12;
    const TextBox flagBoard = TextBox::FlagBoard;
    const QString fayl = QStringLiteral("файл");

    // Length: the box takes its longest text and cuts a paste beyond it.
    const QString full = repeated(QStringLiteral("ф"), longest);
    // Exactly 32767 units fit uncut. The next row pastes 32768, and its last unit, the x, must be
    // the one that goes.
    QTest::newRow("longest text") << v1 << 1 << Entry::Pasted << full << full << Verdict::Wrong;
    QTest::newRow("one beyond the longest")
        << v1 << 1 << Entry::Pasted << full + QLatin1Char('x') << full << Verdict::Wrong;
    // The first 32767 units are 6553 whole pieces of five and two units more, so the kept text
    // ends in "фа".
    const QString huge = repeated(QStringLiteral("файл "), 2'000'000);
    QTest::newRow("very long paste")
        << v12 << 1 << Entry::Pasted << huge << huge.left(longest) << Verdict::Wrong;
    // 32766 letters leave room for one unit, but the emoji is a surrogate pair of two. The box
    // keeps the first half alone, which left(1) spells out, and the window must still be able to
    // draw it.
    const QString nearlyFull = repeated(QStringLiteral("a"), longest - 1);
    QTest::newRow("emoji cut at the end")
        << v1 << 1 << Entry::Pasted << nearlyFull + QStringLiteral("😀")
        << nearlyFull + QStringLiteral("😀").left(1) << Verdict::Wrong;
    QTest::newRow("flag board: very long paste")
        << flagBoard << 0 << Entry::Pasted << huge << huge.left(longest) << Verdict::NotJudged;

    // Control characters: a keyboard cannot type them, a paste brings them in.
    const QString control = QStringLiteral("фа\u0001йл");
    // U+0001 is not printable, so the box ignores that key and is left with the right word. The
    // same text pasted in the next row stays five characters long and is wrong.
    QTest::newRow("control typed") << v1 << 1 << Entry::Typed << control << fayl << Verdict::Right;
    QTest::newRow("control pasted")
        << v1 << 1 << Entry::Pasted << control << control << Verdict::Wrong;
    // Added as a QChar because a QString carries its length and may hold a NUL. A comparison that
    // stopped at the NUL would see just "файл" and call it right.
    const QString nul = fayl + QChar(u'\0');
    QTest::newRow("NUL pasted") << v1 << 1 << Entry::Pasted << nul << nul << Verdict::Wrong;
    QTest::newRow("NUL first") << v12 << 1 << Entry::Pasted
                               << QChar(u'\0') + QStringLiteral("алгоритм")
                               << QChar(u'\0') + QStringLiteral("алгоритм") << Verdict::Wrong;
    // The box keeps all seven characters, and the judgement trims no white space, so the line
    // break at the end counts as well.
    const QString breaks = QStringLiteral("фа\tйл\r\n");
    QTest::newRow("tab and line break")
        << v1 << 1 << Entry::Pasted << breaks << breaks << Verdict::Wrong;
    QTest::newRow("flag board: control and NUL")
        << flagBoard << 0 << Entry::Pasted << control + nul << control + nul << Verdict::NotJudged;

    // Direction marks, joiners and accents are characters of their own.
    const QString rlm = QStringLiteral("\u200fфайл");
    QTest::newRow("right-to-left mark typed")
        << v1 << 1 << Entry::Typed << rlm << rlm << Verdict::Wrong;
    // The override makes the reversed letters read "файл" on the screen. What is judged is the
    // stored order, which begins with the mark and then л.
    const QString rlo = QStringLiteral("\u202eлйаф");
    QTest::newRow("right-to-left override")
        << v1 << 1 << Entry::Pasted << rlo << rlo << Verdict::Wrong;
    const QString joiner = QStringLiteral("фа\u200dйл");
    QTest::newRow("zero-width joiner")
        << v1 << 1 << Entry::Typed << joiner << joiner << Verdict::Wrong;
    const QString accent = QStringLiteral("фа\u0301йл");
    QTest::newRow("combining accent")
        << v1 << 1 << Entry::Typed << accent << accent << Verdict::Wrong;
    // Under Unicode the pair is canonically equivalent to й, but it makes five characters where
    // the word has four. The Wrong verdict holds because nothing is normalised before the
    // comparison.
    const QString decomposed = QStringLiteral("фаи\u0306л"); // и and a breve look like й
    QTest::newRow("й decomposed") << v1 << 1 << Entry::Composed << decomposed << decomposed
                                  << Verdict::Wrong;
    QTest::newRow("flag board: right-to-left")
        << flagBoard << 0 << Entry::Typed << rlo + rlm << rlo + rlm << Verdict::NotJudged;

    // Beyond the first plane.
    const QString emoji = fayl + QStringLiteral("😀");
    QTest::newRow("emoji typed") << v1 << 1 << Entry::Typed << emoji << emoji << Verdict::Wrong;
    // Eight letters from outside the first plane take sixteen UTF-16 units, so a fault in handling
    // pairs would show in the kept text.
    const QString fraktur = QStringLiteral("𝔞𝔩𝔤𝔬𝔯𝔦𝔱𝔪");
    QTest::newRow("mathematical letters")
        << v12 << 1 << Entry::Composed << fraktur << fraktur << Verdict::Wrong;
    QTest::newRow("flag board: emoji") << flagBoard << 0 << Entry::Typed << QStringLiteral("😀🚢𝔸")
                                       << QStringLiteral("😀🚢𝔸") << Verdict::NotJudged;

    // Latin letters that look like Cyrillic ones are other letters.
    QTest::newRow("Latin a in файл") << v1 << 1 << Entry::Typed << QStringLiteral("фaйл")
                                     << QStringLiteral("фaйл") << Verdict::Wrong;
    // The step has to be the one whose word the text imitates. At any other step the text would be
    // wrong anyway, and the row would prove nothing about the Latin letters.
    QTest::newRow("Latin A P in АРХИВ") << v1 << 2 << Entry::Typed << QStringLiteral("APХИB")
                                        << QStringLiteral("APХИB") << Verdict::Wrong;
    QTest::newRow("Latin K A in ПАПКА") << v1 << 3 << Entry::Pasted << QStringLiteral("ПAПKA")
                                        << QStringLiteral("ПAПKA") << Verdict::Wrong;
    QTest::newRow("Latin c in массив") << v12 << 2 << Entry::Typed << QStringLiteral("маcсив")
                                       << QStringLiteral("маcсив") << Verdict::Wrong;
    QTest::newRow("Latin e in меню") << v12 << 3 << Entry::Typed << QStringLiteral("мeню")
                                     << QStringLiteral("мeню") << Verdict::Wrong;
    QTest::newRow("Latin O P T in КАТАЛОГ") << v12 << 5 << Entry::Typed << QStringLiteral("KATAЛOГ")
                                            << QStringLiteral("KATAЛOГ") << Verdict::Wrong;

    // The upper-case form of every word is right, however it arrives.
    QStringList words;
    // Variant I's words come first, then Variant 1.2's. The arithmetic below relies on that order
    // and on five steps in each chain.
    for (Role role : {Role::Variant1, Role::Variant12})
        for (const design::Step &step : design::chain(role))
            words << step.letters;
    const Entry entries[] = {Entry::Typed, Entry::Pasted, Entry::Composed};
    // The index picks window, step and entry. For i = 7 that is Variant 1.2, step 7 % 5 + 1 = 3,
    // and entries[7 % 3], which is Pasted.
    for (int i = 0; i < words.size(); ++i)
        QTest::addRow("upper case %s", qPrintable(words[i]))
            << (i < 5 ? v1 : v12) << i % 5 + 1 << entries[i % 3] << words[i] << words[i]
            << Verdict::Right;
}

void HostileTextTest::textBoxesTakeIt()
{
    QFETCH(TextBox, window);
    QFETCH(int, step);
    QFETCH(Entry, entry);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QFETCH(Verdict, verdict);

    QLineEdit *box = openTextBox(window, step);
    QVERIFY(box && box->isVisible());
    QCOMPARE(pupil::click(box), QString());
    // Selects what the box already holds, so that the entry replaces it instead of being added to
    // it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    switch (entry) {
    case Entry::Typed:
        pupil::typeKeys(box, text);
        break;
    case Entry::Pasted:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::Composed: {
        // An input method hands over the finished text in one go.
        QInputMethodEvent composed;
        // The text comes without key events, so what the box does to single keys does not apply
        // here. sendEvent() returns after the box has handled the event, and its text can be read
        // at once.
        composed.setCommitString(text);
        QApplication::sendEvent(box, &composed);
        break;
    }
    }
    // Compared with == and reported by length, as a failing QCOMPARE would try to print texts of
    // up to 32767 characters.
    QVERIFY2(box->text() == kept, qPrintable(QStringLiteral("the box holds %1 characters, not %2")
                                                 .arg(box->text().size())
                                                 .arg(kept.size())));
    // Drawn as a pupil would see it: layout of marks, joiners and broken pairs included.
    QVERIFY(!box->window()->grab().isNull());

    // The flag board's window is no DecodingWindow, so the cast below would give null for it.
    if (verdict == Verdict::NotJudged)
        return;
    auto *decoding = qobject_cast<DecodingWindow *>(box->window());
    // Read here and not at the opening, because the steps clicked through on the way may have
    // changed the score.
    const Score before = decoding->score();
    // Drops the messages from those earlier steps, so the comparison below sees what this one
    // click brings up.
    m_trainer->boxes.clear();
    QCOMPARE(pupil::click(decoding->nextButton(step)), QString());
    const bool right = verdict == Verdict::Right;
    QCOMPARE(m_trainer->boxes.boxes, QList<Message>{design::answerBox(right)});
    // A right answer adds a point. A wrong one costs a point at Variant I's first step and nothing
    // elsewhere: there a score of 0 becomes -1, while at step 2 it stays 0.
    const int change = right ? 1 : window == TextBox::Variant1 && step == 1 ? -1 : 0;
    QCOMPARE(decoding->score(), Score(before + change));
    // The window moves on after a wrong answer too, so a step gets one try.
    QCOMPARE(decoding->step(), step + 1);
    // The next word starts with an empty box; after the last one the box is gone.
    QVERIFY(step < 5 ? box->text().isEmpty() : box->isHidden());
}

QTEST_MAIN(HostileTextTest)
#include "tst_hostiletext.moc"
