// SPDX-License-Identifier: GPL-3.0-or-later
#include "biographywindow.h"
#include "designvalues.h"
#include "fonts.h"
#include "infodesigns.h"
#include "titlebar.h"
#include "twips.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <memory>

// Lets Role travel in a QVariant, which addColumn() and QFETCH use for their values. The macro
// must stand outside any namespace and ahead of the first use.
Q_DECLARE_METATYPE(Role)

using namespace Qt::StringLiterals;

namespace {

// Gives the words for both row tags and recorded calls. Roles outside the five named ones all
// become "Variant", so a record could not tell those apart.
QString roleName(Role role)
{
    switch (role) {
    case Role::MainMenu:
        return QStringLiteral("MainMenu");
    case Role::Help:
        return QStringLiteral("Help");
    case Role::About:
        return QStringLiteral("About");
    case Role::Authors:
        return QStringLiteral("Authors");
    case Role::Biography:
        return QStringLiteral("Biography");
    default:
        return QStringLiteral("Variant");
    }
}

// Records the window operations; hiding takes the window under test off the screen, as the
// real window operations do.
class FakeNavigator : public Navigator
{
public:
    // Only noted: no window appears, and a test reads from the record that the menu was asked for.
    void show(Role role) override { calls << QStringLiteral("show ") + roleName(role); }
    void hide(Role role) override
    {
        calls << QStringLiteral("hide ") + roleName(role);
        // Tests that never close their window leave this unset, and then the call is just
        // recorded. The role is not compared, so any hide() call takes the one registered window
        // away.
        if (window)
            window->hide();
    }

    // Kept in the order of the calls, so comparing the whole list also checks what came first and
    // that nothing came in addition.
    QStringList calls;
    // A QPointer becomes null when its widget is destroyed, so a later hide() cannot reach a dead
    // window.
    QPointer<QWidget> window;
};

// The window has no parent and belongs to the caller. It calls the navigator when it is closed, so
// the navigator must outlive it; the tests declare the navigator first for that reason. Roles
// without an information window give null.
InfoWindow *createWindow(Role role, Navigator &navigator)
{
    switch (role) {
    case Role::Help:
        return new InfoWindow(navigator, helpDesign());
    case Role::About:
        return new InfoWindow(navigator, aboutDesign());
    case Role::Authors:
        return new InfoWindow(navigator, authorsDesign());
    case Role::Biography:
        return new BiographyWindow(navigator);
    default:
        return nullptr;
    }
}

// Both addRoleRows() and desktopClose_data() walk this list, so a role added here gets rows in
// both, and createWindow() must then be able to build it.
const Role infoRoles[] = {Role::Help, Role::About, Role::Authors, Role::Biography};

void addRoleRows()
{
    QTest::addColumn<Role>("role");
    for (Role role : infoRoles)
        QTest::newRow(qPrintable(roleName(role))) << role;
}

// Searches at any depth and gives null when no label bears the name, which labels() checks before
// it goes on.
QLabel *label(const QWidget *window, const QString &name)
{
    return window->findChild<QLabel *>(name);
}

} // namespace

class TestInfoWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void frames_data();
    void frames();
    void labels_data();
    void labels();
    void loadSteps_data();
    void loadSteps();
    void texts_data();
    void texts();
    void textsFitTheirLabels_data() { addRoleRows(); }
    void textsFitTheirLabels();
    void closeButton_data();
    void closeButton();
    void desktopClose_data();
    void desktopClose();
    void biographyPlaceAndResize();
};

void TestInfoWindows::initTestCase()
{
    // The program asks for its faces by name and maps them at start-up, as here.
    installFontSubstitutions();
}

void TestInfoWindows::frames_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("clientTwips");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("sizable");

    // Sizes are in twips, 1440 to the inch and so 15 to a pixel at 96 dots per inch, where Help's
    // 5520 by 3375 comes to 368 by 225. Biography is the one resizable window, and its caption is
    // the same as its object name.
    QTest::newRow("Help") << Role::Help << "Form2"
                          << "Помощь" << QSize(5520, 3375) << QColor(255, 255, 192) << false;
    QTest::newRow("About") << Role::About << "Form3"
                           << "О программе" << QSize(7305, 6825) << QColor(192, 255, 192) << false;
    QTest::newRow("Authors") << Role::Authors << "Form4"
                             << "Авторы" << QSize(5085, 3330) << QColor(192, 255, 255) << false;
    QTest::newRow("Biography") << Role::Biography << "Form9"
                               << "Form9" << QSize(14700, 10050) << QColor(255, 192, 192) << true;
}

