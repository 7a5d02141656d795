// The yardstick for start-up: a program written with stock Qt widgets that shows the plain copy
// of a window (from a census file) as its first window, with the program's icon from its
// resources in the same sizes, and does nothing else.
//
//   bench-plain-vestrel CENSUS_FILE, bench-plain-pennard CENSUS_FILE

#include "plainwindow.h"

#include <QApplication>
#include <QIcon>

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
    QApplication::setWindowIcon(icon);
    PlainWindow window(readCensus(QString::fromLocal8Bit(argv[1])));
    window.show();
    return app.exec();
}
