// The HV470 single input view: what each panel is given for a table of
// channels, the I/O PATCH texts, the send switches of stereo pairs, the
// channel spin and the name edit.
#include <gtest/gtest.h>

#include "SingleViewFixture.h"

using namespace hvtest;

namespace {

constexpr TColor kLampLit = static_cast<TColor>(0x158FE7);
constexpr TColor kLampDark = static_cast<TColor>(0x808080);

class SingleInputTest : public SingleViewTest {
protected:
    // As the main window shows the page with a channel.
    TFmHV470SingleInputPanel* ShowView(int ch, int part = 1) {
        auto* v = Make<TFmHV470SingleInputPanel>();
        v->SetSimpleMode(3);
        v->SetDisplayPart(part);
        Load(v, ch);
        v->SetChName(cur());
        v->SetVisible(true);
        v->RefreshCmpImg(nullptr);
        v->Invalidate();
        Pump();
        Record(v);
        RecordChNum(v);
        return v;
    }
    void Load(TFmHV470SingleInputPanel* v, int ch) { v->SetInputChData(ch, cur(), meter(), sys(), sys2()); }
};

TEST(PatchTextTest, TheInRowNamesTheSource) {
    const struct {
        int patch;
        const char* text;
    } cases[] = {
        {0, "---"},           {1, "IN1:AD(MONO)"},   {8, "IN8:AD(MONO)"},
        {9, "IN1(L):AD(ST)"}, {10, "IN1(R):AD(ST)"}, {16, "IN4(R):AD(ST)"},
        {17, "IN(L):USB"},    {18, "IN(R):USB"},     {19, "IN1:VOK"},
        {50, "IN32:VOK"},     {51, "---"},           {255, "---"},
    };
    for (const auto& c : cases) EXPECT_EQ(InPatchText(c.patch), AnsiString(c.text)) << c.patch;
}

TEST(PatchTextTest, TheOutRowNamesTheFirstOutputAndMarksASecond) {
    const struct {
        std::initializer_list<int> outputs;  // outputs 1-50 that carry channel 50
        const char* text;
    } cases[] = {
        {{}, "---"},
        {{3}, "OUT3:AD(MONO)"},
        {{3, 20}, "OUT3:AD(MONO)..."},
        {{9}, "OUT1(L):AD(ST)"},
        {{12}, "OUT2(R):AD(ST)"},
        {{14}, "---"},  // outputs 13-16 are not searched
        {{14, 18}, "OUT(R):USB"},
        {{17}, "OUT(L):USB"},
        {{50}, "OUT32:VOK"},
        {{19, 30, 40}, "OUT1:VOK..."},
    };
    for (const auto& c : cases) {
        std::uint8_t table[50];
        std::memset(table, 0, sizeof table);
        for (int out : c.outputs) table[out - 1] = 50;
        EXPECT_EQ(OutPatchText(table, 50), AnsiString(c.text)) << c.text;
    }
}

// The Types each panel is given, and where the D-NOTCH data comes from.
TEST_F(SingleInputTest, EachPanelGetsTheTypeOfItsChannel) {
    const struct {
        const char* what;
        int ch, patch, dynPage;
        bool delay;
        int unit;
        bool notch;
        int notchOff;
        int gain, dyn, dly, dnotch;
    } cases[] = {
        {"analog mono input 8", 7, 8, 0, false, 0, false, 0, 0, 14, 4, 1},
        {"compressor page", 7, 8, 1, false, 0, false, 0, 0, 1, 4, 1},
        {"input 9 on a stereo analog pair", 8, 9, 1, false, 0, false, 0, 8, 16, 4, 1},
        {"from USB", 3, 17, 0, false, 0, false, 0, 1, 14, 4, 1},
        {"no source", 3, 0, 0, false, 0, false, 0, 1, 14, 4, 1},
        {"delay in seconds", 3, 1, 0, true, 0, false, 0, 0, 14, 5, 1},
        {"delay in metres", 3, 1, 0, true, 1, false, 0, 0, 14, 6, 1},
        {"delay in frames", 3, 1, 0, true, 2, false, 0, 0, 14, 7, 1},
        {"a D-NOTCH unit", 5, 1, 0, false, 0, true, 0, 0, 14, 4, 0},
        {"D-NOTCH off in the system", 5, 1, 0, false, 0, true, 1, 0, 14, 4, 1},
        {"a D-NOTCH unit on input 33", 32, 19, 0, false, 0, true, 0, 1, 16, 4, 1},
    };
    auto* v = ShowView(0);
    for (const auto& c : cases) {
        MakeHv470ViewImage(1);
        cur().PatchUnit.InputPatch[c.ch] = static_cast<uint8_t>(c.patch);
        cur().Settings.SngDynPage = static_cast<uint8_t>(c.dynPage);
        cur().Settings.LcdDelayUnit = static_cast<uint8_t>(c.unit);
        if (c.delay) sys2().DelayAssign[40] = static_cast<uint8_t>(c.ch);
        if (c.notch) cur().PatchUnit.DnotchAssign[9] = static_cast<uint8_t>(c.ch);
        sys().SysDefault19 = static_cast<uint8_t>(c.notchOff);
        Load(v, c.ch);
        EXPECT_EQ(v->GainPanel->Type(), c.gain) << c.what;
        EXPECT_EQ(v->DynPanel->Type(), c.dyn) << c.what;
        EXPECT_EQ(v->DlyPanel->Type(), c.dly) << c.what;
        EXPECT_EQ(v->DNotchPanel->Type(), c.dnotch) << c.what;
        EXPECT_EQ(v->AuxPanel->Type(), 7) << c.what;
        EXPECT_EQ(v->AuxMixPanel->Type(), 0) << c.what;
        for (TParamPanel* p : {static_cast<TParamPanel*>(v->GainPanel), static_cast<TParamPanel*>(v->EqPanel),
                               static_cast<TParamPanel*>(v->DNotchPanel), static_cast<TParamPanel*>(v->AuxPanel)})
            EXPECT_EQ(p->ChNumber(), c.ch) << c.what;
        EXPECT_EQ(v->GetCH(), c.ch) << c.what;
        EXPECT_EQ(v->PatchInFocusIoNum(), c.patch) << c.what;
        EXPECT_EQ(v->InPatchLabel->Caption(), UnicodeString(InPatchText(c.patch))) << c.what;
    }
}

TEST_F(SingleInputTest, TheDNotchLampsShowTheMeterRecordOnlyForAServedInput) {
    auto* v = ShowView(0);
    int unit = 0;
    for (int ch : {5, 40}) {
        cur().PatchUnit.DnotchAssign[unit++] = static_cast<uint8_t>(ch);
        Dsp470OfCh(ch).DNotch.DnotchSw = 1;
        meter().DNotchData[ch][2].DNotchState = 2;
    }
    Load(v, 5);
    EXPECT_EQ(v->DNotchPanel->Lamp(2)->Font()->Color(), kLampLit);
    EXPECT_EQ(v->DNotchPanel->Lamp(0)->Font()->Color(), kLampDark);
    // Above input 32 the panel gets zeroed data whatever the meter record holds.
    Load(v, 40);
    EXPECT_EQ(v->DNotchPanel->Lamp(2)->Font()->Color(), kLampDark);
}

TEST_F(SingleInputTest, AStereoChannelShowsThePartnerSendOfAStereoTargetPair) {
    MakeStereo470(0);                                  // inputs 1/2 stereo
    MakeStereo470(48);                                 // buses 1/2 stereo
    MakeStereo470(67);                                 // matrices 1/2 stereo
    Dsp470OfCh(0).Assign.MixSwMask = 0x0001;           // bus 1 on
    Dsp470OfCh(1).Assign.MixSwMask = 0x0002 | 0x0010;  // bus 2 on, bus 5 (mono target) on
    Dsp470OfCh(0).Assign.MtxSwMask = 0x0001;           // matrix 1 on
    auto* v = ShowView(0);
    EXPECT_TRUE(v->AuxPanel->MixEx[0]->BtnState());
    EXPECT_TRUE(v->AuxPanel->MixEx[1]->BtnState());
    EXPECT_TRUE(v->AuxMixPanel->MixEx[1]->BtnState());
    // Only the copy handed to the panels changed.
    EXPECT_EQ(+Dsp470OfCh(0).Assign.MixSwMask, 0x0001);

    // The odd member merges an odd bit downwards; a mono target takes nothing.
    Load(v, 1);
    EXPECT_TRUE(v->AuxPanel->MixEx[0]->BtnState());
    EXPECT_TRUE(v->AuxPanel->MixEx[4]->BtnState());
    EXPECT_FALSE(v->AuxPanel->MixEx[5]->BtnState());

    // A mono source: no merge.
    Dsp470OfCh(2).Assign.MixSwMask = 0x0001;
    Load(v, 2);
    EXPECT_TRUE(v->AuxPanel->MixEx[0]->BtnState());
    EXPECT_FALSE(v->AuxPanel->MixEx[1]->BtnState());
}

TEST_F(SingleInputTest, TheHeaderShowsTheChannelAndItsName) {
    auto* v = ShowView(4);
    EXPECT_EQ(v->KindChNum(), 5);
    EXPECT_EQ(v->ChSpin->Position(), 5);
    EXPECT_EQ(v->ChNameLabel->Caption(), UnicodeString("Channel 4"));
    EXPECT_TRUE(v->ChKindLabel->Visible());
    EXPECT_EQ(v->ChKindLabel->Caption(), UnicodeString("Input Ch."));
    EXPECT_FALSE(v->OutPatchLabel->Enabled());
    // The names are the first 17 characters of the long names.
    SetChName470(4, "x", "A very long channel name");
    v->SetChName(cur());
    EXPECT_EQ(v->ChNameLabel->Caption(), UnicodeString("A very long chann"));
    // Another channel's repaint changes nothing; this channel's reloads it.
    cur().PatchUnit.InputPatch[4] = 3;
    v->DrawModule(5);
    EXPECT_EQ(v->PatchInFocusIoNum(), 0);
    v->DrawModule(4);
    EXPECT_EQ(v->PatchInFocusIoNum(), 3);
    EXPECT_EQ(v->InPatchLabel->Caption(), UnicodeString("IN3:AD(MONO)"));
}

TEST_F(SingleInputTest, TheSpinChoosesAChannelWithinItsPage) {
    auto* v = ShowView(31);
    MouseClick(v->ChSpin->RightButton(), 5, 5);  // at Max 32: nothing
    EXPECT_TRUE(TakeEvents().empty());
    MouseClick(v->ChSpin->LeftButton(), 5, 5);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"ch 30"});
    EXPECT_EQ(v->ChNum(), 30);
    EXPECT_EQ(v->ChNameLabel->Caption(), UnicodeString("Channel 30"));

    // A typed number outside the spin's page is refused.
    v->ChSpin->Edit()->SetFocus();
    v->ChSpin->Edit()->SetText("40");
    KeyClick(form, Qt::Key_Return, "\r");
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(v->ChSpin->Position(), 31);
    v->ChSpin->Edit()->SetText("12");
    KeyClick(form, Qt::Key_Return, "\r");
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"ch 11"});

    // The second page runs over inputs 33-48.
    v->SetDisplayPart(2);
    EXPECT_EQ(v->ChSpin->Min(), 33);
    EXPECT_EQ(v->ChSpin->Max(), 48);
    v->SetDisplayPart(1);
    EXPECT_EQ(v->ChSpin->Min(), 1);
    EXPECT_EQ(v->ChSpin->Max(), 32);
}

