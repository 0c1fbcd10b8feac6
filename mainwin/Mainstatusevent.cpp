// The wiring of the strips' status texts, which each view's bind routine
// calls last: every control of a strip that has a text gets its provider
// (Mainstatustext.h) and its tooltip switched on. A control keeps one
// provider; wiring a view again (a new view after a model change) replaces
// nothing but its own.
//
// The custom layer views' strips belong to the input, bus and matrix views,
// whose wiring they keep, so their routines wire nothing. The single-channel
// and AEC views are not wired: pointing at them empties the status text.
#include "Main.h"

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
#include "Inputmodule.h"
#include "Inputstmodule.h"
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
void Wire(TFmMain* m, Control* control) {
    if (!control) return;
    control->SetOnStatusText(TClosure<Provider>{m});
    control->SetShowHint(true);
}

// Bars `first` to `last` (1-based) of an assign block get the providers of
// the family, bar k the k-th.
template <const auto& Family>
void WireBars(TFmMain* m, TAssignSwitchModule* block, int first, int last) {
    if (!block) return;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((int(I) + 1 >= first && int(I) + 1 <= last ? Wire<Family[I]>(m, block->Bars[I]) : void()), ...);
    }
    (std::make_index_sequence<std::size(Family)>{});
}

// Every bar of an assign block with one provider.
template <TStatusProvider Provider>
void WireAllBars(TFmMain* m, TAssignSwitchModule* block) {
    if (!block) return;
    for (TDataBarEx* bar : block->Bars) Wire<Provider>(m, bar);
}

#define HV_STATUS_MEMBER(prefix, n, suffix) &TMainStatusTexts::prefix##n##suffix,
constexpr TStatusProvider kBusSend[16] = {HV_EDIT_NUMBERED_1_TO_16(HV_STATUS_MEMBER, BusSendStatusText, )};
constexpr TStatusProvider kMtxSend[16] = {HV_EDIT_NUMBERED_1_TO_16(HV_STATUS_MEMBER, MtxSendStatusText, )};
constexpr TStatusProvider kMtxBus[14] = {HV_EDIT_NUMBERED_1_TO_14(HV_STATUS_MEMBER, MtxBusStatusText, )};
#undef HV_STATUS_MEMBER

// The input strips of both families; `buses` 14 with the older family's
// main-LR bar as bar 15, 16 on the HV470.
void WireInputStrip(TFmMain* m, TInputModule* s, int buses) {
    Wire<&TMainStatusTexts::InputStatusText>(m, s->DataBars[0]);
    Wire<&TMainStatusTexts::GainStatusText>(m, s->DataBars[1]);
    Wire<&TMainStatusTexts::PanStatusText>(m, s->DataBars[2]);
    Wire<&TMainStatusTexts::DelayStatusText>(m, s->DlySwitch);
    Wire<&TMainStatusTexts::FaderStatusText>(m, s->MeterModule);
    WireBars<kBusSend>(m, s->AssignModule, 1, buses);
    if (buses == 14) Wire<&TMainStatusTexts::MainLrStatusText>(m, s->AssignModule->Bars[14]);
}

void WireInputSTStrip(TFmMain* m, TInputSTModule* s, int buses) {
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

template <class View>
void WireInputView(TFmMain* m, View* view, int buses) {
    if (!view) return;
    for (TInputModule* s : view->InputModules) WireInputStrip(m, s, buses);
    for (TInputSTModule* s : view->InputSTModules) WireInputSTStrip(m, s, buses);
}

// A bus strip: its fader, its "INPUT" and "GAIN" bars on the HV470, and its
// sends to the 16 matrices.
void WireBusStrip(TFmMain* m, TBusModule* s, bool hv470) {
    Wire<&TMainStatusTexts::FaderStatusText>(m, s->MeterModule);
    if (hv470) {
        Wire<&TMainStatusTexts::InputStatusText>(m, s->InputBar);
        Wire<&TMainStatusTexts::GainStatusText>(m, s->GainBar);
    }
    WireBars<kMtxSend>(m, s->AssignModule, 1, 16);
}

void WireMixSTStrip(TFmMain* m, TMixSTModule* s, bool hv470) {
    Wire<&TMainStatusTexts::FaderStatusText>(m, s->MeterModuleL);
    Wire<&TMainStatusTexts::FaderStatusText>(m, s->MeterModuleR);
    if (hv470) {
        Wire<&TMainStatusTexts::InputStatusText>(m, s->InputBarL);
        Wire<&TMainStatusTexts::InputStatusText>(m, s->InputBarR);
        Wire<&TMainStatusTexts::GainStatusText>(m, s->GainBar);
    }
    WireBars<kMtxSend>(m, s->AssignModuleL, 1, 16);
    WireBars<kMtxSend>(m, s->AssignModuleR, 1, 16);
}

}  // namespace

