// The operator's input on real controls of bound views, online, through the
// handlers and setters to the mixer link and over loopback to the fake
// mixer: what arrives there, and what the image holds.
#include <gtest/gtest.h>

#include <QString>

#include <cstring>
#include <memory>
#include <vector>

#include "BoardFixture.h"
#include "EditTestSupport.h"
#include "Fader.h"
#include "Faderex.h"
#include "FakeMixer.h"
#include "Forms.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "Hv470aecpanel.h"
#include "Hv470buspanel.h"
#include "Hv470inputpanel.h"
#include "Hv470meterpanel.h"
#include "Hvmixercomm.h"
#include "Knobedit.h"
#include "Knobeditex.h"
#include "LinkTestSupport.h"
#include "Mainviewslots.h"
#include "Meterdata.h"
#include "Metermodule.h"
#include "Oscmodule.h"
#include "Paintmsg.h"
#include "ScreenMain.h"
#include "SetterImage.h"
#include "StdCtrls.h"
#include "Switchbtnbig.h"
#include "TestSupport.h"
#include "ViewImage.h"

using edittest::ViewHandle;
using hvtest::Cur470;
using hvtest::Dsp470;
using hvtest::WireParamEntry;

namespace {

class EditEndToEnd : public edittest::EditEndToEndTest {
protected:
    // The view fixture's image: names, faders mid-travel, CH switches.
    void MakeImage() override { hvtest::MakeHv470ViewImage(CONNECT_MODE_ONLINE); }
    void TearDown() override {
        TConsoleViews& views = ViewsOf(*main);
        views[TViewId::Hv470MeterView] = views[TViewId::Hv470AecView] = views[TViewId::Hv470InputView] =
            views[TViewId::Hv470BusView] = nullptr;
        handles.clear();
        EditEndToEndTest::TearDown();
    }

    template <class View>
    View* Show(View* view, IHvView*& slot) {
        handles.push_back(std::make_unique<ViewHandle>(view));
        slot = handles.back().get();
        view->SetBounds(10, 10, view->Width(), view->Height());
        view->SetParent(form);
        view->SetVisible(true);
        hvtest::Pump();
        return view;
    }

    // Drags a fader's knob down by `pixels` in `steps` moves; the level it
    // ends on.
    static int DragFader(TFader* fader, int pixels, int steps) {
        const TPoint knob = fader->KnobPlace() + TPoint(11, 10);
        hvtest::MousePress(fader, knob.X, knob.Y);
        for (int k = 1; k <= steps; ++k) hvtest::MouseMoveHeld(fader, knob.X, knob.Y + pixels * k / steps);
        hvtest::MouseRelease(fader, knob.X, knob.Y + pixels);
        return fader->Position();
    }
    // The input view from the image, shown and bound.
    TFmHV470InputPanel* ShowInputView() {
        auto* view = new TFmHV470InputPanel(form);
        view->SetLevelMeterData(GetMeterDataHv470());
        view->SetSystemData(GetSysDataHv470(), GetSysData2Hv470());
        view->SetCurData(GetCurDataHv470(), 0);
        view->SetDisplayPart(1);
        view->Refresh();
        Show(view, ViewsOf(*main)[TViewId::Hv470InputView]);
        maintest::TScreenMain(*main).BindHv470InputPanelEvents();
        return view;
    }
    // Types a name into a fader submodule's name box and takes it with Enter.
    void TypeName(TFaderModuleBase* strip, const QString& name) {
        hvtest::MouseDoubleClick(strip->NameLabel, 20, 8);
        ASSERT_TRUE(strip->Editing());
        strip->NameEdit->SelectAll();
        hvtest::TypeText(form, name);
        hvtest::KeyClick(form, Qt::Key_Return, "\r");
        ASSERT_FALSE(strip->Editing());
    }

    std::vector<std::unique_ptr<ViewHandle>> handles;
};

}  // namespace

