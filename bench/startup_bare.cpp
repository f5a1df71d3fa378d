// A bare Qt window of the model-choice window's size, built as the program
// is: the yardstick of tools/startup_time.sh for how soon a window can appear.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("KELVRIN"));
    w.resize(720, 580);
    w.show();
    return app.exec();
}
