// The dynamics panel: the layout of every Type, the record shown without
// events (the ON switch by Type, the page switches, the knobs with the
// compressor threshold turned round, the meter, the gate lamp and the graph),
// the page radio group, the ON events of both families and the reverb Types,
// typed thresholds and the ratio list, and the backgrounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "Dynpanel.h"
#include "Levelparse.h"
#include "Leveltable.h"
#include "PanelRecords.h"

namespace {

using hvtest::DynRecord;

constexpr TColor kLampOn = static_cast<TColor>(0x1591E8);

// Each test starts with one new panel in SimpleMode 3, and the handlers append short texts to one
// shared list. Comparing that list checks at once which events came and in what order; an empty
// list after SetChData shows that incoming data raises no event.
class DynPanelTest : public hvtest::TypingBoardTest {
protected:
    void SetUp() override {
        TypingBoardTest::SetUp();
        // The board has to hold two panels side by side: each is 291 wide and 477 high, and a
        // second one at left 300 ends at 591.
        form->SetBounds(0, 0, 620, 540);
        board->SetBounds(0, 0, 620, 500);
        other->SetTop(510);
        panel = Make(3, 0);
    }
    // Only the value 3 is handed on to the constructor; for another value the one-argument
    // constructor decides, which gives SimpleMode 1. Both kinds report to the same list.
    TDynPanel* Make(int simpleMode, int left) {
        auto* p = Place(simpleMode == 3 ? new TDynPanel(form, 3) : new TDynPanel(form), left, 0);
        // The sender arrives as IHvBase*, so the panel is kept in that type for the comparison.
        // The handlers thus check that the panel is named as sender and not the switch that was
        // clicked.
        IHvBase* self = p;
        // Makes a handler that logs its name and the new state, for example "gate on". It keeps
        // only the pointer to the name, so the name has to outlive the panel; the string literals
        // passed below do.
        auto sw = [this, self](const char* name) {
            return [this, self, name](IHvBase* s, bool state) {
                EXPECT_EQ(s, self);
                events.push_back(std::string(name) + (state ? " on" : " off"));
            };
        };
        p->OnOnOffSwitchChange = sw("onoff");
        p->OnOnOffReverbSwitchChange = sw("reverb");
        p->OnLibSwitchChange = sw("lib");
        p->OnGateSwitchChange = sw("gate");
        p->OnCompSwitchChange = sw("comp");
        p->OnSWOnOffSwitchChange = [this, self](IHvBase* s, bool state, int type) {
            EXPECT_EQ(s, self);
            events.push_back("sw " + std::to_string(type) + (state ? " on" : " off"));
        };
        return p;
    }
    void Click(TControl* c) { hvtest::MouseClick(c, c->Width() / 2, c->Height() / 2); }
    static std::string Value(TKnobEditEx* k) { return k->ValueLabel()->Caption().ToUtf8(); }

