// The floor of the program's start: a plain Qt Widgets program that opens
// one window of the main window's size and paints a row of coloured bars at
// its top, where the start-up benchmark looks for the first paint. It shares
// no code with the program; it starts Qt the same way and does nothing else.
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <cstdlib>

namespace {

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        static const QColor colours[] = {Qt::red,  Qt::green,   Qt::blue, Qt::yellow,
                                         Qt::cyan, Qt::magenta, Qt::gray, Qt::darkRed};
        for (int i = 0; i < 64; ++i) p.fillRect(i * 25, 0, 25, 60, colours[i % 8]);
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_NO_GLIB", "1", 1);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    setenv("QT_FONT_DPI", "96", 1);
    QApplication app(argc, argv);
    Window w;
    w.setWindowTitle("floor");
    w.resize(1600, 900);
    w.show();
    return app.exec();
}
