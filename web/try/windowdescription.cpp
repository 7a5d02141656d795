// SPDX-License-Identifier: GPL-3.0-or-later
// What is on the page, for the browser try: every visible window, its title and place, and its
// visible widgets with their texts and places in page pixels. Linked only into the try's builds
// of the programs, which the page reaches as `describeWindows(receive)`.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QWidget>

#include <emscripten/bind.h>
#include <emscripten/val.h>

using emscripten::val;

namespace {

val text(const QString &string)
{
    return val(string.toStdString());
}

val describe(const QWidget *widget)
{
    const QRect place(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    val item = val::object();
    item.set("class", val(widget->metaObject()->className()));
    item.set("name", text(widget->objectName()));
    item.set("x", place.x());
    item.set("y", place.y());
    item.set("width", place.width());
    item.set("height", place.height());
    item.set("enabled", widget->isEnabled());
    item.set("accessibleName", text(widget->accessibleName()));
    item.set("focus", widget->hasFocus());
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        item.set("text", text(button->text()));
    else if (const auto *label = qobject_cast<const QLabel *>(widget))
        item.set("text", text(label->text()));
    else if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        item.set("text", text(edit->text()));
    if (widget->isWindow())
        item.set("title", text(widget->windowTitle()));
    return item;
}

// Handed to `receive` as an array of objects rather than returned: while a message box waits,
// a returned value would reach the page only once the box is closed.
void describeWindows(val receive)
{
    val windows = val::array();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        val item = describe(window);
        item.set("active", window->isActiveWindow());
        val children = val::array();
        for (QWidget *child : window->findChildren<QWidget *>()) {
            if (child->window() == window && child->isVisibleTo(window) &&
                !qobject_cast<QMenuBar *>(child->parentWidget()))
                children.call<void>("push", describe(child));
        }
        item.set("widgets", children);
        windows.call<void>("push", item);
    }
    receive(windows);
}

} // namespace

EMSCRIPTEN_BINDINGS(vestrel_window_description)
{
    emscripten::function("describeWindows", &describeWindows);
}
