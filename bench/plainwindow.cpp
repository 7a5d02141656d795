/*
 * Builds a live window of stock Qt widgets from a window census. readCensus parses the file, then
 * the PlainWindow constructor applies title and flags, fills the menu bar and passes each control
 * through make, which creates the widget for its kind under one shared client widget. Ownership
 * follows Qt's parent chain, so no widget is deleted by hand. The sizing step comes last, once the
 * client is the central widget.
 */
#include "plainwindow.h"

#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>

namespace {

// An invalid colour means the census gives none, and the widget keeps its inherited palette.
void fill(QWidget *widget, const QColor &colour, QPalette::ColorRole role = QPalette::Window)
{
    if (!colour.isValid())
        return;
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
    // A plain child widget or label does not paint its Window colour unless auto-fill is on; a
    // line edit paints Base by itself.
    if (role == QPalette::Window)
        widget->setAutoFillBackground(true);
}

QWidget *make(const WindowCensus::Control &control, QWidget *client)
{
    QWidget *widget = nullptr;
    switch (control.kind) {
    case WindowCensus::Kind::Button:
        widget = new QPushButton(control.text, client);
        break;
    case WindowCensus::Kind::Label: {
        auto *label = new QLabel(control.text, client);
        label->setFrameStyle(control.frameStyle);
        label->setLineWidth(control.lineWidth);
        label->setAlignment(Qt::Alignment(control.alignment));
        label->setWordWrap(control.wordWrap);
        fill(label, control.fill);
        widget = label;
        break;
    }
    case WindowCensus::Kind::Picture: {
        auto *label = new QLabel(client);
        label->setFrameStyle(control.frameStyle);
        label->setLineWidth(control.lineWidth);
        if (!control.picture.isEmpty()) {
            // Decoded as a program decodes the pictures it ships.
            QPixmap pixmap;
            // Bytes that do not decode as PNG are replaced by a white pixmap made from
            // control.picture.
            if (!pixmap.loadFromData(control.pixels, "PNG")) {
                pixmap = QPixmap(control.picture);
                pixmap.fill(Qt::white);
            }
            label->setPixmap(pixmap);
            label->setScaledContents(control.stretched);
            // An unstretched pixmap keeps its own size and sits in the top left corner, where
            // QLabel would centre it vertically by default.
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        widget = label;
        break;
    }
    case WindowCensus::Kind::TextBox:
        widget = new QLineEdit(control.text, client);
        fill(widget, control.fill, QPalette::Base);
        break;
    case WindowCensus::Kind::Fill:
        widget = new QWidget(client);
        fill(widget, control.fill);
        break;
    }
    QFont font;
    // A font description that does not parse leaves the inherited font in place.
    if (font.fromString(control.font))
        widget->setFont(font);
    // The client has no layout, so these coordinates, relative to it, stay as given.
    widget->setGeometry(control.place);
    // A child hidden explicitly stays hidden when its window is shown.
    if (control.hidden)
        widget->hide();
    return widget;
}

} // namespace

PlainWindow::PlainWindow(const WindowCensus &census, QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(census.title);
    // setWindowFlags replaces the whole set, so zero keeps the flags QMainWindow chose.
    if (census.flags != 0)
        setWindowFlags(Qt::WindowFlags(census.flags));
    for (const WindowCensus::Menu &menu : census.menus) {
        if (menu.entries.isEmpty()) {
            menuBar()->addAction(menu.title);
            continue;
        }
        QMenu *dropDown = menuBar()->addMenu(menu.title);
        for (const QString &entry : menu.entries) {
            // "Open\tCtrl+O" gives the text "Open" and the shortcut Ctrl+O; without a tab, keys is
            // empty and no shortcut is set.
            const QString text = entry.section(QLatin1Char('\t'), 0, 0);
            const QString keys = entry.section(QLatin1Char('\t'), 1);
            QAction *action = dropDown->addAction(text);
            if (!keys.isEmpty())
                action->setShortcut(QKeySequence(keys));
        }
    }
    auto *client = new QWidget(this);
    if (census.fixedSize)
        client->setFixedSize(census.clientSize);
    fill(client, census.background);
    for (const WindowCensus::Control &control : census.controls)
        make(control, client);
    setCentralWidget(client);
    // With SetFixedSize the layout derives the window's size from the client's fixed size plus the
    // menu bar, so no resize is needed.
    if (census.fixedSize)
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    else
        resize(census.size);
}

WindowCensus readCensus(const QString &file)
{
    QFile text(file);
    if (!text.open(QIODevice::ReadOnly))
        return {};
    return WindowCensus::fromText(text.readAll());
}
