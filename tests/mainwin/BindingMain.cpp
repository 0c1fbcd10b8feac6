/*
 * Gives the binding tests a way into the main window: it passes calls on to one TFmMain, hands out
 * its option frame pointers, and tells whether an event is bound to a certain method of that
 * window. A test typically has the window bind the events of a panel, then asks a Holds method
 * about the panel's event, or calls the handler directly and looks at the frame it left. Nothing
 * is stored or checked on the way, so window_ must point to a living window during each call. The
 * methods are const because they leave this object alone, though the window behind the pointer
 * does change.
 */
#include "BindingMain.h"

#include "EditTestSupport.h"
#include "Main.h"

namespace maintest {

// The Bind methods take no panel: the window works on the panels it holds itself, so those must be
// in place as the window expects before the call.
void TBindingMain::BindInputPanelEvents() const { window_->BindInputPanelEvents(); }
void TBindingMain::BindMatrixPanelEvents() const { window_->BindMatrixPanelEvents(); }
void TBindingMain::BindBusPanelEvents() const { window_->BindBusPanelEvents(); }
void TBindingMain::BindSimpleInputPanelEvents() const { window_->BindSimpleInputPanelEvents(); }
void TBindingMain::BindCustomPanelEvents() const { window_->BindCustomPanelEvents(); }
void TBindingMain::BindSingleCustomPanelEvents() const { window_->BindSingleCustomPanelEvents(); }
// The HV470 panels have binders of their own beside the ones above, so a test has to call the one
// that fits the panels its window was made with.
void TBindingMain::BindHv470InputPanelEvents() const { window_->BindHv470InputPanelEvents(); }
void TBindingMain::BindHv470MatrixPanelEvents() const { window_->BindHv470MatrixPanelEvents(); }
void TBindingMain::BindHv470BusPanelEvents() const { window_->BindHv470BusPanelEvents(); }
void TBindingMain::BindHv470CustomPanelEvents() const { window_->BindHv470CustomPanelEvents(); }
void TBindingMain::BindHv470MeterPanelEvents() const { window_->BindHv470MeterPanelEvents(); }
void TBindingMain::BindHv470AecPanelEvents() const { window_->BindHv470AecPanelEvents(); }
void TBindingMain::BindHv470SingleCustomPanelEvents() const { window_->BindHv470SingleCustomPanelEvents(); }
// The single-channel panels are bound separately from the strip panels, again with an HV470 set
// next to the other.
void TBindingMain::BindSingleInputPanelEvents() const { window_->BindSingleInputPanelEvents(); }
void TBindingMain::BindSingleBusPanelEvents() const { window_->BindSingleBusPanelEvents(); }
void TBindingMain::BindSingleMatrixPanelEvents() const { window_->BindSingleMatrixPanelEvents(); }
void TBindingMain::BindHv470SingleInputPanelEvents() const { window_->BindHv470SingleInputPanelEvents(); }
void TBindingMain::BindHv470SingleBusPanelEvents() const { window_->BindHv470SingleBusPanelEvents(); }
void TBindingMain::BindHv470SingleMatrixPanelEvents() const { window_->BindHv470SingleMatrixPanelEvents(); }
// From here on the handlers are called as an event would call them: the sender and the new switch
// position go on unchanged, so the handler sees what the test passes as the control.
void TBindingMain::ShowInputChOption(IHvBase* sender, bool on) const { window_->ShowInputChOption(sender, on); }
void TBindingMain::ShowBusChOption(IHvBase* sender, bool on) const { window_->ShowBusChOption(sender, on); }
void TBindingMain::ShowMatrixChOption(IHvBase* sender, bool on) const { window_->ShowMatrixChOption(sender, on); }
void TBindingMain::EvtSngCustomOptSwitchChange(IHvBase* sender, bool on) const {
    window_->EvtSngCustomOptSwitchChange(sender, on);
}
void TBindingMain::EvtSngAuxOptSwitchChange(IHvBase* sender, bool on) const {
    window_->EvtSngAuxOptSwitchChange(sender, on);
}
void TBindingMain::EvtSngBusAuxOptSwitchChange(IHvBase* sender, bool on) const {
    window_->EvtSngBusAuxOptSwitchChange(sender, on);
}
void TBindingMain::EvtSngMtxOptSwitchChange(IHvBase* sender, bool on) const {
    window_->EvtSngMtxOptSwitchChange(sender, on);
}
void TBindingMain::EvtSngBusMtxOptSwitchChange(IHvBase* sender, bool on) const {
    window_->EvtSngBusMtxOptSwitchChange(sender, on);
}
void TBindingMain::EvtSngDNotchOptSwitchChange(IHvBase* sender, bool on) const {
    window_->EvtSngDNotchOptSwitchChange(sender, on);
}
void TBindingMain::EvtSngDynLibSwitchChange(IHvBase* sender, bool on) const {
    window_->EvtSngDynLibSwitchChange(sender, on);
}
// This handler takes a TObject as its sender where the other switch handlers take an IHvBase, so
// its event type differs too; see HoldsEvtSngEqLibSwitchChange.
void TBindingMain::EvtSngEqLibSwitchChange(TObject* sender, bool on) const {
    window_->EvtSngEqLibSwitchChange(sender, on);
}
// The number goes on as given, with no range check here, so a test must pass a channel in the form
// the window's handler expects.
void TBindingMain::EvtSngInputChNumChange(IHvBase* sender, int ch) const {
    window_->EvtSngInputChNumChange(sender, ch);
}
void TBindingMain::EvtSngBusChNumChange(IHvBase* sender, int ch) const { window_->EvtSngBusChNumChange(sender, ch); }
void TBindingMain::SelectMatrixActCh(IHvBase* sender, int ch) const { window_->SelectMatrixActCh(sender, ch); }
void TBindingMain::EvtSngGeqSwitchChange(IHvBase* sender, bool on) const { window_->EvtSngGeqSwitchChange(sender, on); }
void TBindingMain::EvtSngPnotchSwitchChange(IHvBase* sender, bool on) const {
    window_->EvtSngPnotchSwitchChange(sender, on);
}
void TBindingMain::EvtSngEqSwitchChange(IHvBase* sender, bool on) const { window_->EvtSngEqSwitchChange(sender, on); }
// Q, F and gain share one signature, and swapping two of them would still compile; the name is the
// only thing that keeps each call on its own handler.
void TBindingMain::EvtSngEqQChange(IHvBase* sender, int level) const { window_->EvtSngEqQChange(sender, level); }
void TBindingMain::EvtSngEqFChange(IHvBase* sender, int level) const { window_->EvtSngEqFChange(sender, level); }
void TBindingMain::EvtSngEqGainChange(IHvBase* sender, int level) const { window_->EvtSngEqGainChange(sender, level); }
void TBindingMain::SetPermit() const { window_->SetPermit(); }
// Returns a reference to the window's own pointer, not a copy. A test can therefore see a frame
// the window sets later, and can also put in or clear a frame itself. The reference must not be
// kept longer than the window lives.
IHvFrame*& TBindingMain::ChOptionFrame() const { return window_->ChOptionFrame; }
IHvFrame*& TBindingMain::DynLibFrame() const { return window_->DynLibFrame; }
IHvFrame*& TBindingMain::EqLibFrame() const { return window_->EqLibFrame; }
IHvFrame*& TBindingMain::DNotchOptionFrame() const { return window_->DNotchOptionFrame; }
IHvFrame*& TBindingMain::AuxOptionFrame() const { return window_->AuxOptionFrame; }
IHvFrame*& TBindingMain::MixOptionFrame() const { return window_->MixOptionFrame; }
// The method is a template argument, fixed when compiling, so each handler needs a Holds method of
// its own. The window is passed as well, because the same method bound to another window must not
// count.
bool TBindingMain::HoldsEvtActChChange(const TSenderEvent& event) const {
    return edittest::BoundTo<&TFmMain::EvtActChChange>(event, window_);
}
bool TBindingMain::HoldsEvtGrafDblClick(const TSenderEvent& event) const {
    return edittest::BoundTo<&TFmMain::EvtGrafDblClick>(event, window_);
}
// The three option handlers have the same signature, so the compiler would accept any of them on
// any strip's event; asking for the exact method is what tells a mixed-up binding from a right
// one.
bool TBindingMain::HoldsShowInputChOption(const TSwitchEvent& event) const {
    return edittest::BoundTo<&TFmMain::ShowInputChOption>(event, window_);
}
bool TBindingMain::HoldsShowBusChOption(const TSwitchEvent& event) const {
    return edittest::BoundTo<&TFmMain::ShowBusChOption>(event, window_);
}
bool TBindingMain::HoldsShowMatrixChOption(const TSwitchEvent& event) const {
    return edittest::BoundTo<&TFmMain::ShowMatrixChOption>(event, window_);
}
bool TBindingMain::HoldsEvtSngCustomOptSwitchChange(const TSwitchEvent& event) const {
    return edittest::BoundTo<&TFmMain::EvtSngCustomOptSwitchChange>(event, window_);
}
bool TBindingMain::HoldsEvtSngDNotchOptSwitchChange(const TSwitchEvent& event) const {
    return edittest::BoundTo<&TFmMain::EvtSngDNotchOptSwitchChange>(event, window_);
}
bool TBindingMain::HoldsEvtSngDynLibSwitchChange(const TSwitchEvent& event) const {
    return edittest::BoundTo<&TFmMain::EvtSngDynLibSwitchChange>(event, window_);
}
// Takes TObjectSwitchEvent to match the TObject sender of the handler; a TSwitchEvent belongs to
// handlers with an IHvBase sender.
bool TBindingMain::HoldsEvtSngEqLibSwitchChange(const TObjectSwitchEvent& event) const {
    return edittest::BoundTo<&TFmMain::EvtSngEqLibSwitchChange>(event, window_);
}
bool TBindingMain::HoldsEvtSngGeqSwitchChange(const TSwitchEvent& event) const {
    return edittest::BoundTo<&TFmMain::EvtSngGeqSwitchChange>(event, window_);
}
bool TBindingMain::HoldsEvtSngEqSwitchChange(const TSwitchEvent& event) const {
    return edittest::BoundTo<&TFmMain::EvtSngEqSwitchChange>(event, window_);
}
// TLevelEvent carries a plain int, which is a channel number for this handler and the next two,
// and a level for the Q, F and gain handlers below.
bool TBindingMain::HoldsEvtSngInputChNumChange(const TLevelEvent& event) const {
    return edittest::BoundTo<&TFmMain::EvtSngInputChNumChange>(event, window_);
}
bool TBindingMain::HoldsEvtSngBusChNumChange(const TLevelEvent& event) const {
    return edittest::BoundTo<&TFmMain::EvtSngBusChNumChange>(event, window_);
}
bool TBindingMain::HoldsSelectMatrixActCh(const TLevelEvent& event) const {
    return edittest::BoundTo<&TFmMain::SelectMatrixActCh>(event, window_);
}
// Q, F and gain are asked about separately, so a test can find two knobs of one band bound the
// wrong way round.
bool TBindingMain::HoldsEvtSngEqQChange(const TLevelEvent& event) const {
    return edittest::BoundTo<&TFmMain::EvtSngEqQChange>(event, window_);
}
bool TBindingMain::HoldsEvtSngEqFChange(const TLevelEvent& event) const {
    return edittest::BoundTo<&TFmMain::EvtSngEqFChange>(event, window_);
}
bool TBindingMain::HoldsEvtSngEqGainChange(const TLevelEvent& event) const {
    return edittest::BoundTo<&TFmMain::EvtSngEqGainChange>(event, window_);
}

}  // namespace maintest
