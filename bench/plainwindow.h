#pragma once

#include "windowcensus.h"

#include <QMainWindow>

// The yardstick for a window: what a straightforward program written with stock Qt widgets
// shows for it. A main window with the same title, menus and client area, holding QPushButtons,
// QLabels, QLineEdits and coloured QWidgets in the same places, with the same texts, fonts
// (the installed faces the census found), frames and colours; every picture a QLabel holding
// a QPixmap of the pixels it shows, scaled to the label where the window stretches it.
class PlainWindow : public QMainWindow
{
public:
    explicit PlainWindow(const WindowCensus &census, QWidget *parent = nullptr);
};

// The census in a file, or an empty census.
WindowCensus readCensus(const QString &file);
