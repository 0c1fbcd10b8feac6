// The delay, D-NOTCH, oscillator, AEC, send, monitor, routing and assign
// panels at several Types with data, composited on a board and saved as
// build/panels-gallery-b.png to be looked at (with enlarged parts beside it).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Aecpanel.h"
#include "Assignpanel.h"
#include "Auxmixpanel.h"
#include "Auxmonipanel.h"
#include "Auxpanel.h"
#include "Auxtbpanel.h"
#include "BoardFixture.h"
#include "Dlypanel.h"
#include "Dnotchpanel.h"
#include "Matrixpanel.h"
#include "Oscfreqpanel.h"
#include "Outputpanel.h"

namespace {

// Draws a sheet of panels fed with made-up data and saves it, whole and in parts, as PNG files for
// a person to look at. SetUp makes the form and the board the same size and clears one large HV470
// record, which the send, matrix and AEC panels then share. The test places and feeds the panels
// row by row, composes the board once at the end and grabs the form. Apart from the saving, two
// pixels of the grab are compared with the board's image.
class PanelsGalleryB : public hvtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        form->SetBounds(0, 0, 1780, 1780);
        board->SetBounds(0, 0, 1780, 1780);
        // The record is held on the heap and zeroed, so a field the test does not set reads as 0.
        cur = std::make_unique<GST_CMN_CURRENT_DATA_FMT_HV470>();
        std::memset(cur.get(), 0, sizeof *cur);
    }
    void Caption(int x, int y, const char* text) { hvtest::GalleryCaption(form, board, x, y, text); }
    std::unique_ptr<GST_CMN_CURRENT_DATA_FMT_HV470> cur;
};

