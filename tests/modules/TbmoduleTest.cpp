// The talkback strip: the oscillator and channel interlocks, the oscillator
// switches' exclusivity and events, the reverb-return captions at the next
// refresh, what each record field shows in both forms, and the two layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fader.h"
#include "Levelmeter.h"
#include "ModuleFixture.h"
#include "ModuleSamples.h"
#include "StripRecordFixture.h"
#include "Tbmodule.h"

namespace {

// Indexes into Switches, in the order Osc() prints them. The record's selection numbers run
// differently: selection 2 lights index 20 and selection 3 lights index 19, so an index minus 17
// is not the selection.
constexpr int kPink = 18, k10k = 19, k1k = 20, k100 = 21;

// The meter value of 120 sets this record apart from the second one each test passes to SetChData.
// Both arguments are narrowed to a byte, so 255 is the largest value a case can use.
TModuleCHData Talkback(int oscSel, int chOn) {
    TModuleCHData r = hvtest::OldChannel(120);
    r.DspInfo.OscSel = static_cast<uint8_t>(oscSel);
    r.DspInfo.ChOn = static_cast<uint8_t>(chOn);
    return r;
}

class TbModuleTest : public hvtest::ModuleBoardTest {
protected:
    // A simpleMode of 0 takes the constructor without a mode, so the default layout is tested as
    // callers get it. The handlers are put on after Place, and modules made in one test write into
    // the same events list. OnFreqSelChange carries a number instead of an on/off state, so it has
    // its own lambda, which also checks that the sender is the module and not the switch.
    TTbModule* Put(int simpleMode = 0) {
        auto* m = simpleMode ? new TTbModule(form, static_cast<unsigned char>(simpleMode)) : new TTbModule(form);
        Place(m, 20, 10);
        board->SetTickTime(1000);
        m->OnPhaseChange = Record(m, "PH");
        m->OnBus1SelChange = Record(m, "bus1");
        m->OnBus2SelChange = Record(m, "bus2");
        m->OnBus14SelChange = Record(m, "bus14");
        m->OnMasterLRSelChange = Record(m, "LR");
        m->OnMatrixSelChange = Record(m, "MTX");
        m->OnHpfChange = Record(m, "HPF");
        m->OnFreqSelChange = [this, m](IHvBase* sender, int sel) {
            EXPECT_EQ(sender, static_cast<IHvBase*>(m));
            events.push_back("freq " + std::to_string(sel));
        };
        return m;
    }
    // One character for each oscillator switch from index 18 to 21, so "0100" means that 10 kHz
    // alone is lit. Comparing the whole string also catches a second switch left on.
    static std::string Osc(TTbModule* m) {
        std::string s;
        for (int i = kPink; i <= k100; ++i) s += m->Switches[i]->BtnState() ? '1' : '0';
        return s;
    }
    // The point 9, 6 is the middle of a 19 by 13 switch. A switch of zero width cannot be hit this
    // way.
    void Click(TControl* sw) { hvtest::MouseClick(sw, 9, 6); }
};

}  // namespace