void TestInfoWindows::frames()
{
    QFETCH(Role, role);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QSize, clientTwips);
    QFETCH(QColor, background);
    QFETCH(bool, sizable);

    FakeNavigator navigator;
    // Declared after the navigator and therefore destroyed before it, so the navigator reference
    // the window was given stays good for the window's whole life.
    std::unique_ptr<InfoWindow> window(createWindow(role, navigator));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->role(), role);
    QCOMPARE(window->objectName(), name);
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->client()->size(), design::pixels(clientTwips));
    // A child widget paints its palette's Window colour over its area only with this flag set. The
    // colour check that follows would mean little without it.
    QVERIFY(window->client()->autoFillBackground());
    QCOMPARE(window->client()->palette().color(QPalette::Window), background);

    // The resizable window must have all the title bar buttons. The others must match a
    // default-constructed TitleBar in every respect.
    QCOMPARE(titleBarOf(window.get()), sizable ? everyButton : TitleBar{});
}

void TestInfoWindows::labels_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twipsPlace");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QColor>("opaque"); // invalid for a transparent label

    const QColor blue(128, 128, 255);
    // A default-constructed QColor is invalid. labels() takes that as the sign of a transparent
    // label and skips the colour check.
    const QColor none;
    // Held as int to fit the style column. No row asks for Italic, yet labels() tests that bit as
    // well, so each of these labels is also shown not to be italic.
    const int bold = Bold;
    const int boldUnderlined = Bold | Underline;
    const int regular = Regular;
    struct Row
    {
        Role role;
        const char *name;
        QRect place;
        qreal points;
        int style;
        bool centred;
        QColor opaque;
    };
    // Biography's Label8 has no row because its size follows its text instead of a fixed
    // rectangle. biographyPlaceAndResize() checks it.
    const Row rows[] = {
        {Role::Help, "Label3", {0, 0, 255, 495}, 12, boldUnderlined, true, blue},
        {Role::Help, "Label1", {360, 0, 5055, 1455}, 12, bold, false, none},
        {Role::Help, "Label4", {0, 1560, 255, 495}, 12, boldUnderlined, true, blue},
        {Role::Help, "Label2", {360, 1560, 5055, 1095}, 12, bold, false, none},
        {Role::About, "Label1", {120, 120, 6975, 1935}, 12, bold, false, none},
        {Role::About, "Label2", {120, 2160, 6975, 1695}, 12, bold, false, none},
        {Role::About, "Label3", {120, 3960, 6975, 1455}, 12, bold, false, none},
        {Role::Authors, "Label2", {240, 120, 4695, 855}, 12, bold, false, none},
        {Role::Authors, "Label1", {240, 1080, 4695, 1335}, 12, bold, false, none},
        {Role::Biography, "Label1", {450, 840, 13755, 2580}, 12, regular, true, none},
        {Role::Biography, "Label2", {480, 3480, 13695, 1500}, 12, regular, true, none},
        {Role::Biography, "Label3", {480, 5040, 13695, 660}, 12, regular, true, none},
        {Role::Biography, "Label4", {480, 5760, 13695, 1260}, 12, regular, true, none},
        {Role::Biography, "Label5", {480, 7080, 13695, 660}, 12, regular, true, none},
        {Role::Biography, "Label6", {480, 7800, 13695, 660}, 12, regular, true, none},
        {Role::Biography, "Label7", {360, 8520, 13935, 780}, 12, regular, true, none},
    };
    // Names such as Label1 come back in each window, so the tag joins role and name, as in "Help
    // Label1", to keep the rows apart.
    for (const Row &row : rows)
        QTest::addRow("%s %s", qPrintable(roleName(row.role)), row.name)
            << row.role << QString::fromLatin1(row.name) << row.place << row.points << row.style
            << row.centred << row.opaque;
}

