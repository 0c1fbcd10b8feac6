// The single input view of the older family: the Type and record each panel
// gets for a table of HV680 and HV180 channels, the header's channel
// choice by spin, typed number and kind combo, and the name edit.
#include <gtest/gtest.h>

#include "OldViewTest.h"

using namespace hvtest;

namespace {

// Channel numbers here count from 0, so Load(v, 5) shows IN 6. A test alters the images behind
// Cur(), Meter(), Sys() and Sys2(), calls Load again and looks at what the panels then show;
// events gathers what the view reports in between.
class OldSingleInputTest : public OldViewTest {
protected:
    void SetUp() override {
        OldViewTest::SetUp();
        // 255 in an entry means that it names no channel, so a test that wants a DELAY source sets
        // its own entry.
        std::memset(Sys2().DelaySource, 255, sizeof Sys2().DelaySource);
    }
    // The view in HV680 (1) or HV180 (2) mode, shown and recording its events.
    TSingleInputPanel* Make(unsigned char mode) {
        auto* v = new TSingleInputPanel(form);
        v->SetSimpleMode(mode);
        ShowSingle(v);
        // The handlers come after the view is shown, so events holds nothing raised while it was
        // being set up.
        v->OnChNumChange = [this](IHvBase*, int ch) { events.push_back("ch " + std::to_string(ch)); };
        v->OnChNameChange = [this](IHvBase*, AnsiString name) { events.push_back("name " + Text(name)); };
        return v;
    }
    void Load(TSingleInputPanel* v, int ch) { v->SetInputChData(ch, Cur(), Meter(), Sys(), Sys2()); }
};

TEST_F(OldSingleInputTest, Hv680PanelTypesFollowChannelStereoAndReverbModes) {
    struct Case {
        int ch;
        bool stereo, rev1, rev2;
        int gain, delay, aux, dnotch, main;
    };
    // Inputs 28 and 29 go with the first reverb, 30 and 31 with the second: gain type 5 marks an
    // input whose own reverb is on. The aux type also depends on the other one: with rev1 alone,
    // 28 gets 2 and 30 gets 5; with both on, 29 and 30 get 3. D-NOTCH type 0 is left to mono
    // inputs below 24, so the linked channel 4 gets 1.
    const Case cases[] = {
        {0, false, false, false, 0, 2, 0, 0, 0},  {4, true, false, false, 0, 3, 0, 1, 0},
        {23, false, false, false, 0, 2, 0, 0, 0}, {24, false, false, false, 1, 2, 0, 1, 0},
        {28, false, false, false, 1, 2, 0, 1, 0}, {28, false, true, false, 5, 2, 2, 1, 0},
        {29, false, true, true, 5, 2, 3, 1, 0},   {29, false, false, true, 1, 2, 4, 1, 0},
        {30, false, true, false, 1, 2, 5, 1, 0},  {31, false, false, true, 5, 2, 1, 1, 0},
        {30, false, true, true, 5, 2, 3, 1, 0},   {40, false, false, false, 4, 4, 6, 1, 1},
    };
    auto* v = Make(1);
    for (const Case& c : cases) {
        // A new image for each row keeps the stereo links and reverb modes of earlier rows out of
        // this one; the DELAY sources are filled again after it, as in SetUp.
        MakeOldViewImage(1);
        std::memset(Sys2().DelaySource, 255, sizeof Sys2().DelaySource);
        if (c.stereo) MakeStereoOld(c.ch);
        SetReverbs(c.rev1, c.rev2);
        Load(v, c.ch);
        SCOPED_TRACE("channel " + std::to_string(c.ch) + (c.rev1 ? " rev1" : "") + (c.rev2 ? " rev2" : ""));
        EXPECT_EQ(v->GainPanel->Type(), c.gain);
        EXPECT_EQ(v->DlyPanel->Type(), c.delay);
        EXPECT_EQ(v->AuxPanel->Type(), c.aux);
        EXPECT_EQ(v->DNotchPanel->Type(), c.dnotch);
        EXPECT_EQ(v->AssignPanel->Type(), c.main);
        EXPECT_EQ(v->DlyAssignPanel->Type(), 4) << "no DELAY source";
        EXPECT_EQ(v->GainPanel->ChNumber(), c.ch);
        EXPECT_TRUE(v->AuxPanel->Visible());
        EXPECT_FALSE(v->OutputPanel->Visible());
    }
}

TEST_F(OldSingleInputTest, DynamicsEqAndDelayAssignmentFollowTheirBytes) {
    auto* v = Make(1);
    Dsp(7).Eq.EqMode = 1;
    SetCurByte(19274, 1);
    // The entry's value is the channel: once entry 3 names channel 7, that channel has a DELAY
    // source and its assign panel leaves type 4.
    Sys2().DelaySource[3] = 7;
    SetCurByte(19210, 1);
    Load(v, 7);
    EXPECT_EQ(v->EqPanel->Type(), 1);
    EXPECT_EQ(v->DynPanel->Type(), 1);
    EXPECT_EQ(v->DlyAssignPanel->Type(), 1);
    SetCurByte(19210, 0);
    SetCurByte(19274, 0);
    Load(v, 7);
    EXPECT_EQ(v->DlyAssignPanel->Type(), 0);
    EXPECT_EQ(v->DynPanel->Type(), 0);
}

TEST_F(OldSingleInputTest, StereoSourceToStereoBusPairShowsThePartnerOnWithoutWritingTheRecord) {
    auto* v = Make(1);
    MakeStereoOld(4);
    // Bus n is channel 31 + n, so 32 links buses 1 and 2, which are MixEx[0] and MixEx[1].
    MakeStereoOld(32);  // buses 1 and 2
    // Each mask has one bit set, so a second lamp can only come from the pairing. Channel 4 has
    // bus 1 alone and channel 5 bus 2 alone; channel 6 has the same mask as 4 but no stereo link.
    Dsp(4).Assign.MixSwMask = 0x0001;
    Dsp(5).Assign.MixSwMask = 0x0002;
    Dsp(6).Assign.MixSwMask = 0x0001;
    Load(v, 4);
    EXPECT_TRUE(v->AuxPanel->MixEx[0]->BtnState());
    EXPECT_TRUE(v->AuxPanel->MixEx[1]->BtnState()) << "even channel, even bus: the partner follows";
    // The unary plus hands the macro a plain value instead of a reference to the record's field.
    EXPECT_EQ(+Dsp(4).Assign.MixSwMask, 0x0001) << "only the copy changes";
    Load(v, 5);
    EXPECT_TRUE(v->AuxPanel->MixEx[0]->BtnState()) << "odd channel, odd bus: the partner follows";
    Load(v, 6);  // a mono source keeps its bits
    EXPECT_TRUE(v->AuxPanel->MixEx[0]->BtnState());
    EXPECT_FALSE(v->AuxPanel->MixEx[1]->BtnState());
}

TEST_F(OldSingleInputTest, ReverbModesKeepBuses13And14FromBeingAPair) {
    auto* v = Make(1);
    MakeStereoOld(44);  // buses 13 and 14
    // Level and pan get different values to tell which one the knob shows. Buses 13 and 14 have
    // send indexes 12 and 13, and the pan is kept once per pair, at 12 / 2 = 6.
    Dsp(2).Assign.AuxSendLevel[13] = 100;
    Dsp(2).Assign.AuxSendPan[6] = 20;
    Load(v, 2);
    EXPECT_EQ(v->AuxPanel->MixEx[13]->KnobPos(), 20) << "a linked bus pair: the second send is the pan";
    // One reverb mode is enough to undo the pair, though the link of channel 44 is still set; the
    // knob then shows the position worked out from level 100.
    SetReverbs(true, false);
    Load(v, 2);
    EXPECT_EQ(v->AuxPanel->MixEx[13]->KnobPos(), v->AuxPanel->MixEx[13]->KnobLvlToKnobPos(100));
}

TEST_F(OldSingleInputTest, MainSendOfAStereoOddChannelIsTheRightAssign) {
    auto* v = Make(1);
    MakeStereoOld(10);
    // Left and right are set opposite to each other, so a switch that read the wrong one of the
    // two would show the wrong state.
    for (int ch : {10, 11, 12}) {
        Dsp(ch).Assign.MainLAssign = ch == 12 ? 1 : 0;
        Dsp(ch).Assign.MainRAssign = ch == 12 ? 0 : 1;
    }
    // Channel 10 now has both assigns on. When channel 11 later loses its right one and the switch
    // goes off, this shows that the partner's record is not consulted.
    Dsp(10).Assign.MainLAssign = 1;
    Load(v, 11);
    EXPECT_TRUE(v->AssignPanel->MainSwitch->BtnState()) << "byte 120";
    Dsp(11).Assign.MainRAssign = 0;
    Load(v, 11);
    EXPECT_FALSE(v->AssignPanel->MainSwitch->BtnState());
    Load(v, 12);  // mono: byte 119
    EXPECT_TRUE(v->AssignPanel->MainSwitch->BtnState());
}

TEST_F(OldSingleInputTest, DNotchLampsShowTheMeterRecordOnlyForMonoInputs1To24) {
    auto* v = Make(1);
    // All three channels get the same switch and meter state, so any difference in the lamps comes
    // from the channel's number or its stereo link.
    for (int ch : {3, 24, 5}) {
        Dsp(ch).DNotch.DnotchSw = 1;
        Meter().DNotchData[ch][0].DNotchState = 2;
    }
    Load(v, 3);
    // The lamps are compared with each other, not with fixed colours: unequal means the meter
    // state is shown, equal means it is not.
    EXPECT_NE(v->DNotchPanel->Lamp(0)->Font()->Color(), v->DNotchPanel->Lamp(1)->Font()->Color());
    Load(v, 24);
    EXPECT_EQ(v->DNotchPanel->Lamp(0)->Font()->Color(), v->DNotchPanel->Lamp(1)->Font()->Color())
        << "input 25 has no D-NOTCH data";
    MakeStereoOld(4);
    Load(v, 5);
    EXPECT_EQ(v->DNotchPanel->Type(), 1);
    EXPECT_EQ(v->DNotchPanel->Lamp(0)->Font()->Color(), v->DNotchPanel->Lamp(1)->Font()->Color());
}

TEST_F(OldSingleInputTest, Hv680SpinStepsAndTypedNumbersChooseInputs) {
    auto* v = Make(1);
    Load(v, 5);
    EXPECT_EQ(v->KindChNum, 6);
    EXPECT_EQ(Text(v->ChNameLabel), "IN 6");
    EXPECT_TRUE(v->ChKindLabel->Visible());
    EXPECT_FALSE(v->ChKindCombo->Visible());
    // A spin step hands over the new position, which counts from 1: position 7 is channel 6. A
    // typed number is instead put into the spin first and read from there by OnEditChNumChange.
    v->SpinPosChange(v->ChSpin, 7);
    EXPECT_EQ(v->ChNum(), 6);
    EXPECT_EQ(v->GetCH(), 6);
    EXPECT_EQ(Text(v->ChNameLabel), "IN 7");
    v->ChSpin->SetPosition(32);
    v->OnEditChNumChange(v->ChSpin);
    EXPECT_EQ(v->ChNum(), 31);
    EXPECT_EQ(v->ChSpin->Position(), 32);
    v->OnEditChNumChange(v->ChSpin);  // the same number again: nothing
    // Load itself reports nothing: channel 5 is not in the list, only the two changes made through
    // the header.
    EXPECT_EQ(events, (std::vector<std::string>{"ch 6", "ch 31"}));
}

TEST_F(OldSingleInputTest, Hv180WithoutExtInListsEightKindsAndStepsThroughTheOutputs) {
    MakeHv180ViewImage();
    auto* v = Make(2);
    Load(v, 0);
    EXPECT_TRUE(v->ChKindCombo->Visible());
    EXPECT_FALSE(v->ChKindLabel->Visible());
    ASSERT_EQ(v->ChKindCombo->GetItems()->Count(), 8);
    EXPECT_EQ(v->ChKindCombo->GetItems()->Strings(2).ToUtf8(), "MAIN1");
    v->ChKindCombo->SetItemIndex(2);
    v->OnChKindComboChange(v->ChKindCombo);
    EXPECT_EQ(v->ChNum(), 68);
    EXPECT_EQ(v->KindChNum, 11);
    EXPECT_EQ(v->ChSpin->Position(), 11);
    EXPECT_EQ(Text(v->ChNameLabel), "MAIN1");
    struct Step {
        int pos, ch;
        const char* name;
    };
    // Positions do not follow channel numbers: SUB is channel 71 but comes last, after REV at 75.
    // Position 16 is the end of the list, and larger ones stay on SUB.
    for (const Step& s : {Step{12, 70, "MONO1"}, Step{13, 72, "MAIN2"}, Step{14, 74, "MONO2"}, Step{15, 75, "REV"},
                          Step{16, 71, "SUB"}, Step{17, 71, "SUB"}, Step{20, 71, "SUB"}}) {
        v->SpinPosChange(v->ChSpin, s.pos);
        EXPECT_EQ(v->ChNum(), s.ch) << s.pos;
        EXPECT_EQ(Text(v->ChNameLabel), s.name) << s.pos;
    }
}

TEST_F(OldSingleInputTest, Hv180StereoInputsShareOneSpinPosition) {
    MakeHv180ViewImage();
    auto* v = Make(2);
    struct Case {
        int ch, pos;
        const char* text;
        const char* name;
    };
    // KindChNum counts through all kinds, while the spin's text counts within one: channels 8 and
    // 9 are both position 9, shown as "1". A kind with a single channel, such as REV, shows "-".
    for (const Case& c : {Case{8, 9, "1", "ST 1"}, Case{9, 9, "1", "ST 1"}, Case{10, 10, "2", "ST 2"},
                          Case{11, 10, "2", "ST 2"}, Case{3, 4, "4", "IN 4"}, Case{75, 15, "-", "REV"}}) {
        Load(v, c.ch);
        EXPECT_EQ(v->KindChNum, c.pos) << c.ch;
        EXPECT_EQ(Text(v->ChSpin->Editstr()), c.text) << c.ch;
        EXPECT_EQ(Text(v->ChNameLabel), c.name) << c.ch;
    }
    // Choosing a kind goes to its first channel, here from REV to the first half of ST 1.
    v->ChKindCombo->SetItemIndex(1);
    v->OnChKindComboChange(v->ChKindCombo);
    EXPECT_EQ(v->ChNum(), 8);
}

TEST_F(OldSingleInputTest, Hv180TypedNumbersFollowTheKind) {
    MakeHv180ViewImage();
    auto* v = Make(2);
    Load(v, 68);  // MAIN1
    // A typed number counts within the kind, and MAIN1 has no second channel.
    v->ChSpin->SetPosition(2);
    v->OnEditChNumChange(v->ChSpin);
    EXPECT_EQ(v->ChNum(), 68);
    EXPECT_EQ(v->ChSpin->Position(), 11) << "refused: the spin goes back";
    Load(v, 72);  // MAIN2
    v->ChSpin->SetPosition(2);
    v->OnEditChNumChange(v->ChSpin);
    EXPECT_EQ(v->ChNum(), 72);
    // Here 2 means ST 2, which is channel 10 at position 8 + 2 = 10, not position 2 of the whole
    // list.
    Load(v, 8);  // ST IN
    v->ChSpin->SetPosition(2);
    v->OnEditChNumChange(v->ChSpin);
    EXPECT_EQ(v->ChNum(), 10);
    EXPECT_EQ(v->KindChNum, 10);
    // The two refused numbers raised no event.
    EXPECT_EQ(events, (std::vector<std::string>{"ch 10"}));
}

TEST_F(OldSingleInputTest, Hv180ExtInCardAddsTheKindAndMovesTheOutputs) {
    MakeHv180ViewImage();
    SetCard(0, 3, 2);
    auto* v = Make(2);
    Load(v, 13);
    EXPECT_EQ(v->ChKindCombo->GetItems()->Count(), 9);
    EXPECT_EQ(v->ChKindCombo->GetItemIndex(), 2);
    // EXT IN starts at position 11 with channel 12, so channel 13 is at 12 and reads "2".
    EXPECT_EQ(v->KindChNum, 12);
    EXPECT_EQ(Text(v->ChSpin->Editstr()), "2");
    Load(v, 71);
    // Without the card SUB is at 16; the four EXT IN positions push it to 20.
    EXPECT_EQ(v->KindChNum, 20);
    SetCard(0, 3, 3);  // the card with another function: no EXT IN
    Load(v, 71);
    EXPECT_EQ(v->KindChNum, 16);
    // Slot 0 is emptied first, so that only the card in slot 1 could still add the kind.
    SetCard(0, 0, 0);
    SetCard(1, 3, 2);  // only slot 0 counts
    Load(v, 71);
    EXPECT_EQ(v->ChKindCombo->GetItems()->Count(), 8);
}

TEST_F(OldSingleInputTest, Hv180PanelTypesByChannel) {
    MakeHv180ViewImage();
    SetCurByte(19210, 1);
    struct Case {
        int ch, gain, dyn, delay, output, dnotch;
    };
    // Channel 12 is loaded although this image has no EXT IN card: the types go by the channel
    // number, not by the kinds on offer.
    const Case cases[] = {
        {0, 0, 0, 2, 0, 0},  {8, 2, 0, 3, 1, 1},  {12, 1, 0, 2, 0, 1},
        {68, 4, 2, 1, 3, 1}, {70, 4, 2, 1, 3, 1}, {75, 4, 2, 1, 2, 1},
    };
    auto* v = Make(2);
    for (const Case& c : cases) {
        Load(v, c.ch);
        SCOPED_TRACE(c.ch);
        EXPECT_EQ(v->GainPanel->Type(), c.gain);
        EXPECT_EQ(v->DynPanel->Type(), c.dyn);
        EXPECT_EQ(v->DlyPanel->Type(), c.delay);
        EXPECT_EQ(v->OutputPanel->Type(), c.output);
        EXPECT_EQ(v->DNotchPanel->Type(), c.dnotch);
        EXPECT_EQ(v->AssignPanel->Type(), 1);
        EXPECT_TRUE(v->OutputPanel->Visible());
        EXPECT_FALSE(v->AuxPanel->Visible());
    }
}

TEST_F(OldSingleInputTest, Hv180ReverbAssignmentComesFromChannel76) {
    MakeHv180ViewImage();
    auto* v = Make(2);
    Dsp(75).Assign.MixSwMask = 0x00;
    Dsp(76).Assign.MixSwMask = 0xFF;
    Load(v, 75);
    int on = 0;
    for (int n = 0; n < TOutputPanel::kDestinations; ++n) on += v->OutputPanel->Switch(n)->BtnState();
    EXPECT_GT(on, 0) << "the reverb's assignment lives in channel 76's record";
    // The masks are swapped for the second half: the first shows that record 76 is read, this one
    // that record 75 is not.
    Dsp(76).Assign.MixSwMask = 0x00;
    Dsp(75).Assign.MixSwMask = 0xFF;
    Load(v, 75);
    for (int n = 0; n < TOutputPanel::kDestinations; ++n) EXPECT_FALSE(v->OutputPanel->Switch(n)->BtnState()) << n;
}

TEST_F(OldSingleInputTest, NameEditCommitsIntoTheTableTheHeaderReads) {
    auto* v = Make(1);
    Load(v, 2);
    MouseDoubleClick(v->ChNameLabel, 20, 8);
    ASSERT_TRUE(v->ChNameEditing());
    EXPECT_TRUE(v->ChNameEdit->Visible());
    EXPECT_EQ(v->ChNameEdit->Text().ToUtf8(), "IN 3");
    v->ChNameEdit->SetText("VOCAL1");  // six characters: five are kept
    KeyClick(form, Qt::Key_Return, "\r");
    EXPECT_FALSE(v->ChNameEditing());
    EXPECT_FALSE(v->ChNameEdit->Visible());
    EXPECT_EQ(Text(v->ChNameLabel), "VOCAL");
    // The table is static, so a name entered here outlives the view.
    EXPECT_STREQ(TSingleInputPanel::Hv680InputNames[2], "VOCAL");
    MouseDoubleClick(v->ChNameLabel, 20, 8);
    KeyClick(form, Qt::Key_Escape);
    EXPECT_FALSE(v->ChNameEditing());
    // Escape closes the second edit without an event.
    EXPECT_EQ(events, (std::vector<std::string>{"name VOCAL"}));
}

TEST_F(OldSingleInputTest, Hv180NameOfAnOutputGoesToItsOwnEntry) {
    MakeHv180ViewImage();
    auto* v = Make(2);
    Load(v, 72);
    MouseDoubleClick(v->ChNameLabel, 20, 8);
    v->ChNameEdit->SetText("STAGE");
    KeyClick(form, Qt::Key_Return, "\r");
    // The table keeps the four EXT IN entries even without the card: MAIN2 is at position 13 here,
    // yet its entry is 12 + 4 = 16.
    EXPECT_STREQ(TSingleInputPanel::Hv180ChNames[16], "STAGE");
    EXPECT_STREQ(TSingleInputPanel::Hv680InputNames[0], "IN 1") << "the HV680 table is not the HV180's";
    Load(v, 72);
    EXPECT_EQ(Text(v->ChNameLabel), "STAGE");
}

TEST_F(OldSingleInputTest, LockBlocksTheNameEditAndTheSpin) {
    auto* v = Make(1);
    Load(v, 2);
    v->SetLocked(1);
    EXPECT_FALSE(v->EnabledActCh());
    EXPECT_TRUE(v->ChSpin->GetLocked());
    MouseDoubleClick(v->ChNameLabel, 20, 8);
    EXPECT_FALSE(v->ChNameEditing());
    v->SetLocked(0);
    EXPECT_TRUE(v->EnabledActCh());
    EXPECT_FALSE(v->ChSpin->GetLocked());
}

TEST_F(OldSingleInputTest, SetChNameTakesTheChannelNamesOfEachModel) {
    SetChNameOld(2, "KICK");
    auto* v = Make(1);
    v->SetChName(&Cur());
    EXPECT_STREQ(TSingleInputPanel::Hv680InputNames[2], "KICK");
    Load(v, 2);
    EXPECT_EQ(Text(v->ChNameLabel), "KICK");
    MakeHv180ViewImage();
    SetChNameOld(10, "PIANO");
    SetChNameOld(71, "SUBW");
    // The mode has to be set before SetChName, as it decides which of the two tables is filled.
    v->SetSimpleMode(2);
    v->SetChName(&Cur());
    // Both halves of a stereo input share an entry: channel 10 is ST 2, position 10, entry 9. SUB
    // is the last entry, 19.
    EXPECT_STREQ(TSingleInputPanel::Hv180ChNames[9], "PIANO");
    EXPECT_STREQ(TSingleInputPanel::Hv180ChNames[19], "SUBW");
}

TEST_F(OldSingleInputTest, RepaintsReachOnlyTheChannelShown) {
    auto* v = Make(1);
    Load(v, 2);
    // Both records change alike, and DynPanel's byte further down serves whichever channel is
    // shown. Type 0 after a call for channel 3 therefore means that the call was ignored, not that
    // there was nothing new to show.
    Dsp(2).Eq.EqMode = 1;
    Dsp(3).Eq.EqMode = 1;
    v->DrawEqPanel(3);
    EXPECT_EQ(v->EqPanel->Type(), 0);
    v->DrawEqPanel(2);
    EXPECT_EQ(v->EqPanel->Type(), 1);
    SetCurByte(19274, 1);
    v->DrawModule(3);
    EXPECT_EQ(v->DynPanel->Type(), 0);
    v->DrawModule(2);
    EXPECT_EQ(v->DynPanel->Type(), 1);
}

TEST_F(OldSingleInputTest, HidingReleasesTheOptionSwitches) {
    auto* v = Make(1);
    Load(v, 2);
    // One switch is pressed in the header, one in the dynamics panel and one in the EQ panel, as
    // hiding has to reach all three places.
    v->OptSwitch->SetBtnState(true);
    v->DynPanel->LibSwitch->SetBtnState(true);
    v->EqPanel->SwPanels[1]->SetBtnState(true);
    v->SetVisible(false);
    EXPECT_FALSE(v->Visible());
    EXPECT_FALSE(v->OptSwitch->BtnState());
    EXPECT_FALSE(v->DynPanel->LibSwitch->BtnState());
    EXPECT_FALSE(v->EqPanel->SwPanels[1]->BtnState());
    EXPECT_FALSE(v->AuxPanel->Visible());
}

}  // namespace
