// SPDX-License-Identifier: GPL-3.0-or-later
#include "messagebox.h"

#include "messageicons.h"

#include <QApplication>
#include <QMessageBox>

namespace {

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
                    QApplication::activeWindow());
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
