#pragma once

#include "windowmanager.h"

// The trainer's nine windows, each made on its first showing.
WindowManager::Factories vestrelWindows();
