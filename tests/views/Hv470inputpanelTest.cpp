// The HV470 input view: the strips of mono, stereo and linked pairs, their
// places and what they show; click-to-select; the meter and D-NOTCH repaint;
// the second input page; the flags; lending to the custom layer view.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Chtopology.h"
#include "Fader.h"
#include "Grafbase.h"
#include "Levelmeter.h"
#include "Moduledata.h"
#include "Modulegraf.h"
#include "MultiViewFixture.h"

using namespace hvtest;

namespace {

class InputViewTest : public MultiViewTest {};

TEST_F(InputViewTest, AFullRepaintThatChangesEveryStripLeavesThePictureOfARebuildOfEverything) {
    Stereo(2);
    Linked(6);
    auto* view = MakeInput(5);
    for (int ch = 0; ch < 32; ++ch) {
        GST_CMN_DSPCTL_DSP_INFO_HV470& d = cur().DspInfo[cur().ChStatus[ch].DspCh];
        d.FaderLevel = static_cast<int16_t>(255 - FixtureFader(ch));
        d.ChOn = static_cast<uint8_t>(1 - d.ChOn);
        d.Eq.EqSw = static_cast<uint8_t>(1 - d.Eq.EqSw);
        d.Dynamics.DynCompSw = static_cast<uint8_t>(1 - d.Dynamics.DynCompSw);
    }
    view->SetCurData(&cur(), 5);
    view->Refresh();
    ExpectRefreshedPicture(view);
}

// The graphs among a component's components, all the way down.
void CollectGraphs(TComponent* owner, std::vector<TGrafBase*>& graphs) {
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        TComponent* c = owner->Components(i);
        if (auto* g = dynamic_cast<TGrafBase*>(c)) graphs.push_back(g);
        CollectGraphs(c, graphs);
    }
}

// A view built and filled at start-up but not shown yet holds no picture of
// its EQ and dynamics graphs; shown, each graph on the page has its picture
// at its size, and the view shows what a rebuild of everything shows.
TEST_F(InputViewTest, GraphsMakeTheirPicturesWhenTheViewIsFirstShown) {
    auto* v = Hidden(new TFmHV470InputPanel(form));
    v->SetLevelMeterData(&meter());
    v->SetSystemData(&sys(), &sys2());
    v->SetCurData(&cur(), 0);
    v->SetDisplayPart(1);
    v->Refresh();
    std::vector<TGrafBase*> graphs;
    CollectGraphs(v, graphs);
    ASSERT_FALSE(graphs.empty());
    for (TGrafBase* g : graphs) EXPECT_FALSE(g->HvController()->ImageMade());
    ShowNow(v);
    int onPage = 0;
    for (TGrafBase* g : graphs) {
        if (!g->HvController()->IsVisibleControl(g)) continue;
        ++onPage;
        ASSERT_TRUE(g->HvController()->ImageMade());
        EXPECT_EQ(g->GetDBuf()->Image().size(), QSize(g->Width(), g->Height()));
    }
    EXPECT_GT(onPage, 32);
    ExpectRefreshedPicture(v);
}

