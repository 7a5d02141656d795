// SPDX-License-Identifier: GPL-3.0-or-later
#include "programview.h"

#include "pupilaction.h"

namespace {

const char *const windowNames[] = {"Form6", "Form1", "Form8", "Form5", "Form7",
                                   "Form2", "Form3", "Form4", "Form9"};

QString flag(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

QString list(const QStringList &items)
{
    QStringList shown;
    for (const QString &item : items)
        shown << (item.isEmpty() ? QStringLiteral("-") : item);
    return QLatin1Char('[') + shown.join(QLatin1Char(' ')) + QLatin1Char(']');
}

QString list(const QList<bool> &items)
{
    QString shown;
    for (bool item : items)
        shown += item ? QLatin1Char('1') : QLatin1Char('0');
    return QLatin1Char('[') + shown + QLatin1Char(']');
}

template <typename T>
void compare(QStringList &out, const QString &what, const T &expected, const T &actual)
{
    if (expected != actual)
        out << what + QStringLiteral(": expected %1, got %2").arg(expected).arg(actual);
}

void compare(QStringList &out, const QString &what, const WindowView &e, const WindowView &a)
{
    compare(out, what + QStringLiteral(" exists"), flag(e.exists), flag(a.exists));
    compare(out, what + QStringLiteral(" shown"), flag(e.shown), flag(a.shown));
    compare(out, what + QStringLiteral(" buttons"), list(e.buttons), list(a.buttons));
    compare(out, what + QStringLiteral(" score"), e.score, a.score);
    compare(out, what + QStringLiteral(" Text1"), readable(e.text), readable(a.text));
    compare(out, what + QStringLiteral(" Text1 shown"), flag(e.textShown), flag(a.textShown));
    compare(out, what + QStringLiteral(" Label34"), readable(e.label), readable(a.label));
    compare(out, what + QStringLiteral(" Label34 shown"), flag(e.labelShown), flag(a.labelShown));
    compare(out, what + QStringLiteral(" row"), list(e.row), list(a.row));
    compare(out, what + QStringLiteral(" row shown"), list(e.rowShown), list(a.rowShown));
}

QString describe(const Message &message)
{
    return readable(message.text) + QStringLiteral(" titled ") + readable(message.title) +
           QStringLiteral(" (icon %1, %2)")
               .arg(int(message.icon))
               .arg(message.buttons == MessageButtons::YesNo ? QStringLiteral("Yes/No")
                                                             : QStringLiteral("OK"));
}

} // namespace

QString differences(const ProgramView &expected, const ProgramView &actual)
{
    QStringList out;
    for (size_t i = 0; i < expected.windows.size(); ++i)
        compare(out, QString::fromLatin1(windowNames[i]), expected.windows[i], actual.windows[i]);
    return out.join(QLatin1Char('\n'));
}

QString differences(const QList<ShownBox> &expected, const QList<ShownBox> &actual)
{
    QStringList out;
    for (qsizetype i = 0; i < qMax(expected.size(), actual.size()); ++i) {
        const QString which = QStringLiteral("box %1").arg(i + 1);
        if (i >= actual.size()) {
            out << which + QStringLiteral(" missing: ") + describe(expected[i].message);
        } else if (i >= expected.size()) {
            out << which + QStringLiteral(" not expected: ") + describe(actual[i].message);
        } else if (expected[i].message != actual[i].message) {
            out << which + QStringLiteral(": expected ") + describe(expected[i].message) +
                       QStringLiteral(", got ") + describe(actual[i].message);
        } else if (const QString behind = differences(expected[i].behind, actual[i].behind);
                   !behind.isEmpty()) {
            out << which + QStringLiteral(" ") + describe(actual[i].message) +
                       QStringLiteral(", behind it:\n") + behind;
        }
    }
    return out.join(QLatin1Char('\n'));
}
