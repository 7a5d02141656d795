// SPDX-License-Identifier: GPL-3.0-or-later
// Long random walks of pupil actions through both programs, compared after every action with a
// model of what the windows must show. RapidCheck draws the walks as sequences of its stateful
// commands; a failing walk is cut down to the shortest one found that still fails, and printed.
//
// VESTREL_WALK_ACTIONS  actions through the trainer (default 100000); the flag board gets a
//                       fifth as many
// VESTREL_WALK_SEED     replays the walks of a printed seed
// VESTREL_WALK_LENGTH   the longest single walk, from a fresh start (default 600)
// VESTREL_WALK_SHRINK   seconds to spend shortening a failing walk (default 120)
// RC_PARAMS             RapidCheck's "reproduce=..." that a failure prints replays that walk

#include "exitconfirmation.h"
#include "flagboardmodel.h"
#include "flagboardwindow.h"
#include "fonts.h"
#include "imagecontrol.h"
#include "messagerecorder.h"
#include "pupil.h"
#include "rowcontent.h"
#include "trainermodel.h"
#include "variantwindow.h"
#include "vestrelwindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

namespace {

// A long walk on demand outlasts QTest's five minutes per test function; CTest's timeout
// still guards the runs in CI.
[[maybe_unused]] const bool longWalksAllowed = [] {
    // This runs while static objects are initialised, before QTEST_MAIN's main() starts, so the
    // limit is in place before QTest reads it. The value is in milliseconds, 24 hours; one already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "86400000");
    return true;
}();

// Qt's warnings during a walk are failures, except those of the offscreen platform and of
// QTest about harmless keys that no widget wanted.
QStringList &warnings()
{
    // Made on first use and shared: the message handler appends to it, takeWarnings() empties it
    // after an action, and walk() clears it at the start.
    static QStringList list;
    return list;
}

// Installed by walk() for as long as its walks run. A message handler cannot fail a test at the
// place where the message arises, so it only stores the text; perform() turns it into a failure of
// the action just done. Nothing is printed meanwhile.
void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    for (const char *known :
         {"This plugin does not support", "not accepted by receiving widget", "XDG_RUNTIME_DIR"})
        if (message.contains(QLatin1String(known)))
            return;
    warnings() << message;
}

// After an action, let the windows paint, and let a window closed for good be deleted.
void settle()
{
    QCoreApplication::processEvents();
    // processEvents() leaves deletions asked for with deleteLater() waiting for an outer event
    // loop, so they are sent here explicitly, to all objects. Without this a closed window would
    // still be found by the views.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The controls of a window that the views read, looked up once per window.
struct Controls
{
    // Becomes null when the window is deleted, which also tells that the plain pointers below no
    // longer point to anything. A new window at the same address is therefore still seen as new.
    QPointer<QWidget> window;
    QList<QPushButton *> buttons;
    // Null, like the label, in a window that has no such control; read() then leaves their fields
    // at the defaults.
    QLineEdit *text = nullptr;
    QLabel *label = nullptr;
    QList<ImageControl *> row;
    QList<QWidget *> placed; // the client area's controls, with the places they first had
    QList<QRect> places;

    // Call it while the controls stand where they belong: the geometry found now is what moved()
    // compares with later. All that was known of an earlier window is dropped first.
    void lookUp(QWidget *top, bool answerRow)
    {
        *this = {};
        window = top;
        buttons = top->findChildren<QPushButton *>();
        text = top->findChild<QLineEdit *>(QStringLiteral("Text1"));
        label = top->findChild<QLabel *>(QStringLiteral("Label34"));
        // The slots are numbered from 1 without gaps, so the first missing name ends the row and
        // row[0] is Image1. Without an answer row the loop does not start.
        for (int k = 1; answerRow; ++k) {
            auto *slot = top->findChild<ImageControl *>(QStringLiteral("Image%1").arg(k));
            if (!slot)
                break;
            row << slot;
        }
        if (QWidget *client = top->findChild<QWidget *>(QStringLiteral("client"))) {
            // Only direct children are taken, so every stored geometry is relative to the client
            // area, and moving the window on the screen changes none of them. `places` runs
            // parallel to `placed`.
            placed = client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            for (QWidget *control : std::as_const(placed))
                places << control->geometry();
        }
    }

    // Controls never move: resizing a window moves and scales nothing.
    QString moved() const
    {
        // Names the first control that is out of place; a window without a client area has nothing
        // to compare and gives an empty string.
        for (qsizetype i = 0; i < placed.size(); ++i)
            if (placed[i]->geometry() != places[i])
                return placed[i]->objectName() + QStringLiteral(" of ") + window->objectName() +
                       QStringLiteral(" moved");
        return {};
    }
};

// Tells what a slot of the answer row shows as the name of the letter cell its picture comes from,
// empty for no picture. The other results are descriptions rather than cell names, so a wrong
// source shows up readably in the comparison with the model.
QString slotContent(const ImageControl *slot, const VariantWindow *window)
{
    if (slot->showsNoPicture())
        return {};
    const ImageControl *source = slot->shownSource();
    if (!source)
        return QStringLiteral("a copied picture");
    // A cell of the same name may exist in several windows, so the name alone would not reveal a
    // picture taken from another one.
    if (source->window() != slot->window())
        return QStringLiteral("foreign ") + source->objectName();
    if (!cellLetter(source, window))
        return QStringLiteral("not a letter cell: ") + source->objectName();
    return source->objectName();
}

// The window in `controls` must exist, as it is used without a check. Without `details` only its
// existence and visibility are filled in, and the rest of the view keeps its defaults.
WindowView read(const Controls &controls, bool details)
{
    QWidget *window = controls.window;
    WindowView view;
    view.exists = true;
    view.shown = window->isVisible();
    if (!details)
        return view;
    // isVisibleTo() tells whether a control would be seen if the window were, so a hidden window
    // still reports which of its buttons are hidden themselves. isVisible() would give false for
    // all of them.
    for (QPushButton *button : controls.buttons)
        if (button->isVisibleTo(window))
            view.buttons << button->objectName();
    // findChildren() returns the buttons in the order of the object tree; sorting makes the
    // comparison depend on the names alone.
    view.buttons.sort();
    const auto *variant = qobject_cast<const VariantWindow *>(window);
    if (variant)
        view.score = variant->score();
    if (controls.text) {
        view.text = controls.text->text();
        view.textShown = controls.text->isVisibleTo(window);
    }
    if (controls.label) {
        view.label = controls.label->text();
        view.labelShown = controls.label->isVisibleTo(window);
    }
    for (ImageControl *slot : controls.row) {
        view.row << slotContent(slot, variant);
        view.rowShown << slot->isVisibleTo(window);
    }
    return view;
}

// Asked after settle(), when an action should have left neither behind: a menu still open would
// take the mouse and keys of the next action.
QString noPopupOrBox()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return QStringLiteral("a popup stays open: ") + popup->objectName();
    if (QWidget *modal = QApplication::activeModalWidget())
        return QStringLiteral("a modal window stays open: ") + modal->objectName();
    return {};
}

