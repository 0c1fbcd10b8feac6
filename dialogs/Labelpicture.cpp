/*
 * Converts labels between stored bytes, one-bit pictures and bitmaps. In the two-colour format,
 * picture and colours stay apart: an entry is read into bits and two colours, a file or a drawn
 * name is reduced to bits, and painting or writing joins them again. The older format is a plain
 * 24-bit picture copied pixel by pixel. The functions working on stored bytes check neither buffer
 * length nor locking, so both are up to the caller.
 */
#include "Labelpicture.h"

#include <QImage>

#include <cstring>

#include "Hvutilapi.h"

namespace {

constexpr uint8_t kUnsetByte = 0x7F;

int Red(TColor c) { return c & 0xFF; }
int Green(TColor c) { return (c >> 8) & 0xFF; }
int Blue(TColor c) { return (c >> 16) & 0xFF; }
TColor MakeColor(int r, int g, int b) { return TColor(r | g << 8 | b << 16); }

// Squared distance is enough for comparing, and its maximum of 3 * 255 * 255 = 195,075 fits an
// int.
int Distance(QRgb pixel, TColor c) {
    const int dr = qRed(pixel) - Red(c), dg = qGreen(pixel) - Green(c), db = qBlue(pixel) - Blue(c);
    return dr * dr + dg * dg + db * db;
}

uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

}  // namespace

void THv470LabelBits::SetBackground(int x, int y, bool background) {
    // x = 0 is bit 63. x must be 0 to 63, as a shift outside the word is undefined, and y a valid
    // row.
    const uint64_t bit = uint64_t{1} << (63 - x);
    rows_[y] = background ? rows_[y] | bit : rows_[y] & ~bit;
}

uint16_t ColorToRgb565(TColor color) {
    // Red 255, green 128, blue 0 gives 31, 32 and 0, packed as 0xFC00. The low bits are lost, so
    // close colours can share a word.
    return static_cast<uint16_t>((Red(color) >> 3) << 11 | (Green(color) >> 2) << 5 | (Blue(color) >> 3));
}

TColor Rgb565ToColor(uint16_t value) {
    const int r5 = value >> 11, g6 = (value >> 5) & 0x3F, b5 = value & 0x1F;
    // 0xFC00 comes back as red 255 (31 is odd, so its low bits fill) and green 128 (32 is even).
    // Packing the result again gives the same word.
    return MakeColor(r5 << 3 | (r5 & 1 ? 7 : 0), g6 << 2 | (g6 & 1 ? 3 : 0), b5 << 3 | (b5 & 1 ? 7 : 0));
}

bool IsUnsetHv470Label(const uint8_t* entry) {
    const uint8_t* c = entry + kHv470LabelColorOffset;
    return c[0] == kUnsetByte && c[1] == kUnsetByte && c[2] == kUnsetByte && c[3] == kUnsetByte;
}

THv470LabelBits Hv470LabelBitsOf(const uint8_t* entry) {
    THv470LabelBits bits;
    const uint8_t* p = entry + kHv470LabelPictureOffset;
    for (int y = 0; y < kHv470LabelHeight; ++y, p += 8) {
        uint64_t row = 0;
        // The first byte ends up in the top bits, which puts the leftmost pixel at bit 63 as
        // IsBackground expects.
        for (int i = 0; i < 8; ++i) row = row << 8 | p[i];
        bits.SetRow(y, row);
    }
    return bits;
}

TColor Hv470LabelBackground(const uint8_t* entry) { return Rgb565ToColor(Word(entry + kHv470LabelColorOffset)); }
TColor Hv470LabelIcon(const uint8_t* entry) { return Rgb565ToColor(Word(entry + kHv470LabelColorOffset + 2)); }

void WriteHv470LabelEntry(uint8_t* entry, const THv470LabelBits& bits, TColor background, TColor icon) {
    std::memset(entry, 0xFF, kHv470LabelPictureOffset);
    uint8_t* p = entry + kHv470LabelPictureOffset;
    for (int y = 0; y < kHv470LabelHeight; ++y)
        for (int i = 0; i < 8; ++i) *p++ = static_cast<uint8_t>(bits.Row(y) >> (56 - 8 * i));
    // p now stands at byte 312, so this fills the 320 - 8 - 304 = 8 bytes before the colours.
    // Bytes from 324 on keep their content.
    std::memset(p, 0xFF, kHv470LabelColorOffset - kHv470LabelPictureOffset - kHv470LabelPictureSize);
    const uint16_t words[2] = {ColorToRgb565(background), ColorToRgb565(icon)};
    uint8_t* c = entry + kHv470LabelColorOffset;
    for (uint16_t w : words) {
        *c++ = static_cast<uint8_t>(w >> 8);
        *c++ = static_cast<uint8_t>(w);
    }
}

