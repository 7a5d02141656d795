// SPDX-License-Identifier: GPL-3.0-or-later
#include "decodingdesigns.h"
#include "decodingwindow.h"
#include "designvalues.h"
#include "encodingdesigns.h"
#include "exitconfirmation.h"
#include "fonts.h"
#include "imagecontrol.h"
#include "letterboard.h"
#include "logodrawing.h"
#include "logopixels.h"
#include "mainmenuwindow.h"
#include "programsetup.h"
#include "shots.h"
#include "titlebar.h"
#include "trainerfixture.h"
#include "twips.h"
#include "variantwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

// What the pupil does in a window before leaving it.
enum class Doing { Looks, Types, PressesStep, PlacesALetter };

// A window that counts how often its load steps ran.
class CountingWindow : public QWidget, public LoadSteps
{
public:
    void runLoadSteps() override { ++loads; }
    int loads = 0;
};

// A window whose load steps show a box, as the variant windows' hint boxes do.
class BoxInLoadStepsWindow : public QWidget, public LoadSteps
{
public:
    void runLoadSteps() override
    {
        ++loads;
        showMessage({QStringLiteral("Подождите"), QStringLiteral("Загрузка")});
    }
    int loads = 0;
};

} // namespace

Q_DECLARE_METATYPE(Doing)

// Start-up, the main menu, the exit confirmation and the window operations by role.
class MainMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }
    void init();
    void cleanup();

    void startsWithStartAndExitOnly();
    void frameAndPlaces();
    void logoIsSharpAtAnyPixelRatio_data();
    void logoIsSharpAtAnyPixelRatio();
    void logoAtPixelRatioOneIsMadeAtBuildTime();
    void menuBarEntries();
    void menuBarsStayInTheirWindows();
    void startRevealsVariantsForGood();
    void variantButtonShowsVariantThenHidesMenu_data();
    void variantButtonShowsVariantThenHidesMenu();
    void exitConfirmation_data();
    void exitConfirmation();
    void desktopCloseAsksTheSameQuestion();
    void yesEndsFromAnyState();
    void workUnderWayIsNoted_data();
    void workUnderWayIsNoted();
    void tabOrderStartsAtStartButton();
    void backFromAVariantOnItsButton_data();
    void backFromAVariantOnItsButton();
    void realMessageBoxHasTitleIconAndButtons();
    void qtTextsInRussian_data();
    void qtTextsInRussian();

    void menuEntriesOpenInformationWindows_data();
    void menuEntriesOpenInformationWindows();
    void closeShowsMenuEvenAfterVariantHidIt();
    void biographyClosedByDesktopComesBackAnew();

    void windowComesBackWhereItWasLeft_data();
    void windowComesBackWhereItWasLeft();
    void biographyMadeAnewStartsAtItsOwnPlace();
    void maximisedWindowComesBackMaximised_data();
    void maximisedWindowComesBackMaximised();
    void askingForAMinimisedWindowBringsItBack_data();
    void askingForAMinimisedWindowBringsItBack();

    void windowOperationsCreateOnceAndLoadOnce();
    void showWhileLoadStepsWaitIsIgnored();
    void destroyedWindowIsCreatedAnew();

private:
    MainMenuWindow *menu() const { return m_trainer->menu(); }

    std::unique_ptr<TrainerFixture> m_trainer;
};

void MainMenuTest::init()
{
    m_trainer = std::make_unique<TrainerFixture>();
}

void MainMenuTest::cleanup()
{
    m_trainer.reset();
    // What a test's call of the programs' start-up left behind.
    qDeleteAll(qApp->findChildren<QTranslator *>(QString(), Qt::FindDirectChildrenOnly));
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, false);
}

void MainMenuTest::startsWithStartAndExitOnly()
{
    QVERIFY(menu()->isVisible());
    QVERIFY(m_trainer->boxes.boxes.isEmpty());
    QStringList visible;
    for (auto *button : menu()->client()->findChildren<QPushButton *>())
        if (button->isVisible())
            visible << button->text();
    visible.sort();
    QCOMPARE(visible,
             (QStringList{QStringLiteral("Выход"), QStringLiteral("НАЧАТЬ РАСШИФРОВКУ!")}));
    QVERIFY(menu()->logo()->isVisible());
    QVERIFY(!menu()->logo()->isEnabled());
    QCOMPARE(menu()->logo()->picture().size(), QSize(122, 53));
    // Only the main menu is created at start.
    for (Role role : allRoles)
        QCOMPARE(m_trainer->windows.window(role) != nullptr, role == Role::MainMenu);
    saveShot(menu(), "mainmenu-start");
}

void MainMenuTest::logoIsSharpAtAnyPixelRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("2x") << 2.0;
}