TEST_F(SingleInputTest, ATypedNameIsCommittedAsItsFirstEightCharacters) {
    auto* v = ShowView(2);
    MouseDoubleClick(v, 210, 15);
    ASSERT_TRUE(v->ChNameEditing());
    ASSERT_TRUE(v->ChNameEdit->Visible());
    TypeName(v, "Twelve chars");
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"name Twelve c"});
    EXPECT_FALSE(v->ChNameEdit->Visible());
    EXPECT_EQ(v->ChNameLabel->Caption(), UnicodeString("Twelve c"));
    EXPECT_STREQ(TFmHV470SingleInputPanel::InputNames[2], "Twelve c");

    // Escape closes the edit and raises nothing.
    MouseDoubleClick(v, 210, 15);
    v->ChNameEdit->SelectAll();
    TypeText(form, "Other");
    KeyClick(form, Qt::Key_Escape);
    Pump();
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(v->ChNameEditing());
    EXPECT_EQ(v->ChNameLabel->Caption(), UnicodeString("Twelve c"));
}

// The operator's keys and clicks: the box opens on the whole name, so typing
// replaces it; a press elsewhere on the view (here the spin's arrow) is the
// box losing the focus, so the name is taken for the channel it was typed
// for before the channel changes. A channel change by the program closes
// the box without a name.
TEST_F(SingleInputTest, APressElsewhereTakesTheTypedNameBeforeTheChannelChanges) {
    auto* v = ShowView(2);
    MouseDoubleClick(v, 210, 15);
    ASSERT_TRUE(v->ChNameEdit->Focused());
    TypeText(form, "Unsaved");
    MouseClick(v->ChSpin->RightButton(), 5, 5);
    Pump();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"name Unsaved", "ch 3"}));
    EXPECT_STREQ(TFmHV470SingleInputPanel::InputNames[2], "Unsaved");
    EXPECT_FALSE(v->ChNameEditing());
    EXPECT_FALSE(v->ChNameEdit->Visible());

    MouseDoubleClick(v, 210, 15);
    TypeText(form, "Dropped");
    v->SetChNum(4);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(v->ChNameEditing());
    EXPECT_FALSE(v->ChNameEdit->Visible());
}