    TDynPanel* panel = nullptr;
    std::vector<std::string> events;
};

TEST_F(DynPanelTest, EveryTypeShowsItsChildren) {
    // Per Type: knobs 0..8, switches ON GATE COMP, captions, then graph, lamp, meter.
    struct Row {
        int type;
        // In these strings character i is '1' when child i is to be visible. "101" as captions
        // shows GAIN REDUCTION and COMP and hides GATE; as others it shows the graph and the meter
        // and hides the lamp.
        const char* knobs;
        const char* switches;
        const char* captions;
        const char* others;
        bool pageCaptions;
    };
    const char* comp = "000111101";
    const char* gate = "111000000";
    // Serves as a marker too: the LIB check below compares r.knobs with this pointer, not the
    // characters. A row with its own "000000000" literal could count as a dynamics page.
    const char* none = "000000000";
    const Row rows[] = {
        {0, comp, "111", "111", "111", true},   {1, gate, "111", "111", "111", true},
        {2, comp, "100", "101", "101", true},   {3, gate, "100", "101", "101", true},
        {4, comp, "100", "101", "101", false},  {5, none, "100", "000", "000", false},
        {8, none, "100", "000", "000", false},  {12, none, "100", "000", "000", false},
        {13, none, "000", "000", "000", false}, {14, comp, "111", "111", "111", true},
        {15, comp, "100", "101", "101", true},  {16, comp, "100", "101", "101", false},
    };
    for (const Row& r : rows) {
        panel->SetChData(1, r.type, DynRecord(1, 1), 0, 0, 0);
        ASSERT_EQ(panel->Type(), r.type);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(panel->Knobs[i]->Visible(), r.knobs[i] == '1') << r.type << " knob " << i;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(panel->Switches[i]->Visible(), r.switches[i] == '1') << r.type << " switch " << i;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(panel->Labels[i]->Visible(), r.captions[i] == '1') << r.type << " caption " << i;
        EXPECT_EQ(panel->Graf->Visible(), r.others[0] == '1') << r.type;
        EXPECT_EQ(panel->GateLamp->Visible(), r.others[1] == '1') << r.type;
        EXPECT_EQ(panel->Meter->Visible(), r.others[2] == '1') << r.type;
        // The LIB switch goes with the dynamics pages.
        EXPECT_EQ(panel->LibSwitch->Visible(), r.knobs != none) << r.type;
        EXPECT_EQ(panel->Switches[TDynPanel::kGate]->GetCaption(), r.pageCaptions ? "GATE" : "") << r.type;
        EXPECT_EQ(panel->Switches[TDynPanel::kComp]->GetCaption(), r.pageCaptions ? "COMP" : "") << r.type;
    }
}

TEST_F(DynPanelTest, ChildrenStandInTheirPlaces) {
    EXPECT_EQ(panel->BoundsRect(), Bounds(0, 0, 291, 477));
    EXPECT_EQ(panel->Type(), 14);
    struct Kb {
        int left, top;
        const char* caption;
        const char* unit;
        int max;
    };
    // Gate and compressor knobs share places: 0 and 3 both stand at (106, 336), 1 and 5 at (14,
    // 228), 2 and 6 at (106, 228). This works because no row of the Type table shows both groups
    // at once; a new Type must keep to that.
    const Kb knobs[9] = {
        {106, 336, "TH LEVEL", "dB", 51}, {14, 228, "ATTACK", "ms", 23}, {106, 228, "RELEASE", "ms", 30},
        {106, 336, "TH LEVEL", "dB", 60}, {14, 336, "RATIO", "", 30},    {14, 228, "ATTACK", "ms", 23},
        {106, 228, "RELEASE", "ms", 30},  {14, 120, "DEPTH", "", 20},    {198, 336, "GAIN", "dB", 24}};
    panel->SetChData(1, 14, DynRecord(1, 1), 0, 0, 0);
    for (int i = 0; i < 9; ++i) {
        TKnobEditEx* k = panel->Knobs[i];
        EXPECT_EQ(k->BoundsRect().TopLeft(), TPoint(knobs[i].left, knobs[i].top)) << i;
        EXPECT_EQ(k->Label(), knobs[i].caption);
        EXPECT_EQ(k->Unit(), knobs[i].unit);
        EXPECT_EQ(k->Knob()->Max(), knobs[i].max);
        EXPECT_EQ(k->GetCOMPENTTYPE(), i + 3);
        EXPECT_EQ(k->Knob()->KnobImage(), i == 7 ? TKnobImage::kGreen : TKnobImage::kGreenL);
    }
    EXPECT_EQ(panel->Knobs[TDynPanel::kGateRls]->Knob()->Min(), 10);
    EXPECT_NE(panel->Knobs[TDynPanel::kRatio]->ListBox(), nullptr);  // picked from a list
    EXPECT_EQ(panel->Knobs[TDynPanel::kCompTh]->EditBox() != nullptr, true);

    EXPECT_EQ(panel->Switches[TDynPanel::kOn]->BoundsRect(), Bounds(226, 447, 38, 23));
    EXPECT_EQ(panel->Switches[TDynPanel::kGate]->BoundsRect().TopLeft(), TPoint(16, 447));
    EXPECT_EQ(panel->Switches[TDynPanel::kComp]->BoundsRect().TopLeft(), TPoint(63, 447));
    const char* captions[3] = {"GAIN REDUCTION", "GATE", "COMP"};
    const int tops[3] = {112, 130, 160};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(panel->Labels[i]->BoundsRect(), Bounds(190, tops[i], 100, 16));
        EXPECT_EQ(panel->Labels[i]->Caption(), captions[i]);
        EXPECT_FALSE(panel->Labels[i]->Transparent());
        EXPECT_EQ(panel->Labels[i]->Color(), static_cast<TColor>(0x323517));
    }
    EXPECT_EQ(panel->LibSwitch->BoundsRect(), Bounds(165, 448, 45, 20));
    EXPECT_EQ(panel->Graf->BoundsRect(), Bounds(0, 2, 291, 110));
    EXPECT_FALSE(panel->Graf->dtl());
    EXPECT_EQ(panel->Meter->BoundsRect(), Bounds(208, 180, 68, 130));
    // This range decides which meter values are taken in: -12 is shown, while -50 lies below -40
    // and is ignored.
    EXPECT_EQ(panel->Meter->Min(), -40);
    EXPECT_EQ(panel->Meter->Max(), 0);
    EXPECT_EQ(panel->GateLamp->BoundsRect(), Bounds(235, 146, 14, 6));
    EXPECT_EQ(panel->GateLamp->Color(), clBlack);

