// SPDX-License-Identifier: GPL-3.0-or-later
#include "exitconfirmation.h"

#include <QCoreApplication>

namespace {

std::function<void()> &currentEnd()
{
    static std::function<void()> end;
    return end;
}

std::function<void()> &currentWorkNotice()
{
    static std::function<void()> notice;
    return notice;
}

Message exitConfirmationMessage()
{
    return {QStringLiteral("Выйти из программы?"), QStringLiteral("Выход"), MessageIcon::Question,
            MessageButtons::YesNo};
}

} // namespace

bool askToExit()
{
    if (showMessage(exitConfirmationMessage()) == MessageAnswer::No)
        return false;
    endProgram();
    return true;
}

void endProgram()
{
    if (const auto &end = currentEnd())
        end();
    else
        QCoreApplication::exit(0);
}

std::function<void()> setProgramEnd(std::function<void()> end)
{
    return std::exchange(currentEnd(), std::move(end));
}

void noteWorkUnderWay()
{
    if (const auto &notice = currentWorkNotice())
        notice();
}

std::function<void()> setWorkUnderWayNotice(std::function<void()> notice)
{
    return std::exchange(currentWorkNotice(), std::move(notice));
}
