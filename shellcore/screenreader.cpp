// SPDX-License-Identifier: GPL-3.0-or-later
#include "screenreader.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {

// The description a control had before anything was told through it.
constexpr char ownDescription[] = "screenReaderOwnDescription";
// Set on a control that only a pupil who hears the window reaches by Tab; a control that
// Tab never reaches has none.
constexpr char heardStop[] = "screenReaderStop";

// A window's notice board: an empty widget, invisible to the eye, that a screen reader hears as
// a notification each time it shows with new text.
const QString noticeName = QStringLiteral("screenReaderNotice");

QAccessibleInterface *noticeInterface(const QString &className, QObject *object)
{
    if (className != QLatin1String("QWidget") || object->objectName() != noticeName)
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
}

// Some screen readers (Orca with Qt 6.4's bridge, which sends a description change without its
// text) speak no description change; every one of them reads a notification that appears.
void postNotice(QWidget *window, const QString &text)
{
    auto *notice = window->findChild<QWidget *>(noticeName, Qt::FindDirectChildrenOnly);
    if (!notice) {
        notice = new QWidget(window);
        notice->setObjectName(noticeName);
        notice->setFocusPolicy(Qt::NoFocus);
        notice->setAttribute(Qt::WA_TransparentForMouseEvents);
        notice->setGeometry(0, 0, 1, 1);
        notice->lower();
    }
    notice->hide();
    notice->setAccessibleName(text);
    notice->show();
}

void applyStop(QWidget *control, bool readerActive)
{
    const bool stop = control->property(heardStop).toBool();
    control->setFocusPolicy(stop && readerActive ? Qt::TabFocus : Qt::NoFocus);
}

bool isEnter(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

ScreenReader::ScreenReader() : QObject(QCoreApplication::instance())
{
    QAccessible::installFactory(noticeInterface);
    QCoreApplication::instance()->installEventFilter(this);
}

ScreenReader &ScreenReader::instance()
{
    // Owned by the application, so it goes with it.
    static QPointer<ScreenReader> reader;
    if (!reader)
        reader = new ScreenReader;
    return *reader;
}

void ScreenReader::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets)
        if (widget->property(heardStop).isValid())
            applyStop(widget, active);
}

void ScreenReader::setHeardStop(QWidget *control, bool stop)
{
    // Only stops carry the mark: a group of pictures has one among dozens of controls, and a
    // dynamic property costs each control memory of its own and an event as it is set. A
    // control without it takes no focus, reader or not.
    if (stop)
        control->setProperty(heardStop, true);
    else if (control->property(heardStop).isValid())
        control->setProperty(heardStop, QVariant());
    applyStop(control, isActive());
}

void ScreenReader::land(QWidget *seeing, QWidget *hearing)
{
    if (QWidget *control = isActive() ? hearing : seeing)
        control->setFocus();
}

void ScreenReader::tell(QWidget *control, const QString &text)
{
    if (!control || !isActive())
        return;
    if (!control->property(ownDescription).isValid())
        control->setProperty(ownDescription, control->accessibleDescription());
    if (control->accessibleDescription() != text) {
        control->setAccessibleDescription(text); // tells the reader of the change
    } else {
        // The same news again, such as a second emptying: the reader has to hear it again.
        QAccessibleEvent event(control, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    postNotice(control->window(), text);
}

void ScreenReader::tellFocused(const QString &text)
{
    tell(QApplication::focusWidget(), text);
}

void ScreenReader::tellFocused(const std::function<QString()> &text)
{
    if (isActive())
        tellFocused(text());
}

bool ScreenReader::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched->property(ownDescription).isValid()) {
        // Before the reader hears of the focus, so it reads the control as it is.
        auto *control = static_cast<QWidget *>(watched);
        control->setAccessibleDescription(control->property(ownDescription).toString());
        control->setProperty(ownDescription, QVariant());
    } else if (event->type() == QEvent::KeyPress && m_active) {
        // Outside a dialog Qt's buttons take Enter for nothing; a pupil who cannot see the
        // screen presses the one with the focus. Once per press: a held key repeats nothing.
        auto *key = static_cast<QKeyEvent *>(event);
        auto *button = qobject_cast<QPushButton *>(watched);
        if (button && isEnter(key) && !button->autoDefault() &&
            button == QApplication::focusWidget()) {
            if (!key->isAutoRepeat() && button->isEnabled() && button->isVisible())
                button->click();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