// The logo is drawn for the pixels of the screen it is shown on, not stretched from its 122 x 53
// pixels: across the row through its signal, every edge between the sky and the ink of a dot or
// dash takes at most two pixels of blend, at twice the pixel ratio as at the normal one.
void MainMenuTest::logoIsSharpAtAnyPixelRatio()
{
    QFETCH(qreal, ratio);
    ImageControl *logo = menu()->logo();
    QImage shown(logo->size() * ratio, QImage::Format_RGB32);
    shown.setDevicePixelRatio(ratio);
    logo->render(&shown);

    const int row = int(17.0 / 53 * (logo->height() - 2) * ratio) + int(ratio);
    const int sky = qGray(shown.pixel(int(3 * ratio), row));
    int blend = 0, signs = 0;
    bool inInk = false;
    for (int x = int(2 * ratio); x < shown.width() - int(2 * ratio); ++x) {
        const int grey = qGray(shown.pixel(x, row));
        if (grey > 60 && grey < sky - 15) {
            ++blend;
            QVERIFY2(blend <= 2,
                     qPrintable(QStringLiteral("a blurred edge at %1,%2").arg(x).arg(row)));
            continue;
        }
        blend = 0;
        signs += !inInk && grey <= 60;
        inInk = grey <= 60;
    }
    // ... --- ...
    QCOMPARE(signs, 9);
}

// At a pixel ratio of 1 the menu shows the logo's pixels made at build time, where the build
// made them, and they are its drawing's pixel for pixel: shown inside the control's border.
void MainMenuTest::logoAtPixelRatioOneIsMadeAtBuildTime()
{
    ImageControl *logo = menu()->logo();
    const QSize pixels = ImageControl::stretchedPixels(logo->size(), true, 1);
    const LogoPixels *made = logoPixelsFor(pixels.width(), pixels.height());
#ifdef VESTREL_LOGO_PIXELS
    QVERIFY2(made, "the build made no pixels for the size the menu shows the logo at");
#endif
    const QImage drawn = paintLogoPicture(pixels);
    if (made) {
        const QImage kept(reinterpret_cast<const uchar *>(made->pixels), made->width, made->height,
                          made->width * 4, QImage::Format_RGB32);
        QCOMPARE(kept, drawn);
    }
    QImage shown(logo->size(), QImage::Format_RGB32);
    logo->render(&shown);
    QCOMPARE(shown.copy(QRect(QPoint(1, 1), pixels)), drawn);
}

void MainMenuTest::frameAndPlaces()
{
    QCOMPARE(menu()->objectName(), QStringLiteral("Form6"));
    QCOMPARE(menu()->windowTitle(), QStringLiteral("ГЛАВНОЕ МЕНЮ"));
    QCOMPARE(menu()->client()->size(), design::pixels(QSize(11325, 4350)));
    QCOMPARE(menu()->client()->palette().color(QPalette::Window), QColor(255, 192, 128));
    QCOMPARE(titleBarOf(menu()), TitleBar{}); // a caption and nothing else
    QCOMPARE(menu()->minimumSize(), menu()->maximumSize());

    for (const design::ControlPlace &control : design::controls(Role::MainMenu)) {
        auto *widget = menu()->client()->findChild<QWidget *>(control.name);
        QVERIFY2(widget, qPrintable(control.name));
        const QRect &place = control.place;
        QCOMPARE(widget->geometry(), design::pixels(place));
    }
    const QFont start = menu()->startButton()->font();
    QCOMPARE(QFontInfo(start).family(), installedFace(QStringLiteral("Arial")));
    QCOMPARE(start.pointSizeF(), 20.25);
    QVERIFY(start.bold() && start.italic() && start.underline());
    // The caption fits its button with the faces installed here.
    const QRect text = QFontMetrics(start).boundingRect(menu()->startButton()->text());
    QVERIFY(text.width() < menu()->startButton()->width());
    QCOMPARE(menu()->variantButton(1)->text(), QStringLiteral("Вариант I"));
    QCOMPARE(menu()->variantButton(2)->text(), QStringLiteral("Вариант II"));
    QCOMPARE(menu()->variantButton(3)->text(), QStringLiteral("Вариант III"));
}

void MainMenuTest::menuBarEntries()
{
    const QList<QAction *> actions = menu()->menuBar()->actions();
    QStringList names, captions;
    for (QAction *action : actions) {
        names << action->objectName();
        captions << action->text();
        QVERIFY(!action->menu());
        QVERIFY(action->shortcut().isEmpty());
    }
    QCOMPARE(names, (QStringList{QStringLiteral("mnu33"), QStringLiteral("mnu55"),
                                 QStringLiteral("mnu54"), QStringLiteral("mnu65")}));
    QCOMPARE(captions.mid(0, 3),
             (QStringList{QStringLiteral("Об авторах"), QStringLiteral("Помощь"),
                          QStringLiteral("О программе")}));
    QVERIFY(captions[3].contains(QStringLiteral("Морзе")));
}