bool Hv470LabelBitsFromPicture(TBitmap* picture, TColor background, TColor icon, THv470LabelBits& bits) {
    if (!picture || picture->Width() != kHv470LabelWidth || picture->Height() != kHv470LabelHeight) return false;
    const QImage& image = picture->Image();
    for (int y = 0; y < kHv470LabelHeight; ++y)
        for (int x = 0; x < kHv470LabelWidth; ++x) {
            const QRgb pixel = image.pixel(x, y);
            // A tie counts as background, so with two equal colours the whole picture becomes
            // background.
            bits.SetBackground(x, y, Distance(pixel, background) <= Distance(pixel, icon));
        }
    return true;
}

THv470LabelBits Hv470LabelBitsFromMono(TBitmap* picture) {
    THv470LabelBits bits;
    const QImage& image = picture->Image();
    // A larger picture is cropped, and a smaller one leaves the rest as background, since new bits
    // start all set. Grey 128 and above counts as light. The picture must not be null.
    const int w = std::min(image.width(), kHv470LabelWidth), h = std::min(image.height(), kHv470LabelHeight);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bits.SetBackground(x, y, qGray(image.pixel(x, y)) >= 128);
    return bits;
}

THv470LabelBits Hv470NameLabel(const UnicodeString& name, TColor background, TColor icon) {
    TBitmap canvas(kHv470LabelWidth, kHv470LabelHeight);
    canvas.Canvas()->Brush()->SetColor(background);
    canvas.Canvas()->FillRect(Rect(0, 0, kHv470LabelWidth, kHv470LabelHeight));
    HvutilTextOut(&canvas, name, 12, icon, 3);
    THv470LabelBits bits;
    // The result needs no check, as the canvas was made in the required size.
    Hv470LabelBitsFromPicture(&canvas, background, icon, bits);
    return bits;
}

void PaintHv470Label(TBitmap* target, const THv470LabelBits& bits, TColor background, TColor icon) {
    QImage image(kHv470LabelWidth, kHv470LabelHeight, QImage::Format_RGB32);
    // Indexed by the background bit, so the icon colour has to come first.
    const QRgb colors[2] = {qRgb(Red(icon), Green(icon), Blue(icon)),
                            qRgb(Red(background), Green(background), Blue(background))};
    for (int y = 0; y < kHv470LabelHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kHv470LabelWidth; ++x) line[x] = colors[bits.IsBackground(x, y)];
    }
    target->SetImage(image);
}

void LoadOldLabelBitmap(TBitmap* bitmap, const uint8_t* stored) {
    QImage image(kOldLabelWidth, kOldLabelHeight, QImage::Format_RGB32);
    for (int y = 0; y < kOldLabelHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Rows follow each other without padding, 128 * 3 = 384 bytes apart.
        const uint8_t* p = stored + static_cast<size_t>(y) * kOldLabelWidth * 3;
        for (int x = 0; x < kOldLabelWidth; ++x, p += 3) line[x] = qRgb(p[2], p[1], p[0]);
    }
    bitmap->SetImage(image);
    bitmap->SetPixelFormat(pf24bit);
}

bool StoreOldLabelBitmap(TBitmap* bitmap, uint8_t* destination) {
    if (!bitmap || bitmap->Width() != kOldLabelWidth || bitmap->Height() != kOldLabelHeight) return false;
    const QImage& image = bitmap->Image();
    // The pointer runs on through all rows and stops after 23,040 bytes, so the last 512 bytes of
    // a record stay untouched.
    uint8_t* p = destination;
    for (int y = 0; y < kOldLabelHeight; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < kOldLabelWidth; ++x) {
            *p++ = static_cast<uint8_t>(qBlue(line[x]));
            *p++ = static_cast<uint8_t>(qGreen(line[x]));
            *p++ = static_cast<uint8_t>(qRed(line[x]));
        }
    }
    return true;
}
