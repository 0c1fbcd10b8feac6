// The bind routines of the HV470 single views: every event the routing
// binds reaches its handler, and the events it leaves alone stay unbound.
//
// The view shows a channel whose status row points past the DSP records, so
// that every handler that calls a setter leaves its own trace line; the
// others show through the frames, windows, hooks, image bytes and debug
// lines they reach. Each event is fired as its control raises it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BindingMain.h"
#include "Chnumber.h"
#include "Dialogs.h"
#include "Getdata.h"
#include "Hv470singlebuspanel.h"
#include "Hv470singleinputpanel.h"
#include "Hv470singlematrixpanel.h"
#include "Hvmixercomm.h"
#include "Mainedithandlers.h"
#include "Paintmsg.h"
#include "Paramid.h"
#include "SetterImage.h"
#include "SngTestSupport.h"

using hvtest::Cur470;

namespace sngtest {
namespace {

// Runs the routing on real single-view panels and proves each binding by the string its event
// leaves behind. SetUp surrounds the main window with recording frames, hooks and view handles
// that write into one shared call list. A test then calls Make to build, load and register a view,
// sets the active channel on the matching multi-channel handle, and runs the bind routine. Observe
// fires one event and renders the traces, calls, sent parameters and changed settings as text, and
// ExpectKnob and ExpectDrag build on it. Events that must stay unbound are checked as empty
// handlers instead of being fired. TearDown withdraws everything lent to the window before the
// fixture's members go away.
class SngBindingTest : public SngTest {
protected:
    // The window's own routines (BindingMain.h).
    maintest::TBindingMain Face() const { return maintest::TBindingMain(*main); }
    void SetUp() override {
        SngTest::SetUp();
        Online(true);
        // The frames are members of this fixture and are lent to the window by address, so
        // TearDown has to take the pointers out again before the members are destroyed.
        Face().ChOptionFrame() = &option;
        Face().DynLibFrame() = &dynLib;
        Face().EqLibFrame() = &eqLib;
        Face().DNotchOptionFrame() = &dnotch;
        Face().AuxOptionFrame() = &auxOpt;
        Face().MixOptionFrame() = &mixOpt;
        (*views)[TViewId::Hv470InputView] = &inputView;
        (*views)[TViewId::Hv470BusView] = &busView;
        (*views)[TViewId::Hv470MatrixView] = &matrixView;
        previousGeq_ = SetGeqWindowMaker([this](TComponent* owner) { return new RecordingGeqWindow(owner, &calls); });
        // Answering mrCancel keeps a question from blocking the test, and it also decides which
        // path the P-NOTCH switch takes in the matrix test.
        previousBox_ = SetMessageDlgHook([this](const UnicodeString&, TMsgDlgType, TMsgDlgButtons) {
            calls.push_back("Box");
            return mrCancel;
        });
        // rfind with position 0 can match only at the start, so this is a prefix test:
        // "TFmMain::EvtKnobMouseDown:0" is kept, while a line that has the prefix further in, or
        // not at all, is dropped. The lines kept are the ones Drag() expects.
        previousDebug_ = SetDebugOutputHook([this](const char* line) {
            if (std::string(line).rfind("TFmMain::", 0) == 0) calls.push_back(line);
        });
    }
    void TearDown() override {
        // The three setters return what was installed before, and putting that back matters
        // because the installed lambdas capture this fixture, which does not outlive the test.
        SetDebugOutputHook(previousDebug_);
        SetMessageDlgHook(previousBox_);
        SetGeqWindowMaker(previousGeq_);
        Face().ChOptionFrame() = Face().DynLibFrame() = Face().EqLibFrame() = Face().DNotchOptionFrame() = nullptr;
        Face().AuxOptionFrame() = Face().MixOptionFrame() = nullptr;
        (*views)[TViewId::Hv470InputView] = (*views)[TViewId::Hv470BusView] = (*views)[TViewId::Hv470MatrixView] =
            nullptr;
        (*views)[TViewId::Hv470SingleInputView] = (*views)[TViewId::Hv470SingleBusView] =
            (*views)[TViewId::Hv470SingleMatrixView] = nullptr;
        // By now the slots no longer point at handle_, so the window cannot reach the view through
        // it. The handle keeps only a plain pointer to the view, and it is dropped right after the
        // view itself.
        view_.reset();
        handle_.reset();
        SngTest::TearDown();
        // The name resets are static, so what they clear belongs to the class and not to the
        // deleted view; left alone it would carry over into the next test.
        FreeMixerComm();
        TFmHV470SingleInputPanel::ResetInputNames();
        TFmHV470SingleBusPanel::ResetBusNames();
        TFmHV470SingleMatrixPanel::ResetMatrixNames();
    }

