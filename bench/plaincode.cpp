// SPDX-License-Identifier: GPL-3.0-or-later
// bench-plaincode FOLDER: writes the plain copies of both programs' windows into FOLDER, as a
// Qt programmer with Designer would have them: vestrelforms.cpp and pennardforms.cpp set up
// each window's stock widgets in code (a font only where a control's differs from its
// window's), and every picture a window shows is a PNG file under pictures/, listed in
// vestrel.qrc and pennard.qrc for a Qt resource. Pictures of the same pixels are one file.
// Run at build time on the offscreen platform, from a census of the real windows.

#include "flagboardwindow.h"
#include "fonts.h"
#include "mainmenuwindow.h"
#include "messagebox.h"
#include "vestrelwindows.h"
#include "windowcensus.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QMap>
#include <QSaveFile>
#include <QSet>

#include <cstdio>

namespace {

QByteArray literal(const QString &text)
{
    QByteArray out = "QStringLiteral(\"";
    for (const char c : text.toUtf8()) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out + "\")";
}

QByteArray cString(const QString &text)
{
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c == '\n' ? QByteArray("\\n") : QByteArray(1, c);
    }
    return out + '"';
}

QByteArray number(qreal value)
{
    return QByteArray::number(value, 'g', 10);
}

QByteArray rect(const QRect &r)
{
    return "QRect(" + QByteArray::number(r.x()) + ", " + QByteArray::number(r.y()) + ", " +
           QByteArray::number(r.width()) + ", " + QByteArray::number(r.height()) + ")";
}

QByteArray colour(const QColor &c)
{
    return "QColor(" + QByteArray::number(c.red()) + ", " + QByteArray::number(c.green()) + ", " +
           QByteArray::number(c.blue()) + ")";
}

// The font's properties that differ from the one it inherits, set as Designer sets them.
QByteArray fontCode(const QFont &font, const QFont &inherited, const char *widget)
{
    if (font == inherited)
        return {};
    QByteArray code = "    {\n        QFont font;\n";
    if (font.families() != inherited.families()) {
        code += "        font.setFamilies({";
        for (const QString &family : font.families())
            code += literal(family) + ", ";
        code.chop(2);
        code += "});\n";
    }
    if (font.pointSizeF() != inherited.pointSizeF())
        code += "        font.setPointSizeF(" + number(font.pointSizeF()) + ");\n";
    if (font.bold() != inherited.bold())
        code += QByteArray("        font.setBold(") + (font.bold() ? "true" : "false") + ");\n";
    if (font.italic() != inherited.italic())
        code += QByteArray("        font.setItalic(") + (font.italic() ? "true" : "false") + ");\n";
    if (font.underline() != inherited.underline())
        code += QByteArray("        font.setUnderline(") + (font.underline() ? "true" : "false") +
                ");\n";
    return code + "        " + widget + "->setFont(font);\n    }\n";
}

QByteArray palette(const char *widget, const char *role, const QColor &colour, bool fill)
{
    QByteArray code = QByteArray("    {\n        QPalette palette = ") + widget +
                      "->palette();\n        palette.setColor(QPalette::" + role + ", " +
                      ::colour(colour) + ");\n        " + widget + "->setPalette(palette);\n";
    if (fill)
        code += QByteArray("        ") + widget + "->setAutoFillBackground(true);\n";
    return code + "    }\n";
}

class Writer
{
public:
    explicit Writer(const QDir &folder) : m_folder(folder) {}

