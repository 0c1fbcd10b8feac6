// The real graphic EQ window in the main window's hands, online against the
// fake mixer: its band faders, Clear, channel choice and ON switch through
// the main window's handlers, and each way the window can go (its close box,
// the GEQ switch, a matrix without a graphic EQ, the rights refresh, another
// screen) leaving the main window without a pointer to a freed window.
#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BindingMain.h"
#include "BoxRecorder.h"
#include "Colorfocusbtn.h"
#include "CommandMain.h"
#include "EditTestSupport.h"
#include "ExtCtrls.h"
#include "Fader.h"
#include "FakeMixer.h"
#include "Gdataram.h"
#include "Geqwin.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "Hvmixercomm.h"
#include "Leveltable.h"
#include "Mainhandler.h"
#include "Mainlink.h"
#include "Mainviewslots.h"
#include "Mainviewstate.h"
#include "Mainwindows.h"
#include "Paintmsg.h"
#include "Paramid.h"
#include "ScreenMain.h"
#include "Setdata.h"
#include "SetterImage.h"
#include "Spincontrol.h"
#include "Switchbtnbig.h"
#include "TestSupport.h"
#include "Windowmakers.h"

using hvtest::Dsp470OfCh;

namespace {

// A matrix view as the main window sees it: its active channel and whether
// it is on show.
class MatrixHandle : public IHvView {
public:
    explicit MatrixHandle(TControl* control) : control_(control) {}
    TControl* ViewControl() override { return control_; }
    int GetActChNum() override { return act; }
    bool IsViewShown() override { return shown; }
    int act = 69;
    bool shown = true;

private:
    TControl* control_;
};

class GeqWindowOnline : public edittest::EditEndToEndTest {
protected:
    void SetUp() override {
        EditEndToEndTest::SetUp();
        // The connected link is the program's (the caption asks it for the
        // PC's address).
        previousLink_ = InstallMixerComm(std::move(link));
        previous_ = SetGeqWindowMaker(nullptr);
        RegisterGeqWindow();
        multiControl = new TPanel(form);
        singleControl = new TPanel(form);
        multi = std::make_unique<MatrixHandle>(multiControl);
        single = std::make_unique<MatrixHandle>(singleControl);
        ViewsOf(*main)[TViewId::Hv470MatrixView] = multi.get();
        ViewsOf(*main)[TViewId::Hv470SingleMatrixView] = single.get();
        ViewStateOf(*main).SetViewTab(3);
        GetSysDataHv470()->RightsFlag = 1;
        for (int ch : {69, 72}) Dsp470OfCh(ch).Eq.EqMode = 1;
        std::memset(Dsp470OfCh(69).Eq.GeqLevel, 30, 32);
        Dsp470OfCh(69).Eq.EqSw = 0;
    }
    void TearDown() override {
        ViewsOf(*main)[TViewId::Hv470MatrixView] = ViewsOf(*main)[TViewId::Hv470SingleMatrixView] = nullptr;
        SetGeqWindowMaker(previous_);
        link = InstallMixerComm(std::move(previousLink_));
        EditEndToEndTest::TearDown();
        TFmGeqWin::ResetChNames();
    }

    maintest::TCommandMain Cmd() { return maintest::TCommandMain(*main); }
    maintest::TBindingMain Binding() { return maintest::TBindingMain(*main); }
    maintest::TScreenMain Screen() { return maintest::TScreenMain(*main); }
    TFmGeqWin* Open() {
        Binding().EvtSngGeqSwitchChange(nullptr, true);
        auto* win = dynamic_cast<TFmGeqWin*>(WindowsOf(*main).GeqWindow);
        if (win) hvtest::Pump();
        return win;
    }

    TPanel* multiControl = nullptr;
    TPanel* singleControl = nullptr;
    std::unique_ptr<MatrixHandle> multi, single;
    edittest::SetNgTraces traces;

private:
    TGeqWindowMaker previous_;
    std::unique_ptr<THvMixerComm> previousLink_;
};

TEST_F(GeqWindowOnline, ABandDragWritesTheImageAndTheOnSwitchReachesTheMixer) {
    TFmGeqWin* win = Open();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->CurrentChannel(), 69);
    EXPECT_TRUE(win->EnabledCmp());

    // Band 5's knob dragged up: the drag owns the repaint, each step is
    // written; the graphic EQ positions do not travel as parameter changes.
    TFader* f = win->Faders[5];
    const int knobY = f->KnobPlace().Y + 11;
    hvtest::MousePress(f, 13, knobY);
    EXPECT_EQ(GetAppData4()->PaintThreadId, GetCurrentThreadId());
    hvtest::MouseMoveHeld(f, 13, knobY - 20);
    hvtest::MouseRelease(f, 13, knobY - 20);
    EXPECT_EQ(GetAppData4()->PaintThreadId, 0u);
    const int level = Dsp470OfCh(69).Eq.GeqLevel[5];
    EXPECT_GT(level, 30);
    EXPECT_EQ(level, f->Position());
    EXPECT_EQ(win->CurrentBand(), 5);
    EXPECT_EQ(win->GainEdit->Text().ToUtf8(), std::string(EqGainLevelToText(level).c_str()));