// The window is neither shown nor loaded here, so place, font and colours have to be right from
// construction on.
void TestInfoWindows::labels()
{
    QFETCH(Role, role);
    QFETCH(QString, name);
    QFETCH(QRect, twipsPlace);
    QFETCH(qreal, points);
    QFETCH(int, style);
    QFETCH(bool, centred);
    QFETCH(QColor, opaque);

    FakeNavigator navigator;
    std::unique_ptr<InfoWindow> window(createWindow(role, navigator));
    const QLabel *target = label(window.get(), name);
    QVERIFY(target);
    // A widget's geometry is relative to its parent. The rectangle below is the place in the
    // client area only because the label sits directly in it.
    QCOMPARE(target->parentWidget(), window->client());
    QCOMPARE(target->geometry(), design::pixels(twipsPlace));

    const QFont font = target->font();
    // QFontInfo tells which face is really used after substitution, while QFont would merely
    // repeat the name that was asked for.
    QCOMPARE(QFontInfo(font).family(), installedFace(QStringLiteral("MS Sans Serif")));
    QCOMPARE(font.pointSizeF(), points);
    // The masked bit is turned into a bool because its value need not be 1, and font.bold() gives
    // true or false.
    QCOMPARE(font.bold(), bool(style & Bold));
    QCOMPARE(font.italic(), bool(style & Italic));
    QCOMPARE(font.underline(), bool(style & Underline));

    // The whole alignment is compared, so a label centred vertically would fail even if its
    // horizontal part were right.
    QCOMPARE(target->alignment(), (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    QVERIFY(target->wordWrap());
    QCOMPARE(target->textFormat(), Qt::PlainText);
    QCOMPARE(target->focusPolicy(), Qt::NoFocus);
    // One flag decides both ways: a label with a colour must fill its background, and one without
    // must let the client's colour through.
    QCOMPARE(target->autoFillBackground(), opaque.isValid());
    if (opaque.isValid())
        QCOMPARE(target->palette().color(QPalette::Window), opaque);
}

void TestInfoWindows::loadSteps_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QStringList>("filled"); // the labels the load steps write, in order

    // Label3 and Label4 are left out since their texts, the numbers 1 and 2, are there before the
    // load steps run. About's Label3 is left out for the same reason.
    QTest::newRow("Help") << Role::Help << QStringList{u"Label1"_s, u"Label2"_s};
    QTest::newRow("About") << Role::About << QStringList{u"Label2"_s, u"Label1"_s};
    QTest::newRow("Authors") << Role::Authors << QStringList{u"Label1"_s, u"Label2"_s};
    QTest::newRow("Biography") << Role::Biography
                               << QStringList{u"Label1"_s, u"Label2"_s, u"Label3"_s, u"Label4"_s,
                                              u"Label5"_s, u"Label6"_s, u"Label7"_s};
}

void TestInfoWindows::loadSteps()
{
    QFETCH(Role, role);
    QFETCH(QStringList, filled);

    FakeNavigator navigator;
    std::unique_ptr<InfoWindow> window(createWindow(role, navigator));
    // Keyed by object name, so the labels of one window need names of their own. Two with the same
    // name would share an entry, and one would be compared with the other's text.
    QHash<QString, QString> before;
    for (const QLabel *each : window->findChildren<QLabel *>())
        before.insert(each->objectName(), each->text());

    // Called directly, without showing the window, so a change between the two passes over the
    // labels comes from the load steps alone.
    window->runLoadSteps();

    // The load steps fill their labels; every other label keeps its design text.
    for (const QLabel *each : window->findChildren<QLabel *>()) {
        const QString name = each->objectName();
        // Tests membership only: the order of the names in the list plays no part in the result.
        if (filled.contains(name)) {
            // The label must have been empty before. Otherwise the text found now could be a
            // design text that the load steps never wrote.
            QVERIFY2(before.value(name).isEmpty(), qPrintable(name));
            QVERIFY2(!each->text().isEmpty(), qPrintable(name));
        } else {
            QVERIFY2(!each->text().isEmpty(), qPrintable(name));
            QCOMPARE(each->text(), before.value(name));
        }
    }
    // Loading fills in texts and nothing more: it may not ask for any window to be shown or
    // hidden.
    QVERIFY(navigator.calls.isEmpty());
}

// How much of a label a row pins down: the whole text, its beginning, its end, or a piece
// somewhere inside. The last three suit long texts where only part matters.
enum class Match { Exact, Prefix, Suffix, Contains };

void TestInfoWindows::texts_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("match");
    QTest::addColumn<QString>("text");

    // Match is passed through the table as an int, and texts() turns it back. That way the enum
    // needs no metatype declaration of its own.
    const auto row = [](const char *tag, Role role, const char *name, Match match,
                        const QString &text) {
        QTest::newRow(tag) << role << QString::fromLatin1(name) << int(match) << text;
    };
    row("help decoding", Role::Help, "Label1", Match::Exact,
        QStringLiteral("Тест №1-в этом тесте вы должны вводить слово, зашифрованное азбукой "
                       "Морзе. Вы получите один балл, если ответите правильно."));
    row("help encoding", Role::Help, "Label2", Match::Exact,
        QStringLiteral("Тест №2-в этом тесте вы должны нажимать на символы и сами "
                       "зашифровать предложенное слово."));
    row("help number 1", Role::Help, "Label3", Match::Exact, QStringLiteral("1"));
    row("help number 2", Role::Help, "Label4", Match::Exact, QStringLiteral("2"));
    // Two blanks after "информации", none after the comma before "особенно".
    row("about first sentence", Role::About, "Label1", Match::Prefix,
        QStringLiteral("Особо остро стояла проблема передачи информации  между кораблями и "
                       "сушей, между сухопутными установками,особенно в период военных "
                       "действий. "));
    // The saying in apostrophes, with no closing full stop.
    row("about last sentence", Role::About, "Label1", Match::Suffix,
        QStringLiteral(". Ведь правы были древние, говоря: 'Кто владеет информацией, тот владеет "
                       "миром'"));
    row("literature start", Role::About, "Label3", Match::Prefix,
        QStringLiteral("Используемая литература: задачник-практикум \"Информатика\" том первый "
                       "и \"Информатика и ИКТ\" - учебник для 10-11 классов. Под редакцией "));
    row("literature end", Role::About, "Label3", Match::Suffix, QStringLiteral("."));
    // This row and the next pin the two ends of one label and leave the middle free, as the
    // literature rows do.
    row("supervisor start", Role::Authors, "Label2", Match::Prefix,
        QStringLiteral("Руководитель: "));
    row("supervisor end", Role::Authors, "Label2", Match::Suffix, QStringLiteral("."));
    row("author address", Role::Authors, "Label1", Match::Contains, QStringLiteral("@example.org"));
    row("biography title", Role::Biography, "Label8", Match::Exact, QStringLiteral("СЭМЮЭЛ МОРЗЕ"));
    row("demonstration date", Role::Biography, "Label6", Match::Contains,
        QStringLiteral("сентябре 1837 года"));
}