// Emptying the list ties a warning to the action after which it is taken, and keeps it from being
// reported again after the next one.
QString takeWarnings()
{
    const QString all = warnings().join(QLatin1Char('\n'));
    warnings().clear();
    return all.isEmpty() ? QString() : QStringLiteral("Qt warned: ") + all;
}

// What the pupil found after one action, against what the model expects.
template <typename Model>
QString judge(const Model &expected, const QList<ShownBox> &boxes,
              const std::optional<ProgramView> &atEnd, const ProgramView &after)
{
    // All differences are gathered instead of stopping at the first, since a wrong box often
    // explains a wrong window. `expected` is the model after the action. When the program ended,
    // `after` shows the freshly restarted program, so expected.view() has to describe a fresh
    // start too, while viewAtEnd() describes the moment of the end.
    QStringList problems;
    if (const QString boxDiff = differences(expected.boxes(), boxes); !boxDiff.isEmpty())
        problems << boxDiff;
    if (expected.ended() != atEnd.has_value())
        problems << (expected.ended() ? QStringLiteral("the program did not end")
                                      : QStringLiteral("the program ended"));
    else if (atEnd)
        if (const QString endDiff = differences(expected.viewAtEnd(), *atEnd); !endDiff.isEmpty())
            problems << QStringLiteral("when the program ended:\n") + endDiff;
    if (const QString viewDiff = differences(expected.view(), after); !viewDiff.isEmpty())
        problems << viewDiff;
    return problems.join(QLatin1Char('\n'));
}

// The trainer, started as its main() starts it, with the boxes answered from the walk.
class TrainerUnderTest
{
public:
    TrainerUnderTest()
    {
        // Runs while a box is on the screen, so the view kept with the message shows the windows
        // behind it at that moment. Only visible windows are read in detail.
        m_boxes.whileShown = [this](const Message &message) {
            m_shown.append({message, view(true)});
        };
        // Takes the place of really ending the program: the end is recorded as a picture of all
        // windows, and the test process goes on. The handler that was set before is kept for the
        // destructor.
        m_previousEnd = setProgramEnd([this] { m_atEnd = view(false); });
        start();
    }
    ~TrainerUnderTest()
    {
        // The windows go first, while the handler is still this object's, so that an end reported
        // during their destruction does not reach the handler restored below.
        m_windows.reset();
        setProgramEnd(std::move(m_previousEnd));
    }
    TrainerUnderTest(const TrainerUnderTest &) = delete;
    TrainerUnderTest &operator=(const TrainerUnderTest &) = delete;

    // Checked once before a walk: if the fresh windows already differ from a fresh model, no
    // action is to blame.
    QString startsAs(const TrainerModel &model) { return differences(model.view(), view(false)); }

    // Does the action on the real windows and returns what is wrong, or an empty string.
    // `expected` already has the action applied. The checks go from cause to consequence, and a
    // later one runs only if the earlier ones found nothing.
    QString perform(const PupilAction &action, const TrainerModel &expected)
    {
        // Both are filled by the hooks while the action runs, so what the last action left must be
        // gone before it starts.
        m_shown.clear();
        m_atEnd.reset();
        m_boxes.answers = {action.answer};
        auto *window = qobject_cast<QMainWindow *>(m_windows->window(action.window));
        // The cast also gives null for a window that is not there, so one test covers a missing
        // window and one of another type.
        if (!window)
            return QStringLiteral("the window is not there");
        const QString failed = pupil::perform(window, action);
        settle();
        if (!failed.isEmpty())
            return failed;
        if (QString warned = takeWarnings(); !warned.isEmpty())
            return warned;
        QString problems;
        // The end was only recorded, so the windows still stand here. They must look exactly as
        // they did at that moment: any difference comes from code that went on after asking for
        // the end.
        if (m_atEnd) {
            // Nothing may run once the program has ended; then it starts afresh.
            if (const QString late = differences(*m_atEnd, view(false)); !late.isEmpty())
                problems = QStringLiteral("a step ran after the end:\n") + late;
            // The old windows are destroyed before the new ones are made, so the two sets never
            // exist side by side.
            m_windows.reset();
            start();
        }
        if (problems.isEmpty())
            problems = judge(expected, m_shown, m_atEnd, view(false));
        if (problems.isEmpty())
            problems = noPopupOrBox();
        // Entries of windows not yet made, or already deleted, have a null window and are passed
        // over; their control pointers must not be used.
        for (const Controls &controls : m_controls)
            if (problems.isEmpty() && controls.window)
                problems = controls.moved();
        return problems;
    }

private:
    void start()
    {
        m_windows = std::make_unique<WindowManager>(vestrelWindows());
        m_windows->show(Role::MainMenu);
        settle();
    }

