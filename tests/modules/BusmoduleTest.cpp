// The bus and stereo mix strips: records on their controls, the enable
// flags, the phantom events, the single assign block, and their rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Busmodule.h"
#include "Fader.h"
#include "Levelmeter.h"
#include "Mixstmodule.h"
#include "ModuleFixture.h"
#include "ModuleSamples.h"

namespace {

// Each strip is built on the fixture's form with its callbacks logged by name. TakeEvents hands
// the log over and empties it, so a later empty result covers only what happened since the last
// call.
class BusModuleTest : public hvtest::ModuleBoardTest {
protected:
    // Mode 1 goes through the owner-only constructor, so tests of the older layout also check that
    // constructor's default.
    TBusModule* Bus(unsigned char simpleMode) {
        auto* m = simpleMode == 1 ? new TBusModule(form) : new TBusModule(form, simpleMode);
        Place(m, 10, 10);
        m->OnPhantomChange = Record(m, "+48");
        m->OnMasterLAssChange = Record(m, "MASTER");
        m->OnAflChange = Record(m, "AFL");
        return m;
    }
    // The single flag is passed in both constructor forms. The strip sits at x 100 because one
    // test has a bus at x 10 on the same form.
    TMixSTModule* Mix(unsigned char simpleMode, bool single) {
        auto* m = simpleMode == 1 ? new TMixSTModule(form, single) : new TMixSTModule(form, simpleMode, single);
        Place(m, 100, 10);
        m->OnPhantomLChange = Record(m, "+48L");
        m->OnPhantomRChange = Record(m, "+48R");
        return m;
    }
};

}  // namespace

TEST_F(BusModuleTest, ABusWithoutEnableFlagsShowsOnlyItsSendsAndFaderYetFollowsTheData) {
    TBusModule* m = Bus(3);
    TModuleCHData_HV470 rec = hvtest::SampleChData470(0);
    // Setting +48 on makes the hidden switch differ from an off state and fixes what the later
    // click must report.
    rec.IoInfo.Phantom = 1;
    m->SetChData(50, rec, hvtest::SampleAssign470(0), 0);
    // Loading data moves switches and bars but must not look like an operator's action, so nothing
    // may be logged.
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(m->GetCH(), 50);
    EXPECT_FALSE(m->PhantomSwitch->Visible());
    EXPECT_FALSE(m->InputBar->Visible());
    EXPECT_FALSE(m->GainBar->Visible());
    // Hidden controls still take the record. That is why enabling them later shows current values
    // without a second SetChData.
    EXPECT_TRUE(m->PhantomSwitch->BtnState());
    EXPECT_EQ(m->InputBar->GetPosition(), rec.IoInfo.GaIns);
    EXPECT_EQ(m->GainBar->GetPosition(), rec.DspInfo.GaGain);
    EXPECT_EQ(m->MeterModule->Fader->Fader()->Position(), rec.DspInfo.FaderLevel);
    EXPECT_EQ(m->AssignModule->Caption(), "MATRIX");
    EXPECT_EQ(m->AssignModule->Mode(), 5);
    EXPECT_EQ(m->AssignModule->Top(), 107);
    EXPECT_EQ(hvtest::PixelOf(m, 10, 12), 0x343431);  // no switch in the picture

    m->SetPhantomEnable(true);
    m->SetInputEnable(true);
    m->SetGainEnable(true);
    EXPECT_TRUE(m->PhantomSwitch->Visible());
    EXPECT_TRUE(m->InputBar->Visible());
    EXPECT_TRUE(m->GainBar->Visible());
    // The record left the switch on, so one click turns it off and the logged state is the new
    // one.
    hvtest::MouseClick(m->PhantomSwitch, 9, 6);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"+48 off"});
    // An event may be left unbound, so the strip has to test the callback before it calls it.
    m->OnPhantomChange = nullptr;
    hvtest::MouseClick(m->PhantomSwitch, 9, 6);  // nothing bound: nothing happens
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(BusModuleTest, TheOlderRefreshLeavesBarsAndSwitchAndTheRowsDifferOnlyInTheMeterKind) {
    TBusModule* m = Bus(1);
    m->SetPhantomEnable(true);
    // Both controls get known values by hand first. Finding the same values after SetChData shows
    // that the older overload does not write them.
    m->PhantomSwitch->SetBtnState(false);
    m->InputBar->SetPosition(10);
    TModuleCHData rec = hvtest::SampleChDataOld(2);
    // The channel switch gets a fixed off state here, so its check does not hang on the sample.
    rec.DspInfo.ChOn = 0;
    m->SetChData(33, rec, hvtest::SampleAssignOld(0), 0);
    EXPECT_FALSE(m->PhantomSwitch->BtnState());
    EXPECT_EQ(m->InputBar->GetPosition(), 10);
    EXPECT_EQ(m->MeterModule->Fader->Fader()->Position(), rec.DspInfo.FaderLevel);
    EXPECT_FALSE(m->MeterModule->CHSwitch->BtnState());
    // The older strip's meter takes data values and the HV470 one does not, while both faders
    // share the same maximum.
    EXPECT_TRUE(m->MeterModule->Fader->LevelMeter()->IsDataValue());
    EXPECT_EQ(m->AssignModule->Mode(), 2);
    TBusModule* n = Bus(3);
    n->SetChData(48, hvtest::SampleChData470(0), hvtest::SampleAssign470(0), 0);
    EXPECT_FALSE(n->MeterModule->Fader->LevelMeter()->IsDataValue());
    EXPECT_EQ(n->MeterModule->Fader->Fader()->Max(), m->MeterModule->Fader->Fader()->Max());
    EXPECT_EQ(n->MeterModule->Fader->Fader()->Ref(), 205);
    EXPECT_TRUE(n->IsMono());
}

