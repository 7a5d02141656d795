#include "flagboardwindow.h"
#include "fonts.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installFontSubstitutions();
    FlagBoardWindow window;
    window.show();
    return app.exec();
}
