/*
 * Gives tests a way to the main window without its class: each method passes its arguments
 * unchanged to the window held in `window_` and adds no check or state of its own. A test can plug
 * a frame in through a field accessor, feed it through a Set routine, run a handler directly, and
 * ask a Runs check whether an event holds that handler. The window must outlive this object, which
 * keeps a plain pointer to it.
 */
#include "FrameMain.h"

#include "EditTestSupport.h"
#include "Main.h"

namespace maintest {

using edittest::BoundTo;

// Returning a reference to the pointer lets a test assign through the call, as in `ChOptionFrame()
// = nullptr`, and so change the window's own field; a returned copy would leave the window with
// its old frame.
IHvFrame*& TFrameMain::ChOptionFrame() { return window_->ChOptionFrame; }
IHvFrame*& TFrameMain::DNotchOptionFrame() { return window_->DNotchOptionFrame; }
IHvFrame*& TFrameMain::AuxOptionFrame() { return window_->AuxOptionFrame; }
IHvFrame*& TFrameMain::MixOptionFrame() { return window_->MixOptionFrame; }
IHvFrame*& TFrameMain::EqLibFrame() { return window_->EqLibFrame; }
IHvFrame*& TFrameMain::DynLibFrame() { return window_->DynLibFrame; }
IHvFrame*& TFrameMain::ProjectFrame() { return window_->ProjectFrame; }

void TFrameMain::SetChOptionData(int ch) { window_->SetChOptionData(ch); }
void TFrameMain::SetAuxOptionData(int ch) { window_->SetAuxOptionData(ch); }
void TFrameMain::SetMixOptionData(int ch) { window_->SetMixOptionData(ch); }

void TFrameMain::EvtChOptManuSwChange(TObject* sender, bool state) { window_->EvtChOptManuSwChange(sender, state); }
// `mono` and `faderLinkStatus` are both ints, so swapping them would still compile; keep the
// order.
void TFrameMain::EvtChOptMonoSTChange(TObject* sender, int mono, int faderLinkStatus) {
    window_->EvtChOptMonoSTChange(sender, mono, faderLinkStatus);
}
void TFrameMain::EvtChOptHpfTypeChange(TObject* sender, int hpf) { window_->EvtChOptHpfTypeChange(sender, hpf); }
void TFrameMain::EvtChOptLpfTypeChange(TObject* sender, int lpf) { window_->EvtChOptLpfTypeChange(sender, lpf); }
void TFrameMain::EvtChOptHpfTypeExChange(TObject* sender, int hpf) { window_->EvtChOptHpfTypeExChange(sender, hpf); }
void TFrameMain::EvtChOptLpfTypeExChange(TObject* sender, int lpf) { window_->EvtChOptLpfTypeExChange(sender, lpf); }

void TFrameMain::ShowInputChOption(IHvBase* sender, bool state) { window_->ShowInputChOption(sender, state); }
void TFrameMain::ShowMatrixChOption(IHvBase* sender, bool state) { window_->ShowMatrixChOption(sender, state); }
void TFrameMain::EvtSngAuxOptSwitchChange(IHvBase* sender, bool state) {
    window_->EvtSngAuxOptSwitchChange(sender, state);
}
void TFrameMain::EvtSngMtxOptSwitchChange(IHvBase* sender, bool state) {
    window_->EvtSngMtxOptSwitchChange(sender, state);
}
void TFrameMain::EvtSngDNotchOptSwitchChange(IHvBase* sender, bool state) {
    window_->EvtSngDNotchOptSwitchChange(sender, state);
}
void TFrameMain::HideDNotchOption() { window_->HideDNotchOption(); }

bool TFrameMain::RunsChOptManuSwChange(const TManuChangeEvent& event) const {
    return BoundTo<&TFmMain::EvtChOptManuSwChange>(event, window_);
}
bool TFrameMain::RunsChOptMonoSTChange(const TMonoStChangeEvent& event) const {
    return BoundTo<&TFmMain::EvtChOptMonoSTChange>(event, window_);
}
// The four filter checks take the same event type, so the compiler cannot catch a mix-up; only the
// template argument tells Hpf from Lpf and the Ex pair from the plain one.
bool TFrameMain::RunsChOptHpfTypeChange(const TFilterTypeChangeEvent& event) const {
    return BoundTo<&TFmMain::EvtChOptHpfTypeChange>(event, window_);
}
bool TFrameMain::RunsChOptLpfTypeChange(const TFilterTypeChangeEvent& event) const {
    return BoundTo<&TFmMain::EvtChOptLpfTypeChange>(event, window_);
}
bool TFrameMain::RunsChOptHpfTypeExChange(const TFilterTypeChangeEvent& event) const {
    return BoundTo<&TFmMain::EvtChOptHpfTypeExChange>(event, window_);
}
bool TFrameMain::RunsChOptLpfTypeExChange(const TFilterTypeChangeEvent& event) const {
    return BoundTo<&TFmMain::EvtChOptLpfTypeExChange>(event, window_);
}
// Both exit checks take a TNotifyEvent, so here too the named handler is the only difference.
bool TFrameMain::RunsOptExit(const TNotifyEvent& event) const { return BoundTo<&TFmMain::EvtOptExit>(event, window_); }
bool TFrameMain::RunsDNotchOptExit(const TNotifyEvent& event) const {
    return BoundTo<&TFmMain::EvtDNotchOptExit>(event, window_);
}

}  // namespace maintest