TEST_F(EditEndToEnd, MeterViewFaderDragAndOnSwitchReachTheMixer) {
    Dsp470(0).FaderLevel = 205;
    Dsp470(57).ChOn = 0;
    auto* view = Show(new TFmHV470MeterPanel(form), ViewsOf(*main)[TViewId::Hv470MeterView]);
    view->SetLevelMeterData(GetMeterDataHv470());
    view->SetCurData(GetCurDataHv470());
    view->RefreshMeter();
    maintest::TScreenMain(*main).BindHv470MeterPanelEvents();

    // INPUT 1's fader, dragged down: each step goes out, the drag owns the
    // repaint, the release gives it back.
    TFader* fader = view->InputMeters[0]->Fader->Fader();
    const TPoint knob = fader->KnobPlace() + TPoint(11, 10);
    hvtest::MousePress(fader, knob.X, knob.Y);
    EXPECT_EQ(GetAppData4()->PaintThreadId, GetCurrentThreadId());
    hvtest::MouseMoveHeld(fader, knob.X, knob.Y + 12);
    hvtest::MouseMoveHeld(fader, knob.X, knob.Y + 30);
    hvtest::MouseRelease(fader, knob.X, knob.Y + 30);
    EXPECT_EQ(GetAppData4()->PaintThreadId, 0u);
    const int level = fader->Position();
    ASSERT_LT(level, 205);
    EXPECT_EQ(+Dsp470(0).FaderLevel, level);
    const auto moves = Arrived(0x040A0000, 2);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].key1, 1);
    EXPECT_EQ(moves[0].key2, 0);
    EXPECT_GT(ValueOf(moves[0]), level);
    EXPECT_EQ(ValueOf(moves.back()), level);

    // BUS 3's CH switch (console channel 50, DSP channel 57).
    TSwitchBtnBig* on = view->BusMeters[2]->CHSwitch;
    hvtest::MouseClick(on, on->Width() / 2, on->Height() / 2);
    EXPECT_EQ(+Dsp470(57).ChOn, 1);
    const auto switched = Arrived(0x040A0001);
    ASSERT_EQ(switched.size(), 1u);
    EXPECT_EQ(switched[0].key1, 2);
    EXPECT_EQ(switched[0].key2, 2);
    EXPECT_EQ(ValueOf(switched[0]), 1);
    EXPECT_TRUE(mixer->HeaderErrors().empty());

    // What the operator sees after the repaint the edits asked for.
    view->RefreshMeter();
    hvtest::Pump();
    EXPECT_TRUE(hvtest::Grab(view).save(hvtest::BuildFilePath("edit-routing-meter.png")));
}

TEST_F(EditEndToEnd, AecViewKnobDragAndTypedValueReachTheMixer) {
    // AEC 3 works on INPUT 5 (channel 4).
    Cur470().PatchUnit.AecAssign[2].InputCh = 4;
    Dsp470(4).AecInLevel = 10;
    Dsp470(4).AecRefLevel = 10;
    auto* view = Show(new TFmHV470AecPanel(form), ViewsOf(*main)[TViewId::Hv470AecView]);
    view->SetCurData(GetCurDataHv470());
    view->RefreshAec();
    maintest::TScreenMain(*main).BindHv470AecPanelEvents();
    TAecPanel* aec = view->AecPanels[2];

    // The IN knob turned to the right.
    TKnobEdit* in = aec->KnobEx[0]->Knob();
    hvtest::MousePress(in, 33, 30);
    hvtest::MouseMoveHeld(in, 33 + 25, 30);
    hvtest::MouseRelease(in, 33 + 25, 30);
    ASSERT_GT(+Dsp470(4).AecInLevel, 10);
    const auto turned = Arrived(0x07010001);
    ASSERT_FALSE(turned.empty());
    EXPECT_EQ(turned.back().key2, 2);
    EXPECT_EQ(ValueOf(turned.back()), Dsp470(4).AecInLevel);

    // A value typed into the REF knob's box.
    TKnobEditEx* ref = aec->KnobEx[1];
    hvtest::MouseDoubleClick(ref->ValueLabel(), 20, 10);
    ASSERT_TRUE(ref->InputOpen());
    ref->EditBox()->SelectAll();
    hvtest::TypeText(form, "-6");
    hvtest::KeyClick(form, Qt::Key_Return, "\r");
    EXPECT_FALSE(ref->InputOpen());
    ASSERT_NE(+Dsp470(4).AecRefLevel, 10);
    const auto typed = Arrived(0x07010002);
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(ValueOf(typed[0]), Dsp470(4).AecRefLevel);
    EXPECT_TRUE(mixer->HeaderErrors().empty());
}

TEST_F(EditEndToEnd, InputViewFaderSwitchesAndNameReachTheMixer) {
    TFmHV470InputPanel* view = ShowInputView();
    // INPUT 2: console channel 1 on DSP channel 1.
    TInputModule* strip = view->InputModules[1];

    const int level = DragFader(strip->MeterModule->Fader->Fader(), 24, 3);
    EXPECT_EQ(+Dsp470(1).FaderLevel, level);
    const auto moved = Arrived(0x040A0000, 3);
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved.back().key1, 1);
    EXPECT_EQ(moved.back().key2, 1);
    EXPECT_EQ(ValueOf(moved.back()), level);

    const BYTE phase = Dsp470(1).Phase;
    hvtest::MouseClick(strip->Switches[1], 9, 6);  // PH
    EXPECT_EQ(+Dsp470(1).Phase, phase ? 0 : 1);
    const auto phased = Arrived(0x04020003);
    ASSERT_EQ(phased.size(), 1u);
    EXPECT_EQ(phased[0].key2, 1);
    EXPECT_EQ(ValueOf(phased[0]), phase ? 0 : 1);

    hvtest::MouseClick(strip->AssignModule->Bars[2]->BtnSwitch(), 9, 6);  // BUS 3
    EXPECT_EQ(+Dsp470(1).Assign.MixSwMask & 0x4, 0x4);
    const auto assigned = Arrived(0x040C0005);
    ASSERT_EQ(assigned.size(), 1u);
    EXPECT_EQ(assigned[0].key2, 1);
    EXPECT_EQ(ValueOf(assigned[0]), 1);

    TypeName(strip->MeterModule, "KICK");
    EXPECT_STREQ(Cur470().ChName[1], "KICK");
    const auto named = Arrived(0x04000000);
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].key2, 1);
    EXPECT_EQ(std::string(named[0].value.begin(), named[0].value.begin() + 4), "KICK");
    EXPECT_TRUE(mixer->HeaderErrors().empty());

    view->Refresh();
    hvtest::Pump();
    EXPECT_TRUE(hvtest::Grab(view).save(hvtest::BuildFilePath("edit-routing-input.png")));
}

