// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for vestrel: the trainer's windows as a plain Qt program has them, each made on
// its first showing by Designer-style code (plainforms.h) with its pictures from a resource,
// and the main menu's ways between them: the start button reveals the variant buttons, a
// variant button brings the window's hint box and then the window and hides the menu, the
// menu entries open the information windows, every exit or close button goes back to the
// menu, and Variant I's F3 entry opens Variant 1.2. The tests' questions are not copied.

#include "plainforms.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMap>
#include <QMessageBox>
#include <QTranslator>

namespace {

class PlainTrainer
{
public:
    PlainTrainer() = default;
    ~PlainTrainer() { qDeleteAll(m_windows); }
    PlainTrainer(const PlainTrainer &) = delete;
    PlainTrainer &operator=(const PlainTrainer &) = delete;

    // Shows a window, made first where it was not; a window made brings its hint box first.
    void show(const QString &name)
    {
        QMainWindow *&window = m_windows[name];
        if (!window) {
            for (const PlainForm &form : vestrelForms) {
                if (name == QLatin1String(form.name)) {
                    window = new QMainWindow;
                    form.setUp(window);
                    connectControls(window);
                    if (form.hintTitle) {
                        QMessageBox box(QMessageBox::Question, QString::fromUtf8(form.hintTitle),
                                        QString::fromUtf8(form.hintText), QMessageBox::Ok,
                                        QApplication::activeWindow());
                        box.exec();
                    }
                }
            }
        }
        if (window) {
            window->show();
            window->activateWindow();
        }
    }

    void hide(const QString &name)
    {
        if (QMainWindow *window = m_windows.value(name))
            window->hide();
    }

private:
    void connectControls(QMainWindow *window)
    {
        const QString name = window->objectName();
        const auto button = [window](const char *control) {
            return window->findChild<QAbstractButton *>(QLatin1String(control));
        };
        const auto entry = [window](const char *action) {
            return window->findChild<QAction *>(QLatin1String(action));
        };
        const auto goesTo = [this](QObject *sender, const QString &to, const QString &hides) {
            if (auto *b = qobject_cast<QAbstractButton *>(sender))
                QObject::connect(b, &QAbstractButton::clicked, [this, to, hides] {
                    show(to);
                    if (!hides.isEmpty())
                        hide(hides);
                });
            else if (auto *a = qobject_cast<QAction *>(sender))
                QObject::connect(a, &QAction::triggered, [this, to, hides] {
                    show(to);
                    if (!hides.isEmpty())
                        hide(hides);
                });
        };
        const QString menu = QStringLiteral("Form6");
        if (name == menu) {
            QObject::connect(button("Command1"), &QAbstractButton::clicked, [button] {
                for (const char *variant : {"Command2", "Command3", "Command4"})
                    button(variant)->show();
            });
            goesTo(button("Command2"), QStringLiteral("Form1"), menu);
            goesTo(button("Command3"), QStringLiteral("Form5"), menu);
            goesTo(button("Command4"), QStringLiteral("Form7"), menu);
            goesTo(entry("mnu33"), QStringLiteral("Form4"), {});
            goesTo(entry("mnu55"), QStringLiteral("Form2"), {});
            goesTo(entry("mnu54"), QStringLiteral("Form3"), {});
            goesTo(entry("mnu65"), QStringLiteral("Form9"), {});
            QObject::connect(button("Command5"), &QAbstractButton::clicked, [window] {
                if (QMessageBox::question(window, QStringLiteral("Выход"),
                                          QStringLiteral("Выйти из программы?")) ==
                    QMessageBox::Yes)
                    QCoreApplication::quit();
            });
        } else if (QAbstractButton *exit = button("Command14")) {
            goesTo(exit, menu, name);
            if (QAction *second = entry("mmu10"))
                goesTo(second, QStringLiteral("Form8"), name);
        } else if (QAbstractButton *close = button("Command1")) {
            goesTo(close, menu, name);
        }
    }

    QMap<QString, QMainWindow *> m_windows;
};

} // namespace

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
        icon.addFile(QStringLiteral(":/icons/vestrel-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral("vestrel"));
    QApplication::setQuitOnLastWindowClosed(false);
    PlainTrainer trainer;
    trainer.show(QStringLiteral("Form6"));
    return app.exec();
}
