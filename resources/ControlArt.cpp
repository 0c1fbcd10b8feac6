#include "ControlArt.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <iterator>
#include <numbers>

#include "Artwork.h"
#include "Consolecolor.h"

namespace {

const QColor kKey(255, 0, 0);                   // pure red: the transparent colour of knobs and graph scales
const QColor kPanel = ToQColor(kConsoleColor);  // behind the knobs
// The blue knobs serve only the EQ panel and the green ones only the dynamics
// panel, so they sit on those panels' colours.
const QColor kEqPanel = ToQColor(kEqPanelColor);
const QColor kDynPanel = ToQColor(kDynPanelColor);
const QColor kScaleKey(255, 0, 255);  // background of the fader scale, keyed by its corner pixel
const QColor kLabel(192, 192, 192);   // clSilver

// Label text without smoothing, so that no pixel blends into the key colour.
QFont LabelFont() {
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(8);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// --- Knobs --------------------------------------------------------------------------

enum class Cap { Plain, Lit, Marked };

// A round cap lit from the upper left, with a dark rim; the Lit caps carry a
// bright inner ring, the Marked cap a dark centre.
void DrawCap(QPainter& p, QPointF centre, double radius, QColor colour, Cap cap) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 25, 26));
    p.drawEllipse(centre, radius + 2, radius + 2);
    QRadialGradient g(centre + QPointF(-radius * 0.35, -radius * 0.4), radius * 1.5);
    g.setColorAt(0.0, colour.lighter(150));
    g.setColorAt(0.55, colour);
    g.setColorAt(1.0, colour.darker(170));
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    if (cap == Cap::Lit) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour.lighter(175), 1.5));
        p.drawEllipse(centre, radius * 0.62, radius * 0.62);
    } else if (cap == Cap::Marked) {
        p.setBrush(colour.darker(220));
        p.drawEllipse(centre, radius * 0.22, radius * 0.22);
    }
}

// 66 x 62: the cap on the panel colour and the red groove round it, open at
// the bottom (angles measured clockwise on the screen from the right).
QImage Knob(QColor colour, Cap cap, QColor panel = kPanel) {
    QImage img(66, 62, QImage::Format_RGB32);
    img.fill(panel);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        DrawCap(p, QPointF(33, 33), 21.5, colour, cap);
    }
    const QRgb red = kKey.rgb();
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            double dx = x - 33, dy = y - 33;
            double d = std::hypot(dx, dy);
            if (d < kKnobGrooveInner || d > kKnobGrooveOuter) continue;
            double deg = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
            if (deg < 0) deg += 360;
            if (deg > 60 && deg < 120) continue;  // the covered gap at the bottom
            line[x] = red;
        }
    }
    return img;
}

// 38 x 38: a small grey cap, pure red everywhere around it.
QImage SmallKnob() {
    QImage img(38, 38, QImage::Format_RGB32);
    img.fill(kPanel);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        DrawCap(p, QPointF(19, 19), 14, QColor(120, 122, 126), Cap::Plain);
    }
    const QRgb red = kKey.rgb();
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (std::hypot(x - 19.0, y - 19.0) > 16.5) line[x] = red;
    }
    return img;
}

// --- Fader --------------------------------------------------------------------------

// 23 x 33: a rectangular cap, ridged above and below a white centre line.
QImage FaderKnob() {
    const int w = 23, h = 33;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0.0, QColor(112, 114, 118));
    g.setColorAt(0.5, QColor(82, 84, 88));
    g.setColorAt(1.0, QColor(52, 54, 58));
    p.fillRect(0, 0, w, h, g);
    for (int y = 3; y < h - 3; y += 2) {
        if (y >= 14 && y <= 18) continue;
        p.fillRect(2, y, w - 4, 1, QColor(40, 41, 44));
    }
    p.fillRect(1, 15, w - 2, 1, QColor(20, 20, 20));
    p.fillRect(1, 16, w - 2, 1, QColor(245, 245, 245));
    p.fillRect(1, 17, w - 2, 1, QColor(20, 20, 20));
    p.setPen(QColor(150, 152, 156));
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 0, 0, h - 1);
    p.setPen(QColor(18, 18, 20));
    p.drawLine(w - 1, 1, w - 1, h - 1);
    p.drawLine(1, h - 1, w - 1, h - 1);
    return img;
}

