// The operator's input on the real controls of the HV470 single input view,
// online: a knob drag, a typed value and switch clicks go through the bound
// handlers and the setters to the link, and over loopback to the fake mixer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BoardFixture.h"
#include "EditTestSupport.h"
#include "FakeMixer.h"
#include "Forms.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "Hv470singleinputpanel.h"
#include "Hvmixercomm.h"
#include "Knobedit.h"
#include "Knobeditex.h"
#include "LinkTestSupport.h"
#include "Mainviewslots.h"
#include "Mainviewstate.h"
#include "Paintmsg.h"
#include "Paramid.h"
#include "ScreenMain.h"
#include "SetterImage.h"
#include "StdCtrls.h"
#include "Switchbtnbig.h"
#include "TestSupport.h"

using edittest::ViewHandle;
using hvtest::Dsp470;
using hvtest::WireParamEntry;

namespace {

class SngEndToEnd : public edittest::EditEndToEndTest {
protected:
    void SetUp() override {
        EditEndToEndTest::SetUp();
        view = new TFmHV470SingleInputPanel(form);
        handle = std::make_unique<ViewHandle>(view);
        ViewsOf(*main)[TViewId::Hv470SingleInputView] = handle.get();
        ViewStateOf(*main).SetViewTab(0);
        view->SetLeft(10);
        view->SetTop(10);
        view->SetParent(form);
        view->SetVisible(true);
        Load();
        maintest::TScreenMain(*main).BindHv470SingleInputPanelEvents();
    }
    void TearDown() override {
        ViewsOf(*main)[TViewId::Hv470SingleInputView] = nullptr;
        EditEndToEndTest::TearDown();
        handle.reset();
        TFmHV470SingleInputPanel::ResetInputNames();
    }

    // INPUT 6 (console channel 5) from the image, as a repaint loads it.
    void Load() {
        view->SetInputChData(5, *GetCurDataHv470(), *GetMeterDataHv470(), *GetSysDataHv470(), *GetSysData2Hv470());
        hvtest::Pump();
    }

    std::unique_ptr<ViewHandle> handle;
    TFmHV470SingleInputPanel* view = nullptr;
};

}  // namespace

TEST_F(SngEndToEnd, AKnobDragATypedValueAndSwitchClicksReachTheMixer) {
    // The DIGITAL GAIN knob turned to the right: each step goes out while
    // the drag owns the repaint; the release gives it back.
    TKnobEdit* gain = view->GainPanel->Knobs[TGainPanel::kDigitalGain]->Knob();
    hvtest::MousePress(gain, 33, 30);
    EXPECT_EQ(GetAppData4()->PaintThreadId, GetCurrentThreadId());
    hvtest::MouseMoveHeld(gain, 33 + 15, 30);
    hvtest::MouseMoveHeld(gain, 33 + 30, 30);
    hvtest::MouseRelease(gain, 33 + 30, 30);
    EXPECT_EQ(GetAppData4()->PaintThreadId, 0u);
    const int level = Dsp470(5).GaGain;
    ASSERT_GT(level, 0);
    const auto turned = Arrived(PARAM_GA_GAIN, 2);
    ASSERT_GE(turned.size(), 2u);
    EXPECT_EQ(turned.back().key1, KEY_INPUT);
    EXPECT_EQ(turned.back().key2, 5);
    EXPECT_LT(ValueOf(turned.front()), level);
    EXPECT_EQ(ValueOf(turned.back()), level);

    // A gain typed into band 1's GAIN box.
    TKnobEditEx* bandGain = view->EqPanel->Knobs[2];
    hvtest::MouseDoubleClick(bandGain->ValueLabel(), 20, 10);
    ASSERT_TRUE(bandGain->InputOpen());
    bandGain->EditBox()->SelectAll();
    hvtest::TypeText(form, "6");
    hvtest::KeyClick(form, Qt::Key_Return, "\r");
    EXPECT_FALSE(bandGain->InputOpen());
    const int typed = Dsp470(5).Eq.EqBand[0].Gain;
    ASSERT_NE(typed, 0);
    const auto band = Arrived(kEqBandGainIds[0]);
    ASSERT_EQ(band.size(), 1u);
    EXPECT_EQ(ValueOf(band[0]), typed);

    // The EQ ON switch, and the send to BUS 3.
    TSwitchBtnBig* eqOn = view->EqPanel->Switches[TEqPanel::kOn];
    hvtest::MouseClick(eqOn, eqOn->Width() / 2, eqOn->Height() / 2);
    EXPECT_EQ(+Dsp470(5).Eq.EqSw, 1);
    const auto on = Arrived(PARAM_EQ_SW);
    ASSERT_EQ(on.size(), 1u);
    EXPECT_EQ(ValueOf(on[0]), 1);
    TSwitchBtnBig* bus3 = view->AuxPanel->MixEx[2]->OnSwitch();
    hvtest::MouseClick(bus3, bus3->Width() / 2, bus3->Height() / 2);
    EXPECT_EQ(+Dsp470(5).Assign.MixSwMask, 1 << 2);
    const auto sent = Arrived(kBusSendOnIds[2]);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].key2, 5);
    EXPECT_EQ(ValueOf(sent[0]), 1);
    EXPECT_TRUE(mixer->HeaderErrors().empty());

    // What the operator sees once the repaint has loaded the channel again.
    Load();
    EXPECT_TRUE(hvtest::Grab(view).save(hvtest::BuildFilePath("edit-routing-single-input.png")));
}
