#pragma once

#include "infowindow.h"

// Form2 "Помощь": what the pupil does in each of the two tests.
class HelpWindow : public InfoWindow
{
    Q_OBJECT

public:
    explicit HelpWindow(Navigator &navigator, QWidget *parent = nullptr);

    void runLoadSteps() override;

private:
    QLabel *m_decodingText;
    QLabel *m_encodingText;
};
