// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblereads.h"

#include <QAccessible>

// Looks up a control's accessible name, stopping through qFatal with the object's name where Qt
// has no interface for it.
QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    if (!face)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return face;
}

QString nameOf(QObject *object)
{
    return accessible(object)->text(QAccessible::Name);
}
