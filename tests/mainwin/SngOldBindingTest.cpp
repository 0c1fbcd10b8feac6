// The bind routines of the older family's single input, bus and matrix
// views: every event they route holds the main window's handler, and the
// events they leave alone stay empty.
#include <memory>
#include <string>

#include "BindingTestSupport.h"
#include "Dlypanel.h"
#include "Dnotchpanel.h"
#include "Dynpanel.h"
#include "EditTestSupport.h"
#include "Eqpanel.h"
#include "Gainpanel.h"
#include "Singlebuspanel.h"
#include "Singleinputpanel.h"
#include "Singlematrixpanel.h"

using bindtest::BoundTo;
using edittest::EditTest;
using maintest::TBindingMain;

namespace {

// Each test puts one view into its slot, runs the bind routine for it and then reads the event
// fields. No event is fired; what counts is which handler and which window a field holds, or that
// it is empty.
class SngOldBinding : public EditTest {
protected:
    // The base goes first because the window is built on the main form it provides, and the older
    // model is set up before any view or binding exists.
    void SetUp() override {
        EditTest::SetUp();
        FreshOld(MODEL_KIND_HV680);
        // The object the events are expected to be bound to. Every check compares against this one
        // instance, so a test must run the bind routine on it and not on a second wrapper.
        window = std::make_unique<TBindingMain>(*main);
        m = window.get();
    }
    // Takes things down in the reverse order of their making: slots, view, window, base. The slots
    // are emptied first so that no entry of the view table points at a deleted view.
    void TearDown() override {
        (*views)[TViewId::SingleInputView] = (*views)[TViewId::SingleBusView] = (*views)[TViewId::SingleMatrixView] =
            nullptr;
        // Still null if a test made no view, and deleting null does nothing. The view goes before
        // the window because its events are bound to that window.
        delete view_;
        // Released before the base is torn down, since it was built on the base's main form.
        window.reset();
        EditTest::TearDown();
    }
    // The older single views are their own view handles.
    template <class View>
    View* Make(IHvView*& slot) {
        // Creates the view without an owner, so the fixture has to delete it. The fixture
        // remembers just one: a second call in the same test would overwrite the pointer and the
        // first view would not be freed.
        auto* view = new View(nullptr);
        view_ = view;
        // The bind routine takes no argument and works on the view in the table, so the slot has
        // to be filled before it is called.
        slot = view;
        return view;
    }

