// The HV680 input view: which strips show for mono, stereo-linked and
// reverb-return pairs, what each strip shows, the inserts from the card
// slots, the active strip and click-to-select, the repaints by channel, and
// the modules' way back from the custom layer.
#include <gtest/gtest.h>

#include "Fader.h"
#include "Fminputpanel.h"
#include "Levelmeter.h"
#include "OldViewTest.h"

using namespace hvtest;

namespace {

// Checks which strips the input view shows for a set of records and how it reacts to clicks, locks
// and single-channel redraws. Each channel has a mono strip and each pair a stereo strip at index
// channel / 2; the view decides by pair which kind gets a place and notes it in MonoFlags. Tests
// edit the records of the base fixture and then call Repaint, which supplies the data before it
// refreshes, or a narrower Draw call. Selections and mouse presses are collected in events in the
// order they happen.
class OldInputViewTest : public OldViewTest {
protected:
    void SetUp() override {
        OldViewTest::SetUp();
        std::memset(Sys2().DelaySource, 255, sizeof Sys2().DelaySource);
        view = new TFmInputPanel(form);
        view->SetVisible(false);
        Show(view);
        view->OnActChChange = [this](IHvBase* s) { events.push_back("act " + std::to_string(s->GetCH())); };
        view->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("down"); };
    }
    // A full repaint as the main window makes it.
    void Repaint(int act) {
        view->SetLevelMeterData(&Meter());
        view->SetSystemData(&Sys(), &Sys2());
        view->SetCurData(&Cur(), act);
        view->Refresh();
        view->RefreshCmpImg(nullptr);
    }
    // A strip that lost its place to the other kind can be without a parent, so visibility alone
    // would not tell.
    bool Shown(TControl* m) { return m->Parent() == view && m->Visible(); }

    TFmInputPanel* view = nullptr;
};

TEST_F(OldInputViewTest, WithoutDataNoStripIsShown) {
    // Before any records arrive, the flags start as mono for the first 24 channels and as stereo
    // for the last 8.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(view->MonoFlags[i], i < 24 ? 1 : 0) << i;
    view->Refresh();  // no records: nothing drawn, nothing parented
    for (TInputModule* m : view->InputModules) EXPECT_EQ(m->Parent(), nullptr);
    for (TInputSTModule* m : view->InputSTModules) EXPECT_EQ(m->Parent(), nullptr);
}

TEST_F(OldInputViewTest, AFullRepaintThatChangesEveryStripLeavesThePictureOfARebuildOfEverything) {
    MakeStereoOld(4);
    Repaint(2);
    Pump();
    for (int ch = 0; ch < 32; ++ch) {
        // 255 - x never equals x for a whole number, so every fader really moves, whatever level
        // the fixture gave it.
        Dsp(ch).FaderLevel = static_cast<std::uint8_t>(255 - Dsp(ch).FaderLevel);
        Dsp(ch).ChOn = !Dsp(ch).ChOn;
        // Even channels get 0x1555 and odd ones 0x2AAA, so neighbouring strips differ and a
        // picture drawn into the wrong strip would show.
        Dsp(ch).Assign.MixSwMask = static_cast<std::uint16_t>(0x1555 << (ch % 2));
        SetChNameOld(ch, ch % 2 ? "VOX" : "GTR");
    }
    // Only the data and the refresh are repeated, without RefreshCmpImg; the comparison covers
    // what the refresh itself leaves to be drawn.
    view->SetCurData(&Cur(), 2);
    view->Refresh();
    ExpectRefreshedPicture(view);
}

TEST_F(OldInputViewTest, StripsFollowTheLinksOfTheData) {
    MakeStereoOld(4);   // inputs 5-6
    MakeStereoOld(30);  // inputs 31-32
    Repaint(0);
    struct Case {
        int idx;
        bool mono;
    };
    // Both members of a pair lead to one stereo strip, as 4 / 2 and 5 / 2 are both 2. Channel 24
    // is unlinked and must turn mono, although its flag starts as stereo.
    for (const Case& c : {Case{0, true}, Case{3, true}, Case{4, false}, Case{5, false}, Case{24, true}, Case{30, false},
                          Case{31, false}}) {
        SCOPED_TRACE(c.idx);
        EXPECT_EQ(view->MonoFlags[c.idx], c.mono ? 1 : 0);
        EXPECT_EQ(Shown(view->InputModules[c.idx]), c.mono);
        EXPECT_EQ(Shown(view->InputSTModules[c.idx / 2]), !c.mono);
    }
    // A stereo strip is as wide as two mono ones, so strip 2 begins at 196, exactly where mono
    // strip 4 would stand.
    EXPECT_EQ(view->InputSTModules[2]->Left(), 98 * 2);
    EXPECT_EQ(view->InputModules[7]->Left(), 49 * 7);
    EXPECT_EQ(Text(view->InputModules[7]->MeterModule->BtnCaption()), "8");
    EXPECT_EQ(Text(view->InputModules[7]->MeterModule->Caption()), "C7");
    EXPECT_EQ(Text(view->InputSTModules[2]->MeterModuleL->BtnCaption()), "5");
    EXPECT_EQ(Text(view->InputSTModules[2]->MeterModuleR->BtnCaption()), "6");
    EXPECT_EQ(Text(view->InputSTModules[2]->MeterModuleR->Caption()), "C5");
    EXPECT_EQ(view->InputSTModules[2]->GetCH(), 4);
    // The pair mode of inputs 1-24 makes their pairs two mono strips.
    SetCurByte(18647, 1);
    Repaint(0);
    EXPECT_TRUE(Shown(view->InputModules[4]));
    EXPECT_TRUE(Shown(view->InputModules[5]));
    EXPECT_FALSE(Shown(view->InputSTModules[2]));
    // Inputs 31 and 32 lie outside the range of that mode, so their link still counts.
    EXPECT_TRUE(Shown(view->InputSTModules[15]));
}