TEST_F(BusModuleTest, StripRulesSitWhereEachStripDrawsThem) {
    TBusModule* bus = Bus(3);
    // Rows inside the rules must be black and rows just outside must not, which pins position and
    // thickness. The rows 374 and 375 are black, for example, while 372 and 378 are not. The row
    // is printed on failure.
    for (int y : {374, 375, 464, 465, 525, 529}) EXPECT_EQ(hvtest::PixelOf(bus, 20, y), clBlack) << y;
    for (int y : {372, 378, 468, 523, 531}) EXPECT_NE(hvtest::PixelOf(bus, 20, y), clBlack) << y;
    TMixSTModule* mix = Mix(3, false);
    // The mix strip's lowest rule is looked for at 527, between the rows 525 and 529 that the bus
    // strip has black.
    for (int y : {375, 465, 527}) EXPECT_EQ(hvtest::PixelOf(mix, 90, y), clBlack) << y;
    // The split between the sides' head-amp controls only while a +48 shows.
    EXPECT_NE(hvtest::PixelOf(mix, 48, 20), clBlack);
    // One side's flag is enough to draw the split, and clearing it removes the line again. No
    // SetChData is involved, so the setter itself has to update the picture.
    mix->SetPhantomREnable(true);
    EXPECT_EQ(hvtest::PixelOf(mix, 48, 20), clBlack);
    mix->SetPhantomREnable(false);
    EXPECT_NE(hvtest::PixelOf(mix, 48, 20), clBlack);
}

