#pragma once

#include "infowindow.h"

// Form4 "Авторы": the supervisor and the author of the trainer.
class AuthorsWindow : public InfoWindow
{
    Q_OBJECT

public:
    explicit AuthorsWindow(Navigator &navigator, QWidget *parent = nullptr);

    void runLoadSteps() override;

private:
    QLabel *m_author;
    QLabel *m_supervisor;
};
