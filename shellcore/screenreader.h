// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Whether a screen reader is reading the programs now, as the platform tells it (see
// followScreenReader() in programsetup.h), and the one place that applies what changes then.
// Windows declare what differs for a pupil who hears them: the controls that only such a
// pupil reaches by Tab, and where the focus lands at each step; while no screen reader reads,
// everything is as the design has it, also where Qt's accessibility was turned on by another
// client (an on-screen keyboard, an automation tool). With a reader, Enter presses the focused
// command button, as it does on Windows.
class ScreenReader : public QObject
{
    Q_OBJECT

public:
    static ScreenReader &instance();
    static bool isActive() { return instance().m_active; }
    // Called by the platform's watch when a screen reader starts or stops.
    void setActive(bool active);

    // A control that the Tab key reaches only while a screen reader reads; with stop false,
    // one that it never reaches. Applied at once, and again whenever a reader starts or stops.
    static void setHeardStop(QWidget *control, bool stop);
    // Puts the focus where a pupil lands at a step: on `seeing` while no screen reader reads,
    // on `hearing` while one does. A null control leaves the focus where it is.
    static void land(QWidget *seeing, QWidget *hearing);

    // Says text through a control: its description changes, which a screen reader speaks when
    // the control has the focus. The control's own description returns when it gets the focus
    // again. Does nothing while no screen reader is reading.
    static void tell(QWidget *control, const QString &text);
    // The same, through the control that has the focus.
    static void tellFocused(const QString &text);
    // The same, with the text made only when a screen reader is there to hear it.
    static void tellFocused(const std::function<QString()> &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ScreenReader();

    bool m_active = false;
};
