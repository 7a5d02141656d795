// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QWidget>

#include <vector>

// Pictures that a pupil with a screen reader reaches as one stop in the tab order and walks
// with the arrow keys, in rows of a given length: Left and Right to the neighbours, Up and Down
// to the rows above and below, Home and End to the row's ends. On a group that presses, Space
// or Enter clicks the focused control (its clicked() signal), once per press. Hidden controls
// are passed over. While no screen reader is reading, none of them takes the focus.
class ArrowGroup : public QObject
{
    Q_OBJECT

public:
    ArrowGroup(std::vector<QWidget *> controls, int rowLength, bool presses, QObject *parent);
    template <typename Control>
    ArrowGroup(const std::vector<Control *> &controls, int rowLength, bool presses, QObject *parent)
        : ArrowGroup(std::vector<QWidget *>(controls.begin(), controls.end()), rowLength, presses,
                     parent)
    {
    }

    // The control that is the group's stop in the tab order.
    QWidget *current() const { return m_controls[size_t(m_current)]; }
    const std::vector<QWidget *> &controls() const { return m_controls; }
    // Sets a window's tab order to the widgets in this order, also those that take no focus
    // now (Qt orders only those that do); the order holds once they do.
    static void setTabChain(const std::vector<QWidget *> &chain);
    // To call when controls were shown or hidden: the stop moves off a hidden control.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void arrange();
    void moveTo(int index);
    int target(int key) const;
    bool isShown(int index) const;

    std::vector<QWidget *> m_controls;
    int m_rowLength;
    bool m_presses;
    int m_current = 0;
};
