// The mono input strip: a fixture channel on all its controls, what shows by
// channel, layout, flags and stereo state, the events of its switches, and
// the D-NOTCH indicators.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Fader.h"
#include "Inputmodule.h"
#include "Levelmeter.h"
#include "ModuleFixture.h"
#include "ModuleSamples.h"
#include "Modulegraf.h"

namespace {

// Indexes into the strip's DataBars. The order must match that array, or the checks would read the
// wrong bar.
enum { kInput, kGain, kPan };
// Indexes into Switches, under the same condition as the bar indexes.
enum { kPhantom, kPhase, kHpf, kDNotch };

// Strips here are refreshed from one shared set of D-NOTCH states, which a test may edit between
// refreshes to move the indicators.
class InputModuleTest : public hvtest::ModuleBoardTest {
protected:
    TInputModule* Strip(unsigned char simpleMode, int ch) {
        auto* m = simpleMode == 1 ? new TInputModule(form) : new TInputModule(form, simpleMode);
        // The channel is set before the strip is placed, and Refresh later reads it back with
        // GetCH, so a test names its channel only once.
        m->SetCH(ch);
        Place(m, 10, 10);
        m->OnPhantomChange = Record(m, "+48");
        m->OnPhaseChange = Record(m, "PH");
        m->OnHpfChange = Record(m, "HPF");
        m->OnDNotchChange = Record(m, "DNOTCH");
        m->OnPflChange = Record(m, "PFL");
        m->OnDlyChange = Record(m, "DLY");
        return m;
    }
    // The defaults describe a mono channel with a delay. A test passes the flags only when it is
    // about stereo or a missing delay.
    void Refresh(TInputModule* m, const TModuleCHData_HV470& rec, bool stereo = false, bool delay = true) {
        m->SetChData(m->GetCH(), rec, dnotch, hvtest::SampleAssign470(), 0, stereo, delay);
    }
    GST_CMN_D_NOTCH_DATA_INFO_HV470 dnotch[4];
    // An override replaces the base SetUp, so it has to be called by hand, and it goes first.
    // Googletest builds a new fixture for each test, so edits to dnotch do not carry over.
    void SetUp() override {
        ModuleBoardTest::SetUp();
        hvtest::SampleDNotch470(dnotch);
    }
};

}  // namespace

