/*
 * Paints the LED lamps and spin arrows in code and joins them with the control and window artwork
 * into one resource table, reached through HInstance. Table entries hold functions rather than
 * pixels, so a picture is drawn when its bitmap is asked for. The globals build on each other from
 * top to bottom: entries, joined vector, module, handle; keep that order.
 */
#include "Bitmaps.h"

#include <vector>

#include "Artwork.h"
#include "Consolecolor.h"
#include "ControlArt.h"
#include "Library.h"
#include "Version.h"
#include "WindowArt.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// An LED lamp: a dark bezel round a rounded lens lit from above, on the
// console's panel grey.
QImage Led(int w, int h, QColor lens) {
    QImage img(w, h, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the rounded corners leave some uncovered, so the
    // panel grey goes in first.
    img.fill(ToQColor(kConsoleColor));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel pen on whole pixels, which keeps the straight
    // edges sharp.
    QRectF outer(0.5, 0.5, w - 1.0, h - 1.0);
    double r = std::min(w, h) / 5.0;
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(28, 29, 30));
    p.drawRoundedRect(outer, r, r);
    QRectF body = outer.adjusted(2, 2, -2, -2);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0.0, lens.lighter(135));
    g.setColorAt(0.45, lens);
    g.setColorAt(1.0, lens.darker(125));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(body, r * 0.7, r * 0.7);
    // For a 38 x 23 lamp the body is 33 x 18, so the shine is 29 x 6.3 near its top.
    QRectF shine(body.left() + 2, body.top() + 1, body.width() - 4, body.height() * 0.35);
    QColor glint(255, 255, 255, 70);
    p.setBrush(glint);
    p.drawRoundedRect(shine, r * 0.5, r * 0.5);
    return img;
}

// A spin arrow on a dark key: a triangle pointing left or right.
QImage Arrow(bool right) {
    const int s = 22;
    QImage img(s, s, QImage::Format_RGB32);
    img.fill(QColor(62, 66, 66));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 32, 32), 1));
    p.setBrush(QColor(78, 82, 82));
    p.drawRect(QRectF(0.5, 0.5, s - 1.0, s - 1.0));
    QPolygonF tri;
    // The two triangles mirror each other about x = 11, the middle of the key: 8 becomes 14 and 16
    // becomes 6.
    if (right) tri << QPointF(8, 5) << QPointF(16, 11) << QPointF(8, 17);
    else tri << QPointF(14, 5) << QPointF(6, 11) << QPointF(14, 17);
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(kConsoleOrange));
    p.drawPolygon(tri);
    return img;
}

const QColor kRed(230, 40, 30), kGreen(60, 205, 70), kOrange(255, 150, 30), kBlue(50, 130, 240), kOff(128, 130, 130);

const TResourceEntry kEntries[] = {
    HV_ART("LLed_RedBig", Led(38, 23, kRed)),
    HV_ART("LLed_GreenBig", Led(34, 21, kGreen)),
    HV_ART("LLed_OrangeBig", Led(38, 23, kOrange)),
    HV_ART("LLed_OffBig", Led(38, 23, kOff)),
    HV_ART("SLed_GreenSmall", Led(19, 13, kGreen)),
    HV_ART("SLed_OrangeSmall", Led(19, 13, kOrange)),
    HV_ART("SLed_BlueSmall", Led(15, 10, kBlue)),
    HV_ART("SLed_RedSmall", Led(15, 10, kRed)),
    HV_ART("SLed_OffSmall", Led(19, 13, kOff)),
    HV_ART("SpinLeft", Arrow(false)),
    HV_ART("SpinRight", Arrow(true)),
};

// The switch artwork above, then the fader, knob and graph artwork.
const std::vector<TResourceEntry> kAllEntries = [] {
    std::vector<TResourceEntry> all(std::begin(kEntries), std::end(kEntries));
    // kControlArt and its count are constinit, so they are ready here whatever order the files'
    // globals are initialised in.
    all.insert(all.end(), kControlArt, kControlArt + kControlArtCount);
    all.insert(all.end(), kWindowArt, kWindowArt + kWindowArtCount);
    return all;
}();

// Points into the vector's own storage, which stays put because the vector is const.
const TResourceModule kProgramModule{kAllEntries.data(), kAllEntries.size()};

}  // namespace

HINSTANCE HInstance = ModuleOfResources(&kProgramModule);

// The program's resources answer for its own file (its version block).
[[maybe_unused]] static const bool kProgramFileRegistered = (RegisterModuleFile(HInstance, GetProgramPath()), true);