TEST_F(InputViewTest, EachPairShowsAsMonoStereoOrLinkedStrips) {
    Stereo(2);  // inputs 3/4
    Linked(4);  // inputs 5/6
    auto* v = MakeInput();
    const struct {
        int index, kind;
        bool monoShown;
        int left, width;
        bool isMono;
    } cases[] = {
        {0, 1, true, 0, 47, true},     {1, 1, true, 49, 47, true},   {2, 2, false, 98, 47, true},
        {3, 2, false, 147, 47, true},  {4, 3, true, 196, 48, false}, {5, 3, true, 244, 48, false},
        {31, 1, true, 1519, 47, true},
    };
    for (const auto& c : cases) {
        TInputModule* m = v->InputModules[c.index];
        EXPECT_EQ(v->StripKind[c.index], c.kind) << c.index;
        EXPECT_EQ(OnPage(m, v), c.monoShown) << c.index;
        if (!c.monoShown) continue;
        EXPECT_EQ(m->Left(), c.left) << c.index;
        EXPECT_EQ(m->Width(), c.width) << c.index;
        EXPECT_EQ(m->IsMono(), c.isMono) << c.index;
        EXPECT_EQ(m->MeterModule->BtnCaption(), StripNumber(c.index + 1)) << c.index;
        EXPECT_EQ(m->MeterModule->Caption(), StripName(cur().ChName[c.index])) << c.index;
        EXPECT_EQ(m->MeterModule->Fader->Fader()->Position(), FixtureFader(c.index)) << c.index;
    }
    // The stereo strip of inputs 3/4 stands at the pair's left and shows both.
    TInputSTModule* st = v->InputSTModules[1];
    EXPECT_TRUE(OnPage(st, v));
    EXPECT_EQ(st->Left(), 98);
    EXPECT_EQ(st->MeterModuleL->BtnCaption(), AnsiString("3"));
    EXPECT_EQ(st->MeterModuleR->BtnCaption(), AnsiString("4"));
    EXPECT_EQ(st->MeterModuleR->Caption(), AnsiString("C3"));
    EXPECT_EQ(st->MeterModuleR->Fader->Fader()->Position(), FixtureFader(3));
    for (int p : {0, 2, 15}) EXPECT_FALSE(OnPage(v->InputSTModules[p], v)) << p;
    // Unlinked strips leave the view colour between them; linked ones do not.
    EXPECT_EQ(PixelOf(v, 47, 300), clBlack);
    EXPECT_EQ(PixelOf(v, 48, 300), clBlack);
    EXPECT_NE(PixelOf(v, 243, 300), clBlack);
    EXPECT_NE(PixelOf(v, 244, 300), clBlack);
}

TEST_F(InputViewTest, AStrip5CharacterNameAndTheSendsOfAStereoChannelsFirstMember) {
    SetChName470(6, "Vocals1");  // 7 characters: 5 shown
    Stereo(8);
    Stereo(48);  // buses 1/2
    Dsp470OfCh(8).Assign.MixSwMask = 0x0001;
    Dsp470OfCh(9).Assign.MixSwMask = 0x0000;
    auto* v = MakeInput();
    EXPECT_EQ(v->InputModules[6]->MeterModule->Caption(), AnsiString("Vocal"));
    // The stereo strip of inputs 9/10 shows the sends of input 9: bus 2 is the
    // pair's pan slot and shares bus 1's switch.
    TAssignSwitchModule* a = v->InputSTModules[4]->AssignModule;
    EXPECT_TRUE(a->Bars[0]->GetBtnState());
    EXPECT_TRUE(a->Bars[1]->GetBtnState());
}

TEST_F(InputViewTest, AClickSelectsTheStripsChannel) {
    Stereo(2);
    auto* v = MakeInput(40);  // an input without a strip here: none highlighted
    RecordClicks(v);
    for (int i = 0; i < 32; ++i) EXPECT_FALSE(v->InputModules[i]->Active()) << i;
    EXPECT_EQ(v->ActCmpNum, -1);

    MouseClick(v->InputModules[1], 20, 400);
    EXPECT_EQ(clicked, std::vector<int>{1});
    EXPECT_EQ(v->ActChNum(), 1);
    EXPECT_TRUE(v->InputModules[1]->Active());
    EXPECT_EQ(v->InputModules[1]->Color(), static_cast<TColor>(0x343431));

    // Either channel of a stereo pair highlights its stereo strip.
    MouseClick(v->InputSTModules[1], 70, 400);
    EXPECT_EQ(clicked.back(), 2);
    EXPECT_TRUE(v->InputSTModules[1]->Active());
    EXPECT_FALSE(v->InputModules[1]->Active());
    v->SetActChNum(3);
    EXPECT_TRUE(v->InputSTModules[1]->Active());
    EXPECT_EQ(presses, 2);
}

