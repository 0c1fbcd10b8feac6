// The status texts on the real main window: which controls of each view's
// strips carry which provider, also after the model kind changes; the status
// bar following the pointer over a send bar inside a shown, quiet view (its
// second panel, its first and the bar's tooltip); and the second panel
// following the patch and send grids' hover messages.
#include <gtest/gtest.h>

#include <QCursor>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "Airmodule.h"
#include "Annmodule.h"
#include "Assignswitchmodule.h"
#include "Busmodule.h"
#include "Chtopology.h"
#include "ComCtrls.h"
#include "CommandMain.h"
#include "Datapath.h"
#include "EditTestSupport.h"
#include "ExtCtrls.h"
#include "Fader.h"
#include "Faderex.h"
#include "Fmbuspanel.h"
#include "Fminputpanel.h"
#include "Fmmatrixpanel.h"
#include "Fmsimpleinputpanel.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "Hv470buspanel.h"
#include "Hv470custompanel.h"
#include "Hv470inputpanel.h"
#include "Hv470inputpatchpanel.h"
#include "Hv470matrixpanel.h"
#include "Hv470meterpanel.h"
#include "Hv470outputpatchpanel.h"
#include "Hv470sendbuspanel.h"
#include "Hv470sendmtxpanel.h"
#include "Hvmixercomm.h"
#include "Inputmodule.h"
#include "Inputstmodule.h"
#include "MainWindowFixture.h"
#include "Mainbind.h"
#include "Mainstatustext.h"
#include "Maintoolpnl.h"
#include "Mainviewslots.h"
#include "Mainviewstate.h"
#include "Masterlrmodule.h"
#include "Matrixmodule.h"
#include "Matrixstmodule.h"
#include "Metermodule.h"
#include "Mixstmodule.h"
#include "Monimodule.h"
#include "Oscmodule.h"
#include "Paintmsg.h"
#include "Reverbmodule.h"
#include "ScreenMain.h"
#include "Simpleinputmodule.h"
#include "Simpleoutputmodule.h"
#include "Tbmodule.h"
#include "TestSupport.h"
#include "ViewHandle.h"
#include "ViewImage.h"

using edittest::BoundTo;

