// The HV470 meter view (its strips, their places and what they show, the
// fader and meter repaints) and the AEC view (its panels from the AEC
// assignment, the reset button, and the commit of open knob edits on a press).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "Chtopology.h"
#include "Fader.h"
#include "Getdata.h"
#include "Hv470aecpanel.h"
#include "Hv470meterpanel.h"
#include "Levelmeter.h"
#include "ViewFixture.h"
#include "ViewImage.h"

using namespace hvtest;

namespace {

// The bar position a meter shows for a dB value.
int Bar(int db) { return db < -60 ? 0 : MeterDbToValue(db); }

class MeterViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        MakeHv470ViewImage(1);
        view = new TFmHV470MeterPanel(form);
        view->SetTickTime(1000);  // one meter cycle, stamped as the main window does
        view->SetLevelMeterData(GetMeterDataHv470());
        view->SetCurData(GetCurDataHv470());
        view->RefreshMeter();
        Show(view);
    }
    TFmHV470MeterPanel* view = nullptr;
};

TEST_F(MeterViewTest, TheStripsStandInThreeRowsAndShowTheirChannels) {
    const struct {
        TMeterModule* strip;
        int ch, left, top;
        bool shown;
        const char* number;
    } cases[] = {
        {view->MatrixMeters[0], 67, 0, 23, true, "1"},      {view->MatrixMeters[15], 82, 735, 23, true, "16"},
        {view->BusMeters[0], 48, 0, 281, true, "1"},        {view->BusMeters[15], 63, 735, 281, true, "16"},
        {view->InputMeters[0], 0, 0, 532, true, "1"},       {view->InputMeters[31], 31, 1519, 532, true, "32"},
        {view->InputMeters[32], 32, 784, 281, false, "33"}, {view->InputMeters[47], 47, 1519, 281, false, "48"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.strip->GetCH(), c.ch);
        EXPECT_EQ(c.strip->Left(), c.left) << c.ch;
        EXPECT_EQ(c.strip->Top(), c.top) << c.ch;
        EXPECT_EQ(c.strip->Width(), 47) << c.ch;
        EXPECT_EQ(c.strip->Height(), 216) << c.ch;
        EXPECT_EQ(c.strip->Visible(), c.shown) << c.ch;
        // Refreshed whether shown or not.
        EXPECT_EQ(c.strip->BtnCaption(), AnsiString(c.number)) << c.ch;
        EXPECT_EQ(c.strip->Caption(), StripName(GetCurDataHv470()->ChName[c.ch])) << c.ch;
        EXPECT_EQ(c.strip->CHSwitch->BtnState(), c.ch % 2 == 0) << c.ch;
        // Only the shown strips get the meter view's fader set-up.
        if (!c.shown) continue;
        EXPECT_EQ(c.strip->Fader->Fader()->Position(), FixtureFader(c.ch)) << c.ch;
        EXPECT_EQ(c.strip->Fader->LevelMeter()->Position(), Bar(FixtureMeter(GetDspCh(c.ch), 0))) << c.ch;
    }
    EXPECT_EQ(view->MatrixMeters[3]->Color(), static_cast<TColor>(0x343431));
}

TEST_F(MeterViewTest, TheOscillatorStripShowsItsLevelAndItsOwnMeterWithoutACHSwitch) {
    TMeterModule* osc = view->OscMeter;
    EXPECT_EQ(osc->Left(), 833);
    EXPECT_EQ(osc->Top(), 281);
    EXPECT_FALSE(osc->CHSwitch->Visible());
    Dsp470OfCh(66).OscLevel = 123;
    Dsp470OfCh(66).FaderLevel = 7;
    SetMeter470(66, -12);
    view->RefreshMeter();
    EXPECT_EQ(osc->BtnCaption(), AnsiString("ON"));
    EXPECT_EQ(osc->Caption(), AnsiString("OSC"));
    EXPECT_FALSE(osc->ChNameEdit());
    EXPECT_EQ(osc->Fader->Fader()->Position(), 123);
    EXPECT_EQ(osc->Fader->LevelMeter()->Position(), Bar(-12));
}

