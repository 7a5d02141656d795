// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The programs inside a web page (Qt for WebAssembly). The page's loader hands over the font
// files the windows use and learns when the program has ended.

// Adds the page's fonts, makes the desktop's default face the default, places, activates and
// keeps windows on the page as a desktop's window manager would, has the browser ask before the
// page is left while the pupil's work is under way, and ends the program by taking its windows
// off the page and telling the page, which offers to start it again.
void setUpWebPage();
