// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

// What a screen reader reads of a control, through Qt's accessibility interfaces.
// The control's interface; a control without one ends the test program.
QAccessibleInterface *accessible(QObject *object);
QString nameOf(QObject *object);
