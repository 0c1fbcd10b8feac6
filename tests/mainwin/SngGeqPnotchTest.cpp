// The two windows the single matrix view opens: the graphic EQ window, which
// then follows the single views' EQ switches and the matrix chosen, and the
// P-NOTCH measurement started from the view's assign panel.
#include <gtest/gtest.h>

#include <QTimer>

#include "Assignpanel.h"
#include "BindingMain.h"
#include "Dialogs.h"
#include "Getdata.h"
#include "Hvmixercomm.h"
#include "Log.h"
#include "Mainwindows.h"
#include "SetterImage.h"
#include "SngTestSupport.h"

using hvtest::Dsp470OfCh;

namespace sngtest {
namespace {

class SngGeqTest : public SngTest {
protected:
    // The window's own routines (BindingMain.h).
    maintest::TBindingMain Face() const { return maintest::TBindingMain(*main); }
    void SetUp() override {
        SngTest::SetUp();
        previous_ = SetGeqWindowMaker([this](TComponent* owner) {
            ++made;
            return new RecordingGeqWindow(owner, &calls);
        });
        (*views)[TViewId::Hv470MatrixView] = &multi;
        (*views)[TViewId::Hv470SingleMatrixView] = &single;
        SetViewTab(3);
    }
    void TearDown() override {
        (*views)[TViewId::Hv470MatrixView] = (*views)[TViewId::Hv470SingleMatrixView] = nullptr;
        SetGeqWindowMaker(previous_);
        SngTest::TearDown();
        // The caption asked the link object for the PC's address.
        FreeMixerComm();
    }
    Calls Take() {
        Calls c;
        c.swap(calls);
        return c;
    }

    int made = 0;
    ViewHandle multi{"Multi", &calls}, single{"Single", &calls};

private:
    TGeqWindowMaker previous_;
};

TEST_F(SngGeqTest, TheGeqSwitchMakesOneWindowFilledFromTheMatrixViewAndTheOffSwitchFreesIt) {
    multi.shown = true;
    multi.act = 70;
    Face().EvtSngGeqSwitchChange(Ch(70), true);
    Face().EvtSngGeqSwitchChange(Ch(70), true);
    EXPECT_EQ(made, 1);
    ASSERT_NE(WindowsOf(*main).GeqWindow, nullptr);
    EXPECT_EQ(WindowsOf(*main).GeqWindow->Owner(), &FormOf(*main));
    EXPECT_TRUE(WindowsOf(*main).GeqWindow->Visible());
    // The rights refresh enables it (every right offline).
    EXPECT_EQ(Take(), (Calls{"Geq.Made()", "Geq.SetSimpleMode(3)", "Geq.SetChNamesHv470()", "Geq.SetChDataHv470(70)",
                             "Geq.SetEnabledCmp(1)", "Geq.SetEnabledFader(1)"}));

    // A press anywhere on the window puts the focus into its channel spin.
    WindowsOf(*main).GeqWindow->OnMouseDown(WindowsOf(*main).GeqWindow, mbLeft, TShiftState(), 5, 5);
    EXPECT_EQ(Take(), (Calls{"Geq.FocusSpinControl()"}));

    Face().EvtSngGeqSwitchChange(Ch(70), false);
    EXPECT_EQ(WindowsOf(*main).GeqWindow, nullptr);
    EXPECT_EQ(Take(), (Calls{"Geq.Freed()"}));

    // Without the matrix view on show (a custom layer's single view) the
    // window starts on the channel of the view whose switch made it.
    multi.shown = false;
    GetAppData()->ModelKind = MODEL_KIND_HV680;
    Face().EvtSngGeqSwitchChange(Ch(60), true);
    EXPECT_EQ(Take(), (Calls{"Geq.Made()", "Geq.SetSimpleMode(1)", "Geq.SetChNames()", "Geq.SetChData(60)",
                             "Geq.SetEnabledCmp(1)", "Geq.SetEnabledFader(1)"}));
}

TEST_F(SngGeqTest, TheWindowFollowsTheSingleViewsEqAndLibSwitchesAlsoWhenTheSetterRefuses) {
    Face().EvtSngGeqSwitchChange(Ch(67), true);
    Take();
    Face().EvtSngEqSwitchChange(Ch(67), true);
    hvtest::Cur470().ChStatus[67].DspCh = 200;
    Face().EvtSngEqSwitchChange(Ch(67), false);
    Face().EvtSngEqLibSwitchChange(nullptr, true);
    EXPECT_EQ(Take(), (Calls{"Geq.SetOnBtn(1)", "Geq.SetOnBtn(0)", "Geq.SetLibBtn(1)"}));
    EXPECT_EQ(traces.Take(),
              (std::vector<std::string>{"TFmMain::EvtSngEqSwitchChange() ChNumber = 67 Dsp = 200 BtnState = 0"}));
}

TEST_F(SngGeqTest, AChosenMatrixInGraphicEqModeLoadsTheWindowAnyOtherClosesIt) {
    Face().EvtSngGeqSwitchChange(Ch(67), true);
    single.shown = true;
    Dsp470OfCh(68).Eq.EqMode = 1;
    Take();
    Face().SelectMatrixActCh(Ch(67), 68);
    EXPECT_EQ(Take(), (Calls{"Main.SetStatusChName(68)", "Main.SetSingleChData(68)", "Geq.SetChDataHv470(68)",
                             "Main.NotifyActiveChannel()"}));

    // Only while the single matrix view is on show.
    single.shown = false;
    Face().SelectMatrixActCh(Ch(68), 69);
    EXPECT_NE(WindowsOf(*main).GeqWindow, nullptr);
    single.shown = true;
    Face().SelectMatrixActCh(Ch(68), 69);
    EXPECT_EQ(WindowsOf(*main).GeqWindow, nullptr);
    EXPECT_EQ(Take(), (Calls{"Main.SetStatusChName(69)", "Main.NotifyActiveChannel()", "Main.SetStatusChName(69)",
                             "Main.SetSingleChData(69)", "Geq.Freed()", "Main.NotifyActiveChannel()"}));
}

TEST_F(SngGeqTest, WithoutAGraphicEqWindowClassTheSwitchOpensNothing) {
    SetGeqWindowMaker(nullptr);
    Face().EvtSngGeqSwitchChange(Ch(67), true);
    EXPECT_EQ(WindowsOf(*main).GeqWindow, nullptr);
    Face().EvtSngEqSwitchChange(Ch(67), true);
    EXPECT_TRUE(Take().empty());
}

TEST_F(SngGeqTest, AUserWithoutTheGraphicEqRightGetsNoWindow) {
    // Online, the graphic EQ right asks for the system data's rights flag.
    Online(true);
    GetSysDataHv470()->RightsFlag = 0;
    Face().EvtSngGeqSwitchChange(Ch(67), true);
    EXPECT_EQ(WindowsOf(*main).GeqWindow, nullptr) << "the rights refresh freed it before it showed";
    EXPECT_EQ(Take(), (Calls{"Geq.Made()", "Geq.SetSimpleMode(3)", "Geq.SetChNamesHv470()", "Geq.SetChDataHv470(67)",
                             "Geq.SetEnabledCmp(0)", "Geq.Freed()"}));

    // With the right it stays, and goes when the right is taken away.
    GetSysDataHv470()->RightsFlag = 1;
    Face().EvtSngGeqSwitchChange(Ch(67), true);
    ASSERT_NE(WindowsOf(*main).GeqWindow, nullptr);
    EXPECT_TRUE(WindowsOf(*main).GeqWindow->Visible());
    GetSysDataHv470()->RightsFlag = 0;
    Face().SetPermit();
    EXPECT_EQ(WindowsOf(*main).GeqWindow, nullptr);
    Online(false);
}

// --- P-NOTCH ------------------------------------------------------------------------------------

class SngPnotchTest : public SngTest {
protected:
    // The window's own routines (BindingMain.h).
    maintest::TBindingMain Face() const { return maintest::TBindingMain(*main); }
    void SetUp() override {
        SngTest::SetUp();
        panel = new TAssignPanel(nullptr, 3);
        panel->SetCH(71);
        previousBox_ = SetMessageDlgHook([this](const UnicodeString& msg, TMsgDlgType type, TMsgDlgButtons buttons) {
            boxes.push_back(msg.ToUtf8());
            EXPECT_EQ(type, mtWarning);
            EXPECT_EQ(buttons, (TMsgDlgButtons{mbOK, mbCancel}));
            // The switch is already off again when the question comes.
            EXPECT_FALSE(panel->MainSwitch->BtnState());
            return answer;
        });
        previousDialog_ = SetDnotchWindowMaker([this](TComponent* owner, int ch) -> TCustomForm* {
            calls.push_back("Dialog.Made(" + std::to_string(ch) + ")");
            auto* dialog = new TForm(owner);
            // The measurement ends when the mixer answers; here at once.
            QTimer::singleShot(0, [dialog, this] {
                calls.push_back(std::string("Dialog.Modal(") + (dialog->Modal() ? "1" : "0") + ")");
                dialog->SetModalResult(mrOk);
            });
            return dialog;
        });
    }
    void TearDown() override {
        SetDnotchWindowMaker(previousDialog_);
        SetMessageDlgHook(previousBox_);
        delete panel;
        SngTest::TearDown();
    }

