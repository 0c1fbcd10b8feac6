// The HV680 bus and matrix views: the strip set and its places, linked bus
// pairs and the reverb returns, the sends to the matrices, which channels a
// click selects, and the strips that stand for two channels.
#include <gtest/gtest.h>

#include "Fader.h"
#include "Fmbuspanel.h"
#include "Fmmatrixpanel.h"
#include "Levelmeter.h"
#include "OldViewTest.h"
#include "Switchbtnbig.h"

using namespace hvtest;

namespace {

// Feeds the bus view and the matrix view with made-up mixer records, then checks where their
// strips stand, what they show and which one is active. The records live in the base fixture; a
// test edits them, and the view shows the edit only after a repaint or a Draw call for that
// channel. Each fixture's Repaint hands over the meter, system and channel data first and
// refreshes afterwards. Clicks come back through the view's callbacks into the events list, so a
// test can compare their order too.
class OldBusViewTest : public OldViewTest {
protected:
    void SetUp() override {
        OldViewTest::SetUp();
        view = new TFmBusPanel(form);
        view->SetVisible(false);
        Show(view);
        view->OnActChChange = [this](IHvBase* s) { events.push_back("act " + std::to_string(s->GetCH())); };
        view->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("down"); };
    }
    // The data setters run before RefreshBus, which draws from what they handed over; act is the
    // number of the active channel.
    void Repaint(int act) {
        view->SetLevelMeterData(&Meter());
        view->SetSystemData(&Sys());
        view->SetCurData(&Cur(), act);
        view->RefreshBus();
        view->RefreshCmpImg(nullptr);
    }
    // Both halves are needed: a strip out of use may have no parent at all, whatever its own
    // visible flag says.
    bool Shown(TControl* m) { return m->Parent() == view && m->Visible(); }
    TFmBusPanel* view = nullptr;
};

TEST_F(OldBusViewTest, StripsStandAtTheirRows) {
    Repaint(32);
    struct Case {
        TControl* m;
        int left, top, ch;
    };
    // The places lie on a grid of 49 pixels: bus index 3 stands at 3 * 49 = 147, the master at 14
    // * 49 = 686. A bus strip's channel is 32 plus its index, so index 3 is channel 35. The
    // monitor belongs to no channel and reports -1.
    for (const Case& c : {Case{view->BusModules[3], 147, 0, 35}, Case{view->MasterLRModule, 686, 0, 46},
                          Case{view->AirModule, 833, 0, 66}, Case{view->AnnModule, 931, 0, 65},
                          Case{view->TbModule, 980, 0, 64}, Case{view->MoniModule, 1127, 0, -1}}) {
        EXPECT_TRUE(Shown(c.m)) << c.ch;
        EXPECT_EQ(c.m->Left(), c.left) << c.ch;
        EXPECT_EQ(c.m->Top(), c.top) << c.ch;
        EXPECT_EQ(HvBaseOf(c.m)->GetCH(), c.ch);
    }
    EXPECT_EQ(view->ReverbModules[0]->Left(), 1323);
    EXPECT_EQ(view->ReverbModules[0]->Top(), 529);
    EXPECT_FALSE(view->ReverbModules[0]->Visible()) << "reverb 1 does not return";
    EXPECT_TRUE(view->BusModules[0]->Active());
    // The button counts strips from one, so index 3 reads 4, while the caption below it shows the
    // name stored for channel 35.
    EXPECT_EQ(Text(view->BusModules[3]->MeterModule->BtnCaption()), "4");
    EXPECT_EQ(Text(view->BusModules[3]->MeterModule->Caption()), "C35");
    EXPECT_EQ(Text(view->AnnModule->MeterModule->BtnCaption()), "STBY");
    EXPECT_EQ(Text(view->TbModule->TbMeterModule->Caption()), "TB");
    EXPECT_EQ(Text(view->MoniModule->MoniMeterModule->BtnCaption()), "MUTE");
}

TEST_F(OldBusViewTest, LinkedBusesShareOneStripUnlessAReverbReturns) {
    // A stereo strip's index is (channel - 32) / 2: the link at 32 gives strip 0 and the link at
    // 44 gives strip 6.
    MakeStereoOld(32);
    MakeStereoOld(44);
    Repaint(32);
    EXPECT_TRUE(Shown(view->MixSTModules[0]));
    EXPECT_FALSE(Shown(view->BusModules[0]));
    EXPECT_FALSE(Shown(view->BusModules[1]));
    EXPECT_TRUE(Shown(view->MixSTModules[6]));
    EXPECT_TRUE(view->MixSTModules[0]->Active());
    EXPECT_EQ(Text(view->MixSTModules[0]->MeterModuleR->BtnCaption()), "2");
    // The link at 44 is still in the records. The returning reverb alone splits that pair into
    // mono strips 12 and 13, and only the first of them takes the reverb's name.
    SetReverbs(true, false);
    Repaint(32);
    EXPECT_FALSE(Shown(view->MixSTModules[6]));
    EXPECT_TRUE(Shown(view->BusModules[12]));
    EXPECT_TRUE(Shown(view->BusModules[13]));
    EXPECT_EQ(Text(view->BusModules[12]->MeterModule->BtnCaption()), "REV1");
    EXPECT_EQ(Text(view->BusModules[13]->MeterModule->BtnCaption()), "14");
    EXPECT_TRUE(view->ReverbModules[0]->Visible());
    EXPECT_EQ(Text(view->ReverbModules[0]->Caption()), "REV1");
    SetReverbs(false, false);
    // No Repaint here: DrawReverb by itself has to take the reverb strip away.
    view->DrawReverb();
    EXPECT_FALSE(view->ReverbModules[0]->Visible());
}