void TFmMain::SetInputStatusEvent() { WireInputView(this, EditViewAs<TFmInputPanel>(InputView), 14); }

void TFmMain::SetInputStatusEvent2() { WireInputView(this, EditViewAs<TFmHV470InputPanel>(Hv470InputView), 16); }

void TFmMain::SetBusStatusEvent() {
    auto* view = EditViewAs<TFmBusPanel>(BusView);
    if (!view) return;
    for (TBusModule* s : view->BusModules) WireBusStrip(this, s, false);
    for (TMixSTModule* s : view->MixSTModules) WireMixSTStrip(this, s, false);

    TMasterLRModule* master = view->MasterLRModule;
    Wire<&TMainStatusTexts::FaderSTStatusText>(this, master->MeterModule);
    Wire<&TMainStatusTexts::BalStatusText>(this, master->BalBar);
    WireBars<kMtxSend>(this, master->AssignModuleL, 1, 16);
    WireBars<kMtxSend>(this, master->AssignModuleR, 1, 16);

    TAirModule* air = view->AirModule;
    Wire<&TMainStatusTexts::GainStatusText>(this, air->GainBar);
    Wire<&TMainStatusTexts::FaderStatusText>(this, air->MeterModule);
    Wire<&TMainStatusTexts::FaderSTStatusText>(this, air->MeterSTModule);
    Wire<&TMainStatusTexts::InputStatusText>(this, air->InputBarL);
    Wire<&TMainStatusTexts::InputStatusText>(this, air->InputBarR);

    TAnnModule* ann = view->AnnModule;
    Wire<&TMainStatusTexts::GainStatusText>(this, ann->GainBar);
    Wire<&TMainStatusTexts::FaderStatusText>(this, ann->MeterModule);
    Wire<&TMainStatusTexts::InputStatusText>(this, ann->InputBar);

    TMoniModule* moni = view->MoniModule;
    Wire<&TMainStatusTexts::FaderStatusText>(this, moni->PflMeterModule);
    Wire<&TMainStatusTexts::FaderSTStatusText>(this, moni->MoniMeterModule);
}

void TFmMain::SetBusStatusEvent2() {
    auto* view = EditViewAs<TFmHV470BusPanel>(Hv470BusView);
    if (!view) return;
    // The strips made, and each one made later as it is, after its binding.
    auto wire = [this](TStripModule* m) {
        if (auto* strip = dynamic_cast<TBusModule*>(m)) WireBusStrip(this, strip, true);
        else if (auto* pair = dynamic_cast<TMixSTModule*>(m)) WireMixSTStrip(this, pair, true);
    };
    for (int i = 0; i < view->BusModules.size(); ++i)
        if (TBusModule* s = view->BusModules.Made(i)) wire(s);
    for (int p = 0; p < view->MixSTModules.size(); ++p)
        if (TMixSTModule* s = view->MixSTModules.Made(p)) wire(s);
    view->OnStripMade = [bind = std::move(view->OnStripMade), wire](TStripModule* m) {
        if (bind) bind(m);
        wire(m);
    };
    // The oscillator's sends to the buses read as an input's.
    Wire<&TMainStatusTexts::FaderStatusText>(this, view->OscModule->MeterModule);
    WireBars<kBusSend>(this, view->OscModule->AssignModule, 1, 16);
}

