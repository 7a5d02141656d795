// SPDX-License-Identifier: GPL-3.0-or-later
#include "messagebox.h"

#include "messageicons.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>

namespace {

// The window a box comes up over: the active one, whose control the pupil has just used; where
// the desktop has not made it active yet, the one under the pointer that clicked. Qt centres
// the box over it and keeps it inside the screen's available area.
QWidget *openerWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    if (QWidget *pointed = QApplication::widgetAt(QCursor::pos()))
        return pointed->window();
    return nullptr;
}

MessagePresenter &currentPresenter()
{
    static MessagePresenter presenter;
    return presenter;
}

QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageAnswer showMessage(const Message &message)
{
    const MessagePresenter &presenter = currentPresenter();
    return presenter ? presenter(message) : presentInMessageBox(message);
}

MessagePresenter setMessagePresenter(MessagePresenter presenter)
{
    return std::exchange(currentPresenter(), std::move(presenter));
}

MessageAnswer presentInMessageBox(const Message &message)
{
    const bool question = message.buttons == MessageButtons::YesNo;
    QMessageBox box(QMessageBox::NoIcon, message.title, message.text, QMessageBox::NoButton,
                    openerWindow());
    setUpMessageBox(box, toQtIcon(message.icon),
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    box.setObjectName(QStringLiteral("messageBox"));
    // Modal to the whole program: no window takes a click or a key while the box is up.
    box.setWindowModality(Qt::ApplicationModal);
    if (question) {
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    }
    const int result = box.exec();
    if (!question)
        return MessageAnswer::Ok;
    return result == QMessageBox::No ? MessageAnswer::No : MessageAnswer::Yes;
}
