// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formwindow.h"
#include "navigator.h"
#include "twips.h"

#include <QColor>

#include <optional>
#include <span>
#include <vector>

class QLabel;
class QPushButton;

// An information window: fixed texts in labels, as its design table gives them, and one
// working control, the Close button "Закрыть", which returns to the main menu.
class InfoWindow : public FormWindow, public LoadSteps
{
    Q_OBJECT

public:
    // What a close by the desktop (title-bar button, Alt+F4) does to the window.
    enum class DesktopClose {
        AsCloseButton, // back to the main menu, the window is only hidden
        Destroys,      // the window is destroyed; its next showing creates it anew
    };

    // How a label shows its text, in the window's one face.
    struct LabelLook
    {
        qreal points;
        int style; // FontStyle flags
        Qt::Alignment alignment;
        std::optional<QRgb> background; // none: transparent, the window shows through
        bool sizedToText;               // on one line, as wide as its text; else wrapped in its box
    };

    struct LabelDesign
    {
        const char *name;
        TwipsRect place; // only the left and top count for a label sized to its text
        const LabelLook &look;
        const char *text; // UTF-8
        // 0: the design's text, shown from the start; n: written by the n-th load step.
        int loadStep;
    };

    struct WindowDesign
    {
        Role role;
        FormDesign form;
        TwipsRect closeButton;
        DesktopClose desktopClose;
        std::span<const LabelDesign> labels; // in the order they are made
    };

    InfoWindow(Navigator &navigator, const WindowDesign &design, QWidget *parent = nullptr);

    Role role() const { return m_design.role; }
    QPushButton *closeButton() const { return m_closeButton; }

    void runLoadSteps() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Shows the main menu, then hides this window, which keeps its texts.
    void leave();

    Navigator &m_navigator;
    const WindowDesign &m_design;
    QPushButton *m_closeButton;
    std::vector<QLabel *> m_labels; // one for each of the design's labels
};
