// The AIR and announcement strips: the AIR layouts by Type, what each record
// field shows, each switch's event, the announcement lamp and its PFL lock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Airmodule.h"
#include "Annmodule.h"
#include "Databar.h"
#include "Fader.h"
#include "Levelmeter.h"
#include "Meterstmodule.h"
#include "ModuleFixture.h"
#include "StripRecordFixture.h"

namespace {

// A TColor keeps blue in the high byte and red in the low one, so 0x1591E8 is red E8, green 91,
// blue 15: an orange.
constexpr TColor kLampStandby = static_cast<TColor>(0x1591E8);
constexpr TColor kActive = static_cast<TColor>(0x717171);

// Every test puts its strips on the board of the base fixture, feeds them records and then reads
// their controls. The handlers hooked here write to one log, an entry being the event's name with
// "on" or "off"; TakeEvents hands the log over and empties it, so a check sees just what happened
// since the last one.
class AirModuleTest : public hvtest::ModuleBoardTest {
protected:
    // The strip stands at 20 and is at most 96 wide, so it ends at 116 and leaves room for the
    // announcement strip at 200: a test can put both up.
    TAirModule* PutAir() {
        auto* m = Place(new TAirModule(form), 20, 10);
        board->SetTickTime(1000);  // one meter cycle, stamped as the views do
        m->OnPhantomLChange = Record(m, "+48 L");
        m->OnPhantomRChange = Record(m, "+48 R");
        m->OnPhaseLChange = Record(m, "PH L");
        m->OnPhaseRChange = Record(m, "PH R");
        m->OnHpfOnOffChange = Record(m, "HPF");
        return m;
    }
    TAnnModule* PutAnn() {
        auto* m = Place(new TAnnModule(form), 200, 10);
        board->SetTickTime(1000);
        m->OnPhantomChange = Record(m, "+48");
        m->OnPhaseChange = Record(m, "PH");
        m->OnPflChange = Record(m, "PFL");
        m->OnHpfChange = Record(m, "HPF");
        return m;
    }
    // The point 9, 6 is the middle of a switch of 19 by 13.
    void Click(TControl* sw) { hvtest::MouseClick(sw, 9, 6); }
};

}  // namespace

// The strip starts at Type 1, so the first case is already a real change of layout.
TEST_F(AirModuleTest, TypePicksTheWideOrTheNarrowLayout) {
    struct Case {
        int type;
        int width;
        bool mono, stereo;
        TRect inputR, gain, phantomR, phaseR, hpf;
        int hpfLabelLeft, grafLeft;
    };
    // Type 0 is one column of 47 with the right channel's input bar at 74, under the left one's at
    // 20. Type 1 puts the two side by side, at 1 and 51 on the same height, with the gain bar at
    // 27 between the columns.
    const Case cases[] = {
        {0, 47, true, false, Bounds(1, 74, 46, 25), Bounds(1, 110, 46, 25), Bounds(2, 58, 19, 13),
         Bounds(25, 58, 19, 13), Bounds(25, 362, 19, 13), 4, 0},
        {1, 96, false, true, Bounds(51, 20, 46, 25), Bounds(27, 48, 46, 25), Bounds(51, 4, 19, 13),
         Bounds(74, 4, 19, 13), Bounds(51, 362, 19, 13), 30, 27},
    };
    TAirModule* m = PutAir();
    EXPECT_EQ(m->Type(), 1);
    // The second pass goes back from the wide layout to the narrow one and out again: a control
    // that one layout moves and the other forgets to put back would fail here.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            m->SetType(c.type);
            EXPECT_EQ(m->Width(), c.width) << c.type;
            EXPECT_EQ(m->Height(), 748) << c.type;
            EXPECT_EQ(m->MeterModule->Visible(), c.mono) << c.type;
            EXPECT_EQ(m->MeterSTModule->Visible(), c.stereo) << c.type;
            EXPECT_EQ(m->InputBarL->BoundsRect(), Bounds(1, 20, 46, 25)) << c.type;
            EXPECT_EQ(m->InputBarR->BoundsRect(), c.inputR) << c.type;
            EXPECT_EQ(m->GainBar->BoundsRect(), c.gain) << c.type;
            EXPECT_EQ(m->PhantomSwitchL->BoundsRect(), Bounds(2, 4, 19, 13)) << c.type;
            EXPECT_EQ(m->PhantomSwitchR->BoundsRect(), c.phantomR) << c.type;
            EXPECT_EQ(m->PhaseSwitchR->BoundsRect(), c.phaseR) << c.type;
            EXPECT_EQ(m->HpfSwitch->BoundsRect(), c.hpf) << c.type;
            EXPECT_EQ(m->HpfLabel->Left(), c.hpfLabelLeft) << c.type;
            EXPECT_EQ(m->DynGrafEx->BoundsRect().Left, c.grafLeft) << c.type;
            EXPECT_EQ(m->EqGrafEx->Top(), 420) << c.type;
            EXPECT_EQ(m->PhaseSwitchR->GetCaption(), "PH") << c.type;
            EXPECT_EQ(m->PhantomSwitchR->BtnCode(), csSOrange) << c.type;
            // The switches keep reporting after a re-layout.
            Click(m->PhaseSwitchR);
            // One entry means that the click was reported once and that SetType itself raised
            // nothing, as the log was emptied in the round before.
            EXPECT_EQ(TakeEvents().size(), 1u) << c.type;
        }
    }
    EXPECT_EQ(m->GainBar->DataBar()->Max(), 96);
    EXPECT_EQ(m->GainBar->DataBar()->Ref(), 48);
    EXPECT_EQ(m->InputBarR->GetCaption(), "INPUT");
}

