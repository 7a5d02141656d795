// SPDX-License-Identifier: GPL-3.0-or-later
#include "flagboardwindow.h"
#include "fontconfiguration.h"
#include "programsetup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (desktopSessionMissing("pennard", argc, argv))
        return 1;
    loadFontConfiguration();
    QApplication app(argc, argv);
    setUpProgram(QStringLiteral("pennard"));
    FlagBoardWindow window;
    window.show();
    return app.exec();
}