    // A role without a window keeps a default view, in which it does not exist. With `shownOnly` a
    // hidden window is reported as hidden but not read further.
    ProgramView view(bool shownOnly)
    {
        ProgramView result;
        for (Role role : allRoles) {
            // The manager is null while it is being destroyed or replaced, and a hook may ask for
            // a view just then; the result is then a view without windows.
            QWidget *window = m_windows ? m_windows->window(role) : nullptr;
            if (!window)
                continue;
            Controls &controls = m_controls[size_t(role)];
            // True for a window seen for the first time, and for one made anew after a restart or
            // a close. The places of its controls are thus recorded at the first view that finds
            // it, before a later action can disturb them.
            if (controls.window != window)
                controls.lookUp(window,
                                TrainerModel::isDecoding(role) || TrainerModel::isEncoding(role));
            result.windows[size_t(role)] = read(controls, !shownOnly || window->isVisible());
        }
        return result;
    }

    MessageRecorder m_boxes;
    QList<ShownBox> m_shown;
    std::optional<ProgramView> m_atEnd;
    std::function<void()> m_previousEnd;
    std::unique_ptr<WindowManager> m_windows;
    // Indexed by the role's value, as result.windows is, so a new role needs room in both.
    std::array<Controls, 9> m_controls;
};

// pennard's window, made as its main() makes it.
class FlagBoardUnderTest
{
public:
    FlagBoardUnderTest()
    {
        // There is a single window, so it is read in full in every view, also behind a box.
        m_boxes.whileShown = [this](const Message &message) { m_shown.append({message, view()}); };
        m_previousEnd = setProgramEnd([this] { m_atEnd = view(); });
        start();
    }
    ~FlagBoardUnderTest()
    {
        m_window.reset();
        setProgramEnd(std::move(m_previousEnd));
    }
    FlagBoardUnderTest(const FlagBoardUnderTest &) = delete;
    FlagBoardUnderTest &operator=(const FlagBoardUnderTest &) = delete;

    QString startsAs(const FlagBoardModel &model) { return differences(model.view(), view()); }

    // The same order of checks as for the trainer, with the one window instead of a set of them.
    QString perform(const PupilAction &action, const FlagBoardModel &expected)
    {
        m_shown.clear();
        m_atEnd.reset();
        m_boxes.answers = {action.answer};
        const QString failed = pupil::perform(m_window.get(), action);
        settle();
        if (!failed.isEmpty())
            return failed;
        if (QString warned = takeWarnings(); !warned.isEmpty())
            return warned;
        QString problems;
        if (m_atEnd) {
            // A copy, since the allowance below must not change the view that judge() later
            // compares with the model's view at the end.
            ProgramView late = *m_atEnd;
            // A close from the title bar takes the window off the screen, and nothing else.
            if (action.kind == PupilAction::DesktopClose)
                late.windows[0].shown = false;
            if (const QString diff = differences(late, view()); !diff.isEmpty())
                problems = QStringLiteral("a step ran after the end:\n") + diff;
            // Between this and start() there is no window to read, so view() must not be called:
            // read() would use a null pointer.
            m_window.reset();
            start();
        }
        if (problems.isEmpty())
            problems = judge(expected, m_shown, m_atEnd, view());
        if (problems.isEmpty())
            problems = noPopupOrBox();
        if (problems.isEmpty())
            problems = m_controls.moved();
        return problems;
    }

private:
    void start()
    {
        m_window = std::make_unique<FlagBoardWindow>();
        m_window->show();
        // Looked up right after showing, so the recorded places are those of the shown window.
        // This window has no answer row to look for.
        m_controls.lookUp(m_window.get(), false);
        settle();
    }

    ProgramView view()
    {
        ProgramView result;
        result.windows[0] = read(m_controls, true);
        return result;
    }

    MessageRecorder m_boxes;
    QList<ShownBox> m_shown;
    std::optional<ProgramView> m_atEnd;
    std::function<void()> m_previousEnd;
    std::unique_ptr<FlagBoardWindow> m_window;
    Controls m_controls;
};

// Counts every action carried out, replays of a shortened walk included; walk() sets it to zero
// and uses it to decide when enough has been done.
qint64 actionsRun = 0;
// Set to zero by replay(), so the number in a failure message counts from the fresh start of that
// walk.
int actionInWalk = 0;

// How often the walks met what matters: each kind of box, program ends, finished tests. The
// summary shows that the walks get deep into every window.
QMap<QString, qint64> &coverage()
{
    static QMap<QString, qint64> counts;
    return counts;
}