void MainMenuTest::menuBarsStayInTheirWindows()
{
    // The programs' common start-up, before any window: on a desktop with a global menu bar,
    // and on macOS, a menu bar made without it would leave its window.
    setUpProgram(QStringLiteral("vestrel"));
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar));

    VariantWindow *window = m_trainer->open(Role::Variant1);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QMenuBar *bar = window->menuBar();
    QVERIFY(!bar->isNativeMenuBar());
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->parentWidget(), window);
    QCOMPARE(bar->y(), 0);
    QVERIFY(bar->height() > 0);
    QCOMPARE(window->client()->mapTo(window, QPoint(0, 0)).y(), bar->height());
}

void MainMenuTest::startRevealsVariantsForGood()
{
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(menu()->startButton(), Qt::LeftButton);
        for (int v = 1; v <= 3; ++v)
            QVERIFY(menu()->variantButton(v)->isVisible());
        QVERIFY(menu()->startButton()->isVisible());
    }
    saveShot(menu(), "mainmenu-revealed");
    // Back from a variant window the buttons are still there.
    QTest::mouseClick(menu()->variantButton(2), Qt::LeftButton);
    auto *variant = m_trainer->windows.window(Role::Variant2);
    QVERIFY(variant->close() == false);
    QVERIFY(menu()->isVisible());
    for (int v = 1; v <= 3; ++v)
        QVERIFY(menu()->variantButton(v)->isVisible());
}

void MainMenuTest::variantButtonShowsVariantThenHidesMenu_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<Role>("role");
    QTest::addColumn<QString>("caption");
    QTest::newRow("I") << 1 << Role::Variant1 << QStringLiteral("ВАРИАНТ 1");
    QTest::newRow("II") << 2 << Role::Variant2 << QStringLiteral("ВАРИАНТ 2");
    QTest::newRow("III") << 3 << Role::Variant3 << QStringLiteral("ВАРИАНТ 3");
}

void MainMenuTest::variantButtonShowsVariantThenHidesMenu()
{
    QFETCH(int, button);
    QFETCH(Role, role);
    QFETCH(QString, caption);
    bool menuUpDuringHint = false;
    m_trainer->boxes.whileShown = [&](const Message &) { menuUpDuringHint = menu()->isVisible(); };
    QTest::mouseClick(menu()->startButton(), Qt::LeftButton);
    QTest::mouseClick(menu()->variantButton(button), Qt::LeftButton);
    QCOMPARE(m_trainer->boxes.boxes.size(), 1);
    QCOMPARE(m_trainer->boxes.last().title, QStringLiteral("Подсказка"));
    QVERIFY(menuUpDuringHint);
    QWidget *window = m_trainer->windows.window(role);
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), caption);
    QVERIFY(!menu()->isVisible());
}

void MainMenuTest::exitConfirmation_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<int>("ends");
    QTest::newRow("yes") << MessageAnswer::Yes << 1;
    QTest::newRow("no") << MessageAnswer::No << 0;
}

void MainMenuTest::exitConfirmation()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(int, ends);
    QTest::mouseClick(menu()->startButton(), Qt::LeftButton);
    m_trainer->boxes.answers = {answer};
    QTest::mouseClick(menu()->exitButton(), Qt::LeftButton);
    QCOMPARE(m_trainer->boxes.boxes, QList<Message>{design::exitConfirmation()});
    QCOMPARE(m_trainer->ends.ends, ends);
    // No changes nothing: the menu is up, revealed, and asks again next time.
    QVERIFY(menu()->isVisible());
    QVERIFY(menu()->variantButton(1)->isVisible());
}

void MainMenuTest::desktopCloseAsksTheSameQuestion()
{
    m_trainer->boxes.answers = {MessageAnswer::No};
    QVERIFY(!menu()->close());
    QCOMPARE(m_trainer->boxes.boxes, QList<Message>{design::exitConfirmation()});
    QCOMPARE(m_trainer->ends.ends, 0);
    QVERIFY(menu()->isVisible());

    m_trainer->boxes.answers = {MessageAnswer::Yes};
    menu()->close();
    QCOMPARE(m_trainer->ends.ends, 1);
}

void MainMenuTest::yesEndsFromAnyState()
{
    QTest::mouseClick(menu()->startButton(), Qt::LeftButton);
    QTest::mouseClick(menu()->variantButton(1), Qt::LeftButton);
    m_trainer->windows.hide(Role::Variant1);
    m_trainer->windows.show(Role::MainMenu);
    QTest::mouseClick(menu()->variantButton(3), Qt::LeftButton);
    m_trainer->windows.show(Role::MainMenu);
    m_trainer->boxes.answers = {MessageAnswer::Yes};
    QTest::mouseClick(menu()->exitButton(), Qt::LeftButton);
    QCOMPARE(m_trainer->ends.ends, 1);
}