// The two records differ in every value checked per side, so a control fed from the wrong channel
// shows.
TEST_F(AirModuleTest, TheLeftChannelCarriesTheStripAndTheRightOneItsOwnHeadAmpAndMeter) {
    TAirModule* m = PutAir();
    const TModuleCHData left = hvtest::OldChannel(MeterDbToValue(-10));
    const TModuleCHData right = hvtest::OldChannelSwitchesTwo(MeterDbToValue(-30));
    m->SetChData(66, left, right, 0);
    EXPECT_EQ(m->ChNumber(), 66);
    EXPECT_EQ(m->InputBarL->GetPosition(), 33);
    EXPECT_EQ(m->InputBarR->GetPosition(), 11);
    // The gain follows the left record: the announcement strip shows the same 33 and 40 for an
    // OldChannel record.
    EXPECT_EQ(m->GainBar->GetPosition(), 40);
    EXPECT_TRUE(m->PhantomSwitchL->BtnState());
    EXPECT_FALSE(m->PhantomSwitchR->BtnState());  // 2 is not on
    EXPECT_TRUE(m->PhaseSwitchL->BtnState());
    EXPECT_FALSE(m->PhaseSwitchR->BtnState());
    EXPECT_TRUE(m->HpfSwitch->BtnState());
    // At Type 1 just MeterSTModule is visible, but the hidden MeterModule must hold the channel
    // and its switch too, so that a later SetType brings up a filled strip. The casts give the
    // list one element type, without which the loop would not compile.
    for (TFaderModuleBase* f :
         {static_cast<TFaderModuleBase*>(m->MeterModule), static_cast<TFaderModuleBase*>(m->MeterSTModule)}) {
        EXPECT_TRUE(f->CHSwitch->BtnState());
        EXPECT_EQ(f->GetCH(), 66);
    }
    EXPECT_EQ(m->MeterSTModule->Fader->Fader()->Position(), 150);
    EXPECT_EQ(m->MeterSTModule->Fader->Fader()->Ref(), 200);
    // Both meters take the record's meter values: left on the first bar, right on the second.
    EXPECT_EQ(m->MeterSTModule->Fader->LevelMeter()->Position(), MeterDbToValue(-10));
    EXPECT_EQ(m->MeterSTModule->Fader->LevelMeter()->Position2(), MeterDbToValue(-30));
    // The narrow layout's meter has two bars as well, unlike the announcement strip's, which is
    // mono.
    EXPECT_EQ(m->MeterModule->Fader->LevelMeter()->Position2(), MeterDbToValue(-30));
    EXPECT_FALSE(m->MeterModule->Fader->LevelMeter()->Mono());
    // The gate alone: the stored byte, the positions as they are.
    const TDynGrafAcc& dyn = m->DynGrafEx->DynGraf()->DynData();
    EXPECT_EQ(dyn.BothOn, 1);
    EXPECT_EQ(dyn.CompOnly, 0);
    EXPECT_EQ(dyn.GateThresholdPos, 20);
    EXPECT_EQ(dyn.CompThresholdPos, 12);
    EXPECT_EQ(dyn.CompRatioPos, 5);
    EXPECT_TRUE(m->DynGrafEx->GrafSwitch()->BtnState());
    const TEqGrafAcc& eq = m->EqGrafEx->EqGraf->EqData();
    EXPECT_EQ(eq.BandCount, 4);
    EXPECT_EQ(eq.BandFreq[3], 50);
    EXPECT_EQ(eq.InputFilter, 1);
    // Showing a record must stay silent: an event here would pass a refresh off as a click of the
    // user.
    EXPECT_TRUE(TakeEvents().empty());
}