// Counts from the model, before the real windows have been compared, so the action that fails is
// included.
template <typename Model> void count(const Model &expected)
{
    // In the order of the model's windows: the index into view.windows picks the name.
    static const char *const names[] = {"Form6", "Form1", "Form8", "Form5", "Form7",
                                        "Form2", "Form3", "Form4", "Form9"};
    // Boxes are grouped by the first 24 characters of their text, so messages that differ only
    // further on share one count.
    for (const ShownBox &box : expected.boxes())
        ++coverage()[box.message.text.left(24)];
    if (expected.ended())
        ++coverage()[QStringLiteral("program ended")];
    const ProgramView view = expected.view();
    for (size_t i = 0; i < view.windows.size(); ++i) {
        const QStringList &buttons = view.windows[i].buttons;
        // Looked at after every action, so the count is the number of actions after which a test
        // stands finished, not the number of tests finished.
        if (buttons.contains(QStringLiteral("Command14")) &&
            (buttons.contains(QStringLiteral("Command6")) ||
             buttons.contains(QStringLiteral("Command13"))))
            ++coverage()[QString::fromLatin1(names[i]) + QStringLiteral(" finished")];
    }
}

// One action of a walk: the model says whether it can be done and what it does; the pupil
// does it and the real windows must agree.
template <typename Model, typename Sut> class Step : public rc::state::Command<Model, Sut>
{
public:
    explicit Step(PupilAction action) : m_action(std::move(action)) {}

    // RC_PRE rejects the action without failing anything. Both RapidCheck, when drawing a walk,
    // and replay(), when running a shortened one, rely on this to leave out impossible actions.
    void checkPreconditions(const Model &model) const override { RC_PRE(model.allows(m_action)); }
    void apply(Model &model) const override { model.apply(m_action); }
    void run(const Model &model, Sut &sut) const override
    {
        // `model` is the state before the action, and replay() advances its own model only after
        // run() returns. The state to compare with therefore has to be made here, on a copy.
        Model expected = model;
        expected.apply(m_action);
        ++actionsRun;
        ++actionInWalk;
        count(expected);
        if (const QString problems = sut.perform(m_action, expected); !problems.isEmpty()) {
            std::ostringstream action;
            show(action);
            // RC_FAIL's own text would only repeat this line of code.
            throw rc::detail::CaseResult(rc::detail::CaseResult::Type::Failure,
                                         QStringLiteral("action %1 of the walk, %2:\n%3")
                                             .arg(actionInWalk)
                                             .arg(QString::fromStdString(action.str()), problems)
                                             .toStdString());
        }
    }
    void show(std::ostream &os) const override
    {
        const bool flagBoard = std::is_same_v<Model, FlagBoardModel>;
        os << m_action.describe(flagBoard ? "Form1" : nullptr).toStdString();
    }

private:
    PupilAction m_action;
};

using TrainerCommand = rc::state::Command<TrainerModel, TrainerUnderTest>;
using FlagBoardCommand = rc::state::Command<FlagBoardModel, FlagBoardUnderTest>;

// Generation helpers; they draw from RapidCheck and so run inside rc::gen::exec.
template <typename T> T pick(const QList<T> &items)
{
    // The upper bound is not drawn itself, so every index is valid; the list must not be empty,
    // for then there is nothing to draw from.
    return items[*rc::gen::inRange<qsizetype>(0, items.size())];
}

bool chance(int percent)
{
    // Draws 0 to 99, so chance(40) is true for 0 to 39, that is 40 times in a hundred; 0 never
    // holds and 100 always does.
    return *rc::gen::inRange(0, 100) < percent;
}

double fraction()
{
    // From 0 to 0.999 in steps of a thousandth; 1 is never reached.
    return *rc::gen::inRange(0, 1000) / 1000.0;
}

// What a keyboard types: Cyrillic and Latin letters (look-alikes among them), digits, blanks,
// punctuation, combining accents, direction marks, characters beyond the first plane.
const QStringList &typedCharacters()
{
    static const QStringList keys = [] {
        QStringList list = TextBoxModel::keys(
            QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
                           "aceopxyABEKMHOPCTXfilrsv019 .,-!?'\"\u00a0😀𝔸中بא"));
        // Each mark is an entry of its own, so randomText() can put it anywhere: at the start of a
        // text, after a blank or after another mark.
        for (char16_t mark : {u'\u0301', u'\u0306', u'\u200e', u'\u200f', u'\u202e', u'\ufeff'})
            list << QString(QChar(mark));
        return list;
    }();
    return keys;
}

// What a paste may bring besides: control characters, a NUL, line breaks.
const QStringList &pastedCharacters()
{
    static const QStringList keys = [] {
        QStringList list = typedCharacters();
        // Going through QChar keeps the NUL as a character of the string.
        for (char16_t control :
             {u'\0', u'\x01', u'\t', u'\n', u'\r', u'\x1b', u'\x7f', u'\u0085', u'\u2028'})
            list << QString(QChar(control));
        return list;
    }();
    return keys;
}

// `longest` counts entries picked, not UTF-16 units: a character beyond the first plane adds two
// units to the text. An empty text is among the results.
QString randomText(const QStringList &characters, int longest)
{
    QString text;
    const int length = *rc::gen::inRange(0, longest + 1);
    for (int i = 0; i < length; ++i)
        text += pick(characters);
    return text;
}

