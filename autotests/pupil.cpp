// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil.h"

#include "textboxmodel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

namespace pupil {

namespace {

// Turns a PupilAction into Qt input on a real window and returns the reason when that fails, or an
// empty string. perform() finds the control by object name and picks the helper for the action's
// kind. Mouse input first asks reachablePoint() for a spot that really belongs to the control and
// then goes to the native window. Text actions click the box before they send keys, and the access
// key, F3 and the harmless keys wait for an active window first. The first size of a window, kept
// as a property on it, and the clipboard text outlast a call.
struct HarmlessKey
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Nothing here types, deletes, presses a button or opens a menu, whichever widget has the focus.
constexpr HarmlessKey harmlessKeys[] = {
    {Qt::Key_Tab, Qt::NoModifier},      {Qt::Key_Backtab, Qt::ShiftModifier},
    {Qt::Key_Left, Qt::NoModifier},     {Qt::Key_Right, Qt::NoModifier},
    {Qt::Key_Up, Qt::NoModifier},       {Qt::Key_Down, Qt::NoModifier},
    {Qt::Key_Home, Qt::NoModifier},     {Qt::Key_End, Qt::NoModifier},
    {Qt::Key_Escape, Qt::NoModifier},   {Qt::Key_PageUp, Qt::NoModifier},
    {Qt::Key_PageDown, Qt::NoModifier}, {Qt::Key_F2, Qt::NoModifier},
    {Qt::Key_F5, Qt::NoModifier},       {Qt::Key_F12, Qt::NoModifier},
    {Qt::Key_Shift, Qt::ShiftModifier}, {Qt::Key_Control, Qt::ControlModifier},
};

QString mouse(QWidget *target, double x, double y, bool twice)
{
    // The point is in the target's own coordinates and lies where a click at the window would hit
    // the target itself.
    const std::optional<QPoint> point = reachablePoint(target, x, y);
    if (!point)
        return target->objectName() + QStringLiteral(" cannot be reached by the mouse");
    QWidget *top = target->window();
    QWindow *handle = top->windowHandle();
    if (!handle)
        return top->objectName() + QStringLiteral(" has never been shown");
    // The click is sent to the native window, which counts positions from its own corner, so the
    // point is mapped there.
    const QPoint at = target->mapTo(top, *point);
    if (twice)
        QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, at);
    return {};
}

// Waits for the animated press of a button (an access key) to turn into its click.
void waitForButtons(QWidget *window)
{
    // The limit keeps a button that stays down from hanging the test. When it runs out the
    // function just returns, and the caller is not told.
    const QDeadlineTimer deadline(2000);
    const auto anyDown = [window] {
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
            if (button->isDown())
                return true;
        return false;
    };
    // The timer that releases the button needs the event loop, which qWait() runs between two
    // looks.
    while (anyDown() && !deadline.hasExpired())
        QTest::qWait(5);
}

QString chooseEntry(QMainWindow *window, QAction *entry, bool fromMenuBar)
{
    // Without the menu bar the entry is triggered directly, so it need not be visible and no menu
    // opens.
    if (!fromMenuBar) {
        entry->trigger();
        return {};
    }
    QMenuBar *bar = window->menuBar();
    const auto clickInBar = [bar](QAction *action) {
        // An entry the bar has not laid out has an empty rectangle, so there is nowhere to click.
        const QRect place = bar->actionGeometry(action);
        if (place.isEmpty())
            return QStringLiteral("the menu bar does not show ") + action->text();
        QTest::mouseClick(bar->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          bar->mapTo(bar->window(), place.center()));
        return QString();
    };
    // An entry that sits in the bar itself is done with one click; the others need their menu
    // opened first.
    if (bar->actions().contains(entry))
        return clickInBar(entry);
    QMenu *menu = nullptr;
    // An action knows the objects it was added to. If several are menus, the last one listed is
    // used.
    for (QObject *object : entry->associatedObjects())
        if (auto *candidate = qobject_cast<QMenu *>(object))
            menu = candidate;
    if (!menu)
        return entry->objectName() + QStringLiteral(" is in no menu");
    // A menu is opened through its own action in the bar, so a menu nested in another menu ends
    // here with the bar's message.
    if (QString failed = clickInBar(menu->menuAction()); !failed.isEmpty())
        return failed;
    // The next click needs the popup's native window and its laid out entries, so a menu that
    // stayed closed is reported here.
    if (!menu->isVisible())
        return menu->objectName() + QStringLiteral(" did not open");
    // The popup is a window of its own, so the entry's rectangle already fits its coordinates and
    // needs no mapping.
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      menu->actionGeometry(entry).center());
    return {};
}

