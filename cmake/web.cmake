# SPDX-License-Identifier: GPL-3.0-or-later
# The web edition (Qt for WebAssembly, see scripts/web-qt.sh): built for size, as every byte is
# downloaded before the first window. The pages, the loader and the fonts are put together
# around the programs by scripts/web-site.py.
# scripts/web-translation.py makes the part of Qt's translation the windows use.
set(VESTREL_QT_TRANSLATIONS /usr/share/qt6/translations CACHE PATH
    "The folder of the qtbase_ru.qm built into the web programs")
add_compile_options(-Oz)
add_link_options("SHELL:-s MALLOC=emmalloc")
# Qt's own link options end with -Os, and the last one counts: the programs are linked for size.
string(APPEND CMAKE_CXX_LINK_EXECUTABLE " -Oz")
# Qt starts a program with 50 MB of WebAssembly memory; the windows need far less, and the
# memory grows when they need more (Qt links with ALLOW_MEMORY_GROWTH).
set(QT_WASM_INITIAL_MEMORY "16MB")