namespace {

// The controls in a tree that carry a provider; each also has its tooltip on.
int Wired(TControl* c) {
    // Counts the control itself and then goes down through its children, so one call on a strip or
    // a whole view gives the total.
    int n = 0;
    // Controls without the shared base give null here and are passed over, but their children are
    // still visited.
    if (IHvBase* hv = HvBaseOf(c); hv && hv->HvController()->OnStatusText()) {
        ++n;
        EXPECT_TRUE(c->ShowHint()) << c->Name.ToUtf8();
    }
    // Only windowed controls can hold children; the others end the descent.
    if (auto* w = dynamic_cast<TWinControl*>(c))
        for (int i = 0; i < w->ControlCount(); ++i) n += Wired(w->Controls(i));
    return n;
}

// The provider is a template argument because BoundTo compares with a member known at compile
// time. The object must match as well, so a handler bound to another window's texts does not
// count.
template <auto Provider>
bool Carries(TControl* c, const TMainStatusTexts* m) {
    IHvBase* hv = HvBaseOf(c);
    return hv && BoundTo<Provider>(hv->HvController()->OnStatusText(), m);
}

class StatusWiring : public hvtest::MainFormTest<> {
protected:
    void SetUp() override {
        // The global data has to exist before the image is written into it, and the image before
        // the main window, whose views are built for the model it names.
        AllocGlobalData();
        // Settings saved by an earlier run would otherwise be there when the window is made.
        QFile::remove(GetIniFilePath().Q());
        hvtest::MakeHv470ViewImage(CONNECT_MODE_OFFLINE);
        main = NewMainForm();
        FormOf(*main).AfterConstruction();
        FormOf(*main).OnShow = nullptr;  // no start-up dialog
        // The object that Carries expects behind the handlers; it belongs to the main window.
        m = &StatusTextsOf(*main);
    }
    // The older set's views but the first screen's are built while idle, or
    // when a show needs one: here at once.
    void ChangeModel(BYTE kind) {
        // The kind is written first, since the screen change that follows has to find the new
        // model there.
        GetAppData()->ModelKind = kind;
        Screen().ChangeModel();
        Screen().BuildOlderViews();
    }
    // The controls of each strip that carry a provider, as many as the
    // strip has of the controls its kind is wired with.
    void ExpectHv470Views() {
        auto* in = EditViewAs<TFmHV470InputPanel>(Views()[TViewId::Hv470InputView]);
        // A fatal check in a helper ends the helper alone: the calling test continues, with the
        // rest of this list left out.
        ASSERT_TRUE(in);
        // The numbers are exact, so a control that loses its provider and one that gains an
        // unwanted one both show up.
        for (TInputModule* s : in->InputModules) EXPECT_EQ(Wired(s), 21) << "mono input";
        for (TInputSTModule* s : in->InputSTModules) EXPECT_EQ(Wired(s), 23) << "stereo input";
        TAssignSwitchModule* sends = in->InputModules[4]->AssignModule;
        // Bars count from 0 and providers from 1, so bar 14 carries number 15. The ends of the row
        // are checked because a shift by one would show there.
        EXPECT_TRUE(Carries<&TMainStatusTexts::BusSendStatusText1>(sends->Bars[0], m));
        EXPECT_TRUE(Carries<&TMainStatusTexts::BusSendStatusText15>(sends->Bars[14], m));
        EXPECT_TRUE(Carries<&TMainStatusTexts::BusSendStatusText16>(sends->Bars[15], m));
        EXPECT_TRUE(Carries<&TMainStatusTexts::GainStatusText>(in->InputModules[4]->DataBars[1], m));
        EXPECT_TRUE(Carries<&TMainStatusTexts::BalStatusText>(in->InputSTModules[0]->DataBars[3], m));

        // Bus strips have no pan bar and stereo mix strips no balance bar, so
        // each has one control fewer than its kind is wired with.
        auto* bus = EditViewAs<TFmHV470BusPanel>(Cmd().Hv470BusViewBuilt());
        ASSERT_TRUE(bus);
        for (TBusModule* s : bus->BusModules) EXPECT_EQ(Wired(s), 19) << "bus";
        for (TMixSTModule* s : bus->MixSTModules) EXPECT_EQ(Wired(s), 37) << "stereo mix";
        EXPECT_EQ(Wired(bus->OscModule), 17) << "oscillator";
        // The same kind of module serves two purposes: the oscillator's bars send to buses and the
        // bus strips' bars to matrices, so the ninth bar has a different provider in each.
        EXPECT_TRUE(Carries<&TMainStatusTexts::BusSendStatusText9>(bus->OscModule->AssignModule->Bars[8], m));
        EXPECT_TRUE(Carries<&TMainStatusTexts::MtxSendStatusText9>(bus->BusModules[0]->AssignModule->Bars[8], m));
        // A stereo mix strip has a second set of bars, which is numbered like the first.
        EXPECT_TRUE(Carries<&TMainStatusTexts::MtxSendStatusText16>(bus->MixSTModules[7]->AssignModuleR->Bars[15], m));

        auto* mtx = EditViewAs<TFmHV470MatrixPanel>(Cmd().Hv470MatrixViewBuilt());
        ASSERT_TRUE(mtx);
        for (TMatrixModule* s : mtx->MatrixModules) EXPECT_EQ(Wired(s), 19) << "matrix";
        for (TMatrixSTModule* s : mtx->MatrixSTModules) EXPECT_EQ(Wired(s), 21) << "stereo matrix";
        // The bars of a matrix strip share one provider without a number, which takes the bus from
        // the bar's caption.
        for (TDataBarEx* bar : mtx->MatrixModules[3]->AssignModule->Bars)
            EXPECT_TRUE(Carries<&TMainStatusTexts::SendBarStatusText>(bar, m));

        ASSERT_TRUE(Cmd().Hv470CustomViewBuilt());
        EXPECT_EQ(Wired(Views()[TViewId::Hv470CustomView]->ViewControl()), 0)
            << "a custom layer has no strips of its own";
    }
    void ExpectOldViews() {
        auto* in = EditViewAs<TFmInputPanel>(Views()[TViewId::InputView]);
        ASSERT_TRUE(in);
        for (TInputModule* s : in->InputModules) EXPECT_EQ(Wired(s), 20) << "older mono input";
        for (TInputSTModule* s : in->InputSTModules) EXPECT_EQ(Wired(s), 22) << "older stereo input";
        TAssignSwitchModule* sends = in->InputModules[0]->AssignModule;
        EXPECT_TRUE(Carries<&TMainStatusTexts::BusSendStatusText14>(sends->Bars[13], m));
        // The older strips send to 14 buses, so the fifteenth bar is the main-LR switch.
        EXPECT_TRUE(Carries<&TMainStatusTexts::MainLrStatusText>(sends->Bars[14], m));
        EXPECT_FALSE(HvBaseOf(sends->Bars[15])->HvController()->OnStatusText()) << "bar 16 is not used";

        auto* bus = EditViewAs<TFmBusPanel>(Views()[TViewId::BusView]);
        ASSERT_TRUE(bus);
        for (TBusModule* s : bus->BusModules) EXPECT_EQ(Wired(s), 17) << "older bus (no pan bar)";
        for (TMixSTModule* s : bus->MixSTModules) EXPECT_EQ(Wired(s), 34) << "older stereo mix";
        EXPECT_EQ(Wired(bus->MasterLRModule), 34);
        EXPECT_EQ(Wired(bus->AirModule), 5);
        EXPECT_EQ(Wired(bus->AnnModule), 3);
        EXPECT_EQ(Wired(bus->MoniModule), 2);
        // These modules are in the bus view but have no status texts, so zero is the right count
        // and not a sign of a strip that was passed over.
        EXPECT_EQ(Wired(bus->TbModule), 0);
        for (TReverbModule* r : bus->ReverbModules) EXPECT_EQ(Wired(r), 0);
        EXPECT_TRUE(Carries<&TMainStatusTexts::FaderSTStatusText>(bus->MasterLRModule->MeterModule, m));

        auto* mtx = EditViewAs<TFmMatrixPanel>(Views()[TViewId::MatrixView]);
        ASSERT_TRUE(mtx);
        for (TMatrixModule* s : mtx->MatrixModules) EXPECT_EQ(Wired(s), 15) << "older matrix";
        // The older matrix strips use the numbered bus providers, where the HV470's read the
        // caption.
        EXPECT_TRUE(Carries<&TMainStatusTexts::MtxBusStatusText14>(mtx->MatrixModules[2]->AssignModule->Bars[13], m));

        auto* simple = EditViewAs<TFmSimpleInputPanel>(Views()[TViewId::SimpleInputView]);
        ASSERT_TRUE(simple);
        for (TSimpleInputModule* s : simple->InputModules) EXPECT_EQ(Wired(s), 4) << "simple input";
        for (TSimpleOutputModule* s : simple->OutputModules) EXPECT_EQ(Wired(s), 2) << "simple output";
        for (int i = 0; i < 14; ++i) {
            TDataBarEx* third = simple->InputModules[i]->PanBar;
            // The third bar is a balance on strips 8 and 9 and a pan on the other twelve, though
            // the member is called PanBar throughout.
            if (i == 8 || i == 9) EXPECT_TRUE(Carries<&TMainStatusTexts::BalStatusText>(third, m)) << i;
            else EXPECT_TRUE(Carries<&TMainStatusTexts::PanStatusText>(third, m)) << i;
        }
    }

