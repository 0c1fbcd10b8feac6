// The stereo input strip: each side's record on its own controls, what
// shows by channel, layout and flags, each side's D-NOTCH indicators, the
// events of its nine switches, and the channel that moves the children.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fader.h"
#include "Inputstmodule.h"
#include "ModuleFixture.h"
#include "ModuleSamples.h"
#include "Modulegraf.h"

namespace {

// Indexes into DataBars: two input bars, one per side, then a gain bar and a pan bar that the pair
// shares.
enum { kInputL, kInputR, kGain, kPan };
// Indexes into Switches. The names and events in Strip follow this same order, so all three have
// to be changed together.
enum { kPhantomL, kPhaseL, kPhantomR, kPhaseR, kHpf, kDNotchL, kDNotchR };

class InputSTModuleTest : public hvtest::ModuleBoardTest {
protected:
    void SetUp() override {
        // The base part runs first, then both sides get the same sample states. A difference
        // between left and right indicators must then come from the switches or from a test's own
        // edit.
        ModuleBoardTest::SetUp();
        hvtest::SampleDNotch470(dnotchL);
        hvtest::SampleDNotch470(dnotchR);
    }
    TInputSTModule* Strip(unsigned char simpleMode) {
        auto* m = simpleMode == 1 ? new TInputSTModule(form) : new TInputSTModule(form, simpleMode);
        Place(m, 10, 10);
        const char* names[7] = {"+48L", "PHL", "+48R", "PHR", "HPF", "DNOTCHL", "DNOTCHR"};
        // Pointers to the strip's event members, so that one loop can bind them. Entry i belongs
        // to name i, and a swap in one list alone would log events under the wrong name.
        TModuleSwitchEvent TInputSTModule::*events[7] = {
            &TInputSTModule::OnPhantomLChange, &TInputSTModule::OnPhaseLChange, &TInputSTModule::OnPhantomRChange,
            &TInputSTModule::OnPhaseRChange,   &TInputSTModule::OnHpfChange,    &TInputSTModule::OnDNotchLChange,
            &TInputSTModule::OnDNotchRChange,
        };
        // The index binds tighter than the member access, so the member pointer is picked first
        // and then applied to the strip.
        for (int i = 0; i < 7; ++i) m->*events[i] = Record(m, names[i]);
        m->OnDlyChange = Record(m, "DLY");
        m->OnPflChange = Record(m, "PFL");
        return m;
    }
    // The channel is passed with each call here, because the stereo strip takes it over from
    // SetChData. One set of sends serves the pair.
    void Refresh(TInputSTModule* m, int ch, const TModuleCHData_HV470& l, const TModuleCHData_HV470& r,
                 bool delay = true) {
        m->SetChData(ch, l, r, dnotchL, dnotchR, hvtest::SampleAssign470(), 0, delay);
    }
    GST_CMN_D_NOTCH_DATA_INFO_HV470 dnotchL[4];
    GST_CMN_D_NOTCH_DATA_INFO_HV470 dnotchR[4];
};

}  // namespace