TEST_F(InputViewTest, APressInANameEditSelectsNothingAndALockedViewOnlyReportsThePress) {
    auto* v = MakeInput(0);
    RecordClicks(v);
    TMeterModule* meterMod = v->InputModules[5]->MeterModule;
    MouseDoubleClick(meterMod->NameLabel, 20, 5);  // opens the edit (and selects input 6)
    ASSERT_TRUE(meterMod->Editing());
    clicked.clear();
    v->SetCurData(&cur(), 0);  // another active channel, the edit still open
    MouseClick(meterMod->NameEdit, 5, 5);
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(v->ActChNum(), 0);
    meterMod->ExitEdit();

    v->SetLocked(1);
    MouseClick(v->InputModules[7], 20, 400);
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(v->ActChNum(), 0);
    v->SetEnabledActCh(true);
    MouseClick(v->InputModules[7], 20, 400);
    EXPECT_EQ(clicked, std::vector<int>{7});
}

// The lock of a page reaches the strips on it when it is set; a strip that
// comes onto the page later (a pair turned stereo) takes it then: a user
// without the right edits nothing there, one with the fader right alone
// only the faders.
TEST_F(InputViewTest, AStripThatComesOntoALockedPageIsLockedToo) {
    const struct {
        const char* what;
        int faderLock;  // -1: none set after the lock
        int strip, fader;
    } cases[] = {
        {"no right", -1, 1, 1},
        {"the fader right alone", 0, 1, 0},
        {"every right but the faders'", 1, 0, 1},
    };
    for (const auto& c : cases) {
        MakeHv470ViewImage(1);
        cur().Console.InputPairMode = 2;
        auto* v = MakeInput();
        v->SetLocked(c.faderLock == 1 ? 0 : 1);
        if (c.faderLock >= 0) v->SetFaderLocked(c.faderLock);
        Stereo(2);
        v->Refresh();
        TInputSTModule* st = v->InputSTModules[1];
        ASSERT_TRUE(OnPage(st, v)) << c.what;
        EXPECT_EQ(st->GetLocked(), c.strip) << c.what;
        EXPECT_EQ(st->AssignModule->GetLocked(), c.strip) << c.what;
        for (TMeterModule* m : {st->MeterModuleL, st->MeterModuleR}) {
            EXPECT_EQ(m->Fader->GetLocked(), c.fader) << c.what;
            EXPECT_EQ(m->CHSwitch->GetLocked(), c.fader) << c.what;
        }
        // The pair turned mono again: its strips come back as locked as the page.
        MakeHv470ViewImage(1);
        v->Refresh();
        ASSERT_TRUE(OnPage(v->InputModules[3], v)) << c.what;
        EXPECT_EQ(v->InputModules[3]->GetLocked(), c.strip) << c.what;
        EXPECT_EQ(v->InputModules[3]->MeterModule->Fader->GetLocked(), c.fader) << c.what;
        delete v;
    }
}

TEST_F(InputViewTest, TheMeterRepaintMovesEveryMeterAndTheDNotchIndicators) {
    Stereo(10);
    cur().PatchUnit.DnotchAssign[0] = 4;
    cur().PatchUnit.DnotchAssign[1] = 11;
    Dsp470OfCh(4).DNotch.DnotchSw = 1;
    Dsp470OfCh(11).DNotch.DnotchSw = 1;
    auto* v = MakeInput();
    StepMeters470(5);
    meter().DNotchData[4][2].DNotchState = 2;
    meter().DNotchData[11][0].DNotchState = 1;
    v->SetTickTime(1100);
    v->DrawLevelMeter(2);
    for (int i : {0, 4, 31}) {
        TLevelmeter* lm = v->InputModules[i]->MeterModule->Fader->LevelMeter();
        const int db = FixtureMeter(GetDspCh(i), 5);
        EXPECT_EQ(lm->Position(), db < -60 ? 0 : MeterDbToValue(db)) << i;
        EXPECT_EQ(lm->PeakHold, 2) << i;
    }
    TLevelmeter* right = v->InputSTModules[5]->MeterModuleR->Fader->LevelMeter();
    EXPECT_EQ(right->PeakHold, 2);
    const TColor lit = v->InputModules[4]->NotchLabels[2]->Font()->Color();
    EXPECT_NE(lit, v->InputModules[4]->NotchLabels[0]->Font()->Color());
    EXPECT_EQ(v->InputSTModules[5]->NotchLabels[4]->Font()->Color(), lit);  // right side, filter 1
}

