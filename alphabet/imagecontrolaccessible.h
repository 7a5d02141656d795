// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class ImageControl;

// What a screen reader hears of an image control, told as a sighted pupil sees it: a letter
// cell names its letter and code, an answer slot its place and only the code it shows (naming
// the letter would give the decoding test away), a control that shows nothing says so. A control
// whose click does something is a button that the reader can press; the press returns at once and
// the click follows.
class ImageControlAccessible : public QAccessibleWidget
{
public:
    explicit ImageControlAccessible(ImageControl *control);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    ImageControl *control() const;
    bool pressable() const;
};

// Makes Qt's accessibility use ImageControlAccessible for every image control. Safe to repeat.
void installImageControlAccessibility();
