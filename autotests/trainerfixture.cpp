// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainerfixture.h"
#include "rowcontent.h"

#include "decodingwindow.h"
#include "encodingwindow.h"
#include "imagecontrol.h"
#include "mainmenuwindow.h"
#include "vestrelwindows.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Starts the trainer for a test and drives it through the controls a pupil would use. The
// constructor shows the main menu, open() goes from there to a variant window, and the free
// functions then work on that window. answer() and forward() read the window's current step to
// choose the button.
TrainerFixture::TrainerFixture() : windows(vestrelWindows())
{
    windows.show(Role::MainMenu);
}

TrainerFixture::~TrainerFixture() = default;

MainMenuWindow *TrainerFixture::menu() const
{
    return qobject_cast<MainMenuWindow *>(windows.window(Role::MainMenu));
}

VariantWindow *TrainerFixture::open(Role variant)
{
    if (variant == Role::Variant12) {
        openDecoding(Role::Variant1)->secondTestAction()->trigger();
    } else {
        QTest::mouseClick(menu()->startButton(), Qt::LeftButton);
        const int button = variant == Role::Variant1 ? 1 : variant == Role::Variant2 ? 2 : 3;
        QTest::mouseClick(menu()->variantButton(button), Qt::LeftButton);
    }
    // The cast gives nullptr if the window is missing or of another type.
    return qobject_cast<VariantWindow *>(windows.window(variant));
}

DecodingWindow *TrainerFixture::openDecoding(Role variant)
{
    return qobject_cast<DecodingWindow *>(open(variant));
}

EncodingWindow *TrainerFixture::openEncoding(Role variant)
{
    return qobject_cast<EncodingWindow *>(open(variant));
}

void answer(DecodingWindow *window, const QString &text)
{
    // The text is set at once, without key events; only the button press is real input.
    window->textBox()->setText(text);
    QTest::mouseClick(window->nextButton(window->step()), Qt::LeftButton);
}

void click(VariantWindow *window, const QList<int> &numbers)
{
    for (int number : numbers)
        QTest::mouseClick(number < 0 ? window->board()->pic7() : letterCell(window, number),
                          Qt::LeftButton);
}

void forward(EncodingWindow *window)
{
    QTest::mouseClick(window->forwardButton(window->step()), Qt::LeftButton);
}

void leave(VariantWindow *window)
{
    QTest::mouseClick(window->exitButton(), Qt::LeftButton);
}
