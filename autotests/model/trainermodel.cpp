// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainermodel.h"

#include "designvalues.h"

namespace {

// Step k (1 to 5) of a variant window's word chain.
const design::Step &stepOf(Role role, int step)
{
    return design::chain(role)[step - 1];
}

// The whole text, lower-cased, against the word: so each character must be the word's letter
// in lower or upper case, and nothing else may stand before, after or between them.
bool isRightAnswer(const QString &typed, const QString &word)
{
    if (typed.size() != word.size())
        return false;
    for (qsizetype i = 0; i < word.size(); ++i)
        if (typed.at(i) != word.at(i) && typed.at(i) != word.at(i).toUpper())
            return false;
    return true;
}

QStringList letterCells()
{
    QStringList cells;
    for (QChar letter : design::alphabetWithYo())
        if (letter != u'Ё')
            cells << TrainerModel::cellOf(letter);
    return cells;
}

QChar letterOfCell(const QString &cell)
{
    for (QChar letter : design::alphabetWithYo())
        if (letter != u'Ё' && TrainerModel::cellOf(letter) == cell)
            return letter;
    return {};
}

int fillableSlots(Role role)
{
    return role == Role::Variant3 ? 9 : 8;
}

} // namespace

TrainerModel::TrainerModel()
{
    start();
}

bool TrainerModel::isInformation(Role role)
{
    return role == Role::Help || role == Role::About || role == Role::Authors ||
           role == Role::Biography;
}

QString TrainerModel::cellOf(QChar letter)
{
    return design::cellName(letter);
}

QList<Role> TrainerModel::shownWindows() const
{
    QList<Role> shown;
    for (Role role : allRoles)
        if (window(role).shown)
            shown << role;
    return shown;
}

QStringList TrainerModel::buttons(Role role) const
{
    QStringList names;
    if (!window(role).exists)
        return names;
    if (role == Role::MainMenu) {
        names << QStringLiteral("Command1") << QStringLiteral("Command5");
        if (m_revealed)
            names << QStringLiteral("Command2") << QStringLiteral("Command3")
                  << QStringLiteral("Command4");
    } else if (isDecoding(role)) {
        const int step = decoding(role).step;
        names << QStringLiteral("Command14")
              << (step <= 5 ? design::stepButtons(role)[step - 1] : QStringLiteral("Command6"));
    } else if (isEncoding(role)) {
        const int step = encoding(role).step;
        names << QStringLiteral("Command14");
        if (step <= 5)
            names << design::stepButtons(role)[step - 1] << QStringLiteral("Command11");
        else
            names << QStringLiteral("Command13");
    } else {
        names << QStringLiteral("Command1");
    }
    names.sort();
    return names;
}

QStringList TrainerModel::targets(Role role) const
{
    // The letter board's cells and labels, in board order.
    static const QStringList board = [] {
        QStringList names;
        for (const QString &cell : letterCells())
            names << cell << QStringLiteral("Label") + cell.mid(3);
        return names << QStringLiteral("pic7") << QStringLiteral("picz");
    }();
    static const QStringList slotNames = [] {
        QStringList names;
        for (int k = 1; k <= 10; ++k)
            names << QStringLiteral("Image%1").arg(k);
        return names;
    }();

    QStringList names{QStringLiteral("client")};
    if (role == Role::MainMenu)
        return names << QStringLiteral("Image1");
    if (isInformation(role)) {
        const int labels = role == Role::Help      ? 4
                           : role == Role::About   ? 3
                           : role == Role::Authors ? 2
                                                   : 8;
        for (int i = 1; i <= labels; ++i)
            names << QStringLiteral("Label%1").arg(i);
        return names;
    }
    names << board;
    if (isDecoding(role)) {
        const Decoding &d = decoding(role);
        for (size_t k = 0; k < d.rowShown.size(); ++k)
            if (d.rowShown[k])
                names << slotNames[qsizetype(k)];
        if (d.textShown)
            names << QStringLiteral("Text1");
    } else {
        names << slotNames.first(role == Role::Variant3 ? 10 : 8);
        if (encoding(role).labelShown)
            names << QStringLiteral("Label34");
    }
    return names;
}