// The word to type, in any mix of cases, now and then with a slip that makes it wrong.
QString typedAnswer(const QString &word)
{
    QString text;
    for (QChar letter : word)
        text += chance(40) ? letter.toUpper() : letter;
    // The two strings run parallel: a Cyrillic letter and its Latin look-alike stand at the same
    // index.
    const QString latin = QStringLiteral("aeopcxyk");
    const QString cyrillic = QStringLiteral("аеорсхук");
    // Four of the twenty draws lead to a slip, so about four answers in five stay as the word is
    // written.
    switch (*rc::gen::inRange(0, 20)) {
    case 0:
        return text + QLatin1Char(' ');
    case 1:
        return QLatin1Char(' ') + text;
    case 2:
        // Swaps only the first letter that has a look-alike. In "слово" that is the "с", at index
        // 4 of the Cyrillic string, replaced by the Latin "c": the word looks the same but no
        // longer matches. The Latin letter is lower case even where the original was a capital. A
        // word without such letters comes back unchanged.
        for (qsizetype i = 0; i < text.size(); ++i)
            if (const qsizetype at = cyrillic.indexOf(text.at(i).toLower()); at >= 0)
                return text.left(i) + latin.at(at) + text.mid(i + 1);
        return text;
    case 3:
        return text.chopped(1);
    default:
        return text;
    }
}

QString longText()
{
    const QString word = pick(QStringList{QStringLiteral("архив"), QStringLiteral("ФАЙЛ"),
                                          QStringLiteral("x"), QStringLiteral("😀")});
    QString text;
    // The length is a minimum, as whole words are added until it is reached. With 33001 drawn and
    // a word of five letters, 6601 words give 33005 characters. The emoji, two units long, is
    // never cut in half this way.
    const qsizetype length = *rc::gen::inRange(33000, 40000);
    while (text.size() < length)
        text += word;
    return text;
}

// Draws one of the weighted choices.
template <typename Choice> Choice weighted(const QList<std::pair<int, Choice>> &choices)
{
    // With the weights 2 for A and 3 for B the total is 5. A draw of 3 is not below 2, so 2 is
    // taken off; the remaining 1 is below 3 and gives B. The total must be above zero.
    int total = 0;
    for (const auto &choice : choices)
        total += choice.first;
    int at = *rc::gen::inRange(0, total);
    for (const auto &choice : choices) {
        if (at < choice.first)
            return choice.second;
        at -= choice.first;
    }
    // Not reached with positive weights, as the draw is below their sum; it gives the function a
    // value on every path.
    return choices.last().second;
}

// What a walk may choose to do next. This is finer than the kinds of PupilAction: Button, Proceed,
// Cell and Other all become a click and differ in how the control is chosen, which lets each have
// its own weight.
enum class Pick {
    Button,
    Proceed,
    Space,
    Cell,
    Other,
    DoubleClick,
    Answer,
    Typing,
    Paste,
    LongPaste,
    Backspace,
    Clear,
    Menu,
    F3,
    AccessKey,
    Close,
    Harmless,
    Resize,
    Activate,
};

// Completes an action on the text box. `what` must be one of the text choices: everything not
// named in the switch ends as clearing the text. `word` matters only for an answer.
void fillText(PupilAction &action, Pick what, const QString &word)
{
    action.control = QStringLiteral("Text1");
    switch (what) {
    case Pick::Answer:
        action.kind = chance(80) ? PupilAction::ReplaceText : PupilAction::TypeText;
        // With no word asked for at the moment, a fixed one is typed, so that answers at the wrong
        // time are tried as well.
        action.text = typedAnswer(word.isEmpty() ? QStringLiteral("слово") : word);
        break;
    case Pick::Typing:
        action.kind = chance(70) ? PupilAction::TypeText : PupilAction::ReplaceText;
        action.text = randomText(typedCharacters(), 12);
        break;
    case Pick::Paste:
        action.kind = PupilAction::PasteText;
        action.text = randomText(pastedCharacters(), 20);
        break;
    case Pick::LongPaste:
        action.kind = PupilAction::PasteText;
        action.text = longText();
        break;
    case Pick::Backspace:
        action.kind = PupilAction::Backspace;
        action.count = *rc::gen::inRange(1, 6);
        break;
    default:
        action.kind = PupilAction::ClearText;
        break;
    }
}

