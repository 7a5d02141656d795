#include "messagebox.h"

#include "messageicons.h"

#include <QApplication>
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
    QMessageBox box(QMessageBox::NoIcon, message.title, message.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    setUpMessageBox(box, toQtIcon(message.icon),
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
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
