// The routing switch panels: the talkback routing panel's Types with their
// reverb captions and the older and HV470 records, the HV180 output assign
// panel's Types and assign bits, and both panels' switch events with the
// destination number.
#include <gtest/gtest.h>

#include "Auxtbpanel.h"
#include "Outputpanel.h"
#include "PanelEvents.h"

namespace {

using hvtest::Counting;
using hvtest::Events;
using hvtest::HasSilver;

// Each test places a panel on the board's form, feeds it a record through SetChData, and reads
// back the switches, labels, painted pixels or logged events. Take returns the log and empties it,
// so a later Take holds only what happened since.
class RoutingPanelsTest : public hvtest::PanelBoardTest {
protected:
    void SetUp() override {
        PanelBoardTest::SetUp();
        Fit(570, 480);
    }
};

TEST_F(RoutingPanelsTest, TalkbackRoutingTypesShowTheirCaptionsAndTypeFourNothing) {
    auto* p = Place(new Counting<TAuxTbPanel>(form), 5, 5);
    EXPECT_EQ(p->BoundsRect(), Bounds(5, 5, 563, 477));
    struct Row {
        int type;
        const char* bus13;
        const char* bus14;
    };
    GST_CMN_DSPCTL_ASSIGN_INFO info{};
    // The Type works like two bits: 1 puts REV1 in the place of BUS13 and 2 puts REV2 in the place
    // of BUS14, so Type 3 does both. Type 4 keeps the plain captions but hides everything. The
    // blank at the end of "REV1 " is part of the caption compared.
    for (Row r : {Row{0, "BUS13", "BUS14"}, Row{1, "REV1 ", "BUS14"}, Row{2, "BUS13", "REV2 "},
                  Row{3, "REV1 ", "REV2 "}, Row{4, "BUS13", "BUS14"}}) {
        SCOPED_TRACE(r.type);
        p->SetChData(64, r.type, info);
        const bool shown = r.type != 4;
        for (int n = 0; n < 15; ++n) {
            EXPECT_EQ(p->Switch(n)->Visible(), shown) << n;
            EXPECT_EQ(p->Label(n)->Visible(), shown) << n;
            // Fourteen switches run down the left column 25 apart, so switch 13 stands at 22 + 25
            // * 13 = 347. The matrix switch starts a second column. The hidden controls of Type 4
            // must hold the same places.
            EXPECT_EQ(p->Switch(n)->BoundsRect().TopLeft(), n < 14 ? TPoint(66, 22 + 25 * n) : TPoint(216, 22));
            EXPECT_EQ(p->Switch(n)->GetCaption(), "ON");
            EXPECT_EQ(p->Label(n)->BoundsRect(), n < 14 ? Bounds(17, 23 + 25 * n, 49, 16) : Bounds(159, 23, 49, 16));
            EXPECT_EQ(p->Label(n)->Alignment(), taLeftJustify);
        }
        EXPECT_EQ(p->Label(0)->Caption(), "BUS1");
        EXPECT_EQ(p->Label(11)->Caption(), "BUS12");
        EXPECT_EQ(p->Label(12)->Caption(), r.bus13);
        EXPECT_EQ(p->Label(13)->Caption(), r.bus14);
        EXPECT_EQ(p->Label(14)->Caption(), "MATRIX");
        EXPECT_EQ(HasSilver(p, 40, 2, 80, 16), shown);
        // The background is painted, not a control, so a pixel is probed: black in the Types with
        // content, the other colour in Type 4.
        EXPECT_EQ(hvtest::PixelOf(p, 144, 200), shown ? clBlack : static_cast<TColor>(0x343431));
    }
    // Refresh on change: the same channel and Type only show the values.
    const int layouts = p->layouts;
    // The loop ended on channel 64 with Type 4, so this call repeats both and the layout count
    // must stand still.
    p->SetChData(64, 4, info);
    EXPECT_EQ(p->layouts, layouts);
}

TEST_F(RoutingPanelsTest, TalkbackRoutingShowsTheBusBitsAndTheMatrixByteOfEitherFamily) {
    auto* p = Place(new TAuxTbPanel(form), 5, 5);
    GST_CMN_DSPCTL_ASSIGN_INFO older{};
    // Bus n is bit n - 1, so 0x3001 sets bits 0, 12 and 13.
    older.MixSwMask = 0x3001;  // buses 1, 13, 14
    struct Case {
        unsigned char matrix;
        bool on;
    };
    // Only the value 1 lights the matrix switch; 2 is non-zero and still reads as off.
    for (Case c : {Case{1, true}, Case{2, false}, Case{0, false}}) {
        older.TbMtxSw = c.matrix;
        p->SetChData(64, 3, older);
        for (int n = 0; n < 14; ++n) EXPECT_EQ(p->Switch(n)->BtnState(), n == 0 || n == 12 || n == 13) << n;
        EXPECT_EQ(p->Switch(14)->BtnState(), c.on) << int(c.matrix);
    }
    GST_CMN_DSPCTL_ASSIGN_INFO_HV470 hv470{};
    // The last older record left switch 0 on and the matrix switch off, so this record, with bus 2
    // alone and the matrix on, has to change all three switches checked below.
    hv470.MixSwMask = 0x0002;
    hv470.TbMtxSw = 1;
    p->SetChData(66, 0, hv470);
    EXPECT_TRUE(p->Switch(1)->BtnState());
    EXPECT_FALSE(p->Switch(0)->BtnState());
    EXPECT_TRUE(p->Switch(14)->BtnState());
}

TEST_F(RoutingPanelsTest, TalkbackRoutingReportsEachDestinationWithItsNumber) {
    auto* p = Place(new TAuxTbPanel(form, 1), 5, 5);
    // The pointers stand in the order of Switch(n), which lets one loop wire the handlers and
    // another click the switches. Swapping two entries would log the wrong names.
    TPanelSwitchNumEvent* events[15] = {&p->OnMix1SwitchChange,  &p->OnMix2SwitchChange,  &p->OnMix3SwitchChange,
                                        &p->OnMix4SwitchChange,  &p->OnMix5SwitchChange,  &p->OnMix6SwitchChange,
                                        &p->OnMix7SwitchChange,  &p->OnMix8SwitchChange,  &p->OnMix9SwitchChange,
                                        &p->OnMix10SwitchChange, &p->OnMix11SwitchChange, &p->OnMix12SwitchChange,
                                        &p->OnMix13SwitchChange, &p->OnMix14SwitchChange, &p->OnMatrixSwitchChange};
    for (int n = 0; n < 15; ++n) *events[n] = LogNum(p, n < 14 ? "mix" + std::to_string(n + 1) : "matrix");
    GST_CMN_DSPCTL_ASSIGN_INFO info{};
    // The zeroed record turns every switch off, so the first click on each reads "on".
    p->SetChData(64, 0, info);
    for (int n = 0; n < 15; ++n) hvtest::MouseClick(p->Switch(n), 10, 10);
    Events expected;
    // The names count from 1 and the reported numbers from 0: the first switch logs "mix1 on 0".
    for (int n = 0; n < 14; ++n) expected.push_back("mix" + std::to_string(n + 1) + " on " + std::to_string(n));
    expected.push_back("matrix on 14");
    EXPECT_EQ(Take(), expected);
    // Also when a click turns a destination off; no radio logic.
    hvtest::MouseClick(p->Switch(4), 10, 10);
    EXPECT_EQ(Take(), (Events{"mix5 off 4"}));
    EXPECT_TRUE(p->Switch(5)->BtnState());
}

TEST_F(RoutingPanelsTest, OutputAssignTypesAndBits) {
    auto* p = Place(new Counting<TOutputPanel>(form), 5, 5);
    EXPECT_EQ(p->BoundsRect(), Bounds(5, 5, 560, 478));
    const char* captions[6] = {"MAIN1", "MONO1", "MAIN2", "MONO2", "REV", "SUB"};
    // The steps are uneven, 30 between MAIN2 and MONO2 and 33 elsewhere, so the places are listed,
    // not calculated.
    const int tops[6] = {22, 55, 88, 118, 151, 184};
    struct Row {
        int type;
        bool shown[6];
    };
    GST_CMN_DSPCTL_ASSIGN_INFO info{};
    // 0x89 is bits 7, 3 and 0. The bits do not follow the switch order: REV is bit 7 but switch 4,
    // SUB is bit 3 but switch 5.
    info.MixSwMask = 0x89;  // MAIN1, SUB and REV
    const bool on[6] = {true, false, false, false, true, true};
    // Type 1 hides REV, Type 2 hides SUB as well, and Type 3 hides all six. The on states are
    // expected in every row, so a hidden switch still takes its value from the record.
    for (Row r : {Row{0, {1, 1, 1, 1, 1, 1}}, Row{1, {1, 1, 1, 1, 0, 1}}, Row{2, {1, 1, 1, 1, 0, 0}},
                  Row{3, {0, 0, 0, 0, 0, 0}}}) {
        SCOPED_TRACE(r.type);
        p->SetChData(2, r.type, info);
        for (int n = 0; n < 6; ++n) {
            EXPECT_EQ(p->Switch(n)->Visible(), r.shown[n]) << n;
            EXPECT_EQ(p->Label(n)->Visible(), r.shown[n]) << n;
            EXPECT_EQ(p->Switch(n)->BoundsRect().TopLeft(), TPoint(65, tops[n]));
            EXPECT_EQ(p->Label(n)->BoundsRect(), Bounds(1, tops[n] + 1, 65, 16));
            EXPECT_EQ(p->Label(n)->Caption(), captions[n]);
            EXPECT_EQ(p->Label(n)->Alignment(), taCenter);
            EXPECT_EQ(p->Switch(n)->BtnState(), on[n]) << n;
        }
        EXPECT_EQ(HasSilver(p, 20, 2, 80, 16), r.type != 3);
    }
    // Refresh always: the same channel and Type lay out again.
    const int layouts = p->layouts;
    p->SetChData(2, 3, info);
    EXPECT_EQ(p->layouts, layouts + 1);
    // Each bit of the assign byte on its own.
    const int bits[6] = {0, 2, 4, 6, 7, 3};
    for (int n = 0; n < 6; ++n) {
        // One bit at a time, with the other five switches expected off, catches two switches
        // reading the same bit. For n = 4 the mask is 1 << 7 = 0x80, REV alone. Bits 1 and 5
        // belong to no switch here.
        info.MixSwMask = static_cast<uint16_t>(1u << bits[n]);
        p->SetChData(2, 0, info);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(p->Switch(i)->BtnState(), i == n) << n << "/" << i;
    }
    EXPECT_TRUE(Take().empty());
}

TEST_F(RoutingPanelsTest, OutputAssignReportsEachAssignWithItsNumberAlsoWhenTurnedOff) {
    auto* p = Place(new TOutputPanel(form), 5, 5);
    TPanelSwitchNumEvent* events[6] = {&p->OnMain1SwitchChange, &p->OnMono1SwitchChange, &p->OnMain2SwitchChange,
                                       &p->OnMono2SwitchChange, &p->OnRevSwitchChange,   &p->OnSubSwitchChange};
    const char* names[6] = {"main1", "mono1", "main2", "mono2", "rev", "sub"};
    for (int n = 0; n < 6; ++n) *events[n] = LogNum(p, names[n]);
    GST_CMN_DSPCTL_ASSIGN_INFO info{};
    info.MixSwMask = 0x08;  // SUB on
    p->SetChData(0, 0, info);
    hvtest::MouseClick(p->Switch(5), 10, 10);
    hvtest::MouseClick(p->Switch(0), 10, 10);
    hvtest::MouseClick(p->Switch(4), 10, 10);
    // The number reported is the switch's place on the panel, not its bit: SUB is bit 3 of the
    // mask but reports 5. It started on, so its click reads "off", while the other two turn on.
    EXPECT_EQ(Take(), (Events{"sub off 5", "main1 on 0", "rev on 4"}));
}

}  // namespace