TEST_F(TbModuleTest, TheOscillatorAndTheChannelLockEachOther) {
    struct Case {
        int oscSel, chOn;
        const char* osc;  // pink, 10k, 1k, 100 Hz lit
        bool chEnabled;   // the talkback CH switch
        bool oscEnabled;  // the oscillator switches
        bool chLit;
    };
    // Each row follows the one before on the same module.
    const Case cases[] = {
        {0, 0, "0000", true, true, false},   {1, 0, "1000", false, true, false}, {2, 0, "0010", false, true, false},
        {3, 0, "0100", false, true, false},  {4, 0, "0001", false, true, false}, {5, 0, "0001", false, true, false},
        {9, 1, "0001", false, false, true},  {0, 1, "0000", true, false, true},  {0, 2, "0000", true, true, true},
        {255, 0, "0000", true, true, false},
    };
    // One module serves all rows because some expect what an earlier row left: selections 5 and 9
    // are unknown and must keep the "0001" set by selection 4, with CH still locked. ChOn 2 lights
    // the CH switch but leaves the oscillator enabled, since only the value 1 locks it.
    TTbModule* m = Put();
    for (const Case& c : cases) {
        m->SetChData(64, Talkback(c.oscSel, c.chOn), hvtest::OldChannel(90), 0);
        const std::string at = std::to_string(c.oscSel) + "/" + std::to_string(c.chOn);
        EXPECT_EQ(Osc(m), c.osc) << at;
        EXPECT_EQ(m->TbMeterModule->CHSwitch->Enabled(), c.chEnabled) << at;
        EXPECT_EQ(m->TbMeterModule->CHSwitch->BtnState(), c.chLit) << at;
        for (int i = kPink; i <= k100; ++i) EXPECT_EQ(m->Switches[i]->Enabled(), c.oscEnabled) << at << " " << i;
    }
    // Setting switches from a record must not raise their events, or every refresh would be
    // reported as if the user had clicked.
    EXPECT_TRUE(TakeEvents().empty());
    // While the channel is on, the oscillator takes no click.
    m->SetChData(64, Talkback(0, 1), hvtest::OldChannel(90), 0);
    // Pink noise is one of the two oscillator switches with a size in this layout, so the missing
    // event comes from the lock and not from a click that hit nothing.
    Click(m->Switches[kPink]);
    EXPECT_TRUE(TakeEvents().empty());
}

// Five presses must give exactly five events: switching the other oscillator switches off is
// silent, and pressing the lit switch again reports 0 for no selection.
TEST_F(TbModuleTest, AnOscillatorSwitchTurnsTheOthersOffAndReportsItsSelection) {
    TTbModule* m = Put();
    m->SetChData(64, Talkback(3, 0), hvtest::OldChannel(90), 0);  // 10 kHz lit
    EXPECT_EQ(Osc(m), "0100");
    // In this layout only pink noise and 10 kHz have a size; the others are
    // pressed through their handlers.
    EXPECT_EQ(m->Switches[k1k]->Width(), 0);
    Click(m->Switches[kPink]);
    EXPECT_EQ(Osc(m), "1000");
    Click(m->Switches[kPink]);
    EXPECT_EQ(Osc(m), "0000");
    Click(m->Switches[k10k]);
    // The state is set before the handler is called, because the handler is given a switch that is
    // already on and has only to clear the others. SetBtnState adds no event of its own to the
    // list.
    m->Switches[k100]->SetBtnState(true);
    m->BtnFreq100Change(m->Switches[k100], true);
    EXPECT_EQ(Osc(m), "0001");
    m->Switches[k1k]->SetBtnState(true);
    m->BtnFreq1kChange(m->Switches[k1k], true);
    EXPECT_EQ(Osc(m), "0010");
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"freq 1", "freq 0", "freq 3", "freq 4", "freq 2"}));
}

// SetReverb1 and SetReverb2 leave the captions alone; SetChData writes them. A caller that changes
// a flag therefore sees the old text until the next record comes in.
TEST_F(TbModuleTest, TheReverbCaptionsComeWithTheNextRefresh) {
    TTbModule* m = Put();
    EXPECT_EQ(m->Switches[13]->GetCaption(), "13");
    m->SetReverb1(true);
    m->SetReverb2(true);
    EXPECT_EQ(m->Switches[13]->GetCaption(), "13");
    EXPECT_EQ(m->Switches[14]->GetCaption(), "14");
    m->SetChData(64, Talkback(0, 0), hvtest::OldChannel(), 0);
    EXPECT_EQ(m->Switches[13]->GetCaption(), "R1");
    EXPECT_EQ(m->Switches[14]->GetCaption(), "R2");
    // Clearing one flag must bring back the number on its own switch only, so the two returns are
    // kept apart.
    m->SetReverb2(false);
    m->SetChData(64, Talkback(0, 0), hvtest::OldChannel(), 0);
    EXPECT_EQ(m->Switches[13]->GetCaption(), "R1");
    EXPECT_EQ(m->Switches[14]->GetCaption(), "14");
}

