// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pupilaction.h"

#include <QPoint>
#include <QString>

#include <optional>

class QMainWindow;
class QWidget;

// A pupil at the keyboard and mouse: performs actions on real windows with the input a desktop
// delivers. Clicks and double clicks go through the window, so that Qt's hit testing and its
// double-click detection take part; keys go to the widget that would have the focus.
namespace pupil {

// A point of target that no other control covers, tried first at the fractions (x, y) of its
// size; none when every point is covered or outside the window.
std::optional<QPoint> reachablePoint(QWidget *target, double x = 0.5, double y = 0.5);

// Each returns why the action could not be done, or an empty string.
QString click(QWidget *target, double x = 0.5, double y = 0.5);
QString doubleClick(QWidget *target, double x = 0.5, double y = 0.5);
QString activate(QWidget *window);

// One key press per character (a surrogate pair being one character), as a keyboard layout
// sends them; QTest::keyClicks() takes Latin-1 only.
void typeKeys(QWidget *target, const QString &text);

// Alt and an access key in the active window; waits until the animated click is over.
QString pressAccessKey(QWidget *window, QChar letter);

// The keys that edit nothing and trigger nothing: HarmlessKey's count picks one of them.
int harmlessKeyCount();

// Performs any action on the controls of a top-level window, found by object name.
QString perform(QMainWindow *window, const PupilAction &action);

} // namespace pupil