    std::unique_ptr<TBindingMain> window;
    // Plain pointer to the window for the checks; the unique_ptr above keeps the ownership.
    TBindingMain* m = nullptr;
    // Says in a failure message which part of the view was being checked. The BOUND and UNBOUND
    // checks pick it up by name, as they do m, which is why the helpers below name their
    // parameters the same way.
    std::string where;

private:
    // Holds the view as TControl so that one field serves all three view types.
    TControl* view_ = nullptr;
};

// The drag pair of a knob.
template <class Knob>
void ExpectDrag(const Knob* k, const TBindingMain* m, const std::string& where) {
    // Kept apart from the value events because some knobs have no value handler and must still
    // have both drag events.
    BOUND(k->OnKnobMouseDown, EvtKnobMouseDown);
    BOUND(k->OnKnobMouseUp, EvtKnobMouseUp);
}

// A knob's turned and typed values to one handler, and its drag.
template <auto Handler>
void ExpectKnob(const TKnobEditEx* k, const TBindingMain* m, const std::string& where) {
    // The handler is a template argument, so one helper serves every handler of TMainEditHandlers.
    // Turning the knob and typing a value must end in the same one.
    EXPECT_TRUE(BoundTo<Handler>(k->OnKnobChange, m)) << where;
    EXPECT_TRUE(BoundTo<Handler>(k->OnEditChange, m)) << where;
    ExpectDrag(k, m, where);
}

// The same for a handler of the window's own, `holds` the face's check of it.
using THoldsLevel = bool (TBindingMain::*)(const TBindingMain::TLevelEvent&) const;
// These handlers are the window's own, so the comparison is done by a member function of the
// window, passed in as a pointer. The brackets around m->*holds are needed, because a call binds
// tighter than ->*.
void ExpectOwnKnob(const TKnobEditEx* k, THoldsLevel holds, const TBindingMain* m, const std::string& where) {
    EXPECT_TRUE((m->*holds)(k->OnKnobChange)) << where;
    EXPECT_TRUE((m->*holds)(k->OnEditChange)) << where;
    ExpectDrag(k, m, where);
}

// The input view passes true for phaseR and the bus view false. The text is taken by value, so the
// suffix added here does not reach the caller's string.
void ExpectGain(const TGainPanel* g, bool phaseR, const TBindingMain* m, std::string where) {
    where += " gain";
    BOUND(g->OnPhaseSwitchChange, EvtSngGaPhaseSwitchChange);
    // Without a second phase switch the event must be empty, not merely unchecked, so a handler
    // bound by mistake in the bus view fails.
    if (phaseR) BOUND(g->OnPhaseRSwitchChange, EvtSngGaPhaseRSwitchChange);
    else UNBOUND(g->OnPhaseRSwitchChange);
    BOUND(g->OnPhantomSwitchChange, EvtSngGaPhantomSwitchChange);
    BOUND(g->OnHpfSwitchChange, EvtSngGaHpfSwitchChange);
    ExpectKnob<&TMainEditHandlers::EvtSngGaInsChange>(g->Knobs[TGainPanel::kInput], m, where + " input");
    ExpectKnob<&TMainEditHandlers::EvtSngGaGainChange>(g->Knobs[TGainPanel::kDigitalGain], m, where + " gain");
    ExpectKnob<&TMainEditHandlers::EvtSngGaHpfChange>(g->Knobs[TGainPanel::kHpfFreq], m, where + " HPF");
    // The older family's views have no reverb types.
    UNBOUND(g->OnHallSwitchChange);
    UNBOUND(g->OnPlateSwitchChange);
    UNBOUND(g->OnStDelayRevSwitchChange);
}

// Shared by all three views, which must bind their dynamics panel alike. The on/off event that
// also carries a kind stays empty here; the plain one does the work.
void ExpectDyn(const TDynPanel* d, const TBindingMain* m, std::string where) {
    where += " dynamics";
    BOUND(d->OnOnOffSwitchChange, EvtSngDynOnOffSwitchChange);
    UNBOUND(d->OnSWOnOffSwitchChange);
    UNBOUND(d->OnOnOffReverbSwitchChange);
    BOUND_OWN(d->OnLibSwitchChange, EvtSngDynLibSwitchChange);
    BOUND(d->OnGateSwitchChange, EvtSngDynGateSwitchChange);
    BOUND(d->OnCompSwitchChange, EvtSngDynCompSwitchChange);
    // The knobs are checked by position: 0 to 2 are gate threshold, attack and release, and 3 to 8
    // are compressor threshold, ratio, attack, release, depth and gain. Reordering the panel's
    // array breaks these checks even if each knob keeps its handler.
    const TKnobEditEx* const* k = d->Knobs.data();
    ExpectKnob<&TMainEditHandlers::EvtSngDynGateThChange>(k[0], m, where);
    ExpectKnob<&TMainEditHandlers::EvtSngDynGateAttChange>(k[1], m, where);
    ExpectKnob<&TMainEditHandlers::EvtSngDynGateRlsChange>(k[2], m, where);
    ExpectKnob<&TMainEditHandlers::EvtSngDynCompThChange>(k[3], m, where);
    ExpectKnob<&TMainEditHandlers::EvtSngDynCompRatioChange>(k[4], m, where);
    ExpectKnob<&TMainEditHandlers::EvtSngDynCompAttChange>(k[5], m, where);
    ExpectKnob<&TMainEditHandlers::EvtSngDynCompRlsChange>(k[6], m, where);
    ExpectKnob<&TMainEditHandlers::EvtSngDynCompDepthChange>(k[7], m, where);
    ExpectKnob<&TMainEditHandlers::EvtSngDynCompGainChange>(k[8], m, where);
}

// Only the matrix view passes true for geq; in the other two the graphic EQ event must be empty.
// Of the band pages just 1 and 5 are bound, and the events for page 9, XOVER, single bands and
// type with slope stay empty.
void ExpectEq(const TEqPanel* q, bool geq, const TBindingMain* m, std::string where) {
    where += " EQ";
    BOUND_OWN(q->OnEqSwitchChange, EvtSngEqSwitchChange);
    BOUND_OWN(q->OnLibSwitchChange, EvtSngEqLibSwitchChange);
    BOUND(q->OnEqBand1Change, EvtSngEqBand1SwitchChange);
    BOUND(q->OnEqBand5Change, EvtSngEqBand5SwitchChange);
    UNBOUND(q->OnEqBand9Change);
    UNBOUND(q->OnEqBandXoverChange);
    UNBOUND(q->OnEqBANDSwitchChange);
    UNBOUND(q->OnEqTypeSlopeChange);
    if (geq) BOUND_OWN(q->OnGeqSwitchChange, EvtSngGeqSwitchChange);
    else UNBOUND(q->OnGeqSwitchChange);
    // Each band owns three knobs in a row: Q, frequency, gain. Band 2 has knobs 6, 7 and 8, and
    // the four bands together take 0 to 11, which is why the loop after this one starts at 12.
    for (int band = 0; band < 4; ++band) {
        ExpectOwnKnob(q->Knobs[3 * band], &TBindingMain::HoldsEvtSngEqQChange, m, where);
        ExpectOwnKnob(q->Knobs[3 * band + 1], &TBindingMain::HoldsEvtSngEqFChange, m, where);
        ExpectOwnKnob(q->Knobs[3 * band + 2], &TBindingMain::HoldsEvtSngEqGainChange, m, where);
    }
    // The two further knobs drag only.
    for (int k = 12; k < TEqPanel::kKnobs; ++k) {
        UNBOUND(q->Knobs[k]->OnKnobChange);
        ExpectDrag(q->Knobs[k], m, where);
    }
}

// The two flags cover the differences between the views: the bus view has no delay switch handler,
// and the second delay panel of the input view has no pan and balance.
void ExpectDly(const TDlyPanel* y, bool delaySwitch, bool panBal, const TBindingMain* m, std::string where) {
    where += " delay";
    if (delaySwitch) BOUND(y->OnDelaySwitchChange, EvtSngDlySwitchChange);
    else UNBOUND(y->OnDelaySwitchChange);
    ExpectKnob<&TMainEditHandlers::EvtSngDlyChange>(y->KnobEx[0], m, where);
    if (panBal) {
        ExpectKnob<&TMainEditHandlers::EvtSngDlyPanBalChange>(y->KnobEx[1], m, where);
    } else {
        // The second knob exists even where pan and balance is not bound, so its value event must
        // be empty while its drag pair is still there.
        UNBOUND(y->KnobEx[1]->OnKnobChange);
        ExpectDrag(y->KnobEx[1], m, where);
    }
}

}  // namespace