// The curve takes the gate byte as it is, while the switch lights for a 1 and not for a 2. The
// compressor byte is 1 here, and the switch stays off all the same.
TEST_F(AirModuleTest, AGateByteOfTwoDrawsTheCombinedCurveAsStoredWithItsSwitchOff) {
    TAirModule* m = PutAir();
    TModuleCHData rec = hvtest::OldChannel();
    rec.DspInfo.Dynamics.DynGateSw = 2;
    rec.DspInfo.Dynamics.DynCompSw = 1;
    m->RefreshDynGraf(rec.DspInfo.Dynamics);
    EXPECT_EQ(m->DynGrafEx->DynGraf()->DynData().BothOn, 2);
    EXPECT_FALSE(m->DynGrafEx->GrafSwitch()->BtnState());
}

TEST_F(AirModuleTest, EverySwitchReportsItsOwnEventWithTheModuleAsSender) {
    TAirModule* m = PutAir();
    // Both records light their switches, so each first click turns one off. The order of the log
    // then proves which switch raises which event.
    m->SetChData(66, hvtest::OldChannel(), hvtest::OldChannel(), 0);
    for (TSwitchBtnSmall* sw : {m->PhantomSwitchL, m->PhantomSwitchR, m->PhaseSwitchL, m->PhaseSwitchR, m->HpfSwitch})
        Click(sw);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"+48 L off", "+48 R off", "PH L off", "PH R off", "HPF off"}));

    TAnnModule* a = PutAnn();
    // The switch bytes are 2, which shows as off, so here the clicks turn the switches on.
    a->SetChData(65, hvtest::OldChannelSwitchesTwo(), 0, 0);
    for (TSwitchBtnSmall* sw : {a->PhantomSwitch, a->PhaseSwitch, a->PflSwitch, a->HpfSwitch}) Click(sw);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"+48 on", "PH on", "PFL on", "HPF on"}));
}

