// The older family's master strip: what each channel's record shows, its
// own curve rules, the AFL switch and its lock, and the layout forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Fader.h"
#include "Levelmeter.h"
#include "Masterlrmodule.h"
#include "ModuleFixture.h"
#include "ModuleSamples.h"
#include "Modulegraf.h"

namespace {

class MasterModuleTest : public hvtest::ModuleBoardTest {
protected:
    // The default mode builds the strip with the owner-only constructor. The AFL switch is the
    // only event these tests record.
    TMasterLRModule* Master(unsigned char simpleMode = 1) {
        auto* m = simpleMode == 1 ? new TMasterLRModule(form) : new TMasterLRModule(form, simpleMode);
        Place(m, 10, 10);
        m->OnAflChange = Record(m, "AFL");
        return m;
    }
};

}  // namespace

TEST_F(MasterModuleTest, TheLeftRecordDrivesTheStripAndTheRightGivesItsMeterAndSends) {
    TMasterLRModule* m = Master();
    board->SetTickTime(1000);
    TModuleCHData l = hvtest::SampleChDataOld(0), r = hvtest::SampleChDataOld(4);
    // The fields both records share get different values on each side. If the right record reached
    // the balance bar, the AFL switch, the fader or the gate curve, a check would see 30, 0, 3 or
    // 44 instead of the left value.
    l.DspInfo.DlyPanBal = 12;
    l.DspInfo.Pfl = 1;
    r.DspInfo.FaderLevel = 3;
    r.DspInfo.DlyPanBal = 30;
    r.DspInfo.Pfl = 0;
    r.DspInfo.Dynamics.DynGateTh = 44;
    TMatrixAssign al = hvtest::SampleAssignOld(0), ar = hvtest::SampleAssignOld(1);
    m->SetChData(46, l, r, al, ar, 0);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(m->GetCH(), 46);
    EXPECT_EQ(m->MeterModule->Fader->Fader()->Position(), l.DspInfo.FaderLevel);
    EXPECT_EQ(m->MeterModule->Fader->LevelMeter()->Position(), l.MeterLevel);
    // One meter shows both channels: the left level is its first position and the right level its
    // second.
    EXPECT_EQ(m->MeterModule->Fader->LevelMeter()->Position2(), r.MeterLevel);
    EXPECT_EQ(m->AssignModuleL->Bars[0]->GetBtnState(), al.IsOn[0] == 1);
    EXPECT_EQ(m->AssignModuleR->Bars[0]->GetBtnState(), ar.IsOn[0] == 1);
    EXPECT_EQ(m->BalBar->GetPosition(), 12);
    // The AFL switch takes its state from the record's Pfl field.
    EXPECT_TRUE(m->AflSwitch->BtnState());
    EXPECT_EQ(m->DynGrafEx->DynGraf()->DynData().GateThresholdPos, l.DspInfo.Dynamics.DynGateTh);
    // The expected curve comes from the master's own conversion, which differs from the input
    // strip's.
    const TEqGrafAcc eq = MasterEqGrafAcc(l.DspInfo.Eq);
    EXPECT_EQ(std::memcmp(&m->EqGrafEx->EqGraf->EqData(), &eq, sizeof eq), 0);
    // The blocks have no caption; the strip's own caption line shows through.
    EXPECT_EQ(m->AssignModuleL->Caption(), "");
    EXPECT_EQ(m->AssignModuleR->Mode(), 2);
    EXPECT_EQ(m->MatrixLabel->Caption(), "L    MATRIX    R");
    EXPECT_TRUE(m->MatrixLabel->Visible());
}