TEST_F(TbModuleTest, TheOlderFormShowsTheTalkbackRecordAndTheOscillatorMeter) {
    TTbModule* m = Put();
    TModuleCHData r = Talkback(0, 1);
    // Bit n - 1 stands for bus n: 0x2003 has bits 0, 1 and 13 set, which gives the string
    // "11000000000001" below.
    r.DspInfo.Assign.MixSwMask = 0x2003;  // buses 1, 2, 14
    r.DspInfo.Assign.MainLAssign = 1;
    r.DspInfo.Assign.TbMtxSw = 2;
    r.DspInfo.DlyPanBal = 7;
    r.DspInfo.OscLevel = 99;
    r.DspInfo.FaderLevel = 140;
    // The oscillator strip draws on both records: its fader shows 99 from OscLevel of the first,
    // its meter 77 from the second. The talkback meter shows the 120 of the first.
    m->SetChData(64, r, hvtest::OldChannel(77), 0);
    EXPECT_EQ(m->ChNumber(), 64);
    // 33 is the record's GaIns and 40 its GaGain, both set in OldChannel; 7 is the DlyPanBal set
    // above.
    EXPECT_EQ(m->DataBars[0]->GetPosition(), 33);
    EXPECT_EQ(m->DataBars[1]->GetPosition(), 40);
    EXPECT_EQ(m->DataBars[2]->GetPosition(), 7);
    EXPECT_TRUE(m->Switches[0]->BtnState());  // phase
    std::string buses;
    for (int n = 1; n <= 14; ++n) buses += m->Switches[n]->BtnState() ? '1' : '0';
    EXPECT_EQ(buses, "11000000000001");
    EXPECT_TRUE(m->Switches[15]->BtnState());   // MAIN L/R
    EXPECT_FALSE(m->Switches[16]->BtnState());  // matrix: 2 is not on
    EXPECT_TRUE(m->Switches[17]->BtnState());   // HPF
    EXPECT_EQ(m->TbMeterModule->Fader->Fader()->Position(), 140);
    EXPECT_EQ(m->TbMeterModule->Fader->LevelMeter()->Position(), 120);  // data values
    EXPECT_EQ(m->OscMeterModule->Fader->Fader()->Position(), 99);
    EXPECT_TRUE(m->OscMeterModule->CHSwitch->BtnState());
    EXPECT_EQ(m->OscMeterModule->Fader->LevelMeter()->Position(), 77);
    EXPECT_EQ(m->DynGrafEx->DynGraf()->DynData().BothOn, 1);  // the gate alone, as stored
    EXPECT_EQ(m->EqGrafEx->EqGraf->EqData().InputFilter, 1);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(TbModuleTest, EverySwitchReportsWithTheModuleAsSender) {
    TTbModule* m = Put();
    TModuleCHData r = Talkback(0, 0);
    // With no bus assigned, each bus click must report "on". Phase and HPF are on in OldChannel,
    // so their first click reports "off".
    r.DspInfo.Assign.MixSwMask = 0;
    m->SetChData(64, r, hvtest::OldChannel(), 0);
    for (int i : {0, 1, 2, 14, 15, 16, 17}) Click(m->Switches[i]);
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"PH off", "bus1 on", "bus2 on", "bus14 on", "LR on", "MTX on", "HPF off"}));
}

