// The send panels: the layout of every Type of the bus send, matrix send and
// matrix mixing panels, the odd send of a linked pair as the pair's pan
// control, the records of both families shown without events, the HV470
// matrix mixing read from each bus's own record, titles and the OPT switch.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>

#include "Auxmixpanel.h"
#include "Auxpanel.h"
#include "Matrixpanel.h"
#include "PanelEvents.h"

namespace {

using hvtest::Counting;
using hvtest::Events;
using hvtest::HasSilver;

// Most tests here give a panel a record and an array of link flags, then read each send through
// its MixEx element: place, caption, knob position, range and on state. A constructor argument of
// 3 makes the HV470 kind of panel and leaving it out makes the older kind. The two kinds differ in
// knob range, component types and whether there is an OPT switch.
class SendPanelsTest : public hvtest::PanelBoardTest {
protected:
    void SetUp() override {
        PanelBoardTest::SetUp();
        Fit(570, 480);
    }
    // A bus send panel of each family, fed empty records: the HV470's in
    // Type 7, the older family's in Type 0.
    void MakeBothFamilies() {
        hv470 = Place(new TAuxPanel(form, 3), 5, 5);
        older = Place(new TAuxPanel(form), 5, 5);
        // There is one flag for each of the 19 sends. The older panel, which uses 14 sends, is
        // given the same array.
        const unsigned char flags[19] = {};
        hv470->SetChData(0, 7, info, flags);
        older->SetChData(0, 0, oldInfo, flags);
    }
    TAuxPanel* hv470 = nullptr;
    TAuxPanel* older = nullptr;
    GST_CMN_DSPCTL_ASSIGN_INFO_HV470 info{};
    GST_CMN_DSPCTL_ASSIGN_INFO oldInfo{};
};

// Both ends are included, and a range whose end lies before its start is empty.
std::set<int> Range(int from, int to) {
    std::set<int> s;
    for (int n = from; n <= to; ++n) s.insert(n);
    return s;
}

TEST_F(SendPanelsTest, BusSendTypesShowTheirSendsPlacesAndCaptions) {
    struct Row {
        int type;
        std::set<int> shown;
        int firstTop;  // send 0; send n is 25 n lower
        int rev1Top, masterTop;
        const char* master;
        int relabelled;  // a bus send read as a REV send, or -1
        const char* relabel;
    };
    // Types 0 to 3 differ in which of sends 12 and 13 they show: both, only 12, only 13, or
    // neither. Types 4 and 5 show both but caption one of them as a REV send. Type 6 shows
    // nothing, and Types 7 to 9 show sixteen sends starting 5 higher. No row shows sends 16 to 18,
    // so their places and captions are checked while they are hidden.
    const Row rows[] = {
        {0, Range(0, 13), 20, 420, 465, "MASTER/LVL", -1, ""},
        {1, Range(0, 12), 20, 420, 465, "MASTER/LVL", -1, ""},
        {2,
         [] {
             auto s = Range(0, 11);
             s.insert(13);
             return s;
         }(),
         20, 420, 465, "MASTER/LVL", -1, ""},
        {3, Range(0, 11), 20, 420, 465, "MASTER/LVL", -1, ""},
        {4, Range(0, 13), 20, 420, 465, "MASTER/LVL", 13, "REV2/LVL"},
        {5, Range(0, 13), 20, 420, 465, "MASTER/LVL", 12, "REV1/LVL"},
        {6, {}, 20, 420, 465, "MASTER/LVL", -1, ""},
        {7, Range(0, 15), 15, 415, 465, "MASTER/LVL", -1, ""},
        {8, Range(0, 15), 15, 415, 460, "MASTER/LVL", -1, ""},
        {9, Range(0, 15), 15, 415, 415, "MAST/LVL", -1, ""},
    };
    auto* p = Place(new Counting<TAuxPanel>(form, 3), 5, 5);
    GST_CMN_DSPCTL_ASSIGN_INFO_HV470 info{};
    const unsigned char flags[19] = {};
    // One panel goes through all the rows, so each Type must also undo the one before: after Type
    // 4 has captioned send 13 "REV2/LVL", Type 5 has to bring back "BUS14/LVL".
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        p->SetChData(2, r.type, info, flags);
        for (int n = 0; n < TAuxPanel::kSends; ++n) {
            TMixEx* m = p->MixEx[n];
            const bool shown = r.shown.count(n) > 0;
            EXPECT_EQ(m->Knob()->Visible(), shown) << n;
            EXPECT_EQ(m->OnSwitch()->Visible(), shown) << n;
            EXPECT_EQ(m->CaptionLabel()->Visible(), shown) << n;
            EXPECT_EQ(m->ValueLabel()->Visible(), shown) << n;
            EXPECT_EQ(m->Left(), 15);
            if (n < 16) {
                EXPECT_EQ(m->Top(), r.firstTop + 25 * n) << n;
                if (n != r.relabelled) {
                    EXPECT_EQ(m->Label(), AnsiString().sprintf("BUS%d/LVL", n + 1)) << n;
                }
            }
        }
        if (r.relabelled >= 0) {
            EXPECT_EQ(p->MixEx[r.relabelled]->Label(), r.relabel);
        }
        // The REV sends continue the grid of the bus sends, 20 + 25 * 16 = 420 in Type 0. The
        // master send does not: the grid would give 470, but it stands at 465, so it has a column
        // of its own in the table.
        EXPECT_EQ(p->MixEx[16]->Top(), r.rev1Top);
        EXPECT_EQ(p->MixEx[16]->Label(), "REV1/LVL");
        EXPECT_EQ(p->MixEx[17]->Top(), r.rev1Top + 25);
        EXPECT_EQ(p->MixEx[17]->Label(), "REV2/LVL");
        EXPECT_EQ(p->MixEx[18]->Top(), r.masterTop);
        EXPECT_EQ(p->MixEx[18]->Label(), r.master);
        EXPECT_FALSE(p->OptSwitch()->Visible());
    }
    // These panels lay out on every call.
    const int layouts = p->layouts;
    // The loop ended on channel 2 with Type 9, so nothing differs in this call and the layout
    // still has to run once more.
    p->SetChData(2, 9, info, flags);
    EXPECT_EQ(p->layouts, layouts + 1);
}

