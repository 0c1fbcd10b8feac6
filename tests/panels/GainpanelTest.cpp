// The gain panel: the layout of every Type, the refresh-on-change rule with
// the insert flag, the values shown without events, the switch events (the
// older pair's two polarity switches in Type 2), the input conversion of the
// older family's channels 66 and 67, and the knobs' texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "Gainpanel.h"
#include "Leveltable.h"

namespace {

// With these records the tests expect +48V on (the leading 1), the INPUT knob at 40, the HPF knob
// at 40 and HPF ON lit; the last two come from kPeq.
constexpr GST_CMN_IOCTL_IO_INFO kIo{1, 40, 0, {}};
constexpr GST_CMN_DSPCTL_PEQ_INFO_HV470 kPeq{40, 1};
constexpr GST_CMN_DSPCTL_PEQ_INFO kOldPeq{20, 0};

// Two panels share one board: panel, made with mode 3, and older, made without a mode. The type of
// the last record handed to SetChData picks the family's behaviour, so kPeq and kOldPeq are not
// interchangeable in the tests.
class GainPanelTest : public hvtest::BoardTest {
protected:
    void SetUp() override {
        // The base SetUp has to come first, because form and board are used straight after it. The
        // board is made 360 wide so that older, placed at left 170, stands clear of panel, which
        // is 144 wide from 0.
        BoardTest::SetUp();
        form->SetBounds(0, 0, 360, 500);
        board->SetBounds(0, 0, 360, 500);
        panel = Make(3, 0);
        older = Make(1, 170);
    }
    TGainPanel* Make(int simpleMode, int left) {
        // Only a simpleMode of 3 reaches the constructor. Any other number, such as the 1 used for
        // older, selects the constructor call without a mode and is itself dropped.
        auto* p = Place(simpleMode == 3 ? new TGainPanel(form, 3) : new TGainPanel(form), left, 0);
        // The handlers get an IHvBase pointer as sender, so the panel is converted to that type
        // once here and the comparison is between like pointers.
        IHvBase* self = p;
        // Builds one recording handler per event. The inner lambda copies this, self and name, so
        // it stays valid after sw goes out of scope when Make returns; name must point to a string
        // that lives on, as the literals below do. A "phase" event with state true is stored as
        // "phase on".
        auto sw = [this, self](const char* name) {
            return [this, self, name](IHvBase* s, bool state) {
                EXPECT_EQ(s, self);
                events.push_back(std::string(name) + (state ? " on" : " off"));
            };
        };
        p->OnPhaseSwitchChange = sw("phase");
        p->OnPhaseRSwitchChange = sw("phaseR");
        p->OnPhantomSwitchChange = sw("phantom");
        p->OnHpfSwitchChange = sw("hpf");
        p->OnHallSwitchChange = sw("hall");
        // The room event gets no handler here, and the switch test depends on that when it calls
        // BtnRoomSwitchChange.
        p->OnStDelayRevSwitchChange = sw("stdlyrev");
        return p;
    }
    void Click(TControl* c) { hvtest::MouseClick(c, c->Width() / 2, c->Height() / 2); }
    static std::string Value(TKnobEditEx* k) { return k->ValueLabel()->Caption().ToUtf8(); }