// Panels stand 16 pixels below their captions, as with 20 and 4 or 520 and 504; move both together
// when the sheet changes.
TEST_F(PanelsGalleryB, ThePanelsAreRenderedToAPng) {
    // Row 1: the monitor panel and the HV180 output assigns.
    GST_CMN_MTRCTL_TBL_HV470 moni{};
    // The monitor record is filled through its bytes, so these offsets depend on the layout of the
    // structure and must follow it if a field moves.
    auto* mb = reinterpret_cast<unsigned char*>(&moni);
    mb[15] = 1;
    mb[16] = 3;
    mb[19] = 1;
    mb[20] = 13;
    mb[16 + 2 * 5] = 19;
    mb[2] = 0b00010;
    mb[32] = 1;
    mb[7] = 1;
    mb[10] = 2;
    mb[5] = 1;
    auto* moniPanel = Place(new TAuxMoniPanel(form), 10, 20);
    moniPanel->SetChData(0, 0, moni, 1);
    Caption(10, 4, "TAuxMoniPanel: selectors 1 (MAIN L/R), 3 (MTX 3/4); MAIN LR; SOLO; POST; PFL on; -20dB");

    GST_CMN_DSPCTL_ASSIGN_INFO outInfo{};
    // 0x49 has bits 0, 3 and 6 set, one for each of the three assigns that are lit.
    outInfo.MixSwMask = 0x49;  // MAIN1, SUB, MONO2
    auto* out = Place(new TOutputPanel(form), 883, 20);
    out->SetChData(8, 1, outInfo);
    Caption(883, 4, "TOutputPanel Type 1 (no REV): MAIN1, MONO2, SUB on");

    // Row 2: the send panels and the talkback routing.
    GST_CMN_DSPCTL_ASSIGN_INFO_HV470& a = cur->DspInfo[5].Assign;
    // Bits 0, 1, 3, 5, 6, 9 and 11 are on, so lit and dark sends stand side by side.
    a.MixSwMask = 0b1010'0110'1011;
    // The levels climb from 60 to 240, so neighbouring knobs show different positions; the matrix
    // levels below fall from 205 to 70.
    for (int n = 0; n < 16; ++n) a.AuxSendLevel[n] = static_cast<int16_t>(60 + 12 * n);
    a.AuxSendPan[0] = 4;
    a.AuxSendPan[2] = 28;
    a.MtxSwMask = 0x0F0F;
    for (int n = 0; n < 16; ++n) a.MtxSendLevel[n] = static_cast<int16_t>(205 - 9 * n);
    a.MtxSendPan[1] = 16;
    unsigned char busPairs[19] = {};
    // A pair is flagged at the number of its first bus, counted from 1: entry 1 links 1/2 and
    // entry 5 links 5/6. The matrix pairs below work the same way, entry 3 linking 3/4.
    busPairs[1] = 1;
    busPairs[5] = 1;
    auto* aux = Place(new TAuxPanel(form, 3), 10, 520);
    aux->SetChData(5, 7, a, busPairs);
    Caption(10, 504, "TAuxPanel HV470 Type 7, buses 1/2 and 5/6 linked");
    unsigned char mtxPairs[16] = {};
    mtxPairs[3] = 1;
    auto* auxMix = Place(new TAuxMixPanel(form, 3), 320, 520);
    auxMix->SetChData(5, 0, a, mtxPairs);
    Caption(320, 504, "TAuxMixPanel Type 0, matrices 3/4 linked");

    for (int n = 0; n < 16; ++n) {
        cur->ChStatus[48 + n].DspCh = static_cast<uint8_t>(48 + n);
        GST_CMN_DSPCTL_ASSIGN_INFO_HV470& bus = cur->DspInfo[48 + n].Assign;
        // Bit 1 and level entry 1 both belong to MATRIX 2. The send is off for n = 0, 3, 6, 9, 12
        // and 15 and on for the other ten, while the levels fall from 255 to 45.
        bus.MtxSwMask = static_cast<uint16_t>(n % 3 ? 0x0002 : 0);
        bus.MtxSendLevel[1] = static_cast<int16_t>(255 - 14 * n);
    }
    auto* matrix = Place(new TMatrixPanel(form, 3), 630, 520);
    matrix->SetChData(68, *cur);
    Caption(630, 504, "TMatrixPanel HV470, MATRIX 2");

    GST_CMN_DSPCTL_ASSIGN_INFO tb{};
    tb.MixSwMask = 0x3005;
    tb.TbMtxSw = 1;
    auto* auxTb = Place(new TAuxTbPanel(form), 1203, 520);
    auxTb->SetChData(64, 3, tb);
    Caption(1203, 504, "TAuxTbPanel Type 3 (REV1, REV2)");

    // Row 3: three echo cancellers (with source and AUTO, module through, no source).
    std::strncpy(cur->ChEditName[2], "PODIUM", 32);
    // Channel 50 gets a name here because AEC entry 8 takes it as its input below.
    std::strncpy(cur->ChEditName[50], "LOUDSPEAKER", 32);
    std::strncpy(cur->ChEditName[9], "HANDHELD", 32);
    cur->PatchUnit.AecAssign[0].RefSel = 204;
    cur->PatchUnit.AecAssign[1].RefSel = 205;
    cur->PatchUnit.AecAssign[8].InputCh = 50;
    // 255 stands for no channel here, as it does for the third AEC panel, which is fed channel 255
    // and a null record.
    cur->PatchUnit.AecAssign[9].InputCh = 255;
    GST_CMN_DSPCTL_DSP_INFO_HV470& d0 = cur->DspInfo[2];
    d0.AecAuto = 1;
    d0.AecEq = 1;
    d0.AecSw = 1;
    d0.DnrSw = 1;
    d0.AecInLevel = 84;
    d0.AecRedu = 44;
    const int levels[4] = {-6, -20, -12, 10};
    // The four meters go through a setter that takes signed levels, here -6, -20, -12 and 10.
    for (int k = 0; k < 4; ++k) d0.SetAecMeter(k, levels[k]);
    GST_CMN_DSPCTL_DSP_INFO_HV470& d1 = cur->DspInfo[9];
    d1.AecThru = 1;
    d1.AecEq = 2;
    d1.AgcSw = 1;
    d1.AecInLevel = 60;
    d1.AecRefLevel = 100;
    d1.AecRedu = 32;
    for (int k = 0; k < 4; ++k) d1.SetAecMeter(k, 0);
    auto* aec0 = Place(new TAecPanel(form, 0), 10, 1020);
    aec0->SetChData(2, 0, cur.get(), &d0);
    auto* aec1 = Place(new TAecPanel(form, 1), 212, 1020);
    aec1->SetChData(9, 0, cur.get(), &d1);
    auto* aec2 = Place(new TAecPanel(form, 2), 414, 1020);
    aec2->SetChData(255, 1, cur.get(), nullptr);
    Caption(10, 1004, "TAecPanel: AUTO, MID; module through, REF2 OFF; no source");

    // The small panels.
    struct DelayCase {
        unsigned char simpleMode;
        int type;
        int time;
        char pan;
        const char* text;
    };
    // The first three rows hold the same time, so their pictures differ by the unit of the Type. A
    // pan of 16 is the centre: 22 is 6 to the right, hence BAL R6.
    const DelayCase delays[] = {{3, 5, 480000, 16, "Delay 5 (ms)"}, {3, 6, 480000, 16, "6 (m)"},
                                {3, 7, 480000, 16, "7 (f)"},        {1, 1, 9600, 16, "older 1 (m)"},
                                {3, 3, 0, 22, "3 (BAL R6)"},        {3, 8, 1440000, 16, "8 pop-up"}};
    for (int i = 0; i < 6; ++i) {
        const DelayCase& c = delays[i];
        GST_CMN_DSPCTL_DELAY_INFO info{};
        // Delays 0, 2 and 4 are switched on and the others off, so both looks appear in the row.
        info.DlySw = i % 2 ? 0 : 1;
        info.DlyTime = c.time;
        auto* p = Place(new TDlyPanel(form, c.simpleMode), 630 + 124 * i, 1020);
        p->SetChData(i, c.type, info, c.pan);
        Caption(630 + 124 * i, 1004, c.text);
    }
    GST_CMN_DSPCTL_D_NOTCH_INFO notchOn{};
    notchOn.DnotchSw = 1;
    // The states are 2, 3, 1 and 0 in order. The caption has 1 and 3 lit, so states 2 and 1 light
    // a lamp while 3 and 0 leave it dark.
    GST_CMN_D_NOTCH_DATA_INFO_HV470 notches[4] = {};
    notches[0].DNotchState = 2;
    notches[1].DNotchState = 3;
    notches[2].DNotchState = 1;
    auto* dn = Place(new TDNotchPanel(form), 630, 1220);
    dn->SetChData(4, 0, notchOn, notches);
    Caption(630, 1204, "D-NOTCH 1, 3 lit");
    GST_CMN_DSPCTL_DSP_INFO_HV470 osc{};
    osc.OscSel = 1;
    auto* o1 = Place(new TOscFreqPanel(form, 3), 754, 1220);
    o1->SetChData(66, 0, osc);
    osc.OscSel = 2;
    auto* o2 = Place(new TOscFreqPanel(form, 3), 878, 1220);
    o2->SetChData(66, 0, osc);
    Caption(754, 1204, "Oscillator PINK; 1K");
    auto* as0 = Place(new TAssignPanel(form, 3), 1002, 1220);
    as0->SetChData(1, 0, 1);
    auto* as3 = Place(new TAssignPanel(form, 3), 1126, 1220);
    as3->SetChData(70, 3, 0);
    Caption(1002, 1204, "Assign 0 (MAIN on); 3");
    auto* reset = Place(new TAssignPanel(form, 3), 630, 1450);
    // The panel is widened before its data arrive, so the Type 4 look is laid out on the stretched
    // size.
    reset->SetBounds(630, 1450, 1100, 52);
    reset->SetChData(0, 4, 0);
    Caption(630, 1434, "Assign 4 (AEC RESET), stretched");

    // The board's image is composed first and the form painted from it. Invalidate merely asks for
    // a paint, so without the Pump the grab could miss the new image.
    board->GetCmpImg(nullptr, nullptr);
    board->Invalidate();
    hvtest::Pump(20);
    QImage shot = hvtest::Grab(form);
    ASSERT_TRUE(shot.save(hvtest::BuildFilePath("panels-gallery-b.png")));
    ASSERT_TRUE(shot.copy(0, 0, 890, 500).save(hvtest::BuildFilePath("panels-gallery-b-monitor.png")));
    ASSERT_TRUE(shot.copy(0, 500, 1780, 500).save(hvtest::BuildFilePath("panels-gallery-b-sends.png")));
    ASSERT_TRUE(shot.copy(0, 1000, 620, 760).save(hvtest::BuildFilePath("panels-gallery-b-aec.png")));
    // The small panels are doubled from 760 x 460 to 1520 x 920. The cut ends at y 1460, so the
    // stretched assign panel, which starts at 1450, is to be looked at in the full picture.
    ASSERT_TRUE(
        shot.copy(620, 1000, 760, 460).scaled(1520, 920).save(hvtest::BuildFilePath("panels-gallery-b-small.png")));
    // The screen shows the board's image.
    EXPECT_EQ(shot.pixel(1700, 1700), board->GetDBuf()->Image().pixel(1700, 1700));
    EXPECT_EQ(shot.pixel(100, 1400), board->GetDBuf()->Image().pixel(100, 1400));
}

}  // namespace