TEST_F(InputSTModuleTest, EachSideShowsItsOwnRecordAndThePairTheLeftOne) {
    TInputSTModule* m = Strip(3);
    TModuleCHData_HV470 l = hvtest::SampleChData470(0), r = hvtest::SampleChData470(7);
    // The next six lines give left and right opposite states for +48, phase and D-NOTCH, so
    // swapped sides cannot go unnoticed.
    l.IoInfo.Phantom = 1;
    r.IoInfo.Phantom = 0;
    l.DspInfo.Phase = 0;
    r.DspInfo.Phase = 1;
    l.DspInfo.DNotch.DnotchSw = 1;
    r.DspInfo.DNotch.DnotchSw = 0;
    Refresh(m, 4, l, r);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(m->MeterModuleL->Fader->Fader()->Position(), l.DspInfo.FaderLevel);
    EXPECT_EQ(m->MeterModuleR->Fader->Fader()->Position(), r.DspInfo.FaderLevel);
    EXPECT_EQ(m->DataBars[kInputL]->GetPosition(), l.IoInfo.GaIns);
    EXPECT_EQ(m->DataBars[kInputR]->GetPosition(), r.IoInfo.GaIns);
    // Gain, delay and EQ exist once for the pair and are checked against the left record.
    EXPECT_EQ(m->DataBars[kGain]->GetPosition(), l.DspInfo.GaGain);
    EXPECT_FALSE(m->DataBars[kPan]->Visible());
    EXPECT_EQ(m->DlySwitch->Position(), +l.DspInfo.Delay.DlyTime);
    // In the order of the switch indexes: +48 and phase for the left, the same for the right, then
    // HPF and the two D-NOTCH switches. HPF is not set in this test, so its true comes from the
    // left sample.
    const bool states[7] = {true, false, false, true, true, true, false};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(m->Switches[i]->BtnState(), states[i]) << i;
    const TEqGrafAcc eq = StripEqGrafAcc(l.DspInfo.Eq, 4);
    EXPECT_EQ(std::memcmp(&m->EqGrafEx->EqGraf->EqData(), &eq, sizeof eq), 0);
    // The right indicators stay grey while the right switch is off.
    EXPECT_EQ(m->NotchLabels[0]->Font()->Color(), kDNotchLitColor);
    // Labels 0 to 3 belong to the left side and 4 to 7 to the right.
    for (int i = 4; i < 8; ++i) EXPECT_EQ(m->NotchLabels[i]->Font()->Color(), kDNotchOffColor) << i;
    // Turning on the right switch is the only change. Label 4 then lights from the first state,
    // while label 6 stays grey because the sample's third filter is not active.
    r.DspInfo.DNotch.DnotchSw = 1;
    Refresh(m, 4, l, r);
    EXPECT_EQ(m->NotchLabels[4]->Font()->Color(), kDNotchLitColor);
    EXPECT_EQ(m->NotchLabels[6]->Font()->Color(), kDNotchOffColor);
    // Entry 2 of the right states maps to label 4 + 2 = 6. The left label for the same filter,
    // number 2, has to stay as it was.
    dnotchR[2].DNotchState = 1;
    m->RefreshDNotchR(dnotchR);
    EXPECT_EQ(m->NotchLabels[6]->Font()->Color(), kDNotchLitColor);
    EXPECT_EQ(m->NotchLabels[2]->Font()->Color(), kDNotchOffColor);
    Refresh(m, 4, l, r, false);
    EXPECT_FALSE(m->DlySwitch->Visible());
}

TEST_F(InputSTModuleTest, WhatShowsFollowsChannelLayoutAndFlags) {
    // One row of the visibility table. Its flags are kept per side, so a row can enable +48 on the
    // left and INPUT on the right only.
    struct Case {
        const char* name;
        unsigned char mode;
        int ch;
        bool phantomL, inputL, phantomR, inputR, notchL, notchR, rev1;
        // +48 L, INPUT L, +48 R, INPUT R, GAIN, PH L, PH R, left D-NOTCH group, right D-NOTCH group, split rule
        bool shown[10];
    };
    // The HV470 rows show +48, INPUT and each D-NOTCH group by their flags, even on channel 64,
    // where GAIN and both phase switches are gone. The older rows use the channel instead: input
    // 25 loses +48 and INPUT, and a reverb return loses GAIN, phase and the split rule too. The
    // older input row sets both notch flags and still hides both groups, so that layout ignores
    // them.
    const Case cases[] = {
        {"HV470 flags", 3, 4, true, false, false, true, true, false, false, {1, 0, 0, 1, 1, 1, 1, 1, 0, 1}},
        {"HV470 REV 1/2", 3, 64, false, false, false, false, false, true, false, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
        {"HV470 REV 2", 3, 65, true, true, true, true, false, false, false, {1, 1, 1, 1, 0, 0, 0, 0, 0, 1}},
        {"older input", 1, 4, false, false, false, false, true, true, false, {1, 1, 1, 1, 1, 1, 1, 0, 0, 1}},
        {"older input 25", 1, 24, false, false, false, false, false, false, false, {0, 0, 0, 0, 1, 1, 1, 0, 0, 1}},
        {"older reverb return", 1, 28, false, false, false, false, false, false, true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TInputSTModule* m = Strip(c.mode);
        m->SetPhantomLEnable(c.phantomL);
        m->SetInputLEnable(c.inputL);
        m->SetPhantomREnable(c.phantomR);
        m->SetInputREnable(c.inputR);
        m->SetNotchLEnable(c.notchL);
        m->SetNotchREnable(c.notchR);
        m->SetReverb1(c.rev1);
        // No record is loaded. The new strip starts at channel -1, so each number here is a
        // change, and coming last it is laid out with the flags already in place.
        m->SetChNumber(c.ch);
        // A D-NOTCH group counts as shown only if its switch, its caption and one label are all
        // visible. The split rule is no control, so it is read from the picture.
        const bool shown[10] = {
            m->Switches[kPhantomL]->Visible(),
            m->DataBars[kInputL]->Visible(),
            m->Switches[kPhantomR]->Visible(),
            m->DataBars[kInputR]->Visible(),
            m->DataBars[kGain]->Visible(),
            m->Switches[kPhaseL]->Visible(),
            m->Switches[kPhaseR]->Visible(),
            m->Switches[kDNotchL]->Visible() && m->CaptionLabels[1]->Visible() && m->NotchLabels[0]->Visible(),
            m->Switches[kDNotchR]->Visible() && m->CaptionLabels[2]->Visible() && m->NotchLabels[7]->Visible(),
            hvtest::PixelOf(m, 48, 20) == clBlack,
        };
        for (int i = 0; i < 10; ++i) EXPECT_EQ(shown[i], c.shown[i]) << c.name << " item " << i;
        // A side's group shows or hides whole.
        EXPECT_EQ(m->Switches[kDNotchL]->Visible(), m->NotchLabels[3]->Visible()) << c.name;
        EXPECT_EQ(m->Switches[kDNotchR]->Visible(), m->NotchLabels[4]->Visible()) << c.name;
        // HPF and its caption stay on each row, the reverb return included.
        EXPECT_TRUE(m->Switches[kHpf]->Visible()) << c.name;
        EXPECT_TRUE(m->CaptionLabels[0]->Visible()) << c.name;
        delete m;
    }
}

TEST_F(InputSTModuleTest, EveryOperatorSwitchRaisesItsEventWithTheStripAsSender) {
    TInputSTModule* m = Strip(3);
    // These four flags put the +48 and D-NOTCH switches on screen; without them the clicks would
    // hit hidden controls.
    m->SetPhantomLEnable(true);
    m->SetPhantomREnable(true);
    m->SetNotchLEnable(true);
    m->SetNotchREnable(true);
    // With every switch off to begin with, each click must report on, and the same record can
    // serve both sides.
    TModuleCHData_HV470 off = hvtest::SampleChData470(1);
    off.IoInfo.Phantom = 0;
    off.DspInfo.Phase = 0;
    off.DspInfo.Eq.Peq.HpfSw = 0;
    off.DspInfo.DNotch.DnotchSw = 0;
    off.DspInfo.Delay.DlySw = 0;
    Refresh(m, 4, off, off);
    // The loop runs in array order, so the expected list also proves that each position in
    // Switches raises the event of that name.
    for (TSwitchBtnSmall* sw : m->Switches) hvtest::MouseClick(sw, 9, 6);
    hvtest::MouseClick(m->DlySwitch->BtnSwitch, 9, 6);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"+48L on", "PHL on", "+48R on", "PHR on", "HPF on", "DNOTCHL on",
                                                      "DNOTCHR on", "DLY on"}));
}

