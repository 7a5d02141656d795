// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// What a window holds, control by control, as far as a plain copy of it made of stock widgets
// needs to know: its name, title, frame (window flags, fixed size or not), font, menus, client
// area and colour, and for each control its kind, name, place, state, text, font, frame, colour
// and the picture it shows, pixel for pixel.
struct WindowCensus
{
    enum class Kind { Button, Label, Picture, TextBox, Fill };

    struct Control
    {
        Kind kind = Kind::Label;
        QString name;
        QRect place; // in client-area coordinates
        bool hidden = false;
        bool enabled = true;
        QString text;
        QString toolTip;
        QFont font;
        int cursor = -1;    // Qt::CursorShape where the control sets one
        int frameStyle = 0; // QFrame::frameStyle()
        int lineWidth = 0;
        QColor fill; // an opaque background, when it has one
        int alignment = 0;
        bool wordWrap = false;
        QImage picture; // the pixels it shows, from the top-left of its inside; null for none
    };

    struct Entry
    {
        QString name;
        QString text;
        QString shortcut;
    };

    struct Menu
    {
        QString name;
        QString title;
        QList<Entry> entries; // none: an entry of the menu bar itself
    };

    QString name;
    QString title;
    int flags = 0;          // Qt::WindowFlags
    bool fixedSize = false; // the pupil cannot resize it
    QSize size;             // the whole window
    QSize clientSize;       // below the menu bar
    QColor background;
    QFont font;
    QString focus; // the control that has the focus when the window is active
    QList<Menu> menus;
    QList<Control> controls;

    static WindowCensus of(const QWidget *window);
};