    // The setup function of one window.
    QByteArray form(const WindowCensus &census, QStringList &pictures)
    {
        QByteArray code = "void setUp" + census.name.toLatin1() + "(QMainWindow *window)\n{\n";
        code += "    window->setObjectName(" + literal(census.name) + ");\n";
        code += "    window->setWindowTitle(" + literal(census.title) + ");\n";
        code += "    window->setWindowFlags(Qt::WindowFlags(" + QByteArray::number(census.flags) +
                "));\n";
        code += fontCode(census.font, QApplication::font(), "window");
        for (const WindowCensus::Menu &menu : census.menus) {
            if (menu.entries.isEmpty()) {
                code += "    window->menuBar()->addAction(" + literal(menu.title) +
                        ")->setObjectName(" + literal(menu.name) + ");\n";
                continue;
            }
            code += "    {\n        QMenu *menu = window->menuBar()->addMenu(" +
                    literal(menu.title) + ");\n        menu->setObjectName(" + literal(menu.name) +
                    ");\n";
            for (const WindowCensus::Entry &entry : menu.entries) {
                code += "        {\n            QAction *entry = menu->addAction(" +
                        literal(entry.text) + ");\n            entry->setObjectName(" +
                        literal(entry.name) + ");\n";
                if (!entry.shortcut.isEmpty())
                    code += "            entry->setShortcut(QKeySequence(" +
                            literal(entry.shortcut) + "));\n";
                code += "        }\n";
            }
            code += "    }\n";
        }
        code += "    auto *client = new QWidget(window);\n"
                "    client->setObjectName(QStringLiteral(\"client\"));\n";
        if (census.background.isValid())
            code += palette("client", "Window", census.background, true);
        if (census.fixedSize)
            code += "    client->setFixedSize(" + QByteArray::number(census.clientSize.width()) +
                    ", " + QByteArray::number(census.clientSize.height()) + ");\n";
        for (const WindowCensus::Control &control : census.controls)
            code += this->control(control, census.font, census.focus == control.name, pictures);
        code += "    window->setCentralWidget(client);\n";

        if (census.fixedSize)
            code += "    window->layout()->setSizeConstraint(QLayout::SetFixedSize);\n";
        else
            code += "    window->resize(" + QByteArray::number(census.size.width()) + ", " +
                    QByteArray::number(census.size.height()) + ");\n";
        return code + "}\n\n";
    }

    bool failed() const { return m_failed; }

private:
    QByteArray control(const WindowCensus::Control &c, const QFont &windowFont, bool focus,
                       QStringList &pictures)
    {
        using Kind = WindowCensus::Kind;
        static const char *classes[] = {"QPushButton", "QLabel", "QLabel", "QLineEdit", "QWidget"};
        QByteArray code = "    {\n        auto *control = new " + QByteArray(classes[int(c.kind)]) +
                          "(client);\n";
        const auto set = [&code](const QByteArray &line) {
            code += "        control->" + line + ";\n";
        };
        set("setObjectName(" + literal(c.name) + ")");
        set("setGeometry(" + rect(c.place) + ")");
        if (!c.text.isEmpty() && c.kind != Kind::Picture && c.kind != Kind::Fill)
            set("setText(" + literal(c.text) + ")");
        if (c.kind == Kind::Label || c.kind == Kind::Picture) {
            if (c.frameStyle & QFrame::Shape_Mask)
                set("setFrameStyle(" + QByteArray::number(c.frameStyle) + ")");
            if (c.lineWidth != 1 && (c.frameStyle & QFrame::Shape_Mask))
                set("setLineWidth(" + QByteArray::number(c.lineWidth) + ")");
        }
        if (c.kind == Kind::Label) {
            if (c.alignment != int(Qt::AlignLeft | Qt::AlignVCenter))
                set("setAlignment(Qt::Alignment(" + QByteArray::number(c.alignment) + "))");
            if (c.wordWrap)
                set("setWordWrap(true)");
        }
        if (c.kind == Kind::Picture && !c.picture.isNull()) {
            set("setPixmap(QPixmap(QStringLiteral(\":/" + picture(c.picture, pictures) + "\")))");
            set("setAlignment(Qt::AlignLeft | Qt::AlignTop)");
        }
        if (!c.toolTip.isEmpty())
            set("setToolTip(" + literal(c.toolTip) + ")");
        // A picture label takes no clicks anyway; disabled, it would grey its picture.
        if (!c.enabled && c.kind != Kind::Picture)
            set("setEnabled(false)");
        if (c.cursor >= 0)
            set("setCursor(QCursor(Qt::CursorShape(" + QByteArray::number(c.cursor) + ")))");
        if (c.kind == Kind::TextBox) {
            if (c.fill.isValid() && c.fill != QApplication::palette().color(QPalette::Base))
                code += palette("control", "Base", c.fill, false);
        } else if (c.fill.isValid()) {
            code += palette("control", "Window", c.fill, true);
        }
        QByteArray font = fontCode(c.font, windowFont, "control");
        code += font.replace("\n    ", "\n        ").replace("    {\n", "        {\n");
        if (c.hidden)
            set("hide()");
        // Where the real window's first showing puts the focus.
        if (focus)
            set("setFocus()");
        return code + "    }\n";
    }