bool TrainerModel::hasTextBox(Role role) const
{
    return isDecoding(role) && window(role).shown && decoding(role).textShown;
}

QStringList TrainerModel::menuEntries(Role role) const
{
    if (role == Role::MainMenu)
        return {QStringLiteral("mnu33"), QStringLiteral("mnu55"), QStringLiteral("mnu54"),
                QStringLiteral("mnu65")};
    if (role == Role::Variant1)
        return {QStringLiteral("mmu10")};
    return {};
}

bool TrainerModel::isResizable(Role role) const
{
    return role == Role::Variant12 || isEncoding(role) || role == Role::Biography;
}

QString TrainerModel::wordToType(Role role) const
{
    if (!isDecoding(role) || decoding(role).step > 5)
        return {};
    return stepOf(role, decoding(role).step).text;
}

QString TrainerModel::nextLetterCell(Role role) const
{
    if (!isEncoding(role) || encoding(role).step > 5)
        return {};
    const Encoding &e = encoding(role);
    const QString &word = stepOf(role, e.step).letters;
    for (int k = 0; k < fillableSlots(role); ++k)
        if (e.row[size_t(k)].isNull())
            return k < word.size() ? cellOf(word.at(k)) : QString();
    return {};
}

bool TrainerModel::answerReady(Role role) const
{
    if (isDecoding(role))
        return decoding(role).step <= 5 &&
               isRightAnswer(decoding(role).text.text(), wordToType(role));
    if (!isEncoding(role) || encoding(role).step > 5)
        return false;
    const Encoding &e = encoding(role);
    const QString &word = stepOf(role, e.step).letters;
    for (qsizetype i = 0; i < word.size(); ++i)
        if (e.row[size_t(i)] != word.at(i))
            return false;
    return true;
}

bool TrainerModel::allows(const PupilAction &action) const
{
    const Role role = action.window;
    if (!window(role).shown)
        return false;
    switch (action.kind) {
    case PupilAction::Click:
        return buttons(role).contains(action.control) || targets(role).contains(action.control);
    case PupilAction::DoubleClick:
        return targets(role).contains(action.control);
    case PupilAction::SpaceKey:
        return buttons(role).contains(action.control);
    case PupilAction::MenuEntry:
        return menuEntries(role).contains(action.control);
    case PupilAction::TypeText:
    case PupilAction::PasteText:
    case PupilAction::ReplaceText:
    case PupilAction::Backspace:
    case PupilAction::ClearText:
        return hasTextBox(role) && action.control == QStringLiteral("Text1");
    case PupilAction::Resize:
        return isResizable(role);
    case PupilAction::AccessKey:
    case PupilAction::F3:
    case PupilAction::HarmlessKey:
    case PupilAction::DesktopClose:
    case PupilAction::Activate:
        return true;
    }
    return false;
}

void TrainerModel::apply(const PupilAction &action)
{
    m_boxes.clear();
    m_answers = {action.answer};
    m_ended = false;
    const Role role = action.window;
    switch (action.kind) {
    case PupilAction::Click:
    case PupilAction::DoubleClick: // a double click counts as one click
    case PupilAction::SpaceKey:
        click(role, action.control);
        break;
    case PupilAction::AccessKey:
        if (action.text == QStringLiteral("Д") && isDecoding(role) && decoding(role).step <= 5)
            next(role, decoding(role).step);
        else if (action.text == QStringLiteral("В") && isEncoding(role) && encoding(role).step <= 5)
            forward(role, encoding(role).step);
        break;
    case PupilAction::F3:
        if (role == Role::Variant1)
            openSecondTest();
        break;
    case PupilAction::MenuEntry:
        if (action.control == QStringLiteral("mnu33"))
            show(Role::Authors);
        else if (action.control == QStringLiteral("mnu55"))
            show(Role::Help);
        else if (action.control == QStringLiteral("mnu54"))
            show(Role::About);
        else if (action.control == QStringLiteral("mnu65"))
            show(Role::Biography);
        else if (action.control == QStringLiteral("mmu10"))
            openSecondTest();
        break;
    case PupilAction::TypeText:
        decoding(role).text.type(action.text);
        break;
    case PupilAction::PasteText:
        decoding(role).text.paste(action.text);
        break;
    case PupilAction::ReplaceText:
        decoding(role).text.replace(action.text);
        break;
    case PupilAction::Backspace:
        decoding(role).text.backspace(action.count);
        break;
    case PupilAction::ClearText:
        decoding(role).text.clear();
        break;
    case PupilAction::DesktopClose:
        desktopClose(role);
        break;
    case PupilAction::HarmlessKey:
    case PupilAction::Resize:
    case PupilAction::Activate:
        break;
    }
}