TEST_F(SendPanelsTest, EachFamilyGivesTheSendsItsKnobRanges) {
    MakeBothFamilies();
    for (int n = 0; n < TAuxPanel::kSends; ++n) {
        // The REV and master sends keep to the 256 levels of the send table too.
        EXPECT_EQ(hv470->MixEx[n]->Knob()->Max(), 255) << n;
        EXPECT_EQ(older->MixEx[n]->Knob()->Max(), 300) << n;
        EXPECT_EQ(hv470->MixEx[n]->Knob()->Nominal(), 240);
        EXPECT_EQ(hv470->MixEx[n]->SimpleMode, 3);
        EXPECT_EQ(older->MixEx[n]->SimpleMode, 1);
        // Component types from the SimpleMode constructor only.
        EXPECT_EQ(hv470->MixEx[n]->GetCOMPENTTYPE(), 143 + n);
        EXPECT_EQ(older->MixEx[n]->GetCOMPENTTYPE(), older->GetCOMPENTTYPE());
    }
    EXPECT_EQ(older->OptSwitch(), nullptr);
    EXPECT_EQ(hv470->SendsInUse(), 19);
    // The older panel still makes all kSends elements, as the loop above reads them, but puts only
    // 14 to use.
    EXPECT_EQ(older->SendsInUse(), 14);
    // Even sends put their knob at 110, odd ones at 150.
    EXPECT_EQ(hv470->MixEx[2]->Knob()->Left(), 110);
    EXPECT_EQ(hv470->MixEx[3]->Knob()->Left(), 150);
}

