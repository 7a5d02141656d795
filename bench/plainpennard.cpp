// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for pennard: the flag board as a plain Qt program has it, set up by
// Designer-style code (plainforms.h) with its flags from a resource, and its "Выход" entry
// asking before the program ends.

#include "plainforms.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ru"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    QIcon icon;
    for (int size : {32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/pennard-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("pennard"));
    QMainWindow window;
    pennardForms[0].setUp(&window);
    for (QAction *action : window.findChildren<QAction *>()) {
        if (action->text() == QStringLiteral("Выход"))
            QObject::connect(action, &QAction::triggered, &window, [&window] {
                if (QMessageBox::question(&window, QStringLiteral("Выход"),
                                          QStringLiteral("Выйти из программы?")) ==
                    QMessageBox::Yes)
                    QCoreApplication::quit();
            });
    }
    window.show();
    return app.exec();
}