    TGainPanel* panel = nullptr;
    TGainPanel* older = nullptr;
    // Both panels append to this one list in the order the events arrive, so a test that has
    // already clicked clears it before its next expectation.
    std::vector<std::string> events;
};

TEST_F(GainPanelTest, EveryTypeShowsItsChildrenInTheirPlaces) {
    // Knobs INPUT, DIGITAL GAIN, HPF; switches +48V, PHASE, HPF ON; labels
    // "+48V", "PHASE", "INV", "HPF".
    struct Row {
        int type;
        const char* knobs;
        const char* switches;
        const char* labels;
    };
    // Each character stands for one child in array order, '1' meaning visible. Row 9 reads: INPUT
    // and DIGITAL GAIN shown, HPF knob hidden, only the +48V switch, and only the "+48V" label.
    const Row rows[] = {
        {0, "111", "111", "1111"}, {1, "011", "011", "0111"}, {2, "011", "111", "0001"},  {3, "111", "011", "0111"},
        {4, "000", "000", "0000"}, {5, "001", "001", "0001"}, {6, "000", "000", "0000"},  {7, "100", "100", "1000"},
        {8, "011", "011", "0111"}, {9, "110", "100", "1000"}, {10, "010", "000", "0000"}, {11, "010", "000", "0000"},
    };
    for (const Row& r : rows) {
        // One panel runs through all the Types without a reset, so a child hidden by one Type must
        // be brought back by the next that needs it: Type 6 hides everything and Type 7 has to
        // show INPUT again.
        panel->SetChData(3, r.type, kIo, 90, 0, 0, kPeq);
        ASSERT_EQ(panel->Type(), r.type);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(panel->Knobs[i]->Visible(), r.knobs[i] == '1') << r.type << " knob " << i;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(panel->Switches[i]->Visible(), r.switches[i] == '1') << r.type << " switch " << i;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(panel->Labels[i]->Visible(), r.labels[i] == '1') << r.type << " label " << i;
        // The first label is widened for Type 2 even though it is hidden there. The row for Type 3
        // then proves that the width goes back to 65.
        EXPECT_EQ(panel->Labels[0]->Width(), r.type == 2 ? 80 : 65);
    }

    // The panel is still in Type 11 from the loop's last row, where DIGITAL GAIN alone is visible.
    // The places and texts below therefore hold for hidden children too.
    EXPECT_EQ(panel->BoundsRect(), Bounds(0, 0, 144, 477));
    const TPoint switches[3] = {{26, 30}, {84, 30}, {51, 402}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(panel->Switches[i]->BoundsRect(), Bounds(switches[i].X, switches[i].Y, 38, 23)) << i;
        EXPECT_EQ(panel->Switches[i]->GetCaption(), "ON");
        EXPECT_EQ(panel->Switches[i]->BtnCode(), csLOrange);
    }
    const char* captions[3] = {"INPUT", "DIGITAL GAIN", ""};
    const char* units[3] = {"dB", "dB", "Hz"};
    const int tops[3] = {92, 200, 308};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(panel->Knobs[i]->BoundsRect().TopLeft(), TPoint(30, tops[i]));
        EXPECT_EQ(panel->Knobs[i]->Label(), captions[i]);
        EXPECT_EQ(panel->Knobs[i]->Unit(), units[i]);
        EXPECT_EQ(panel->Knobs[i]->GetCOMPENTTYPE(), i);
    }
    struct Lb {
        int left, top;
        const char* text;
    };
    const Lb labels[4] = {{11, 56, "+48V"}, {69, 56, "PHASE"}, {69, 72, "INV"}, {36, 424, "HPF"}};
    for (int i = 0; i < 4; ++i) {
        TLabel* l = panel->Labels[i];
        EXPECT_EQ(l->BoundsRect(), Bounds(labels[i].left, labels[i].top, 65, 16)) << i;
        EXPECT_EQ(l->Caption(), labels[i].text);
        EXPECT_TRUE(l->Transparent());
        EXPECT_FALSE(l->AutoSize());
        EXPECT_EQ(l->Font()->Size(), 10);
    }
    // The older family's form sets no component types.
    EXPECT_EQ(older->Knobs[0]->GetCOMPENTTYPE(), board->GetCOMPENTTYPE());
}

TEST_F(GainPanelTest, TheKnobsSetUpFollowTheFamily) {
    // Both panels get the same channel, Type and values, so differences in the knob set-up come
    // from the family. DIGITAL GAIN shows it: 0 to 120 with reference 0 against 0 to 96 with
    // reference 48.
    panel->SetChData(3, 0, kIo, 0, 0, 0, kPeq);
    older->SetChData(3, 0, kIo, 0, 0, 0, kOldPeq);
    struct Case {
        TGainPanel* p;
        int knob, min, max, ref;
        TKnobImage image;
    };
    const Case cases[] = {
        {panel, 0, 0, 64, 0, TKnobImage::kRedL},  {panel, 1, 0, 120, 0, TKnobImage::kGrayL},
        {panel, 2, 3, 81, 3, TKnobImage::kGrayL}, {older, 0, 0, 64, 0, TKnobImage::kRedL},
        {older, 1, 0, 96, 48, TKnobImage::kGray}, {older, 2, 3, 81, 3, TKnobImage::kGrayL},
    };
    for (const Case& c : cases) {
        const TKnobEdit* k = c.p->Knobs[c.knob]->Knob();
        // Names the panel's mode and the knob in a failure message, since all six cases fail on
        // the same lines.
        SCOPED_TRACE(std::to_string(c.p->SimpleMode) + " knob " + std::to_string(c.knob));
        EXPECT_EQ(k->Min(), c.min);
        EXPECT_EQ(k->Max(), c.max);
        // A reference below the minimum is held at it (HPF of the HV470: 0 -> 3).
        EXPECT_EQ(k->Ref(), c.ref);
        EXPECT_EQ(k->KnobImage(), c.image);
        EXPECT_FLOAT_EQ(k->Response(), 3.3f);
    }
}

