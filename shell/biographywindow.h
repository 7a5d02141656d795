#pragma once

#include "infowindow.h"

#include <array>

// Form9: a short biography of the inventor of the code, seven paragraphs under a title.
// The only information window with title-bar buttons; closing it there destroys it.
class BiographyWindow : public InfoWindow
{
    Q_OBJECT

public:
    explicit BiographyWindow(Navigator &navigator, QWidget *parent = nullptr);

    void runLoadSteps() override;

private:
    std::array<QLabel *, 7> m_paragraphs{};
};