TEST_F(InputModuleTest, AFixtureChannelReachesEveryControlWithoutAnEvent) {
    TInputModule* m = Strip(3, 3);
    TModuleCHData_HV470 rec = hvtest::SampleChData470(0);
    // The four fields get fixed values, with HPF off against +48 and phase on, so a switch fed
    // from a neighbour's field would show the wrong state.
    rec.IoInfo.Phantom = 1;
    rec.DspInfo.Phase = 1;
    rec.DspInfo.Eq.Peq.HpfSw = 0;
    rec.DspInfo.DlyPanBal = 9;
    Refresh(m, rec);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(m->ChNumber(), 3);
    EXPECT_EQ(m->MeterModule->Fader->Fader()->Position(), rec.DspInfo.FaderLevel);
    EXPECT_EQ(m->MeterModule->CHSwitch->BtnState(), rec.DspInfo.ChOn != 0);
    EXPECT_EQ(m->DataBars[kInput]->GetPosition(), rec.IoInfo.GaIns);
    EXPECT_EQ(m->DataBars[kGain]->GetPosition(), rec.DspInfo.GaGain);
    EXPECT_EQ(m->DataBars[kPan]->GetPosition(), 9);
    // EXPECT_EQ takes its arguments by reference. The unary plus hands it a promoted copy of the
    // value instead of the record's field itself.
    EXPECT_EQ(m->DlySwitch->Position(), +rec.DspInfo.Delay.DlyTime);
    EXPECT_TRUE(m->DlySwitch->BtnState());
    EXPECT_TRUE(m->Switches[kPhantom]->BtnState());
    EXPECT_TRUE(m->Switches[kPhase]->BtnState());
    EXPECT_FALSE(m->Switches[kHpf]->BtnState());
    EXPECT_TRUE(m->Switches[kDNotch]->BtnState());
    // The curves are the shared conversions of the record's parts.
    const TDynGrafAcc dyn = StripDynGrafAcc(rec.DspInfo.Dynamics, true);
    // Comparing the whole struct byte by byte covers each of its fields, so one added later needs
    // no new check here.
    EXPECT_EQ(std::memcmp(&m->DynGrafEx->DynGraf()->DynData(), &dyn, sizeof dyn), 0);
    // The second argument is the strip's channel, 3 in this test; the stereo test passes 4 for a
    // strip on channel 4.
    const TEqGrafAcc eq = StripEqGrafAcc(rec.DspInfo.Eq, 3);
    EXPECT_EQ(std::memcmp(&m->EqGrafEx->EqGraf->EqData(), &eq, sizeof eq), 0);
    EXPECT_TRUE(m->DynGrafEx->GrafSwitch()->BtnState());
    // The assign block shows the sends, the indicators the two active filters.
    EXPECT_EQ(m->AssignModule->Bars[0]->GetBtnState(), true);
    EXPECT_EQ(m->AssignModule->Bars[3]->DataBar()->Max(), 32);
    // The sample has the first two filters active, so labels 0 and 1 are lit and labels 2 and 3
    // are grey.
    const TColor lit[4] = {kDNotchLitColor, kDNotchLitColor, kDNotchOffColor, kDNotchOffColor};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m->NotchLabels[i]->Font()->Color(), lit[i]) << i;
    // The pan bar never shows; without a delay the DLY switch goes too.
    EXPECT_FALSE(m->DataBars[kPan]->Visible());
    // Only the delay argument changes from the first refresh, so the DLY switch disappearing can
    // have no other cause.
    Refresh(m, rec, false, false);
    EXPECT_FALSE(m->DlySwitch->Visible());
    EXPECT_FALSE(m->DataBars[kPan]->Visible());
    EXPECT_EQ(hvtest::PixelOf(m, 10, 85), 0x343431);  // gone from the picture as well
}