TEST_F(TbModuleTest, TheTwoLayouts) {
    TTbModule* older = Put();
    EXPECT_EQ(older->BoundsRect(), Bounds(20, 10, 96, 748));
    EXPECT_NE(older->TbMeterModule, nullptr);
    EXPECT_EQ(older->OscMeterModule->Left(), 50);
    EXPECT_FALSE(older->OscMeterModule->CHSwitch->Visible());
    // The block is never fed here; it would cover the strip's own switches.
    EXPECT_FALSE(older->AssignModule->Visible());
    // Child positions are relative to the module, while the module's own rectangle above is
    // relative to the board.
    EXPECT_EQ(older->Switches[2]->BoundsRect(), Bounds(63, 169, 19, 13));
    EXPECT_EQ(older->Switches[13]->BoundsRect(), Bounds(40, 259, 19, 13));
    EXPECT_EQ(older->Switches[k10k]->BoundsRect(), Bounds(76, 402, 19, 13));
    EXPECT_EQ(older->DataBars[2]->Top(), 288);
    EXPECT_EQ(older->DataBars[2]->Color(), 0x252523);
    EXPECT_EQ(older->Labels[2]->Caption(), "SIN");
    EXPECT_EQ(older->Labels[2]->Color(), 0x252523);

    TTbModule* hv = Put(3);
    EXPECT_EQ(hv->LabelSet, 1);
    // There is no talkback meter module in this layout, so code shared by both layouts must test
    // the pointer before using it.
    EXPECT_EQ(hv->TbMeterModule, nullptr);
    EXPECT_EQ(hv->OscMeterModule->SimpleMode, 3);
    EXPECT_TRUE(hv->AssignModule->Visible());
    EXPECT_EQ(hv->AssignModule->Caption(), "BUS");
    EXPECT_EQ(hv->AssignModule->Mode(), 3);
    EXPECT_FALSE(hv->DynGrafEx->Visible());
    EXPECT_FALSE(hv->EqGrafEx->Visible());
    EXPECT_FALSE(hv->DataBars[1]->Visible());
    // Indexes 0 to 19 include pink noise and 10 kHz, so this layout's oscillator works with
    // indexes 20 and 21 alone. Index 21 takes the very place that index 19 has in the older
    // layout.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(hv->Switches[i]->Visible()) << i;
    EXPECT_EQ(hv->Switches[k1k]->BoundsRect(), Bounds(76, 383, 19, 13));
    EXPECT_EQ(hv->Switches[k100]->BoundsRect(), Bounds(76, 402, 19, 13));
    EXPECT_EQ(hv->DataBars[2]->Top(), 306);
}

TEST_F(TbModuleTest, TheHv470FormShowsTheBusSendsAndTwoExclusiveOscillatorSwitches) {
    TTbModule* m = Put(3);
    TModuleCHData_HV470 r = hvtest::SampleChData470(0), s = hvtest::SampleChData470(1);
    r.DspInfo.OscSel = 3;
    r.DspInfo.OscLevel = 700;
    // The channel has to be off here, since the clicks further down reach the oscillator switches
    // only while they are unlocked.
    r.DspInfo.ChOn = 0;
    // Bits 0 and 15 are the first and last of the sixteen buses, so a shifted or shortened loop
    // over the bars shows at either end. The sends and the meter come from this second record, the
    // oscillator selection and level from the first.
    s.DspInfo.Assign.MixSwMask = 0x8001;
    s.DspInfo.Assign.AuxSendLevel[15] = 222;
    s.MeterLevel = -15;
    m->SetChData(66, r, s, 0);
    std::string lit;
    for (TDataBarEx* b : m->AssignModule->Bars) lit += b->GetBtnState() ? '1' : '0';
    EXPECT_EQ(lit, "1000000000000001");
    EXPECT_EQ(m->AssignModule->Bars[15]->GetPosition(), 222);
    EXPECT_FALSE(m->DataBars[0]->Visible());
    EXPECT_FALSE(m->DataBars[2]->Visible());
    // The fader's range goes up to 1023 in this form, so a level of 700 is shown unscaled.
    EXPECT_EQ(m->OscMeterModule->Fader->Fader()->Max(), 1023);
    EXPECT_EQ(m->OscMeterModule->Fader->Fader()->Position(), 700);
    // This record holds its meter level in dB, so it is converted on the way to the meter; the
    // older record's 77 was shown as it stood.
    EXPECT_EQ(m->OscMeterModule->Fader->LevelMeter()->Position(), MeterDbToValue(-15));
    EXPECT_FALSE(m->Switches[k1k]->BtnState());
    EXPECT_TRUE(m->Switches[k100]->BtnState());  // the 10 kHz switch of this layout
    EXPECT_TRUE(m->Switches[k1k]->Enabled());
    // The curve takes four bands at their stored positions.
    const TEqGrafAcc& eq = m->EqGrafEx->EqGraf->EqData();
    EXPECT_EQ(eq.BandCount, 4);
    EXPECT_EQ(eq.BandFreq[1], 180);
    EXPECT_EQ(eq.BandGain[1], 110);
    EXPECT_EQ(eq.InputFilter, 1);

    Click(m->Switches[k1k]);
    EXPECT_TRUE(m->Switches[k1k]->BtnState());
    EXPECT_FALSE(m->Switches[k100]->BtnState());
    Click(m->Switches[k100]);
    EXPECT_FALSE(m->Switches[k1k]->BtnState());
    Click(m->Switches[k100]);
    // Index 20 reports 1 here, although the same index reports 2 in the older layout. The
    // selection depends on the layout, not on the index alone.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"freq 1", "freq 3", "freq 0"}));

    r.DspInfo.ChOn = 1;
    m->SetChData(66, r, s, 0);
    EXPECT_FALSE(m->Switches[k1k]->Enabled());
    EXPECT_FALSE(m->Switches[k100]->Enabled());
    // The older form on this layout has no talkback fader to feed.
    TModuleCHData older = Talkback(1, 0);
    older.DspInfo.OscLevel = 150;
    m->SetChData(64, older, hvtest::OldChannel(), 0);
    EXPECT_EQ(m->OscMeterModule->Fader->Fader()->Position(), 150);
}

