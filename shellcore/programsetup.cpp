#include "programsetup.h"

#include "fonts.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

void setUpProgram(const QString &name)
{
    installFontSubstitutions();
    // Every control is placed below its window's own menu bar, where the pupil looks for the
    // menus: a desktop with a global menu bar (and macOS) must not take them out.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    installQtTranslation(qtTranslationsFolder());
    QIcon icon;
    // Title bars and task switchers need no more than these; larger sizes cost start-up time.
    for (int size : {32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(name);
}

QTranslator *installQtTranslation(const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ru"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}
