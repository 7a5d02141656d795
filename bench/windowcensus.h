#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// What a window holds, control by control, as far as a plain copy of it needs to know: which
// controls are buttons, where they are, whether they are hidden, what text they show and in
// which font.
struct WindowCensus
{
    struct Control
    {
        bool button = false;
        QRect place; // in window coordinates
        bool hidden = false;
        QString text;
        QString font; // QFont::toString()
    };

    QSize size;
    QList<Control> controls;

    // The controls on a form window's client area, and its menu bar as one more text.
    static WindowCensus of(const QWidget *window);

    // One line for the window, one per control.
    QByteArray toText() const;
    static WindowCensus fromText(const QByteArray &text);

    qsizetype buttonCount() const;
};