TEST_F(OldInputViewTest, OneStereoSideMakesThePairStereo) {
    // The link flag is set on one member only, so a check of just the first channel would miss the
    // pair.
    Dsp(7).ChLink = 1;  // only the second member of inputs 7-8
    Repaint(0);
    EXPECT_EQ(view->MonoFlags[6], 0);
    EXPECT_EQ(view->MonoFlags[7], 0);
    EXPECT_TRUE(Shown(view->InputSTModules[3]));
    EXPECT_FALSE(Shown(view->InputModules[6]));
    EXPECT_FALSE(Shown(view->InputModules[7]));
    EXPECT_TRUE(Shown(view->InputModules[8])) << "the strip after the pair is drawn too";
}

TEST_F(OldInputViewTest, ReverbReturnsShowAsStereoStripsCaptionedByTheReverb) {
    // No link is set here: the returns alone turn inputs 29-30 and 31-32 into stereo strips 14 and
    // 15.
    SetReverbs(true, true);
    Repaint(0);
    EXPECT_TRUE(Shown(view->InputSTModules[14]));
    EXPECT_TRUE(Shown(view->InputSTModules[15]));
    EXPECT_EQ(Text(view->InputSTModules[14]->MeterModuleL->BtnCaption()), "REV1");
    EXPECT_EQ(Text(view->InputSTModules[14]->MeterModuleR->BtnCaption()), "REV1");
    EXPECT_EQ(Text(view->InputSTModules[15]->MeterModuleL->BtnCaption()), "REV2");
    EXPECT_EQ(Text(view->InputSTModules[15]->MeterModuleR->BtnCaption()), "REV2");
    EXPECT_TRUE(view->InputSTModules[14]->Reverb1());
    SetReverbs(false, false);
    Repaint(0);
    // Once the returns are gone the pair falls back to mono strips with ordinary numbers, so the
    // reverb caption must not stick.
    EXPECT_TRUE(Shown(view->InputModules[28]));
    EXPECT_EQ(Text(view->InputModules[28]->MeterModule->BtnCaption()), "29");
}

TEST_F(OldInputViewTest, InsertsFollowTheNetworkAudioCardSlots) {
    struct Case {
        int kind0, fn0, kind1, fn1;
        bool first, second;
    };
    // A card counts only with kind 3. Its function then decides which inputs get inserts: 3
    // enables channel 3 and 2 enables channel 20, and two cards add up. Kind 1 enables neither,
    // even with the same functions.
    for (const Case& c : {Case{3, 3, 0, 0, true, false}, Case{3, 2, 0, 0, false, true}, Case{3, 3, 3, 2, true, true},
                          Case{1, 3, 1, 2, false, false}}) {
        SetCard(0, static_cast<uint8_t>(c.kind0), static_cast<uint8_t>(c.fn0));
        SetCard(1, static_cast<uint8_t>(c.kind1), static_cast<uint8_t>(c.fn1));
        Repaint(0);
        // Packs the four values into one number to name the case: 3, 3, 3, 2 reads 3332.
        SCOPED_TRACE(c.kind0 * 1000 + c.fn0 * 100 + c.kind1 * 10 + c.fn1);
        EXPECT_EQ(view->GetInsEnable(3), c.first);
        EXPECT_EQ(view->GetInsEnable(20), c.second);
        EXPECT_EQ(view->InputModules[3]->InsEnable(), c.first);
        EXPECT_EQ(view->InputModules[20]->InsEnable(), c.second);
    }
    // Channel 40 is not an input, so the answer is false whatever the cards are.
    EXPECT_FALSE(view->GetInsEnable(40));
}

