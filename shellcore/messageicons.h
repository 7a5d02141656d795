// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

// Gives the box its icon and its standard buttons, with their pictures. The style looks for
// those pictures in the desktop's icon theme, reading the theme's whole index on a run's first
// box, only to find nothing where the desktop names no theme of its own: there it is told to
// take its own pictures straight away, the ones it shows after looking in vain. With a theme
// named, or a file of the kind in the fallback theme's folders, it looks as usual.
void setUpMessageBox(QMessageBox &box, QMessageBox::Icon icon,
                     QMessageBox::StandardButtons buttons);

// Whether a file whose name starts with one of the prefixes lies anywhere in the folder of
// `theme` under one of the search paths, or directly in one of the fallback folders: such a
// file may stand for a message box's picture (the theme lookup also tries a name's shorter
// forms, "dialog-question" then "dialog").
bool iconFoldersHold(const QStringList &searchPaths, const QString &theme,
                     const QStringList &fallbackPaths, const QStringList &prefixes);
