// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "infowindow.h"

// The Help window (Form2), the About window (Form3) and the Authors window (Form4).
const InfoWindow::WindowDesign &helpDesign();
const InfoWindow::WindowDesign &aboutDesign();
const InfoWindow::WindowDesign &authorsDesign();
