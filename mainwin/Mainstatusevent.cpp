// The wiring of the strips' status texts (Mainstatusevent.h): each routine
// gives the controls of one view's strips their providers.
#include "Mainstatusevent.h"

#include "Airmodule.h"
#include "Annmodule.h"
#include "Assignswitchmodule.h"
#include "Busmodule.h"
#include "Fmbuspanel.h"
#include "Fminputpanel.h"
#include "Fmmatrixpanel.h"
#include "Fmsimpleinputpanel.h"
#include "Hv470buspanel.h"
#include "Hv470inputpanel.h"
#include "Hv470matrixpanel.h"
#include "Hv470meterpanel.h"
#include "Hvview.h"
#include "Inputmodule.h"
#include "Inputstmodule.h"
#include "Mainbind.h"
#include "Mainstatustext.h"
#include "Masterlrmodule.h"
#include "Matrixmodule.h"
#include "Matrixstmodule.h"
#include "Meterstmodule.h"
#include "Mixstmodule.h"
#include "Monimodule.h"
#include "Oscmodule.h"
#include "Simpleinputmodule.h"
#include "Simpleoutputmodule.h"

namespace {

using TStatusProvider = UnicodeString (TMainStatusTexts::*)(TControl*);

// One control: its provider, then its tooltip on. A missing control (a part
// a strip does not make) is left alone.
template <TStatusProvider Provider, class Control>
void Wire(TMainStatusTexts* m, Control* control) {
    if (!control) return;
    // The provider is part of the closure's type, so the closure is given only the texts object.
    // That object has to live as long as the control can still ask for its text.
    control->SetOnStatusText(TClosure<Provider>{m});
    control->SetShowHint(true);
}

// Bars `first` to `last` (1-based) of an assign block get the providers of
// the family, bar k the k-th.
template <const auto& Family>
void WireBars(TMainStatusTexts* m, TAssignSwitchModule* block, int first, int last) {
    if (!block) return;
    // Wire takes its provider as a template argument, so a plain loop index would not do: the fold
    // expands one call per entry of Family and tests the range at run time. With first 1 and last
    // 14 on a 16-entry family, I = 0 to 13 wire Bars[0] to Bars[13], while I = 14 and 15 do
    // nothing and leave those bars unread.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((int(I) + 1 >= first && int(I) + 1 <= last ? Wire<Family[I]>(m, block->Bars[I]) : void()), ...);
    }
    (std::make_index_sequence<std::size(Family)>{});
}

// Every bar of an assign block with one provider.
template <TStatusProvider Provider>
void WireAllBars(TMainStatusTexts* m, TAssignSwitchModule* block) {
    if (!block) return;
    // Empty places in the block are passed over by Wire's own null test.
    for (TDataBarEx* bar : block->Bars) Wire<Provider>(m, bar);
}

#define HV_STATUS_MEMBER(prefix, n, suffix) &TMainStatusTexts::prefix##n##suffix,
// The tables are constexpr because WireBars uses their entries as template arguments. Entry k - 1
// belongs to bar k, so the order of the list decides which text a bar shows.
constexpr TStatusProvider kBusSend[16] = {HV_EDIT_NUMBERED_1_TO_16(HV_STATUS_MEMBER, BusSendStatusText, )};
constexpr TStatusProvider kMtxSend[16] = {HV_EDIT_NUMBERED_1_TO_16(HV_STATUS_MEMBER, MtxSendStatusText, )};
constexpr TStatusProvider kMtxBus[14] = {HV_EDIT_NUMBERED_1_TO_14(HV_STATUS_MEMBER, MtxBusStatusText, )};
#undef HV_STATUS_MEMBER

// The input strips of both families; `buses` 14 with the older family's
// main-LR bar as bar 15, 16 on the HV470.
void WireInputStrip(TMainStatusTexts* m, TInputModule* s, int buses) {
    Wire<&TMainStatusTexts::InputStatusText>(m, s->DataBars[0]);
    Wire<&TMainStatusTexts::GainStatusText>(m, s->DataBars[1]);
    Wire<&TMainStatusTexts::PanStatusText>(m, s->DataBars[2]);
    Wire<&TMainStatusTexts::DelayStatusText>(m, s->DlySwitch);
    Wire<&TMainStatusTexts::FaderStatusText>(m, s->MeterModule);
    // With 14 buses this stops at Bars[13], which leaves Bars[14] free for the main-LR provider
    // below. With 16 buses Bars[14] is the bar of bus 15 and keeps its bus provider.
    WireBars<kBusSend>(m, s->AssignModule, 1, buses);
    if (buses == 14) Wire<&TMainStatusTexts::MainLrStatusText>(m, s->AssignModule->Bars[14]);
}