// The input view is the fullest of the three: two delay panels, a second phase switch, the sends,
// D-NOTCH and the output assignment.
TEST_F(SngOldBinding, InputView) {
    auto* v = Make<TSingleInputPanel>((*views)[TViewId::SingleInputView]);
    m->BindSingleInputPanelEvents();
    where = "view";
    BOUND_OWN(v->OnChNumChange, EvtSngInputChNumChange);
    BOUND_OWN(v->OnOptSwitchChange, ShowInputChOption);
    BOUND(v->OnChNameChange, EvtChNameChange);
    ExpectGain(v->GainPanel, true, m, where);
    ExpectDyn(v->DynPanel, m, where);
    ExpectEq(v->EqPanel, false, m, where);
    ExpectDly(v->DlyPanel, true, true, m, "first");
    // The second delay panel goes to the same handlers as the first, except that its pan and
    // balance knob has none.
    ExpectDly(v->DlyAssignPanel, true, false, m, "second");
    for (int i = 0; i < TAuxPanel::kSends; ++i) {
        const TMixEx* s = v->AuxPanel->MixEx[i];
        where = "send " + std::to_string(i);
        // Only sends 0 to 13 are routed. The rest must have empty switch and knob events, and the
        // continue skips the drag check for them too.
        if (i >= 14) {
            UNBOUND(s->OnSwitchChange);
            UNBOUND(s->OnKnobChange);
            continue;
        }
        BOUND(s->OnSwitchChange, EvtSngAuxSwitchChange);
        BOUND(s->OnKnobChange, EvtSngAuxChange);
        BOUND(s->OnEditChange, EvtSngAuxChange);
        // Sends are paired and the odd one carries the pan: send 1 has it for 0 and 1, send 13 for
        // 12 and 13. On an even send the pan event must be empty.
        if (i & 1) {
            BOUND(s->OnKnobPanChange, EvtSngAuxPanChange);
            BOUND(s->OnEditPanChange, EvtSngAuxPanChange);
        } else {
            UNBOUND(s->OnKnobPanChange);
        }
        UNBOUND(s->OnMouseMove);
        ExpectDrag(s->Knob(), m, where);
    }
    where = "panels";
    UNBOUND(v->AuxPanel->OnMouseMove);
    UNBOUND(v->AuxPanel->OnOptSwitchChange);
    BOUND(v->DNotchPanel->OnDNotchSwitchChange, EvtSngInputDNotchSwitchChange);
    BOUND_OWN(v->DNotchPanel->OnOptSwitchChange, EvtSngDNotchOptSwitchChange);
    // All six output switches share one handler, which tells them apart by the number it is called
    // with. That number is not visible in the binding, so only the target is checked here.
    const TOutputPanel* o = v->OutputPanel;
    BOUND(o->OnMain1SwitchChange, EvtSngInputOutSwitchChange);
    BOUND(o->OnMono1SwitchChange, EvtSngInputOutSwitchChange);
    BOUND(o->OnMain2SwitchChange, EvtSngInputOutSwitchChange);
    BOUND(o->OnMono2SwitchChange, EvtSngInputOutSwitchChange);
    BOUND(o->OnRevSwitchChange, EvtSngInputOutSwitchChange);
    BOUND(o->OnSubSwitchChange, EvtSngInputOutSwitchChange);
    BOUND(v->AssignPanel->OnMainSwitchChange, EvtSngAssMainSwitchChange);
}

