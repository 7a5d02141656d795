// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowcensus.h"

#include "flagcell.h"
#include "flags.h"
#include "imagecontrol.h"

#include <QAbstractButton>
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

WindowCensus::Control controlOf(const QWidget *widget)
{
    WindowCensus::Control control;
    control.name = widget->objectName();
    control.place = widget->geometry();
    control.hidden = widget->isHidden();
    control.enabled = widget->isEnabled();
    control.toolTip = widget->toolTip();
    control.font = widget->font();
    if (widget->testAttribute(Qt::WA_SetCursor))
        control.cursor = int(widget->cursor().shape());
    if (widget->autoFillBackground())
        control.fill = widget->palette().color(widget->backgroundRole());
    if (auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        control.kind = WindowCensus::Kind::Button;
        control.text = button->text();
    } else if (auto *label = qobject_cast<const QLabel *>(widget)) {
        control.kind = WindowCensus::Kind::Label;
        control.text = label->text();
        control.frameStyle = label->frameStyle();
        control.lineWidth = label->lineWidth();
        control.alignment = int(label->alignment());
        control.wordWrap = label->wordWrap();
    } else if (auto *line = qobject_cast<const QLineEdit *>(widget)) {
        control.kind = WindowCensus::Kind::TextBox;
        control.text = line->text();
        control.fill = line->palette().color(QPalette::Base);
    } else if (auto *image = qobject_cast<const ImageControl *>(widget)) {
        control.kind = WindowCensus::Kind::Picture;
        if (image->hasBorder()) {
            control.frameStyle = QFrame::Box | QFrame::Plain;
            control.lineWidth = 1;
        }
        if (!image->showsNoPicture())
            control.picture = image->shownPicture().at(
                ImageControl::stretchedPixels(widget->size(), image->hasBorder(), 1), 1);
    } else if (auto *flag = qobject_cast<const FlagCell *>(widget)) {
        control.kind = WindowCensus::Kind::Picture;
        control.frameStyle = flag->frameStyle();
        control.lineWidth = flag->lineWidth();
        if (flag->hasPicture())
            control.picture = drawFlag(flag->objectName().mid(3).toInt());
    } else {
        // The thick lines of the answer rows: areas of one colour.
        control.kind = WindowCensus::Kind::Fill;
        control.fill = widget->palette().color(QPalette::Highlight);
    }
    return control;
}

} // namespace

WindowCensus WindowCensus::of(const QWidget *window)
{
    WindowCensus census;
    census.name = window->objectName();
    census.title = window->windowTitle();
    census.flags = int(window->windowFlags());
    census.fixedSize = window->minimumSize() == window->maximumSize();
    census.size = window->size();
    census.font = window->font();
    if (const QWidget *focus = window->focusWidget())
        census.focus = focus->objectName();
    const auto *form = qobject_cast<const QMainWindow *>(window);
    // The widget the controls stand on, inside the view it scrolls in.
    const QWidget *client = window->findChild<const QWidget *>(QStringLiteral("client"));
    if (!client)
        client = form ? form->centralWidget() : window;
    census.clientSize = client->size();
    if (client->autoFillBackground())
        census.background = client->palette().color(QPalette::Window);
    if (form && form->menuWidget()) {
        if (auto *bar = qobject_cast<const QMenuBar *>(form->menuWidget())) {
            for (const QAction *action : bar->actions()) {
                const QObject *named =
                    action->menu() ? static_cast<const QObject *>(action->menu()) : action;
                Menu menu{named->objectName(), action->text(), {}};
                if (action->menu())
                    for (const QAction *entry : action->menu()->actions())
                        menu.entries.append(
                            {entry->objectName(), entry->text(), entry->shortcut().toString()});
                census.menus.append(menu);
            }
        }
    }
    for (const QWidget *child : client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        census.controls.append(controlOf(child));
    return census;
}
