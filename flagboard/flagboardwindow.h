// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formwindow.h"

class QCloseEvent;

// Form1 of pennard: the board of 32 signal flags with a text box and three buttons below it.
// Only the File menu's "Выход" does anything: it asks before the program ends.
class FlagBoardWindow : public FormWindow
{
    Q_OBJECT

public:
    explicit FlagBoardWindow(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};
