// SPDX-License-Identifier: GPL-3.0-or-later
#include "titlebar.h"

#include <QStringList>
#include <QWidget>
#include <QWindow>

// Reads a window's title bar buttons from its native flags and spells them out for QTest's failure
// messages.
TitleBar titleBarOf(const QWidget *window)
{
    const QWindow *native = window->windowHandle();
    // A window never shown has no native window yet and reports no buttons at all.
    if (!native)
        return {};
    const Qt::WindowFlags flags = native->flags();
    if (!(flags & Qt::CustomizeWindowHint))
        return everyButton;
    return {flags.testFlag(Qt::WindowSystemMenuHint), flags.testFlag(Qt::WindowMinimizeButtonHint),
            flags.testFlag(Qt::WindowMaximizeButtonHint),
            flags.testFlag(Qt::WindowCloseButtonHint)};
}

char *toString(const TitleBar &bar)
{
    QStringList parts;
    if (bar.systemMenu)
        parts << QStringLiteral("system menu");
    if (bar.minimize)
        parts << QStringLiteral("minimize");
    if (bar.maximize)
        parts << QStringLiteral("maximize");
    if (bar.close)
        parts << QStringLiteral("close");
    // QTest::toString() returns a newly allocated string, which QTest frees with delete[] after
    // printing it.
    return QTest::toString(parts.isEmpty() ? QStringLiteral("no buttons") : parts.join(u", "));
}
