// SPDX-License-Identifier: GPL-3.0-or-later
#include "messageicons.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>

#include <dirent.h>

#include <cstring>
#include <functional>
#include <optional>

namespace {

// Whether asking the icon theme could find a picture for a box: the desktop names a theme of
// its own, or a file is named like a box's or a button's icon ("dialog-question",
// "dialog-ok", … "dialog") in the fallback theme or folders. Looked at once per run.
bool themeMayHaveBoxPictures()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID) && !defined(Q_OS_WASM)
    // The freedesktop.org fallback theme, which holds programs' icons rather than dialogs'.
    static constexpr QLatin1StringView fallbackTheme("hicolor");
    static const bool may = [] {
        // No theme named (as on Qt's own platforms without a desktop): the style asks none.
        const QString theme = QIcon::themeName();
        if (theme.isEmpty())
            return false;
        const QString fallback = QIcon::fallbackThemeName();
        if (theme != fallbackTheme || (!fallback.isEmpty() && fallback != fallbackTheme))
            return true;
        return iconFoldersHold(QIcon::themeSearchPaths(), fallbackTheme,
                               QIcon::fallbackSearchPaths(), {QStringLiteral("dialog")});
    }();
    return may;
#else
    // Elsewhere the style's pictures come from the system itself.
    return true;
#endif
}

// While it lives, the program does not follow the desktop's settings. The style asks the
// desktop's icon theme for its pictures only while the program follows them; without, it takes
// its own straight away, as it does after asking in vain.
class DesktopSettingsAside
{
public:
    DesktopSettingsAside() { QGuiApplication::setDesktopSettingsAware(false); }
    ~DesktopSettingsAside() { QGuiApplication::setDesktopSettingsAware(m_aware); }
    DesktopSettingsAside(const DesktopSettingsAside &) = delete;
    DesktopSettingsAside &operator=(const DesktopSettingsAside &) = delete;

private:
    const bool m_aware = QGuiApplication::desktopSettingsAware();
};

} // namespace

bool iconFoldersHold(const QStringList &searchPaths, const QString &theme,
                     const QStringList &fallbackPaths, const QStringList &prefixes)
{
    QList<QByteArray> starts;
    for (const QString &prefix : prefixes)
        starts << QFile::encodeName(prefix);
    // Read with the system's own calls: Qt's directory iterator costs some thirty times more
    // for a theme of thousands of files.
    const std::function<bool(const QByteArray &, bool)> holds = [&](const QByteArray &folder,
                                                                    bool deep) {
        DIR *dir = opendir(folder.constData());
        if (!dir)
            return false;
        bool found = false;
        while (const dirent *entry = readdir(dir)) {
            const char *name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                continue;
            for (const QByteArray &start : starts)
                found |= std::strncmp(name, start.constData(), start.size()) == 0;
            // Whatever is not a folder fails to open, which costs less than asking first.
            if (!found && deep)
                found = holds(folder + '/' + name, deep);
            if (found)
                break;
        }
        closedir(dir);
        return found;
    };
    for (const QString &path : searchPaths) {
        // Qt's own resources are no folders; a theme under them comes with the program.
        if (path.startsWith(QLatin1Char(':')))
            continue;
        if (holds(QFile::encodeName(path + QLatin1Char('/') + theme), true))
            return true;
    }
    for (const QString &path : fallbackPaths)
        if (holds(QFile::encodeName(path), false))
            return true;
    return false;
}

void setUpMessageBox(QMessageBox &box, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons)
{
    std::optional<DesktopSettingsAside> aside;
    if (!themeMayHaveBoxPictures())
        aside.emplace();
    box.setIcon(icon);
    box.setStandardButtons(buttons);
}
