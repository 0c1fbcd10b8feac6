// The HV180 input and output strips: the input layouts by ModuleMode and
// their events, what each record field shows, the D-NOTCH indicators, and
// the output's reverb enable, control-unit lock and meter form by channel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Databar.h"
#include "Dyngraf.h"
#include "Eqgraf.h"
#include "Fader.h"
#include "Levelmeter.h"
#include "Metermodule.h"
#include "ModuleFixture.h"
#include "Reverbmodule.h"
#include "Simpleinputmodule.h"
#include "Simpleoutputmodule.h"
#include "StripRecordFixture.h"
#include "Switchbtnsmallex.h"

namespace {

// The text colour of a notch indicator whose filter is in use; the others are clGray.
constexpr TColor kLit = static_cast<TColor>(0x277FFF);

using TNotch = GST_CMN_D_NOTCH_DATA_INFO[4];

// Bus-send record of the HV180 view: MAIN1 0, MONO1 2, SUB 3, MAIN2 4, MONO2 6, REV 7.
TMatrixAssign Sends(std::initializer_list<int> on) {
    TMatrixAssign a{};
    for (int i : on) a.IsOn[i] = 1;
    return a;
}

class SimpleModuleTest : public hvtest::ModuleBoardTest {
protected:
    // The mode is set before the module is placed, so a strip in mode 1 or 2 is laid out by the
    // time it first appears. Every event is recorded whatever the mode, which lets a test see
    // which of PH and +48 the first switch reports.
    TSimpleInputModule* PutInput(int mode = 0) {
        auto* m = new TSimpleInputModule(form);
        m->SetModuleMode(mode);
        Place(m, 20, 10);
        board->SetTickTime(1000);
        m->OnPhantomChange = Record(m, "+48");
        m->OnPhaseChange = Record(m, "PH");
        m->OnPhaseRChange = Record(m, "PH R");
        m->OnHpfChange = Record(m, "HPF");
        m->OnDNotchChange = Record(m, "NOTCH");
        m->OnMain1Change = Record(m, "MAIN1");
        m->OnMono1Change = Record(m, "MONO1");
        m->OnMain2Change = Record(m, "MAIN2");
        m->OnMono2Change = Record(m, "MONO2");
        m->OnRevChange = Record(m, "REV");
        m->OnSubChange = Record(m, "SUB");
        m->OnPflChange = Record(m, "PFL");
        return m;
    }
    // The channel is set before placing because the form of the strip depends on it: it decides
    // between a mono and a stereo meter and whether ControlUnit takes the fader.
    TSimpleOutputModule* PutOutput(int ch) {
        auto* m = new TSimpleOutputModule(form);
        m->SetChNumber(ch);
        Place(m, 120, 10);
        board->SetTickTime(1000);
        m->OnAflChange = Record(m, "AFL");
        m->OnDlyChange = Record(m, "DLY");
        m->OnMain1Change = Record(m, "MAIN1");
        m->OnMono1Change = Record(m, "MONO1");
        m->OnMain2Change = Record(m, "MAIN2");
        m->OnMono2Change = Record(m, "MONO2");
        return m;
    }
    // The channel is fixed at 3. The second record differs from the first in its switches, so a
    // test can tell which of the two a control reads.
    static void Refresh(TSimpleInputModule* m, const TNotch& notch, const TModuleCHData& rec = hvtest::OldChannel(),
                        const TMatrixAssign& sends = Sends({})) {
        m->SetChData(3, rec, hvtest::OldChannelSwitchesTwo(), notch, sends, 0);
    }
    // The two records carry levels of -10 and -30 dB by default, so the two meter bars cannot be
    // mistaken for each other. The default reverb type is 2, which lights HALL.
    static void Refresh(TSimpleOutputModule* m, int ch,
                        const TModuleCHData& rec = hvtest::OldChannel(MeterDbToValue(-10)),
                        const TMatrixAssign& sends = Sends({}), int revType = 2) {
        GST_CMN_DSPCTL_REVERB_INFO rev{};
        rev.RevType = static_cast<uint8_t>(revType);
        m->SetChData(ch, rec, hvtest::OldChannel(MeterDbToValue(-30)), sends, rev, 0);
    }
    void Click(TControl* sw) { hvtest::MouseClick(sw, 9, 6); }
};

}  // namespace

