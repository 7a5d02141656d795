#include "messagebox.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QWindow>

namespace {

// While a box runs its nested wait, the pupil's input reaches only the box on top. Qt's
// modality does this while the box is on screen; the barrier also covers the moment after the
// closing click, until the step that showed the box goes on, so that a click queued right
// behind it cannot start a second step in the middle of the first.
class InputBarrier : public QObject
{
public:
    InputBarrier() { qApp->installEventFilter(this); }
    ~InputBarrier() override { qApp->removeEventFilter(this); }
    InputBarrier(const InputBarrier &) = delete;
    InputBarrier &operator=(const InputBarrier &) = delete;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::InputMethod:
            break;
        default:
            return false;
        }
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return true;
        if (auto *widget = qobject_cast<QWidget *>(receiver))
            return widget->window() != box;
        return receiver != box->windowHandle();
    }
};

// The window a box comes up over: the active one, whose control the pupil has just used; where
// the desktop has not made it active yet, the one under the pointer that clicked. Qt centres
// the box over it and keeps it inside the screen's available area.
QWidget *openerWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    if (QWidget *pointed = QApplication::widgetAt(QCursor::pos()))
        return pointed->window();
    return nullptr;
}

MessagePresenter &currentPresenter()
{
    static MessagePresenter presenter;
    return presenter;
}

QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageAnswer showMessage(const Message &message)
{
    const MessagePresenter &presenter = currentPresenter();
    return presenter ? presenter(message) : presentInMessageBox(message);
}

MessagePresenter setMessagePresenter(MessagePresenter presenter)
{
    return std::exchange(currentPresenter(), std::move(presenter));
}

MessageAnswer presentInMessageBox(const Message &message)
{
    const bool question = message.buttons == MessageButtons::YesNo;
    QMessageBox box(toQtIcon(message.icon), message.title, message.text,
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    openerWindow());
    box.setObjectName(QStringLiteral("messageBox"));
    // Modal to the whole program: no window takes a click or a key while the box is up.
    box.setWindowModality(Qt::ApplicationModal);
    if (question) {
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    }
    const InputBarrier barrier;
    const int result = box.exec();
    if (!question)
        return MessageAnswer::Ok;
    return result == QMessageBox::No ? MessageAnswer::No : MessageAnswer::Yes;
}
