// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "infowindow.h"

// Form9: a short biography of the inventor of the code, seven paragraphs under a title.
// The only information window with title-bar buttons, and the only one at a fixed place on
// the screen; closing it there destroys it.
class BiographyWindow : public InfoWindow
{
    Q_OBJECT

public:
    explicit BiographyWindow(Navigator &navigator, QWidget *parent = nullptr);
};