    maintest::TCommandMain Cmd() { return maintest::TCommandMain(*main); }
    maintest::TScreenMain Screen() { return maintest::TScreenMain(*main); }
    TConsoleViews& Views() { return ViewsOf(*main); }

    const TMainStatusTexts* m = nullptr;
};

}  // namespace

TEST_F(StatusWiring, EveryViewIsWiredAndWiredAgainAfterAModelChange) {
    ExpectHv470Views();
    Screen().ShowMeterView();
    auto* meter = EditViewAs<TFmHV470MeterPanel>(Views()[TViewId::Hv470MeterView]);
    ASSERT_TRUE(meter);
    EXPECT_EQ(Wired(meter), 81);
    EXPECT_TRUE(Carries<&TMainStatusTexts::FaderStatusText>(meter->OscMeter, m));
    // The AEC view takes the meter view's place; the next meter view is wired anew.
    Cmd().ShowAecView();
    // The slot is empty once the AEC view is shown, so the pointer taken above must not be used
    // again; it is fetched anew after the next ShowMeterView.
    ASSERT_FALSE(Views()[TViewId::Hv470MeterView]);
    Screen().ShowMeterView();
    meter = EditViewAs<TFmHV470MeterPanel>(Views()[TViewId::Hv470MeterView]);
    ASSERT_TRUE(meter);
    EXPECT_EQ(Wired(meter), 81);

    // Both older kinds must meet the same counts, and the way back to the HV470 shows that the
    // wiring survives a full round.
    ChangeModel(MODEL_KIND_HV680);
    ExpectOldViews();
    ChangeModel(MODEL_KIND_HV180);
    ExpectOldViews();
    ChangeModel(MODEL_KIND_HV470);
    ExpectHv470Views();
}

