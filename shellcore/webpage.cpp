// SPDX-License-Identifier: GPL-3.0-or-later
#include "webpage.h"

#include "exitconfirmation.h"
#include "pagestyle.h"
#include "windowplacement.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <emscripten/emscripten.h>
#include <emscripten/val.h>

using emscripten::val;

// Leaving the page (a reload, closing the tab, the back button) while the pupil's work is under
// way asks the browser's "leave the page?" question first; once the program has ended, nothing.
EM_JS(void, askBeforeLeavingPage, (int ask), {
    if (!Module.leaveQuestion) {
        Module.leaveQuestion = function(event)
        {
            event.preventDefault();
            event.returnValue = "leave";
        };
    }
    if (ask)
        addEventListener("beforeunload", Module.leaveQuestion);
    else
        removeEventListener("beforeunload", Module.leaveQuestion);
});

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
    askBeforeLeavingPage(0);
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    val ended = val::module_property("programEnded");
    if (ended.typeOf().as<std::string>() == "function")
        ended();
    QCoreApplication::exit(0);
}

bool isPageWindow(const QWidget *window)
{
    return window->isWindow() &&
           (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog);
}

QMargins frameMargins(const QWidget *window)
{
    return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}

QRect frameOf(const QWidget *window)
{
    return window->geometry().marginsAdded(frameMargins(window));
}

// The title bar and, below it, the menu bar: what a new window must leave in view.
QRect barsOf(const QWidget *window)
{
    const QRect frame = frameOf(window);
    int bottom = window->geometry().top();
    if (const auto *main = qobject_cast<const QMainWindow *>(window); main && main->menuWidget())
        bottom = main->menuWidget()->mapToGlobal(QPoint(0, main->menuWidget()->height())).y();
    return QRect(frame.topLeft(), QPoint(frame.right(), bottom - 1));
}

void moveFrameTo(QWidget *window, const QPoint &topLeft)
{
    const QMargins frame = frameMargins(window);
    window->setGeometry(QRect(topLeft + QPoint(frame.left(), frame.top()), window->size()));
}

// A desktop's window manager places a window that asks for no place of its own, keeps windows
// on the screen, makes a window shown the active one, so that its keys reach it, and gives the
// keyboard back to the window last active when the active one goes (a message box closed);
// the page has no window manager. The page's area is the screen.
class PageWindows : public QObject
{
public:
    explicit PageWindows(QObject *parent) : QObject(parent)
    {
        connect(QGuiApplication::primaryScreen(), &QScreen::availableGeometryChanged, this,
                &PageWindows::keepAllInside);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate)
            return false;
        auto *window = qobject_cast<QWidget *>(watched);
        if (!window || !isPageWindow(window))
            return false;
        if (type == QEvent::WindowActivate) {
            m_activated.removeAll(window);
            m_activated.append(window);
        } else if (type == QEvent::Show) {
            // A dialog sizes itself and stands over its parent only in its own showEvent(), which
            // comes after this: it is kept inside the page once it has.
            if (window->windowType() != Qt::Dialog)
                place(window);
            QTimer::singleShot(0, window, [window] {
                if (!window->isVisible())
                    return;
                if (window->windowType() == Qt::Dialog)
                    keepInside(window, window->screen()->availableGeometry());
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

    // A window with a place of its own keeps it; any other goes where a desktop puts a new
    // window. Whatever does not fit the page moves inside it.
    static void place(QWidget *window)
    {
        if (window->isMaximized() || window->isFullScreen())
            return;
        const QRect page = window->screen()->availableGeometry();
        QRect frame = frameOf(window);
        if (!window->testAttribute(Qt::WA_Moved)) {
            QList<QRect> shown, bars;
            for (const QWidget *other : QApplication::topLevelWidgets()) {
                if (other != window && isPageWindow(other) && other->isVisible() &&
                    !other->isMinimized()) {
                    shown << frameOf(other);
                    bars << barsOf(other);
                }
            }
            frame.moveTopLeft(placedAsNew(frame.size(), page, shown, bars));
        }
        moveFrameTo(window, placedInside(frame, page).topLeft());
    }

    static void keepInside(QWidget *window, const QRect &page)
    {
        if (window->isMaximized() || window->isFullScreen() || window->isMinimized())
            return;
        const QRect frame = frameOf(window);
        const QPoint inside = placedInside(frame, page).topLeft();
        if (inside != frame.topLeft())
            moveFrameTo(window, inside);
    }

    // The browser's window made smaller takes the page's area with it: the windows come back
    // inside by the least distance.
    static void keepAllInside(const QRect &page)
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (isPageWindow(window) && window->isVisible())
                keepInside(window, page);
        }
    }

    QList<QPointer<QWidget>> m_activated;
};

} // namespace

void setUpWebPage()
{
    addPageFonts();
    // Before any widget, which would take the default style.
    QApplication::setStyle(new PageStyle);
    // The face and size Qt takes on a Linux desktop with no settings of its own.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    qApp->installEventFilter(new PageWindows(qApp));
    setProgramEnd(endInPage);
    setWorkUnderWayNotice([] { askBeforeLeavingPage(1); });
}
