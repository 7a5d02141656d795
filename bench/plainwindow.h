#pragma once

#include "windowcensus.h"

#include <QWidget>

// The yardstick for opening a window: a top-level window of the same size with as many plain
// QLabels and QPushButtons, in the same places and with the same texts, as a census counted.
// In the application's font, or in the fonts the census found, to tell what those cost.
class PlainWindow : public QWidget
{
public:
    enum class Fonts { Application, AsCounted };

    PlainWindow(const WindowCensus &census, Fonts fonts, QWidget *parent = nullptr);
};