// The pointer over a send bar of a strip in the shown input view, whose
// windows are quiet once the view has painted: the status bar names the
// channel and the send, and the bar's tooltip says the same.
TEST_F(StatusWiring, ThePointerOverASendBarShowsItsTextAndChannel) {
    // Four bytes take the terminating zero along. Index 4 is the channel shown as Ch5.
    std::memcpy(GetCurDataHv470()->ChName[4], "VOX", 4);
    FormOf(*main).SetBounds(0, 0, 1600, 900);
    ViewStateOf(*main).SetViewMode(0);  // the multi-channel views
    Screen().ShowInputView(0);
    FormOf(*main).Show();
    hvtest::Pump();
    auto* in = EditViewAs<TFmHV470InputPanel>(Views()[TViewId::Hv470InputView]);
    ASSERT_TRUE(in);
    TDataBarEx* bar = in->InputModules[4]->AssignModule->Bars[2];
    // Row 0 and a switch that is off give the text checked below; bar index 2 is bus 3.
    bar->SetPosition(0);
    bar->SetBtnState(false);
    // The strip's windows are quiet: Qt's paint passes skip them.
    hvtest::PumpUntil([&] { return in->InputModules[4]->Quiet(); });
    // The wait can also end without success and its result is not used, so the state is checked
    // here. Without a quiet strip the test would not cover the case it is for.
    ASSERT_TRUE(in->InputModules[4]->Quiet());

    // The cursor is placed in screen coordinates, so the middle of the bar is converted first.
    const TPoint at = bar->ClientToScreen(TPoint(bar->Width() / 2, bar->Height() / 2));
    QCursor::setPos(at.X, at.Y);
    hvtest::Pump();
    EXPECT_EQ(StatusBarOf(*main)->Panels()->Items(1)->Text().ToUtf8(), "BUS 3ch : OFF - infdB");
    EXPECT_EQ(StatusBarOf(*main)->Panels()->Items(0)->Text().ToUtf8(), "Ch5 : VOX");
    EXPECT_EQ(bar->Hint().ToUtf8(), "BUS 3ch : OFF - infdB");
    // The tooltip is asked for at the same spot; it must agree with the hint and with the value
    // panel.
    EXPECT_EQ(hvtest::ToolTipAt(bar, bar->Width() / 2, bar->Height() / 2).toStdString(), "BUS 3ch : OFF - infdB");
    hvtest::Grab(StatusBarOf(*main)).save(hvtest::BuildFilePath("status-send-bar.png"));

    // Anywhere on the bar, its small switch and its inner bar included, and
    // on another strip's gain bar, each shows its own text.
    struct Spot {
        TControl* control;
        TPoint point;
        const char* text;
        const char* channel;
    };
    TDataBarEx* gain = in->InputModules[1]->DataBars[1];
    // Gain row 72 is 0.0dB.
    gain->SetPosition(72);
    // The first two spots lie three pixels from the bar's left and right edges, so they land on
    // its parts and not on its middle. The last one has no text of its own, yet its channel is
    // still named.
    const Spot spots[] = {
        {bar, TPoint(3, bar->Height() / 2), "BUS 3ch : OFF - infdB", "Ch5 : VOX"},
        {bar, TPoint(bar->Width() - 3, bar->Height() / 2), "BUS 3ch : OFF - infdB", "Ch5 : VOX"},
        {gain, TPoint(gain->Width() / 2, gain->Height() - 3), "GAIN : 0.0dB", "Ch2 : IN2"},
        {in->InputModules[4]->EqGrafEx, TPoint(5, 5), "", "Ch5 : VOX"},
    };
    for (const Spot& spot : spots) {
        const TPoint p = spot.control->ClientToScreen(spot.point);
        QCursor::setPos(p.X, p.Y);
        hvtest::Pump();
        EXPECT_EQ(StatusBarOf(*main)->Panels()->Items(1)->Text().ToUtf8(), spot.text) << spot.point.X;
        EXPECT_EQ(StatusBarOf(*main)->Panels()->Items(0)->Text().ToUtf8(), spot.channel) << spot.point.X;
    }

    // A control of the strip that carries no text of its own answers for
    // nothing: the strip's background.
    TInputModule* strip = in->InputModules[6];
    const TPoint bg = strip->ClientToScreen(TPoint(2, 2));
    // Makes sure that the point hits the strip itself. If a child control lay there, the empty
    // text below would say nothing about the background.
    ASSERT_EQ(FindVCLWindow(bg), strip);
    QCursor::setPos(bg.X, bg.Y);
    hvtest::Pump();
    EXPECT_EQ(StatusBarOf(*main)->Panels()->Items(1)->Text().ToUtf8(), "");
    // The value panel is emptied, but the channel panel moves on to the strip under the pointer.
    EXPECT_EQ(StatusBarOf(*main)->Panels()->Items(0)->Text().ToUtf8(), "Ch7 : IN7");

    // Pointing at a control that is not ours, which passes no moves on (the
    // status bar, a plain label of the tool bar, the client area's bare
    // background), empties the value panel; the channel panel keeps its text.
    TControl* toolLabel = ToolBarOf(*main)->LavelMuteGroup;
    const Spot others[] = {
        {StatusBarOf(*main), TPoint(500, 5), "", "Ch5 : VOX"},
        {toolLabel, TPoint(toolLabel->Width() / 2, toolLabel->Height() / 2), "", "Ch5 : VOX"},
        {ClientAreaOf(*main), TPoint(ClientAreaOf(*main)->Width() - 5, 40), "", "Ch5 : VOX"},
    };
    for (const Spot& spot : others) {
        // The pointer goes back to the send bar before each spot, so there is a text to be
        // emptied. The check that follows stops the test if the starting point is not reached,
        // since an empty panel would then prove nothing.
        QCursor::setPos(at.X, at.Y);
        hvtest::Pump();
        ASSERT_EQ(StatusBarOf(*main)->Panels()->Items(1)->Text().ToUtf8(), "BUS 3ch : OFF - infdB");
        const TPoint p = spot.control->ClientToScreen(spot.point);
        QCursor::setPos(p.X, p.Y);
        hvtest::Pump();
        EXPECT_EQ(StatusBarOf(*main)->Panels()->Items(1)->Text().ToUtf8(), spot.text) << spot.control->Name.ToUtf8();
        // Still Ch5, the channel of the send bar visited just before.
        EXPECT_EQ(StatusBarOf(*main)->Panels()->Items(0)->Text().ToUtf8(), spot.channel) << spot.control->Name.ToUtf8();
    }
}