    // The ON switch goes out as the EQ switch of the matrix's DSP channel.
    ASSERT_FALSE(win->OnBtn->BtnState());
    hvtest::MouseClick(win->OnBtn, 17, 10);
    EXPECT_TRUE(win->OnBtn->BtnState());
    const auto sent = Arrived(PARAM_EQ_SW);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(ValueOf(sent[0]), 1);
    EXPECT_EQ(Dsp470OfCh(69).Eq.EqSw, 1);
    EXPECT_TRUE(traces.Take().empty());
}

TEST_F(GeqWindowOnline, ClearResetsEveryBandAndTheSpinTakesOnlyGraphicEqMatrices) {
    TFmGeqWin* win = Open();
    ASSERT_NE(win, nullptr);
    Dsp470OfCh(69).Eq.GeqLevel[0] = 12;
    Dsp470OfCh(69).Eq.GeqLevel[31] = 50;
    Cmd().LoadGeqWindow(69, false);
    {
        hvtest::BoxRecorder yes(mrYes);
        win->ClearBtnClick(win->ClearBtn);
    }
    for (int b = 0; b < 32; ++b) EXPECT_EQ(Dsp470OfCh(69).Eq.GeqLevel[b], 30) << b;
    EXPECT_TRUE(traces.Take().empty()) << "a clear that worked is no failure";

    // Matrices 4 and 5 (70, 71) are not graphic EQs: the spin passes them
    // and lands on matrix 6 (72), which becomes the active matrix.
    win->SpinControlChange(win->SpinControl, 4);
    EXPECT_EQ(ViewStateOf(*main).TabActChNum(3), 72);
    EXPECT_EQ(win->CurrentChannel(), 72);
    EXPECT_EQ(Cmd().GeqChChange(win->SpinControl, 70), -1);
    EXPECT_EQ(ViewStateOf(*main).TabActChNum(3), 72);
}

TEST_F(GeqWindowOnline, TheWindowFollowsItsChannelsEqRepaintAndNoOtherMatrixs) {
    TFmGeqWin* win = Open();
    ASSERT_NE(win, nullptr);
    // Written as a notice writes it (write and repaint, nothing sent).
    // The repaint that the write asks for, run as its message runs it.
    ASSERT_EQ(SetGeqFader(0x31, 0, EditDspCh(69), 7, 44), 0);
    FormOf(*main).Perform(WM_APP_PAINT, 0, 0);
    EXPECT_EQ(win->Faders[7]->Position(), 44);
    ASSERT_EQ(SetGeqFader(0x31, 0, EditDspCh(72), 7, 10), 0);
    FormOf(*main).Perform(WM_APP_PAINT, 0, 0);
    EXPECT_EQ(win->CurrentChannel(), 69);
    EXPECT_EQ(win->Faders[7]->Position(), 44);
}

TEST_F(GeqWindowOnline, EveryWayTheWindowGoesLeavesNoPointerToIt) {
    struct Way {
        const char* name;
        std::function<void(TFmMain&)> close;
    };
    const Way ways[] = {
        {"its close box", [](TFmMain& m) { WindowsOf(m).GeqWindow->Close(); }},
        {"the GEQ switch off", [](TFmMain& m) { maintest::TBindingMain(m).EvtSngGeqSwitchChange(nullptr, false); }},
        {"a matrix without a graphic EQ",
         [](TFmMain& m) {
             Dsp470OfCh(70).Eq.EqMode = 0;
             maintest::TBindingMain(m).SelectMatrixActCh(nullptr, 70);
         }},
        {"the rights refresh without the right",
         [](TFmMain& m) {
             GetSysDataHv470()->RightsFlag = 0;
             maintest::TScreenMain(m).SetPermit();
         }},
        {"another screen", [](TFmMain& m) { maintest::TCommandMain(m).HideOptionFrames(); }},
    };
    for (const Way& way : ways) {
        GetSysDataHv470()->RightsFlag = 1;
        multi->act = 69;
        TFmGeqWin* win = Open();
        ASSERT_NE(win, nullptr) << way.name;
        QPointer<QWidget> widget = win->Widget();
        way.close(*main);
        EXPECT_EQ(WindowsOf(*main).GeqWindow, nullptr) << way.name;
        hvtest::PumpUntil([&] { return widget.isNull(); });
        EXPECT_TRUE(widget.isNull()) << way.name << ": the window was freed";
        // What would reach the window now finds none.
        Binding().SelectMatrixActCh(nullptr, 69);
        Binding().EvtSngEqLibSwitchChange(nullptr, false);
        Screen().SetPermit();
        Cmd().LoadGeqWindow(69, true);
        hvtest::Pump();
    }
}

}  // namespace