// Back from a variant window the focus rests on the button that opened it, every time, so a
// pupil at the keyboard presses the same variant again, not its neighbour; also when the focus
// moved inside the hidden menu meanwhile, as a desktop may make it move.
void MainMenuTest::backFromAVariantOnItsButton_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("throughSecondTest"); // Variant I, then 1.2 by F3
    QTest::addColumn<bool>("focusMovedMeanwhile");
    // Activated once more before it was hidden, as when the variant's first box closes over it.
    QTest::addColumn<bool>("activatedBeforeHidden");
    QTest::newRow("variant I") << 1 << false << false << false;
    QTest::newRow("variant I, focus moved") << 1 << false << true << false;
    QTest::newRow("variant 1.2") << 1 << true << false << false;
    QTest::newRow("variant II") << 2 << false << false << false;
    QTest::newRow("variant III, focus moved") << 3 << false << true << false;
    QTest::newRow("variant III, activated under its box, focus moved")
        << 3 << false << true << true;
}

void MainMenuTest::backFromAVariantOnItsButton()
{
    QFETCH(int, button);
    QFETCH(bool, throughSecondTest);
    QFETCH(bool, focusMovedMeanwhile);
    QFETCH(bool, activatedBeforeHidden);
    QVERIFY(QTest::qWaitForWindowActive(menu()));
    QTest::keyClick(menu()->startButton(), Qt::Key_Space);
    QPushButton *variant = menu()->variantButton(button);
    variant->setFocus(Qt::TabFocusReason);
    for (int round = 0; round < 25; ++round) {
        QCOMPARE(QApplication::focusWidget(), variant);
        // The press's command shows the variant, then hides the menu; the hint box of the
        // variant's first step closes over the menu in between, which a desktop may activate.
        MessagePresenter recorder;
        if (activatedBeforeHidden) {
            recorder = setMessagePresenter([this](const Message &) {
                QEvent activated(QEvent::WindowActivate);
                QApplication::sendEvent(menu(), &activated);
                return MessageAnswer::Ok;
            });
        }
        QTest::keyClick(variant, Qt::Key_Space);
        if (activatedBeforeHidden)
            setMessagePresenter(recorder);
        const Role opened = button == 1   ? Role::Variant1
                            : button == 2 ? Role::Variant2
                                          : Role::Variant3;
        auto *window = qobject_cast<VariantWindow *>(m_trainer->windows.window(opened));
        QVERIFY(window && window->isVisible() && !menu()->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(window));
        if (throughSecondTest) {
            QTest::keyClick(window, Qt::Key_F3);
            window = qobject_cast<VariantWindow *>(m_trainer->windows.window(Role::Variant12));
            QVERIFY(window && window->isVisible());
            QVERIFY(QTest::qWaitForWindowActive(window));
        }
        if (focusMovedMeanwhile)
            menu()->variantButton(button % 3 + 1)->setFocus();
        QTest::keyClick(window->exitButton(), Qt::Key_Space);
        QVERIFY(menu()->isVisible() && !window->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(menu()));
    }
    QCOMPARE(QApplication::focusWidget(), variant);
}

void MainMenuTest::workUnderWayIsNoted_data()
{
    QTest::addColumn<Role>("variant");
    QTest::addColumn<Doing>("doing");
    QTest::addColumn<bool>("noted");
    QTest::newRow("Variant I looked at") << Role::Variant1 << Doing::Looks << false;
    QTest::newRow("Variant I typed into") << Role::Variant1 << Doing::Types << true;
    QTest::newRow("Variant I answered") << Role::Variant1 << Doing::PressesStep << true;
    QTest::newRow("Variant 1.2 looked at") << Role::Variant12 << Doing::Looks << false;
    QTest::newRow("Variant 1.2 typed into") << Role::Variant12 << Doing::Types << true;
    QTest::newRow("Variant II looked at") << Role::Variant2 << Doing::Looks << false;
    QTest::newRow("Variant II, a letter placed") << Role::Variant2 << Doing::PlacesALetter << true;
    QTest::newRow("Variant II answered") << Role::Variant2 << Doing::PressesStep << true;
    QTest::newRow("Variant III, a letter placed") << Role::Variant3 << Doing::PlacesALetter << true;
}

// Work that ending the program would lose is noted as soon as there is some, and only then.
void MainMenuTest::workUnderWayIsNoted()
{
    QFETCH(Role, variant);
    QFETCH(Doing, doing);
    QFETCH(bool, noted);
    int notes = 0;
    const auto previous = setWorkUnderWayNotice([&notes] { ++notes; });
    const auto restore = qScopeGuard([&previous] { setWorkUnderWayNotice(previous); });
    // The information windows are no work of the pupil's.
    for (QAction *entry : menu()->menuBar()->actions())
        entry->trigger();
    VariantWindow *window = m_trainer->open(variant);
    QVERIFY(window && window->isVisible());
    QCOMPARE(notes, 0);
    auto *decoding = qobject_cast<DecodingWindow *>(window);
    switch (doing) {
    case Doing::Looks:
        break;
    case Doing::Types:
        QTest::sendKeyEvent(QTest::Click, decoding->textBox(), Qt::Key(0x0424), QStringLiteral("ф"),
                            Qt::NoModifier);
        break;
    case Doing::PressesStep:
        QTest::mouseClick(window->stepButton(window->step()), Qt::LeftButton);
        break;
    case Doing::PlacesALetter:
        click(window, {1});
        break;
    }
    leave(window);
    QCOMPARE(notes > 0, noted);
}