// The value panel says what the fader under the pointer shows after each
// move of a drag, and still after the release with the pointer at rest: the
// fader takes its move before the window hears of it.
TEST_F(StatusWiring, TheValuePanelFollowsEachStepOfAFaderDrag) {
    FormOf(*main).SetBounds(0, 0, 1600, 900);
    ViewStateOf(*main).SetViewMode(0);
    Screen().ShowInputView(0);
    FormOf(*main).Show();
    hvtest::Pump();
    auto* in = EditViewAs<TFmHV470InputPanel>(Views()[TViewId::Hv470InputView]);
    ASSERT_TRUE(in);
    TFaderEx* strip = in->InputModules[0]->MeterModule->Fader;
    TFader* fader = strip->Fader();
    // Starts well below the top, 255, so that the upward drag has room to raise the level at each
    // step.
    fader->SetPosition(150);
    // The offset moves from the corner of the knob to a point inside it, where a press takes hold.
    const TPoint knob = fader->KnobPlace() + TPoint(11, 10);
    // Moves the real cursor, which the drag events alone do not do; the value panel answers for
    // what lies under the pointer.
    const auto pointAt = [&](int dy) {
        const TPoint p = fader->ClientToScreen(TPoint(knob.X, knob.Y + dy));
        QCursor::setPos(p.X, p.Y);
    };
    const auto shown = [&] { return StatusBarOf(*main)->Panels()->Items(1)->Text().ToUtf8(); };
    // The expected text is built from the fader's own value label, so the test does not depend on
    // how many rows a pixel of travel is worth.
    const auto faderSays = [&] { return "Fader : " + strip->ValueLabel()->Caption().ToUtf8() + "dB"; };

    pointAt(0);
    hvtest::MousePress(fader, knob.X, knob.Y);
    int last = fader->Position();
    // Five moves of six pixels each, from -6 to -30; a negative offset is upwards and raises the
    // level.
    for (int dy = -6; dy >= -30; dy -= 6) {
        pointAt(dy);
        hvtest::MouseMoveHeld(fader, knob.X, knob.Y + dy);
        // Without a real change the comparison below could pass on an old text.
        ASSERT_GT(fader->Position(), last) << "each move of the drag changes the level";
        last = fader->Position();
        EXPECT_EQ(shown(), faderSays()) << dy;
    }
    // The release comes at the place of the last move, so it asks for no further change of level.
    hvtest::MouseRelease(fader, knob.X, knob.Y - 30);
    hvtest::Pump();
    EXPECT_EQ(shown(), faderSays()) << "after the release";
}

// --- Channel names -------------------------------------------------------------------------