TEST_F(MeterViewTest, TheFaderAndMeterRepaintsTouchOnlyWhatTheyName) {
    Dsp470OfCh(50).FaderLevel = 200;
    Dsp470OfCh(50).ChOn = 0;
    SetMeter470(50, 5);
    view->DrawFader(50);
    EXPECT_EQ(view->BusMeters[2]->Fader->Fader()->Position(), 200);
    EXPECT_FALSE(view->BusMeters[2]->CHSwitch->BtnState());
    EXPECT_EQ(view->BusMeters[2]->Fader->LevelMeter()->Position(), Bar(FixtureMeter(GetDspCh(50), 0)));
    // Inputs 33-48 have no fader repaint here.
    // Inputs 33-48 have no fader repaint.
    const int hiddenFader = view->InputMeters[32]->Fader->Fader()->Position();
    Dsp470OfCh(32).FaderLevel = 1;
    view->DrawFader(32);
    EXPECT_EQ(view->InputMeters[32]->Fader->Fader()->Position(), hiddenFader);
    Dsp470OfCh(30).FaderLevel = 1;
    view->DrawFader(30);
    EXPECT_EQ(view->InputMeters[30]->Fader->Fader()->Position(), 1);

    const int hiddenMeter = view->InputMeters[40]->Fader->LevelMeter()->Position();
    StepMeters470(3);
    view->DrawLevelMeter(2);
    for (TMeterModule* m : {view->InputMeters[5], view->BusMeters[9], view->MatrixMeters[14], view->OscMeter}) {
        EXPECT_EQ(m->Fader->LevelMeter()->Position(), Bar(FixtureMeter(GetDspCh(m->GetCH()), 3))) << m->GetCH();
        EXPECT_EQ(m->Fader->LevelMeter()->PeakHold, 2) << m->GetCH();
    }
    // Inputs 33-48 are not shown and their meters are not moved.
    EXPECT_EQ(view->InputMeters[40]->Fader->LevelMeter()->Position(), hiddenMeter);
}

// The meter cycle leaves out the meters that rest where nothing new
// arrived; each still shows, cycle by cycle, what a meter given its level
// on every cycle shows: through a rise, a long stay with its mark held and
// dropped again at the bar, a fall, one strip drawn from its record, a
// change on one channel alone, another hold setting and a clear (tick 0).
TEST_F(MeterViewTest, MetersLeftOutWhileTheyRestShowWhatMetersGivenEveryCycleShow) {
    auto* fed = new TFmHV470MeterPanel(form);  // given every level on every cycle, as before
    fed->SetTickTime(1000);
    fed->SetLevelMeterData(GetMeterDataHv470());
    fed->SetCurData(GetCurDataHv470());
    fed->RefreshMeter();
    Show(fed);
    auto shown = [](TFmHV470MeterPanel* v) {
        std::vector<TMeterModule*> strips(v->InputMeters, v->InputMeters + 32);
        strips.insert(strips.end(), std::begin(v->BusMeters), std::end(v->BusMeters));
        strips.insert(strips.end(), std::begin(v->MatrixMeters), std::end(v->MatrixMeters));
        strips.push_back(v->OscMeter);
        return strips;
    };
    const std::vector<TMeterModule*> left = shown(view), every = shown(fed);
    auto setLevel = [&](int db) {
        for (TMeterModule* m : left) SetMeter470(m->GetCH(), db);
    };
    struct Step {
        int cycles;
        int db;
        int hold;
        const char* what;
        std::function<void()> before = nullptr;
        bool clear = false;  // the first cycle at tick 0
        bool quiet = false;  // no meter is given a level in the last ten cycles
    };
    const Step steps[] = {
        {3, 6, 1, "a rise"},
        {100, 6, 1, "a stay of five seconds, the mark held at the bar", nullptr, false, true},
        {90, -30, 1, "a fall, the mark held and then dropped"},
        {80, -30, 1, "a stay", nullptr, false, true},
        {2, -30, 1, "a strip drawn from its record",
         [&] {
             for (auto* v : {view, fed}) v->DrawModule(50);
         }},
        {60, -50, 1, "a fall after it"},
        {20, -50, 1, "one channel alone rises", [&] { SetMeter470(70, 3); }},
        {30, 0, 2, "a rise with the marks held for good"},
        {60, -20, 2, "a fall under them"},
        {30, -20, 0, "no hold"},
        {1, -20, 0, "a clear", nullptr, true},
        {20, -10, 1, "a rise after the clear"},
    };
    DWORD tick = 1000;
    for (const Step& step : steps) {
        setLevel(step.db);
        if (step.before) step.before();
        for (int c = 0; c < step.cycles; ++c) {
            const DWORD now = step.clear && c == 0 ? 0 : (tick += 50);
            view->SetTickTime(now);
            fed->SetTickTime(now);
            const unsigned long long sets = TLevelmeter::LevelSets();
            view->DrawLevelMeter(step.hold);
            if (step.quiet && c >= step.cycles - 10) {
                ASSERT_EQ(TLevelmeter::LevelSets(), sets) << step.what << ", cycle " << c;
            }
            for (TMeterModule* m : every) {
                const int dsp = GetCurDataHv470()->ChStatus[m->GetCH()].DspCh;
                m->Fader->SetLevelMeterPos(IsValidDspCh(dsp) ? GetMeterDataHv470()->ChMeter[dsp].Level : 0, 0,
                                           step.hold);
            }
            for (size_t i = 0; i < left.size(); ++i) {
                TLevelmeter* a = left[i]->Fader->LevelMeter();
                TLevelmeter* b = every[i]->Fader->LevelMeter();
                const int ch = left[i]->GetCH();
                ASSERT_EQ(a->ShownLevel(0), b->ShownLevel(0)) << step.what << ", cycle " << c << ", ch " << ch;
                ASSERT_EQ(a->Peek(), b->Peek()) << step.what << ", cycle " << c << ", ch " << ch;
                ASSERT_EQ(a->PeakHold, b->PeakHold) << step.what << ", cycle " << c << ", ch " << ch;
                ASSERT_EQ(a->GetDBuf()->Image(), b->GetDBuf()->Image())
                    << step.what << ", cycle " << c << ", ch " << ch;
            }
        }
    }
    EXPECT_GT(left[0]->Fader->LevelMeter()->ShownLevel(0), 0);
}

