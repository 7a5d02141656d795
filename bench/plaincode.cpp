// SPDX-License-Identifier: GPL-3.0-or-later
// bench-plaincode FOLDER: writes the plain copies of both programs' windows into FOLDER, as a
// Qt programmer with Designer would have them: vestrelforms.cpp and pennardforms.cpp set up
// each window's stock widgets in code (a font only where a control's differs from its
// window's), and every picture a window shows is compiled in as its raw pixels, made a pixmap
// once on its first showing and shared from then on, as a Qt programmer who cares about
// start-up keeps them. Pictures of the same pixels are kept once.
// Run at build time on the offscreen platform, from a census of the real windows.

#include "flagboardwindow.h"
#include "fonts.h"
#include "mainmenuwindow.h"
#include "messagebox.h"
#include "vestrelwindows.h"
#include "windowcensus.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QMap>
#include <QSaveFile>

#include <cstdio>

namespace {

// Works on the UTF-8 bytes, so letters outside ASCII go into the source unchanged and only quotes,
// backslashes, newlines and tabs are escaped. A text of a, a quote and a newline comes out as
// QStringLiteral("a\"\n").
QByteArray literal(const QString &text)
{
    QByteArray out = "QStringLiteral(\"";
    for (const char c : text.toUtf8()) {
        // Adds only the backslash; the quote or backslash itself follows through the last branch
        // below.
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

// The plain char counterpart of literal(), for the box titles and texts that source() puts in the
// forms table, where a window without a box has nullptr.
QByteArray cString(const QString &text)
{
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        if (c == '"' || c == '\\')
            out += '\\';
        // Both arms are made QByteArray because the conditional needs one common type.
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

// Alpha is not written, so the colour in the copy is opaque.
QByteArray colour(const QColor &c)
{
    return "QColor(" + QByteArray::number(c.red()) + ", " + QByteArray::number(c.green()) + ", " +
           QByteArray::number(c.blue()) + ")";
}

// The font's properties that differ from the one it inherits, set as Designer sets them.
QByteArray fontCode(const QFont &font, const QFont &inherited, const char *widget)
{
    // No code at all for an equal font: the widget then inherits it from its parent.
    if (font == inherited)
        return {};
    QByteArray code = "    {\n        QFont font;\n";
    // Each property is set only where it differs. Those left unset on the new QFont stay unmarked,
    // and setFont() goes on taking them from the parent.
    if (font.families() != inherited.families()) {
        code += "        font.setFamilies({";
        for (const QString &family : font.families())
            code += literal(family) + ", ";
        // Takes off the comma and space after the last family.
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

// Changes one role in the widget's own palette and leaves the others. The role is the bare name of
// a QPalette enumerator. Fill is for widgets that do not paint their background themselves, which
// would otherwise not show the colour.
QByteArray palette(const char *widget, const char *role, const QColor &colour, bool fill)
{
    QByteArray code = QByteArray("    {\n        QPalette palette = ") + widget +
                      "->palette();\n        palette.setColor(QPalette::" + role + ", " +
                      ::colour(colour) + ");\n        " + widget + "->setPalette(palette);\n";
    if (fill)
        code += QByteArray("        ") + widget + "->setAutoFillBackground(true);\n";
    return code + "    }\n";
}

// Keeps no state of its own: the picture list comes from source(), so one Writer serves both
// programs without mixing their picture numbers.
class Writer
{
public:
    // The setup function of one window.
    QByteArray form(const WindowCensus &census, QList<QImage> &pictures)
    {
        // The census name becomes part of a C++ function name, so it must be a valid identifier
        // and unique within its program; source() builds the same name again for the table.
        QByteArray code = "void setUp" + census.name.toLatin1() + "(QMainWindow *window)\n{\n";
        code += "    window->setObjectName(" + literal(census.name) + ");\n";
        code += "    window->setWindowTitle(" + literal(census.title) + ");\n";
        code += "    window->setWindowFlags(Qt::WindowFlags(" + QByteArray::number(census.flags) +
                "));\n";
        // A window is compared with the application's font, its controls further down with the
        // window's, following the way the copy will inherit them.
        code += fontCode(census.font, QApplication::font(), "window");
        for (const WindowCensus::Menu &menu : census.menus) {
            // A title without entries becomes an action directly on the menu bar, since there is
            // no menu to open.
            if (menu.entries.isEmpty()) {
                code += "    window->menuBar()->addAction(" + literal(menu.title) +
                        ")->setObjectName(" + literal(menu.name) + ");\n";
                continue;
            }
            // Every menu and entry gets its own braces in the generated code, so the names menu
            // and entry can be used again.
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
        // The controls are children of this widget, so it has to be written before them. Their
        // places count from its corner, below any menu bar.
        code += "    auto *client = new QWidget(window);\n"
                "    client->setObjectName(QStringLiteral(\"client\"));\n";
        if (census.background.isValid())
            code += palette("client", "Window", census.background, true);
        if (census.fixedSize)
            code += "    client->setFixedSize(" + QByteArray::number(census.clientSize.width()) +
                    ", " + QByteArray::number(census.clientSize.height()) + ");\n";
        // The loop variable hides the method of the same name, hence this->. Pictures met on the
        // way are added to the shared list.
        for (const WindowCensus::Control &control : census.controls)
            code += this->control(control, census.font, census.focus == control.name, pictures);
        code += "    window->setCentralWidget(client);\n";

        // With SetFixedSize the layout holds the window to its size hint, which follows from the
        // client's fixed size and the menu bar. A resizable window gets its whole size directly
        // instead.
        if (census.fixedSize)
            code += "    window->layout()->setSizeConstraint(QLayout::SetFixedSize);\n";
        else
            code += "    window->resize(" + QByteArray::number(census.size.width()) + ", " +
                    QByteArray::number(census.size.height()) + ");\n";
        return code + "}\n\n";
    }

private:
    // Writes one control as a block of its own. Values equal to the stock widget's defaults are
    // mostly left out, as hand-written code would leave them.
    QByteArray control(const WindowCensus::Control &c, const QFont &windowFont, bool focus,
                       QList<QImage> &pictures)
    {
        using Kind = WindowCensus::Kind;
        // Indexed by the number of the kind, so the order must match that of WindowCensus::Kind,
        // and a new kind needs an entry here.
        static const char *classes[] = {"QPushButton", "QLabel", "QLabel", "QLineEdit", "QWidget"};
        QByteArray code = "    {\n        auto *control = new " + QByteArray(classes[int(c.kind)]) +
                          "(client);\n";
        const auto set = [&code](const QByteArray &line) {
            code += "        control->" + line + ";\n";
        };
        set("setObjectName(" + literal(c.name) + ")");
        set("setGeometry(" + rect(c.place) + ")");
        // A plain QWidget has no setText(), and a label's pixmap would replace its text.
        if (!c.text.isEmpty() && c.kind != Kind::Picture && c.kind != Kind::Fill)
            set("setText(" + literal(c.text) + ")");
        if (c.kind == Kind::Label || c.kind == Kind::Picture) {
            // Only the shape bits decide whether a frame is drawn. Panel with Sunken is 0x32, has
            // shape 2 and is written as 50; Sunken alone, 0x30, has no shape and is left out.
            if (c.frameStyle & QFrame::Shape_Mask)
                set("setFrameStyle(" + QByteArray::number(c.frameStyle) + ")");
            // One is QFrame's default, and without a shape the width has no effect.
            if (c.lineWidth != 1 && (c.frameStyle & QFrame::Shape_Mask))
                set("setLineWidth(" + QByteArray::number(c.lineWidth) + ")");
        }
        if (c.kind == Kind::Label) {
            // Left and vertically centred is what a QLabel starts with.
            if (c.alignment != int(Qt::AlignLeft | Qt::AlignVCenter))
                set("setAlignment(Qt::Alignment(" + QByteArray::number(c.alignment) + "))");
            if (c.wordWrap)
                set("setWordWrap(true)");
        }
        // The picture's number becomes the argument: the third distinct picture gives
        // plainPicture(2). Top-left alignment keeps it in the corner where the label is larger
        // than the picture.
        if (c.kind == Kind::Picture && !c.picture.isNull()) {
            set("setPixmap(plainPicture(" + QByteArray::number(picture(c.picture, pictures)) +
                "))");
            set("setAlignment(Qt::AlignLeft | Qt::AlignTop)");
        }
        if (!c.toolTip.isEmpty())
            set("setToolTip(" + literal(c.toolTip) + ")");
        // A picture label takes no clicks anyway; disabled, it would grey its picture.
        if (!c.enabled && c.kind != Kind::Picture)
            set("setEnabled(false)");
        // Zero is a real shape, the arrow, so only a negative number means that the control has no
        // cursor to set.
        if (c.cursor >= 0)
            set("setCursor(QCursor(Qt::CursorShape(" + QByteArray::number(c.cursor) + ")))");
        // A line edit paints its own background from Base, so it needs no automatic fill, and no
        // code where the colour is the application's usual one. Other controls show Window, and
        // only with the fill turned on.
        if (c.kind == Kind::TextBox) {
            if (c.fill.isValid() && c.fill != QApplication::palette().color(QPalette::Base))
                code += palette("control", "Base", c.fill, false);
        } else if (c.fill.isValid()) {
            code += palette("control", "Window", c.fill, true);
        }
        // fontCode() indents for the body of a function, while this block lies one level deeper.
        // The first replacement moves every line after the first by four spaces, the second moves
        // the opening brace. An empty result stays empty.
        QByteArray font = fontCode(c.font, windowFont, "control");
        code += font.replace("\n    ", "\n        ").replace("    {\n", "        {\n");
        // A child hidden explicitly stays hidden when its window is shown.
        if (c.hidden)
            set("hide()");
        // Where the real window's first showing puts the focus.
        if (focus)
            set("setFocus()");
        return code + "    }\n";
    }

    // The number of a picture among the program's, kept once for all that show it, in the
    // format a pixmap keeps it in.
    static int picture(const QImage &image, QList<QImage> &pictures)
    {
        // Both formats use 32 bits a pixel, which pictureCode() relies on when it reads rows as
        // words. Converting first also lets equal pictures from different source formats compare
        // equal.
        const QImage kept = image.convertToFormat(
            image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        // Compares pixels, not identity. With two pictures kept, the first met again gives 0, and
        // a new one is appended and gives 2. Numbers already written into the code depend on this
        // order, so the list may only grow at its end.
        const qsizetype index = pictures.indexOf(kept);
        if (index >= 0)
            return int(index);
        pictures << kept;
        return int(pictures.size() - 1);
    }
};

// A window as it stood after its first showing, with the message it brought up meanwhile.
struct Shown
{
    WindowCensus census;
    Message hint; // no text: no box
};

// QSaveFile writes to a temporary file and puts it in place only at commit(), so a failed or short
// write leaves an earlier file as it was, not half a source.
bool write(const QDir &folder, const QString &name, const QByteArray &text)
{
    QSaveFile file(folder.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

// The pictures' pixels as arrays of 32-bit words, as QImage keeps them, and the function that
// makes each a pixmap on its first showing and shares it through Qt's pixmap cache after that.
QByteArray pictureCode(const QList<QImage> &pictures)
{
    QByteArray code = "struct RawPicture\n{\n    const quint32 *pixels;\n    int width, height;\n"
                      "    QImage::Format format;\n};\n\n";
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const QImage &image = pictures[i];
        // The number in the array's name is the one picture() gave out. The alignment more than
        // covers the 32 bits QImage asks of pixels it does not own.
        code += "alignas(16) const quint32 picture" + QByteArray::number(i) + "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            // Taken row by row, so the array holds the pixels without gaps, whatever the image's
            // own line length.
            const auto *row = reinterpret_cast<const quint32 *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Eight words to a line, each padded to eight digits: ff00 becomes 0x0000ff00.
                code += (x % 8 == 0 ? "\n    " : " ") + QByteArray("0x") +
                        QByteArray::number(row[x], 16).rightJustified(8, '0') + ',';
            }
        }
        code += "\n};\n";
    }
    // Same order as the list, so that a picture's number is its index here.
    code += "\nconst RawPicture rawPictures[] = {\n";
    for (qsizetype i = 0; i < pictures.size(); ++i)
        code +=
            "    {picture" + QByteArray::number(i) + ", " +
            QByteArray::number(pictures[i].width()) + ", " +
            QByteArray::number(pictures[i].height()) + ", " +
            (pictures[i].format() == QImage::Format_RGB32 ? "QImage::Format_RGB32"
                                                          : "QImage::Format_ARGB32_Premultiplied") +
            "},\n";
    // The generated QImage is laid over the constant array, which lives as long as the program.
    // Rows have no gaps, so a picture 10 wide has 40 bytes a line. Should the cache drop a pixmap,
    // the next call makes it again from the array.
    code +=
        "};\n\n"
        "QPixmap plainPicture(int index)\n{\n"
        "    const QString key = QStringLiteral(\"plain-picture-%1\").arg(index);\n"
        "    QPixmap pixmap;\n"
        "    if (!QPixmapCache::find(key, &pixmap)) {\n"
        "        const RawPicture &raw = rawPictures[index];\n"
        "        pixmap = QPixmap::fromImage(QImage(reinterpret_cast<const uchar *>(raw.pixels),\n"
        "                                           raw.width, raw.height, raw.width * 4, "
        "raw.format));\n"
        "        QPixmapCache::insert(key, pixmap);\n"
        "    }\n"
        "    return pixmap;\n}\n\n";
    return code;
}

// Puts a whole source file together. The table argument is the array's declaration up to the
// equals sign; its size must agree with the number of windows.
QByteArray source(const QList<Shown> &windows, Writer &writer, const QByteArray &table)
{
    QByteArray code = "// Made by bench-plaincode from the real windows; not to be edited.\n\n"
                      "#include \"plainforms.h\"\n\n"
                      "#include <QAction>\n#include <QImage>\n#include <QLabel>\n"
                      "#include <QLayout>\n#include <QLineEdit>\n#include <QMainWindow>\n"
                      "#include <QMenu>\n#include <QMenuBar>\n#include <QPixmap>\n"
                      "#include <QPixmapCache>\n#include <QPushButton>\n\n"
                      "namespace {\n\n"
                      "QPixmap plainPicture(int index);\n\n";
    // A fresh list for each program, so numbering starts at 0 in each file. The forms fill it as
    // they are written, which is why the pixels can only follow them and plainPicture() is
    // declared ahead.
    QList<QImage> pictures;
    for (const Shown &shown : windows)
        code += writer.form(shown.census, pictures);
    code += pictureCode(pictures);
    // The table stands outside the unnamed namespace that holds the setup functions and pictures.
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

// A build step says nothing while all goes well: the offscreen platform's notices, that it
// keeps no size hints for a fixed-size window and that root's session has no runtime folder,
// say nothing about the copies made. Every other message is passed on.
QtMessageHandler passOn = nullptr;

// Qt calls this for each message once it is installed.
void dropPlatformNotices(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The first notice is matched whole, the second only by its beginning, as its ending can vary.
    if (text == QLatin1String("This plugin does not support propagateSizeHints()") ||
        text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    passOn(type, context, text);
}

} // namespace

int main(int argc, char *argv[])
{
    // Must come before QApplication, whose constructor loads the platform plugin; it also
    // overrides a platform set in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before the application exists, so that notices from its start go through the
    // filter too. The handler it replaces receives the rest.
    passOn = qInstallMessageHandler(dropPlatformNotices);
    QApplication app(argc, argv);
    // Checked after QApplication has taken Qt's own options out of argc and argv.
    if (argc != 2) {
        std::fputs("usage: bench-plaincode FOLDER\n", stderr);
        return 2;
    }
    QApplication::setQuitOnLastWindowClosed(false);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Makes the folder itself with any missing parents, and succeeds if it is already there.
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    // Before the first window is made, so that the census sees the substituted fonts.
    installFontSubstitutions();
    Message hint;
    // Answers at once instead of waiting for someone to click, and keeps the message. If a window
    // brings up several, the last one stays.
    setMessagePresenter([&hint](const Message &message) {
        hint = message;
        return MessageAnswer::Ok;
    });

    QList<Shown> trainer;
    WindowManager windows(vestrelWindows());
    for (Role role : {Role::MainMenu, Role::Variant1, Role::Variant12, Role::Variant2,
                      Role::Variant3, Role::Help, Role::About, Role::Authors, Role::Biography}) {
        // Cleared before each window, or one without a box would be given the box of the window
        // before.
        hint = {};
        windows.show(role);
        // Delivers the events still waiting after the showing, so that the census finds the window
        // settled.
        QCoreApplication::processEvents();
        trainer.append({WindowCensus::of(windows.window(role)), hint});
    }
    // Shown directly, not through a window manager; its entry gets an empty message and so no box.
    FlagBoardWindow board;
    board.show();
    QCoreApplication::processEvents();

    Writer writer;
    const QByteArray vestrel = source(trainer, writer, "const PlainForm vestrelForms[9]");
    const QByteArray pennard =
        source({{WindowCensus::of(&board), {}}}, writer, "const PlainForm pennardForms[1]");
    // The second file is written only if the first succeeded.
    const bool written = write(folder, QStringLiteral("vestrelforms.cpp"), vestrel) &&
                         write(folder, QStringLiteral("pennardforms.cpp"), pennard);
    // A failed write ends with 1, so that the build step fails too.
    return written ? 0 : 1;
}