// 24 x 158: the slot the data bar runs in (x 9 to 13, y 14 to 143) and marks
// on both sides at the knob centre of the levels +10, +5, 0, -5, -10, -20,
// -30, -40, -50, -60 dB and off of the HV470 fader table, on the key colour.
QImage FaderScale() {
    const int w = 24, h = 158;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kScaleKey);
    QPainter p(&img);
    p.fillRect(8, 13, 7, 132, QColor(12, 12, 12));
    p.fillRect(9, 14, 5, 130, QColor(28, 28, 30));
    p.fillRect(14, 14, 1, 130, QColor(70, 70, 72));
    // Knob top = (255 - level) / 255 x 120 + 2, truncated; the mark is at its centre.
    const int levels[] = {255, 230, 205, 180, 155, 105, 80, 55, 30, 17, 0};
    for (int level : levels) {
        int y = (255 - level) * 120 / 255 + 2 + 16;
        bool zero = level == 205;
        QColor c = zero ? QColor(236, 236, 236) : QColor(150, 150, 152);
        int len = zero ? 7 : 5;
        p.fillRect(8 - len, y, len - 1, 1, c);
        p.fillRect(16, y, len - 1, 1, c);
    }
    return img;
}

// 22 x 22: the graphic EQ window's small fader cap, opaque.
QImage GeqKnob() {
    const int w = 22, h = 22;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0.0, QColor(120, 122, 126));
    g.setColorAt(0.5, QColor(88, 90, 94));
    g.setColorAt(1.0, QColor(56, 58, 62));
    p.fillRect(0, 0, w, h, g);
    for (int y = 3; y < h - 3; y += 3)
        if (y < 9 || y > 12) p.fillRect(2, y, w - 4, 1, QColor(42, 43, 46));
    p.fillRect(1, 10, w - 2, 1, QColor(20, 20, 20));
    p.fillRect(1, 11, w - 2, 1, QColor(245, 245, 245));
    p.setPen(QColor(156, 158, 162));
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 0, 0, h - 1);
    p.setPen(QColor(18, 18, 20));
    p.drawLine(w - 1, 1, w - 1, h - 1);
    p.drawLine(1, h - 1, w - 1, h - 1);
    return img;
}

// 28 x 183: the graphic EQ fader's slot (x 11 to 15, y 23 to 160, where the
// data bar runs) and marks at the knob centres of +15 to -15 dB in 5 dB
// steps (knob top 10 + (60 - level) x 139 / 60, centre 11 below), on the key
// colour.
QImage GeqScale() {
    const int w = 28, h = 183;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kScaleKey);
    QPainter p(&img);
    p.fillRect(10, 22, 7, 140, QColor(12, 12, 12));
    p.fillRect(11, 23, 5, 138, QColor(28, 28, 30));
    for (int level = 60; level >= 0; level -= 10) {
        const int y = 10 + (60 - level) * 139 / 60 + 11;
        const bool zero = level == 30;
        const QColor c = zero ? QColor(236, 236, 236) : QColor(150, 150, 152);
        const int len = zero ? 7 : 5;
        p.fillRect(10 - len, y, len - 1, 1, c);
        p.fillRect(18, y, len - 1, 1, c);
    }
    return img;
}

// --- Graph scales -------------------------------------------------------------------

void Label(QPainter& p, const QString& text, int x, int y, Qt::Alignment align, int imageWidth) {
    QFontMetrics fm(p.font());
    int w = fm.horizontalAdvance(text);
    int left = align & Qt::AlignRight ? x - w : align & Qt::AlignHCenter ? x - w / 2 : x;
    left = std::clamp(left, 0, imageWidth - w);
    p.drawText(left, y + fm.ascent(), text);
}

