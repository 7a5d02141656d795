// The yardstick for start-up and memory: a Qt Widgets program that shows one empty window of
// the given size and does nothing else. With "button" the window holds one push button with a
// caption, the least that loads the toolkit's fonts.

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[])
{
    const int width = argc > 2 ? std::atoi(argv[1]) : 640;
    const int height = argc > 2 ? std::atoi(argv[2]) : 480;
    const bool button = argc > 3 && std::strcmp(argv[3], "button") == 0;
    QApplication app(argc, argv);
    QWidget window;
    window.resize(width, height);
    if (button)
        (new QPushButton(QStringLiteral("Выход"), &window))->setGeometry(20, 20, 100, 30);
    window.show();
    return app.exec();
}
