// The HV680 meter bridge: its channel map, the strips that stand for two
// channels, and the talkback, oscillator and monitor rules.
#include <gtest/gtest.h>

#include "Fader.h"
#include "Fmmeterpanel.h"
#include "Levelmeter.h"
#include "OldViewTest.h"
#include "Switchbtnbig.h"

using namespace hvtest;

namespace {

class OldMeterViewTest : public OldViewTest {
protected:
    void SetUp() override {
        OldViewTest::SetUp();
        view = Show(new TFmMeterPanel(form));
        view->SetTickTime(1000);
        view->SetCurData(&Cur());
        view->SetLevelMeterData(&Meter());
    }
    static TLevelmeter* MeterOf(TMeterModule* m) { return m->Fader->LevelMeter(); }
    static TLevelmeter* MeterOf(TMeterSTModule* m) { return m->Fader->LevelMeter(); }
    TFmMeterPanel* view = nullptr;
};

TEST_F(OldMeterViewTest, ChannelMap) {
    struct Case {
        int ch, idx;
    };
    for (const Case& c :
         {Case{0, 0}, Case{31, 31}, Case{32, 32}, Case{46, 46}, Case{47, -1}, Case{48, 51}, Case{63, 66}, Case{64, 49},
          Case{65, 48}, Case{66, 47}, Case{67, -1}, Case{75, -1}, Case{76, -1}, Case{-5, -1}}) {
        EXPECT_EQ(TFmMeterPanel::DeftoinCmpNum(c.ch), c.idx) << c.ch;
    }
    EXPECT_EQ(TFmMeterPanel::InCmptoDefNum(47), 66);
    EXPECT_EQ(TFmMeterPanel::InCmptoDefNum(49), 64);
    EXPECT_EQ(TFmMeterPanel::InCmptoDefNum(51), 48);
    EXPECT_EQ(TFmMeterPanel::InCmptoDefNum(50), 0);
    EXPECT_EQ(TFmMeterPanel::InCmptoDefNum(67), 0);
}

TEST_F(OldMeterViewTest, StripsShowCaptionsNamesAndReverbReturns) {
    SetReverbs(true, false);
    view->RefreshMeter();
    EXPECT_EQ(Text(view->InputMeters[28]->BtnCaption()), "REV1");
    EXPECT_EQ(Text(view->InputMeters[30]->BtnCaption()), "31");
    EXPECT_EQ(Text(view->BusMeters[12]->BtnCaption()), "REV1");
    EXPECT_EQ(Text(view->BusMeters[13]->BtnCaption()), "14");
    EXPECT_EQ(Text(view->MatrixMeters[0]->BtnCaption()), "1");
    EXPECT_EQ(Text(view->MatrixMeters[0]->Caption()), "C48");
    EXPECT_EQ(Text(view->AnnMeter->BtnCaption()), "STBY");
    EXPECT_EQ(Text(view->AirMeter->Caption()), "AIR");
    EXPECT_FALSE(view->AirMeter->ChNameEdit());
    EXPECT_EQ(view->InputMeters[5]->Left(), 49 * 5);
    EXPECT_EQ(view->InputMeters[5]->Top(), 532);
    EXPECT_EQ(view->MoniMeter->Left(), 1177);
}

TEST_F(OldMeterViewTest, RightChannelsRepaintThroughTheirLeftChannel) {
    view->RefreshMeter();
    Dsp(46).FaderLevel = 77;
    Dsp(47).FaderLevel = 99;
    view->DrawFader(47);
    EXPECT_EQ(view->MasterMeter->Fader->Fader()->Position(), 77);
    Dsp(66).FaderLevel = 66;
    view->DrawFader(67);
    EXPECT_EQ(view->AirMeter->Fader->Fader()->Position(), 66);
    SetMeterOld(46, 3, 0);
    SetMeterOld(47, 6, 0);
    view->DrawLevelMeter(0);
    EXPECT_EQ(MeterOf(view->MasterMeter)->Position(), 3);
    EXPECT_EQ(MeterOf(view->MasterMeter)->Position2(), 6);
}

TEST_F(OldMeterViewTest, TalkbackAndOscillatorRules) {
    auto& tb = Dsp(64);
    tb.OscSel = 1;
    tb.ChOn = 0;
    view->RefreshMeter();
    EXPECT_FALSE(view->TbMeter->CHSwitch->BtnEnabled()) << "the oscillator is on";
    tb.OscSel = 0;
    view->DrawFader(64);
    EXPECT_TRUE(view->TbMeter->CHSwitch->BtnEnabled());

    SetMeterOld(64, 5, 8);
    SetCurByte(19265, 1);  // the talkback meter point: the second word, while the talkback is on
    view->DrawLevelMeter(0);
    EXPECT_EQ(MeterOf(view->TbMeter)->Position(), 0);
    EXPECT_EQ(MeterOf(view->OscMeter)->Position(), 0) << "the oscillator is off";
    tb.ChOn = 1;
    tb.OscSel = 2;
    view->DrawLevelMeter(0);
    EXPECT_EQ(MeterOf(view->TbMeter)->Position(), 8);
    EXPECT_EQ(MeterOf(view->OscMeter)->Position(), 8);
    SetCurByte(19265, 0);
    view->DrawLevelMeter(0);
    EXPECT_EQ(MeterOf(view->TbMeter)->Position(), 5);

    // The talkback on shows the monitor on, and its switch cannot be used.
    Cur().MoniCtl.MoniMute = 0;
    view->DrawModule(50);
    EXPECT_TRUE(view->MoniMeter->CHSwitch->BtnState());
    EXPECT_FALSE(view->MoniMeter->CHSwitch->BtnEnabled());
    tb.ChOn = 0;
    view->DrawModule(50);
    EXPECT_FALSE(view->MoniMeter->CHSwitch->BtnState());
    EXPECT_TRUE(view->MoniMeter->CHSwitch->BtnEnabled());
}

TEST_F(OldMeterViewTest, MonitorMeterPairFollowsPflAndPflSafe) {
    for (int dsp = 50; dsp < 54; ++dsp) Meter().ChMeter[dsp].Level[0] = static_cast<uint16_t>(dsp - 50);
    view->RefreshMeter();
    struct Case {
        bool pfl, safe;
        int first;
    };
    for (const Case& c : {Case{false, false, 0}, Case{true, false, 2}, Case{true, true, 0}}) {
        Dsp(3).Pfl = c.pfl ? 1 : 0;
        Cur().MoniCtl.MoniSafe = c.safe ? 1 : 0;
        view->DrawLevelMeter(0);
        EXPECT_EQ(MeterOf(view->MoniMeter)->Position(), c.first) << c.pfl << c.safe;
        EXPECT_EQ(MeterOf(view->MoniMeter)->Position2(), c.first + 1) << c.pfl << c.safe;
    }
}

}  // namespace