void MainMenuTest::tabOrderStartsAtStartButton()
{
    QVERIFY(QTest::qWaitForWindowActive(menu()));
    QCOMPARE(QApplication::focusWidget(), menu()->startButton());
    QTest::mouseClick(menu()->startButton(), Qt::LeftButton);
    QList<QWidget *> order;
    QWidget *w = menu()->startButton();
    for (int i = 0; i < 5; ++i) {
        order << w;
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible());
    }
    QCOMPARE(order, (QList<QWidget *>{menu()->startButton(), menu()->variantButton(1),
                                      menu()->variantButton(2), menu()->variantButton(3),
                                      menu()->exitButton()}));
}

void MainMenuTest::realMessageBoxHasTitleIconAndButtons()
{
    // The real presenter from here on; the recorder answers again at the end.
    MessagePresenter recorder = setMessagePresenter({});
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QString> buttons;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        modal = box->windowModality() == Qt::ApplicationModal;
        for (QAbstractButton *button : box->buttons())
            buttons << (box->buttonRole(button) == QMessageBox::YesRole ? QStringLiteral("yes")
                                                                        : QStringLiteral("no"));
        box->button(QMessageBox::No)->click();
    });
    QTest::mouseClick(menu()->exitButton(), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Выход"));
    QCOMPARE(text, QStringLiteral("Выйти из программы?"));
    QCOMPARE(icon, QMessageBox::Question);
    QVERIFY(modal);
    buttons.sort();
    QCOMPARE(buttons, (QList<QString>{QStringLiteral("no"), QStringLiteral("yes")}));
    QCOMPARE(m_trainer->ends.ends, 0);
    setMessagePresenter(std::move(recorder));
}

void MainMenuTest::qtTextsInRussian_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QStringList>("buttons"); // Yes, No
    QTest::addColumn<QStringList>("editing"); // a text box's menu, without its separators
    QTest::newRow("Qt's Russian texts")
        << true << QStringList{QStringLiteral("&Да"), QStringLiteral("&Нет")}
        << QStringList{QStringLiteral("&Отменить действие"), QStringLiteral("&Повторить действие"),
                       QStringLiteral("&Вырезать"),          QStringLiteral("&Копировать"),
                       QStringLiteral("В&ставить"),          QStringLiteral("Удалить"),
                       QStringLiteral("Выделить всё")};
    QTest::newRow("no translation: Qt's defaults")
        << false << QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")}
        << QStringList{QStringLiteral("&Undo"),     QStringLiteral("&Redo"),
                       QStringLiteral("Cu&t"),      QStringLiteral("&Copy"),
                       QStringLiteral("&Paste"),    QStringLiteral("Delete"),
                       QStringLiteral("Select All")};
}

void MainMenuTest::qtTextsInRussian()
{
    QFETCH(bool, installed);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, editing);
    std::unique_ptr<QTranslator> translation;
    if (installed) {
        // The programs' common start-up loads it, whatever the system's language.
        setUpProgram(QStringLiteral("vestrel"));
        translation.reset(qApp->findChild<QTranslator *>(QString(), Qt::FindDirectChildrenOnly));
        QVERIFY(translation);
    } else {
        const QTemporaryDir empty;
        translation.reset(installQtTranslation(empty.path()));
        QVERIFY(!translation);
    }

    MessagePresenter recorder = setMessagePresenter({});
    // Each answer by its access key: Alt and the caption's marked letter.
    for (int answer = 1; answer >= 0; --answer) {
        QStringList captions;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            captions = {box->button(QMessageBox::Yes)->text(),
                        box->button(QMessageBox::No)->text()};
            const QString key = captions.value(answer).section(QLatin1Char('&'), 1).left(1);
            const auto letter = Qt::Key(key.toUpper().at(0).unicode());
            // Access keys go to the window Qt takes for the active one, which on Windows may
            // still be the main menu when the system already reports the box active.
            QVERIFY(QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }));
            QTest::sendKeyEvent(QTest::Press, box, letter, QString(), Qt::AltModifier);
            QTest::sendKeyEvent(QTest::Release, box, letter, QString(), Qt::AltModifier);
            // The button's click follows its key after a short show of the press.
            if (!QTest::qWaitFor([box] { return !box->isVisible(); }, 2000)) {
                captions << QStringLiteral("the access key did not answer");
                box->button(QMessageBox::No)->click();
            }
        });
        QTest::mouseClick(menu()->exitButton(), Qt::LeftButton);
        QCOMPARE(captions, buttons);
        QCOMPARE(m_trainer->ends.ends, answer == 0 ? 1 : 0);
    }
    setMessagePresenter(std::move(recorder));

    DecodingWindow *variant = m_trainer->openDecoding(Role::Variant1);
    std::unique_ptr<QMenu> menu(variant->textBox()->createStandardContextMenu());
    QStringList entries;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            entries << action->text().section(QLatin1Char('\t'), 0, 0);
    QCOMPARE(entries, editing);
}

