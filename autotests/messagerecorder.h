// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "messagebox.h"

#include <QList>

#include <functional>

// Stands in for the message boxes while it lives: records every box and answers it from a
// script (Ok for one-button boxes, the next scripted answer or No for questions).
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    QList<Message> boxes;
    QList<MessageAnswer> answers;
    // Runs inside the box, as a pupil's action would while the box is up.
    std::function<void(const Message &)> whileShown;

    QStringList texts() const;
    Message last() const { return boxes.isEmpty() ? Message{} : boxes.last(); }
    void clear() { boxes.clear(); }

private:
    MessagePresenter m_previous;
};

// Counts program ends instead of quitting the test program.
class ProgramEndRecorder
{
public:
    ProgramEndRecorder();
    ~ProgramEndRecorder();
    ProgramEndRecorder(const ProgramEndRecorder &) = delete;
    ProgramEndRecorder &operator=(const ProgramEndRecorder &) = delete;

    int ends = 0;

private:
    std::function<void()> m_previous;
};