// The stereo strip has an input bar for each side, which moves gain to DataBars[2] and the last
// bar to DataBars[3], where it reads as balance instead of pan. The indexes of the mono strip
// therefore can't be reused here.
void WireInputSTStrip(TMainStatusTexts* m, TInputSTModule* s, int buses) {
    Wire<&TMainStatusTexts::InputStatusText>(m, s->DataBars[0]);
    Wire<&TMainStatusTexts::InputStatusText>(m, s->DataBars[1]);
    Wire<&TMainStatusTexts::GainStatusText>(m, s->DataBars[2]);
    Wire<&TMainStatusTexts::BalStatusText>(m, s->DataBars[3]);
    Wire<&TMainStatusTexts::DelayStatusText>(m, s->DlySwitch);
    Wire<&TMainStatusTexts::FaderStatusText>(m, s->MeterModuleL);
    Wire<&TMainStatusTexts::FaderStatusText>(m, s->MeterModuleR);
    WireBars<kBusSend>(m, s->AssignModule, 1, buses);
    if (buses == 14) Wire<&TMainStatusTexts::MainLrStatusText>(m, s->AssignModule->Bars[14]);
}

// A template, because the input panels of the two families are separate classes that offer lists
// of the same names. A null view, as when the caller's cast does not fit, wires nothing.
template <class View>
void WireInputStrips(TMainStatusTexts* m, View* view, int buses) {
    if (!view) return;
    for (TInputModule* s : view->InputModules) WireInputStrip(m, s, buses);
    for (TInputSTModule* s : view->InputSTModules) WireInputSTStrip(m, s, buses);
}

// A bus strip: its fader, its "INPUT" and "GAIN" bars on the HV470, and its
// sends to the 16 matrices.
void WireBusStrip(TMainStatusTexts* m, TBusModule* s, bool hv470) {
    Wire<&TMainStatusTexts::FaderStatusText>(m, s->MeterModule);
    // The older family's bus strips get no provider for these bars, so the flag must match the
    // view the strip belongs to.
    if (hv470) {
        Wire<&TMainStatusTexts::InputStatusText>(m, s->InputBar);
        Wire<&TMainStatusTexts::GainStatusText>(m, s->GainBar);
    }
    WireBars<kMtxSend>(m, s->AssignModule, 1, 16);
}

// The stereo pair gives both sides the same providers. That works because a provider is handed the
// control that asks, so one routine can serve the left and the right.
void WireMixSTStrip(TMainStatusTexts* m, TMixSTModule* s, bool hv470) {
    Wire<&TMainStatusTexts::FaderStatusText>(m, s->MeterModuleL);
    Wire<&TMainStatusTexts::FaderStatusText>(m, s->MeterModuleR);
    if (hv470) {
        Wire<&TMainStatusTexts::InputStatusText>(m, s->InputBarL);
        Wire<&TMainStatusTexts::InputStatusText>(m, s->InputBarR);
        Wire<&TMainStatusTexts::GainStatusText>(m, s->GainBar);
    }
    // Bar k of either side gets the k-th matrix provider, so the two blocks are numbered alike.
    WireBars<kMtxSend>(m, s->AssignModuleL, 1, 16);
    WireBars<kMtxSend>(m, s->AssignModuleR, 1, 16);
}

}  // namespace

// 14 makes the strips treat bar 15 as main LR.
void TStatusWiring::WireInputView(IHvView* view) const {
    WireInputStrips(&texts_, EditViewAs<TFmInputPanel>(view), 14);
}

// 16 gives every bus bar a send provider and leaves out the main-LR case.
void TStatusWiring::WireHv470InputView(IHvView* view) const {
    WireInputStrips(&texts_, EditViewAs<TFmHV470InputPanel>(view), 16);
}

