// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "twips.h"

#include <QColor>
#include <QMainWindow>

#include <optional>

// How the desktop frames a window.
enum class Frame {
    CaptionOnly,    // fixed single border, caption only: no system menu, no title-bar buttons
    FixedWithClose, // fixed single border, system menu and close button
    Sizable,        // sizable border with the usual title-bar buttons
};

// The frame of a window as its design table gives it: object name, caption, border, client
// size in twips and background colour.
struct FormDesign
{
    const char *name;
    const char *caption; // UTF-8
    Frame frame;
    int clientWidth, clientHeight;
    std::optional<QRgb> background; // none: the desktop's own window background
};

// A top-level window whose client area (below the menu bar, if any) has a fixed design size in
// twips and a flat background colour. Controls are placed on client() at absolute places, so
// resizing a sizable window moves and scales nothing. Where the window is smaller than its
// design (a small screen, large scaling, a pupil who made it smaller), the client area keeps
// its size and scrolls, and the control that takes the focus is scrolled into view.
class QLabel;
class QPushButton;
class QScrollArea;

class FormWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit FormWindow(const FormDesign &design, QWidget *parent = nullptr);

    QWidget *client() const { return m_client; }
    // The view the client area scrolls in.
    QScrollArea *clientView() const { return m_view; }

    // On its first showing the window takes the design's size and place where they fit in the
    // screen's available area, and the nearest that does where they do not.
    void setVisible(bool visible) override;

protected:
    // A command button or a plain-text label on the client area, named and at its place.
    QPushButton *addButton(const char *name, const QString &caption, const TwipsRect &place);
    QLabel *addLabel(const char *name, const TwipsRect &place, const QString &text = {});

    // Sizes the window to its client area plus the menu bar; call once the menu bar is built.
    void fitToClientArea();
    // Puts the top-left corner of the client area at a fixed screen place, in twips; without
    // one the desktop places the window.
    void placeClientAt(const QPoint &twipsPlace);

    bool event(QEvent *event) override;

private:
    int menuBarHeight() const;
    QSize designSize() const;
    QMargins expectedFrame() const;
    // Fits size and place to the available area, for the given frame around the window.
    void fitToScreen(const QMargins &frame);

    QWidget *m_client;
    QScrollArea *m_view;
    Frame m_frame;
    QSize m_clientSize;
    std::optional<QPoint> m_clientPlace; // in pixels
    bool m_fitted = false;               // on its first showing
    QSize m_fittedSize; // the size the window was given to fit, until the pupil gives another
    // The frame the window was fitted for: a guess until the desktop has framed it.
    QMargins m_fittedFrame;
    bool m_framed = false;
};
