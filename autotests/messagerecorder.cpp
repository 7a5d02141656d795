// SPDX-License-Identifier: GPL-3.0-or-later
#include "messagerecorder.h"

#include "exitconfirmation.h"

#include <QStringList>

// Swaps in a recording presenter or end handler on construction and puts the previous one back on
// destruction, so nested recorders must end in reverse order.
MessageRecorder::MessageRecorder()
{
    m_previous = setMessagePresenter([this](const Message &message) {
        // Recorded before whileShown runs, so the callback already finds this box through last()
        // and can still add its answer.
        boxes.append(message);
        if (whileShown)
            whileShown(message);
        // One-button boxes leave the scripted answers untouched.
        if (message.buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        return answers.isEmpty() ? MessageAnswer::No : answers.takeFirst();
    });
}

MessageRecorder::~MessageRecorder()
{
    setMessagePresenter(std::move(m_previous));
}

QStringList MessageRecorder::texts() const
{
    QStringList result;
    for (const Message &box : boxes)
        result << box.text;
    return result;
}

ProgramEndRecorder::ProgramEndRecorder()
{
    m_previous = setProgramEnd([this] { ++ends; });
}

ProgramEndRecorder::~ProgramEndRecorder()
{
    setProgramEnd(std::move(m_previous));
}