void TestInfoWindows::texts()
{
    QFETCH(Role, role);
    QFETCH(QString, name);
    QFETCH(int, match);
    QFETCH(QString, text);

    FakeNavigator navigator;
    std::unique_ptr<InfoWindow> window(createWindow(role, navigator));
    // Most of the labels read here are empty until this has run. The numbers in Help, About's
    // Label3 and Biography's title have their text before.
    window->runLoadSteps();
    const QString shown = label(window.get(), name)->text();
    // The partial matches use QVERIFY2 with the shown text, as a bare failed startsWith() would
    // not tell what the label really holds.
    switch (Match(match)) {
    case Match::Exact:
        QCOMPARE(shown, text);
        break;
    case Match::Prefix:
        QVERIFY2(shown.startsWith(text), qPrintable(shown));
        break;
    case Match::Suffix:
        QVERIFY2(shown.endsWith(text), qPrintable(shown));
        break;
    case Match::Contains:
        QVERIFY2(shown.contains(text), qPrintable(shown));
        break;
    }
}

void TestInfoWindows::textsFitTheirLabels()
{
    QFETCH(Role, role);

    FakeNavigator navigator;
    std::unique_ptr<InfoWindow> window(createWindow(role, navigator));
    // Must come before the measuring: labels still waiting for their text would be empty and fit
    // any box.
    window->runLoadSteps();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // rect() starts at 0,0 in the client's own coordinates, the same ones in which its direct
    // children give their geometry, so the two can be compared.
    const QRect clientArea = window->client()->rect();
    for (const QLabel *each : window->findChildren<QLabel *>()) {
        const QString name = each->objectName();
        QVERIFY2(clientArea.contains(each->geometry()), qPrintable(name));
        // A label cuts off what falls below its box: the whole text must wrap into it.
        const QFontMetrics metrics(each->font());
        // The measuring follows each label's own setting. Biography's title does not wrap and is
        // measured as one line; a label that wraps is measured with its line breaks.
        const int flags =
            (each->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine) | int(each->alignment());
        // The rectangle has the label's width but far more height than any text needs, so the
        // result is the height the wrapped text asks for and not the height on offer.
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, each->width(), 100000), flags, each->text());
        const QString why = QStringLiteral("%1 needs %2x%3, has %4x%5")
                                .arg(name)
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(each->width())
                                .arg(each->height());
        // Wrapping breaks between words, so a single word wider than the label still sticks out
        // sideways. The height alone would not reveal that.
        QVERIFY2(needed.width() <= each->width(), qPrintable(why));
        QVERIFY2(needed.height() <= each->height(), qPrintable(why));
    }
}