TEST_F(SimpleModuleTest, ModuleModeLaysTheInputStripOut) {
    struct Case {
        int mode;
        bool phantom, input, pairLabels, dnotch, rev, meterMono;
        const char* first;
        const char* inputCaption;
        const char* panCaption;
        const char* revLabel;
    };
    // One module through every change of mode.
    const Case cases[] = {
        {1, true, false, true, false, false, false, "PH", "L    R", "BAL", ""},
        {0, true, true, false, true, true, true, "+48", "INPUT", "PAN", "REV"},
        {2, false, false, false, false, true, true, "+48", "INPUT", "PAN", "REV"},
        {1, true, false, true, false, false, false, "PH", "L    R", "BAL", ""},
        {2, false, false, false, false, true, true, "+48", "INPUT", "PAN", "REV"},
        {0, true, true, false, true, true, true, "+48", "INPUT", "PAN", "REV"},
    };
    // The module starts in mode 0 and the rows then run 1, 0, 2, 1, 2, 0. That covers each of the
    // six possible changes between two modes once, so something one mode hides and another forgets
    // to show again is found.
    TSimpleInputModule* m = PutInput(0);
    // A new module is in mode 0 with every child shown (the pair labels are empty).
    EXPECT_TRUE(m->Labels[9]->Visible());
    EXPECT_EQ(m->Labels[9]->Caption(), "");
    for (const Case& c : cases) {
        m->SetModuleMode(c.mode);
        EXPECT_EQ(m->ModuleMode(), c.mode);
        EXPECT_EQ(m->PhantomSwitch->Visible(), c.phantom) << c.mode;
        EXPECT_EQ(m->InputBar->Visible(), c.input) << c.mode;
        EXPECT_EQ(m->Labels[9]->Visible(), c.pairLabels) << c.mode;
        EXPECT_EQ(m->Labels[10]->Visible(), c.pairLabels) << c.mode;
        EXPECT_EQ(m->DNotchSwitch->Visible(), c.dnotch) << c.mode;
        EXPECT_EQ(m->Labels[1]->Visible(), c.dnotch) << c.mode;
        for (TLabel* l : m->NotchLabels) EXPECT_EQ(l->Visible(), c.dnotch) << c.mode;
        EXPECT_EQ(m->RevSwitch->Visible(), c.rev) << c.mode;
        EXPECT_EQ(m->Labels[6]->Visible(), c.rev) << c.mode;
        // Mode 1 is the pair layout: its meter has two bars, and the first switch becomes a phase
        // switch with the caption PH.
        EXPECT_EQ(m->MeterModule->Fader->LevelMeter()->Mono(), c.meterMono) << c.mode;
        EXPECT_EQ(m->PhantomSwitch->GetCaption(), c.first) << c.mode;
        EXPECT_EQ(m->InputBar->GetCaption(), c.inputCaption) << c.mode;
        EXPECT_EQ(m->PanBar->GetCaption(), c.panCaption) << c.mode;
        EXPECT_EQ(m->Labels[6]->Caption(), c.revLabel) << c.mode;
        // Places do not move with the mode.
        EXPECT_EQ(m->PhaseSwitch->BoundsRect(), Bounds(25, 6, 19, 13)) << c.mode;
        EXPECT_EQ(m->PanBar->BoundsRect(), Bounds(1, 486, 46, 25)) << c.mode;
        EXPECT_EQ(m->PflSwitch->BtnCode(), csSGreen) << c.mode;
        EXPECT_EQ(m->PanBar->DataBar()->Max(), 32) << c.mode;
        EXPECT_EQ(m->GainBar->DataBar()->Ref(), 48) << c.mode;
    }
    // The pair labels get their text and place with mode 1; in a new module the first of them was
    // visible but empty.
    m->SetModuleMode(1);
    EXPECT_EQ(m->Labels[9]->Caption(), "L");
    EXPECT_EQ(m->Labels[9]->Top(), 19);
    EXPECT_EQ(m->Labels[10]->Left(), 33);
}