    auto* older = Make(1, 300);
    EXPECT_EQ(older->Type(), 0);
    EXPECT_EQ(older->SimpleMode, 1);
    EXPECT_EQ(older->Meter->Max(), 255);  // the meter's own range
}

TEST_F(DynPanelTest, TheFirstCallLaysOutThoughTheTypeIsTheInitialOne) {
    EXPECT_TRUE(panel->Knobs[TDynPanel::kGateTh]->Visible());  // construction: everything shown
    // The Type passed is the one the panel already has. If SetChData laid out only on a change of
    // Type, the gate knobs would stay visible in the same places as the compressor knobs after
    // construction.
    panel->SetChData(1, 14, DynRecord(1, 1), 0, 0, 0);
    EXPECT_FALSE(panel->Knobs[TDynPanel::kGateTh]->Visible());
    EXPECT_FALSE(panel->Knobs[TDynPanel::kDepth]->Visible());
}

TEST_F(DynPanelTest, DataInShowsTheRecordWithoutEvents) {
    auto d = DynRecord(1, 1);
    // The last three arguments are the page (0 compressor, 1 gate), the meter level and the level
    // that decides the gate lamp. Here the meter gets -12.
    panel->SetChData(1, 14, d, 0, -12, -10);
    EXPECT_EQ(panel->Knobs[TDynPanel::kGateTh]->KnobPos(), 20);
    EXPECT_EQ(panel->Knobs[TDynPanel::kGateAtt]->KnobPos(), 5);
    EXPECT_EQ(panel->Knobs[TDynPanel::kGateRls]->KnobPos(), 18);
    EXPECT_EQ(panel->Knobs[TDynPanel::kCompTh]->KnobPos(), 20);  // 60 - the stored 40
    EXPECT_EQ(panel->Knobs[TDynPanel::kRatio]->KnobPos(), 12);
    EXPECT_EQ(panel->Knobs[TDynPanel::kCompAtt]->KnobPos(), 9);
    EXPECT_EQ(panel->Knobs[TDynPanel::kCompRls]->KnobPos(), 22);
    EXPECT_EQ(panel->Knobs[TDynPanel::kGain]->KnobPos(), 6);
    EXPECT_EQ(Value(panel->Knobs[TDynPanel::kCompTh]), CompThLevelToText(40).c_str());
    EXPECT_EQ(Value(panel->Knobs[TDynPanel::kRatio]), CompRatioLevelToText(12).c_str());
    EXPECT_EQ(Value(panel->Knobs[TDynPanel::kGateAtt]), DynAtkLevelToText(5).c_str());
    EXPECT_EQ(panel->Meter->Position(), -12);
    panel->SetChData(1, 14, d, 0, -50, -10);  // outside the meter's range: it stays
    EXPECT_EQ(panel->Meter->Position(), -12);

    // The graph: which parts are on, the gate threshold and the compressor's rows.
    const TDynGrafAcc& g = panel->Graf->DynData();
    EXPECT_EQ(g.BothOn, 1);
    EXPECT_EQ(g.GateOnly, 0);
    EXPECT_EQ(g.CompOnly, 0);
    EXPECT_EQ(g.GateThresholdPos, 20);
    // The graph receives the stored byte 40, not the turned knob position 20. Passing the knob
    // position would put the threshold in the wrong row.
    EXPECT_EQ(g.CompThresholdPos, 40);
    EXPECT_EQ(g.CompRatioPos, 12);
    panel->SetChData(1, 14, DynRecord(1, 0), 0, 0, 0);
    EXPECT_EQ(panel->Graf->DynData().GateOnly, 1);
    EXPECT_EQ(panel->Graf->DynData().BothOn, 0);
    panel->SetChData(1, 14, DynRecord(0, 1), 0, 0, 0);
    EXPECT_EQ(panel->Graf->DynData().CompOnly, 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(DynPanelTest, TheOnSwitchShowsTheGateOrCompressorByTypeAndReverbTypesLeaveIt) {
    struct Case {
        int type;
        int gateOn, compOn;
        bool before, shown;
    };
    // In the first seven rows gate and compressor differ and before is the opposite of shown, so a
    // pass proves both that the switch was written and from which part. Types 1 and 3 follow the
    // gate; 0, 2, 14, 15 and 16 follow the compressor. Type 3 with the gate off and the compressor
    // on turns a lit switch off. Types 4, 7 and 13 keep what was there.
    const Case cases[] = {
        {1, 1, 0, false, true},  {3, 0, 1, true, false},  {0, 0, 1, false, true},  {2, 1, 0, true, false},
        {14, 0, 1, false, true}, {15, 1, 0, true, false}, {16, 0, 1, false, true}, {4, 1, 1, false, false},
        {7, 1, 1, false, false}, {13, 1, 1, true, true},
    };
    for (const Case& c : cases) {
        panel->Switches[TDynPanel::kOn]->SetBtnState(c.before);
        panel->SetChData(1, c.type, DynRecord(c.gateOn, c.compOn), 0, 0, 0);
        EXPECT_EQ(panel->Switches[TDynPanel::kOn]->BtnState(), c.shown) << "Type " << c.type;
    }
    // A byte other than 1 is off.
    panel->SetChData(1, 16, DynRecord(0, 2), 0, 0, 0);
    EXPECT_FALSE(panel->Switches[TDynPanel::kOn]->BtnState());
}

TEST_F(DynPanelTest, TheGateLampLightsBelowMinus40AndARepeatedValueDoesNotRedrawIt) {
    panel->SetChData(1, 14, DynRecord(1, 1), 0, 0, -40);
    EXPECT_EQ(panel->GateLamp->Color(), clBlack);
    EXPECT_EQ(hvtest::PixelOf(panel, 240, 148), clBlack);
    panel->SetChData(1, 14, DynRecord(1, 1), 0, 0, -41);
    EXPECT_EQ(panel->GateLamp->Color(), kLampOn);
    EXPECT_EQ(hvtest::PixelOf(panel, 240, 148), kLampOn);
    EXPECT_EQ(hvtest::PixelOf(board, 240, 148), kLampOn);

    // A mark painted over the lamp in the panel's image survives the same value.
    TCanvas* c = panel->GetDBuf()->Canvas();
    c->Brush()->SetColor(clFuchsia);
    c->FillRect(Bounds(235, 146, 14, 6));
    // -200 differs from -41 as a number, yet both are below -40: the lamp's state is the same, so
    // nothing is painted. The next call with -3 changes the state and paints the lamp black.
    panel->SetChData(1, 14, DynRecord(1, 1), 0, 0, -200);
    EXPECT_EQ(hvtest::PixelOf(panel, 240, 148), clFuchsia);
    panel->SetChData(1, 14, DynRecord(1, 1), 0, 0, -3);
    EXPECT_EQ(hvtest::PixelOf(panel, 240, 148), clBlack);
}

TEST_F(DynPanelTest, ThePageSwitchesFormARadioGroupAndReportTheClick) {
    panel->SetChData(1, 14, DynRecord(1, 1), 0, 0, 0);
    TSwitchBtnBig* gate = panel->Switches[TDynPanel::kGate];
    TSwitchBtnBig* comp = panel->Switches[TDynPanel::kComp];
    EXPECT_TRUE(comp->BtnState());
    // The switch of the page shown is disabled, so a click cannot turn it off and leave the group
    // with no page chosen.
    EXPECT_FALSE(comp->Enabled());
    EXPECT_FALSE(gate->BtnState());
    EXPECT_TRUE(gate->Enabled());
    Click(comp);  // the page shown: nothing
    Click(gate);
    EXPECT_TRUE(gate->BtnState());
    EXPECT_FALSE(gate->Enabled());
    EXPECT_FALSE(comp->BtnState());
    EXPECT_TRUE(comp->Enabled());
    Click(comp);
    EXPECT_TRUE(comp->BtnState());
    EXPECT_FALSE(gate->BtnState());
    // Three clicks give two events: the one on the disabled switch is lost, and the switch that
    // goes off when the other is chosen raises none.
    EXPECT_EQ(events, (std::vector<std::string>{"gate on", "comp on"}));

    // The owner's page comes back through SetChData.
    panel->SetChData(1, 1, DynRecord(1, 1), 1, 0, 0);
    EXPECT_TRUE(gate->BtnState());
    EXPECT_FALSE(gate->Enabled());
    EXPECT_TRUE(comp->Enabled());
}

TEST_F(DynPanelTest, TheOnSwitchRaisesTheEventOfItsFamilyAndType) {
    panel->SetChData(1, 16, DynRecord(0, 1), 0, 0, 0);
    Click(panel->Switches[TDynPanel::kOn]);
    panel->SetChData(1, 1, DynRecord(1, 0), 1, 0, 0);
    Click(panel->Switches[TDynPanel::kOn]);
    panel->SetChData(1, 7, GST_CMN_DSPCTL_REVERB_INFO_HV470{1, 0, 0});  // shows no state
    // Type 7 left the switch as the click before it did, off, so this click turns it on and gives
    // "reverb on".
    Click(panel->Switches[TDynPanel::kOn]);
    // The older family's views listen to OnOnOffSwitchChange.
    auto* older = Make(1, 300);
    older->SetChData(1, 2, DynRecord(0, 1), 0, 0, 0);
    Click(older->Switches[TDynPanel::kOn]);
    // LIB goes with the dynamics pages, not with the reverb forms.
    EXPECT_FALSE(panel->LibSwitch->Visible());
    panel->SetChData(1, 16, DynRecord(0, 1), 0, 0, 0);
    ASSERT_TRUE(panel->LibSwitch->Visible());
    hvtest::MouseClick(panel->LibSwitch->Label(), 10, 5);
    EXPECT_EQ(events, (std::vector<std::string>{"sw 16 off", "sw 1 off", "reverb on", "onoff off", "lib on"}));
}

TEST_F(DynPanelTest, TheReverbFormsShowOnlyTheOnSwitchOnAPlainBackground) {
    panel->SetChData(1, 14, DynRecord(1, 1), 0, 0, 0);
    const GST_CMN_DSPCTL_REVERB_INFO_HV470 rev{1, 2, 0};
    // Types 4 and 13 are not reverb forms for this overload: it drops the whole call, the channel
    // number included.
    for (int type : {4, 13}) {
        panel->SetChData(9, type, rev);
        EXPECT_EQ(panel->Type(), 14);  // nothing happens
        EXPECT_EQ(panel->ChNumber(), 1);
    }
    panel->SetChData(9, 5, rev);
    EXPECT_EQ(panel->Type(), 5);
    EXPECT_EQ(panel->ChNumber(), 9);
    EXPECT_TRUE(panel->Switches[TDynPanel::kOn]->Visible());
    EXPECT_FALSE(panel->Graf->Visible());
    for (TKnobEditEx* k : panel->Knobs) EXPECT_FALSE(k->Visible());
    const TColor back = static_cast<TColor>(0x323517);
    // The rules begin 100 pixels higher than on Type 14: here y 30 is already black, while there a
    // point at y 120 is still background.
    EXPECT_EQ(hvtest::PixelOf(panel, 100, 30), clBlack);  // the rules start at y 27
    EXPECT_EQ(hvtest::PixelOf(panel, 196, 440), clBlack);
    EXPECT_EQ(hvtest::PixelOf(panel, 240, 200), back);  // no reduction section
    EXPECT_TRUE(events.empty());
}

TEST_F(DynPanelTest, TheKnobsSitOnThePanelColour) {
    panel->SetChData(3, 1, DynRecord(1, 1), 1, -6, -10);
    for (int i : {TDynPanel::kGateTh, TDynPanel::kGateAtt}) {
        TKnobEditEx* k = panel->Knobs[i];
        const int x = k->Left() + k->Knob()->Left(), y = k->Top() + k->Knob()->Top();
        // Points one pixel inside the dial's top corners. If they had another colour than the
        // panel, a square would show around the knob. Width() - 2 is used because the last column
        // is Width() - 1.
        EXPECT_EQ(hvtest::PixelOf(panel, x + 1, y + 1), panel->Color()) << i;
        EXPECT_EQ(hvtest::PixelOf(panel, x + k->Knob()->Width() - 2, y + 1), panel->Color()) << i;
    }
}

TEST_F(DynPanelTest, TheBackgroundHasTheReductionSectionAndTwoRules) {
    panel->SetChData(1, 14, DynRecord(1, 1), 0, 0, 0);
    const TColor back = static_cast<TColor>(0x323517), section = static_cast<TColor>(0x252523);
    // GATE covers y 130 to 145, COMP starts at y 160 and the lamp at x 235, so (212, 150) is free
    // section background.
    EXPECT_EQ(hvtest::PixelOf(panel, 212, 150), section);  // between the captions, beside the lamp
    EXPECT_EQ(hvtest::PixelOf(panel, 212, 140), back);     // the opaque "GATE" caption over it
    EXPECT_EQ(hvtest::PixelOf(panel, 100, 300), clBlack);
    EXPECT_EQ(hvtest::PixelOf(panel, 100, 120), back);  // the rules start at y 127 here
    EXPECT_EQ(hvtest::PixelOf(panel, 196, 300), clBlack);
    panel->SetChData(1, 13, DynRecord(1, 1), 0, 0, 0);
    EXPECT_EQ(hvtest::PixelOf(panel, 212, 150), back);
    EXPECT_EQ(hvtest::PixelOf(panel, 100, 300), back);
}

TEST_F(DynPanelTest, TheCompressorThresholdTurnsRoundAndTypedTextsFollowIt) {
    auto d = DynRecord(1, 1);
    d.DynCompTh = 0;  // +24 dB
    panel->SetChData(1, 14, d, 0, 0, 0);
    TKnobEditEx* th = panel->Knobs[TDynPanel::kCompTh];
    EXPECT_EQ(th->KnobPos(), 60);
    EXPECT_EQ(Value(th), "24");
    // The conversion answers the knob position, not the stored byte: -36 dB is the low end,
    // position 0. Text that is no number gives -1.
    EXPECT_EQ(panel->TransCompThStringToLevel("-36"), 0);
    EXPECT_EQ(panel->TransCompThStringToLevel("x"), -1);

    std::vector<int> typed;
    th->OnEditChange = [&](IHvBase*, int level) { typed.push_back(level); };
    hvtest::MouseDoubleClick(th->ValueLabel(), 20, 10);
    ASSERT_TRUE(th->InputOpen());
    TypeOver(th->EditBox(), "-36");
    Enter();
    hvtest::MouseDoubleClick(th->ValueLabel(), 20, 10);
    // "loud" cannot be converted, so Enter raises no event and the knob stays where "-36" put it.
    TypeOver(th->EditBox(), "loud");
    Enter();
    EXPECT_EQ(typed, std::vector<int>{0});
    EXPECT_EQ(th->KnobPos(), 0);

    // The older family reads the stored byte the same way round.
    auto* older = Make(1, 300);
    older->SetChData(1, 2, d, 0, 0, 0);
    EXPECT_EQ(Value(older->Knobs[TDynPanel::kCompTh]), "24");
    EXPECT_EQ(older->Graf->DynData().CompThresholdPos, 0);
}

TEST_F(DynPanelTest, TheRatioListHoldsTheThirtyOneRatios) {
    panel->SetChData(1, 14, DynRecord(1, 1), 0, 0, 0);
    const TStringList& items = panel->RatioItems();
    // Has to stop on a wrong count, since items[30] is read next. The knob's maximum of 30 gives
    // positions 0 to 30, which need 31 texts.
    ASSERT_EQ(items.Count(), 31);
    EXPECT_EQ(items[0], "1.00:1");
    EXPECT_EQ(items[30], "inf:1");
    // The knob refers to the panel's own list and not to a copy, so the list must stay alive as
    // long as the knob uses it.
    EXPECT_EQ(panel->Knobs[TDynPanel::kRatio]->ComboItems(), &items);
    // A second feed must not append the ratios again, which would give 62.
    panel->SetChData(1, 14, DynRecord(1, 1), 0, 0, 0);
    EXPECT_EQ(items.Count(), 31);
}

TEST_F(DynPanelTest, TheDepthAndReverbConversionsFollowTheFamily) {
    auto* older = Make(1, 300);
    EXPECT_EQ(panel->TransCompDepth1LevelToString(0), CompDepth1LevelToText2(0));
    EXPECT_EQ(older->TransCompDepth1LevelToString(2), CompDepth1LevelToText(2));
    EXPECT_EQ(panel->TramsCompDepth2StringToLevel("N"), CompDepth2TextToLevel2("N"));
    EXPECT_EQ(older->TramsCompDepth2StringToLevel("N"), CompDepth2TextToLevel("N"));
    // Shows that the two tables answer "N" differently; if they agreed, the two checks above could
    // not tell which table was used.
    EXPECT_NE(CompDepth2TextToLevel2("N"), CompDepth2TextToLevel("N"));
    EXPECT_EQ(panel->TransReverbTimeLevelToString(10), ReverbTimeLevelToText(10));
}

}  // namespace