void TestInfoWindows::closeButton_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QRect>("twipsPlace");

    QTest::newRow("Help") << Role::Help << QRect(4200, 2760, 1215, 495);
    QTest::newRow("About") << Role::About << QRect(5160, 6000, 1215, 495);
    QTest::newRow("Authors") << Role::Authors << QRect(3600, 2640, 1215, 495);
    QTest::newRow("Biography") << Role::Biography << QRect(12960, 9360, 1575, 615);
}

void TestInfoWindows::closeButton()
{
    QFETCH(Role, role);
    QFETCH(QRect, twipsPlace);

    FakeNavigator navigator;
    std::unique_ptr<InfoWindow> window(createWindow(role, navigator));
    // Without this the fake would record the hide() call but leave the window on the screen, and
    // the isHidden() check below would fail.
    navigator.window = window.get();
    window->runLoadSteps();

    auto *button = window->findChild<QPushButton *>(QStringLiteral("Command1"));
    QVERIFY(button);
    // The button found by name and the one the window hands out must be the same object, not
    // merely two that look alike.
    QCOMPARE(button, window->closeButton());
    QCOMPARE(button->text(), QStringLiteral("Закрыть"));
    QCOMPARE(button->geometry(), design::pixels(twipsPlace));
    // The attribute is set once a widget gets a font of its own. Unset, the button goes on using
    // the font it inherits.
    QVERIFY(!button->testAttribute(Qt::WA_SetFont));

    // Leaves the button as the one control in the client area that can take the keyboard focus,
    // which is what the focus check below builds on.
    for (const QWidget *each : window->client()->findChildren<QWidget *>())
        if (each != button)
            QVERIFY2(each->focusPolicy() == Qt::NoFocus, qPrintable(each->objectName()));

    window->show();
    // Qt reports a focus widget only while one of the program's windows is active, so being
    // exposed is not enough and the test waits for activation.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(QApplication::focusWidget(), button);

    // The click is handled before mouseClick() returns, so the record is complete by the next
    // line. The menu has to be asked for first and the window hidden second.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(navigator.calls, (QStringList{QStringLiteral("show MainMenu"),
                                           QStringLiteral("hide ") + roleName(role)}));
    QVERIFY(window->isHidden());

    // Hidden, not destroyed: shown again, it still holds its texts.
    const QString text = label(window.get(), QStringLiteral("Label1"))->text();
    window->show();
    QCOMPARE(label(window.get(), QStringLiteral("Label1"))->text(), text);
    // Two empty texts would be equal as well, so this makes sure the comparison above had
    // something to compare.
    QVERIFY(!text.isEmpty());
}

