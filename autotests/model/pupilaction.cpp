// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupilaction.h"

namespace {

const char *roleName(Role role)
{
    switch (role) {
    case Role::MainMenu:
        return "Form6";
    case Role::Variant1:
        return "Form1";
    case Role::Variant12:
        return "Form8";
    case Role::Variant2:
        return "Form5";
    case Role::Variant3:
        return "Form7";
    case Role::Help:
        return "Form2";
    case Role::About:
        return "Form3";
    case Role::Authors:
        return "Form4";
    case Role::Biography:
        return "Form9";
    }
    return "?";
}

} // namespace

QString readable(const QString &text)
{
    constexpr qsizetype shown = 40;
    QString out;
    for (qsizetype i = 0; i < text.size() && i < shown; ++i) {
        const QChar c = text.at(i);
        if (c.isPrint() && c.category() != QChar::Mark_NonSpacing && !c.isSurrogate() && c != u'\\')
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    if (text.size() > shown)
        out += QStringLiteral("... (%1 characters)").arg(text.size());
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString PupilAction::describe(const char *windowName) const
{
    const QString where =
        QString::fromLatin1(windowName ? windowName : roleName(window)) + QLatin1Char('.');
    const QString at = QStringLiteral(" at (%1, %2)").arg(x, 0, 'f', 2).arg(y, 0, 'f', 2);
    const QString answered =
        answer == MessageAnswer::Yes ? QStringLiteral(", Yes to a question") : QString();
    switch (kind) {
    case Click:
        return QStringLiteral("click ") + where + control + at + answered;
    case DoubleClick:
        return QStringLiteral("double click ") + where + control + at;
    case SpaceKey:
        return QStringLiteral("space bar on ") + where + control + answered;
    case AccessKey:
        return QStringLiteral("Alt+") + text + QStringLiteral(" in ") + where.chopped(1);
    case F3:
        return QStringLiteral("F3 in ") + where.chopped(1);
    case MenuEntry:
        return QStringLiteral("menu entry ") + where + control +
               (alternative ? QStringLiteral(" from the menu bar") : QStringLiteral(" triggered")) +
               answered;
    case TypeText:
        return QStringLiteral("type ") + readable(text) + QStringLiteral(" into ") + where +
               control;
    case PasteText:
        return QStringLiteral("paste ") + readable(text) + QStringLiteral(" into ") + where +
               control;
    case ReplaceText:
        return QStringLiteral("select all and type ") + readable(text) + QStringLiteral(" into ") +
               where + control;
    case Backspace:
        return QStringLiteral("%1 x Backspace in ").arg(count) + where + control;
    case ClearText:
        return QStringLiteral("select all and delete in ") + where + control;
    case HarmlessKey:
        return QStringLiteral("harmless key #%1 in ").arg(count) + where.chopped(1);
    case DesktopClose:
        return QStringLiteral("desktop closes ") + where.chopped(1) +
               (alternative ? QStringLiteral(" (window system)") : QString()) + answered;
    case Resize:
        return (count % 2 ? QStringLiteral("enlarge ") : QStringLiteral("restore the size of ")) +
               where.chopped(1);
    case Activate:
        return QStringLiteral("bring ") + where.chopped(1) + QStringLiteral(" to the front");
    }
    return QStringLiteral("?");
}