ProgramView TrainerModel::view(bool shownOnly) const
{
    ProgramView result;
    for (Role role : allRoles) {
        const Window &w = window(role);
        WindowView &v = result.windows[size_t(role)];
        v.exists = w.exists;
        v.shown = w.shown;
        if (!w.exists || (shownOnly && !w.shown))
            continue;
        v.buttons = buttons(role);
        if (isDecoding(role)) {
            const Decoding &d = decoding(role);
            v.score = d.score;
            v.text = d.text.text();
            v.textShown = d.textShown;
            for (size_t k = 0; k < d.row.size(); ++k) {
                v.row << (d.row[k].isNull() ? QString() : cellOf(d.row[k]));
                v.rowShown << d.rowShown[k];
            }
        } else if (isEncoding(role)) {
            const Encoding &e = encoding(role);
            v.score = e.score;
            v.label = e.label;
            v.labelShown = e.labelShown;
            const size_t count = role == Role::Variant3 ? 10 : 8;
            for (size_t k = 0; k < count; ++k) {
                v.row << (e.row[k].isNull() ? QString() : cellOf(e.row[k]));
                v.rowShown << true; // the row is visible in every state
            }
        }
    }
    return result;
}

void TrainerModel::start()
{
    m_windows = {};
    m_revealed = false;
    m_decoding = {};
    m_encoding = {};
    show(Role::MainMenu);
}

void TrainerModel::show(Role role)
{
    Window &w = window(role);
    if (!w.exists) {
        w.exists = true;
        load(role);
    }
    w.shown = true;
}

void TrainerModel::hide(Role role)
{
    window(role).shown = false;
}

void TrainerModel::load(Role role)
{
    if (isDecoding(role)) {
        Decoding &d = decoding(role);
        d.rowShown.fill(false);
        d.score = 0;
        box(design::hintBox(role));
        d.textShown = true;
        d.step = 1;
        const QString word = stepOf(role, 1).letters;
        for (qsizetype k = 0; k < word.size(); ++k) {
            d.row[size_t(k)] = word.at(k);
            d.rowShown[size_t(k)] = true;
        }
    } else if (isEncoding(role)) {
        Encoding &e = encoding(role);
        e.score = 0;
        box(design::hintBox(role));
        e.step = 1;
        e.row = {};
        e.label = stepOf(role, 1).text;
        e.labelShown = true;
    }
    // The main menu's load steps only set the visibility its buttons start with, and the
    // information windows' only fill their labels.
}

void TrainerModel::box(const Message &message)
{
    m_boxes.append({message, view(true)});
}

MessageAnswer TrainerModel::ask(const Message &message)
{
    box(message);
    return m_answers.isEmpty() ? MessageAnswer::No : m_answers.takeFirst();
}

void TrainerModel::askToExit()
{
    if (ask(design::exitConfirmation()) == MessageAnswer::No)
        return;
    m_viewAtEnd = view();
    m_ended = true;
    start();
}

void TrainerModel::leave(Role role)
{
    show(Role::MainMenu);
    hide(role);
}