void MainMenuTest::menuEntriesOpenInformationWindows_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Role>("role");
    QTest::addColumn<QString>("caption");
    QTest::newRow("authors") << QStringLiteral("mnu33") << Role::Authors
                             << QStringLiteral("Авторы");
    QTest::newRow("help") << QStringLiteral("mnu55") << Role::Help << QStringLiteral("Помощь");
    QTest::newRow("about") << QStringLiteral("mnu54") << Role::About
                           << QStringLiteral("О программе");
    QTest::newRow("biography") << QStringLiteral("mnu65") << Role::Biography
                               << QStringLiteral("Form9");
}

void MainMenuTest::menuEntriesOpenInformationWindows()
{
    QFETCH(QString, entry);
    QFETCH(Role, role);
    QFETCH(QString, caption);
    auto *action = menu()->findChild<QAction *>(entry);
    QVERIFY(action);
    action->trigger();
    QWidget *window = m_trainer->windows.window(role);
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), caption);
    saveShot(window, qPrintable(QStringLiteral("info-") + entry));
    QVERIFY(menu()->isVisible()); // the menu stays and keeps working
    action->trigger();
    QCOMPARE(m_trainer->windows.window(role), window); // one instance, brought to the front
    QCOMPARE(qApp->topLevelWidgets().count(window), 1);
    QVERIFY(m_trainer->boxes.boxes.isEmpty());
    QTest::mouseClick(menu()->startButton(), Qt::LeftButton);
    QVERIFY(menu()->variantButton(1)->isVisible());
}

void MainMenuTest::closeShowsMenuEvenAfterVariantHidIt()
{
    menu()->findChild<QAction *>(QStringLiteral("mnu55"))->trigger();
    menu()->findChild<QAction *>(QStringLiteral("mnu54"))->trigger();
    QTest::mouseClick(menu()->startButton(), Qt::LeftButton);
    QTest::mouseClick(menu()->variantButton(2), Qt::LeftButton);
    QVERIFY(!menu()->isVisible());
    QWidget *help = m_trainer->windows.window(Role::Help);
    QVERIFY(help->isVisible());
    auto *close = help->findChild<QPushButton *>(QStringLiteral("Command1"));
    QCOMPARE(close->text(), QStringLiteral("Закрыть"));
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(menu()->isVisible());
    QVERIFY(m_trainer->windows.window(Role::Variant2)->isVisible());
    QVERIFY(!help->isVisible());
    QVERIFY(m_trainer->windows.window(Role::About)
                ->isVisible()); // each Close hides only its own window
}

void MainMenuTest::biographyClosedByDesktopComesBackAnew()
{
    auto *entry = menu()->findChild<QAction *>(QStringLiteral("mnu65"));
    entry->trigger();
    QPointer<QWidget> first = m_trainer->windows.window(Role::Biography);
    QVERIFY(first);
    first->close();
    QTRY_VERIFY(!first);
    QVERIFY(!m_trainer->windows.window(Role::Biography));
    QVERIFY(menu()->isVisible());
    entry->trigger();
    QWidget *second = m_trainer->windows.window(Role::Biography);
    QVERIFY(second && second->isVisible());
}

void MainMenuTest::windowComesBackWhereItWasLeft_data()
{
    QTest::addColumn<Role>("role");
    // The screen place of the client area that the design fixes; none for a desktop's choice.
    QTest::addColumn<QPoint>("designPlace");
    QTest::addColumn<bool>("sizable");
    QTest::newRow("main menu") << Role::MainMenu << QPoint() << false;
    QTest::newRow("variant I") << Role::Variant1 << design::pixels(QPoint(2235, 1095)) << false;
    QTest::newRow("variant 1.2") << Role::Variant12 << QPoint() << true;
    QTest::newRow("variant II") << Role::Variant2 << QPoint() << true;
    QTest::newRow("variant III") << Role::Variant3 << QPoint() << true;
    QTest::newRow("help") << Role::Help << QPoint() << false;
    QTest::newRow("about") << Role::About << QPoint() << false;
    QTest::newRow("authors") << Role::Authors << QPoint() << false;
    QTest::newRow("biography") << Role::Biography << design::pixels(QPoint(1545, 1785)) << true;
}