TEST_F(SendPanelsTest, TheOddSendOfALinkedBusPairIsThePairsPanControl) {
    auto* p = Place(new TAuxPanel(form, 3), 5, 5);
    GST_CMN_DSPCTL_ASSIGN_INFO_HV470 info{};
    // Bits 0, 1 and 3 are set, so of the first four sends only send 2 is off.
    info.MixSwMask = 0b1011;
    // Every send gets a level of its own, so a value read from a neighbour's entry shows up at
    // once.
    for (int n = 0; n < 16; ++n) info.AuxSendLevel[n] = static_cast<int16_t>(100 + n);
    // Pans are stored one for each pair, so send 1 reads entry 1 / 2 = 0 and shows 5. The 27 in
    // entry 1 would appear only if the array were indexed by send.
    info.AuxSendPan[0] = 5;
    info.AuxSendPan[1] = 27;
    info.RevSwMask = 0b10;
    info.RevSendLevel[0] = 200;
    info.RevSendLevel[1] = 180;
    // This pan is written by its byte offset, so the number 72 depends on the record's layout and
    // has to move with any change to the fields before it.
    reinterpret_cast<unsigned char*>(&info)[72] = 9;  // pan of the REV pair
    unsigned char flags[19] = {};
    flags[1] = 1;   // buses 1/2 linked: send 1 is their pan
    flags[2] = 1;   // a flag on an even send changes nothing
    flags[17] = 1;  // REV1/REV2 linked
    p->SetChData(3, 7, info, flags);

    struct Expect {
        int n;
        bool pan;
        const char* caption;
        int position;
        bool on;
    };
    // A linked odd send loses "/LVL" from its caption, shows the pair's pan and has a range up to
    // 32, but keeps its own on bit. Send 2 has its flag set and still shows its level, 102,
    // because only odd sends turn into pans.
    const Expect expects[] = {
        {0, false, "BUS1/LVL", 100, true}, {1, true, "BUS2", 5, true},          {2, false, "BUS3/LVL", 102, false},
        {3, false, "BUS4/LVL", 103, true}, {16, false, "REV1/LVL", 200, false}, {17, true, "REV2", 9, true},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.n);
        TMixEx* m = p->MixEx[e.n];
        EXPECT_EQ(m->IsPan(), e.pan);
        EXPECT_EQ(m->Label(), e.caption);
        EXPECT_EQ(m->KnobPos(), e.position);
        EXPECT_EQ(m->BtnState(), e.on);
        EXPECT_EQ(m->Knob()->Max(), e.pan ? 32 : 255);
    }
    // Position 5 lies 11 to the left of 16, the middle of the 0 to 32 range.
    EXPECT_EQ(p->MixEx[1]->ValueLabel()->Caption(), "L11");
    // The link goes: send 1 is a level control again.
    flags[1] = 0;
    // Without the flag the same record gives the send its own level again, 100 + 1 = 101.
    p->SetChData(3, 7, info, flags);
    EXPECT_FALSE(p->MixEx[1]->IsPan());
    EXPECT_EQ(p->MixEx[1]->Label(), "BUS2/LVL");
    EXPECT_EQ(p->MixEx[1]->KnobPos(), 101);
    // The reverb form also shows the master send.
    GST_CMN_DSPCTL_REVERB_INFO_HV470 reverb{};
    reverb.SngAuxLevel = 77;
    p->SetChData(3, 7, info, flags, reverb);
    EXPECT_EQ(p->MixEx[18]->KnobPos(), 77);
}

TEST_F(SendPanelsTest, TheOlderFamilysBusSendsLeaveTheHv470SendsAsTheyWere) {
    auto* p = Place(new TAuxPanel(form), 5, 5);
    GST_CMN_DSPCTL_ASSIGN_INFO info{};
    info.MixSwMask = 0x2001;  // buses 1 and 14
    // Older levels reach the knob through SendLevelToKnobPos: 127 gives the top position, 300, and
    // 200, which the table does not cover, gives -1. A pan skips the table, so the 30 arrives
    // unchanged.
    info.AuxSendLevel[0] = 63;
    info.AuxSendLevel[3] = 127;
    info.AuxSendLevel[4] = 200;  // beyond the table
    info.AuxSendPan[2] = 30;     // pan of buses 5/6
    // This array has only the 14 flags of the sends in use. Send 5 is the odd one of its pair, and
    // its pan is entry 5 / 2 = 2.
    unsigned char flags[14] = {};
    flags[5] = 1;
    p->SetChData(1, 0, info, flags);
    EXPECT_TRUE(p->MixEx[0]->BtnState());
    EXPECT_FALSE(p->MixEx[1]->BtnState());
    EXPECT_TRUE(p->MixEx[13]->BtnState());
    EXPECT_EQ(p->MixEx[0]->KnobPos(), SendLevelToKnobPos(63));
    EXPECT_EQ(p->MixEx[3]->KnobPos(), 300);
    EXPECT_EQ(p->MixEx[4]->KnobPos(), -1);
    EXPECT_EQ(p->MixEx[5]->KnobPos(), 30);
    EXPECT_EQ(p->MixEx[5]->Label(), "BUS6");
    // These sends have no value in the older record, so they stay at -1 and hidden.
    for (int n = 14; n < TAuxPanel::kSends; ++n) {
        EXPECT_EQ(p->MixEx[n]->KnobPos(), -1) << n;
        EXPECT_FALSE(p->MixEx[n]->Knob()->Visible()) << n;
    }
}

TEST_F(SendPanelsTest, TheTitleIsDrawnButInTheEmptyType) {
    MakeBothFamilies();
    const unsigned char flags[19] = {};
    EXPECT_TRUE(HasSilver(hv470, 20, 2, 60, 14));
    // The two kinds draw their title in different places, the HV470 one further to the left. This
    // probe covers part of the older title's place and must find nothing there.
    EXPECT_FALSE(HasSilver(hv470, 100, 2, 60, 14));
    EXPECT_TRUE(HasSilver(older, 80, 2, 60, 14));
    hv470->SetChData(0, 6, info, flags);
    EXPECT_FALSE(HasSilver(hv470, 0, 0, 300, 477));
    EXPECT_TRUE(Take().empty());
}

