#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

// What a window holds, control by control, as far as a plain copy of it made of stock widgets
// needs to know: its title, frame (window flags, fixed size or not), menus, client area and
// colour, and for each control its kind, place, visibility, text, font, frame, colour and the
// picture it shows, pixel for pixel.
struct WindowCensus
{
    enum class Kind { Button, Label, Picture, TextBox, Fill };

    struct Control
    {
        Kind kind = Kind::Label;
        QRect place; // in client-area coordinates
        bool hidden = false;
        QString text;
        QString font;       // QFont::toString()
        int frameStyle = 0; // QFrame::frameStyle()
        int lineWidth = 0;
        QColor fill; // an opaque background, when it has one
        int alignment = 0;
        bool wordWrap = false;
        QSize picture; // the pixels of the picture it shows; empty for none
        bool stretched = false;
        QByteArray pixels; // that picture as a PNG file, as a program would ship it
    };

    struct Menu
    {
        QString title;
        QStringList entries; // none: an entry of the menu bar itself
    };

    QString title;
    int flags = 0;          // Qt::WindowFlags
    bool fixedSize = false; // the pupil cannot resize it
    QSize size;             // the whole window
    QSize clientSize;       // below the menu bar
    QColor background;
    QList<Menu> menus;
    QList<Control> controls;

    static WindowCensus of(const QWidget *window);

    QByteArray toText() const;
    static WindowCensus fromText(const QByteArray &text);

    qsizetype count(Kind kind) const;
};
