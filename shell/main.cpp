// SPDX-License-Identifier: GPL-3.0-or-later
#include "fontconfiguration.h"
#include "programsetup.h"
#include "vestrelwindows.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (desktopSessionMissing("vestrel", argc, argv))
        return 1;
    loadFontConfiguration();
    QApplication app(argc, argv);
    setUpProgram(QStringLiteral("vestrel"));
    // Hiding the main menu behind a variant window must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    WindowManager windows(vestrelWindows());
    windows.show(Role::MainMenu);
    return app.exec();
}
