# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSOURCE=<file> -DOUTPUT=<file> -P windowstext.cmake
# Writes the text of SOURCE to OUTPUT with Windows' line ends (CR LF), whatever its own were.
file(READ "${SOURCE}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
