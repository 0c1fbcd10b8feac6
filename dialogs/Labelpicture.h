// The pictures of the channel labels as the data image stores them.
//
// HV470: an 836-byte entry per channel, of which the label uses 324 bytes: a
// blank row of 8 bytes 0xFF, a 64 x 38 one-bit picture (rows top first, the
// leftmost pixel in the most significant bit, 1 a background pixel and 0 an
// icon pixel), another blank row, then the background and the icon colour as
// RGB 5-6-5 words, high byte first. Four colour bytes of 0x7F mark an entry
// that holds no label yet.
//
// HV680 family: a 23,552-byte record per channel whose first 23,040 bytes are
// a 128 x 60 picture at 24 bits (rows top first, blue, green, red).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Graphics.h"
#include "System.h"

// --- HV470 --------------------------------------------------------------------------------

constexpr int kHv470LabelWidth = 64;
constexpr int kHv470LabelHeight = 38;
constexpr size_t kHv470LabelEntrySize = 836;
constexpr size_t kHv470LabelPictureOffset = 8;
constexpr size_t kHv470LabelPictureSize = kHv470LabelHeight * kHv470LabelWidth / 8;  // 304
constexpr size_t kHv470LabelColorOffset = 320;
constexpr size_t kHv470LabelBytes = 324;  // what a label writes of its entry

// A 64 x 38 two-colour picture: per row one word, bit 63 the leftmost pixel,
// a set bit a background pixel.
class THv470LabelBits {
public:
    THv470LabelBits() { rows_.fill(~uint64_t{0}); }
    bool IsBackground(int x, int y) const { return (rows_[y] >> (63 - x)) & 1u; }
    void SetBackground(int x, int y, bool background);
    uint64_t Row(int y) const { return rows_[y]; }
    void SetRow(int y, uint64_t bits) { rows_[y] = bits; }
    friend bool operator==(const THv470LabelBits&, const THv470LabelBits&) = default;

private:
    std::array<uint64_t, kHv470LabelHeight> rows_;
};

// TColor (0x00BBGGRR) to RGB 5-6-5 and back; the way back fills the low
// bits of a component with ones when its lowest stored bit is set.
uint16_t ColorToRgb565(TColor color);
TColor Rgb565ToColor(uint16_t value);

// Whether an entry holds no label: its four colour bytes are all 0x7F.
bool IsUnsetHv470Label(const uint8_t* entry);
// The picture and the colours of a stored entry.
THv470LabelBits Hv470LabelBitsOf(const uint8_t* entry);
TColor Hv470LabelBackground(const uint8_t* entry);
TColor Hv470LabelIcon(const uint8_t* entry);
// Writes bytes 0..323 of an entry: the blank rows, the picture and both colours.
void WriteHv470LabelEntry(uint8_t* entry, const THv470LabelBits& bits, TColor background, TColor icon);

// A 64 x 38 picture of the given colours split into background and icon
// pixels: a pixel counts as background when it lies at least as near the
// background colour as the icon colour (the smoothed edges of drawn letters
// fall to the nearer one). Null or a bitmap of another size: false.
bool Hv470LabelBitsFromPicture(TBitmap* picture, TColor background, TColor icon, THv470LabelBits& bits);
// A monochrome file's picture: light pixels are background, dark ones icon.
THv470LabelBits Hv470LabelBitsFromMono(TBitmap* picture);
// The channel name drawn on the background in the icon colour at 12 points,
// not fitted, centred, as a label that holds nothing shows it.
THv470LabelBits Hv470NameLabel(const UnicodeString& name, TColor background, TColor icon);
// Paints the picture into `target` (made 64 x 38): background bits in one
// colour, icon bits in the other.
void PaintHv470Label(TBitmap* target, const THv470LabelBits& bits, TColor background, TColor icon);

// --- HV680 family -------------------------------------------------------------------------

constexpr int kOldLabelWidth = 128;
constexpr int kOldLabelHeight = 60;
constexpr size_t kOldLabelRecordSize = 23552;
constexpr size_t kOldLabelPictureSize = kOldLabelWidth * kOldLabelHeight * 3;  // 23,040

// Makes `bitmap` the 128 x 60 picture of the stored bytes.
void LoadOldLabelBitmap(TBitmap* bitmap, const uint8_t* stored);
// Writes the picture of a 128 x 60 bitmap into 23,040 bytes; false (nothing
// written) for a bitmap of another size.
bool StoreOldLabelBitmap(TBitmap* bitmap, uint8_t* destination);