TEST_F(SingleInputTest, ALockBlocksTheNameEditAndTheSpin) {
    auto* v = ShowView(2);
    v->SetLocked(1);
    EXPECT_FALSE(v->EnabledActCh());
    EXPECT_EQ(v->ChSpin->GetLocked(), 1);
    MouseDoubleClick(v, 210, 15);
    EXPECT_FALSE(v->ChNameEditing());
    v->SetLocked(0);
    EXPECT_EQ(v->ChSpin->GetLocked(), 0);
    MouseDoubleClick(v, 210, 15);
    EXPECT_TRUE(v->ChNameEditing());
}

TEST_F(SingleInputTest, HidingReleasesTheOptionSwitches) {
    auto* v = ShowView(2);
    MouseClick(v->OptSwitch, 20, 10);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"opt on"});
    v->EqPanel->SwPanels[0]->SetBtnState(true);
    v->DNotchPanel->OptSwitch()->SetBtnState(true);
    v->SetVisible(false);
    EXPECT_FALSE(v->Visible());
    EXPECT_FALSE(v->OptSwitch->BtnState());
    EXPECT_FALSE(v->EqPanel->SwPanels[0]->BtnState());
    EXPECT_FALSE(v->DNotchPanel->OptSwitch()->BtnState());
    EXPECT_FALSE(v->AuxPanel->Visible());
}

// The idle steps after the start load the knob bitmaps and the text faces
// ahead of the first draw: a view drawn after them shows what one drawn
// before them showed, pixel for pixel, on either page of channels.
TEST_F(SingleInputTest, AViewDrawnAfterThePreparingStepsLooksAsOneDrawnBefore) {
    const struct { int ch, part; } cases[] = {{0, 1}, {9, 1}, {40, 2}};
    std::vector<QImage> before;
    for (const auto& c : cases) {
        auto* v = ShowView(c.ch, c.part);
        before.push_back(Grab(v));
        v->SetVisible(false);
    }
    const std::vector<std::function<void()>> steps = SingleViewPreparingSteps();
    ASSERT_FALSE(steps.empty());
    for (const auto& step : steps) step();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto* v = ShowView(cases[i].ch, cases[i].part);
        const QImage after = Grab(v);
        ASSERT_FALSE(after.isNull());
        EXPECT_EQ(ImageDifferences(before[i], after), "none") << "channel " << cases[i].ch;
        v->SetVisible(false);
    }
}

}  // namespace
