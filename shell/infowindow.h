#pragma once

#include "formwindow.h"
#include "navigator.h"
#include "twips.h"

#include <QColor>

class QLabel;
class QPushButton;

// What the four information windows share: fixed texts in labels and one working control,
// the Close button "Закрыть", which returns to the main menu.
class InfoWindow : public FormWindow, public LoadSteps
{
    Q_OBJECT

public:
    // What a close by the desktop (title-bar button, Alt+F4) does to the window.
    enum class DesktopClose {
        AsCloseButton, // back to the main menu, the window is only hidden
        Destroys,      // the window is destroyed; its next showing creates it anew
    };

    struct WindowDesign
    {
        Role role;
        FormDesign form;
        TwipsRect closeButton;
        DesktopClose desktopClose;
    };

    InfoWindow(Navigator &navigator, const WindowDesign &design, QWidget *parent = nullptr);

    Role role() const { return m_role; }
    QPushButton *closeButton() const { return m_closeButton; }

protected:
    // A label that wraps its text at word boundaries within its fixed box, top-aligned;
    // whatever falls below the box is cut off.
    QLabel *addLabel(const char *name, const TwipsRect &place, const QFont &font,
                     Qt::Alignment alignment, const QString &text = {});
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Shows the main menu, then hides this window, which keeps its texts.
    void leave();

    Navigator &m_navigator;
    Role m_role;
    DesktopClose m_desktopClose;
    QPushButton *m_closeButton;
};
