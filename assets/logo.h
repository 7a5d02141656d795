#pragma once

#include <QImage>

// The main menu's decorative logo, 122 x 53 pixels.
QImage drawLogo();