// A rejected mode must change neither the stored number nor the layout, so both are checked after
// each try. The final change to 0 shows that the module still accepts valid modes.
TEST_F(SimpleModuleTest, AModeOutsideZeroToTwoOrTheSameModeIsIgnored) {
    TSimpleInputModule* m = PutInput(1);
    for (int mode : {3, -1, 1}) {
        m->SetModuleMode(mode);
        EXPECT_EQ(m->ModuleMode(), 1) << mode;
        EXPECT_FALSE(m->InputBar->Visible()) << mode;
    }
    m->SetModuleMode(0);
    EXPECT_TRUE(m->InputBar->Visible());
    EXPECT_EQ(m->PhantomSwitch->GetCaption(), "+48");
}

// In mode 1 the first switch shows the phase of the left record and the second that of the right
// one. The right phase is 2, and only 1 lights the switch, so the second starts dark and its click
// reports "PH R on". In modes 0 and 2 both switches read the left record, so both are lit and both
// report off.
TEST_F(SimpleModuleTest, ThePhantomAndPhaseSwitchesAreTheTwoPhasesOfAPair) {
    struct Case {
        int mode;
        std::vector<std::string> events;
        bool left, right;  // PhantomSwitch and PhaseSwitch after the refresh
    };
    // rec: phantom 1, phase 1; recR: phase 2.
    const Case cases[] = {
        {0, {"+48 off", "PH off"}, true, true},
        {1, {"PH off", "PH R on"}, true, false},
        {2, {"+48 off", "PH off"}, true, true},
    };
    for (const Case& c : cases) {
        TSimpleInputModule* m = PutInput(c.mode);
        TNotch notch{};
        Refresh(m, notch);
        EXPECT_EQ(m->PhantomSwitch->BtnState(), c.left) << c.mode;
        EXPECT_EQ(m->PhaseSwitch->BtnState(), c.right) << c.mode;
        m->PhantomSwitch->SetVisible(true);  // mode 2 hides it; the handler is the same
        Click(m->PhantomSwitch);
        Click(m->PhaseSwitch);
        EXPECT_EQ(TakeEvents(), c.events) << c.mode;
        // Each case places its strip at the same spot, so the previous one is removed first.
        delete m;
    }
}

TEST_F(SimpleModuleTest, TheInputShowsItsRecordAndTheAssignSwitchesOfItsSends) {
    TSimpleInputModule* m = PutInput(0);
    TModuleCHData rec = hvtest::OldChannel(MeterDbToValue(-10));
    // The pan bar reads the first entry of AuxSendPan, so the 9 must appear there.
    rec.DspInfo.Assign.AuxSendPan[0] = 9;
    rec.DspInfo.DNotch.DnotchSw = 1;
    TNotch notch{};
    // Indexes 0, 3 and 6 are MAIN1, SUB and MONO2. The second refresh sends the other three, so
    // all six assign switches have to change, which a switch wired to a wrong index could not do
    // correctly both times.
    Refresh(m, notch, rec, Sends({0, 3, 6}));
    EXPECT_EQ(m->GetCH(), 3);
    EXPECT_EQ(m->InputBar->GetPosition(), 33);
    EXPECT_EQ(m->GainBar->GetPosition(), 40);
    EXPECT_EQ(m->PanBar->GetPosition(), 9);
    EXPECT_TRUE(m->HpfSwitch->BtnState());
    EXPECT_TRUE(m->DNotchSwitch->BtnState());
    EXPECT_TRUE(m->PflSwitch->BtnState());
    struct Sw {
        TSwitchBtnSmall* sw;
        bool on;
    };
    for (Sw s : {Sw{m->Main1Switch, true}, Sw{m->Mono1Switch, false}, Sw{m->SubSwitch, true}, Sw{m->Main2Switch, false},
                 Sw{m->Mono2Switch, true}, Sw{m->RevSwitch, false}})
        EXPECT_EQ(s.sw->BtnState(), s.on);
    Refresh(m, notch, rec, Sends({2, 4, 7}));
    for (Sw s : {Sw{m->Main1Switch, false}, Sw{m->Mono1Switch, true}, Sw{m->SubSwitch, false}, Sw{m->Main2Switch, true},
                 Sw{m->Mono2Switch, false}, Sw{m->RevSwitch, true}})
        EXPECT_EQ(s.sw->BtnState(), s.on);
    EXPECT_EQ(m->MeterModule->Fader->Fader()->Position(), 150);
    EXPECT_EQ(m->MeterModule->Fader->LevelMeter()->Position(), MeterDbToValue(-10));
    EXPECT_EQ(m->DynGrafEx->DynGraf()->DynData().BothOn, 1);
    // The curve gets the high-pass filter from the record along with four bands; the output strip
    // passes eight bands and no high-pass.
    const TEqGrafAcc& eq = m->EqGrafEx->EqGraf->EqData();
    EXPECT_EQ(eq.InputFilter, 0);
    EXPECT_EQ(eq.HpfOnFlag, 1);
    EXPECT_EQ(eq.HpfFreqPos, 7);
    EXPECT_EQ(eq.BandCount, 4);
    EXPECT_TRUE(TakeEvents().empty());

    // The clicks start from the second refresh. MONO1, MAIN2 and REV are lit by their sends and
    // report off, as do HPF, NOTCH and PFL, which the record lights; MAIN1, MONO2 and SUB are dark
    // and report on.
    for (TSwitchBtnSmall* sw : {m->HpfSwitch, m->DNotchSwitch, m->Main1Switch, m->Mono1Switch, m->Main2Switch,
                                m->Mono2Switch, m->RevSwitch, m->SubSwitch, m->PflSwitch})
        Click(sw);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"HPF off", "NOTCH off", "MAIN1 on", "MONO1 off", "MAIN2 off",
                                                      "MONO2 on", "REV off", "SUB on", "PFL off"}));
}

