#include "infowindow.h"

#include "commands.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

InfoWindow::InfoWindow(Navigator &navigator, const WindowDesign &design, QWidget *parent)
    : FormWindow(design.form, parent), m_navigator(navigator), m_role(design.role),
      m_desktopClose(design.desktopClose),
      m_closeButton(addButton("Command1", QStringLiteral("Закрыть"), design.closeButton))
{
    if (m_desktopClose == DesktopClose::Destroys)
        setAttribute(Qt::WA_DeleteOnClose);

    // The only control that takes the focus, so it has it whenever the window opens.
    m_closeButton->setFocus();
    onPress(m_closeButton, this, [this] { leave(); });
}

QLabel *InfoWindow::addLabel(const char *name, const TwipsRect &place, const QFont &font,
                             Qt::Alignment alignment, const QString &text)
{
    QLabel *label = FormWindow::addLabel(name, place, text);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

void InfoWindow::closeEvent(QCloseEvent *event)
{
    if (m_desktopClose == DesktopClose::Destroys) {
        // Accepted with Qt::WA_DeleteOnClose set: the window is deleted and the window
        // operations forget it, so the next showing builds it afresh.
        event->accept();
        return;
    }
    // Without title-bar buttons the desktop's close keystroke still reaches the window; it
    // does what the Close button does, so the main menu is on screen afterwards.
    event->ignore();
    leave();
}

void InfoWindow::showEvent(QShowEvent *event)
{
    // The Close button has the focus when the window opens: a screen reader reads the
    // window's texts with it, top to bottom and left to right, as they are read on screen.
    QList<QLabel *> labels = client()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    std::stable_sort(labels.begin(), labels.end(), [](const QLabel *a, const QLabel *b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QStringList texts;
    for (const QLabel *label : labels)
        if (!label->isHidden() && !label->text().isEmpty())
            texts << label->text();
    m_closeButton->setAccessibleDescription(texts.join(QLatin1Char('\n')));
    FormWindow::showEvent(event);
}

void InfoWindow::leave()
{
    m_navigator.returnToMainMenu(m_role);
}