rc::Gen<std::shared_ptr<const TrainerCommand>> trainerAction(const TrainerModel &model)
{
    // Shrinking removes actions; single actions stay as they were drawn.
    return rc::gen::noShrink(rc::gen::exec([model]() -> std::shared_ptr<const TrainerCommand> {
        // Most of the work happens in the variant windows.
        QList<Role> windows;
        // A window stands in the list as often as its weight says, so a plain pick() prefers the
        // heavier ones. With the main menu, one information window and one variant window shown
        // there are 4 + 1 + 8 = 13 entries, and the variant window gets 8 of 13 actions.
        for (Role role : model.shownWindows()) {
            const int weight = TrainerModel::isInformation(role) ? 1
                               : role == Role::MainMenu          ? 4
                                                                 : 8;
            for (int i = 0; i < weight; ++i)
                windows << role;
        }
        PupilAction action;
        action.window = pick(windows);
        action.x = fraction();
        action.y = fraction();
        action.alternative = chance(50);
        // Drawn for every action, whether or not a box comes up, since perform() hands it over
        // before the action is done.
        action.answer = chance(15) ? MessageAnswer::Yes : MessageAnswer::No;
        const Role role = action.window;
        const bool variant = TrainerModel::isDecoding(role) || TrainerModel::isEncoding(role);

        // The weights only count against each other. Take a variant window other than Variant1
        // with no text box, menu or resizing. Before its answer is ready the weights add up to
        // 941, with 500 for a cell and 80 for going on. Once it is ready they add up to 1461, with
        // 600 for going on: about 41 in a hundred instead of 9.
        QList<std::pair<int, Pick>> choices{{variant ? 150 : 400, Pick::Button},
                                            {30, Pick::Space},
                                            {60, Pick::Other},
                                            {40, Pick::DoubleClick},
                                            {30, Pick::Close},
                                            {20, Pick::Harmless},
                                            {10, Pick::Activate},
                                            {role == Role::Variant1 ? 60 : 20, Pick::F3}};
        if (variant)
            choices << std::pair{500, Pick::Cell}
                    << std::pair{model.answerReady(role) ? 600 : 80, Pick::Proceed}
                    << std::pair{1, Pick::AccessKey};
        // Choices are offered only where the window has something to do them on; for the menu this
        // also keeps pick() from being given an empty list.
        if (model.hasTextBox(role))
            choices << std::pair{200, Pick::Answer} << std::pair{60, Pick::Typing}
                    << std::pair{30, Pick::Paste} << std::pair{1, Pick::LongPaste}
                    << std::pair{30, Pick::Backspace} << std::pair{20, Pick::Clear};
        if (!model.menuEntries(role).isEmpty())
            choices << std::pair{role == Role::MainMenu ? 60 : 30, Pick::Menu};
        if (model.isResizable(role))
            choices << std::pair{10, Pick::Resize};

        const Pick what = weighted(choices);
        switch (what) {
        case Pick::Button:
        case Pick::Space:
            action.kind = what == Pick::Button ? PupilAction::Click : PupilAction::SpaceKey;
            action.control = pick(model.buttons(role));
            break;
        case Pick::Proceed: {
            // The button of the step, or the Result button once the test is done.
            QStringList onwards = model.buttons(role);
            // What is left must not be empty, so a variant window needs a visible button besides
            // these two whenever Proceed is chosen.
            onwards.removeAll(QStringLiteral("Command14"));
            onwards.removeAll(QStringLiteral("Command11"));
            action.kind = PupilAction::Click;
            action.control = pick(onwards);
            break;
        }
        case Pick::Cell: {
            action.kind = PupilAction::Click;
            const QString helpful = model.nextLetterCell(role);
            QStringList cells;
            // The comparison heeds case, so the one cell whose name begins with a small letter has
            // to be named separately, here and in Pick::Other.
            for (const QString &target : model.targets(role))
                if (target.startsWith(QLatin1String("Pic")) || target == QLatin1String("pic6"))
                    cells << target;
            // Purely random cells would hardly ever spell a word, and the steps behind it would
            // stay untested. At 92 in a hundred, five helpful picks in a row come about two times
            // in three; the rest tries wrong letters.
            action.control = !helpful.isEmpty() && chance(92) ? helpful : pick(cells);
            break;
        }
        case Pick::Other: {
            // Anything but a letter cell, which would spoil the word being built.
            QStringList others;
            for (const QString &target : model.targets(role))
                if (!target.startsWith(QLatin1String("Pic")) && target != QLatin1String("pic6"))
                    others << target;
            action.kind = PupilAction::Click;
            action.control = pick(others);
            break;
        }
        case Pick::DoubleClick:
            action.kind = PupilAction::DoubleClick;
            // Letter cells are among the targets here, so a double click may well spoil the word
            // being built.
            action.control = pick(model.targets(role));
            break;
        case Pick::Answer:
        case Pick::Typing:
        case Pick::Paste:
        case Pick::LongPaste:
        case Pick::Backspace:
        case Pick::Clear:
            fillText(action, what, model.wordToType(role));
            break;
        case Pick::Menu:
            action.kind = PupilAction::MenuEntry;
            action.control = pick(model.menuEntries(role));
            break;
        case Pick::F3:
            action.kind = PupilAction::F3;
            break;
        case Pick::AccessKey:
            action.kind = PupilAction::AccessKey;
            action.text = chance(50) ? QStringLiteral("Д") : QStringLiteral("В");
            break;
        case Pick::Close:
            action.kind = PupilAction::DesktopClose;
            break;
        case Pick::Harmless:
            action.kind = PupilAction::HarmlessKey;
            // `count` means something different for each kind of action: here it is the index of a
            // key, for Backspace a number of presses, and for Resize one of two values.
            action.count = *rc::gen::inRange(0, pupil::harmlessKeyCount());
            break;
        case Pick::Resize:
            action.kind = PupilAction::Resize;
            action.count = *rc::gen::inRange(0, 2);
            break;
        case Pick::Activate:
            action.kind = PupilAction::Activate;
            break;
        }
        return std::make_shared<const Step<TrainerModel, TrainerUnderTest>>(action);
    }));
}