TEST_F(InputSTModuleTest, TheChannelIsAlsoTheStripsSoTheChildrenFollow) {
    TInputSTModule* m = Strip(3);
    // A new strip has no channel yet, which makes channel 0 a real change and not a repeat of the
    // default.
    EXPECT_EQ(m->GetCH(), -1);
    m->SetChNumber(0);
    EXPECT_EQ(m->GetCH(), 0);
    EXPECT_EQ(m->MeterModuleL->GetCH(), 0);
    EXPECT_EQ(m->AssignModule->GetCH(), 0);
    // SetChData moves the channel as well: after 0, the strip's number and the right meter both
    // have to read 6.
    Refresh(m, 6, hvtest::SampleChData470(0), hvtest::SampleChData470(1));
    EXPECT_EQ(m->ChNumber(), 6);
    EXPECT_EQ(m->MeterModuleR->GetCH(), 6);
    EXPECT_TRUE(m->InsEnable());
    EXPECT_FALSE(m->NotchLEnable());
    EXPECT_FALSE(m->NotchREnable());
}

TEST_F(InputSTModuleTest, OlderRecordsReachBothSidesAndLeaveTheDNotchGroupsHidden) {
    TInputSTModule* m = Strip(1);
    TModuleCHData l = hvtest::SampleChDataOld(0), r = hvtest::SampleChDataOld(3);
    // Two different values show that each side's input bar reads its own record.
    l.IoInfo.GaIns = 11;
    r.IoInfo.GaIns = 22;
    // The older overload takes no D-NOTCH states, and its last argument turns the delay off.
    m->SetChData(2, l, r, hvtest::SampleAssignOld(0), 0, false);
    EXPECT_EQ(m->MeterModuleL->Fader->Fader()->Position(), l.DspInfo.FaderLevel);
    EXPECT_EQ(m->MeterModuleR->Fader->Fader()->Position(), r.DspInfo.FaderLevel);
    EXPECT_EQ(m->DataBars[kInputL]->GetPosition(), 11);
    EXPECT_EQ(m->DataBars[kInputR]->GetPosition(), 22);
    EXPECT_FALSE(m->DlySwitch->Visible());
    EXPECT_FALSE(m->Switches[kDNotchL]->Visible());
    EXPECT_FALSE(m->NotchLabels[0]->Visible());
    EXPECT_EQ(m->AssignModule->Mode(), 0);
}
