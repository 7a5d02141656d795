// SPDX-License-Identifier: GPL-3.0-or-later
#include "programsetup.h"

#include "fonts.h"
#include "programicon.h"
#include "programstyle.h"
#include "readerwatch.h"
#include "screenreader.h"
#ifdef Q_OS_WASM
#include "webpage.h"
#endif

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID) && !defined(Q_OS_WASM)
namespace {

// What to say where there is no session to open a window in, or none that can be reached.
QString noSessionText;

// Qt's messages while QApplication connects to the session, held back so that a session that
// cannot be reached ends with the plain message alone instead of Qt's warnings and abort.
struct HeldMessage
{
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};
std::vector<HeldMessage> heldMessages;
QtMessageHandler passOnTo = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        // Qt found no platform to show windows on: it would abort right after this.
        std::fputs(noSessionText.toUtf8().constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    const auto copy = [](const char *s) { return std::string(s ? s : ""); };
    heldMessages.push_back({type, copy(context.file), copy(context.function),
                            copy(context.category), context.line, text});
}

// Runs in QApplication's constructor once it is connected: Qt's messages go their usual way.
void passOnHeldMessages()
{
    qInstallMessageHandler(passOnTo);
    for (const HeldMessage &m : heldMessages) {
        const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(),
                                         m.category.c_str());
        passOnTo(m.type, context, m.text);
    }
    heldMessages.clear();
}

} // namespace
#endif

bool desktopSessionMissing(const char *program, int argc, char *argv[])
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID) && !defined(Q_OS_WASM)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return false;
    noSessionText =
        QStringLiteral(
            "%1: не найден графический сеанс, окну программы негде открыться.\n"
            "Запустите программу с рабочего стола (в графическом сеансе).\n"
            "%1: no graphical desktop session (neither DISPLAY nor WAYLAND_DISPLAY names one\n"
            "that answers). Start it from a desktop session, or over ssh -X. To look at its\n"
            "windows on a machine without one, run it on a virtual screen and take a screenshot\n"
            "(packages xvfb, xauth and imagemagick):\n"
            "  xvfb-run -a sh -c '%2 & sleep 3; import -window root %1.png; kill $!'\n")
            .arg(QString::fromUtf8(program), QString::fromLocal8Bit(argc > 0 ? argv[0] : program));
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs(noSessionText.toUtf8().constData(), stderr);
        return true;
    }
    // A session is named; whether it answers shows only when QApplication connects to it.
    passOnTo = qInstallMessageHandler(holdMessage);
    qAddPreRoutine(passOnHeldMessages);
    return false;
#else
    // Windows and macOS always have a desktop to show windows on, a web page its own.
    Q_UNUSED(program);
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return false;
#endif
}

namespace {

// What differs where the program runs: a desktop gives it what it needs; a web page hands the
// fonts over and has no desktop to return to when the program ends.
void setUpPlatform()
{
#ifdef Q_OS_WASM
    setUpWebPage();
#endif
}

} // namespace

void setUpProgram(const QString &name)
{
    setUpPlatform();
    installFontSubstitutions();
    // Every control is placed below its window's own menu bar, where the pupil looks for the
    // menus: a desktop with a global menu bar (and macOS) must not take them out.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    installProgramStyle();
    installQtTranslation(qtTranslationsFolder());
    QApplication::setWindowIcon(programIcon(name));
    QGuiApplication::setDesktopFileName(name);
    // Listens from the start for a screen reader, which may come before any window does.
    followScreenReader();
}

void followScreenReader()
{
    ScreenReader::instance();
#if defined(Q_OS_WIN)
    followScreenReaderFlag();
#elif defined(VESTREL_DESKTOP_BUS)
    followAccessibilityStatus();
#endif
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
#ifdef Q_OS_WASM
    // A web page has no Qt installed beside it: the translation is built into the program.
    return QStringLiteral(":/translations");
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}