// The meter cycle leaves out the strips whose meter rests where nothing new
// arrived; each meter still shows, cycle by cycle, what a meter given its
// level on every cycle shows: through a rise, a long stay with its mark held
// and dropped again at the bar, a fall, a redraw of the strips, another
// hold setting, a clear (tick 0), and a D-NOTCH indicator that lights.
TEST_F(InputViewTest, MetersLeftOutWhileTheyRestShowWhatMetersGivenEveryCycleShow) {
    Stereo(10);
    cur().PatchUnit.DnotchAssign[0] = 2;
    Dsp470OfCh(2).DNotch.DnotchSw = 1;
    auto* v = MakeInput();
    auto* fed = MakeInput();  // given every strip's level on every cycle, as before
    auto meterOf = [](TFmHV470InputPanel* view, int i) {
        TMeterModule* m = i == 10   ? view->InputSTModules[5]->MeterModuleL
                          : i == 11 ? view->InputSTModules[5]->MeterModuleR
                                    : view->InputModules[i]->MeterModule;
        return m->Fader->LevelMeter();
    };
    auto setLevel = [&](int db) {
        for (int ch = 0; ch < 32; ++ch) meter().ChMeter[cur().ChStatus[ch].DspCh].Level = db;
    };
    struct Step {
        int cycles;
        int db;
        int hold;
        const char* what;
        std::function<void()> before = nullptr;
        bool clear = false;  // the first cycle at tick 0
    };
    const Step steps[] = {
        {3, 6, 1, "a rise"},
        {100, 6, 1, "a stay of five seconds, the mark held at the bar"},
        {90, -30, 1, "a fall, the mark held and then dropped"},
        {40, -30, 1, "a stay"},
        {2, -30, 1, "a redraw of the strips",
         [&] {
             for (auto* view : {v, fed}) view->DrawModule(3, -1);
         }},
        {60, -50, 1, "a fall after the redraw"},
        {30, 0, 2, "a rise with the marks held for good"},
        {60, -20, 2, "a fall under them"},
        {30, -20, 0, "no hold"},
        {3, -20, 0, "a D-NOTCH filter that finds its tone", [&] { meter().DNotchData[2][1].DNotchState = 2; }},
        {2, -20, 0, "its D-NOTCH switch turned off on the strip alone",
         [&] {
             for (auto* view : {v, fed}) view->InputModules[2]->Switches[3]->SetBtnState(false);
         }},
        {1, -20, 0, "a clear", nullptr, true},
        {20, -10, 1, "a rise after the clear"},
    };
    DWORD tick = 1000;
    for (const Step& step : steps) {
        setLevel(step.db);
        if (step.before) step.before();
        for (int c = 0; c < step.cycles; ++c) {
            const DWORD now = step.clear && c == 0 ? 0 : (tick += 50);
            v->SetTickTime(now);
            fed->SetTickTime(now);
            v->DrawLevelMeter(step.hold);
            for (int i = 0; i < 32; ++i) {
                const int level = ChMeterLevel(i, cur(), meter());
                meterOf(fed, i)->SetLevels(level, 0, step.hold);
                if (i != 10 && i != 11) fed->InputModules[i]->RefreshDNotch(meter().DNotchData[i]);
            }
            for (int i = 0; i < 32; ++i) {
                TLevelmeter* a = meterOf(v, i);
                TLevelmeter* b = meterOf(fed, i);
                ASSERT_EQ(a->ShownLevel(0), b->ShownLevel(0)) << step.what << ", cycle " << c << ", strip " << i;
                ASSERT_EQ(a->Peek(), b->Peek()) << step.what << ", cycle " << c << ", strip " << i;
                ASSERT_EQ(a->Peek2(), b->Peek2()) << step.what << ", cycle " << c << ", strip " << i;
                ASSERT_EQ(a->GetDBuf()->Image(), b->GetDBuf()->Image())
                    << step.what << ", cycle " << c << ", strip " << i;
            }
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ(v->InputModules[2]->NotchLabels[k]->Font()->Color(),
                          fed->InputModules[2]->NotchLabels[k]->Font()->Color())
                    << step.what << ", filter " << k;
        }
    }
    // The stay showed a mark, and the fall moved it.
    EXPECT_GT(meterOf(v, 0)->ShownLevel(0), 0);
}