void MainMenuTest::windowComesBackWhereItWasLeft()
{
    QFETCH(Role, role);
    QFETCH(QPoint, designPlace);
    QFETCH(bool, sizable);
    m_trainer->windows.show(role);
    QWidget *window = m_trainer->windows.window(role);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The first showing leaves the place to the desktop, unless the design fixes it.
    QCOMPARE(window->testAttribute(Qt::WA_Moved), !designPlace.isNull());
    if (!designPlace.isNull())
        QCOMPARE(static_cast<FormWindow *>(window)->client()->mapToGlobal(QPoint(0, 0)),
                 designPlace);

    // The pupil moves the window, and sizes a sizable one, by the desktop's means: the native
    // window changes and the widget follows, with no place of its own asked for.
    const QSize size = sizable ? window->size() - QSize(60, 40) : window->size();
    const QRect left(QPoint(300, 420), size);
    window->windowHandle()->setGeometry(left);
    QTRY_COMPARE(window->geometry(), left);

    m_trainer->windows.hide(role);
    m_trainer->windows.show(Role::MainMenu);
    m_trainer->windows.show(role);
    QVERIFY(window->isVisible());
    // Shown again at that place, asked for explicitly: a desktop would otherwise place the
    // window anew, as it places every window shown without a place of its own.
    QVERIFY(window->testAttribute(Qt::WA_Moved));
    QCOMPARE(window->geometry(), left);
    QCOMPARE(window->windowHandle()->geometry(), left);
    QCOMPARE(m_trainer->windows.window(role), window);
}

void MainMenuTest::biographyMadeAnewStartsAtItsOwnPlace()
{
    auto *entry = menu()->findChild<QAction *>(QStringLiteral("mnu65"));
    entry->trigger();
    QPointer<QWidget> first = m_trainer->windows.window(Role::Biography);
    const QRect designed = first->geometry();
    QCOMPARE(designed, design::pixels(QRect(1545, 1785, 14700, 10050)));
    m_trainer->windows.hide(Role::Biography);
    entry->trigger();
    first->windowHandle()->setGeometry(QRect(40, 30, 500, 300));
    QTRY_COMPARE(first->geometry(), QRect(40, 30, 500, 300));
    m_trainer->windows.hide(Role::Biography);
    entry->trigger();
    QCOMPARE(first->geometry(), QRect(40, 30, 500, 300));

    first->close();
    QTRY_VERIFY(!first);
    entry->trigger();
    QCOMPARE(m_trainer->windows.window(Role::Biography)->geometry(), designed);
}

void MainMenuTest::maximisedWindowComesBackMaximised_data()
{
    QTest::addColumn<Role>("role");
    // Whether the desktop drops the hidden window's maximised state, as metacity does.
    QTest::addColumn<bool>("desktopForgets");
    for (bool forgets : {false, true}) {
        const char *desktop = forgets ? "desktop forgets" : "desktop keeps";
        QTest::addRow("variant 1.2, %s", desktop) << Role::Variant12 << forgets;
        QTest::addRow("variant II, %s", desktop) << Role::Variant2 << forgets;
        QTest::addRow("variant III, %s", desktop) << Role::Variant3 << forgets;
        QTest::addRow("biography, %s", desktop) << Role::Biography << forgets;
    }
}

// A sizable window the pupil maximised, hidden and shown again, is maximised again, whether or
// not the desktop kept that while it was hidden, and un-maximised it returns to the place and
// size it had before.
void MainMenuTest::maximisedWindowComesBackMaximised()
{
    QFETCH(Role, role);
    QFETCH(bool, desktopForgets);
    // Windows keeps a hidden window's state and does not pass a state set on the hidden native
    // window back to the widget, so a desktop that drops it cannot be played there.
    if (desktopForgets && QGuiApplication::platformName() == QLatin1String("windows"))
        QSKIP("the Windows desktop never drops a hidden window's maximised state");
    m_trainer->windows.show(role);
    QWidget *window = m_trainer->windows.window(role);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect normal(QPoint(300, 220), window->size() - QSize(60, 40));
    window->windowHandle()->setGeometry(normal);
    QTRY_COMPARE(window->geometry(), normal);
    window->setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(window->geometry() != normal);
    const QRect maximised = window->geometry();

    m_trainer->windows.hide(role);
    m_trainer->windows.show(Role::MainMenu);
    if (desktopForgets) {
        // As the desktop reports it: through the native window, not asked by the program.
        window->windowHandle()->setWindowState(Qt::WindowNoState);
        QTRY_VERIFY(!window->isMaximized());
    }
    m_trainer->windows.show(role);
    QVERIFY(window->isVisible());
    QVERIFY(window->isMaximized());
    QVERIFY(window->windowHandle()->windowStates() & Qt::WindowMaximized);
    // A desktop gives the window the size its state asks for (seen under metacity); the
    // offscreen platform lets the place to return to, given before showing, override the state,
    // so there the size is checked only where the window kept its state.
    if (!desktopForgets)
        QTRY_COMPARE(window->geometry(), maximised);

    window->windowHandle()->setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(!window->isMaximized());
    QTRY_COMPARE(window->geometry(), normal);
}