TEST_F(StatusWiring, TheChannelPanelNamesChannelsAndPairs) {
    struct Case {
        BYTE kind;
        int ch;
        std::function<void()> data;
        const char* text;
    };
    auto name470 = [](int ch, const char* n) {
        // Copies the terminator when there is room for it: "VOX" takes 4 bytes, while "ABCDEFGH"
        // fills the 8-byte field and leaves none. The case for channel 0 checks that such a name
        // is read to the end of its field and no further.
        std::memcpy(GetCurDataHv470()->ChName[ch], n, std::min<size_t>(std::strlen(n) + 1, 8));
    };
    auto nameOld = [](int ch, const char* n) {
        // The older name field is shorter: at most 5 bytes are written, which "ST-A" with its zero
        // fills exactly.
        std::memcpy(GetCurData()->ChName[ch], n, std::min<size_t>(std::strlen(n) + 1, 5));
    };
    const Case cases[] = {
        {MODEL_KIND_HV470, 4, [&] { name470(4, "VOX"); }, "Ch5 : VOX"},
        {MODEL_KIND_HV470, 0, [&] { name470(0, "ABCDEFGH"); }, "Ch1 : ABCDEFGH"},
        {MODEL_KIND_HV470, 51,
         [&] {
             // The pair is set on channel 50 and the name asked for 51: the second half gives the
             // same line as the first would, with both names in channel order.
             hvtest::MakeStereo470(50);
             name470(50, "B3");
             name470(51, "B4");
         },
         "BUS3-4 : B3,B4"},
        {MODEL_KIND_HV470, 68,
         [&] {
             hvtest::MakeStereo470(67);
             name470(67, "M1");
             name470(68, "M2");
         },
         "MTX1-2 : M1,M2"},
        {MODEL_KIND_HV470, 70, [&] { name470(70, "M4"); }, "MTX4 : M4"},
        {MODEL_KIND_HV470, 64, [&] { name470(64, "R1"); }, "REV1 : R1"},
        {MODEL_KIND_HV470, 66, {}, "OSC"},
        {MODEL_KIND_HV470, 84, [&] { name470(84, "R"); }, "MAIN LR : R"},
        {MODEL_KIND_HV470, 85, {}, "PFL MONITOR"},
        {MODEL_KIND_HV470, 86, {}, ""},
        {MODEL_KIND_HV470, -1, {}, ""},
        {MODEL_KIND_HV680, 3, [&] { nameOld(3, "GTR"); }, "Ch4 : GTR"},
        {MODEL_KIND_HV680, 29,
         [&] {
             // Reverb 1 has to be in use for this name. Channel 29 is the second of its pair, yet
             // the line begins with the name of 28.
             GetCurData()->DspInfo[GetDspChOld(OldCh::Rev1Bus, GetCurData())].Reverb[0].RevSw = 1;
             nameOld(28, "RL");
             nameOld(29, "RR");
         },
         "REV1 : RL,RR"},
        {MODEL_KIND_HV680, 44,
         [&] { GetCurData()->DspInfo[GetDspChOld(OldCh::Rev1Bus, GetCurData())].Reverb[0].RevSw = 1; }, "REV1 : "},
        {MODEL_KIND_HV680, 33,
         [&] {
             // Both channels of the older pair carry the link flag; the name is then asked for
             // from the second one.
             GetCurData()->DspInfo[GetDspChOld(32, GetCurData())].ChLink = 1;
             GetCurData()->DspInfo[GetDspChOld(33, GetCurData())].ChLink = 1;
             nameOld(32, "B1");
             nameOld(33, "B2");
         },
         "BUS1-2 : B1,B2"},
        {MODEL_KIND_HV680, 50, {}, "MTX3 : "},
        {MODEL_KIND_HV180, 9, [&] { nameOld(8, "ST-A"); }, "ST1 : ST-A"},
        {MODEL_KIND_HV180, 13, {}, "EXT2 : "},
        {MODEL_KIND_HV180, 69, [&] { nameOld(68, "MN"); }, "MAIN1 : MN"},
        {MODEL_KIND_HV180, 71, {}, "SUBOUT : "},
        {MODEL_KIND_HV180, 20, {}, ""},
        {MODEL_KIND_HV680, 76, {}, ""},
    };
    for (const Case& c : cases) {
        // Each case starts from a new image, so names and links do not carry over. The main window
        // stays the same throughout, even as the model kind changes beneath it.
        if (c.kind == MODEL_KIND_HV470) hvtest::MakeHv470ViewImage(CONNECT_MODE_OFFLINE);
        else hvtest::MakeOldImage(c.kind, CONNECT_MODE_OFFLINE);
        if (c.data) c.data();
        // Shows that an empty result was really written: a channel without a name must clear the
        // panel and not leave the old text standing.
        StatusBarOf(*main)->Panels()->Items(0)->SetText("before");
        Cmd().SetStatusChName(c.ch);
        EXPECT_EQ(StatusBarOf(*main)->Panels()->Items(0)->Text().ToUtf8(), c.text)
            << "kind " << int(c.kind) << " channel " << c.ch;
    }
}

