// The yardstick for start-up: a program written with stock Qt widgets that shows the plain copy
// of a window (from a census file) as its first window, with the program's icon from its
// resources in the same sizes, Qt's own texts in Russian and its menu bar kept in the window,
// and does nothing else. Under callgrind, reading the census is left out of the count: the
// programs measured against it have their windows in their code.
//
//   bench-plain-vestrel CENSUS_FILE, bench-plain-pennard CENSUS_FILE

#include "plainwindow.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#ifdef BENCH_HAVE_CALLGRIND
#include <valgrind/callgrind.h>
#endif

#ifndef BENCH_PROGRAM
#error "BENCH_PROGRAM names the program whose icon this copy carries"
#endif

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QIcon icon;
    for (int size : {32, 48, 64})
        icon.addFile(
            QStringLiteral(":/icons/%1-%2.png").arg(QLatin1String(BENCH_PROGRAM)).arg(size),
            QSize(size, size));
    // Menu bars stay in their windows, as in both programs.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ru"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QLatin1String(BENCH_PROGRAM));
#ifdef BENCH_HAVE_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
    const WindowCensus census = readCensus(QString::fromLocal8Bit(argv[1]));
#ifdef BENCH_HAVE_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
    PlainWindow window(census);
    window.show();
    return app.exec();
}
