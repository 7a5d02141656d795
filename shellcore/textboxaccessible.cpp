// SPDX-License-Identifier: GPL-3.0-or-later
#include "textboxaccessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QValidator>

namespace {

// Answers a screen reader's questions about a QLineEdit and carries out its edits, keeping no copy
// of the text: each answer is read from the box when asked. installTextBoxAccessibility()
// registers the factory, Qt calls it for a widget, and interface_cast() then hands out the text
// and editing sides of the one object. What is read out passes through readable(), so a box that
// hides its typing gives stars or nothing. An end offset is the first character not included.
QAccessibleInterface *textBoxInterface(const QString &className, QObject *object)
{
    auto *box = qobject_cast<QLineEdit *>(object);
    // Qt asks with the object's class name and then with each base's, so a subclass gets here as
    // QLineEdit unless a factory answers for its own name first.
    if (!box || className != QLatin1String(QLineEdit::staticMetaObject.className()))
        return nullptr;
    return new TextBoxAccessible(box);
}

} // namespace

TextBoxAccessible::TextBoxAccessible(QLineEdit *box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit *TextBoxAccessible::box() const
{
    return static_cast<QLineEdit *>(widget());
}

bool TextBoxAccessible::readable() const
{
    return box()->echoMode() == QLineEdit::Normal;
}

QString TextBoxAccessible::text(QAccessible::Text t) const
{
    QString result;
    if (t == QAccessible::Value) {
        // A password of three letters reads as "***"; with NoEcho the result stays empty and the
        // base class answers.
        if (readable())
            result = box()->text();
        else if (box()->echoMode() != QLineEdit::NoEcho)
            result.fill(QLatin1Char('*'), box()->text().size());
    }
    if (result.isEmpty())
        result = QAccessibleWidget::text(t);
    // The placeholder is the last resort, so a description set on the box, as ScreenReader::tell()
    // does, comes first.
    if (result.isEmpty() && t == QAccessible::Description)
        result = box()->placeholderText();
    return result;
}

void TextBoxAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    QString wanted = text;
    if (const QValidator *validator = box()->validator()) {
        int position = 0;
        // The validator may rewrite wanted, and the rewritten text is what the box gets.
        // Intermediate is refused like Invalid, since no more typing follows to complete it.
        if (validator->validate(wanted, position) != QValidator::Acceptable)
            return;
    }
    box()->setText(wanted);
}

QAccessible::State TextBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = box()->isReadOnly();
    state.passwordEdit = !readable();
    state.selectableText = true;
    return state;
}

void *TextBoxAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // Each interface is a separate base with its own address inside the object, and the caller
    // casts the void pointer straight back to it, so plain this would not do.
    switch (t) {
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface *>(this);
    case QAccessible::EditableTextInterface:
        return static_cast<QAccessibleEditableTextInterface *>(this);
    default:
        return QAccessibleWidget::interface_cast(t);
    }
}

void TextBoxAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0)
        return;
    // With nothing selected both are -1, which the Linux bridge answers with the caret's place.
    *startOffset = box()->selectionStart();
    *endOffset = *startOffset + box()->selectionLength();
}

int TextBoxAccessible::selectionCount() const
{
    return box()->hasSelectedText() ? 1 : 0;
}

void TextBoxAccessible::addSelection(int startOffset, int endOffset)
{
    // A text box holds one selection: a new one takes its place.
    setSelection(0, startOffset, endOffset);
}

void TextBoxAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        box()->deselect();
}

void TextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The box wants a length: offsets 2 and 5 select three characters. An end before the start
    // gives a negative length, which selects backwards.
    if (selectionIndex == 0)
        box()->setSelection(startOffset, endOffset - startOffset);
}

int TextBoxAccessible::cursorPosition() const
{
    return box()->cursorPosition();
}

void TextBoxAccessible::setCursorPosition(int position)
{
    box()->setCursorPosition(position);
}

QString TextBoxAccessible::text(int startOffset, int endOffset) const
{
    // Without the order check, offsets 3 and 2 would ask mid() for -1 characters, which means all
    // the rest.
    if (!readable() || startOffset > endOffset)
        return {};
    return box()->text().mid(startOffset, endOffset - startOffset);
}

// Where the text is hidden, no piece of it is told; -2 stands for the caret.
QString TextBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    if (!readable()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    // The base class finds the boundaries through text() and characterCount() of this class; -2
    // has to be turned into a real offset first.
    return QAccessibleTextInterface::textBeforeOffset(offset == -2 ? cursorPosition() : offset,
                                                      boundaryType, startOffset, endOffset);
}

QString TextBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int *startOffset, int *endOffset) const
{
    if (!readable()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return QAccessibleTextInterface::textAfterOffset(offset == -2 ? cursorPosition() : offset,
                                                     boundaryType, startOffset, endOffset);
}

QString TextBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int *startOffset, int *endOffset) const
{
    if (!readable()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return QAccessibleTextInterface::textAtOffset(offset == -2 ? cursorPosition() : offset,
                                                  boundaryType, startOffset, endOffset);
}

int TextBoxAccessible::characterCount() const
{
    return int(box()->text().size());
}

// The character's place on the screen, reckoned from the box's font where the text starts at its
// left margin; a reader uses it to show or magnify where it reads.
QRect TextBoxAccessible::characterRect(int offset) const
{
    // What is drawn, stars included, since the widths have to match the picture rather than the
    // stored text.
    const QString shown = box()->displayText();
    if (offset < 0 || offset >= shown.size())
        return {};
    const QFontMetrics metrics(box()->font());
    const QMargins margins = box()->textMargins();
    const QRect area = box()->contentsRect().marginsRemoved(margins);
    const int frame = box()->hasFrame() ? box()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                      nullptr, box())
                                        : 0;
    const int x = area.left() + frame + metrics.horizontalAdvance(shown.left(offset));
    const int y = area.top() + (area.height() - metrics.height()) / 2;
    const QRect local(x, y, metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height());
    return QRect(box()->mapToGlobal(local.topLeft()), local.size());
}

int TextBoxAccessible::offsetAtPoint(const QPoint &point) const
{
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

void TextBoxAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The box scrolls to show its caret: at the end, then the start, shows as much as fits.
    box()->setCursorPosition(endIndex);
    // This order leaves the caret at startIndex, with nothing selected.
    box()->setCursorPosition(startIndex);
}

// A text box has no attributes: its whole text is one run.
QString TextBoxAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    const int count = characterCount();
    // The offset just past the last character counts as inside, as the caret can stand there: in
    // "abc", 3 gives the run 0 to 3, but 4 an empty run.
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = offset;
    } else {
        *startOffset = 0;
        *endOffset = count;
    }
    return {};
}

void TextBoxAccessible::deleteText(int startOffset, int endOffset)
{
    // text() returns a copy, so the change reaches the box only through setText(), which also
    // moves the caret to the end and drops the undo history.
    box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
}

void TextBoxAccessible::insertText(int offset, const QString &text)
{
    box()->setText(box()->text().insert(offset, text));
}

void TextBoxAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // In "abcd", offsets 1 and 3 with "x" give "axd"; equal offsets insert.
    box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
}

void installTextBoxAccessibility()
{
    // The factory installed last is asked first, so this one goes before those already there.
    static const bool installed = [] {
        QAccessible::installFactory(textBoxInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