TEST_F(InputModuleTest, WhatShowsFollowsChannelLayoutFlagsAndStereo) {
    // One row of the visibility table. Input numbers in the names count from 1 while ch counts
    // from 0, so input 41 is ch 40 and input 25 is ch 24.
    struct Case {
        const char* name;
        unsigned char mode;
        int ch;
        bool phantomEnable, trimEnable, notchEnable, notchVisible, stereo, rev1, rev2;
        // +48, PH, HPF, D-NOTCH switch, INPUT, GAIN, NOTCH caption, indicators
        bool shown[8];
        const char* pan;
    };
    // On the HV470 rows the flags count: with notchEnable off the switch and caption go but the
    // indicators stay, while notchVisible off hides all three. The older rows leave the flags
    // false and still show +48 and INPUT, so that layout does not use them. Channel 29 is a reverb
    // return only with rev1 and channel 30 with rev2; the row for 29 with only rev2 set keeps its
    // input controls.
    const Case cases[] = {
        {"HV470 input", 3, 3, true, true, true, true, false, false, false, {1, 1, 1, 1, 1, 1, 1, 1}, "PAN"},
        {"HV470 flags off", 3, 3, false, false, true, true, false, false, false, {0, 1, 1, 1, 0, 1, 1, 1}, "PAN"},
        {"HV470 input 41", 3, 40, true, true, true, true, false, false, false, {1, 1, 1, 0, 1, 1, 0, 0}, "PAN"},
        {"HV470 notch off", 3, 3, true, true, false, true, false, false, false, {1, 1, 1, 0, 1, 1, 0, 1}, "PAN"},
        {"HV470 notch hidden", 3, 3, true, true, true, false, false, false, false, {1, 1, 1, 0, 1, 1, 0, 0}, "PAN"},
        {"HV470 stereo", 3, 3, true, true, true, true, true, false, false, {1, 1, 1, 0, 1, 1, 0, 0}, "PAN"},
        {"HV470 REV 1", 3, 64, true, true, false, true, false, false, false, {1, 0, 0, 0, 0, 0, 0, 0}, "PAN"},
        {"HV470 REV 2", 3, 65, true, true, false, true, false, false, false, {1, 0, 0, 0, 0, 0, 0, 0}, "PAN"},
        {"older input", 1, 5, false, false, false, false, false, false, false, {1, 1, 1, 1, 1, 1, 1, 1}, "PAN"},
        {"older stereo", 1, 5, false, false, false, false, true, false, false, {1, 1, 1, 0, 1, 1, 0, 0}, "BAL"},
        {"older input 25", 1, 24, false, false, false, false, false, false, false, {0, 1, 1, 0, 0, 1, 0, 0}, "PAN"},
        {"older reverb 1 return",
         1,
         29,
         false,
         false,
         false,
         false,
         false,
         true,
         false,
         {0, 0, 0, 0, 0, 0, 0, 0},
         "PAN"},
        {"older 29 without reverb",
         1,
         29,
         false,
         false,
         false,
         false,
         false,
         false,
         true,
         {0, 1, 1, 0, 0, 1, 0, 0},
         "PAN"},
        {"older reverb 2 return",
         1,
         30,
         false,
         false,
         false,
         false,
         false,
         false,
         true,
         {0, 0, 0, 0, 0, 0, 0, 0},
         "PAN"},
    };
    for (const Case& c : cases) {
        // Each row gets a new strip, so flags and layout from the row before cannot help it pass.
        TInputModule* m = Strip(c.mode, c.ch);
        m->SetPhantomEnable(c.phantomEnable);
        m->SetInputTrimEnable(c.trimEnable);
        m->SetNotchEnable(c.notchEnable);
        m->SetNotchVisible(c.notchVisible);
        m->SetReverb1(c.rev1);
        m->SetReverb2(c.rev2);
        // The refresh comes after the setters, so the state read below includes the flags, the
        // channel and the stereo argument together. The record is the same for each row and plays
        // no part in the differences.
        Refresh(m, hvtest::SampleChData470(0), c.stereo);
        const bool shown[8] = {m->Switches[kPhantom]->Visible(), m->Switches[kPhase]->Visible(),
                               m->Switches[kHpf]->Visible(),     m->Switches[kDNotch]->Visible(),
                               m->DataBars[kInput]->Visible(),   m->DataBars[kGain]->Visible(),
                               m->CaptionLabels[1]->Visible(),   m->NotchLabels[0]->Visible()};
        const char* names[8] = {"+48", "PH", "HPF", "D-NOTCH", "INPUT", "GAIN", "NOTCH", "indicators"};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(shown[i], c.shown[i]) << c.name << ": " << names[i];
        // The table value was compared with label 0 only; this loop makes the other labels follow
        // it, so the indicators show or hide as a group.
        for (TLabel* l : m->NotchLabels) EXPECT_EQ(l->Visible(), c.shown[7]) << c.name;
        // The caption turns to BAL only for a stereo channel on the older layout; the HV470 stereo
        // row keeps PAN.
        EXPECT_EQ(m->DataBars[kPan]->GetCaption(), c.pan) << c.name;
        // The assign block's mode depends on the layout alone: 3 for HV470 and 0 for the older
        // one, whatever the channel.
        EXPECT_EQ(m->AssignModule->Mode(), c.mode == 3 ? 3 : 0) << c.name;
        EXPECT_EQ(m->AssignModule->Caption(), "BUS") << c.name;
        // The next row's strip goes to the same place on the form, so this one is removed first.
        delete m;
    }
}

