// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Linux desktops find their fonts through fontconfig. When it starts on its own, it parses the
// desktop's configuration and then, only to describe them to font-settings tools, every
// configuration template the system ships, which costs the programs as much again. Loads the
// desktop's configuration as fontconfig itself does, without the templates, so that every
// text is matched and rendered exactly as before. Called first thing in main(), before
// QApplication: once fonts are in use, their configuration must stay. Elsewhere than on
// Linux, or where the configuration cannot be read, fontconfig starts as usual.
void loadFontConfiguration();
