// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowmanager.h"

// The trainer's nine windows, each made on its first showing.
WindowManager::Factories vestrelWindows();