// States 1 and 2 count as in use, 0 and 3 do not. While DnotchSw is 0 all four stay grey whatever
// their states are.
TEST_F(SimpleModuleTest, NotchIndicatorsLightOnlyWhileTheSwitchIsOnAndRepaintOnlyOnAChange) {
    TSimpleInputModule* m = PutInput(0);
    TModuleCHData rec = hvtest::OldChannel();
    TNotch notch{};
    notch[0].DNotchState = 1;
    notch[1].DNotchState = 2;
    notch[2].DNotchState = 3;
    rec.DspInfo.DNotch.DnotchSw = 0;
    Refresh(m, notch, rec);
    for (TLabel* l : m->NotchLabels) EXPECT_EQ(l->Font()->Color(), clGray);
    rec.DspInfo.DNotch.DnotchSw = 1;
    Refresh(m, notch, rec);
    const TColor expected[4] = {kLit, kLit, clGray, clGray};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m->NotchLabels[i]->Font()->Color(), expected[i]) << i;
    // A meter packet with the same states repaints nothing.
    const TRect at = m->NotchLabels[0]->BoundsRect();
    // A white pixel is put into the buffer as a marker. Had the label been painted again, its
    // background would have covered it, so the pixel still being white proves that nothing was
    // drawn.
    m->GetDBuf()->Canvas()->SetPixel(at.Left, at.Top, clWhite);
    m->RefreshDNotch(notch);
    EXPECT_EQ(hvtest::PixelOf(m, at.Left, at.Top), clWhite);
    notch[0].DNotchState = 0;
    notch[3].DNotchState = 2;
    // The first indicator goes dark and the fourth lights up without a full refresh, so the strip
    // must remember from the last SetChData that the notch switch is on.
    m->RefreshDNotch(notch);
    const TColor after[4] = {clGray, kLit, clGray, kLit};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m->NotchLabels[i]->Font()->Color(), after[i]) << i;
    EXPECT_EQ(m->NotchLabels[3]->BoundsRect(), Bounds(37, 230, 9, 10));
}