QString edit(QLineEdit *box, const PupilAction &action)
{
    // The click gives the box the focus, as a pupil would, and leaves the caret wherever it
    // landed. That is why the cases below move the caret to the end or select everything before
    // they change the text.
    if (QString failed = click(box, action.x, action.y); !failed.isEmpty())
        return failed;
    switch (action.kind) {
    case PupilAction::TypeText:
        QTest::keyClick(box, Qt::Key_End);
        typeKeys(box, action.text);
        break;
    case PupilAction::PasteText:
        QTest::keyClick(box, Qt::Key_End);
        // This replaces what the clipboard held, and the new text stays there after the action.
        QGuiApplication::clipboard()->setText(action.text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case PupilAction::ReplaceText:
        // With everything selected, the first typed character replaces the old text.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        typeKeys(box, action.text);
        break;
    case PupilAction::Backspace:
        QTest::keyClick(box, Qt::Key_End);
        for (int i = 0; i < action.count; ++i)
            QTest::keyClick(box, Qt::Key_Backspace);
        break;
    case PupilAction::ClearText:
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        break;
    default:
        break;
    }
    return {};
}

QString resize(QMainWindow *window, const PupilAction &action)
{
    // The size the window first had is kept with it, to drag it back to.
    static const char *const designSize = "pupilDesignSize";
    if (!window->property(designSize).isValid())
        window->setProperty(designSize, window->size());
    const QSize design = window->property(designSize).toSize();
    // An odd count stretches the window and an even one restores it. With x = 0.5 the factor is
    // 1.1 + 0.25 = 1.35, so 400 by 300 becomes 540 by 405. The factor applies to the kept size,
    // not the current one, so repeated stretches do not add up.
    window->resize(action.count % 2 ? design * (1.1 + action.x / 2) : design);
    return {};
}

} // namespace

std::optional<QPoint> reachablePoint(QWidget *target, double x, double y)
{
    QWidget *top = target->window();
    const QRect area = target->rect();
    if (area.isEmpty())
        return std::nullopt;
    // Subtracting 1 keeps the fraction 1 on the last pixel inside: at a width of 101, 0.5 gives
    // column 50 and 1 gives column 100.
    const auto at = [&](double fx, double fy) {
        return QPoint(area.left() + int(fx * (area.width() - 1)),
                      area.top() + int(fy * (area.height() - 1)));
    };
    // childAt() returns the innermost visible child at the point, so a spot covered by a sibling
    // or by the target's own child is refused. It never returns the window itself, so a top-level
    // target has no reachable point.
    const auto reachable = [&](const QPoint &point) {
        const QPoint inTop = target->mapTo(top, point);
        // QTest takes the window's top-left point for "its middle".
        return !inTop.isNull() && top->rect().contains(inTop) && top->childAt(inTop) == target;
    };
    if (const QPoint first = at(x, y); reachable(first))
        return first;
    // The fallback tries 9 by 9 points, edges included, column by column from the left, and takes
    // the first that is free.
    constexpr int grid = 8;
    for (int i = 0; i <= grid; ++i)
        for (int j = 0; j <= grid; ++j)
            if (const QPoint point = at(double(i) / grid, double(j) / grid); reachable(point))
                return point;
    return std::nullopt;
}

