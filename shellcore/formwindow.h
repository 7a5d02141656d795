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
// resizing a sizable window moves and scales nothing; what falls outside is cut off.
class QLabel;
class QPushButton;

class FormWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit FormWindow(const FormDesign &design, QWidget *parent = nullptr);

    QWidget *client() const { return m_client; }

protected:
    // A command button or a plain-text label on the client area, named and at its place.
    QPushButton *addButton(const char *name, const QString &caption, const TwipsRect &place);
    QLabel *addLabel(const char *name, const TwipsRect &place, const QString &text = {});

    // Sizes the window to its client area plus the menu bar; call once the menu bar is built.
    void fitToClientArea();
    // Puts the top-left corner of the client area at a fixed screen place, in twips.
    void placeClientAt(int leftTwips, int topTwips);

private:
    int menuBarHeight() const;

    QWidget *m_client;
    Frame m_frame;
    QSize m_clientSize;
};