// The D-NOTCH indicators are drawn from the records and the strips' D-NOTCH
// switches alone: cycles that move every meter but change neither rewrite
// none. A cycle after a filter's state changes, a switch flips or a strip is
// redrawn shows them again, as the other tests check cycle by cycle.
TEST_F(InputViewTest, MovingMetersRewriteNoDNotchIndicatorWhoseRecordsStay) {
    Stereo(10);
    cur().PatchUnit.DnotchAssign[0] = 2;
    Dsp470OfCh(2).DNotch.DnotchSw = 1;
    struct TCountingView : TFmHV470InputPanel {
        using TFmHV470InputPanel::TFmHV470InputPanel;
        int afters = 0;
        void AfterMeter(int i) override {
            ++afters;
            TFmHV470InputPanel::AfterMeter(i);
        }
    };
    auto* v = MakeInput<TCountingView>();
    DWORD tick = 1000;
    int step = 0;
    // A cycle with every meter moved: the strips whose indicators it drew.
    const auto cycle = [&] {
        StepMeters470(++step);
        v->SetTickTime(tick += 50);
        const int before = v->afters;
        v->DrawLevelMeter(1);
        return v->afters - before;
    };
    TLabel* label = v->InputModules[2]->NotchLabels[1];
    struct Change {
        const char* what;
        std::function<void()> change;
        int drawn;  // strips whose indicators the next cycle draws
        TColor colour;
    };
    const Change changes[] = {
        {"the first cycle", [] {}, 32, kDNotchOffColor},
        {"strip 3's second filter finds its tone", [&] { meter().DNotchData[2][1].DNotchState = 2; }, 1,
         kDNotchLitColor},
        {"its D-NOTCH switch turned off", [&] { v->InputModules[2]->Switches[3]->SetBtnState(false); }, 32,
         kDNotchOffColor},
        {"turned on again", [&] { v->InputModules[2]->Switches[3]->SetBtnState(true); }, 32, kDNotchLitColor},
        {"a redraw of strip 4", [&] { v->DrawModule(3, -1); }, 32, kDNotchLitColor},
    };
    for (const Change& c : changes) {
        c.change();
        EXPECT_EQ(cycle(), c.drawn) << c.what;
        EXPECT_EQ(label->Font()->Color(), c.colour) << c.what;
        for (int i = 0; i < 5; ++i) ASSERT_EQ(cycle(), 0) << c.what << ", cycle " << i;
    }
    delete v;
}

TEST_F(InputViewTest, TheFlagsFollowThePatchTheDNotchUnitsAndTheSystemSwitch) {
    cur().PatchUnit.InputPatch[0] = 8;
    cur().PatchUnit.InputPatch[1] = 9;
    cur().PatchUnit.InputPatch[2] = 1;
    cur().PatchUnit.DnotchAssign[3] = 2;
    cur().PatchUnit.DnotchAssign[4] = 40;  // above 31: no strip
    auto* v = MakeInput();
    EXPECT_TRUE(v->PhantomFlags[0]);
    EXPECT_TRUE(v->InputFlags[0]);
    EXPECT_FALSE(v->PhantomFlags[1]);
    EXPECT_TRUE(v->InputModules[2]->PhantomEnable());
    EXPECT_TRUE(v->NotchFlags[2]);
    EXPECT_TRUE(v->InputModules[2]->NotchVisible());
    EXPECT_FALSE(v->NotchFlags[0]);
    EXPECT_FALSE(v->GetInsEnable(2));
    sys().SysDefault19 = 1;
    v->Refresh();
    EXPECT_FALSE(v->NotchFlags[2]);
    EXPECT_FALSE(v->InputModules[2]->NotchEnable());
}

