// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QWidget>

// With VESTREL_SHOTS set to a folder, tests leave a picture of the windows they drive there,
// to be looked at by a person.
inline void saveShot(QWidget *window, const char *name)
{
    const QString folder = qEnvironmentVariable("VESTREL_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(folder + QLatin1Char('/') + QString::fromLatin1(name) +
                        QStringLiteral(".png"));
}
