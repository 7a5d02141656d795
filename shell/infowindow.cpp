// SPDX-License-Identifier: GPL-3.0-or-later
#include "infowindow.h"

#include "commands.h"
#include "fonts.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

InfoWindow::InfoWindow(Navigator &navigator, const WindowDesign &design, QWidget *parent)
    : FormWindow(design.form, parent), m_navigator(navigator), m_design(design),
      m_closeButton(addButton("Command1", QStringLiteral("Закрыть"), design.closeButton))
{
    if (m_design.desktopClose == DesktopClose::Destroys)
        setAttribute(Qt::WA_DeleteOnClose);

    for (const LabelDesign &each : m_design.labels) {
        const LabelLook &look = each.look;
        QLabel *label = addLabel(each.name, each.place,
                                 each.loadStep == 0 ? QString::fromUtf8(each.text) : QString());
        label->setFont(designFont(QStringLiteral("MS Sans Serif"), look.points, look.style));
        label->setAlignment(look.alignment | Qt::AlignTop);
        if (look.background) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, QColor::fromRgb(*look.background));
            label->setPalette(palette);
            label->setAutoFillBackground(true);
        }
        if (look.sizedToText)
            label->adjustSize();
        else
            label->setWordWrap(true); // within its box; whatever falls below it is cut off
        m_labels.push_back(label);
    }

    // The only control that takes the focus, so it has it whenever the window opens.
    m_closeButton->setFocus();
    onPress(m_closeButton, this, [this] { leave(); });
}

void InfoWindow::runLoadSteps()
{
    // The load steps write their labels in an order of their own, not the order on screen.
    const std::span<const LabelDesign> labels = m_design.labels;
    for (int step = 1; step <= int(labels.size()); ++step)
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (labels[i].loadStep == step)
                m_labels[i]->setText(QString::fromUtf8(labels[i].text));
}

void InfoWindow::closeEvent(QCloseEvent *event)
{
    if (m_design.desktopClose == DesktopClose::Destroys) {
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
    std::vector<QLabel *> labels = m_labels;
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
    m_navigator.returnToMainMenu(m_design.role);
}
