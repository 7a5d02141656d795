#include "windowcensus.h"

#include "flagcell.h"
#include "flags.h"
#include "imagecontrol.h"

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {

constexpr const char *kindNames[] = {"button", "label", "picture", "textbox", "fill"};

QByteArray encoded(const QString &text)
{
    return text.toUtf8().toBase64();
}

QString decoded(const QByteArray &text)
{
    return QString::fromUtf8(QByteArray::fromBase64(text));
}

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer file(&bytes);
    file.open(QIODevice::WriteOnly);
    image.save(&file, "PNG");
    return bytes;
}

QByteArray colour(const QColor &colour)
{
    return colour.isValid() ? colour.name().toLatin1() : QByteArray("none");
}

WindowCensus::Control controlOf(const QWidget *widget)
{
    WindowCensus::Control control;
    control.place = widget->geometry();
    control.hidden = widget->isHidden();
    control.font = widget->font().toString();
    if (widget->autoFillBackground())
        control.fill = widget->palette().color(widget->backgroundRole());
    if (auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        control.kind = WindowCensus::Kind::Button;
        control.text = button->text();
    } else if (auto *label = qobject_cast<const QLabel *>(widget)) {
        control.kind = WindowCensus::Kind::Label;
        control.text = label->text();
        control.frameStyle = label->frameStyle();
        control.lineWidth = label->lineWidth();
        control.alignment = int(label->alignment());
        control.wordWrap = label->wordWrap();
    } else if (auto *line = qobject_cast<const QLineEdit *>(widget)) {
        control.kind = WindowCensus::Kind::TextBox;
        control.text = line->text();
        control.fill = line->palette().color(QPalette::Base);
    } else if (auto *image = qobject_cast<const ImageControl *>(widget)) {
        control.kind = WindowCensus::Kind::Picture;
        if (image->hasBorder()) {
            control.frameStyle = QFrame::Box | QFrame::Plain;
            control.lineWidth = 1;
        }
        if (!image->showsNoPicture()) {
            control.picture = ImageControl::stretchedPixels(widget->size(), image->hasBorder(), 1);
            control.pixels = png(image->shownPicture().at(control.picture, 1));
        }
        control.stretched = true;
    } else if (auto *flag = qobject_cast<const FlagCell *>(widget)) {
        control.kind = WindowCensus::Kind::Picture;
        control.frameStyle = flag->frameStyle();
        control.lineWidth = flag->lineWidth();
        if (flag->hasPicture()) {
            control.picture = flag->pictureSize();
            control.pixels = png(drawFlag(flag->objectName().mid(3).toInt()));
        }
    } else {
        // The thick lines of the answer rows: areas of one colour.
        control.kind = WindowCensus::Kind::Fill;
        control.fill = widget->palette().color(QPalette::Highlight);
    }
    return control;
}

} // namespace

WindowCensus WindowCensus::of(const QWidget *window)
{
    WindowCensus census;
    census.title = window->windowTitle();
    census.flags = int(window->windowFlags());
    census.fixedSize = window->minimumSize() == window->maximumSize();
    census.size = window->size();
    const auto *form = qobject_cast<const QMainWindow *>(window);
    const QWidget *client = form ? form->centralWidget() : window;
    census.clientSize = client->size();
    if (client->autoFillBackground())
        census.background = client->palette().color(QPalette::Window);
    if (form && form->menuWidget()) {
        if (auto *bar = qobject_cast<const QMenuBar *>(form->menuWidget())) {
            for (const QAction *action : bar->actions()) {
                Menu menu{action->text(), {}};
                if (action->menu())
                    for (const QAction *entry : action->menu()->actions())
                        menu.entries
                            << entry->text() + QLatin1Char('\t') + entry->shortcut().toString();
                census.menus.append(menu);
            }
        }
    }
    for (const QWidget *child : client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        census.controls.append(controlOf(child));
    return census;
}

QByteArray WindowCensus::toText() const
{
    QByteArray text =
        "window " + QByteArray::number(size.width()) + ' ' + QByteArray::number(size.height()) +
        ' ' + QByteArray::number(clientSize.width()) + ' ' +
        QByteArray::number(clientSize.height()) + ' ' + colour(background) + ' ' + encoded(title) +
        ' ' + QByteArray::number(flags) + ' ' + (fixedSize ? "1" : "0") + '\n';
    for (const Menu &menu : menus) {
        text += "menu " + encoded(menu.title);
        for (const QString &entry : menu.entries)
            text += ' ' + encoded(entry);
        text += '\n';
    }
    for (const Control &c : controls) {
        text += QByteArray(kindNames[int(c.kind)]) + ' ' + QByteArray::number(c.place.x()) + ' ' +
                QByteArray::number(c.place.y()) + ' ' + QByteArray::number(c.place.width()) + ' ' +
                QByteArray::number(c.place.height()) + ' ' + (c.hidden ? "1 " : "0 ") +
                QByteArray::number(c.frameStyle) + ' ' + QByteArray::number(c.lineWidth) + ' ' +
                colour(c.fill) + ' ' + QByteArray::number(c.alignment) + ' ' +
                (c.wordWrap ? "1 " : "0 ") + QByteArray::number(c.picture.width()) + ' ' +
                QByteArray::number(c.picture.height()) + ' ' + (c.stretched ? "1 " : "0 ") + "t" +
                encoded(c.text) + " f" + encoded(c.font) + " p" + c.pixels.toBase64() + '\n';
    }
    return text;
}

WindowCensus WindowCensus::fromText(const QByteArray &text)
{
    WindowCensus census;
    const auto toColour = [](const QByteArray &word) {
        return word == "none" ? QColor() : QColor(QString::fromLatin1(word));
    };
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> w = line.split(' ');
        if (w.size() >= 6 && w[0] == "window") {
            census.size = QSize(w[1].toInt(), w[2].toInt());
            census.clientSize = QSize(w[3].toInt(), w[4].toInt());
            census.background = toColour(w[5]);
            census.title = decoded(w.value(6));
            census.flags = w.value(7).toInt();
            census.fixedSize = w.value(8) == "1";
        } else if (w.size() >= 2 && w[0] == "menu") {
            Menu menu{decoded(w[1]), {}};
            for (qsizetype i = 2; i < w.size(); ++i)
                menu.entries << decoded(w[i]);
            census.menus.append(menu);
        } else if (w.size() == 17) {
            const auto kind = std::find_if(std::begin(kindNames), std::end(kindNames),
                                           [&](const char *name) { return w[0] == name; });
            if (kind == std::end(kindNames))
                continue;
            Control c;
            c.kind = Kind(kind - std::begin(kindNames));
            c.place = QRect(w[1].toInt(), w[2].toInt(), w[3].toInt(), w[4].toInt());
            c.hidden = w[5] == "1";
            c.frameStyle = w[6].toInt();
            c.lineWidth = w[7].toInt();
            c.fill = toColour(w[8]);
            c.alignment = w[9].toInt();
            c.wordWrap = w[10] == "1";
            c.picture = QSize(w[11].toInt(), w[12].toInt());
            c.stretched = w[13] == "1";
            c.text = decoded(w[14].mid(1));
            c.font = decoded(w[15].mid(1));
            c.pixels = QByteArray::fromBase64(w[16].mid(1));
            census.controls.append(c);
        }
    }
    return census;
}

qsizetype WindowCensus::count(Kind kind) const
{
    return std::count_if(controls.begin(), controls.end(),
                         [kind](const Control &control) { return control.kind == kind; });
}