TEST_F(OldInputViewTest, ActiveStripFollowsTheActiveChannel) {
    MakeStereoOld(4);
    Repaint(5);
    EXPECT_EQ(view->ActCmpNum, 5);
    EXPECT_TRUE(view->InputSTModules[2]->Active()) << "either channel of a pair lights its stereo strip";
    EXPECT_FALSE(view->InputModules[0]->Active());
    view->SetActChNum(9);
    EXPECT_FALSE(view->InputSTModules[2]->Active());
    EXPECT_TRUE(view->InputModules[9]->Active());
    // -1 stands for no active input strip; the strip lit before has to be switched off as well.
    view->SetActChNum(40);  // a bus: no input strip lights
    EXPECT_EQ(view->ActCmpNum, -1);
    EXPECT_FALSE(view->InputModules[9]->Active());
    int lit = 0;
    // Adds up the active flags, so a single strip left lit anywhere in the row fails the test.
    for (TInputModule* m : view->InputModules) lit += m->Active();
    EXPECT_EQ(lit, 0);
}

TEST_F(OldInputViewTest, AStripThatComesOntoALockedPageIsLocked) {
    Repaint(0);
    view->SetLocked(1);
    // The link comes after the lock, so the stereo strip was not on the page when SetLocked ran
    // and has to pick the lock up as it is placed.
    MakeStereoOld(4);
    Repaint(0);
    ASSERT_TRUE(Shown(view->InputSTModules[2]));
    EXPECT_EQ(view->InputSTModules[2]->GetLocked(), 1);
    // The lock must reach down to the fader of the right half, not just the strip itself.
    EXPECT_EQ(view->InputSTModules[2]->MeterModuleR->Fader->GetLocked(), 1);
}

TEST_F(OldInputViewTest, ClickSelectsTheStripsChannel) {
    Repaint(0);
    MousePress(view->InputModules[6], 20, 300);
    MouseRelease(view->InputModules[6], 20, 300);
    EXPECT_EQ(view->ActChNum(), 6);
    EXPECT_TRUE(view->InputModules[6]->Active());
    MousePress(view->InputModules[6], 20, 300);  // the active channel again
    MouseRelease(view->InputModules[6], 20, 300);
    view->SetLocked(1);
    MousePress(view->InputModules[8], 20, 300);
    MouseRelease(view->InputModules[8], 20, 300);
    EXPECT_EQ(view->ActChNum(), 6);
    // Three presses give three "down" entries but one selection: the second hits the channel that
    // is already active, and the third comes while the view is locked.
    EXPECT_EQ(events, (std::vector<std::string>{"act 6", "down", "down", "down"}));
}

TEST_F(OldInputViewTest, FaderMeterAndDNotchRepaints) {
    Repaint(0);
    Dsp(3).FaderLevel = 123;
    view->DrawFader(3);
    EXPECT_EQ(view->InputModules[3]->MeterModule->Fader->Fader()->Position(), 123);
    SetMeterOld(3, 1000, 2000);
    view->SetTickTime(1000);  // the meters run
    view->DrawLevelMeter(0);
    EXPECT_EQ(view->InputModules[3]->MeterModule->Fader->LevelMeter()->Position(), 1000);
    SetCurByte(19261, 1);  // the input meter point: the second word
    view->DrawLevelMeter(0);
    // The record still holds both words; only the meter point changed, so the reading goes from
    // 1000 to 2000.
    EXPECT_EQ(view->InputModules[3]->MeterModule->Fader->LevelMeter()->Position(), 2000);
    view->DrawFader(50);  // not an input: nothing
}

TEST_F(OldInputViewTest, DrawModuleOfEitherPairChannelRedrawsTheStereoStrip) {
    MakeStereoOld(10);
    Repaint(0);
    SetChNameOld(11, "BASS");
    // Channel 11 is the right half of stereo strip 5, and drawing it must update that half's
    // caption.
    view->DrawModule(11);
    EXPECT_EQ(Text(view->InputSTModules[5]->MeterModuleR->Caption()), "BASS");
    SetChNameOld(10, "GTR");
    view->DrawModule(10);
    EXPECT_EQ(Text(view->InputSTModules[5]->MeterModuleL->Caption()), "GTR");
    view->DrawModule(60);  // outside the view
}

TEST_F(OldInputViewTest, FixedStripKindsHoldUntilTheModulesComeBack) {
    Repaint(0);
    // Set by hand, as the custom layer does it while it holds the strips.
    view->MonoStFixed = true;
    MakeStereoOld(2);
    // The link is new in the records, but with the kinds fixed the redraw must neither swap the
    // strip nor change its flag.
    view->DrawModule(2);
    EXPECT_TRUE(Shown(view->InputModules[2])) << "the custom layer's kinds stay";
    EXPECT_EQ(view->MonoFlags[2], 1);
    view->AttachModule();
    EXPECT_FALSE(view->MonoStFixed);
    // Coming back takes every strip off the page; the next repaint chooses the kinds afresh and
    // now follows the link.
    for (TInputModule* m : view->InputModules) EXPECT_EQ(m->Parent(), nullptr);
    for (TInputSTModule* m : view->InputSTModules) EXPECT_EQ(m->Parent(), nullptr);
    Repaint(0);
    EXPECT_TRUE(Shown(view->InputSTModules[1]));
    EXPECT_FALSE(Shown(view->InputModules[2]));
}

}  // namespace