// A strip's name box as the operator uses it, with no help from the test:
// it opens on the whole name, so the typed name replaces it ("IN3" and
// "Vox1" give "Vox1", not "IN3Vo"), and Enter takes it. A press on another
// strip takes a typed name too, as the box loses the focus, before that
// strip is chosen.
TEST_F(EditEndToEnd, AStripNameTypedOverTheOldOneIsTakenByEnterAndByAPressElsewhere) {
    std::strcpy(Cur470().ChName[2], "IN3");
    std::strcpy(Cur470().ChName[3], "IN4");
    TFmHV470InputPanel* view = ShowInputView();

    TFaderModuleBase* third = view->InputModules[2]->MeterModule;
    hvtest::MouseDoubleClick(third->NameLabel, 20, 8);
    ASSERT_TRUE(third->Editing());
    hvtest::TypeText(form, "Vox1");
    hvtest::KeyClick(form, Qt::Key_Return, "\r");
    EXPECT_FALSE(third->Editing());
    EXPECT_STREQ(Cur470().ChName[2], "Vox1");
    EXPECT_EQ(third->NameLabel->Caption(), "Vox1");

    TFaderModuleBase* fourth = view->InputModules[3]->MeterModule;
    hvtest::MouseDoubleClick(fourth->NameLabel, 20, 8);
    ASSERT_TRUE(fourth->Editing());
    hvtest::TypeText(form, "Gtr");
    hvtest::MouseClick(view->InputModules[5]->MeterModule->NameLabel, 20, 8);
    EXPECT_FALSE(fourth->Editing());
    EXPECT_STREQ(Cur470().ChName[3], "Gtr");
    EXPECT_EQ(fourth->NameLabel->Caption(), "Gtr");
    EXPECT_EQ(view->GetActChNum(), 5) << "the strip pressed is chosen";

    const auto named = Arrived(0x04000000, 2);
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0].key2, 2);
    EXPECT_EQ(std::string(named[0].value.begin(), named[0].value.begin() + 4), "Vox1");
    EXPECT_EQ(named[1].key2, 3);
    EXPECT_EQ(std::string(named[1].value.begin(), named[1].value.begin() + 3), "Gtr");
}

TEST_F(EditEndToEnd, BusViewFaderMatrixSendAndOscillatorReachTheMixer) {
    auto* view = new TFmHV470BusPanel(form);
    view->SetLevelMeterData(GetMeterDataHv470());
    view->SetSystemData(GetSysDataHv470());
    view->SetCurData(GetCurDataHv470(), 48);
    view->RefreshBus();
    Show(view, ViewsOf(*main)[TViewId::Hv470BusView]);
    maintest::TScreenMain(*main).BindHv470BusPanelEvents();
    // BUS 5: console channel 52 on DSP channel 59.
    TBusModule* strip = view->BusModules[4];

    const int level = DragFader(strip->MeterModule->Fader->Fader(), 20, 2);
    EXPECT_EQ(+Dsp470(59).FaderLevel, level);
    const auto moved = Arrived(0x040A0000, 2);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved.back().key1, 2);
    EXPECT_EQ(moved.back().key2, 4);
    EXPECT_EQ(ValueOf(moved.back()), level);

    hvtest::MouseClick(strip->AssignModule->Bars[3]->BtnSwitch(), 9, 6);  // into MATRIX 4
    EXPECT_EQ(+Dsp470(59).Assign.MtxSwMask & 0x8, 0x8);
    const auto sent = Arrived(0x040E0007);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].key1, 2);
    EXPECT_EQ(sent[0].key2, 4);
    EXPECT_EQ(ValueOf(sent[0]), 1);

    hvtest::MouseClick(view->OscModule->FreqSwitch[1], 9, 6);  // 1 kHz
    EXPECT_EQ(+Dsp470(54).OscSel, 2);
    const auto osc = Arrived(0x040D0003);
    ASSERT_EQ(osc.size(), 1u);
    EXPECT_EQ(osc[0].key1, 4);
    EXPECT_EQ(ValueOf(osc[0]), 2);
    EXPECT_TRUE(mixer->HeaderErrors().empty());

    view->RefreshBus();
    hvtest::Pump();
    EXPECT_TRUE(hvtest::Grab(view).save(hvtest::BuildFilePath("edit-routing-bus.png")));
}
