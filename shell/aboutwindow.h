#pragma once

#include "infowindow.h"

// Form3 "О программе": a paragraph on the transfer of information, the rights line and the
// literature the trainer is based on.
class AboutWindow : public InfoWindow
{
    Q_OBJECT

public:
    explicit AboutWindow(Navigator &navigator, QWidget *parent = nullptr);

    void runLoadSteps() override;

private:
    QLabel *m_paragraph;
    QLabel *m_rights;
};