// The model's state is not needed: the lists of controls are static and the weights fixed. Whether
// an action can be done is still checked by Step.
rc::Gen<std::shared_ptr<const FlagBoardCommand>> flagBoardAction(const FlagBoardModel &)
{
    return rc::gen::noShrink(rc::gen::exec([]() -> std::shared_ptr<const FlagBoardCommand> {
        PupilAction action;
        action.x = fraction();
        action.y = fraction();
        action.alternative = chance(50);
        action.answer = chance(20) ? MessageAnswer::Yes : MessageAnswer::No;
        // The weights add up to 941, so a long paste, slow for a window to handle, comes about
        // once in 941 actions: some 21 times in the default 20000.
        const Pick what = weighted<Pick>({{200, Pick::Button},
                                          {30, Pick::Space},
                                          {200, Pick::Cell},
                                          {60, Pick::Other},
                                          {60, Pick::DoubleClick},
                                          {60, Pick::Menu},
                                          {100, Pick::Typing},
                                          {60, Pick::Answer},
                                          {40, Pick::Paste},
                                          {1, Pick::LongPaste},
                                          {40, Pick::Backspace},
                                          {20, Pick::Clear},
                                          {30, Pick::Harmless},
                                          {20, Pick::Resize},
                                          {10, Pick::Activate},
                                          {10, Pick::Close}});
        const QStringList targets = FlagBoardModel::targets();
        switch (what) {
        case Pick::Button:
        case Pick::Space:
            action.kind = what == Pick::Button ? PupilAction::Click : PupilAction::SpaceKey;
            action.control = pick(FlagBoardModel::buttons());
            break;
        case Pick::Cell:
            action.kind = PupilAction::Click;
            // Pic1 to Pic33, as the upper bound is left out.
            action.control = QStringLiteral("Pic%1").arg(*rc::gen::inRange(1, 34));
            break;
        case Pick::Other:
        case Pick::DoubleClick:
            action.kind = what == Pick::Other ? PupilAction::Click : PupilAction::DoubleClick;
            action.control = pick(targets);
            break;
        case Pick::Menu:
            action.kind = PupilAction::MenuEntry;
            action.control = pick(FlagBoardModel::menuEntries());
            break;
        case Pick::Harmless:
            action.kind = PupilAction::HarmlessKey;
            action.count = *rc::gen::inRange(0, pupil::harmlessKeyCount());
            break;
        case Pick::Resize:
            action.kind = PupilAction::Resize;
            action.count = *rc::gen::inRange(0, 2);
            break;
        case Pick::Activate:
            action.kind = PupilAction::Activate;
            break;
        case Pick::Close:
            action.kind = PupilAction::DesktopClose;
            break;
        default:
            // The remaining choices in the list above are all text choices, as fillText()
            // requires. The word to answer with is the same every time.
            fillText(action, what, QStringLiteral("флаг"));
            break;
        }
        return std::make_shared<const Step<FlagBoardModel, FlagBoardUnderTest>>(action);
    }));
}

quint64 seedFromEnvironment()
{
    bool ok = false;
    // Base 0 takes the notation from the prefix: 0x for hexadecimal, a leading 0 for octal. An
    // unset or unreadable value gives a random seed, drawn separately for each of the two test
    // functions.
    const quint64 seed = qEnvironmentVariable("VESTREL_WALK_SEED").toULongLong(&ok, 0);
    return ok ? seed : QRandomGenerator::global()->generate64();
}

qint64 numberFromEnvironment(const char *name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    // Zero and negative numbers count as not set, so the callers can divide by the result.
    return ok && value > 0 ? value : fallback;
}

template <typename Model, typename Sut>
using Walk = std::vector<std::shared_ptr<const rc::state::Command<Model, Sut>>>;

// Runs a walk from a fresh start, leaving out actions that its shortened form no longer
// allows; returns why it failed, with the actions run up to the failing one in `ran`.
template <typename Model, typename Sut>
std::optional<std::string> replay(const Walk<Model, Sut> &walk, Walk<Model, Sut> &ran)
{
    ran.clear();
    // Model and windows both begin anew, which makes a replay depend on the walk alone. The
    // windows live until the function returns, also when it returns early with a failure.
    Model model;
    Sut sut;
    // A failure here leaves `ran` empty: it takes no action at all to reproduce it.
    if (const QString problems = sut.startsAs(model); !problems.isEmpty())
        return problems.toStdString();
    actionInWalk = 0;
    for (const auto &action : walk) {
        // Leaving out an earlier action may have closed the window or hidden the button that this
        // one needs. It is skipped rather than counted as a failure.
        if (!rc::state::isValidCommand(*action, model))
            continue;
        // Added before it runs, so that the failing action is the last one in the list.
        ran.push_back(action);
        try {
            action->run(model, sut);
        } catch (const rc::detail::CaseResult &result) {
            return result.description;
        }
        // Only now, as run() expects the model as it was before the action.
        action->apply(model);
    }
    return std::nullopt;
}

// Delta debugging: leaves out ever smaller parts of a failing walk for as long as it still
// fails, within a time limit. RapidCheck's own shrinking tries every stretch of a walk from
// the longest down, which is more replays than a GUI walk can afford.
template <typename Model, typename Sut>
std::pair<Walk<Model, Sut>, std::string> shorten(Walk<Model, Sut> walk, std::string why)
{
    // The time is checked between replays, so one that has begun is finished even if it passes the
    // limit.
    const qint64 limit = numberFromEnvironment("VESTREL_WALK_SHRINK", 120) * 1000;
    QElapsedTimer clock;
    clock.start();
    size_t parts = 2;
    while (walk.size() > 1 && clock.elapsed() < limit) {
        // Rounded up, so that `parts` steps cover the whole walk. Ten actions in two parts are cut
        // by five. If neither half can go, four parts of three are tried, at 0, 3, 6 and 9, the
        // last holding a single action.
        const size_t part = (walk.size() + parts - 1) / parts;
        bool shorter = false;
        for (size_t from = 0; from < walk.size() && !shorter && clock.elapsed() < limit;
             from += part) {
            Walk<Model, Sut> candidate(walk.begin(), walk.begin() + qsizetype(from));
            candidate.insert(candidate.end(),
                             walk.begin() + qsizetype(std::min(from + part, walk.size())),
                             walk.end());
            Walk<Model, Sut> ran;
            // Any failure counts, even one with another message than the first, and `why` follows
            // it. `ran` is kept rather than the candidate: it ends at the failing action and lacks
            // the skipped ones, so it may be shorter still.
            if (const auto failed = replay(candidate, ran)) {
                walk = std::move(ran);
                why = *failed;
                shorter = true;
            }
        }
        // After a success one part is gone, so one part fewer keeps the size of the cuts about the
        // same. Without one the cuts are halved. Once there are as many parts as actions, every
        // single action has been tried in vain and the search is over.
        if (shorter)
            parts = std::max<size_t>(parts - 1, 2);
        else if (parts >= walk.size())
            break;
        else
            parts = std::min(parts * 2, walk.size());
    }
    return {std::move(walk), std::move(why)};
}

