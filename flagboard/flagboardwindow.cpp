// SPDX-License-Identifier: GPL-3.0-or-later
#include "flagboardwindow.h"

#include "arrowgroup.h"
#include "commands.h"
#include "exitconfirmation.h"
#include "flagcell.h"
#include "twips.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <array>

namespace {

// The cells in board order, seven to a row; the first row does not run in numeric order.
constexpr std::array<int, 33> boardOrder{1,  3,  4,  5,  2,  6,  7,  8,  9,  10, 11,
                                         12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                         23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
constexpr int columns = 7;
constexpr int columnStep = 1440;
constexpr int firstRowTop = 480;
constexpr int rowStep = 960;
constexpr int cellWidth = 1455;
constexpr int cellHeight = 615;

struct Button
{
    const char *name;
    const char *caption;
    TwipsRect place;
};

constexpr std::array<Button, 3> buttons{{
    {"Command1", "Принять", {3600, 5160, 1215, 375}},
    {"Command2", "Command2", {6480, 5400, 1215, 495}},
    {"Command3", "Command3", {7680, 5400, 1215, 495}},
}};

} // namespace

FlagBoardWindow::FlagBoardWindow(QWidget *parent)
    : FormWindow({"Form1", "Form1", Frame::Sizable, 10260, 5940, std::nullopt}, parent)
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("mmu1"));
    file->addAction(QStringLiteral("Сначало"))->setObjectName(QStringLiteral("mmu2"));
    file->addAction(QStringLiteral("Результат"))->setObjectName(QStringLiteral("mmu3"));
    QAction *exit = file->addAction(QStringLiteral("Выход"));
    exit->setObjectName(QStringLiteral("mmu4"));
    onTrigger(exit, this, [] { askToExit(); });

    std::vector<FlagCell *> cells;
    for (size_t i = 0; i < boardOrder.size(); ++i) {
        const int column = int(i) % columns;
        const int row = int(i) / columns;
        cells.push_back(new FlagCell(
            boardOrder[i],
            twipsRect(column * columnStep, firstRowTop + row * rowStep, cellWidth, cellHeight),
            client()));
    }
    // A pupil who hears the board reaches it as one stop and walks the flags with the arrows.
    new ArrowGroup(cells, columns, false, this);

    // Made before the buttons, so that it leads the tab order.
    auto *text = new QLineEdit(QStringLiteral("Text1"), client());
    text->setObjectName(QStringLiteral("Text1"));
    text->setGeometry(twipsRect(0, 5160, 3615, 375));
    text->setAccessibleName(QStringLiteral("Поле для ответа"));

    for (const Button &button : buttons)
        addButton(button.name, QString::fromUtf8(button.caption), button.place);

    text->setFocus();
    fitToClientArea();
}

void FlagBoardWindow::closeEvent(QCloseEvent *event)
{
    // The title bar's close ends the program at once; only "Выход" asks first.
    event->accept();
    endProgram();
}