// The Q values 4 in the first band and 5 in the last are expected to arrive in the curve as
// LowShelf1 1 and HighShelf1 2. The last band's frequency and gain are checked because a strip
// that stopped at four bands, like the input, would miss them.
TEST_F(SimpleModuleTest, TheOutputShowsItsRecordTheReverbTypeAndAnEightBandCurve) {
    TSimpleOutputModule* m = PutOutput(70);
    TModuleCHData rec = hvtest::OldChannel(MeterDbToValue(-10));
    rec.DspInfo.Delay.DlySw = 1;
    rec.DspInfo.Delay.DlyTime = 4800;
    rec.DspInfo.Eq.EqBand[0].Q = 4;
    rec.DspInfo.Eq.EqBand[7].Q = 5;
    Refresh(m, 70, rec, Sends({0, 6}), 3);
    // The delay time reaches the switch without conversion.
    EXPECT_EQ(m->DlySwitch->Position(), 4800);
    EXPECT_TRUE(m->DlySwitch->BtnState());
    EXPECT_TRUE(m->AflSwitch->BtnState());
    EXPECT_TRUE(m->Main1Switch->BtnState());
    EXPECT_FALSE(m->Mono1Switch->BtnState());
    EXPECT_FALSE(m->Main2Switch->BtnState());
    EXPECT_TRUE(m->Mono2Switch->BtnState());
    // Type 3 lights ROOM, and HALL, the default type of the Refresh helper, must stay dark.
    EXPECT_TRUE(m->ReverbModule->Switches[3]->BtnState());
    EXPECT_FALSE(m->ReverbModule->Switches[2]->BtnState());
    // The first record feeds the first meter bar and the second record the other.
    EXPECT_EQ(m->MeterModule->Fader->LevelMeter()->Position(), MeterDbToValue(-10));
    EXPECT_EQ(m->MeterModule->Fader->LevelMeter()->Position2(), MeterDbToValue(-30));
    const TEqGrafAcc& eq = m->EqGrafEx->EqGraf->EqData();
    EXPECT_EQ(eq.BandCount, 8);
    EXPECT_EQ(eq.LowShelf1, 1);
    EXPECT_EQ(eq.HighShelf1, 2);
    EXPECT_EQ(eq.InputFilter, 0);
    EXPECT_EQ(eq.HpfOnFlag, 0);
    EXPECT_EQ(eq.BandFreq[7], 90);
    EXPECT_EQ(eq.BandGain[7], 33);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(m->ReverbModule->BoundsRect(), Bounds(1, 64, 45, 178));
    EXPECT_EQ(m->DlySwitch->Left(), 0);
    EXPECT_EQ(m->DlySwitch->Top(), 390);
    EXPECT_EQ(m->DlySwitch->Label(), "DLY");
}

TEST_F(SimpleModuleTest, EveryOutputSwitchReportsItsEventAndTheReverbItsType) {
    TSimpleOutputModule* m = PutOutput(74);
    Refresh(m, 74);
    // The reverb types are events of the inner module, not of the strip, so the recorder is bound
    // there and expects the inner module as sender.
    m->ReverbModule->OnRoomChange = Record(m->ReverbModule, "ROOM");
    // AFL is lit by the sample record and reports off. The sends are empty and the delay is off,
    // so those report on. DLY is clicked through its inner button, because the control around it
    // also carries the label and the time.
    for (TSwitchBtnSmall* sw : {m->AflSwitch, m->Main1Switch, m->Mono1Switch, m->Main2Switch, m->Mono2Switch,
                                m->DlySwitch->BtnSwitch, m->ReverbModule->Switches[3]})
        Click(sw);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"AFL off", "MAIN1 on", "MONO1 on", "MAIN2 on", "MONO2 on",
                                                      "DLY on", "ROOM on"}));
}

// Channels 68, 69, 72 and 73 have a stereo meter and the others tried are mono. The rows jump
// between the two groups, so most steps must switch the meter form, and SetChNumber has to do that
// by itself.
TEST_F(SimpleModuleTest, TheMainOutputsCarryAStereoMeterFromTheirChannelOn) {
    struct Case {
        int ch;
        bool mono;
    };
    TSimpleOutputModule* m = PutOutput(70);
    for (Case c : {Case{68, false}, Case{70, true}, Case{69, false}, Case{71, true}, Case{72, false}, Case{73, false},
                   Case{74, true}}) {
        m->SetChNumber(c.ch);  // at once, without a data refresh
        EXPECT_EQ(m->MeterModule->Fader->LevelMeter()->Mono(), c.mono) << c.ch;
    }
}

