/*
 * Renders every label picture in one pass on the first request and afterwards hands out pointers
 * into that one shared buffer. For each index, a kind lookup gives colour and text, the text is
 * fitted and painted into a temporary image, and its pixels are copied to the picture's slot with
 * red and blue exchanged.
 */
#include "Labelimage.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <array>
#include <cstdio>
#include <mutex>
#include <vector>

#include "Chnumber.h"
#include "Consolecolor.h"

namespace {

// Background colours as the class library writes them (blue in the high byte).
constexpr uint32_t kInputColor = kConsoleGreen;
constexpr uint32_t kBusColor = kConsoleBlue;  // buses and MAIN L/R
constexpr uint32_t kMatrixColor = kConsoleOrange;

struct LabelKind {
    uint32_t color;
    char name[8];
};

// Only upper bounds are tested, so the branches must stay in ascending channel order. In the main
// range just MainL gets a name; the others keep the zeroed, empty one, and Render then paints
// colour alone.
LabelKind KindOf(int index) {
    LabelKind k{};
    if (index <= OldCh::Input.Last) {
        k.color = kInputColor;
        std::snprintf(k.name, sizeof k.name, "IN%d", index + 1);
    } else if (index <= OldCh::Bus.Last) {
        k.color = kBusColor;
        std::snprintf(k.name, sizeof k.name, "BUS%d", OldCh::Bus.IndexOf(index) + 1);
    } else if (index <= OldCh::Main.Last) {
        k.color = kBusColor;
        if (index == OldCh::MainL) std::snprintf(k.name, sizeof k.name, "MAIN");
    } else {
        k.color = kMatrixColor;
        std::snprintf(k.name, sizeof k.name, "MTX%d", OldCh::Matrix.IndexOf(index) + 1);
    }
    return k;
}

QColor ToQColor(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The largest bold face of at most 36 pixels whose text fits the picture
// with a small margin.
QFont FittingFont(const char* text) {
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setStyleStrategy(QFont::PreferAntialias);
    // Tries 36, 34 and so on down to 10; if even 10 is too wide, that size is kept.
    for (int px = 36; px > 8; px -= 2) {
        font.setPixelSize(px);
        if (QFontMetrics(font).horizontalAdvance(QString::fromLatin1(text)) <= kLabelImageWidth - 8) break;
    }
    return font;
}

void Render(int index, uint8_t* out) {
    const LabelKind kind = KindOf(index);
    QImage image(kLabelImageWidth, kLabelImageHeight, QImage::Format_RGB888);
    image.fill(ToQColor(kind.color));
    // Text needs the font database of a GUI application; without one the
    // picture keeps only its colour.
    if (kind.name[0] && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The painter's scope ends before the pixels are read below.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(Qt::black);
        painter.setFont(FittingFont(kind.name));
        painter.drawText(image.rect(), Qt::AlignCenter, QString::fromLatin1(kind.name));
    }
    for (int y = 0; y < kLabelImageHeight; ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < kLabelImageWidth; ++x) {
            uint8_t* px = out + (y * kLabelImageWidth + x) * 3;
            px[0] = row[3 * x + 2];  // blue
            px[1] = row[3 * x + 1];  // green
            px[2] = row[3 * x];      // red
        }
    }
}

}  // namespace

// Whether a GUI application exists at the first valid call decides for the whole run if the
// pictures carry text. The buffer is never resized afterwards, so returned pointers stay valid;
// index 2 starts at byte 46,080.
const uint8_t* DefaultLabelImage(int index) {
    if (index < 0 || index >= kDefaultLabelImageCount) return nullptr;
    static std::vector<uint8_t> images;
    static std::once_flag made;
    std::call_once(made, [] {
        images.resize(kDefaultLabelImageCount * kLabelImageSize);
        for (int i = 0; i < kDefaultLabelImageCount; ++i) Render(i, images.data() + i * kLabelImageSize);
    });
    return images.data() + index * kLabelImageSize;
}
