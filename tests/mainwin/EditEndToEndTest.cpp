// The operator's input on real controls of bound views, online, through the
// handlers and setters to the mixer link and over loopback to the fake
// mixer: what arrives there, and what the image holds.
#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <vector>

#include "BoardFixture.h"
#include "EditTestSupport.h"
#include "FakeMixer.h"
#include "Fader.h"
#include "Faderex.h"
#include "Forms.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "Hv470aecpanel.h"
#include "Hv470meterpanel.h"
#include "Hvmixercomm.h"
#include "Knobedit.h"
#include "Knobeditex.h"
#include "LinkTestSupport.h"
#include "Meterdata.h"
#include "Paintmsg.h"
#include "SetterImage.h"
#include "StdCtrls.h"
#include "Switchbtnbig.h"
#include "TestSupport.h"

using edittest::RoutingMain;
using edittest::ViewHandle;
using hvtest::Cur470;
using hvtest::Dsp470;
using hvtest::WireParamEntry;

namespace {

// The value bytes of an entry as the setter laid them down (least
// significant first).
int ValueOf(const WireParamEntry& e) {
    int v = 0;
    for (size_t i = e.value.size(); i-- > 0;) v = (v << 8) | e.value[i];
    return v;
}

class EditEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        hvtest::MakeHv470Image(CONNECT_MODE_ONLINE);
        mixer = std::make_unique<hvtest::FakeMixer>();
        link = std::make_unique<THvMixerComm>(commtest::FastSettings());
        link->LocalIPAddr = 0x7F000001;
        link->OnCommLog = [](const AnsiString&) {};
        ASSERT_EQ(link->Connect(hvtest::FakeMixer::kConnectAddress, mixer->Port()), 0);
        ASSERT_TRUE(mixer->WaitFor([&] { return mixer->Connections() >= 1; }));
        main = std::make_unique<RoutingMain>();
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 1600, 820);
        hvtest::ShowActive(form);
    }
    void TearDown() override {
        main->Hv470MeterView = main->Hv470AecView = nullptr;
        handles.clear();
        delete form;
        main.reset();
        link.reset();
        mixer.reset();
        hvtest::Pump(0);
        SetPaintMsgThread(0);
        FreeGlobalData();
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

    // The parameter entries of `id` the fake mixer has received, once at
    // least `count` of them are there.
    std::vector<WireParamEntry> Arrived(DWORD id, size_t count = 1) {
        std::vector<WireParamEntry> found;
        mixer->WaitFor([&] {
            found.clear();
            for (const hvtest::FakePacket& p : mixer->ReceivedOf(0x1010))
                if (auto entries = p.ParamEntries())
                    for (const WireParamEntry& e : *entries)
                        if (e.id == id) found.push_back(e);
            return found.size() >= count;
        }, 3000);
        return found;
    }

    std::unique_ptr<hvtest::FakeMixer> mixer;
    std::unique_ptr<THvMixerComm> link;
    std::unique_ptr<RoutingMain> main;
    TForm* form = nullptr;
    std::vector<std::unique_ptr<ViewHandle>> handles;
};

}  // namespace

TEST_F(EditEndToEnd, MeterViewFaderDragAndOnSwitchReachTheMixer) {
    Dsp470(0).FaderLevel = 205;
    Dsp470(57).ChOn = 0;
    auto* view = Show(new TFmHV470MeterPanel(form), main->Hv470MeterView);
    view->SetLevelMeterData(GetMeterDataHv470());
    view->SetCurData(GetCurDataHv470());
    view->RefreshMeter();
    main->BindHv470MeterPanelEvents();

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
    auto* view = Show(new TFmHV470AecPanel(form), main->Hv470AecView);
    view->SetCurData(GetCurDataHv470());
    view->RefreshAec();
    main->BindHv470AecPanelEvents();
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
