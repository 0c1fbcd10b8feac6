// Both send grids with fixture data, saved under build/ to be looked at
// (frames-sendbus.png, frames-sendmtx.png, frames-sendmtx-scrolled.png): a
// linked bus and matrix pair with their "ST" marks and pan texts, stereo
// input and bus pairs, dots, levels, the band colours, a selected row and
// an open level list. The checks are of what a picture shows at once.
#include <QImage>

#include <cstring>

#include "SendGridSupport.h"
#include "TextFitGrab.h"

using namespace sendtest;
using hvtest::Dsp470OfCh;

namespace {

void Name(int ch, const char* text) {
    char* field = hvtest::Cur470().ChEditName[ch];
    std::memset(field, 0, sizeof hvtest::Cur470().ChEditName[ch]);
    std::memcpy(field, text, std::strlen(text));
}

void FillFixture() {
    hvtest::MakeStereo470(0);   // INPUT 1/2
    hvtest::MakeStereo470(48);  // BUS 1/2
    hvtest::MakeStereo470(69);  // MATRIX 3/4
    const char* names[] = {"Vocal L", "Vocal R", "Guitar", "Bass", "Kick", "Snare", "Piano"};
    for (int i = 0; i < 7; ++i) Name(i, names[i]);
    Name(48, "Mon 1");
    Name(50, "Stage");
    Name(67, "Zone A");
    for (int ch = 0; ch < 32; ++ch) {
        auto& a = Dsp470OfCh(ch).Assign;
        a.MixSwMask = static_cast<uint16_t>(0x1111u << (ch % 4));
        a.MtxSwMask = static_cast<uint16_t>(0x0101u << (ch % 8));
        for (int k = 0; k < 16; ++k) {
            a.AuxSendLevel[k] = static_cast<int16_t>((ch * 37 + k * 19) % 256);
            a.MtxSendLevel[k] = static_cast<int16_t>((ch * 23 + k * 41) % 256);
        }
        for (int p = 0; p < 8; ++p) {
            a.AuxSendPan[p] = static_cast<uint8_t>((ch + p * 5) % 33);
            a.MtxSendPan[p] = static_cast<uint8_t>((ch * 3 + p) % 33);
        }
    }
    Dsp470OfCh(66).Assign.MixSwMask = 0x8001;
    Dsp470OfCh(66).Assign.AuxSendLevel[0] = 205;
    for (int ch = 48; ch < 64; ++ch) Dsp470OfCh(ch).Assign.MtxSwMask = static_cast<uint16_t>(1u << (ch - 48));
}

bool Near(QRgb p, int r, int g, int b) {
    return std::abs(qRed(p) - r) < 8 && std::abs(qGreen(p) - g) < 8 && std::abs(qBlue(p) - b) < 8;
}

}  // namespace

TEST_F(BusGridTest, TheGridAsItLooks) {
    FillFixture();
    Refill();
    Click(1, 9);  // offline: the row of INPUT 7 selected
    grid->Repaint();
    hvtest::Pump();
    QImage shot = hvtest::GrabTextsWhole(frame, "SendGridGalleryTest frame");
    ASSERT_TRUE(shot.save(hvtest::BuildFilePath("frames-sendbus.png")));

    const auto at = [&](int col, int row, int dx = 0, int dy = 0) {
        const TRect r = grid->CellRect(col, row);
        return shot.pixel(grid->Left() + r.Left + dx, grid->Top() + r.Top + dy);
    };
    EXPECT_TRUE(Near(at(4, 2, 2, 8), 166, 202, 240)) << "BUS 1/2 are one ST pair: sky blue across row 2";
    EXPECT_TRUE(Near(at(8, 2, 2, 8), 255, 255, 255)) << "BUS 3/4 are not";
    EXPECT_TRUE(Near(at(4, 10, 1, 1), 226, 239, 218)) << "rows 7 to 10 are banded";
    EXPECT_TRUE(Near(at(4, 5, 1, 1), 255, 255, 255));
    EXPECT_TRUE(Near(at(3, 9, 1, 1), 255, 165, 0)) << "the selected row's switch cells";
    EXPECT_TRUE(Near(at(1, 9, 1, 1), 255, 165, 0)) << "and its number";
}

TEST_F(MtxGridTest, TheGridAsItLooks) {
    FillFixture();
    Refill();
    grid->Repaint();
    hvtest::Pump();
    QImage shot = hvtest::GrabTextsWhole(frame, "SendGridGalleryTest frame");
    ASSERT_TRUE(shot.save(hvtest::BuildFilePath("frames-sendmtx.png")));
    const auto at = [&](int col, int row, int dx, int dy) {
        const TRect r = grid->CellRect(col, row);
        return shot.pixel(grid->Left() + r.Left + dx, grid->Top() + r.Top + dy);
    };
    EXPECT_TRUE(Near(at(8, 2, 2, 8), 166, 202, 240)) << "MATRIX 3/4 are one ST pair";
    EXPECT_TRUE(Near(at(4, 2, 2, 8), 255, 255, 255));

    // Scrolled to the end with the level list open on a bus row.
    int pos = 12;
    frame->ScrollBarVScroll(frame->ScrollBarV, scPageDown, pos);
    frame->ScrollBarV->SetPosition(12);
    Click(10, 45);
    ASSERT_TRUE(frame->ComboShown);
    grid->Repaint();
    hvtest::Pump();
    ASSERT_TRUE(hvtest::GrabTextsWhole(frame, "SendGridGalleryTest frame")
                    .save(hvtest::BuildFilePath("frames-sendmtx-scrolled.png")));
    frame->STComboBox->OnExit = nullptr;
    frame->CancelEdit();
}
