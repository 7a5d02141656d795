// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The desktop's own style, unchanged in every picture and measure, except that the picture of
// a menu bar's extension button is read from its file only when the button is first drawn.
// Every window's menu bar makes that button and keeps it hidden while its menus fit, as they
// always do here; reading the file first looks over every image format plugin installed.
class ProgramStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Takes over `base`, which draws everything.
    explicit ProgramStyle(QStyle *base);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

// Puts the style in front of the application's own; needs the QApplication.
void installProgramStyle();
