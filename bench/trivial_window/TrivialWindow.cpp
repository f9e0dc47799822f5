// The yardstick for start-up: the least a Qt 6 Widgets program does to show a window of the
// colouring window's size. bench_startup times it beside the real program.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Trivial");
    window.setFixedSize(895, 685);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.show();
    return QApplication::exec();
}