void TrainerModel::click(Role role, const QString &control)
{
    if (role == Role::MainMenu) {
        if (control == QStringLiteral("Command1")) {
            m_revealed = true;
        } else if (control == QStringLiteral("Command5")) {
            askToExit();
        } else if (control.startsWith(QStringLiteral("Command"))) {
            const Role variant = control == QStringLiteral("Command2")   ? Role::Variant1
                                 : control == QStringLiteral("Command3") ? Role::Variant2
                                                                         : Role::Variant3;
            show(variant);
            hide(Role::MainMenu);
        }
        return;
    }
    if (isInformation(role)) {
        if (control == QStringLiteral("Command1"))
            leave(role);
        return;
    }
    if (control == QStringLiteral("Command14")) {
        leave(role);
        return;
    }
    const bool placesLetters = role != Role::Variant12;
    if (const QChar letter = letterOfCell(control); !letter.isNull()) {
        if (placesLetters)
            place(role, letter);
    } else if (control == QStringLiteral("pic7")) {
        if (placesLetters)
            place(role, QChar());
    } else if (isDecoding(role)) {
        const int step = decoding(role).step;
        if (control == QStringLiteral("Command6"))
            box(design::resultBox(decoding(role).score));
        else if (step <= 5 && control == design::stepButtons(role)[step - 1])
            next(role, step);
    } else {
        Encoding &e = encoding(role);
        if (control == QStringLiteral("Command11")) {
            for (int k = 0; k < fillableSlots(role); ++k)
                e.row[size_t(k)] = QChar();
        } else if (control == QStringLiteral("Command13")) {
            box(design::resultBox(e.score));
        } else if (e.step <= 5 && control == design::stepButtons(role)[e.step - 1]) {
            forward(role, e.step);
        }
    }
}

void TrainerModel::place(Role role, QChar letter)
{
    QChar *row = isDecoding(role) ? decoding(role).row.data() : encoding(role).row.data();
    for (int k = 0; k < fillableSlots(role); ++k) {
        if (row[k].isNull()) {
            row[k] = letter; // pic7's empty picture leaves the slot empty
            return;
        }
    }
    box(design::noRoomBox());
}

void TrainerModel::next(Role role, int step)
{
    Decoding &d = decoding(role);
    const bool right = isRightAnswer(d.text.text(), stepOf(role, step).text);
    box(design::answerBox(right));
    if (right)
        ++d.score;
    else if (step == 1 && role == Role::Variant1)
        --d.score;

    if (step < 5) {
        const QString word = stepOf(role, step + 1).letters;
        for (qsizetype k = 0; k < word.size(); ++k)
            d.row[size_t(k)] = word.at(k);
        if (role == Role::Variant1) {
            d.rowShown[4] = true;
            for (size_t k = 5; k < 8; ++k)
                d.rowShown[k] = false;
        } else {
            for (size_t k = 0; k < 8; ++k)
                d.rowShown[k] = qsizetype(k) < word.size();
        }
        d.text.clear();
        d.step = step + 1;
    } else {
        if (role == Role::Variant12)
            d.text.clear();
        d.textShown = false;
        d.rowShown.fill(false);
        d.step = 6;
    }
}

void TrainerModel::forward(Role role, int step)
{
    Encoding &e = encoding(role);
    const QString &word = stepOf(role, step).letters;
    bool right = true;
    for (qsizetype i = 0; i < word.size(); ++i)
        right = right && e.row[size_t(i)] == word.at(i);
    box(design::answerBox(right));
    if (right)
        ++e.score;
    for (int k = 0; k < fillableSlots(role); ++k)
        e.row[size_t(k)] = QChar();
    if (step < 5) {
        e.label = stepOf(role, step + 1).text;
        e.step = step + 1;
    } else {
        e.labelShown = false;
        e.step = 6;
    }
}

void TrainerModel::openSecondTest()
{
    decoding(Role::Variant1).score = 0;
    show(Role::Variant12);
    hide(Role::Variant1);
}

void TrainerModel::desktopClose(Role role)
{
    if (role == Role::MainMenu) {
        // The main menu has no close button; the desktop's close keystroke asks as its exit
        // button does.
        askToExit();
    } else if (role == Role::Biography) {
        window(role) = {};
    } else {
        // Every other window leaves as its exit or Close button does, so that something stays
        // on screen.
        leave(role);
    }
}
