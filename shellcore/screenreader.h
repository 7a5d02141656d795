// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QObject>

class QWidget;

// Whether a screen reader (or another assistive technology) is reading the programs now, as
// Qt's accessibility learns it from the desktop, and what changes only then: controls that a
// pupil with a mouse never reaches take the keyboard focus, and Enter presses the focused
// command button, as it does on Windows.
class ScreenReader : public QObject, public QAccessible::ActivationObserver
{
    Q_OBJECT

public:
    static ScreenReader &instance();
    static bool isActive() { return instance().m_active; }

    // Says text through a control: its description changes, which a screen reader speaks when
    // the control has the focus. The control's own description returns when it gets the focus
    // again. Does nothing while no screen reader is reading.
    static void tell(QWidget *control, const QString &text);
    // The same, through the control that has the focus.
    static void tellFocused(const QString &text);

    void accessibilityActiveChanged(bool active) override;

signals:
    void activeChanged(bool active);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ScreenReader();
    ~ScreenReader() override;

    bool m_active;
};
