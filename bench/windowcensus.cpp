#include "windowcensus.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QStringList>

#include <algorithm>

namespace {

QString shownText(const QWidget *control)
{
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (auto *line = qobject_cast<const QLineEdit *>(control))
        return line->text();
    if (auto *menu = qobject_cast<const QMenuBar *>(control)) {
        QStringList entries;
        for (const QAction *action : menu->actions())
            entries << action->text();
        return entries.join(QStringLiteral("  "));
    }
    return {};
}

} // namespace

WindowCensus WindowCensus::of(const QWidget *window)
{
    WindowCensus census;
    census.size = window->size();
    QList<const QWidget *> controls;
    if (auto *form = qobject_cast<const QMainWindow *>(window)) {
        if (form->menuWidget())
            controls << form->menuWidget();
        if (form->centralWidget())
            for (const QWidget *child :
                 form->centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                controls << child;
    }
    for (const QWidget *control : controls)
        census.controls.append({qobject_cast<const QAbstractButton *>(control) != nullptr,
                                QRect(control->mapTo(window, QPoint(0, 0)), control->size()),
                                control->isHidden(), shownText(control),
                                control->font().toString()});
    return census;
}

QByteArray WindowCensus::toText() const
{
    QByteArray text = "window " + QByteArray::number(size.width()) + ' ' +
                      QByteArray::number(size.height()) + '\n';
    for (const Control &control : controls) {
        text += (control.button ? "button " : "label ") + QByteArray::number(control.place.x()) +
                ' ' + QByteArray::number(control.place.y()) + ' ' +
                QByteArray::number(control.place.width()) + ' ' +
                QByteArray::number(control.place.height()) + ' ' +
                (control.hidden ? "hidden " : "shown ") + control.text.toUtf8().toBase64() + ' ' +
                control.font.toUtf8().toBase64() + '\n';
    }
    return text;
}

WindowCensus WindowCensus::fromText(const QByteArray &text)
{
    WindowCensus census;
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 3 && words[0] == "window") {
            census.size = QSize(words[1].toInt(), words[2].toInt());
        } else if (words.size() >= 6 && (words[0] == "button" || words[0] == "label")) {
            census.controls.append(
                {words[0] == "button",
                 QRect(words[1].toInt(), words[2].toInt(), words[3].toInt(), words[4].toInt()),
                 words[5] == "hidden", QString::fromUtf8(QByteArray::fromBase64(words.value(6))),
                 QString::fromUtf8(QByteArray::fromBase64(words.value(7)))});
        }
    }
    return census;
}

qsizetype WindowCensus::buttonCount() const
{
    return std::count_if(controls.begin(), controls.end(),
                         [](const Control &control) { return control.button; });
}