void TestInfoWindows::desktopClose_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<bool>("throughWindow"); // the desktop's request, or QWidget::close()
    QTest::addColumn<bool>("destroys");

    for (Role role : infoRoles) {
        // Biography is the exception: closing it destroys it and leaves the navigator alone, while
        // the other three hide and bring back the menu. Two ways of closing for four roles make
        // eight rows.
        const bool destroys = role == Role::Biography;
        QTest::addRow("%s desktop", qPrintable(roleName(role))) << role << true << destroys;
        QTest::addRow("%s close()", qPrintable(roleName(role))) << role << false << destroys;
    }
}

void TestInfoWindows::desktopClose()
{
    QFETCH(Role, role);
    QFETCH(bool, throughWindow);
    QFETCH(bool, destroys);

    FakeNavigator navigator;
    // Held by a QPointer and not by a unique_ptr, because Biography is destroyed by its own
    // closing and would then be deleted twice. The pointer turning null is also how the test sees
    // that destruction.
    QPointer<InfoWindow> window = createWindow(role, navigator);
    navigator.window = window.data();
    window->runLoadSteps();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));

    // The window handle exists only once the native window has been created, so show() has to come
    // before this. Both ways must lead to the same outcome for a role.
    if (throughWindow)
        window->windowHandle()->close();
    else
        window->close();
    // A deletion put off with deleteLater() waits for the event loop, which does not run by itself
    // inside a test function. Without this line Biography could still be alive when the pointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();

    if (destroys) {
        QVERIFY(window.isNull());
        QVERIFY(navigator.calls.isEmpty());
        return;
    }
    QVERIFY(!window.isNull());
    QCOMPARE(navigator.calls, (QStringList{QStringLiteral("show MainMenu"),
                                           QStringLiteral("hide ") + roleName(role)}));
    QVERIFY(window->isHidden());
    // The hidden window still belongs to this test. Biography's rows have returned above, where
    // there is nothing left to delete.
    delete window.data();
}

void TestInfoWindows::biographyPlaceAndResize()
{
    FakeNavigator navigator;
    // It can live on the stack because this test never closes it. A close would make the window
    // destroy itself, as desktopClose() shows.
    BiographyWindow window(navigator);
    window.runLoadSteps();

    // The title is sized to its text, on one line, at its design place.
    const QLabel *title = label(&window, QStringLiteral("Label8"));
    QCOMPARE(title->pos(), design::pixels(QPoint(3165, 0)));
    // The size hint follows from font and text, so a changed title or another face moves the
    // expected size along with it.
    QCOMPARE(title->size(), title->sizeHint());
    QVERIFY(!title->wordWrap());
    const QFont font = title->font();
    QCOMPARE(font.pointSizeF(), 24.0);
    QVERIFY(font.bold());
    QVERIFY(font.italic());
    QVERIFY(!title->autoFillBackground());
    QCOMPARE(title->alignment(), Qt::AlignHCenter | Qt::AlignTop);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The design place applies to the client area, not to the outer frame, whose title bar and
    // borders depend on the desktop. At 96 dots per inch it is 103,119.
    QCOMPARE(window.client()->mapToGlobal(QPoint(0, 0)), design::pixels(QPoint(1545, 1785)));

    // Resizing moves and scales nothing; what falls outside the window scrolls.
    QList<QRect> places;
    // The same list serves before and after the resize, so each index pairs a control with its own
    // old rectangle.
    const QList<QWidget *> controls = window.client()->findChildren<QWidget *>();
    for (const QWidget *each : controls)
        places << each->geometry();
    const QSize design = window.client()->size();
    window.resize(300, 200);
    // The window system may carry out a resize later, so the size is polled until it arrives.
    // Checking the controls earlier could pass simply because nothing had happened yet.
    QTRY_COMPARE(window.size(), QSize(300, 200));
    QCOMPARE(window.client()->size(), design);
    for (qsizetype i = 0; i < controls.size(); ++i)
        QCOMPARE(controls[i]->geometry(), places[i]);
}

QTEST_MAIN(TestInfoWindows)
#include "tst_infowindows.moc"
