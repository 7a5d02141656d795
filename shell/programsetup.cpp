#include "programsetup.h"

#include "fonts.h"

#include <QApplication>
#include <QIcon>

void setUpProgram(const QString &name)
{
    installFontSubstitutions();
    QIcon icon;
    for (int size : {32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(name);
}