TEST_F(InputViewTest, TheSecondPageShowsTheSplitBackgroundAndNoStrips) {
    auto* v = MakeInput(0, 2);
    for (TInputModule* m : v->InputModules) EXPECT_EQ(m->Parent(), nullptr);
    EXPECT_EQ(PixelOf(v, 700, 300), clBlack);
    EXPECT_EQ(PixelOf(v, 786, 300), static_cast<TColor>(0x343431));
    EXPECT_EQ(PixelOf(v, 1564, 747), static_cast<TColor>(0x343431));
    EXPECT_EQ(PixelOf(v, 1565, 300), clBlack);
    // A strip repaint still updates its module, which stays off the page.
    SetChName470(3, "New");
    v->DrawModule(3, -1);
    EXPECT_EQ(v->InputModules[3]->MeterModule->Caption(), AnsiString("New"));
    EXPECT_EQ(v->InputModules[3]->Parent(), nullptr);
}

TEST_F(InputViewTest, ASwitchOfPageOnAShownViewDrawsTheOtherBackgroundBetweenTheStrips) {
    auto* v = MakeInput(0, 1);
    const QImage first = v->GetDBuf()->Image().copy();
    auto switchTo = [&](int part) {  // as the main window's tab does
        v->SetDisplayPart(part);
        v->Refresh();
        v->RefreshCmpImg(nullptr);
    };
    // The strips stay; between two of them the background shows.
    const int gap = 16 * 49 + 48;
    EXPECT_EQ(PixelOf(v, gap, 300), clBlack);
    switchTo(2);
    EXPECT_EQ(PixelOf(v, gap, 300), static_cast<TColor>(0x343431));
    EXPECT_EQ(PixelOf(v, 15 * 49 + 48, 300), clBlack);  // left of the split
    switchTo(1);
    EXPECT_EQ(v->GetDBuf()->Image(), first);
}

TEST_F(InputViewTest, WhileBorrowedTheKindsStayAndAttachModuleTakesTheModulesBack) {
    Stereo(0);
    auto* v = MakeInput();
    v->MonoStFixed = true;
    v->StripKind[0] = v->StripKind[1] = 1;
    v->Refresh();
    EXPECT_EQ(v->StripKind[0], 1);

    v->InputModules[4]->SetParent(form);
    v->InputModules[4]->SetLeft(900);
    v->AttachModule();
    EXPECT_FALSE(v->MonoStFixed);
    for (TInputModule* m : v->InputModules) EXPECT_EQ(m->Parent(), nullptr);
    for (TInputSTModule* s : v->InputSTModules) EXPECT_EQ(s->Parent(), nullptr);
    EXPECT_EQ(v->InputModules[4]->Left(), 196);
    // The next refresh puts them on the page again.
    v->Refresh();
    EXPECT_EQ(v->StripKind[0], 2);
    EXPECT_TRUE(OnPage(v->InputSTModules[0], v));
    EXPECT_TRUE(OnPage(v->InputModules[4], v));
}

TEST_F(InputViewTest, TheRepaintsOfOneChannel) {
    auto* v = MakeInput();
    Dsp470OfCh(6).FaderLevel = 3;
    v->DrawFader(6);
    EXPECT_EQ(v->InputModules[6]->MeterModule->Fader->Fader()->Position(), 3);
    Dsp470OfCh(6).Eq.EqSw = 1;
    v->DrawEqGraph(6);
    v->DrawDynGraph(6);
    // Channels without a strip here are ignored.
    v->DrawFader(40);
    v->DrawModule(50, -1);
    v->DrawEqGraph(70);
}

}  // namespace