// The older matrix strips show their sources BUS 1 to 14 as bars 1 to 14;
// they have no bars for MAIN-L/R, TB, ANN and AIR-L/R, whose providers so
// stay unattached.
void TFmMain::SetMatrixStatusEvent() {
    auto* view = EditViewAs<TFmMatrixPanel>(MatrixView);
    if (!view) return;
    for (TMatrixModule* s : view->MatrixModules) {
        Wire<&TMainStatusTexts::FaderStatusText>(this, s->MeterModule);
        WireBars<kMtxBus>(this, s->AssignModule, 1, 14);
    }
}

void TFmMain::SetMatrixStatusEvent2() {
    auto* view = EditViewAs<TFmHV470MatrixPanel>(Hv470MatrixView);
    if (!view) return;
    // The strips made, and each one made later as it is, after its binding.
    auto wire = [this](TStripModule* m) {
        if (auto* s = dynamic_cast<TMatrixModule*>(m)) {
            Wire<&TMainStatusTexts::InputStatusText>(this, s->InputBar);
            Wire<&TMainStatusTexts::GainStatusText>(this, s->GainBar);
            Wire<&TMainStatusTexts::FaderStatusText>(this, s->MeterModule);
            WireAllBars<&TMainStatusTexts::SendBarStatusText>(this, s->AssignModule);
        } else if (auto* pair = dynamic_cast<TMatrixSTModule*>(m)) {
            Wire<&TMainStatusTexts::InputStatusText>(this, pair->InputBarL);
            Wire<&TMainStatusTexts::InputStatusText>(this, pair->InputBarR);
            Wire<&TMainStatusTexts::GainStatusText>(this, pair->GainBar);
            Wire<&TMainStatusTexts::FaderStatusText>(this, pair->MeterModuleL);
            Wire<&TMainStatusTexts::FaderStatusText>(this, pair->MeterModuleR);
            WireAllBars<&TMainStatusTexts::SendBarStatusText>(this, pair->AssignModule);
        }
    };
    for (int i = 0; i < view->MatrixModules.size(); ++i)
        if (TMatrixModule* s = view->MatrixModules.Made(i)) wire(s);
    for (int p = 0; p < view->MatrixSTModules.size(); ++p)
        if (TMatrixSTModule* s = view->MatrixSTModules.Made(p)) wire(s);
    view->OnStripMade = [bind = std::move(view->OnStripMade), wire](TStripModule* m) {
        if (bind) bind(m);
        wire(m);
    };
}

void TFmMain::SetMeterStatusEvent() {
    auto* view = EditViewAs<TFmHV470MeterPanel>(Hv470MeterView);
    if (!view) return;
    for (TMeterModule* s : view->MatrixMeters) Wire<&TMainStatusTexts::FaderStatusText>(this, s);
    for (TMeterModule* s : view->BusMeters) Wire<&TMainStatusTexts::FaderStatusText>(this, s);
    Wire<&TMainStatusTexts::FaderStatusText>(this, view->OscMeter);
    for (TMeterModule* s : view->InputMeters) Wire<&TMainStatusTexts::FaderStatusText>(this, s);
}

void TFmMain::SetCustomStatusEvent() {}
void TFmMain::SetCustomStatusEvent2() {}

// Strips 8 and 9 of the HV180 view are its stereo inputs, whose third bar is
// the balance.
void TFmMain::SetSimpleInputStatusEvent() {
    auto* view = EditViewAs<TFmSimpleInputPanel>(SimpleInputView);
    if (!view) return;
    for (int i = 0; i < int(std::size(view->InputModules)); ++i) {
        TSimpleInputModule* s = view->InputModules[i];
        Wire<&TMainStatusTexts::GainStatusText>(this, s->GainBar);
        if (i == 8 || i == 9) Wire<&TMainStatusTexts::BalStatusText>(this, s->PanBar);
        else Wire<&TMainStatusTexts::PanStatusText>(this, s->PanBar);
        Wire<&TMainStatusTexts::FaderStatusText>(this, s->MeterModule);
        Wire<&TMainStatusTexts::InputStatusText>(this, s->InputBar);
    }
    for (TSimpleOutputModule* s : view->OutputModules) {
        Wire<&TMainStatusTexts::DelayStatusText>(this, s->DlySwitch);
        Wire<&TMainStatusTexts::FaderStatusText>(this, s->MeterModule);
    }
}
