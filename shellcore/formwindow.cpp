// SPDX-License-Identifier: GPL-3.0-or-later
#include "formwindow.h"

#include "commands.h"

#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>

FormWindow::FormWindow(const FormDesign &design, QWidget *parent)
    : QMainWindow(parent), m_client(new QWidget(this)), m_frame(design.frame),
      m_clientSize(twipsSize(design.clientWidth, design.clientHeight))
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
    if (m_frame == Frame::Sizable)
        m_client->setMinimumSize(0, 0);
    else
        m_client->setFixedSize(m_clientSize);
    setCentralWidget(m_client);
    fitToClientArea();
}

void FormWindow::fitToClientArea()
{
    if (m_frame == Frame::Sizable) {
        resize(m_clientSize.width(), m_clientSize.height() + menuBarHeight());
    } else {
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        layout()->activate();
    }
}

void FormWindow::placeClientAt(int leftTwips, int topTwips)
{
    const QPoint topLeft = twipsPoint(leftTwips, topTwips) - QPoint(0, menuBarHeight());
    const QSize size = m_frame == Frame::Sizable
                           ? QSize(m_clientSize.width(), m_clientSize.height() + menuBarHeight())
                           : sizeHint();
    setGeometry(QRect(topLeft, size));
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