// 435 x 110: gain labels left of the plot (+15 to -15 dB) and frequency
// labels under it (20 Hz to 20 kHz), at the detailed graph's grid.
QImage EqGrafScale() {
    const int w = 435, h = 110;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kKey);
    QPainter p(&img);
    p.setFont(LabelFont());
    p.setPen(kLabel);
    const int span = h - 13;
    for (int db : {15, 10, 5, 0, -5, -10, -15}) {
        int y = static_cast<int>((span - 1) - (span / 2 + (span - 1) * db / 30.0)) + 2;
        Label(p, QString::number(db), 18, std::clamp(y - 4, 0, 92), Qt::AlignRight, w);
    }
    struct Mark {
        int hz;
        const char* text;
    };
    for (Mark m : {Mark{20, "20"}, Mark{50, "50"}, Mark{100, "100"}, Mark{200, "200"}, Mark{500, "500"},
                   Mark{1000, "1k"}, Mark{2000, "2k"}, Mark{5000, "5k"}, Mark{10000, "10k"}, Mark{20000, "20k"}}) {
        int x = static_cast<int>((std::log10(m.hz) - std::log10(20.0)) * (w - 21) / 3.0) + 20;
        Label(p, QString::fromLatin1(m.text), x, 101, Qt::AlignHCenter, w);
    }
    return img;
}

// 291 x 110: output levels left of the plot and input levels under it, in dB.
QImage DynGrafScale() {
    const int w = 291, h = 110;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kKey);
    QPainter p(&img);
    p.setFont(LabelFont());
    p.setPen(kLabel);
    for (int db : {20, 0, -20, -40, -60, -80}) {
        int y = static_cast<int>((h - 13) - (h - 13) * (db + 90) / 114.0) + 1;
        Label(p, QString::number(db), 18, std::clamp(y - 4, 0, 92), Qt::AlignRight, w);
        int x = static_cast<int>((w - 23) * (db + 90) / 114.0) + 21;
        Label(p, QString::number(db), x, 101, Qt::AlignHCenter, w);
    }
    return img;
}

const QColor kRed(206, 44, 40), kBlue(46, 98, 206), kWhite(226, 226, 222), kGray(118, 120, 124), kOrange(238, 138, 32),
    kGreen(52, 166, 84);

}  // namespace

constinit const TResourceEntry kControlArt[] = {
    HV_ART("Fader_Knob", FaderKnob()),
    HV_ART("Fader_Scale", FaderScale()),
    HV_ART("Geq_Knob", GeqKnob()),
    HV_ART("Geq_Scale", GeqScale()),
    HV_ART("KnobRed", Knob(kRed, Cap::Plain)),
    HV_ART("KnobRedL", Knob(kRed, Cap::Lit)),
    HV_ART("KnobBlue", Knob(kBlue, Cap::Plain, kEqPanel)),
    HV_ART("KnobBlueL", Knob(kBlue, Cap::Lit, kEqPanel)),
    HV_ART("KnobWhite", Knob(kWhite, Cap::Plain)),
    HV_ART("KnobGray", Knob(kGray, Cap::Plain)),
    HV_ART("KnobGrayL", Knob(kGray, Cap::Lit)),
    HV_ART("KnobOrange", Knob(kOrange, Cap::Plain)),
    HV_ART("KnobGraySmall", SmallKnob()),
    HV_ART("KnobGreen", Knob(kGreen, Cap::Plain, kDynPanel)),
    HV_ART("KnobGreenL", Knob(kGreen, Cap::Lit, kDynPanel)),
    HV_ART("KnobGreenR", Knob(kGreen, Cap::Marked, kDynPanel)),
    HV_ART("EqGrafScale", EqGrafScale()),
    HV_ART("DynGrafScale", DynGrafScale()),
};

constinit const std::size_t kControlArtCount = std::size(kControlArt);