// With ControlUnit set the faders of channels 71 and 75 are disabled, while 68 and 70 keep theirs.
TEST_F(SimpleModuleTest, TheControlUnitTakesTheFadersOfSubAndRevOnly) {
    struct Case {
        int ch;
        bool faderEnabled;  // with ControlUnit set
    };
    for (Case c : {Case{71, false}, Case{75, false}, Case{70, true}, Case{68, true}}) {
        TSimpleOutputModule* m = PutOutput(c.ch);
        Refresh(m, c.ch);
        m->SetControlUnit(true);
        EXPECT_EQ(m->MeterModule->Fader->Enabled(), c.faderEnabled) << c.ch;
        // A refresh sets the fader from the record and must not enable it again as a side effect.
        Refresh(m, c.ch);  // the refresh keeps it
        EXPECT_EQ(m->MeterModule->Fader->Enabled(), c.faderEnabled) << c.ch;
        m->SetControlUnit(false);
        EXPECT_TRUE(m->MeterModule->Fader->Enabled()) << c.ch;
        delete m;
    }
}

TEST_F(SimpleModuleTest, WithoutTheReverbTheAssignSwitchesAndTheSelectorAreHiddenAndLeftAlone) {
    TSimpleOutputModule* m = PutOutput(70);
    // Type 1 is shown while the selector is still visible, so the test has a known state to find
    // again at the end.
    Refresh(m, 70, hvtest::OldChannel(), Sends({}), 1);
    // The rule under the reverb block belongs to the background and must vanish together with the
    // block, as the second check of this pixel shows.
    EXPECT_EQ(hvtest::PixelOf(m, 30, 244), clBlack);
    m->SetRevEnable(false);
    for (TControl* c : {static_cast<TControl*>(m->ReverbModule), static_cast<TControl*>(m->Main1Switch),
                        static_cast<TControl*>(m->Mono1Switch), static_cast<TControl*>(m->Main2Switch),
                        static_cast<TControl*>(m->Mono2Switch), static_cast<TControl*>(m->Labels[1]),
                        static_cast<TControl*>(m->Labels[4])})
        EXPECT_FALSE(c->Visible());
    for (TControl* c : {static_cast<TControl*>(m->AflSwitch), static_cast<TControl*>(m->DlySwitch),
                        static_cast<TControl*>(m->MeterModule), static_cast<TControl*>(m->Labels[0])})
        EXPECT_TRUE(c->Visible());
    EXPECT_EQ(hvtest::PixelOf(m, 30, 244), 0x343431);
    // All four sends and type 4 arrive while their controls are hidden. A refresh skips hidden
    // controls, so the switches stay dark and the selector keeps type 1.
    Refresh(m, 70, hvtest::OldChannel(), Sends({0, 2, 4, 6}), 4);
    EXPECT_FALSE(m->Main1Switch->BtnState());
    EXPECT_FALSE(m->Mono2Switch->BtnState());
    EXPECT_TRUE(m->ReverbModule->Switches[1]->BtnState());  // still the type of the last shown refresh
    EXPECT_FALSE(m->ReverbModule->Switches[4]->BtnState());
}

TEST_F(SimpleModuleTest, RulesAndColoursOfBothStrips) {
    TSimpleInputModule* in = PutInput(0);
    TSimpleOutputModule* out = PutOutput(70);
    // The strips draw different rules higher up but share the pair at 525 and 529.
    for (int y : {91, 92, 241, 242, 525, 529}) EXPECT_EQ(hvtest::PixelOf(in, 3, y), clBlack) << y;
    for (int y : {383, 384, 505, 506, 525, 529}) EXPECT_EQ(hvtest::PixelOf(out, 3, y), clBlack) << y;
    const TColor active = static_cast<TColor>(0x717171);
    in->SetActColor(active);
    in->SetActive(true);
    EXPECT_EQ(in->Labels[0]->Color(), active);
    EXPECT_EQ(in->PanBar->Color(), active);
    // The notch indicators are black in every state, so their grey or lit text stays readable on
    // an active strip.
    EXPECT_EQ(in->NotchLabels[0]->Color(), clBlack);  // the indicators keep their own
    out->SetActColor(active);
    out->SetActive(true);
    EXPECT_EQ(out->DlySwitch->Color(), active);
    // The reverb block keeps its own background and does not follow the active colour of the strip
    // around it.
    EXPECT_EQ(out->ReverbModule->Color(), 0x252523);
    EXPECT_EQ(out->Labels[2]->Color(), active);
}