    TAssignPanel* panel = nullptr;
    int answer = mrOk;
    edittest::LogTexts pnotchLines{" 01010905 UI   "};
    std::vector<std::string> boxes;

private:
    TMessageDlgHook previousBox_;
    TDnotchWindowMaker previousDialog_;
};

TEST_F(SngPnotchTest, OkLogsTheMatrixStartsTheMeasurementAndShowsItsDialogModally) {
    panel->MainSwitch->SetBtnState(true);
    Face().EvtSngPnotchSwitchChange(panel, true);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("P-NOTCH設定の為に測定を開始します。"), std::string::npos);
    EXPECT_EQ(calls, (Calls{"Main.ControlPnotch(0,71)", "Dialog.Made(71)", "Dialog.Modal(1)"}));
    EXPECT_EQ(WindowsOf(*main).DnotchWindow, nullptr) << "freed once it closed";
    EXPECT_EQ(pnotchLines.Take(), (std::vector<std::string>{"P-NOTCH実行 MATRIX5"}));
}

TEST_F(SngPnotchTest, CancelReleasesTheDetectionAndAReleaseOrTheOlderFamilyDoNothing) {
    answer = mrCancel;
    panel->MainSwitch->SetBtnState(true);
    Face().EvtSngPnotchSwitchChange(panel, true);
    EXPECT_EQ(calls, (Calls{"Main.ControlPnotch(3,71)"}));
    EXPECT_EQ(WindowsOf(*main).DnotchWindow, nullptr);
    calls.clear();

    Face().EvtSngPnotchSwitchChange(panel, false);
    GetAppData()->ModelKind = MODEL_KIND_HV680;
    Face().EvtSngPnotchSwitchChange(panel, true);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(pnotchLines.Take().empty());
}

}  // namespace
}  // namespace sngtest
