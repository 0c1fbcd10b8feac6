// Says whether a picture shows the console's main window as a first start
// opens it: the size of the main window's top-level widget at the settings'
// default placement, from the window and the settings' own constants, and
// more than one colour in it. The README's run command is checked with it.
//   hv_screen_check <picture.png>
#include <QApplication>
#include <QImage>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "Appini.h"
#include "Forms.h"
#include "Mainform.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <picture.png>\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "%s is no picture\n", argv[1]);
        return 1;
    }
    QSize expected;
    {
        const TMainFormPtr design = NewMainForm();
        TForm& form = FormOf(*design);
        form.SetBounds(0, 0, DEFAULT_WINDOW_WIDTH, DEFAULT_WINDOW_HEIGHT);
        expected = form.Widget()->size();
    }
    if (picture.size() != expected) {
        std::fprintf(stderr, "%s is %dx%d, the console's main window %dx%d\n", argv[1], picture.width(),
                     picture.height(), expected.width(), expected.height());
        return 1;
    }
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height() && colours.size() < 2; ++y)
        for (int x = 0; x < picture.width() && colours.size() < 2; ++x) colours.insert(picture.pixel(x, y));
    if (colours.size() < 2) {
        std::fprintf(stderr, "%s is one flat colour\n", argv[1]);
        return 1;
    }
    return 0;
}
