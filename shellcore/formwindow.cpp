// SPDX-License-Identifier: GPL-3.0-or-later
#include "formwindow.h"

#include "commands.h"
#include "screenfit.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

namespace {

// Room kept around a control scrolled into view, so that it does not end at the view's edge.
constexpr int focusMargin = twips(120);

// The frame of a shown window, or a null one while the desktop has not framed it yet.
QMargins shownFrame(const QWidget *window)
{
    const QWindow *native = window->windowHandle();
    return native && window->isVisible() ? native->frameMargins() : QMargins();
}

} // namespace

FormWindow::FormWindow(const FormDesign &design, QWidget *parent)
    : QMainWindow(parent), m_client(new QWidget), m_view(new QScrollArea(this)),
      m_frame(design.frame), m_clientSize(twipsSize(design.clientWidth, design.clientHeight))
{
    pressOncePerKey();
    setObjectName(QString::fromLatin1(design.name));
    setWindowTitle(QString::fromUtf8(design.caption));

    Qt::WindowFlags flags = Qt::Window;
    switch (m_frame) {
    case Frame::CaptionOnly:
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        break;
    case Frame::FixedWithClose:
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint;
        break;
    case Frame::Sizable:
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint;
        break;
    }
    setWindowFlags(flags);

    m_client->setObjectName(QStringLiteral("client"));
    if (design.background) {
        QPalette palette = m_client->palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(*design.background));
        m_client->setPalette(palette);
        m_client->setAutoFillBackground(true);
    }
    // The client area never gets smaller than its design; a larger window widens it, and its
    // background with it.
    m_client->setMinimumSize(m_clientSize);

    m_view->setObjectName(QStringLiteral("clientView"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setWidgetResizable(true);
    // The view itself is no stop of the tab order; the controls in it are.
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setWidget(m_client);
    // The view would paint the client's background where the design leaves the desktop's.
    m_client->setAutoFillBackground(design.background.has_value());
    setCentralWidget(m_view);
    fitToClientArea();

    // However the focus gets to a control (Tab, an access key, a step that moves it), the
    // pupil sees where it went.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && m_client->isAncestorOf(now))
            m_view->ensureWidgetVisible(now, focusMargin, focusMargin);
    });
}

void FormWindow::setVisible(bool visible)
{
    if (visible && !m_fitted && !isVisible()) {
        m_fitted = true;
        m_fittedFrame = expectedFrame();
        fitToScreen(m_fittedFrame);
    }
    QMainWindow::setVisible(visible);
}

bool FormWindow::event(QEvent *event)
{
    const bool result = QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        // Once the desktop has framed the window and placed it, size and place are fitted
        // again with the real frame, and a window the desktop placed is kept inside too; again
        // where the desktop gives it another frame, which no move or size of the pupil's does.
        if (m_fitted) {
            const QMargins frame = shownFrame(this);
            if (!frame.isNull() && (!m_framed || frame != m_fittedFrame)) {
                m_framed = true;
                m_fittedFrame = frame;
                fitToScreen(frame);
            }
        }
        break;
    default:
        break;
    }
    return result;
}

void FormWindow::fitToClientArea()
{
    if (m_frame == Frame::Sizable)
        resize(designSize());
    else
        setFixedSize(designSize());
}

void FormWindow::placeClientAt(const QPoint &twipsPlace)
{
    m_clientPlace = twipsPoint(twipsPlace.x(), twipsPlace.y());
    setGeometry(QRect(*m_clientPlace - QPoint(0, menuBarHeight()), size()));
}

QSize FormWindow::designSize() const
{
    return {m_clientSize.width(), m_clientSize.height() + menuBarHeight()};
}

QMargins FormWindow::expectedFrame() const
{
    // A desktop frames the windows of a program alike: the frame of one it has framed already
    // is a close guess for this one.
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        const QMargins frame = shownFrame(other);
        if (other->windowType() == Qt::Window && !frame.isNull())
            return frame;
    }
    const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    return {border, title + border, border, border};
}

void FormWindow::fitToScreen(const QMargins &frame)
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    QScreen *screen = m_clientPlace ? QGuiApplication::screenAt(*m_clientPlace) : nullptr;
    if (!screen)
        screen = this->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();

    // A window the pupil has sized since it was shown is theirs to size and place. (A desktop
    // that scales by a fraction may round the size it was given by a pixel.)
    const QSize change = this->size() - m_fittedSize;
    if (m_frame == Frame::Sizable && !m_fittedSize.isEmpty() &&
        (qAbs(change.width()) > 1 || qAbs(change.height()) > 1))
        return;
    QSize size = fittedSize(designSize(), frame, available.size());
    if (size != designSize()) {
        // Where the client area scrolls one way, room for the scroll bar spares it the other.
        const QSize design = designSize();
        const int across = m_view->verticalScrollBar()->sizeHint().width();
        const int along = m_view->horizontalScrollBar()->sizeHint().height();
        const QSize roomier(design.width() + (size.height() < design.height() ? across : 0),
                            design.height() + (size.width() < design.width() ? along : 0));
        size = fittedSize(roomier, frame, available.size());
    }
    m_fittedSize = size;
    if (m_frame == Frame::Sizable)
        resize(size);
    else
        setFixedSize(size);
    // The view lays its scroll bars out anew: one that came up while the desktop held the
    // window smaller would stay after the window got its size back.
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // A window the desktop places is left to it until it is on screen.
    QPoint topLeft;
    if (m_clientPlace)
        topLeft = *m_clientPlace - QPoint(0, menuBarHeight());
    else if (isVisible())
        topLeft = geometry().topLeft();
    else
        return;
    const QRect placed = placedInside(QRect(topLeft, size).marginsAdded(frame), available);
    const QRect geometry(placed.topLeft() + QPoint(frame.left(), frame.top()), size);
    if (geometry == this->geometry())
        return;
    setGeometry(geometry);
    // The widget skips its native window when its own geometry did not change.
    if (QWindow *native = windowHandle())
        native->setGeometry(geometry);
}

int FormWindow::menuBarHeight() const
{
    // The height the window's layout gives the menu bar, which is its height for the client's
    // width: the Windows styles add a line below the menu bar that its size hint leaves out.
    const QWidget *menu = menuWidget();
    if (!menu)
        return 0;
    const int height = menu->heightForWidth(m_clientSize.width());
    return height >= 0 ? height : menu->sizeHint().height();
}

QPushButton *FormWindow::addButton(const char *name, const QString &caption, const TwipsRect &place)
{
    auto *button = new QPushButton(caption, m_client);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place.toRect());
    return button;
}

QLabel *FormWindow::addLabel(const char *name, const TwipsRect &place, const QString &text)
{
    auto *label = new QLabel(text, m_client);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place.toRect());
    return label;
}
