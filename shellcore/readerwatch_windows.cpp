// SPDX-License-Identifier: GPL-3.0-or-later
#include "readerwatch.h"

#include "screenreader.h"

#include <QCoreApplication>

#include <QAbstractNativeEventFilter>

#include <qt_windows.h>

namespace {

// Passes Windows' screen reader setting on to ScreenReader, once at every call of
// followScreenReaderFlag() and again whenever a settings message names that setting. Where the
// setting can't be read, no reader counts as active.
void readScreenReaderFlag()
{
    BOOL running = FALSE;
    if (!SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0))
        running = FALSE;
    ScreenReader::instance().setActive(running != FALSE);
}

class ScreenReaderFlag : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType == "windows_generic_MSG") {
            const auto *msg = static_cast<const MSG *>(message);
            if (msg->message == WM_SETTINGCHANGE && msg->wParam == SPI_SETSCREENREADER)
                readScreenReaderFlag();
        }
        // False lets the message go on to Qt and its windows; this filter only listens.
        return false;
    }
};

} // namespace

void followScreenReaderFlag()
{
    static ScreenReaderFlag flag;
    static const bool installed = [] {
        QCoreApplication::instance()->installNativeEventFilter(&flag);
        return true;
    }();
    Q_UNUSED(installed);
    readScreenReaderFlag();
}
