// The main window's own routines that the binding and single-view routing
// tests drive, reached without its class: its bind routines, the handlers
// that act on the window, its frames, and the checks that an event holds one
// of those handlers. One forwarding line each in BindingMain.cpp, which alone
// includes Main.h (a new one is a line in each). The handlers the window
// inherits (TMainEditHandlers) and its other parts come through Mainform.h.
#pragma once

#include <functional>

#include "Hvcontroller.h"
#include "Mainform.h"

class IHvFrame;
class TObject;

namespace maintest {

class TBindingMain {
public:
    // The events the window's own handlers are bound to, by signature.
    using TSenderEvent = std::function<void(IHvBase*)>;
    using TSwitchEvent = std::function<void(IHvBase*, bool)>;
    using TLevelEvent = std::function<void(IHvBase*, int)>;
    using TObjectSwitchEvent = std::function<void(TObject*, bool)>;

    explicit TBindingMain(TFmMain& window) : window_(&window), handlers_(&HandlersOf(window)) {}

    TFmMain& Window() const { return *window_; }
    // The handlers the window inherits: what an event bound to one of them
    // holds as its object.
    TMainEditHandlers* Handlers() const { return handlers_; }

    // The bind routines of the views.
    void BindInputPanelEvents() const;
    void BindMatrixPanelEvents() const;
    void BindBusPanelEvents() const;
    void BindSimpleInputPanelEvents() const;
    void BindCustomPanelEvents() const;
    void BindSingleCustomPanelEvents() const;
    void BindHv470InputPanelEvents() const;
    void BindHv470MatrixPanelEvents() const;
    void BindHv470BusPanelEvents() const;
    void BindHv470CustomPanelEvents() const;
    void BindHv470MeterPanelEvents() const;
    void BindHv470AecPanelEvents() const;
    void BindHv470SingleCustomPanelEvents() const;
    void BindSingleInputPanelEvents() const;
    void BindSingleBusPanelEvents() const;
    void BindSingleMatrixPanelEvents() const;
    void BindHv470SingleInputPanelEvents() const;
    void BindHv470SingleBusPanelEvents() const;
    void BindHv470SingleMatrixPanelEvents() const;

    // The window's own handlers: the option and library frames, the active
    // channel of the single views, the graphic EQ and P-NOTCH windows and the
    // EQ edits the graphic EQ window shows as well.
    void ShowInputChOption(IHvBase* sender, bool on) const;
    void ShowBusChOption(IHvBase* sender, bool on) const;
    void ShowMatrixChOption(IHvBase* sender, bool on) const;
    void EvtSngCustomOptSwitchChange(IHvBase* sender, bool on) const;
    void EvtSngAuxOptSwitchChange(IHvBase* sender, bool on) const;
    void EvtSngBusAuxOptSwitchChange(IHvBase* sender, bool on) const;
    void EvtSngMtxOptSwitchChange(IHvBase* sender, bool on) const;
    void EvtSngBusMtxOptSwitchChange(IHvBase* sender, bool on) const;
    void EvtSngDNotchOptSwitchChange(IHvBase* sender, bool on) const;
    void EvtSngDynLibSwitchChange(IHvBase* sender, bool on) const;
    void EvtSngEqLibSwitchChange(TObject* sender, bool on) const;
    void EvtSngInputChNumChange(IHvBase* sender, int ch) const;
    void EvtSngBusChNumChange(IHvBase* sender, int ch) const;
    void SelectMatrixActCh(IHvBase* sender, int ch) const;
    void EvtSngGeqSwitchChange(IHvBase* sender, bool on) const;
    void EvtSngPnotchSwitchChange(IHvBase* sender, bool on) const;
    void EvtSngEqSwitchChange(IHvBase* sender, bool on) const;
    void EvtSngEqQChange(IHvBase* sender, int level) const;
    void EvtSngEqFChange(IHvBase* sender, int level) const;
    void EvtSngEqGainChange(IHvBase* sender, int level) const;
    // The rights refresh.
    void SetPermit() const;

    // The frames (null while they do not exist).
    IHvFrame*& ChOptionFrame() const;
    IHvFrame*& DynLibFrame() const;
    IHvFrame*& EqLibFrame() const;
    IHvFrame*& DNotchOptionFrame() const;
    IHvFrame*& AuxOptionFrame() const;
    IHvFrame*& MixOptionFrame() const;

    // Whether `event` holds the window's own handler of the name after
    // "Holds", closed over this window.
    bool HoldsEvtActChChange(const TSenderEvent& event) const;
    bool HoldsEvtGrafDblClick(const TSenderEvent& event) const;
    bool HoldsShowInputChOption(const TSwitchEvent& event) const;
    bool HoldsShowBusChOption(const TSwitchEvent& event) const;
    bool HoldsShowMatrixChOption(const TSwitchEvent& event) const;
    bool HoldsEvtSngCustomOptSwitchChange(const TSwitchEvent& event) const;
    bool HoldsEvtSngDNotchOptSwitchChange(const TSwitchEvent& event) const;
    bool HoldsEvtSngDynLibSwitchChange(const TSwitchEvent& event) const;
    bool HoldsEvtSngEqLibSwitchChange(const TObjectSwitchEvent& event) const;
    bool HoldsEvtSngGeqSwitchChange(const TSwitchEvent& event) const;
    bool HoldsEvtSngEqSwitchChange(const TSwitchEvent& event) const;
    bool HoldsEvtSngInputChNumChange(const TLevelEvent& event) const;
    bool HoldsEvtSngBusChNumChange(const TLevelEvent& event) const;
    bool HoldsSelectMatrixActCh(const TLevelEvent& event) const;
    bool HoldsEvtSngEqQChange(const TLevelEvent& event) const;
    bool HoldsEvtSngEqFChange(const TLevelEvent& event) const;
    bool HoldsEvtSngEqGainChange(const TLevelEvent& event) const;

private:
    TFmMain* window_;
    TMainEditHandlers* handlers_;
};

}  // namespace maintest
