// SPDX-License-Identifier: GPL-3.0-or-later
#include "arrowgroup.h"

#include "screenreader.h"

#include <QKeyEvent>

ArrowGroup::ArrowGroup(std::vector<QWidget *> controls, int rowLength, bool presses,
                       QObject *parent)
    : QObject(parent), m_controls(std::move(controls)), m_rowLength(rowLength), m_presses(presses)
{
    for (QWidget *control : m_controls)
        control->installEventFilter(this);
    arrange();
}

void ArrowGroup::arrange()
{
    for (size_t i = 0; i < m_controls.size(); ++i)
        ScreenReader::setHeardStop(m_controls[i], int(i) == m_current);
}

void ArrowGroup::setTabChain(const std::vector<QWidget *> &chain)
{
    std::vector<Qt::FocusPolicy> policies;
    for (QWidget *widget : chain) {
        policies.push_back(widget->focusPolicy());
        if (widget->focusPolicy() == Qt::NoFocus)
            widget->setFocusPolicy(Qt::TabFocus);
    }
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    for (size_t i = 0; i < chain.size(); ++i)
        chain[i]->setFocusPolicy(policies[i]);
}

bool ArrowGroup::isShown(int index) const
{
    return !m_controls[size_t(index)]->isHidden();
}

void ArrowGroup::refresh()
{
    if (isShown(m_current))
        return;
    for (int i = 0; i < int(m_controls.size()); ++i) {
        if (isShown(i)) {
            m_current = i;
            break;
        }
    }
    arrange();
}

void ArrowGroup::moveTo(int index)
{
    if (index < 0 || index == m_current)
        return;
    QWidget *next = m_controls[size_t(index)];
    ScreenReader::setHeardStop(next, true);
    next->setFocus(Qt::OtherFocusReason);
    ScreenReader::setHeardStop(current(), false);
    m_current = index;
}

int ArrowGroup::target(int key) const
{
    const int count = int(m_controls.size());
    const int rowStart = m_current - m_current % m_rowLength;
    const int rowEnd = std::min(rowStart + m_rowLength, count) - 1;
    // The first shown control from `from` on, stepping by `by`, within [low, high].
    const auto shownFrom = [this](int from, int by, int low, int high) {
        for (int i = from; i >= low && i <= high; i += by)
            if (isShown(i))
                return i;
        return -1;
    };
    switch (key) {
    case Qt::Key_Left:
        return shownFrom(m_current - 1, -1, 0, count - 1);
    case Qt::Key_Right:
        return shownFrom(m_current + 1, 1, 0, count - 1);
    case Qt::Key_Up:
        return shownFrom(m_current - m_rowLength, -m_rowLength, 0, count - 1);
    case Qt::Key_Down:
        return shownFrom(m_current + m_rowLength, m_rowLength, 0, count - 1);
    case Qt::Key_Home:
        return shownFrom(rowStart, 1, rowStart, rowEnd);
    case Qt::Key_End:
        return shownFrom(rowEnd, -1, rowStart, rowEnd);
    default:
        return -1;
    }
}

bool ArrowGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || watched != current())
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return QObject::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        moveTo(target(key->key()));
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_presses)
            return false;
        // As a click does; a held key places no second letter.
        if (!key->isAutoRepeat() && current()->isEnabled())
            QMetaObject::invokeMethod(current(), "clicked");
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
