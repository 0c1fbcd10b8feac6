// The HV470 bus and matrix views: their strips by pairing, the oscillator
// strip, the background, clicks, and the meter and fader repaints.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>

#include "Chtopology.h"
#include "Fader.h"
#include "Levelmeter.h"
#include "MultiViewFixture.h"

using namespace hvtest;

namespace {

int Bar(int db) { return db < -60 ? 0 : MeterDbToValue(db); }

class BusViewTest : public MultiViewTest {};

// A view built and filled but not shown (a lender of the custom layer) holds
// no picture; shown, it shows what a rebuild of everything shows, the gaps
// between its unlinked strips in the view's colour.
TEST_F(BusViewTest, AViewFilledButNotShownHoldsNoPicture) {
    Stereo(50);
    Linked(70);
    struct Case {
        const char* name;
        std::function<TStripView*()> make;
    } cases[] = {
        {"BUS",
         [&] {
             auto* v = Hidden(new TFmHV470BusPanel(form));
             v->SetLevelMeterData(&meter());
             v->SetSystemData(&sys());
             v->SetCurData(&cur(), 48);
             v->RefreshBus();
             return v;
         }},
        {"MATRIX",
         [&] {
             auto* v = Hidden(new TFmHV470MatrixPanel(form));
             v->SetLevelMeterData(&meter());
             v->SetSystemData(&sys2());
             v->SetCurData(&cur(), 67);
             v->RefreshMatrix();
             return v;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TStripView* v = c.make();
        EXPECT_FALSE(v->HvController()->ImageMade());
        ShowNow(v);
        ExpectRefreshedPicture(v);
        const QImage shown = v->GetDBuf()->Image();
        EXPECT_EQ(shown.pixel(kStripWidth, 5) & 0xFFFFFF, static_cast<QRgb>(kViewColor) & 0xFFFFFF)
            << "the gap right of the first strip";
        v->SetVisible(false);
    }
}

TEST_F(BusViewTest, TheStripsFollowThePairingAndTheOscillatorStandsApart) {
    Stereo(50);                           // buses 3/4
    Linked(52);                           // buses 5/6
    cur().PatchUnit.InputPatch[51] = 30;  // bus 4 from the network: the pair's gain
    auto* v = MakeBus();
    const struct {
        int index, kind;
        bool monoShown;
        int left, width;
    } cases[] = {
        {0, 1, true, 0, 47},   {2, 2, false, 98, 47}, {3, 2, false, 147, 47},
        {4, 3, true, 196, 48}, {5, 3, true, 244, 48}, {15, 1, true, 735, 47},
    };
    for (const auto& c : cases) {
        TBusModule* m = v->BusModules[c.index];
        EXPECT_EQ(v->StripKind[c.index], c.kind) << c.index;
        EXPECT_EQ(OnPage(m, v), c.monoShown) << c.index;
        EXPECT_EQ(m->GetCH(), 48 + c.index);
        if (!c.monoShown) continue;
        EXPECT_EQ(m->Left(), c.left) << c.index;
        EXPECT_EQ(m->Width(), c.width) << c.index;
        EXPECT_EQ(m->IsMono(), c.kind == 1) << c.index;
        EXPECT_EQ(m->MeterModule->BtnCaption(), StripNumber(c.index + 1)) << c.index;
    }
    TMixSTModule* st = v->MixSTModules[1];
    EXPECT_TRUE(OnPage(st, v));
    EXPECT_EQ(st->Left(), 98);
    EXPECT_TRUE(st->GainEnable());
    EXPECT_FALSE(OnPage(v->MixSTModules[0], v));
    EXPECT_EQ(st->MeterModuleR->Caption(), AnsiString("C51"));

    EXPECT_TRUE(OnPage(v->OscModule, v));
    EXPECT_EQ(v->OscModule->Left(), 833);
    EXPECT_EQ(v->DeftoinCmpNum(66), 16);
    EXPECT_EQ(v->InCmptoDefNum(16), 66);
    EXPECT_EQ(v->InCmptoDefNum(20), 32);
    // The slot between bus 16 and the oscillator and all right of it show
    // the strip colour.
    const TColor strip = static_cast<TColor>(0x343431);
    EXPECT_EQ(PixelOf(v, 783, 300), clBlack);
    EXPECT_EQ(PixelOf(v, 784, 300), strip);
    EXPECT_EQ(PixelOf(v, 830, 747), strip);
    EXPECT_EQ(PixelOf(v, 831, 300), clBlack);
    EXPECT_EQ(PixelOf(v, 882, 0), strip);
    EXPECT_EQ(PixelOf(v, 1567, 300), strip);
}

// A pair stereo at the view's first show keeps its two mono strips off the
// page; when the pair turns mono they come onto it, and the view shows what
// a view made with the pair mono from the start shows.
TEST_F(BusViewTest, APairStereoAtTheFirstShowShowsItsMonoStripsOnceItTurnsMono) {
    const struct {
        const char* name;
        int ch;
        std::function<TPairedStripView*()> make;
        std::function<void(TPairedStripView*)> refresh;
        std::function<TStripModule*(TPairedStripView*, int)> mono;
    } cases[] = {
        {"BUS 3-4", 50, [&] { return MakeBus(); },
         [](TPairedStripView* v) { static_cast<TFmHV470BusPanel*>(v)->RefreshBus(); },
         [](TPairedStripView* v, int i) -> TStripModule* { return static_cast<TFmHV470BusPanel*>(v)->BusModules[i]; }},
        {"MATRIX 1-2", 67, [&] { return MakeMatrix(); },
         [](TPairedStripView* v) { static_cast<TFmHV470MatrixPanel*>(v)->RefreshMatrix(); },
         [](TPairedStripView* v, int i) -> TStripModule* {
             return static_cast<TFmHV470MatrixPanel*>(v)->MatrixModules[i];
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int k = c.ch < 67 ? c.ch - 48 : c.ch - 67;
        Stereo(c.ch);
        TPairedStripView* v = c.make();
        EXPECT_FALSE(OnPage(c.mono(v, k), v));
        EXPECT_FALSE(OnPage(c.mono(v, k + 1), v));
        Dsp470OfCh(c.ch).ChLink = 0;
        Dsp470OfCh(c.ch + 1).ChLink = 0;
        c.refresh(v);
        Pump();
        EXPECT_TRUE(OnPage(c.mono(v, k), v));
        EXPECT_TRUE(OnPage(c.mono(v, k + 1), v));
        ExpectRefreshedPicture(v);
        const QImage turned = v->GetDBuf()->Image().copy();
        v->SetVisible(false);
        TPairedStripView* mono = c.make();
        EXPECT_TRUE(mono->GetDBuf()->Image() == turned) << "the view made with the pair mono";
        mono->SetVisible(false);
    }
}

TEST_F(BusViewTest, TheOscillatorShowsItsLevelAndItsOwnMeter) {
    Dsp470OfCh(66).OscLevel = 150;
    Dsp470OfCh(66).FaderLevel = 9;
    meter().TbOscLevel = -3;
    auto* v = MakeBus(66);
    TMeterModule* osc = v->OscModule->MeterModule;
    EXPECT_TRUE(v->OscModule->Active());
    EXPECT_EQ(osc->Caption(), AnsiString("OSC"));
    EXPECT_FALSE(osc->ChNameEdit());
    EXPECT_EQ(osc->Fader->Fader()->Position(), 150);
    EXPECT_EQ(osc->Fader->LevelMeter()->Position(), Bar(-3));
    Dsp470OfCh(66).OscLevel = 20;
    v->DrawFader(66);
    EXPECT_EQ(osc->Fader->Fader()->Position(), 20);
    meter().TbOscLevel = -20;
    v->SetTickTime(1200);
    v->DrawLevelMeter(1);
    EXPECT_EQ(osc->Fader->LevelMeter()->Position(), Bar(-20));
    EXPECT_EQ(osc->Fader->LevelMeter()->PeakHold, 1);
    // The buses' meters move with it.
    EXPECT_EQ(v->BusModules[7]->MeterModule->Fader->LevelMeter()->Position(), Bar(FixtureMeter(GetDspCh(55), 0)));
}

TEST_F(BusViewTest, AClickSelectsABusOrTheOscillator) {
    auto* v = MakeBus();
    RecordClicks(v);
    MouseClick(v->OscModule, 20, 500);
    MouseClick(v->BusModules[9], 20, 500);
    EXPECT_EQ(clicked, (std::vector<int>{66, 57}));
    EXPECT_TRUE(v->BusModules[9]->Active());
    EXPECT_FALSE(v->OscModule->Active());
    // A channel of another view (an input) is not made active here.
    v->BusModules[9]->SetCH(3);
    MouseClick(v->BusModules[9], 20, 500);
    EXPECT_EQ(clicked.size(), 2u);
    v->BusModules[9]->SetCH(57);
}

class MatrixViewTest : public MultiViewTest {};

TEST_F(MatrixViewTest, MatrixPairsGoByStripIndex) {
    Stereo(67);  // matrices 1/2
    Linked(71);  // matrices 5/6
    auto* v = MakeMatrix(68);
    EXPECT_EQ(v->Width(), 784);
    EXPECT_EQ(v->StripKind[0], 2);
    EXPECT_TRUE(OnPage(v->MatrixSTModules[0], v));
    EXPECT_FALSE(OnPage(v->MatrixModules[0], v));
    EXPECT_FALSE(OnPage(v->MatrixModules[1], v));
    // Channel 68, the pair's second member, highlights the stereo strip.
    EXPECT_TRUE(v->MatrixSTModules[0]->Active());
    EXPECT_EQ(v->StripKind[4], 3);
    EXPECT_EQ(v->MatrixModules[5]->Left(), 244);
    EXPECT_EQ(v->MatrixModules[5]->Width(), 48);
    EXPECT_EQ(v->MatrixModules[2]->MeterModule->BtnCaption(), AnsiString("3"));
    EXPECT_EQ(v->MatrixModules[2]->MeterModule->Caption(), AnsiString("C69"));
    EXPECT_EQ(v->InCmptoDefNum(16), 67);
    EXPECT_EQ(v->DeftoinCmpNum(66), -1);

    RecordClicks(v);
    MouseClick(v->MatrixModules[3], 20, 500);
    EXPECT_EQ(clicked, std::vector<int>{70});
    EXPECT_FALSE(v->MatrixSTModules[0]->Active());
    Dsp470OfCh(70).FaderLevel = 11;
    v->DrawFader(70);
    EXPECT_EQ(v->MatrixModules[3]->MeterModule->Fader->Fader()->Position(), 11);
}

// The view's background is one colour over its size: a refresh draws just
// the strips that changed into the view's picture, and shows what a rebuild
// of everything shows as strips come, go and change width.
TEST_F(MatrixViewTest, ARefreshDrawsOnlyTheStripsThatChangedAsARebuildOfEverythingShowsThem) {
    auto* v = MakeMatrix(67);
    ExpectRefreshedPicture(v);
    // Matrix 4's fader alone: neither the background nor strip 1 is drawn.
    const TPictureMark own = MarkPicture(v, 3, 300);
    Dsp470OfCh(70).FaderLevel = 11;
    v->RefreshMatrix();
    EXPECT_TRUE(UnmarkPicture(v, 3, 300, own)) << "the view drew more than the strip that changed";
    ExpectRefreshedPicture(v);
    const struct {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        {"nothing", [] {}},
        {"matrices 3/4 stereo", [&] { Stereo(69); }},
        {"matrices 7/8 linked", [&] { Linked(73); }},
        {"7/8 unlinked", [&] { cur().ChStatus[73].LinkFlag = cur().ChStatus[74].LinkFlag = 0; }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        v->RefreshMatrix();
        ExpectRefreshedPicture(v);
    }
    EXPECT_EQ(v->StripKind[2], 2);
    EXPECT_EQ(v->StripKind[6], 1);
}

}  // namespace