// All strips of this view are wired in one pass, without a hook for later ones, so they have to
// exist when this is called.
void TStatusWiring::WireBusView(IHvView* shown) const {
    auto* view = EditViewAs<TFmBusPanel>(shown);
    if (!view) return;
    for (TBusModule* s : view->BusModules) WireBusStrip(&texts_, s, false);
    for (TMixSTModule* s : view->MixSTModules) WireMixSTStrip(&texts_, s, false);

    TMasterLRModule* master = view->MasterLRModule;
    // The master has a single meter control for both channels and so takes the stereo fader text,
    // unlike the mix strips with a meter for each side.
    Wire<&TMainStatusTexts::FaderSTStatusText>(&texts_, master->MeterModule);
    Wire<&TMainStatusTexts::BalStatusText>(&texts_, master->BalBar);
    WireBars<kMtxSend>(&texts_, master->AssignModuleL, 1, 16);
    WireBars<kMtxSend>(&texts_, master->AssignModuleR, 1, 16);

    TAirModule* air = view->AirModule;
    Wire<&TMainStatusTexts::GainStatusText>(&texts_, air->GainBar);
    // This block has two meter controls: the plain one takes the single fader text, the ST one the
    // stereo text.
    Wire<&TMainStatusTexts::FaderStatusText>(&texts_, air->MeterModule);
    Wire<&TMainStatusTexts::FaderSTStatusText>(&texts_, air->MeterSTModule);
    Wire<&TMainStatusTexts::InputStatusText>(&texts_, air->InputBarL);
    Wire<&TMainStatusTexts::InputStatusText>(&texts_, air->InputBarR);

    TAnnModule* ann = view->AnnModule;
    Wire<&TMainStatusTexts::GainStatusText>(&texts_, ann->GainBar);
    Wire<&TMainStatusTexts::FaderStatusText>(&texts_, ann->MeterModule);
    Wire<&TMainStatusTexts::InputStatusText>(&texts_, ann->InputBar);

    TMoniModule* moni = view->MoniModule;
    // The PFL meter reads as a single fader, the monitor meter as a stereo one.
    Wire<&TMainStatusTexts::FaderStatusText>(&texts_, moni->PflMeterModule);
    Wire<&TMainStatusTexts::FaderSTStatusText>(&texts_, moni->MoniMeterModule);
}

// Call this after the view's binding has set OnStripMade: a handler assigned later would replace
// the one chained here, and strips made from then on would have no status texts. Each call adds
// another layer to the chain.
void TStatusWiring::WireHv470BusView(IHvView* shown) const {
    auto* view = EditViewAs<TFmHV470BusPanel>(shown);
    if (!view) return;
    // The strips made, and each one made later as it is, after its binding.
    auto wire = [texts = &texts_](TStripModule* m) {
        // The hook hands over the base class, so the cast finds out whether the strip is a single
        // bus or a stereo pair. A strip of another class is left without providers.
        if (auto* strip = dynamic_cast<TBusModule*>(m)) WireBusStrip(texts, strip, true);
        else if (auto* pair = dynamic_cast<TMixSTModule*>(m)) WireMixSTStrip(texts, pair, true);
    };
    // Made gives null for a place whose strip does not exist yet; the hook below takes care of
    // that one once it is made.
    for (int i = 0; i < view->BusModules.size(); ++i)
        if (TBusModule* s = view->BusModules.Made(i)) wire(s);
    for (int p = 0; p < view->MixSTModules.size(); ++p)
        if (TMixSTModule* s = view->MixSTModules.Made(p)) wire(s);
    // The former handler is moved into the new one before the assignment takes place, so it is
    // kept and still runs first. The wiring lambda is copied in and holds a pointer to the texts,
    // not to this wiring object, so it can run after this routine has returned.
    view->OnStripMade = [bind = std::move(view->OnStripMade), wire](TStripModule* m) {
        if (bind) bind(m);
        wire(m);
    };
    // The oscillator's sends to the buses read as an input's.
    Wire<&TMainStatusTexts::FaderStatusText>(&texts_, view->OscModule->MeterModule);
    WireBars<kBusSend>(&texts_, view->OscModule->AssignModule, 1, 16);
}

void TStatusWiring::WireMatrixView(IHvView* shown) const {
    auto* view = EditViewAs<TFmMatrixPanel>(shown);
    if (!view) return;
    // The older family's matrix blocks run the other way round from the bus strips: their bars
    // stand for the 14 source buses, so they take the kMtxBus table instead of kMtxSend.
    for (TMatrixModule* s : view->MatrixModules) {
        Wire<&TMainStatusTexts::FaderStatusText>(&texts_, s->MeterModule);
        WireBars<kMtxBus>(&texts_, s->AssignModule, 1, 14);
    }
}