TEST_F(TbModuleTest, ColoursLeaveThePanBarAndTheSwitches) {
    TTbModule* m = Put();
    const TColor active = static_cast<TColor>(0x717171);
    m->SetActColor(active);
    // The active colour reaches the module, its meter block, the gain bar and the label, but the
    // pan bar keeps its own 0x252523.
    m->SetActive(true);
    EXPECT_EQ(m->TbMeterModule->Color(), active);
    EXPECT_EQ(m->DataBars[0]->Color(), active);
    EXPECT_EQ(m->Labels[0]->Color(), active);
    EXPECT_EQ(m->DataBars[2]->Color(), 0x252523);
    // This colour goes to Labels[1] and leaves the active ground alone, as the pixel at 48, 95
    // shows afterwards.
    m->SetSqColor(static_cast<TColor>(0x202020));
    EXPECT_EQ(m->Labels[1]->Color(), 0x202020);
    EXPECT_EQ(hvtest::PixelOf(m, 48, 40), clBlack);
    EXPECT_EQ(hvtest::PixelOf(m, 48, 500), clBlack);
    EXPECT_EQ(hvtest::PixelOf(m, 48, 95), active);
    EXPECT_EQ(hvtest::PixelOf(m, 20, 470), clBlack);
    EXPECT_EQ(hvtest::PixelOf(m, 70, 470), active);
}

TEST_F(TbModuleTest, TheHv470BarsHiddenByTheFirstRefreshLeaveThePicture) {
    TTbModule* m = Put(3);
    // The rectangle starts at 20, 10, where Put places the module, and covers its top 330 rows.
    // QImage::copy makes a separate image, so the later rebuild cannot alter the one already
    // taken.
    auto onBoard = [&] { return board->GetDBuf()->Image().copy(20, 10, m->Width(), 330); };
    TModuleCHData_HV470 r = hvtest::SampleChData470(0);
    m->SetChData(66, r, r, 0);
    const QImage shown = onBoard();
    m->RefreshCmpImg(nullptr);  // what a whole rebuild shows: no INPUT and no PAN bar
    // If hiding a bar left its pixels behind, the picture after the refresh would differ from the
    // rebuilt one.
    EXPECT_EQ(onBoard(), shown);
}
