#include "plainwindow.h"

#include <QLabel>
#include <QPushButton>

PlainWindow::PlainWindow(const WindowCensus &census, Fonts fonts, QWidget *parent) : QWidget(parent)
{
    resize(census.size);
    for (const WindowCensus::Control &control : census.controls) {
        QWidget *widget = control.button
                              ? static_cast<QWidget *>(new QPushButton(control.text, this))
                              : new QLabel(control.text, this);
        widget->setGeometry(control.place);
        if (fonts == Fonts::AsCounted) {
            QFont font;
            if (font.fromString(control.font))
                widget->setFont(font);
        }
        if (control.hidden)
            widget->hide();
    }
}