TEST_F(BusModuleTest, TheStereoMixShowsBothBusesAndDoesNotLayOutOnRefresh) {
    TMixSTModule* m = Mix(3, false);
    TModuleCHData_HV470 l = hvtest::SampleChData470(2), r = hvtest::SampleChData470(6);
    // The sides get opposite +48 states, so a strip that mixed up left and right would fail both
    // the state checks and the click checks.
    l.IoInfo.Phantom = 0;
    r.IoInfo.Phantom = 1;
    TMatrixAssign_HV470 al = hvtest::SampleAssign470(0), ar = hvtest::SampleAssign470(1);
    m->SetChData(50, l, r, al, ar, 0);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(m->GetCH(), 50);
    EXPECT_EQ(m->MeterModuleL->Fader->Fader()->Position(), l.DspInfo.FaderLevel);
    EXPECT_EQ(m->MeterModuleR->Fader->Fader()->Position(), r.DspInfo.FaderLevel);
    // The expected state is worked out from the sample's own IsOn entry, so it stays right if the
    // sample changes.
    EXPECT_EQ(m->AssignModuleL->Bars[0]->GetBtnState(), al.IsOn[0] == 1);
    EXPECT_EQ(m->AssignModuleR->Bars[0]->GetBtnState(), ar.IsOn[0] == 1);
    EXPECT_EQ(m->InputBarL->GetPosition(), l.IoInfo.GaIns);
    EXPECT_EQ(m->InputBarR->GetPosition(), r.IoInfo.GaIns);
    // There is one gain bar for the pair, and it takes the left record's value.
    EXPECT_EQ(m->GainBar->GetPosition(), l.DspInfo.GaGain);
    EXPECT_FALSE(m->PhantomSwitchL->BtnState());
    EXPECT_TRUE(m->PhantomSwitchR->BtnState());
    EXPECT_FALSE(m->GainBar->Visible());
    m->SetGainEnable(true);
    m->SetPhantomLEnable(true);
    m->SetPhantomREnable(true);
    EXPECT_TRUE(m->GainBar->Visible());
    // Left starts off and right starts on, so the two clicks must log opposite results, each under
    // its own side's name.
    hvtest::MouseClick(m->PhantomSwitchL, 9, 6);
    hvtest::MouseClick(m->PhantomSwitchR, 9, 6);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"+48L on", "+48R off"}));
    // A refresh leaves a child the view showed by hand alone.
    m->InputBarL->SetVisible(true);
    // The left input flag was never set, so a layout pass would hide this bar again. Its staying
    // visible shows that SetChData only loads values.
    m->SetChData(50, l, r, al, ar, 0);
    EXPECT_TRUE(m->InputBarL->Visible());
}

TEST_F(BusModuleTest, ASingleAssignBlockSitsInTheMiddleAndShowsTheLeftBus) {
    TMixSTModule* m = Mix(3, true);
    EXPECT_TRUE(m->SingleAssign());
    // A single block moves to 27; with two blocks the left one sits at 0 and the right one at 50,
    // as checked at the end of this test.
    EXPECT_EQ(m->AssignModuleL->Left(), 27);
    EXPECT_FALSE(m->AssignModuleR->Visible());
    EXPECT_EQ(m->AssignModuleR->Caption(), "-");  // left alone by CreateWnd
    TMatrixAssign_HV470 al = hvtest::SampleAssign470(0), ar = hvtest::SampleAssign470(1);
    // The call takes both sides' sends even in the single form, but only the left set reaches a
    // block.
    m->SetChData(50, hvtest::SampleChData470(0), hvtest::SampleChData470(1), al, ar, 0);
    EXPECT_EQ(m->AssignModuleL->Bars[0]->GetBtnState(), al.IsOn[0] == 1);
    EXPECT_TRUE(m->AssignModuleR->Bars[0]->GetBtnState());  // still as built
    // The colour goes to the block in use, while the hidden right block keeps the colour it had.
    m->SetColor(static_cast<TColor>(0x404040));
    EXPECT_EQ(m->AssignModuleL->Color(), 0x404040);
    EXPECT_EQ(m->AssignModuleR->Color(), 0x343431);
    TMixSTModule* two = Mix(1, false);
    EXPECT_EQ(two->AssignModuleL->Left(), 0);
    EXPECT_EQ(two->AssignModuleR->Left(), 50);
    EXPECT_EQ(two->AssignModuleR->Mode(), 2);
    EXPECT_EQ(two->InputBarL->SimpleMode(), 1);
}