TEST_F(AirModuleTest, TheAnnouncementShowsItsRecord) {
    TAnnModule* a = PutAnn();
    EXPECT_EQ(a->BoundsRect(), Bounds(200, 10, 47, 748));
    a->SetChData(65, hvtest::OldChannel(MeterDbToValue(-20)), 0, 0);
    EXPECT_EQ(a->GetCH(), 65);
    EXPECT_EQ(a->InputBar->GetPosition(), 33);
    EXPECT_EQ(a->GainBar->GetPosition(), 40);
    EXPECT_TRUE(a->PhantomSwitch->BtnState());
    EXPECT_TRUE(a->PhaseSwitch->BtnState());
    EXPECT_TRUE(a->HpfSwitch->BtnState());
    EXPECT_TRUE(a->PflSwitch->BtnState());
    EXPECT_EQ(a->PflSwitch->BtnCode(), csSGreen);
    EXPECT_EQ(a->MeterModule->Fader->Fader()->Position(), 150);
    EXPECT_EQ(a->MeterModule->Fader->LevelMeter()->Position(), MeterDbToValue(-20));
    EXPECT_TRUE(a->MeterModule->Fader->LevelMeter()->Mono());
    EXPECT_EQ(a->DynGrafEx->DynGraf()->DynData().BothOn, 1);
    // The second record goes to the same strip: a refresh has to put lit switches out, not just
    // light dark ones.
    a->SetChData(65, hvtest::OldChannelSwitchesTwo(), 0, 0);
    for (TSwitchBtnSmall* sw : {a->PhantomSwitch, a->PhaseSwitch, a->PflSwitch, a->HpfSwitch})
        EXPECT_FALSE(sw->BtnState());
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(AirModuleTest, TheLampFollowsStandbyInItsOwnColourAndRepaintsOnlyOnAChange) {
    TAnnModule* a = PutAnn();
    // The middle of the lamp, 28 + 15 / 2 and 484 + 10 / 2, counted from the strip's own corner
    // and not from the board's.
    const int lampX = 28 + 7, lampY = 484 + 5;
    EXPECT_EQ(a->OnLamp->BoundsRect(), Bounds(28, 484, 15, 10));
    EXPECT_EQ(a->OnLamp->Color(), kLampStandby);  // before the first refresh
    EXPECT_EQ(hvtest::PixelOf(a, lampX, lampY), kLampStandby);
    // The third argument carries the standby state: 1 lights the lamp, 0 and 2 leave it black.
    a->SetChData(65, hvtest::OldChannel(), 1, 0);
    EXPECT_EQ(a->OnLamp->Color(), kLampStandby);
    a->SetChData(65, hvtest::OldChannel(), 0, 0);
    EXPECT_EQ(a->OnLamp->Color(), clBlack);
    EXPECT_EQ(hvtest::PixelOf(a, lampX, lampY), clBlack);
    // An unchanged lamp leaves the image alone: a pixel painted over it stays.
    a->GetDBuf()->Canvas()->SetPixel(lampX, lampY, clWhite);
    // From 0 to 2 the lamp stays black, so nothing is painted and the white pixel survives. The 1
    // that follows changes the colour, and the repaint covers the pixel.
    a->SetChData(65, hvtest::OldChannel(), 2, 0);
    EXPECT_EQ(hvtest::PixelOf(a, lampX, lampY), clWhite);
    a->SetChData(65, hvtest::OldChannel(), 1, 0);
    EXPECT_EQ(hvtest::PixelOf(a, lampX, lampY), kLampStandby);
    // The strip's colours leave the lamp alone.
    a->SetActColor(kActive);
    // The active colour reaches the labels, the bars and the strip's ground, but the lamp's colour
    // means standby and must not be lost to it.
    a->SetActive(true);
    EXPECT_EQ(a->OnLamp->Color(), kLampStandby);
    EXPECT_EQ(a->HpfLabel->Color(), kActive);
    EXPECT_EQ(a->InputBar->Color(), kActive);
    EXPECT_EQ(hvtest::PixelOf(a, 2, 300), kActive);
}

TEST_F(AirModuleTest, TheAnnouncementPflSwitchLocksWithTheFaders) {
    TAnnModule* a = PutAnn();
    a->SetChData(65, hvtest::OldChannel(), 0, 0);
    a->SetFaderLocked(1);
    EXPECT_FALSE(a->PflSwitch->BtnEnabled());
    EXPECT_FALSE(a->MeterModule->CHSwitch->BtnEnabled());
    EXPECT_TRUE(a->HpfSwitch->BtnEnabled());
    // The click on the locked switch must neither report nor toggle. That it did not toggle shows
    // after the unlocking, where the next click still gives "off" from the lit state.
    Click(a->PflSwitch);
    EXPECT_TRUE(TakeEvents().empty());
    a->SetFaderLocked(0);
    EXPECT_TRUE(a->PflSwitch->BtnEnabled());
    Click(a->PflSwitch);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"PFL off"});
}

TEST_F(AirModuleTest, RulesOfBothStrips) {
    TAirModule* m = PutAir();
    TAnnModule* a = PutAnn();
    // The horizontal rules lie at the same heights on both strips, so they line up when the strips
    // stand side by side.
    for (int y : {357, 358, 470, 524, 528}) {
        EXPECT_EQ(hvtest::PixelOf(m, 80, y), clBlack) << y;
        EXPECT_EQ(hvtest::PixelOf(a, 30, y), clBlack) << y;
    }
    EXPECT_EQ(hvtest::PixelOf(m, 48, 30), clBlack);  // the split of the head-amp rows
    // The split runs down the middle of the wide layout, 48 of 96, and ends above 100, where the
    // ground shows again.
    EXPECT_EQ(hvtest::PixelOf(m, 48, 100), 0x343431);
    // Between the rules at 470 and 524 the ground shows, so the black found above is a line and
    // not a filled area.
    EXPECT_EQ(hvtest::PixelOf(a, 30, 474), 0x343431);
}