    // The resource path of a picture, written as a PNG file once for all that show it.
    QByteArray picture(const QImage &image, QStringList &pictures)
    {
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        const QByteArray path =
            "pictures/" + QCryptographicHash::hash(png, QCryptographicHash::Sha1).toHex().left(12) +
            ".png";
        if (!m_written.contains(path)) {
            QSaveFile file(m_folder.filePath(QString::fromLatin1(path)));
            m_failed |=
                !file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit();
            m_written.insert(path);
        }
        if (!pictures.contains(QString::fromLatin1(path)))
            pictures << QString::fromLatin1(path);
        return path;
    }

    QDir m_folder;
    QSet<QByteArray> m_written;
    bool m_failed = false;
};

struct Shown
{
    WindowCensus census;
    Message hint; // no text: no box
};

bool write(const QDir &folder, const QString &name, const QByteArray &text)
{
    QSaveFile file(folder.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

QByteArray source(const QList<Shown> &windows, Writer &writer, QStringList &pictures,
                  const QByteArray &table)
{
    QByteArray code = "// Made by bench-plaincode from the real windows; not to be edited.\n\n"
                      "#include \"plainforms.h\"\n\n"
                      "#include <QAction>\n#include <QLabel>\n#include <QLayout>\n"
                      "#include <QLineEdit>\n#include <QMainWindow>\n#include <QMenu>\n"
                      "#include <QMenuBar>\n#include <QPixmap>\n#include <QPushButton>\n\n"
                      "namespace {\n\n";
    for (const Shown &shown : windows)
        code += writer.form(shown.census, pictures);
    code += "} // namespace\n\n" + table + " = {\n";
    for (const Shown &shown : windows) {
        const QByteArray name = shown.census.name.toLatin1();
        code += "    {\"" + name + "\", setUp" + name + ", ";
        if (shown.hint.text.isEmpty())
            code += "nullptr, nullptr},\n";
        else
            code += cString(shown.hint.title) + ", " + cString(shown.hint.text) + "},\n";
    }
    return code + "};\n";
}

QByteArray resources(const QStringList &pictures)
{
    QByteArray text = "<RCC>\n  <qresource prefix=\"/\">\n";
    for (const QString &path : pictures)
        text += "    <file>" + path.toLatin1() + "</file>\n";
    return text + "  </qresource>\n</RCC>\n";
}

// A build step says nothing while all goes well: the offscreen platform's notices, that it
// keeps no size hints for a fixed-size window and that root's session has no runtime folder,
// say nothing about the copies made. Every other message is passed on.
QtMessageHandler passOn = nullptr;

void dropPlatformNotices(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text == QLatin1String("This plugin does not support propagateSizeHints()") ||
        text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    passOn(type, context, text);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    passOn = qInstallMessageHandler(dropPlatformNotices);
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: bench-plaincode FOLDER\n", stderr);
        return 2;
    }
    QApplication::setQuitOnLastWindowClosed(false);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("pictures")))
        return 1;
    installFontSubstitutions();
    Message hint;
    setMessagePresenter([&hint](const Message &message) {
        hint = message;
        return MessageAnswer::Ok;
    });

    QList<Shown> trainer;
    WindowManager windows(vestrelWindows());
    for (Role role : {Role::MainMenu, Role::Variant1, Role::Variant12, Role::Variant2,
                      Role::Variant3, Role::Help, Role::About, Role::Authors, Role::Biography}) {
        hint = {};
        windows.show(role);
        QCoreApplication::processEvents();
        trainer.append({WindowCensus::of(windows.window(role)), hint});
    }
    FlagBoardWindow board;
    board.show();
    QCoreApplication::processEvents();

    Writer writer(folder);
    QStringList vestrelPictures, pennardPictures;
    const QByteArray vestrel =
        source(trainer, writer, vestrelPictures, "const PlainForm vestrelForms[9]");
    const QByteArray pennard = source({{WindowCensus::of(&board), {}}}, writer, pennardPictures,
                                      "const PlainForm pennardForms[1]");
    const bool written = write(folder, QStringLiteral("vestrelforms.cpp"), vestrel) &&
                         write(folder, QStringLiteral("pennardforms.cpp"), pennard) &&
                         write(folder, QStringLiteral("vestrel.qrc"), resources(vestrelPictures)) &&
                         write(folder, QStringLiteral("pennard.qrc"), resources(pennardPictures));
    return written && !writer.failed() ? 0 : 1;
}