QString click(QWidget *target, double x, double y)
{
    return mouse(target, x, y, false);
}

QString doubleClick(QWidget *target, double x, double y)
{
    return mouse(target, x, y, true);
}

QString activate(QWidget *window)
{
    // Activation is only a request to the window system, so the result has to be waited for.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return window->objectName() + QStringLiteral(" does not become the active window");
    return {};
}

void typeKeys(QWidget *target, const QString &text)
{
    // The character travels as the event's text, which is what a text box inserts, so no key code
    // is needed for letters outside Latin-1.
    for (const QString &key : TextBoxModel::keys(text))
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, key, Qt::NoModifier);
}

QString pressAccessKey(QWidget *window, QChar letter)
{
    if (QString failed = activate(window); !failed.isEmpty())
        return failed;
    QWidget *focus = window->focusWidget() ? window->focusWidget() : window;
    // Qt's letter key codes equal the Unicode value of the capital, so 'a' becomes 0x41, which is
    // Qt::Key_A.
    const auto key = Qt::Key(letter.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Press, focus, key, QString(), Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Release, focus, key, QString(), Qt::AltModifier);
    waitForButtons(window);
    return {};
}

int harmlessKeyCount()
{
    return int(std::size(harmlessKeys));
}

QString perform(QMainWindow *window, const PupilAction &action)
{
    // The lookup runs only in the cases that call it, since kinds such as F3 or Resize need no
    // control.
    const auto control = [&]() -> QWidget * {
        return window->findChild<QWidget *>(action.control);
    };
    const QString missing =
        action.control + QStringLiteral(" not found in ") + window->objectName();
    switch (action.kind) {
    case PupilAction::Click:
    case PupilAction::DoubleClick: {
        QWidget *target = control();
        if (!target)
            return missing;
        return action.kind == PupilAction::Click ? click(target, action.x, action.y)
                                                 : doubleClick(target, action.x, action.y);
    }
    case PupilAction::SpaceKey: {
        QWidget *target = control();
        if (!target)
            return missing;
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, Qt::Key_Space);
        return {};
    }
    case PupilAction::AccessKey:
        // The text must hold at least one character, the access key's letter.
        return pressAccessKey(window, action.text.at(0));
    case PupilAction::F3: {
        if (QString failed = activate(window); !failed.isEmpty())
            return failed;
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_F3);
        return {};
    }
    case PupilAction::MenuEntry: {
        // Menu entries are actions, not widgets, so control() could not find them.
        auto *entry = window->findChild<QAction *>(action.control);
        if (!entry)
            return missing;
        return chooseEntry(window, entry, action.alternative);
    }
    case PupilAction::TypeText:
    case PupilAction::PasteText:
    case PupilAction::ReplaceText:
    case PupilAction::Backspace:
    case PupilAction::ClearText: {
        auto *box = window->findChild<QLineEdit *>(action.control);
        if (!box)
            return missing;
        return edit(box, action);
    }
    case PupilAction::HarmlessKey: {
        if (QString failed = activate(window); !failed.isEmpty())
            return failed;
        // The remainder keeps any count inside the table of 16 keys: 18 picks index 2, the Left
        // key.
        const HarmlessKey &key = harmlessKeys[size_t(action.count) % std::size(harmlessKeys)];
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, key.key,
                        key.modifiers);
        return {};
    }
    case PupilAction::DesktopClose:
        // The native window's close() needs a window that has been shown; the widget's own close()
        // does not.
        if (action.alternative)
            window->windowHandle()->close(); // as the window system delivers it
        else
            window->close();
        return {};
    case PupilAction::Resize:
        return resize(window, action);
    case PupilAction::Activate:
        return activate(window);
    }
    return {};
}

} // namespace pupil