TEST_F(OldBusViewTest, SendsToTheMatricesComeFromTheMatricesRecords) {
    // The send is stored with its target. Channel 49 is matrix index 1, and bit 2 of its mask
    // stands for bus 32 + 2 = 34, with the level in entry 2. Asking for channel 34 must therefore
    // fill entry 1 of the result.
    Dsp(49).Assign.MixSwMask = 1 << 2;
    Dsp(49).Assign.AuxSendLevel[2] = 90;
    Dsp(50).Assign.MainRAssign = 1;
    Dsp(50).Assign.MainRMtxLevel = 70;
    TMatrixAssign a;
    view->MakeAssing(34, Cur(), &a);
    EXPECT_EQ(a.IsOn[1], 1);
    EXPECT_EQ(a.Level[1], 90);
    EXPECT_EQ(a.IsOn[2], 0);
    view->MakeAssing(47, Cur(), &a);
    EXPECT_EQ(a.IsOn[2], 1);
    EXPECT_EQ(a.Level[2], 70);
    // The same struct is used again, and entry 1 was on after the first call, so a 0 here shows
    // that MakeAssing overwrites old entries.
    EXPECT_EQ(a.IsOn[1], 0);
    view->MakeAssing(64, Cur(), &a);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(a.IsOn[i] + a.IsPan[i], 0) << i;
}

TEST_F(OldBusViewTest, MainRIsRedrawnOnlyThroughMainL) {
    Repaint(32);
    Dsp(46).FaderLevel = 10;
    Dsp(47).FaderLevel = 20;
    view->DrawFader(47);
    view->DrawModule(47);
    // The record of channel 46 already holds 10, so a redraw caused by channel 47 would have moved
    // the fader there.
    EXPECT_NE(view->MasterLRModule->MeterModule->Fader->Fader()->Position(), 10);
    view->DrawFader(46);
    EXPECT_EQ(view->MasterLRModule->MeterModule->Fader->Fader()->Position(), 10);
    // Channel 47 shares the master strip with 46 and gets -1 instead of a number of its own.
    EXPECT_EQ(TFmBusPanel::DeftoinCmpNum(47), -1);
    EXPECT_EQ(TFmBusPanel::DeftoinCmpNum(67), 15);
}

TEST_F(OldBusViewTest, AClickSelectsBusesButNotTheMonitor) {
    Repaint(32);
    MousePress(view->BusModules[5], 20, 600);
    MouseRelease(view->BusModules[5], 20, 600);
    EXPECT_EQ(view->ActChNum(), 37);
    EXPECT_TRUE(view->BusModules[5]->Active());
    EXPECT_FALSE(view->BusModules[0]->Active());
    MousePress(view->MoniModule, 20, 600);
    MouseRelease(view->MoniModule, 20, 600);
    EXPECT_EQ(view->ActChNum(), 37);
    MousePress(view->TbModule, 20, 600);
    MouseRelease(view->TbModule, 20, 600);
    EXPECT_EQ(view->ActChNum(), 64);
    // The selection is reported before the mouse press. The monitor adds a bare "down" between the
    // two selecting clicks, because it changes no channel.
    EXPECT_EQ(events, (std::vector<std::string>{"act 37", "down", "down", "act 64", "down"}));
}

TEST_F(OldBusViewTest, TheTalkbackForcesTheMonitorOn) {
    Cur().MoniCtl.MoniMute = 0;
    Dsp(64).ChOn = 0;
    Repaint(32);
    EXPECT_FALSE(view->MoniModule->MoniMeterModule->CHSwitch->BtnState());
    // MoniMute stays 0 throughout, so the switch can only turn on through channel 64, and drawing
    // channel 64 has to redraw the monitor strip as well.
    Dsp(64).ChOn = 1;
    view->DrawModule(64);
    EXPECT_TRUE(view->MoniModule->MoniMeterModule->CHSwitch->BtnState());
}