TEST_F(GainPanelTest, TheLayoutIsRebuiltOnlyForANewChannelTypeOrInsertFlag) {
    // Lays the panel out once for channel 3 and Type 0, the state the later calls are compared
    // with.
    panel->SetChData(3, 0, kIo, 90, 0, 0, kPeq);
    // Moved by hand, a child shows whether a call laid the panel out again.
    auto moved = [&] { return panel->Knobs[1]->Left() == 99; };
    // The layout puts this knob at left 30, so 99 survives only as long as no call lays the panel
    // out again. Each rebuild wipes it, which is why it is set anew before the next case.
    panel->Knobs[1]->SetLeft(99);
    panel->SetChData(3, 0, kIo, 91, 0, 0, kPeq);
    EXPECT_TRUE(moved());
    EXPECT_EQ(panel->Knobs[1]->KnobPos(), 91);  // the values are shown all the same
    panel->SetInsEnable(false);                 // the current value
    EXPECT_TRUE(moved());
    panel->SetInsEnable(true);
    EXPECT_FALSE(moved());
    EXPECT_TRUE(panel->InsEnable());
    panel->Knobs[1]->SetLeft(99);
    panel->SetChData(3, 1, kIo, 91, 0, 0, kPeq);  // a new Type
    EXPECT_FALSE(moved());
    panel->Knobs[1]->SetLeft(99);
    // The Type stays 1 here, so the change of channel from 3 to 4 is the only cause of the
    // rebuild.
    panel->SetChData(4, 1, kIo, 91, 0, 0, kPeq);  // a new channel
    EXPECT_FALSE(moved());
    // The panel's own IHvBase channel stays its owner's.
    EXPECT_EQ(panel->ChNumber(), 4);
    EXPECT_EQ(panel->GetCH(), board->GetCH());
}

TEST_F(GainPanelTest, DataInShowsTheValuesWithoutEvents) {
    // The two numbers after the gain are polarity values. The HV470 record's PHASE switch follows
    // the first of them; for an older pair in Type 2 they are the left and the right channel.
    panel->SetChData(3, 0, kIo, 90, 1, 1, kPeq);
    EXPECT_TRUE(panel->Switches[TGainPanel::kPhantom]->BtnState());
    EXPECT_TRUE(panel->Switches[TGainPanel::kPhase]->BtnState());
    EXPECT_TRUE(panel->Switches[TGainPanel::kHpfOn]->BtnState());
    EXPECT_EQ(panel->Knobs[TGainPanel::kInput]->KnobPos(), 40);
    EXPECT_EQ(panel->Knobs[TGainPanel::kDigitalGain]->KnobPos(), 90);
    EXPECT_EQ(panel->Knobs[TGainPanel::kHpfFreq]->KnobPos(), 40);
    EXPECT_EQ(Value(panel->Knobs[TGainPanel::kInput]), InputLevelToText(40).c_str());
    EXPECT_EQ(Value(panel->Knobs[TGainPanel::kHpfFreq]), EqFLevelToText(40).c_str());
    // A switch is on exactly for the byte 1.
    panel->SetChData(3, 0, GST_CMN_IOCTL_IO_INFO{2, 40, 0, {}}, 90, 2, 0, GST_CMN_DSPCTL_PEQ_INFO_HV470{40, 0});
    EXPECT_FALSE(panel->Switches[TGainPanel::kPhantom]->BtnState());
    EXPECT_FALSE(panel->Switches[TGainPanel::kPhase]->BtnState());
    EXPECT_FALSE(panel->Switches[TGainPanel::kHpfOn]->BtnState());
    // The HV470 record shows +48V and PHASE in Type 2 too.
    panel->SetChData(3, 2, kIo, 90, 0, 1, kPeq);
    // The second polarity value is 1 here but PHASE stays off, so the HV470 record does not use it
    // for the second switch.
    EXPECT_TRUE(panel->Switches[TGainPanel::kPhantom]->BtnState());
    EXPECT_FALSE(panel->Switches[TGainPanel::kPhase]->BtnState());
    // Covers all three SetChData calls, including the second, which turned lit switches off.
    EXPECT_TRUE(events.empty());
}