TEST_F(SendPanelsTest, TheOptSwitchAndPointerMovesReportWithThePanelAsSender) {
    auto* p = Place(new TAuxPanel(form, 3), 5, 5);
    p->OnOptSwitchChange = Log(p, "opt");
    p->OnMouseMove = [this, p](IHvBase* sender) {
        EXPECT_EQ(sender, static_cast<IHvBase*>(p));
        events.push_back("move");
    };
    EXPECT_EQ(p->OptSwitch()->BoundsRect(), Bounds(210, 2, 45, 20));
    // No Type shows it; shown by hand, it reports as the others do.
    p->OptSwitch()->SetVisible(true);
    // The click lands on the label inside the switch and must still work the switch. The pointer
    // move after it is raised by a direct call, not by an input event.
    hvtest::MouseClick(p->OptSwitch()->Label(), 10, 10);
    static_cast<IHvBase*>(p)->MouseMoveProcess();
    EXPECT_EQ(Take(), (Events{"opt on", "move"}));
}

TEST_F(SendPanelsTest, MatrixSendShowsSixteenMatricesWithTheirPairs) {
    auto* p = Place(new TAuxMixPanel(form, 3), 5, 5);
    GST_CMN_DSPCTL_ASSIGN_INFO_HV470 info{};
    info.MtxSwMask = 0x8001;
    for (int n = 0; n < 16; ++n) info.MtxSendLevel[n] = static_cast<int16_t>(10 * n);
    // Matrix 4 is send 3, whose pair is entry 3 / 2 = 1. Its own level entry holds 30, so a knob
    // position of 20 shows that the pan was read.
    info.MtxSendPan[1] = 20;  // pan of matrices 3/4
    unsigned char flags[16] = {};
    flags[3] = 1;
    // Type 1 hides all the sends and the title. States, positions and captions are expected in all
    // three Types, so hidden sends follow the record too.
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        p->SetChData(4, type, info, flags);
        for (int n = 0; n < 16; ++n) {
            TMixEx* m = p->MixEx[n];
            EXPECT_EQ(m->Knob()->Visible(), type != 1) << n;
            EXPECT_EQ(m->BoundsRect().TopLeft(), TPoint(15, 15 + 25 * n));
            EXPECT_EQ(m->GetCOMPENTTYPE(), 162 + n);
            EXPECT_EQ(m->BtnState(), n == 0 || n == 15) << n;
            EXPECT_EQ(m->KnobPos(), n == 3 ? 20 : 10 * n) << n;
            EXPECT_EQ(m->Label(), n == 3 ? AnsiString("MTX4") : AnsiString().sprintf("MTX%d/LVL", n + 1));
        }
        EXPECT_FALSE(p->OptSwitch()->Visible());
        EXPECT_EQ(HasSilver(p, 20, 2, 60, 14), type != 1);
    }
    auto* older = Place(new TAuxMixPanel(form), 5, 5);
    older->SetChData(4, 0, info, flags);
    EXPECT_EQ(older->MixEx[0]->Knob()->Max(), 300);
    EXPECT_EQ(older->OptSwitch(), nullptr);
}