// Runs walks from fresh starts until `actions` actions are done. RapidCheck draws the walks,
// each round of them with a seed derived from `seed`, so that the printed seed replays every
// round; a failing walk is then shortened and printed.
template <typename Model, typename Sut, typename Generate>
bool walk(const char *name, quint64 seed, qint64 actions, Generate generate)
{
    const int longest = int(numberFromEnvironment("VESTREL_WALK_LENGTH", 600));
    QElapsedTimer clock;
    clock.start();
    actionsRun = 0;
    warnings().clear();
    // Stays in place during the shortening too, since a walk that failed by a warning can only
    // fail again while warnings are collected.
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    std::optional<std::pair<Walk<Model, Sut>, std::string>> failure;
    // A walk is not cut off when the number is reached, so somewhat more actions may be run. With
    // 100000 actions to go and walks of up to 600, the estimate below is 667 walks, held to 100
    // for the round; with 1000 to go it is 7.
    for (int round = 0; !failure && actionsRun < actions; ++round) {
        rc::detail::TestParams params;
        // Round 0 uses the seed itself. The multiplier is odd and unsigned arithmetic wraps
        // around, so no two rounds get the same seed.
        params.seed = seed + quint64(round) * 0x9e3779b97f4a7c15ull;
        params.maxSize = longest;
        // shorten() does this work afterwards, and without RapidCheck's own replays the property
        // is not run again after its failure.
        params.disableShrinking = true;
        // About a quarter of the longest walk, on average, per walk.
        params.maxSuccess =
            int(qBound(qint64(1), (actions - actionsRun) * 4 / longest + 1, qint64(100)));
        rc::detail::TestMetadata metadata;
        metadata.id = metadata.description = name;
        // The result is not looked at, since `failure` carries the outcome out of the lambda.
        rc::detail::checkTestable(
            [&] {
                const auto walked = *rc::state::gen::commands(Model(), generate);
                Walk<Model, Sut> ran;
                if (const auto why = replay(walked, ran)) {
                    // Stored before RC_FAIL, which leaves the lambda by an exception. The failure
                    // is what stops RapidCheck from drawing further walks in this round.
                    failure.emplace(std::move(ran), *why);
                    RC_FAIL(*why);
                }
            },
            metadata, params);
        if (failure) {
            // Printed before the shortening, whose replays add to the number of actions.
            std::cerr << name << ": a walk failed after " << actionsRun << " actions in "
                      << clock.elapsed() / 1000.0 << " s, in round " << round << " of seed " << seed
                      << std::endl;
            const auto [shortest, why] = shorten(std::move(failure->first), failure->second);
            std::cerr << name << ": the shortest failing walk found, " << shortest.size()
                      << " actions from a fresh start:\n";
            for (size_t i = 0; i < shortest.size(); ++i) {
                std::cerr << "  " << i + 1 << ". ";
                shortest[i]->show(std::cerr);
                std::cerr << '\n';
            }
            std::cerr << why << std::endl;
        }
    }
    // Put back before the summary: collectWarnings() drops information messages, and qInfo() would
    // print nothing.
    qInstallMessageHandler(previous);
    QStringList met;
    for (auto it = coverage().cbegin(); it != coverage().cend(); ++it)
        met << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    // The counts are shared by both test functions, so the next one must start from none.
    coverage().clear();
    qInfo("%s met: %s", name, qPrintable(met.join(QStringLiteral(", "))));
    qInfo("%s: %lld actions in %.1f s, seed %llu (VESTREL_WALK_SEED replays it)", name, actionsRun,
          clock.elapsed() / 1000.0, seed);
    return !failure;
}

} // namespace

class RandomWalkTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Done once before both walks, so every window they make finds the fonts already
        // substituted.
        installFontSubstitutions();
        // As the trainer's main() does: hiding the main menu must not end anything.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void trainerWalk()
    {
        const qint64 actions = numberFromEnvironment("VESTREL_WALK_ACTIONS", 100000);
        // Kept in a variable because the commas between the template arguments would split the
        // argument of the QVERIFY macro.
        const bool passed = walk<TrainerModel, TrainerUnderTest>("trainer", seedFromEnvironment(),
                                                                 actions, trainerAction);
        QVERIFY(passed);
    }

    void flagBoardWalk()
    {
        // With fewer than five actions asked for, the division gives 0. The walk would then run no
        // round and pass without testing anything, so at least one action is asked for below.
        const qint64 actions = numberFromEnvironment("VESTREL_WALK_ACTIONS", 100000) / 5;
        const bool passed = walk<FlagBoardModel, FlagBoardUnderTest>(
            "flag board", seedFromEnvironment(), qMax<qint64>(actions, 1), flagBoardAction);
        QVERIFY(passed);
    }
};

QTEST_MAIN(RandomWalkTest)
#include "tst_randomwalk.moc"