TEST_F(InputModuleTest, EveryOperatorSwitchRaisesItsEventWithTheStripAsSender) {
    TInputModule* m = Strip(3, 3);
    // On the HV470 layout the +48 switch is hidden without this flag, and the click below needs it
    // on screen.
    m->SetPhantomEnable(true);
    Refresh(m, hvtest::SampleChData470(0));
    hvtest::MouseClick(m->Switches[kPhantom], 9, 6);
    hvtest::MouseClick(m->Switches[kPhase], 9, 6);
    hvtest::MouseClick(m->Switches[kHpf], 9, 6);
    hvtest::MouseClick(m->Switches[kDNotch], 9, 6);
    // The delay control is a compound one, so the click has to go to the button inside it.
    hvtest::MouseClick(m->DlySwitch->BtnSwitch, 9, 6);
    // The states shown before: +48 off (seed 0 has it on: 0 % 3 == 0), phase off, HPF on, D-NOTCH on, DLY on.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"+48 off", "PH on", "HPF off", "DNOTCH off", "DLY off"}));
    // The children's own events are raised by the children.
    std::vector<std::string> seen;
    // Each handler compares the sender with the child it was bound to and logs a question mark on
    // a mismatch. The final comparison therefore checks the order and the sender at once.
    m->AssignModule->OnGroup2Change = [&](IHvBase* s, bool) { seen.push_back(s == m->AssignModule ? "assign" : "?"); };
    m->MeterModule->OnCHOnOffChange = [&](IHvBase* s, bool) { seen.push_back(s == m->MeterModule ? "on" : "?"); };
    m->DynGrafEx->OnDynChange = [&](IHvBase* s, bool) { seen.push_back(s == m->DynGrafEx ? "dyn" : "?"); };
    m->EqGrafEx->OnEqChange = [&](IHvBase* s, bool) { seen.push_back(s == m->EqGrafEx ? "eq" : "?"); };
    hvtest::MouseClick(m->AssignModule->Bars[1]->BtnSwitch(), 9, 6);
    hvtest::MouseClick(m->MeterModule->CHSwitch, 10, 10);
    hvtest::MouseClick(m->DynGrafEx->GrafSwitch(), 9, 6);
    hvtest::MouseClick(m->EqGrafEx->GrafSwitch(), 9, 6);
    EXPECT_EQ(seen, (std::vector<std::string>{"assign", "on", "dyn", "eq"}));
    EXPECT_TRUE(TakeEvents().empty());  // OnPflChange among them: nothing raises it

    // A locked strip takes no clicks.
    m->SetLocked(1);
    // This same switch reported a click earlier in the test, so silence now can only come from the
    // lock.
    hvtest::MouseClick(m->Switches[kPhase], 9, 6);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(InputModuleTest, IndicatorsStayGreyWhileTheDNotchSwitchIsOffAndFollowTheStates) {
    TInputModule* m = Strip(3, 3);
    TModuleCHData_HV470 rec = hvtest::SampleChData470(0);
    // The filter states still hold two active entries. Only the switch is off, and that alone must
    // keep the four labels grey.
    rec.DspInfo.DNotch.DnotchSw = 0;
    Refresh(m, rec);
    for (TLabel* l : m->NotchLabels) EXPECT_EQ(l->Font()->Color(), kDNotchOffColor);
    rec.DspInfo.DNotch.DnotchSw = 1;
    Refresh(m, rec);
    EXPECT_EQ(m->NotchLabels[0]->Font()->Color(), kDNotchLitColor);
    // The meter path refreshes them alone; the label's pixels follow.
    dnotch[0].DNotchState = 3;
    dnotch[3].DNotchState = 1;
    m->RefreshDNotch(dnotch);
    EXPECT_EQ(m->NotchLabels[0]->Font()->Color(), kDNotchOffColor);
    EXPECT_EQ(m->NotchLabels[3]->Font()->Color(), kDNotchLitColor);
    // Orange digits are red far above blue; grey ones are not.
    auto orange = [&](int left) {
        int found = 0;
        for (int x = left; x < left + 9; ++x)
            for (int y = 232; y < 242; ++y) {
                TColor c = hvtest::PixelOf(m, x, y);
                found += GetRValue(c) - GetBValue(c) > 60;
            }
        return found > 0;
    };
    // The window at 1 belongs to label 0, just turned grey, and the one at 37 to label 3, just
    // lit.
    EXPECT_FALSE(orange(1));
    EXPECT_TRUE(orange(37));
}

TEST_F(InputModuleTest, AChannelTurningStereoIsLaidOutAtOnce) {
    TInputModule* m = Strip(3, 3);
    Refresh(m, hvtest::SampleChData470(0), false);
    EXPECT_TRUE(m->Switches[kDNotch]->Visible());
    // The record and channel are the same as before. Only the stereo argument differs, and that
    // has to trigger a layout inside SetChData; otherwise the D-NOTCH switch would stay on a
    // stereo channel.
    Refresh(m, hvtest::SampleChData470(0), true);
    EXPECT_TRUE(m->StereoCh());
    EXPECT_FALSE(m->Switches[kDNotch]->Visible());
    // The change is tested in the other direction too, since the switch must come back once the
    // channel is mono.
    Refresh(m, hvtest::SampleChData470(0), false);
    EXPECT_TRUE(m->Switches[kDNotch]->Visible());
}

TEST_F(InputModuleTest, SetChNumberLaysOutOnlyOnAChange) {
    TInputModule* m = Strip(3, 3);
    m->SetChNumber(3);
    m->SetCH(40);  // the view moves the channel; the layout waits for a re-layout
    m->SetChNumber(3);
    // The switch is still visible, so neither moving the channel to 40 nor repeating number 3 has
    // left the strip laid out for channel 40.
    EXPECT_TRUE(m->Switches[kDNotch]->Visible());
    // This time the number differs, so the strip is laid out for channel 40, where the HV470
    // layout has no D-NOTCH switch.
    m->SetChNumber(40);
    EXPECT_FALSE(m->Switches[kDNotch]->Visible());
}

TEST_F(InputModuleTest, TheOwnerOnlyStripIsTheOlderLayoutThroughout) {
    // Mode 1 uses the constructor that takes only the owner. The checks below follow the mode into
    // the children, because a child built for the other layout would show records on the wrong
    // scale.
    TInputModule* m = Strip(1, 3);
    EXPECT_EQ(m->SimpleMode, 1);
    EXPECT_FALSE(m->InsEnable());
    EXPECT_EQ(m->AssignModule->SimpleMode, 1);
    EXPECT_EQ(m->MeterModule->SimpleMode, 1);
    EXPECT_EQ(m->MeterModule->Fader->GetCOMPENTTYPE(), -1);
    EXPECT_EQ(m->DynGrafEx->SimpleMode(), 1);
    EXPECT_EQ(m->DataBars[kGain]->SimpleMode(), 1);
    // An HV470 strip beside it shows that the values above belong to the layout and are not common
    // defaults.
    TInputModule* n = Strip(3, 3);
    EXPECT_TRUE(n->InsEnable());
    EXPECT_TRUE(n->NotchEnable());
    EXPECT_TRUE(n->NotchVisible());
    EXPECT_TRUE(n->IsMono());
    EXPECT_EQ(n->MeterModule->Fader->GetCOMPENTTYPE(), 198);
    EXPECT_EQ(n->DataBars[kGain]->SimpleMode(), 3);
    // Each family's fader row: data values on the older page.
    Refresh(n, hvtest::SampleChData470(0));
    EXPECT_FALSE(n->MeterModule->Fader->LevelMeter()->IsDataValue());
    TModuleCHData old = hvtest::SampleChDataOld(0);
    // The older overload has its own state type. The braces set the four entries to zero, so
    // nothing undefined is read.
    GST_CMN_D_NOTCH_DATA_INFO oldNotch[4] = {};
    m->SetChData(3, old, oldNotch, hvtest::SampleAssignOld(0), 0, false, true);
    EXPECT_TRUE(m->MeterModule->Fader->LevelMeter()->IsDataValue());
    EXPECT_EQ(m->MeterModule->Fader->Fader()->Position(), old.DspInfo.FaderLevel);
    // The conversion of an older EQ record takes no channel, unlike the HV470 one used earlier.
    const TEqGrafAcc eq = StripEqGrafAcc(old.DspInfo.Eq);
    EXPECT_EQ(std::memcmp(&m->EqGrafEx->EqGraf->EqData(), &eq, sizeof eq), 0);
}