TEST_F(SendPanelsTest, MatrixMixingLaysOutOnceAChannelAndShowsTheOlderMatrixRecord) {
    auto* p = Place(new Counting<TMatrixPanel>(form), 5, 5);
    EXPECT_EQ(p->Type(), 0);
    GST_CMN_DSPCTL_ASSIGN_INFO info{};
    info.MixSwMask = 0x0005;
    info.AuxSendLevel[2] = 64;
    info.MainLAssign = 1;
    // As in the other on bytes of this record, only the value 1 counts as on; any test for
    // non-zero would light MAIN R.
    info.MainRAssign = 2;  // only 1 is on
    info.MainLMtxLevel = 127;
    info.MainRMtxLevel = 1;
    // The second call names the same channel and must not lay out again. Channel 67 at the end of
    // the test brings the second layout.
    p->SetChData(66, info);
    p->SetChData(66, info);
    EXPECT_EQ(p->layouts, 1);
    for (int n = 0; n < 16; ++n) {
        TMixEx* m = p->MixEx[n];
        EXPECT_TRUE(m->Knob()->Visible());
        EXPECT_EQ(m->Knob()->Max(), 300);
        // The fourteen buses fill the left column; MAIN L and MAIN R stand at the top of the right
        // one, at 20 and 45.
        const TPoint at = n < 14 ? TPoint(15, 20 + 25 * n) : TPoint(295, n == 14 ? 20 : 45);
        EXPECT_EQ(m->BoundsRect().TopLeft(), at) << n;
    }
    EXPECT_EQ(p->MixEx[13]->Label(), "BUS14/LVL");
    EXPECT_EQ(p->MixEx[14]->Label(), "MAIN L/LVL");
    EXPECT_EQ(p->MixEx[15]->Label(), "MAIN R/LVL");
    EXPECT_TRUE(p->MixEx[0]->BtnState());
    EXPECT_FALSE(p->MixEx[1]->BtnState());
    EXPECT_TRUE(p->MixEx[2]->BtnState());
    EXPECT_EQ(p->MixEx[2]->KnobPos(), SendLevelToKnobPos(64));
    EXPECT_TRUE(p->MixEx[14]->BtnState());
    EXPECT_EQ(p->MixEx[14]->KnobPos(), 300);
    EXPECT_FALSE(p->MixEx[15]->BtnState());
    // MAIN R is off but still shows its level, passed through the same table as the bus levels.
    EXPECT_EQ(p->MixEx[15]->KnobPos(), SendLevelToKnobPos(1));
    EXPECT_TRUE(HasSilver(p, 220, 2, 60, 14));
    EXPECT_EQ(hvtest::PixelOf(p, 280, 200), clBlack);  // the rule
    p->SetChData(67, info);
    EXPECT_EQ(p->layouts, 2);
}

TEST_F(SendPanelsTest, Hv470MatrixMixingReadsEachBussOwnSendIntoTheMatrix) {
    auto* p = Place(new TMatrixPanel(form, 3), 5, 5);
    EXPECT_EQ(p->Type(), 1);
    auto cur = std::make_unique<GST_CMN_CURRENT_DATA_FMT_HV470>();
    std::memset(cur.get(), 0, sizeof *cur);
    // Bus n lives in DSP channel 90 - n; each sends to matrix m at level 10 m + n.
    for (int n = 0; n < 16; ++n) {
        // The path is bus, channel status, DSP channel, assign record: bus 0 is ChStatus[48],
        // which points to DspInfo[90], and bus 15 points to DspInfo[75]. The order is reversed so
        // that reading DspInfo by bus number would give other values.
        cur->ChStatus[48 + n].DspCh = static_cast<uint8_t>(90 - n);
        GST_CMN_DSPCTL_ASSIGN_INFO_HV470& a = cur->DspInfo[90 - n].Assign;
        // Odd buses send to matrix 1 (bit 0) and even buses to matrix 4 (bit 3), so going from one
        // matrix to the other flips the state of each bus that is read.
        a.MtxSwMask = static_cast<uint16_t>(n % 2 ? 0x0001 : 0x0008);
        for (int m = 0; m < 16; ++m) a.MtxSendLevel[m] = static_cast<int16_t>(10 * m + n);
    }
    p->SetChData(67, *cur);  // matrix 1
    for (int n = 0; n < 16; ++n) {
        EXPECT_EQ(p->MixEx[n]->BtnState(), n % 2 == 1) << n;
        EXPECT_EQ(p->MixEx[n]->KnobPos(), n) << n;
        EXPECT_EQ(p->MixEx[n]->Label(), AnsiString().sprintf("BUS%d/LVL", n + 1));
        EXPECT_EQ(p->MixEx[n]->GetCOMPENTTYPE(), 178 + n);
        EXPECT_EQ(p->MixEx[n]->Knob()->Max(), 255);
    }
    // A bus without a DSP record of its own keeps what it showed; the others follow matrix 4.
    cur->ChStatus[48 + 5].DspCh = 255;
    // Channel 67 is matrix 1, so 70 is matrix 4: index 3, bit 3, levels 30 + n. Bus 5 keeps "on"
    // and 5 from the call before, where a fresh read would have given off and 35.
    p->SetChData(70, *cur);
    for (int n = 0; n < 16; ++n) {
        EXPECT_EQ(p->MixEx[n]->BtnState(), n == 5 ? true : n % 2 == 0) << n;
        EXPECT_EQ(p->MixEx[n]->KnobPos(), n == 5 ? 5 : 30 + n) << n;
    }
    // A channel that is no matrix changes nothing.
    p->SetChData(10, *cur);
    // Channel 10 leaves bus 1 at 10 * 3 + 0 = 30, its level into matrix 4.
    EXPECT_EQ(p->MixEx[0]->KnobPos(), 30);
    EXPECT_TRUE(Take().empty());
}

}  // namespace