// The channel panel names the data: once a pattern read renames the pair it
// names, or the pair is split, the repaint that follows writes it again.
TEST_F(StatusWiring, TheChannelPanelFollowsTheDataItNames) {
    hvtest::MakeStereo470(16);  // INPUT 17-18
    auto name = [](int ch, const char* n) {
        // The field is cleared first because the copy below takes no terminator along; otherwise
        // the end of a longer old name would remain behind a shorter new one.
        std::memset(GetCurDataHv470()->ChName[ch], 0, 8);
        std::memcpy(GetCurDataHv470()->ChName[ch], n, std::strlen(n));
    };
    name(16, "Mic17");
    name(17, "Mic18");
    // The second channel of the pair is chosen, so that after the split the panel has to change
    // over to Ch18 and not keep the first name.
    Cmd().SetStatusChName(17);
    TStatusPanel* channel = StatusBarOf(*main)->Panels()->Items(0);
    ASSERT_EQ(channel->Text().ToUtf8(), "Ch17-18 : Mic17,Mic18");
    // The panel is rewritten by a later repaint, so the check pumps events until the text appears
    // or the limit is reached.
    const auto shows = [&](const char* text) {
        return hvtest::PumpUntil([&] { return channel->Text().ToUtf8() == text; }, 5000);
    };
    {
        // As a pattern read leaves the image: new names, the whole image to repaint.
        TDataCriticalSection scope(true);
        // The names change inside the data section, which ends with the block, so it is no longer
        // held while the test pumps and waits for the repaint.
        name(16, "Vox L");
        name(17, "Vox R");
        SetPaintAll();
    }
    EXPECT_TRUE(shows("Ch17-18 : Vox L,Vox R")) << "panel 0 shows " << channel->Text().ToUtf8();
    {
        // The pair split: the channel's strip is repainted.
        TDataCriticalSection scope(true);
        hvtest::Dsp470OfCh(16).ChLink = 0;
        // Both halves lose the flag, as both carry it while they are a pair.
        hvtest::Dsp470OfCh(17).ChLink = 0;
        // The paint request takes a DSP channel, hence the conversion, and marks just the channel
        // that the panel names; this must be enough to refresh the text.
        SetPaintCh(GetDspCh(17));
    }
    EXPECT_TRUE(shows("Ch18 : Vox R")) << "panel 0 shows " << channel->Text().ToUtf8();
}

// --- The grids' hover messages ---------------------------------------------------------------

namespace {

// A grid frame holding the texts of a hovered cell.
class HoverFrame : public TPanel, public IPatchFrame {
public:
    explicit HoverFrame(TComponent* owner) : TPanel(owner) { SetBounds(0, 0, 100, 100); }
    TWinControl* FrameControl() override { return this; }
    void UpdatePermit() override {}
    void SetCurData(const GST_CMN_CURRENT_DATA_FMT_HV470*) override {}
    // Hands back whatever the test has stored, so a cell can be hovered without a real grid or a
    // pointer.
    TPatchHoverTexts HoverTexts() const override { return texts; }
    TPatchHoverTexts texts;
};

constexpr TPatchFrameKind kGridKinds[] = {TPatchFrameKind::InPatch, TPatchFrameKind::OutPatch, TPatchFrameKind::SendBus,
                                          TPatchFrameKind::SendMtx};

// Puts stand-alone pages with HoverFrames into the four grid slots of the main window, so that its
// hover messages can be tested with texts chosen freely.
class GridHover : public StatusWiring {
protected:
    void SetUp() override {
        // The base comes first because the slots filled below belong to the main window it makes.
        StatusWiring::SetUp();
        // The factories have to be replaced before the pages are made, as Frame() expects the
        // page's frame to be a HoverFrame.
        for (TPatchFrameKind kind : kGridKinds)
            SetPatchFrameFactory(kind, [](TComponent* owner) { return new HoverFrame(owner); });
        form = new TForm(nullptr);
        in = MakeHost<TFmHV470InputPatchPanel>(Views()[TViewId::Hv470InPatchView]);
        out = MakeHost<TFmHV470OutputPatchPanel>(Views()[TViewId::Hv470OutPatchView]);
        bus = MakeHost<TFmHV470SendBusPanel>(Views()[TViewId::Hv470SendBusView]);
        mtx = MakeHost<TFmHV470SendMtxPanel>(Views()[TViewId::Hv470SendMtxView]);
    }
    void TearDown() override {
        // The slots are emptied before the handles they point to are destroyed, so the main window
        // is not left with dangling views. The pages go next with their form, and the factories
        // are reset before the base is torn down.
        for (IHvView** v : {&Views()[TViewId::Hv470InPatchView], &Views()[TViewId::Hv470OutPatchView],
                            &Views()[TViewId::Hv470SendBusView], &Views()[TViewId::Hv470SendMtxView]})
            *v = nullptr;
        handles.clear();
        delete form;
        for (TPatchFrameKind kind : kGridKinds) SetPatchFrameFactory(kind, {});
        StatusWiring::TearDown();
    }
    template <class Page>
    Page* MakeHost(IHvView*& slot) {
        auto* host = new Page(form);
        host->SetParent(form);
        // Pages start hidden. A test shows the one that is to answer, since the same message can
        // be meant for more than one page.
        host->SetVisible(false);
        handles.push_back(std::make_unique<hvtest::ViewHandle>(host));
        // The slot gets a plain pointer while the vector owns the handle. The handle lives on the
        // heap, so its address stays valid when the vector grows.
        slot = handles.back().get();
        return host;
    }
    static HoverFrame& Frame(THv470PatchHost* host) { return *host->FrameAs<HoverFrame>(); }
    // The value panel after the message, which starts from "before".
    std::string After(UINT msg, LPARAM lParam) {
        // With this text in place, "" means that the message cleared the panel and "before" that
        // it left the panel alone.
        StatusBarOf(*main)->Panels()->Items(1)->SetText("before");
        // SendMessage returns after the message has been handled, so the panel can be read at once
        // without pumping.
        SendMessage(FormOf(*main).Handle(), msg, 0, lParam);
        return StatusBarOf(*main)->Panels()->Items(1)->Text().ToUtf8();
    }