void TStatusWiring::WireHv470MatrixView(IHvView* shown) const {
    auto* view = EditViewAs<TFmHV470MatrixPanel>(shown);
    if (!view) return;
    // The strips made, and each one made later as it is, after its binding.
    auto wire = [texts = &texts_](TStripModule* m) {
        // Single and paired strips arrive through the same hook. The pair has two input bars and
        // two meters but one gain bar and one assign block.
        if (auto* s = dynamic_cast<TMatrixModule*>(m)) {
            Wire<&TMainStatusTexts::InputStatusText>(texts, s->InputBar);
            Wire<&TMainStatusTexts::GainStatusText>(texts, s->GainBar);
            Wire<&TMainStatusTexts::FaderStatusText>(texts, s->MeterModule);
            // One provider serves the whole block here, so the text has to be worked out from the
            // bar that asks, not from a numbered routine.
            WireAllBars<&TMainStatusTexts::SendBarStatusText>(texts, s->AssignModule);
        } else if (auto* pair = dynamic_cast<TMatrixSTModule*>(m)) {
            Wire<&TMainStatusTexts::InputStatusText>(texts, pair->InputBarL);
            Wire<&TMainStatusTexts::InputStatusText>(texts, pair->InputBarR);
            Wire<&TMainStatusTexts::GainStatusText>(texts, pair->GainBar);
            Wire<&TMainStatusTexts::FaderStatusText>(texts, pair->MeterModuleL);
            Wire<&TMainStatusTexts::FaderStatusText>(texts, pair->MeterModuleR);
            WireAllBars<&TMainStatusTexts::SendBarStatusText>(texts, pair->AssignModule);
        }
    };
    for (int i = 0; i < view->MatrixModules.size(); ++i)
        if (TMatrixModule* s = view->MatrixModules.Made(i)) wire(s);
    for (int p = 0; p < view->MatrixSTModules.size(); ++p)
        if (TMatrixSTModule* s = view->MatrixSTModules.Made(p)) wire(s);
    // As in the bus view, the earlier handler runs first and the wiring follows, so this too has
    // to be called after the binding.
    view->OnStripMade = [bind = std::move(view->OnStripMade), wire](TStripModule* m) {
        if (bind) bind(m);
        wire(m);
    };
}

void TStatusWiring::WireHv470MeterView(IHvView* shown) const {
    auto* view = EditViewAs<TFmHV470MeterPanel>(shown);
    if (!view) return;
    // Here the meter modules stand alone in the view, without strips around them, and are wired
    // directly.
    for (TMeterModule* s : view->MatrixMeters) Wire<&TMainStatusTexts::FaderStatusText>(&texts_, s);
    for (TMeterModule* s : view->BusMeters) Wire<&TMainStatusTexts::FaderStatusText>(&texts_, s);
    Wire<&TMainStatusTexts::FaderStatusText>(&texts_, view->OscMeter);
    for (TMeterModule* s : view->InputMeters) Wire<&TMainStatusTexts::FaderStatusText>(&texts_, s);
}

void TStatusWiring::WireSimpleInputView(IHvView* shown) const {
    auto* view = EditViewAs<TFmSimpleInputPanel>(shown);
    if (!view) return;
    // Counted by index because the position decides between the pan and balance texts below.
    for (int i = 0; i < int(std::size(view->InputModules)); ++i) {
        TSimpleInputModule* s = view->InputModules[i];
        Wire<&TMainStatusTexts::GainStatusText>(&texts_, s->GainBar);
        // The ninth and tenth strips, i = 8 and 9, show balance on the same PanBar member that
        // reads as pan on the others.
        if (i == 8 || i == 9) Wire<&TMainStatusTexts::BalStatusText>(&texts_, s->PanBar);
        else Wire<&TMainStatusTexts::PanStatusText>(&texts_, s->PanBar);
        Wire<&TMainStatusTexts::FaderStatusText>(&texts_, s->MeterModule);
        Wire<&TMainStatusTexts::InputStatusText>(&texts_, s->InputBar);
    }
    // The output strips get only delay and fader texts.
    for (TSimpleOutputModule* s : view->OutputModules) {
        Wire<&TMainStatusTexts::DelayStatusText>(&texts_, s->DlySwitch);
        Wire<&TMainStatusTexts::FaderStatusText>(&texts_, s->MeterModule);
    }
}