TEST_F(MeterViewTest, APressSelectsNothingAndRaisesTheMouseEvent) {
    int presses = 0;
    view->OnMouseDown = [&](TObject* s, TMouseButton, TShiftState, int, int) {
        EXPECT_EQ(s, view);
        ++presses;
    };
    MouseClick(view->BusMeters[4], 20, 100);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(view->ActChNum(), 0);
}

class AecViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        MakeHv470ViewImage(1);
        view = new TFmHV470AecPanel(form);
        view->SetCurData(GetCurDataHv470());
    }
    TFmHV470AecPanel* view = nullptr;
};

TEST_F(AecViewTest, ThePanelsFollowTheAecAssignment) {
    GetCurDataHv470()->PatchUnit.AecAssign[0].InputCh = 3;
    GetCurDataHv470()->PatchUnit.AecAssign[5].InputCh = 50;
    view->RefreshAec();
    Show(view);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(view->AecPanels[i]->Left(), 196 * i);
        EXPECT_EQ(view->AecPanels[i]->Height(), 690);
        EXPECT_EQ(view->AecPanels[i]->AecNumber(), i);
    }
    EXPECT_EQ(view->AecPanels[0]->Type(), 0);
    EXPECT_EQ(view->AecPanels[0]->ChNumber(), 3);
    EXPECT_EQ(view->AecPanels[5]->Type(), 0);
    EXPECT_EQ(view->AecPanels[1]->Type(), 1);
    EXPECT_EQ(view->AecPanels[1]->ChNumber(), 255);
    EXPECT_EQ(view->AssignPanel->Top(), 695);
    EXPECT_EQ(view->AssignPanel->Width(), 1564);
    EXPECT_EQ(view->AssignPanel->Type(), 4);
    EXPECT_FALSE(view->AssignPanel->MainSwitch->BtnState());
    GetCurDataHv470()->AecResetReq = 1;
    view->RefreshAec();
    EXPECT_TRUE(view->AssignPanel->MainSwitch->BtnState());
}

TEST_F(AecViewTest, APressAnywhereTakesAnOpenKnobEditButNotAPressInTheEditBox) {
    GetCurDataHv470()->PatchUnit.AecAssign[2].InputCh = 4;
    view->RefreshAec();
    Show(view);
    TKnobEditEx* knob = view->AecPanels[2]->KnobEx[0];
    int edits = 0;
    knob->OnEditChange = [&](IHvBase*, int) { ++edits; };
    MouseDoubleClick(knob, 40, 20);
    ASSERT_TRUE(knob->InputOpen());
    knob->EditBox()->SetText("-6");
    // A press in the edit box itself is the box's.
    MouseClick(knob->EditBox(), 3, 3);
    EXPECT_TRUE(knob->InputOpen());
    EXPECT_EQ(edits, 0);
    // A press on another panel takes the typed value.
    MouseClick(view->AecPanels[6], 100, 600);
    EXPECT_FALSE(knob->InputOpen());
    EXPECT_EQ(edits, 1);
}

}  // namespace