TEST_F(MasterModuleTest, OwnCurveRules) {
    // BothOn takes the gate byte as it stands, so a gate byte of 2 gives 2, but the switch lights
    // only for 1. The compressor byte changes neither.
    struct Case {
        const char* name;
        uint8_t gate, comp;
        bool lit;
        int32_t bothOn;
    };
    // Only the gate byte counts: the compressor alone draws no curve flag.
    const Case cases[] = {{"gate", 1, 0, true, 1},
                          {"compressor", 0, 1, false, 0},
                          {"both", 1, 1, true, 1},
                          {"gate byte 2", 2, 0, false, 2}};
    TMasterLRModule* m = Master();
    for (const Case& c : cases) {
        // The record starts zeroed, so only the four fields set below can affect the curve.
        GST_CMN_DSPCTL_DYNAMICS_INFO d{};
        d.DynGateSw = c.gate;
        d.DynCompSw = c.comp;
        d.DynCompTh = 50;
        d.DynCompRatio = 31;
        m->RefreshDynGraf(d);
        EXPECT_EQ(m->DynGrafEx->GrafSwitch()->BtnState(), c.lit) << c.name;
        const TDynGrafAcc& acc = m->DynGrafEx->DynGraf()->DynData();
        EXPECT_EQ(acc.BothOn, c.bothOn) << c.name;
        // The two flags are joined with a bitwise or, which is zero only when both are zero.
        EXPECT_EQ(acc.GateOnly | acc.CompOnly, 0) << c.name;
        EXPECT_EQ(acc.CompThresholdPos, 50) << c.name;  // not converted
        EXPECT_EQ(acc.CompRatioPos, 31) << c.name;      // converted only on the HV470 layout
    }
    GST_CMN_DSPCTL_DYNAMICS_INFO d{};
    d.DynCompRatio = 31;
    // With the HV470 argument the same ratio of 31 becomes 30, while the refresh above left it at
    // 31.
    EXPECT_EQ(MasterDynGrafAcc(d, true).CompRatioPos, 30);

    // The input high-pass takes band 1's place; its own position stays 0.
    GST_CMN_DSPCTL_EQ_INFO eq{};
    eq.EqSw = 1;
    eq.Peq.HpfSw = 1;
    // Band 1 has frequency 10 of its own, so a result of 25 can only be this one taking its place.
    // Band 4 keeps its 100.
    eq.Peq.HpfFreq = 25;
    eq.EqBand[0] = {10, 4, 40};
    eq.EqBand[3] = {100, 5, 35};
    m->RefreshEqGraf(eq);
    const TEqGrafAcc& acc = m->EqGrafEx->EqGraf->EqData();
    EXPECT_TRUE(m->EqGrafEx->GrafSwitch()->BtnState());
    EXPECT_EQ(acc.HpfOnFlag, 1);
    EXPECT_EQ(acc.HpfFreqPos, 0);
    EXPECT_EQ(acc.BandFreq[0], 25);
    EXPECT_EQ(acc.BandFreq[3], 100);
    EXPECT_EQ(acc.LowShelf1, 1);
    EXPECT_EQ(acc.HighShelf1, 2);
    EXPECT_EQ(acc.InputFilter, 0);
    EXPECT_EQ(acc.BandCount, 4);

    // The HV470 form converts types and frequencies, not gains; its shelves are types 0 and 1.
    GST_CMN_DSPCTL_EQ_INFO_HV470 e470{};
    e470.EqSw = 1;
    // Type 0 on band 1 converts to 4 and type 1 on band 4 to 5, which set the low and high shelf
    // flags to 1 and 2. The high-pass was left off in the zeroed record, so its flag stays 0.
    e470.EqBand[0].Q = 0;
    e470.EqBand[0].Freq = 120;
    e470.EqBand[0].Gain = 150;
    e470.EqBand[3].Q = 1;
    TEqGrafAcc a470 = MasterEqGrafAcc(e470);
    EXPECT_EQ(a470.BandType[0], 4);
    EXPECT_EQ(a470.BandType[3], 5);
    // The frequency goes through GetEqGrafValue, while the gain of 150 arrives unchanged.
    EXPECT_EQ(a470.BandFreq[0], GetEqGrafValue(120));
    EXPECT_EQ(a470.BandGain[0], 150);
    EXPECT_EQ(a470.LowShelf1, 1);
    EXPECT_EQ(a470.HighShelf1, 2);
    EXPECT_EQ(a470.HpfOnFlag, 0);
}

TEST_F(MasterModuleTest, TheAflSwitchReportsAndTheFaderLockLocksIt) {
    TMasterLRModule* m = Master();
    m->SetChData(46, hvtest::SampleChDataOld(0), hvtest::SampleChDataOld(1), hvtest::SampleAssignOld(0),
                 hvtest::SampleAssignOld(0), 0);
    EXPECT_EQ(m->AflSwitch->BtnCode(), csSGreen);
    EXPECT_EQ(m->AflSwitch->BoundsRect(), Bounds(51, 511, 19, 13));
    // The loaded record leaves AFL off, so the first click must log it as on.
    hvtest::MouseClick(m->AflSwitch, 9, 6);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"AFL on"});
    // There is no separate lock for AFL: locking the fader blocks it, and the channel switch in
    // the meter block is disabled too.
    m->SetFaderLocked(1);
    hvtest::MouseClick(m->AflSwitch, 9, 6);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(m->MeterModule->CHSwitch->BtnEnabled());
    m->SetFaderLocked(0);
    // The result is off, following the on logged before the lock. The click made while locked
    // therefore did not flip the switch unseen.
    hvtest::MouseClick(m->AflSwitch, 9, 6);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"AFL off"});
}

TEST_F(MasterModuleTest, TheHv470LayoutHasTheTenBitFaderRow) {
    TMasterLRModule* m = Master(3);
    TModuleCHData_HV470 l = hvtest::SampleChData470(0);
    // A level of 800 would not fit the older row's maximum of 255, so reading it back proves that
    // the row up to 1023 is in use.
    l.DspInfo.FaderLevel = 800;
    l.DspInfo.Pfl = 1;
    m->SetChData(83, l, hvtest::SampleChData470(1), hvtest::SampleAssign470(0), hvtest::SampleAssign470(1), 0);
    EXPECT_EQ(m->MeterModule->Fader->Fader()->Max(), 1023);
    EXPECT_EQ(m->MeterModule->Fader->Fader()->Ref(), 823);
    EXPECT_EQ(m->MeterModule->Fader->Fader()->Position(), 800);
    EXPECT_TRUE(m->AflSwitch->BtnState());
    EXPECT_EQ(m->AssignModuleL->Mode(), 5);
    EXPECT_EQ(m->DynGrafEx->SimpleMode(), 1);  // built owner-only in both forms
    EXPECT_EQ(m->EqGrafEx->SimpleMode(), 3);
    // The older strip is built for contrast: its fader ends at 255 with its reference at 200,
    // against 1023 and 823.
    TMasterLRModule* old = Master(1);
    EXPECT_EQ(old->MeterModule->SimpleMode, 1);
    old->SetChData(46, hvtest::SampleChDataOld(0), hvtest::SampleChDataOld(1), hvtest::SampleAssignOld(0),
                   hvtest::SampleAssignOld(0), 0);
    EXPECT_EQ(old->MeterModule->Fader->Fader()->Max(), 255);
    EXPECT_EQ(old->MeterModule->Fader->Fader()->Ref(), 200);
    EXPECT_TRUE(old->MeterModule->Fader->LevelMeter()->IsDataValue());
}
