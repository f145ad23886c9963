#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Fabrilo5");
    QWidget window;
    window.setWindowTitle("Fabrilo5");
    window.resize(1024, 741);
    window.show();
    return QApplication::exec();
}