TEST_F(GainPanelTest, SwitchClicksRaiseTheirEventsAndAnOlderPairsPolaritiesInType2) {
    panel->SetChData(3, 0, kIo, 90, 0, 0, kPeq);
    Click(panel->Switches[TGainPanel::kPhantom]);
    Click(panel->Switches[TGainPanel::kPhase]);
    Click(panel->Switches[TGainPanel::kHpfOn]);
    // Each click flips the state SetChData had shown: +48V and HPF ON started lit, PHASE started
    // off.
    EXPECT_EQ(events, (std::vector<std::string>{"phantom off", "phase on", "hpf off"}));

    events.clear();
    older->SetChData(8, 2, kIo, 60, 1, 0, kOldPeq);
    EXPECT_TRUE(older->Switches[0]->BtnState());   // phase of the left channel
    EXPECT_FALSE(older->Switches[1]->BtnState());  // phase of the right channel
    Click(older->Switches[0]);
    Click(older->Switches[1]);
    older->SetChData(8, 0, kIo, 60, 1, 0, kOldPeq);  // another Type: +48V and PHASE again
    EXPECT_TRUE(older->Switches[0]->BtnState());
    Click(older->Switches[0]);
    // The same first switch reported "phase off" in Type 2 and "phantom off" in Type 0, so its
    // event follows the current Type. The SetChData call between the clicks added nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"phase off", "phaseR on", "phantom off"}));

    // The effect-type handlers raise their events; no switch of the panel calls them.
    events.clear();
    // The sender passed in is null, yet the recording handler still expects the panel, so the
    // event names the panel and not the sender.
    panel->BtnHallSwitchChange(nullptr, true);
    panel->BtnStDelayRevSwitchChange(nullptr, false);
    panel->BtnRoomSwitchChange(nullptr, true);  // unassigned: skipped
    EXPECT_EQ(events, (std::vector<std::string>{"hall on", "stdlyrev off"}));
}

TEST_F(GainPanelTest, OlderChannels66And67ShowTheirOwnInputTable) {
    const GST_CMN_IOCTL_IO_INFO io{0, 10, 0, {}};
    older->SetChData(67, 0, io, 48, 0, 0, kOldPeq);
    EXPECT_EQ(Value(older->Knobs[TGainPanel::kInput]), Input2LevelToText(10).c_str());
    // An ordinary channel between 67 and 66 shows that the table is chosen again for each channel
    // and does not stick.
    older->SetChData(5, 0, io, 48, 0, 0, kOldPeq);
    EXPECT_EQ(Value(older->Knobs[TGainPanel::kInput]), InputLevelToText(10).c_str());
    older->SetChData(66, 0, io, 48, 0, 0, kOldPeq);
    EXPECT_EQ(Value(older->Knobs[TGainPanel::kInput]), Input2LevelToText(10).c_str());
    // If both tables gave the same text for 10, the comparisons in this test could not tell them
    // apart.
    ASSERT_NE(InputLevelToText(10), Input2LevelToText(10));
    // The HV470 has one input table for every channel.
    panel->SetChData(67, 0, io, 48, 0, 0, kPeq);
    EXPECT_EQ(Value(panel->Knobs[TGainPanel::kInput]), InputLevelToText(10).c_str());
    // The family is the record's, whatever the panel was made with.
    older->SetChData(67, 0, io, 48, 0, 0, kPeq);
    EXPECT_EQ(Value(older->Knobs[TGainPanel::kInput]), InputLevelToText(10).c_str());
    panel->SetChData(66, 0, io, 48, 0, 0, kOldPeq);
    EXPECT_EQ(Value(panel->Knobs[TGainPanel::kInput]), Input2LevelToText(10).c_str());
}

TEST_F(GainPanelTest, TheDigitalGainTextAlwaysCarriesAPoint) {
    // One step is half a dB upwards from -36, so level 72 gives -36 + 36 = 0, shown as "0.0"
    // below. A level outside the table gives "err", and a text that is not in it gives -1.
    EXPECT_EQ(panel->TransGainLevelToString(0), "-36.0");
    EXPECT_EQ(panel->TransGainLevelToString(1), "-35.5");
    EXPECT_EQ(panel->TransGainLevelToString(500), "err");
    EXPECT_EQ(panel->TransGainStringToLevel("none"), -1);
    panel->SetChData(3, 0, kIo, 72, 0, 0, kPeq);
    EXPECT_EQ(Value(panel->Knobs[TGainPanel::kDigitalGain]), "0.0");
}

TEST_F(GainPanelTest, Type6ShowsNothingOnTheDynamicsGreenAndType4OnThePanelColour) {
    panel->SetChData(3, 6, kIo, 90, 0, 0, kPeq);
    // Types 4 and 6 hide every child, so the pixel shows the panel's own background. The point
    // lies at the top of DIGITAL GAIN's place (left 30, top 200), so it would not suit a Type that
    // shows that knob.
    EXPECT_EQ(hvtest::PixelOf(panel, 70, 200), static_cast<TColor>(0x323517));
    panel->SetChData(3, 4, kIo, 90, 0, 0, kPeq);
    EXPECT_EQ(hvtest::PixelOf(panel, 70, 200), static_cast<TColor>(0x343431));
    const TColor c = static_cast<TColor>(0x101060);
    // The panel is still in Type 4, so the same point stays uncovered. The new colour differs from
    // both earlier ones and must also be passed on to the four labels.
    panel->SetColor(c);
    for (TLabel* l : panel->Labels) EXPECT_EQ(l->Color(), c);
    EXPECT_EQ(hvtest::PixelOf(panel, 70, 200), c);
}

}  // namespace
