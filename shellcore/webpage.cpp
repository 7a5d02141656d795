#include "webpage.h"

#include "exitconfirmation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QWidget>

#include <emscripten/bind.h>
#include <emscripten/val.h>

using emscripten::val;

namespace {

// The loader puts the fonts' bytes on the module as `fontFiles`, an array of Uint8Arrays.
void addPageFonts()
{
    val files = val::module_property("fontFiles");
    if (!files.as<bool>())
        return;
    const unsigned count = files["length"].as<unsigned>();
    for (unsigned i = 0; i < count; ++i) {
        const val bytes = files[i];
        const unsigned length = bytes["length"].as<unsigned>();
        QByteArray data(qsizetype(length), Qt::Uninitialized);
        val(emscripten::typed_memory_view(length, reinterpret_cast<unsigned char *>(data.data())))
            .call<void>("set", bytes);
        QFontDatabase::addApplicationFontFromData(data);
    }
    // The bytes are Qt's now; the page need not keep a copy.
    val::module_property("fontFiles").set("length", 0);
}

void endInPage()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    val ended = val::module_property("programEnded");
    if (ended.typeOf().as<std::string>() == "function")
        ended();
    QCoreApplication::exit(0);
}

QJsonObject describe(const QWidget *widget)
{
    const QRect place(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    QJsonObject item{
        {QStringLiteral("class"), QString::fromLatin1(widget->metaObject()->className())},
        {QStringLiteral("name"), widget->objectName()},
        {QStringLiteral("x"), place.x()},
        {QStringLiteral("y"), place.y()},
        {QStringLiteral("width"), place.width()},
        {QStringLiteral("height"), place.height()},
        {QStringLiteral("enabled"), widget->isEnabled()}};
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        item.insert(QStringLiteral("text"), button->text());
    else if (const auto *label = qobject_cast<const QLabel *>(widget))
        item.insert(QStringLiteral("text"), label->text());
    else if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        item.insert(QStringLiteral("text"), edit->text());
    if (widget->isWindow())
        item.insert(QStringLiteral("title"), widget->windowTitle());
    return item;
}

} // namespace

// What is on the page, for the browser-driven tests: every visible window, its title and
// place, and its visible widgets with their texts and places in page pixels.
std::string describeWindows()
{
    QJsonArray windows;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        QJsonObject item = describe(window);
        item.insert(QStringLiteral("active"), window->isActiveWindow());
        QJsonArray children;
        for (QWidget *child : window->findChildren<QWidget *>()) {
            if (child->isVisibleTo(window) && !qobject_cast<QMenuBar *>(child->parentWidget()))
                children.append(describe(child));
        }
        item.insert(QStringLiteral("widgets"), children);
        windows.append(item);
    }
    return QJsonDocument(windows).toJson(QJsonDocument::Compact).toStdString();
}

EMSCRIPTEN_BINDINGS(vestrel_page)
{
    emscripten::function("describeWindows", &describeWindows);
}

void setUpWebPage()
{
    addPageFonts();
    // The face and size Qt takes on a Linux desktop with no settings of its own.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    setProgramEnd(endInPage);
}