// Differs from the input view in the flags: no second phase switch, no delay switch, but pan and
// balance on the delay panel.
TEST_F(SngOldBinding, BusView) {
    auto* v = Make<TSingleBusPanel>((*views)[TViewId::SingleBusView]);
    m->BindSingleBusPanelEvents();
    where = "view";
    BOUND_OWN(v->OnChNumChange, EvtSngBusChNumChange);
    BOUND_OWN(v->OnOptSwitchChange, ShowBusChOption);
    BOUND(v->OnChNameChange, EvtChNameChange);
    ExpectGain(v->GainPanel, false, m, where);
    ExpectDyn(v->DynPanel, m, where);
    ExpectEq(v->EqPanel, false, m, where);
    ExpectDly(v->DlyPanel, false, true, m, where);
    where = "talkback";
    const TAuxTbPanel* tb = v->AuxTbPanel;
    // The talkback panel has one field per mix, so the loop runs over their addresses. All
    // fourteen must hold the send switch handler that the input view's sends use; the matrix
    // switch below has a handler of its own.
    for (const TPanelSwitchNumEvent* e :
         {&tb->OnMix1SwitchChange, &tb->OnMix2SwitchChange, &tb->OnMix3SwitchChange, &tb->OnMix4SwitchChange,
          &tb->OnMix5SwitchChange, &tb->OnMix6SwitchChange, &tb->OnMix7SwitchChange, &tb->OnMix8SwitchChange,
          &tb->OnMix9SwitchChange, &tb->OnMix10SwitchChange, &tb->OnMix11SwitchChange, &tb->OnMix12SwitchChange,
          &tb->OnMix13SwitchChange, &tb->OnMix14SwitchChange})
        BOUND(*e, EvtSngAuxSwitchChange);
    BOUND(tb->OnMatrixSwitchChange, EvtSngBusAuxTbMatrixSwitchChange);
    BOUND(v->AssignPanel->OnMainSwitchChange, EvtSngAssMainSwitchChange);
}

// No gain panel is checked here, and this is the one view whose graphic EQ switch must be bound.
TEST_F(SngOldBinding, MatrixView) {
    auto* v = Make<TSingleMatrixPanel>((*views)[TViewId::SingleMatrixView]);
    m->BindSingleMatrixPanelEvents();
    where = "view";
    BOUND_OWN(v->OnChNumChange, SelectMatrixActCh);
    BOUND_OWN(v->OnOptSwitchChange, ShowMatrixChOption);
    BOUND(v->OnChNameChange, EvtChNameChange);
    ExpectDyn(v->DynPanel, m, where);
    ExpectEq(v->EqPanel, true, m, where);
    ExpectDly(v->DlyPanel, true, true, m, where);
    for (int i = 0; i < TMatrixPanel::kSends; ++i) {
        const TMixEx* s = v->MatrixPanel->MixEx[i];
        where = "source " + std::to_string(i);
        // Sources 0 to 13 share the send handlers, source 14 goes to the MAIN L handlers, and
        // whatever follows is expected on MAIN R. A longer source list would therefore need a
        // branch of its own.
        if (i < 14) {
            BOUND(s->OnSwitchChange, EvtSngAuxSwitchChange);
            BOUND(s->OnKnobChange, EvtSngAuxChange);
            BOUND(s->OnEditChange, EvtSngAuxChange);
        } else if (i == 14) {
            BOUND(s->OnSwitchChange, EvtSngMatrixAuxMainLSwitchChange);
            BOUND(s->OnKnobChange, EvtSngMatrixAuxMainLChange);
            BOUND(s->OnEditChange, EvtSngMatrixAuxMainLChange);
        } else {
            BOUND(s->OnSwitchChange, EvtSngMatrixAuxMainRSwitchChange);
            BOUND(s->OnKnobChange, EvtSngMatrixAuxMainRChange);
            BOUND(s->OnEditChange, EvtSngMatrixAuxMainRChange);
        }
        // Matrix sources have no pan, so unlike the input sends both the turned and the typed pan
        // event must be empty, whether the index is odd or even.
        UNBOUND(s->OnKnobPanChange);
        UNBOUND(s->OnEditPanChange);
        ExpectDrag(s->Knob(), m, where);
    }
    where = "assign";
    BOUND(v->AssignPanel->OnMainSwitchChange, EvtSngAssMainSwitchChange);
}
