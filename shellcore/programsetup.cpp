#include "programsetup.h"

#include "fonts.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstring>

bool desktopSessionMissing(const char *program, int argc, char *argv[])
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)
    if (!qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return false;
    const QString text =
        QStringLiteral(
            "%1: не найден графический сеанс, окну программы негде открыться.\n"
            "Запустите программу с рабочего стола (в графическом сеансе).\n"
            "%1: no graphical desktop session (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
            "Start it from a desktop session, or over ssh -X. To look at its windows on a\n"
            "machine without one, run it on a virtual screen and take a screenshot\n"
            "(packages xvfb and imagemagick):\n"
            "  xvfb-run -a sh -c '%2 & sleep 3; import -window root %1.png; kill $!'\n")
            .arg(QString::fromUtf8(program), QString::fromLocal8Bit(argc > 0 ? argv[0] : program));
    std::fputs(text.toUtf8().constData(), stderr);
    return true;
#else
    // Windows and macOS always have a desktop to show windows on.
    Q_UNUSED(program);
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return false;
#endif
}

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
