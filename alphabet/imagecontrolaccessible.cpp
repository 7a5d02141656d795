// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagecontrolaccessible.h"

#include "imagecontrol.h"
#include "letters.h"

#include <QApplication>

namespace {

QAccessibleInterface *imageControlInterface(const QString &className, QObject *object)
{
    auto *control = qobject_cast<ImageControl *>(object);
    if (!control || className != QLatin1String(ImageControl::staticMetaObject.className()))
        return nullptr;
    return new ImageControlAccessible(control);
}

} // namespace

ImageControlAccessible::ImageControlAccessible(ImageControl *control)
    : QAccessibleWidget(control, QAccessible::Graphic)
{
    // From now on the control tells when what it shows changes.
    control->m_hasInterface = true;
}

ImageControl *ImageControlAccessible::control() const
{
    return static_cast<ImageControl *>(widget());
}

bool ImageControlAccessible::pressable() const
{
    return control()->isEnabled() && control()->isClickable();
}

QAccessible::Role ImageControlAccessible::role() const
{
    return control()->isClickable() ? QAccessible::Button : QAccessible::Graphic;
}

QString ImageControlAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !control()->accessibleName().isEmpty())
        return QAccessibleWidget::text(t);
    if (const Letter *letter = control()->letter())
        return letter->text() + QStringLiteral(": ") + letter->codeInWords();
    QString shown;
    if (control()->showsNoPicture())
        shown = QStringLiteral("пусто");
    else if (const ImageControl *source = control()->shownSource(); source && source->letter())
        shown = source->letter()->codeInWords();
    // A slot says its place first, so two letters never run into one: "1: точка тире".
    if (control()->place() > 0)
        return QString::number(control()->place()) + QStringLiteral(": ") + shown;
    // A picture that stands for nothing, such as the main menu's logo, stays unnamed.
    return shown;
}

QStringList ImageControlAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (pressable())
        names.prepend(pressAction());
    return names;
}

void ImageControlAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction()) {
        // As Qt's own buttons do, the click runs after the reader's call has returned: a click
        // that ends in a message box would otherwise hold the reader until the box is closed.
        // The control is the call's context, so a control deleted meanwhile is not clicked; a
        // press that comes due while a box is up is dropped, as a click on its window would be.
        if (pressable()) {
            ImageControl *pressed = control();
            QMetaObject::invokeMethod(
                pressed,
                [pressed] {
                    const QWidget *box = QApplication::activeModalWidget();
                    if (box && box != pressed->window())
                        return;
                    if (pressed->isEnabled() && pressed->isClickable())
                        emit pressed->clicked();
                },
                Qt::QueuedConnection);
        }
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

void installImageControlAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(imageControlInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
