// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

enum class MessageIcon { Question, Exclamation, Information, Critical };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// A message box as a value: what the pupil reads and may answer.
struct Message
{
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;

    bool operator==(const Message &) const = default;
};

using MessagePresenter = std::function<MessageAnswer(const Message &)>;

// Every box of both programs goes through showMessage(), so that tests can read and answer
// them. It returns when the box is closed.
MessageAnswer showMessage(const Message &message);

// Replaces the presenter and returns the previous one; an empty presenter restores the
// modal QMessageBox.
MessagePresenter setMessagePresenter(MessagePresenter presenter);

// The real presenter: a modal QMessageBox over the active window, blocking the whole program.
MessageAnswer presentInMessageBox(const Message &message);