void MainMenuTest::askingForAMinimisedWindowBringsItBack_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<bool>("maximised");
    QTest::newRow("biography") << Role::Biography << false;
    QTest::newRow("biography, maximised") << Role::Biography << true;
    QTest::newRow("help") << Role::Help << false;
    QTest::newRow("variant II") << Role::Variant2 << false;
    QTest::newRow("variant III, maximised") << Role::Variant3 << true;
    QTest::newRow("main menu") << Role::MainMenu << false;
}

void MainMenuTest::askingForAMinimisedWindowBringsItBack()
{
    QFETCH(Role, role);
    QFETCH(bool, maximised);
    // The window is on screen beside the main menu, then minimised; the pupil asks for it
    // again the way the program offers.
    std::function<void()> ask;
    if (role == Role::Biography || role == Role::Help) {
        auto *entry = menu()->findChild<QAction *>(role == Role::Help ? QStringLiteral("mnu55")
                                                                      : QStringLiteral("mnu65"));
        entry->trigger();
        ask = [entry] { entry->trigger(); };
    } else if (role == Role::MainMenu) {
        VariantWindow *variant = m_trainer->open(Role::Variant2);
        m_trainer->windows.show(Role::MainMenu); // as an information window's Close does
        ask = [variant] { leave(variant); };
    } else {
        m_trainer->open(role);
        m_trainer->windows.show(Role::MainMenu);
        const int button = role == Role::Variant2 ? 2 : 3;
        ask = [this, button] { QTest::mouseClick(menu()->variantButton(button), Qt::LeftButton); };
    }
    QWidget *window = m_trainer->windows.window(role);
    window->setWindowState(maximised ? Qt::WindowMaximized | Qt::WindowMinimized
                                     : Qt::WindowMinimized);
    QVERIFY(window->isMinimized());

    ask();
    QVERIFY(window->isVisible());
    QVERIFY(!window->isMinimized());
    QCOMPARE(window->isMaximized(), maximised);
    // A desktop under load (Windows under Wine on a busy machine) can take seconds to hand over.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), window, 15000);
    QCOMPARE(m_trainer->boxes.boxes.size(), role == Role::Biography || role == Role::Help ? 0 : 1);
}

void MainMenuTest::windowOperationsCreateOnceAndLoadOnce()
{
    int made = 0;
    WindowManager::Factories factories;
    factories[size_t(Role::Help)] = [&made](Navigator &) {
        ++made;
        return new CountingWindow;
    };
    WindowManager windows(factories);
    QVERIFY(!windows.window(Role::Help));
    windows.show(Role::Help);
    auto *window = static_cast<CountingWindow *>(windows.window(Role::Help));
    QVERIFY(window->isVisible());
    windows.show(Role::Help); // already shown: brought to the front, not made again
    windows.hide(Role::Help);
    QVERIFY(!window->isVisible());
    windows.show(Role::Help);
    QCOMPARE(made, 1);
    QCOMPARE(window->loads, 1);
    QCOMPARE(windows.window(Role::Help), window);
    windows.hide(Role::About); // a window never made: nothing happens, nothing is made
    QVERIFY(!windows.window(Role::About));
    QVERIFY(window->isVisible());
    QCOMPARE(made, 1);
}

void MainMenuTest::showWhileLoadStepsWaitIsIgnored()
{
    int made = 0;
    WindowManager::Factories factories;
    factories[size_t(Role::Help)] = [&made](Navigator &) {
        ++made;
        return new BoxInLoadStepsWindow;
    };
    WindowManager windows(factories);
    // A second show of the window while its load steps wait in their box, as a click behind
    // the box would ask for it: the half-made window is neither shown nor made again.
    bool shownDuringBox = true;
    m_trainer->boxes.whileShown = [&](const Message &) {
        windows.show(Role::Help);
        shownDuringBox = windows.window(Role::Help)->isVisible();
    };
    windows.show(Role::Help);
    m_trainer->boxes.whileShown = nullptr;
    QCOMPARE(m_trainer->boxes.boxes.size(), 1);
    QVERIFY(!shownDuringBox);
    auto *window = static_cast<BoxInLoadStepsWindow *>(windows.window(Role::Help));
    QVERIFY(window->isVisible());
    QCOMPARE(made, 1);
    QCOMPARE(window->loads, 1);
}

void MainMenuTest::destroyedWindowIsCreatedAnew()
{
    int made = 0;
    WindowManager::Factories factories;
    factories[size_t(Role::Biography)] = [&made](Navigator &) {
        ++made;
        return new CountingWindow;
    };
    WindowManager windows(factories);
    windows.show(Role::Biography);
    delete windows.window(Role::Biography);
    QVERIFY(!windows.window(Role::Biography));
    windows.show(Role::Biography);
    QCOMPARE(made, 2);
    QCOMPARE(static_cast<CountingWindow *>(windows.window(Role::Biography))->loads, 1);
}

QTEST_MAIN(MainMenuTest)
#include "tst_mainmenu.moc"