TEST_F(OldBusViewTest, ModulesComeBackFromTheCustomLayer) {
    Repaint(32);
    view->MonoStFixed = true;
    // These lines imitate by hand what a borrowing layer leaves behind: another air strip type, a
    // foreign parent and a foreign position. AttachModule must undo all of it, putting strip 4
    // back at 4 * 49 = 196.
    view->AirModule->SetType(0);
    view->BusModules[4]->SetParent(form);
    view->BusModules[4]->SetLeft(900);
    view->AttachModule();
    EXPECT_FALSE(view->MonoStFixed);
    EXPECT_EQ(view->BusModules[4]->Parent(), view);
    EXPECT_EQ(view->BusModules[4]->Left(), 196);
    EXPECT_EQ(view->AirModule->Type(), 1);
    // Stereo strips get no parent here; linked pairs take them up at a later refresh.
    for (TMixSTModule* m : view->MixSTModules) EXPECT_EQ(m->Parent(), nullptr);
}

// The matrix view's counterpart of the bus fixture. It reads the second system record and sets no
// mouse-down callback, so events holds channel changes only.
class OldMatrixViewTest : public OldViewTest {
protected:
    void SetUp() override {
        OldViewTest::SetUp();
        std::memset(Sys2().DelaySource, 255, sizeof Sys2().DelaySource);
        view = Show(new TFmMatrixPanel(form));
        view->SetTickTime(1000);
        view->OnActChChange = [this](IHvBase* s) { events.push_back("act " + std::to_string(s->GetCH())); };
    }
    // The picture rebuild is left out, so the test about redrawing can call it at a moment of its
    // own choosing.
    void Repaint(int act) {
        view->SetLevelMeterData(&Meter());
        view->SetSystemData(&Sys2());
        view->SetCurData(&Cur(), act);
        view->RefreshMatrix();
    }
    TFmMatrixPanel* view = nullptr;
};

TEST_F(OldMatrixViewTest, SixteenStripsWithTheFirstActiveByDefault) {
    // Channel 48 is active before any data has arrived; matrix i is channel 48 + i.
    EXPECT_EQ(view->ActChNum(), 48);
    Repaint(view->ActChNum());
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(view->MatrixModules[i]->Left(), 49 * i);
        EXPECT_EQ(view->MatrixModules[i]->GetCH(), 48 + i);
        EXPECT_EQ(Text(view->MatrixModules[i]->MeterModule->BtnCaption()), std::to_string(i + 1));
        EXPECT_EQ(Text(view->MatrixModules[i]->MeterModule->Caption()), "C" + std::to_string(48 + i));
        EXPECT_EQ(view->MatrixModules[i]->Active(), i == 0);
    }
    Repaint(3);  // an input channel: no matrix strip lights
    for (TMatrixModule* m : view->MatrixModules) EXPECT_FALSE(m->Active());
    MousePress(view->MatrixModules[4], 20, 600);
    MouseRelease(view->MatrixModules[4], 20, 600);
    EXPECT_TRUE(view->MatrixModules[4]->Active());
    EXPECT_EQ(events, (std::vector<std::string>{"act 52"}));
}

// The view's background is one colour over its size: the main window's
// rebuild after a refresh draws just the strips that changed.
TEST_F(OldMatrixViewTest, TheRebuildAfterARefreshDrawsOnlyTheStripsThatChanged) {
    Repaint(48);
    view->RefreshCmpImg(nullptr);
    ExpectRefreshedPicture(view);
    // The mark sits at x 3, in the column of strip 0, while channel 51 is strip 3 at x 147 to 195.
    // If the mark is still there after the rebuild, the view did not paint over its whole area.
    const TPictureMark own = MarkPicture(view, 3, 300);
    Dsp(51).FaderLevel = 144;
    Repaint(48);
    view->RefreshCmpImg(nullptr);
    EXPECT_TRUE(UnmarkPicture(view, 3, 300, own)) << "the view drew more than the strip that changed";
    EXPECT_EQ(view->MatrixModules[3]->MeterModule->Fader->Fader()->Position(), 144);
    ExpectRefreshedPicture(view);
}

TEST_F(OldMatrixViewTest, FaderAndMeterOfTheMatrixMeterPoint) {
    Repaint(48);
    Dsp(55).FaderLevel = 144;
    view->DrawFader(55);
    EXPECT_EQ(view->MatrixModules[7]->MeterModule->Fader->Fader()->Position(), 144);
    SetMeterOld(55, 1111, 2222);
    // This byte switches the matrix meter to the second word of the pair, hence 2222 and not 1111.
    SetCurByte(19264, 1);
    view->DrawLevelMeter(0);
    EXPECT_EQ(view->MatrixModules[7]->MeterModule->Fader->LevelMeter()->Position(), 2222);
    view->DrawFader(32);  // no matrix
}

}  // namespace
