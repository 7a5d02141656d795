#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Qt's Russian texts for the web edition, which carries them inside each program: only the
parts of Qt's translation that the programs' windows can show (message boxes and their
buttons, a text box's menu, menus, scroll bars, shortcuts), not those of Qt's printing,
networking, databases and file dialogs.
    web-translation.py FOLDER   writes FOLDER/qtbase_ru.qm"""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SOURCE = "/usr/share/qt6/translations/qtbase_ru.qm"
TOOLS = "/usr/lib/qt6/bin"
CONTEXTS = {
    "QApplication", "QGuiApplication", "QCoreApplication", "QPlatformTheme", "QDialogButtonBox",
    "QMessageBox", "QDialog", "QLineEdit", "QWidgetTextControl", "QTextControl",
    "QUnicodeControlCharacterMenu", "QShortcut", "QKeySequenceEdit", "QScrollBar",
    "QAbstractSpinBox", "QComboBox", "QMenu", "QMenuBar", "QWidget", "QAccessibleActionInterface",
    "QToolButton", "QTabBar", "CloseButton",
}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    target = os.path.join(folder, "qtbase_ru.qm")
    with tempfile.TemporaryDirectory() as work:
        full, kept = os.path.join(work, "full.ts"), os.path.join(work, "kept.ts")
        subprocess.run([f"{TOOLS}/lconvert", "-i", SOURCE, "-o", full], check=True)
        tree = ET.parse(full)
        root = tree.getroot()
        for context in list(root.findall("context")):
            if context.findtext("name") not in CONTEXTS:
                root.remove(context)
        tree.write(kept, encoding="utf-8", xml_declaration=True)
        subprocess.run([f"{TOOLS}/lrelease", "-silent", kept, "-qm", target + ".new"], check=True)
    # Left as it is when unchanged, so that the programs are not built again for it.
    with open(target + ".new", "rb") as new:
        made = new.read()
    if os.path.exists(target):
        with open(target, "rb") as old:
            if old.read() == made:
                os.remove(target + ".new")
                return
    os.replace(target + ".new", target)


if __name__ == "__main__":
    main()