    // Makes a view, loads channel `ch` into it and hands it to the main
    // window; then points the status rows given past the DSP records.
    template <class V>
    V* Make(IHvView*& slot, const std::function<void(V*)>& load, std::initializer_list<int> broken) {
        // The view gets no owner, so view_ alone deletes it. The pointer returned to the test is
        // borrowed and is valid until TearDown or another call of Make.
        auto* v = new V(nullptr);
        view_.reset(v);
        load(v);
        handle_ = std::make_unique<ViewHandle>("Single", &calls, v);
        handle_->shown = true;
        slot = handle_.get();
        // The rows are changed only after load has run, so the panel is filled from intact rows
        // and just the events fired later meet the value 200. That number is the "Dsp = 200" in
        // the expected traces.
        for (int row : broken) Cur470().ChStatus[row].DspCh = 200;
        return v;
    }

    // What one event left: trace lines, calls, parameters sent, the
    // single-view page and focus bytes; each kind in its order.
    std::string Observe(const std::function<void()>& fire) {
        // s refers to the live settings while the three ints are copies taken before the event.
        // Only a difference is reported, so an event that writes the value already there leaves
        // nothing, and a test has to start from another value to see it.
        const auto& s = Cur470().Settings;
        const int dynPage = s.SngDynPage, focus = s.SngSendFocus, eqPage = s.SngEqBandPageMtx[0];
        // Calls and link entries are emptied here, but the traces are emptied only by Take below.
        // A line traced between two Observe calls would therefore show up in the later result.
        calls.clear();
        link->Clear();
        fire();
        std::string out;
        // The kinds are joined one after the other, so the text gives the order within a kind but
        // not between kinds: a trace stands before a call even if it came later.
        for (const std::string& t : traces.Take()) out += "[" + t + "]";
        for (const std::string& c : calls) out += "<" + c + ">";
        for (const hvtest::ParamEntry& e : link->Entries()) out += "{" + e.Describe() + "}";
        if (s.SngDynPage != dynPage) out += "DynPage=" + std::to_string(s.SngDynPage);
        if (s.SngSendFocus != focus) out += "Focus=" + std::to_string(s.SngSendFocus);
        if (s.SngEqBandPageMtx[0] != eqPage) out += "EqPage=" + std::to_string(s.SngEqBandPageMtx[0]);
        return out;
    }
    // The observation a refused setter call of a handler leaves.
    static std::string Ng(const std::string& text) { return "[TFmMain::" + text + "]"; }
    static std::string Drag() { return "<TFmMain::EvtKnobMouseDown:0><TFmMain::EvtKnobMouseUp:0>"; }
    // Builds the beginning of an entry as Observe prints it, keyed by the console channel. The
    // closing brace is left off on purpose: callers cut the observation to this length and so
    // compare the id and keys without fixing the value sent.
    std::string Sent(DWORD id, int ch) {
        hvtest::ParamEntry e;
        e.Id = id;
        const ChKey key = ChKeyOfConsoleCh(ch);
        e.Key1 = static_cast<WORD>(key.KeyKind);
        e.Key2 = static_cast<WORD>(key.Column);
        return "{" + e.Describe();  // the value follows
    }

    // A knob's turned and typed values, then its drag.
    template <class K>
    void ExpectKnob(K* knob, int level, const std::string& seen) {
        // Turning and typing have to leave the same text, so this suits only knobs whose two
        // events share one outcome and whose mouse events are bound as well.
        EXPECT_EQ(Observe([&] { knob->OnKnobChange(knob, level); }), seen);
        EXPECT_EQ(Observe([&] { knob->OnEditChange(knob, level); }), seen);
        ExpectDrag(knob);
    }
    template <class K>
    void ExpectDrag(K* knob) {
        EXPECT_EQ(Observe([&] {
                      // Press and release are fired as a pair within one observation, which also
                      // proves their order. The end-to-end test shows why they belong together:
                      // the press stores the thread in PaintThreadId and the release sets it back
                      // to 0.
                      knob->OnKnobMouseDown(knob);
                      knob->OnKnobMouseUp(knob);
                  }),
                  Drag());
    }

