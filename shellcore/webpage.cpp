// SPDX-License-Identifier: GPL-3.0-or-later
#include "webpage.h"

#include "exitconfirmation.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <emscripten/val.h>

using emscripten::val;

namespace {

// The loader puts the fonts' bytes on the module as `fontFiles`, an array of Uint8Arrays.
void addPageFonts()
{
    val files = val::module_property("fontFiles");
    if (!files.as<bool>())
        return;
    const unsigned count = files["length"].as<unsigned>();
    for (unsigned i = 0; i < count; ++i) {
        const val bytes = files[i];
        const unsigned length = bytes["length"].as<unsigned>();
        QByteArray data(qsizetype(length), Qt::Uninitialized);
        val(emscripten::typed_memory_view(length, reinterpret_cast<unsigned char *>(data.data())))
            .call<void>("set", bytes);
        QFontDatabase::addApplicationFontFromData(data);
    }
    // The bytes are Qt's now; the page need not keep a copy.
    val::module_property("fontFiles").set("length", 0);
}

void endInPage()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    val ended = val::module_property("programEnded");
    if (ended.typeOf().as<std::string>() == "function")
        ended();
    QCoreApplication::exit(0);
}

// A desktop's window manager places a window that asks for no place of its own, makes a
// window shown the active one, so that its keys reach it, and gives the keyboard back to the
// window last active when the active one goes (a message box closed); the page has no window
// manager.
class PageWindows : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate)
            return false;
        auto *window = qobject_cast<QWidget *>(watched);
        if (!window || !window->isWindow() ||
            (window->windowType() != Qt::Window && window->windowType() != Qt::Dialog))
            return false;
        if (type == QEvent::WindowActivate) {
            m_activated.removeAll(window);
            m_activated.append(window);
        } else if (type == QEvent::Show) {
            if (!window->testAttribute(Qt::WA_Moved))
                placeInMiddle(window);
            QTimer::singleShot(0, window, [window] {
                if (window->isVisible())
                    window->activateWindow();
            });
        } else {
            QTimer::singleShot(0, this, &PageWindows::activateLastActive);
        }
        return false;
    }

private:
    void activateLastActive()
    {
        if (QApplication::activeWindow())
            return;
        m_activated.removeAll(nullptr);
        for (auto it = m_activated.crbegin(); it != m_activated.crend(); ++it) {
            if ((*it)->isVisible()) {
                (*it)->activateWindow();
                return;
            }
        }
    }

    // In the middle of the page, its title bar never above the page's top.
    static void placeInMiddle(QWidget *window)
    {
        const QRect page = window->screen()->availableGeometry();
        const QMargins frame =
            window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
        const QSize outer = window->size().grownBy(frame);
        const QPoint topLeft(page.x() + qMax(0, (page.width() - outer.width()) / 2),
                             page.y() + qMax(0, (page.height() - outer.height()) / 2));
        window->move(topLeft + QPoint(frame.left(), frame.top()));
    }

    QList<QPointer<QWidget>> m_activated;
};

} // namespace

void setUpWebPage()
{
    addPageFonts();
    // The face and size Qt takes on a Linux desktop with no settings of its own.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    qApp->installEventFilter(new PageWindows(qApp));
    setProgramEnd(endInPage);
}
