#include "programsetup.h"

#include "fonts.h"

#include <QApplication>
#include <QIcon>

void setUpProgram(const QString &name)
{
    installFontSubstitutions();
    QIcon icon;
    // Title bars and task switchers need no more than these; larger sizes cost start-up time.
    for (int size : {32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(name);
}