    ViewHandle inputView{"Input", &calls}, busView{"Bus", &calls}, matrixView{"Matrix", &calls};
    RecordingFrame option{"Option", &calls, 100}, dynLib{"DynLib", &calls, 100}, eqLib{"EqLib", &calls, 100},
        dnotch{"DNotch", &calls, 100}, auxOpt{"AuxOpt", &calls, 100}, mixOpt{"MixOpt", &calls, 100};

private:
    // Held as the common base class because Make builds one of three view classes.
    std::unique_ptr<TControl> view_;
    std::unique_ptr<ViewHandle> handle_;
    TGeqWindowMaker previousGeq_;
    TMessageDlgHook previousBox_;
    TDebugOutputHook previousDebug_;
};

// The sends of a send panel: switch, level, pan of the odd ones, pointer,
// drag. `ng` names the handler for each event kind.
struct SendNames {
    // These are bare handler names; the "TFmMain::" prefix and the "()" are added where the
    // expected text is put together.
    std::string Switch, Level, Pan, Word;  // Word: the trace field of the switch
};

// The switch is traced as the bit of its send and not as on or off: send 0 gives 1, send 3 gives 8
// and send 15 gives 32768. The brackets of a trace line are left to the caller.
std::string SwitchTrace(const SendNames& n, int ch, int send) {
    return "TFmMain::" + n.Switch + "() ChNumber = " + std::to_string(ch) + " Dsp = 200 " + n.Word + " = " +
           std::to_string(send > 15 ? 0 : 1 << send);
}

TEST_F(SngBindingTest, TheSingleInputViewBindsEveryBlockToItsHandlers) {
    auto* v = Make<TFmHV470SingleInputPanel>((*views)[TViewId::Hv470SingleInputView],
                                             [](TFmHV470SingleInputPanel* p) {
                                                 p->SetInputChData(5, *GetCurDataHv470(), *GetMeterDataHv470(),
                                                                   *GetSysDataHv470(), *GetSysData2Hv470());
                                             },
                                             {5});
    Cur470().PatchUnit.InputPatch[5] = 3;
    inputView.act = 5;
    Face().BindHv470SingleInputPanelEvents();
    // The part shared by most refusal lines. The trailing blank is needed because the next field
    // is appended directly.
    const std::string ch = "ChNumber = 5 Dsp = 200 ";

    // The view.
    EXPECT_EQ(Observe([&] { v->OnChNumChange(v, 6); }),
              "<Main.SetStatusChName(6)><Main.SetSingleChData(6)><Main.NotifyActiveChannel()>");
    // The name edit takes the long name.
    EXPECT_TRUE(edittest::BoundTo<&TMainEditHandlers::EvtCheditNameChange>(v->OnChNameChange, handlers));
    EXPECT_EQ(Observe([&] { v->OnOptSwitchChange(v, true); }),
              "<Option.AttachEx(300,92,type=1)><Option.SetCurData(5)><Option.Open()>");
    EXPECT_EQ(Observe([&] { v->OnInsSwitchChange(v, true, 5); }), Ng("EvInsChange() " + ch + "BtnState = 1"));

    // Gain: the switches, the knobs and their drags; no reverb types.
    TGainPanel* g = v->GainPanel;
    EXPECT_EQ(Observe([&] { g->OnPhaseSwitchChange(g, true); }),
              Ng("EvtSngGaPhaseSwitchChange() " + ch + "BtnState = 1"));
    EXPECT_EQ(Observe([&] { g->OnPhaseRSwitchChange(g, true); }),
              Ng("EvtSngGaPhaseRSwitchChange() " + ch + "BtnState = 1"));
    // Phantom and the input gain get through to the link even though the status row is broken, so
    // they are proved by the parameter sent and not by a refusal line.
    EXPECT_EQ(Observe([&] { g->OnPhantomSwitchChange(g, true); }).substr(0, Sent(PARAM_PHANTOM, 5).size()),
              Sent(PARAM_PHANTOM, 5));
    EXPECT_EQ(Observe([&] { g->OnHpfSwitchChange(g, true); }), Ng("EvtSngGaHpfSwitchChange() " + ch + "BtnState = 1"));
    const std::string ins = Observe([&] { g->Knobs[TGainPanel::kInput]->OnKnobChange(g->Knobs[0], 20); });
    EXPECT_EQ(ins.substr(0, Sent(PARAM_GA_INS, 5).size()), Sent(PARAM_GA_INS, 5));
    ExpectDrag(g->Knobs[TGainPanel::kInput]);
    ExpectKnob(g->Knobs[TGainPanel::kDigitalGain], 30, Ng("EvtSngGaGainChange() " + ch + "Level = 30"));
    ExpectKnob(g->Knobs[TGainPanel::kHpfFreq], 10, Ng("EvtSngGaHpfChange() " + ch + "Level = 10"));
    for (auto* e : {&g->OnHallSwitchChange, &g->OnRoomSwitchChange, &g->OnPlateSwitchChange, &g->OnDelaySwitchChange,
                    &g->OnStereoDelaySwitchChange, &g->OnDelayRevSwitchChange, &g->OnStDelayRevSwitchChange})
        EXPECT_FALSE(*e);

    // Dynamics: the switch of a kind, LIB, the pages, the nine knobs.
    TDynPanel* d = v->DynPanel;
    EXPECT_FALSE(d->OnOnOffSwitchChange);
    EXPECT_FALSE(d->OnOnOffReverbSwitchChange);
    EXPECT_EQ(Observe([&] { d->OnSWOnOffSwitchChange(d, true, 1); }),
              Ng("EvtSngDynSWOnOffSwitchChange() " + ch + "BtnState = 1"));
    // The library frame is given the channel counted from one, so channel 5 arrives as ch=6. The
    // EQ library below does the same, with kind 1 in place of 2.
    EXPECT_EQ(Observe([&] { d->OnLibSwitchChange(d, true); }),
              "<DynLib.AttachLibrary(270,575,kind=2,ch=6)><DynLib.Open()>");
    // The gate page comes first because it moves the setting to 1, which lets the return to 0 by
    // the next switch count as a change.
    EXPECT_EQ(Observe([&] { d->OnGateSwitchChange(d, true); }), "DynPage=1");
    EXPECT_EQ(Observe([&] { d->OnCompSwitchChange(d, true); }), "DynPage=0");
    // The order is that of the knobs: Knobs[0] must reach EvtSngDynGateThChange and Knobs[8]
    // EvtSngDynCompGainChange.
    const char* dynNames[9] = {"GateTh",  "GateAtt", "GateRls",   "CompTh",  "CompRatio",
                               "CompAtt", "CompRls", "CompDepth", "CompGain"};
    for (int k = 0; k < 9; ++k)
        ExpectKnob(d->Knobs[k], 20, Ng(std::string("EvtSngDyn") + dynNames[k] + "Change() " + ch + "Level = 20"));

    // EQ: ON, LIB, the pages 1-4, 5-8 and 9-12 (an input has none: refused),
    // the band switches, Q, FREQ and GAIN of the four bands; no crossover
    // and no graphic EQ.
    TEqPanel* q = v->EqPanel;
    EXPECT_EQ(Observe([&] { q->OnEqSwitchChange(q, true); }), Ng("EvtSngEqSwitchChange() " + ch + "BtnState = 1"));
    EXPECT_EQ(Observe([&] { q->OnLibSwitchChange(q, true); }),
              "<EqLib.AttachLibrary(681,575,kind=1,ch=6)><EqLib.Open()>");
    // The page handlers trace neither channel nor Dsp, so ch is left out here. The same three
    // events change the page when the matrix view fires them.
    EXPECT_EQ(Observe([&] { q->OnEqBand1Change(q, true); }), Ng("EvtSngEqBand1SwitchChange() BtnState = 1"));
    EXPECT_EQ(Observe([&] { q->OnEqBand5Change(q, true); }), Ng("EvtSngEqBand5SwitchChange() BtnState = 1"));
    EXPECT_EQ(Observe([&] { q->OnEqBand9Change(q, true); }), Ng("EvtSngEqBand9SwitchChange() BtnState = 1"));
    EXPECT_EQ(Observe([&] { q->OnEqBANDSwitchChange(q, true, 2); }),
              Ng("EvtSngEqBANDSwitchChange() " + ch + "BtnState = 1"));
    EXPECT_FALSE(q->OnEqBandXoverChange);
    EXPECT_FALSE(q->OnEqTypeSlopeChange);
    EXPECT_FALSE(q->OnGeqSwitchChange);
    // The Q setter passes a channel without a DSP record by; its handler
    // shows by a refused send instead.
    const char* bandNames[3] = {"Q", "F", "Gain"};
    // Three knobs make up a band, in the order Q, FREQ, GAIN, so k % 3 picks the handler: knob 5
    // is the second band's GAIN, as 5 % 3 is 2, and reaches EvtSngEqGainChange.
    for (int k = 0; k < 12; ++k) {
        if (k % 3 == 0) {
            // With a valid row the setter gets as far as the link, which refuses from the first
            // send on, and the trace then reads "Dsp = 5". Both settings are put back before the
            // next knob, because FREQ and GAIN rely on the broken row for their refusal.
            Cur470().ChStatus[5].DspCh = 5;
            link->RefuseFrom = 0;
            ExpectKnob(q->Knobs[k], 7, Ng("EvtSngEqQChange() ChNumber = 5 Dsp = 5 Level = 7"));
            Cur470().ChStatus[5].DspCh = 200;
            link->RefuseFrom = -1;
            continue;
        }
        ExpectKnob(q->Knobs[k], 7, Ng(std::string("EvtSngEq") + bandNames[k % 3] + "Change() " + ch + "Level = 7"));
    }
    // The knobs after the four bands have no change handler on an input but still take the drag.
    // The matrix view binds 12 and 13 to the FREQ handler.
    for (int k = 12; k < TEqPanel::kKnobs; ++k) {
        EXPECT_FALSE(q->Knobs[k]->OnKnobChange);
        ExpectDrag(q->Knobs[k]);
    }

    // Delay: the switch and the time knob; the second knob drags only.
    TDlyPanel* y = v->DlyPanel;
    EXPECT_EQ(Observe([&] { y->OnDelaySwitchChange(y, true); }), Ng("EvtSngDlySwitchChange() " + ch + "BtnState = 1"));
    ExpectKnob(y->KnobEx[0], 500, Ng("EvtSngDlyChange() " + ch + "Level = 500"));
    EXPECT_FALSE(y->KnobEx[1]->OnKnobChange);
    EXPECT_FALSE(y->KnobEx[1]->OnEditChange);
    ExpectDrag(y->KnobEx[1]);

    // The send panels: every send, the panels' pointer and OPT switches.
    const SendNames aux{"EvtSngAuxSwitchChange", "EvtSngAuxChange", "EvtSngAuxPanChange", "MixSw"};
    const SendNames mtx{"EvtSngMtxSwitchChange", "EvtSngMtxChange", "EvtSngMtxPanChange", "MtxSw"};
    // names is a reference, which holds because aux and mtx live longer than the loop. focus is
    // the value SngSendFocus must take when the pointer moves over a send of that column.
    struct Column {
        TMixEx* const* sends;
        int count;
        const SendNames& names;
        int focus;
    };
    for (const Column& c : {Column{v->AuxPanel->MixEx, TAuxPanel::kSends, aux, 0},
                            Column{v->AuxMixPanel->MixEx, TAuxMixPanel::kSends, mtx, 1}}) {
        for (int i = 0; i < c.count; ++i) {
            SCOPED_TRACE(c.names.Switch + " " + std::to_string(i));
            TMixEx* s = c.sends[i];
            // Starts from the opposite value, 1 for the aux column and 0 for the matrix column,
            // since Observe would report nothing if the focus were already right.
            Cur470().Settings.SngSendFocus = static_cast<uint8_t>(1 - c.focus);
            EXPECT_EQ(Observe([&] { s->OnMouseMove(s); }), "Focus=" + std::to_string(c.focus));
            // The switch mask covers sends 0 to 15. Beyond them the switch leaves nothing at all,
            // while the level events below are still refused with a trace.
            EXPECT_EQ(Observe([&] { s->OnSwitchChange(s, true, i); }),
                      i > 15 ? "" : "[" + SwitchTrace(c.names, 5, i) + "]");
            EXPECT_EQ(Observe([&] { s->OnKnobChange(s, 40, i); }), Ng(c.names.Level + "() " + ch + "Level = 40"));
            EXPECT_EQ(Observe([&] { s->OnEditChange(s, 40, i); }), Ng(c.names.Level + "() " + ch + "Level = 40"));
            // Only odd sends carry a pan. Send 15 is traced, send 17 is bound but leaves nothing,
            // and send 16 has no pan handler at all.
            if (i & 1) {
                const std::string pan = i > 15 ? "" : Ng(c.names.Pan + "() " + ch + "Level = 8");
                EXPECT_EQ(Observe([&] { s->OnKnobPanChange(s, 8, i); }), pan);
                EXPECT_EQ(Observe([&] { s->OnEditPanChange(s, 8, i); }), pan);
            } else {
                EXPECT_FALSE(s->OnKnobPanChange);
                EXPECT_FALSE(s->OnEditPanChange);
            }
            ExpectDrag(s->Knob());
        }
    }
    // One starting value serves both panels: the first move turns the focus from 1 to 0 and the
    // second turns it back.
    Cur470().Settings.SngSendFocus = 1;
    EXPECT_EQ(Observe([&] { v->AuxPanel->OnMouseMove(v->AuxPanel); }), "Focus=0");
    EXPECT_EQ(Observe([&] { v->AuxMixPanel->OnMouseMove(v->AuxMixPanel); }), "Focus=1");
    EXPECT_EQ(Observe([&] { v->AuxPanel->OnOptSwitchChange(v->AuxPanel, true); }),
              "<AuxOpt.Attach(1210,129)><AuxOpt.SetCurData(5)><AuxOpt.Open()>");
    EXPECT_EQ(Observe([&] { v->AuxMixPanel->OnOptSwitchChange(v->AuxMixPanel, true); }),
              "<MixOpt.Attach(1495,129)><MixOpt.SetCurData(5)><MixOpt.Open()>");

    // D-NOTCH.
    TDNotchPanel* n = v->DNotchPanel;
    EXPECT_EQ(Observe([&] { n->OnDNotchSwitchChange(n, true); }),
              Ng("EvtSngInputDNotchSwitchChange() " + ch + "BtnState = 1"));
    EXPECT_EQ(Observe([&] { n->OnOptSwitchChange(n, true); }),
              "<DNotch.Attach(879,235)><DNotch.SetCurDataHv470(5,0)><DNotch.Open()>");
}

TEST_F(SngBindingTest, TheSingleBusViewBindsGainDelaySendsAndOscillator) {
    auto* v = Make<TFmHV470SingleBusPanel>(
        (*views)[TViewId::Hv470SingleBusView],
        [](TFmHV470SingleBusPanel* p) { p->SetBusChData(66, *GetCurDataHv470(), *GetMeterDataHv470()); }, {66});
    busView.act = 66;
    Face().BindHv470SingleBusPanelEvents();
    const std::string ch = "ChNumber = 66 Dsp = 200 ";

    EXPECT_EQ(Observe([&] { v->OnChNumChange(v, 50); }),
              "<Main.SetStatusChName(50)><Main.SetSingleChData(50)><Main.NotifyActiveChannel()>");
    // The name edit takes the long name.
    EXPECT_TRUE(edittest::BoundTo<&TMainEditHandlers::EvtCheditNameChange>(v->OnChNameChange, handlers));
    EXPECT_EQ(Observe([&] { v->OnOptSwitchChange(v, true); }),
              "<Option.AttachEx(300,92,type=1)><Option.SetCurData(66)><Option.Open()>");

    // Gain with the reverb types (channel 66 names no reverb: refused).
    TGainPanel* g = v->GainPanel;
    EXPECT_EQ(Observe([&] { g->OnPhaseSwitchChange(g, true); }),
              Ng("EvtSngGaPhaseSwitchChange() " + ch + "BtnState = 1"));
    EXPECT_FALSE(g->OnPhaseRSwitchChange);
    EXPECT_EQ(Observe([&] { g->OnHpfSwitchChange(g, true); }), Ng("EvtSngGaHpfSwitchChange() " + ch + "BtnState = 1"));
    ExpectKnob(g->Knobs[TGainPanel::kDigitalGain], 30, Ng("EvtSngGaGainChange() " + ch + "Level = 30"));
    ExpectKnob(g->Knobs[TGainPanel::kHpfFreq], 10, Ng("EvtSngGaHpfChange() " + ch + "Level = 10"));
    // The position in this table is the RevSw number the trace must show, from Hall with 0 to
    // StDelayRev with 6, so the rows cannot be reordered freely.
    const std::pair<TPanelSwitchEvent*, const char*> reverbs[] = {{&g->OnHallSwitchChange, "Hall"},
                                                                  {&g->OnRoomSwitchChange, "Room"},
                                                                  {&g->OnPlateSwitchChange, "Plate"},
                                                                  {&g->OnDelaySwitchChange, "Delay"},
                                                                  {&g->OnStereoDelaySwitchChange, "StereoDelay"},
                                                                  {&g->OnDelayRevSwitchChange, "DelayRev"},
                                                                  {&g->OnStDelayRevSwitchChange, "StDelayRev"}};
    for (int t = 0; t < 7; ++t)
        EXPECT_EQ(
            Observe([&] { (*reverbs[t].first)(g, true); }),
            Ng(std::string("EvtSng") + reverbs[t].second + "SwitchChange() " + ch + "RevSw = " + std::to_string(t)));

    // Delay: time and pan or balance, no switch.
    TDlyPanel* y = v->DlyPanel;
    EXPECT_FALSE(y->OnDelaySwitchChange);
    ExpectKnob(y->KnobEx[0], 500, Ng("EvtSngDlyChange() " + ch + "Level = 500"));
    // On a bus this second knob has a handler of its own, whereas on an input the same knob only
    // takes the drag.
    ExpectKnob(y->KnobEx[1], 12, Ng("EvtSngDlyPanBalChange() " + ch + "Level = 12"));

    // The bus sends' pans go to the bus view's own pan handler.
    TMixEx* s = v->AuxPanel->MixEx[3];
    EXPECT_EQ(Observe([&] { s->OnKnobPanChange(s, 8, 3); }), Ng("EvtSngMixPanChange() " + ch + "Level = 8"));
    EXPECT_EQ(Observe([&] { s->OnSwitchChange(s, true, 3); }), Ng("EvtSngAuxSwitchChange() " + ch + "MixSw = 8"));
    EXPECT_FALSE(v->AuxPanel->MixEx[18]->OnKnobPanChange);
    // Send 15 is odd, so it has a pan, and it is the last one whose pan leaves a trace on the
    // input view.
    TMixEx* m = v->AuxMixPanel->MixEx[15];
    EXPECT_EQ(Observe([&] { m->OnEditPanChange(m, 8, 15); }), Ng("EvtSngMtxPanChange() " + ch + "Level = 8"));
    ExpectDrag(m->Knob());
    EXPECT_EQ(Observe([&] { v->AuxPanel->OnOptSwitchChange(v->AuxPanel, true); }),
              "<AuxOpt.Attach(1210,129)><AuxOpt.SetCurData(66)><AuxOpt.Open()>");
    EXPECT_EQ(Observe([&] { v->AuxMixPanel->OnOptSwitchChange(v->AuxMixPanel, true); }),
              "<MixOpt.Attach(1495,129)><MixOpt.SetCurData(66)><MixOpt.Open()>");
    Cur470().Settings.SngSendFocus = 0;
    EXPECT_EQ(Observe([&] { v->AuxMixPanel->OnMouseMove(v->AuxMixPanel); }), "Focus=1");

    // The oscillator.
    TOscFreqPanel* o = v->OscFreqPanel;
    EXPECT_EQ(Observe([&] { o->OnPinkSwitchChange(o, true); }), Ng("EvtSngPinkSwitchChange() " + ch + "BtnState = 1"));
    EXPECT_EQ(Observe([&] { o->OnOneKSwitchChange(o, true); }), Ng("EvtSngOneKSwitchChange() " + ch + "BtnState = 1"));
    EXPECT_FALSE(o->OnDelaySwitchChange);
}

TEST_F(SngBindingTest, TheSingleMatrixViewBindsDynamicsEqSourcesAndThePnotchSwitch) {
    // Besides matrix 67 the sixteen bus rows 48 to 63 are broken, since the source events further
    // down concern the sends of those buses and must be refused too.
    auto* v = Make<TFmHV470SingleMatrixPanel>((*views)[TViewId::Hv470SingleMatrixView],
                                              [](TFmHV470SingleMatrixPanel* p) {
                                                  p->SetMatrixChData(67, *GetCurDataHv470(), *GetMeterDataHv470(),
                                                                     *GetSysData2Hv470());
                                              },
                                              {67, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63});
    matrixView.act = 67;
    SetViewTab(3);
    Face().BindHv470SingleMatrixPanelEvents();
    const std::string ch = "ChNumber = 67 Dsp = 200 ";

    EXPECT_EQ(Observe([&] { v->OnChNumChange(v, 70); }),
              "<Main.SetStatusChName(70)><Main.SetSingleChData(70)><Main.NotifyActiveChannel()>");
    // The name edit takes the long name.
    EXPECT_TRUE(edittest::BoundTo<&TMainEditHandlers::EvtCheditNameChange>(v->OnChNameChange, handlers));
    EXPECT_EQ(Observe([&] { v->OnOptSwitchChange(v, true); }),
              "<Option.AttachEx(300,92,type=1)><Option.SetCurData(67)><Option.Open()>");

    // Gain: no phase R, and its knobs hold no drag.
    TGainPanel* g = v->GainPanel;
    EXPECT_FALSE(g->OnPhaseRSwitchChange);
    EXPECT_EQ(Observe([&] { g->OnHpfSwitchChange(g, true); }), Ng("EvtSngGaHpfSwitchChange() " + ch + "BtnState = 1"));
    // ExpectKnob cannot be used on this panel because it would also fire the mouse events, which
    // the loop below shows to be unbound.
    EXPECT_EQ(Observe([&] { g->Knobs[1]->OnEditChange(g->Knobs[1], 30); }),
              Ng("EvtSngGaGainChange() " + ch + "Level = 30"));
    for (TKnobEditEx* k : g->Knobs) EXPECT_FALSE(k->OnKnobMouseDown);
    EXPECT_EQ(Observe([&] { g->OnStDelayRevSwitchChange(g, true); }),
              Ng("EvtSngStDelayRevSwitchChange() " + ch + "RevSw = 6"));

    TDynPanel* d = v->DynPanel;
    EXPECT_FALSE(d->OnOnOffSwitchChange);
    EXPECT_EQ(Observe([&] { d->OnSWOnOffSwitchChange(d, true, 0); }),
              Ng("EvtSngDynSWOnOffSwitchChange() " + ch + "BtnState = 1"));
    ExpectKnob(d->Knobs[8], 20, Ng("EvtSngDynCompGainChange() " + ch + "Level = 20"));

    // EQ: the matrix pages, the crossover with its filters and FREQ knobs,
    // and the graphic EQ window.
    TEqPanel* q = v->EqPanel;
    // The pages are visited as 1, 2, 3 and then 0, so that every step is a change. Band 1 fired
    // first, with the page already at 0, would leave an empty text.
    EXPECT_EQ(Observe([&] { q->OnEqBand5Change(q, true); }), "EqPage=1");
    EXPECT_EQ(Observe([&] { q->OnEqBand9Change(q, true); }), "EqPage=2");
    EXPECT_EQ(Observe([&] { q->OnEqBandXoverChange(q, true); }), "EqPage=3");
    EXPECT_EQ(Observe([&] { q->OnEqBand1Change(q, true); }), "EqPage=0");
    // This line has no value field and ends with the blank of ch, so trimming ch would break the
    // comparison.
    EXPECT_EQ(Observe([&] { q->OnEqTypeSlopeChange(q, 0, 1, 2); }), Ng("EvtSngEqTypeSlopeChange() " + ch));
    EXPECT_EQ(Observe([&] { q->OnEqBANDSwitchChange(q, true, 12); }),
              Ng("EvtSngEqBANDSwitchChange() " + ch + "BtnState = 1"));
    for (int k : {12, 13}) ExpectKnob(q->Knobs[k], 7, Ng("EvtSngEqFChange() " + ch + "Level = 7"));

    // The sources are the buses' sends into this matrix, without pans.
    for (int i = 0; i < TMatrixPanel::kSends; ++i) {
        // The traces below name matrix 67 for every source and never the source itself, so a
        // failure can be placed only through this index.
        SCOPED_TRACE(i);
        TMixEx* s = v->MatrixPanel->MixEx[i];
        EXPECT_EQ(Observe([&] { s->OnSwitchChange(s, true, i); }),
                  Ng("EvtSngMatrixAuxSwitchChange() " + ch + "BtnState = 1"));
        EXPECT_EQ(Observe([&] { s->OnKnobChange(s, 40, i); }), Ng("EvtSngMatrixAuxChange() " + ch + "Level = 40"));
        EXPECT_FALSE(s->OnKnobPanChange);
        EXPECT_FALSE(s->OnEditPanChange);
        EXPECT_FALSE(s->OnMouseMove);
        ExpectDrag(s->Knob());
    }

    // The assign panel's switch starts the P-NOTCH measurement.
    TAssignPanel* a = v->AssignPanel;
    // The fixture's hook cancels the question, which leads to ControlPnotch with 3. SngPnotchTest
    // gets 0 in that place after OK, followed by the measurement dialog.
    EXPECT_EQ(Observe([&] { a->OnMainSwitchChange(a, true); }), "<Box><Main.ControlPnotch(3,67)>");

    // Last, as the window's caption asks the link object for the PC's address.
    // Online, the graphic EQ window needs its right, which asks for the
    // system data's rights flag. It opens on the panel's channel.
    GetSysDataHv470()->RightsFlag = 1;
    // The two SetEnabled calls come from the rights refresh. With the flag at 0 the same switch
    // ends in SetEnabledCmp(0) and Freed, as SngGeqTest shows.
    EXPECT_EQ(Observe([&] { q->OnGeqSwitchChange(q, true); }),
              "<Geq.Made()><Geq.SetSimpleMode(3)><Geq.SetChNamesHv470()><Geq.SetChDataHv470(67)><Geq.SetEnabledCmp(1)>"
              "<Geq.SetEnabledFader(1)>");
    // Switching off frees the window inside the test, while the call list it writes to and the
    // maker are still in place.
    EXPECT_EQ(Observe([&] { q->OnGeqSwitchChange(q, false); }), "<Geq.Freed()>");
}

}  // namespace
}  // namespace sngtest