    TForm* form = nullptr;
    std::vector<std::unique_ptr<hvtest::ViewHandle>> handles;
    TFmHV470InputPatchPanel* in = nullptr;
    TFmHV470OutputPatchPanel* out = nullptr;
    TFmHV470SendBusPanel* bus = nullptr;
    TFmHV470SendMtxPanel* mtx = nullptr;
};

}  // namespace

TEST_F(GridHover, PatchGrids) {
    in->SetVisible(true);
    Frame(in).texts = {"Analog(MONO)-1", "CH INPUT:5", ""};
    // Message 9000 with lParam 0 concerns the input patch grid: the first two texts are joined by
    // an arrow behind "PATCH : ".
    EXPECT_EQ(After(9000, 0), "PATCH : Analog(MONO)-1 -> CH INPUT:5");
    Frame(in).texts = {"0", "CH INPUT:5", ""};
    // A source of "0" clears the panel just as an empty one does below, even though the second
    // text is filled.
    EXPECT_EQ(After(9000, 0), "") << "a cell that names no source";
    Frame(in).texts = {"", "CH INPUT:5", ""};
    EXPECT_EQ(After(9000, 0), "");

    in->SetVisible(false);
    out->SetVisible(true);
    Frame(out).texts = {"", "", "PATCH : MATRIX:1 -> Dante-16"};
    // The output grid delivers its line ready made in the third text, and it is shown as it
    // stands.
    EXPECT_EQ(After(9000, 2), "PATCH : MATRIX:1 -> Dante-16");
    EXPECT_EQ(After(9000, 0), "before") << "the output grid speaks with lParam 2 alone";
    out->SetVisible(false);
    EXPECT_EQ(After(9000, 2), "before") << "no patch page shown";
}

TEST_F(GridHover, SendGridsKeepTheirCharacters) {
    bus->SetVisible(true);
    Frame(bus).texts = {"ASSIGN：INPUT：1", "BUS：2", ""};
    // Message 9001 serves both send grids, and the visible page decides which one answers. The
    // line gets no prefix, and the full-width colons must come through the conversion to UTF-8
    // unchanged.
    EXPECT_EQ(After(9001, 0), "ASSIGN：INPUT：1 -> BUS：2");
    Frame(bus).texts = {"ASSIGN：INPUT：1", "0", ""};
    // Here a "0" in the second text clears the line although the first is filled; the matrix grid
    // below clears on its first text.
    EXPECT_EQ(After(9001, 0), "") << "the bus grid tests its input text";

    bus->SetVisible(false);
    mtx->SetVisible(true);
    Frame(mtx).texts = {"ASSIGN：OSC", "MATRIX：16", ""};
    EXPECT_EQ(After(9001, 0), "ASSIGN：OSC -> MATRIX：16");
    Frame(mtx).texts = {"", "MATRIX：16", ""};
    EXPECT_EQ(After(9001, 0), "") << "the matrix grid tests its patch text";
    mtx->SetVisible(false);
    // With both send pages hidden the message leaves the panel as it was, rather than clearing it.
    EXPECT_EQ(After(9001, 0), "before");
}
