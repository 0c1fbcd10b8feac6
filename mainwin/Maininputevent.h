// The binding steps that the views' bind routines share: a strip's fader
// submodule and its assign switches, whose handlers are the input strips'
// (the families of Maineditinput.h, Maineditbus.h and Maineditmatrix.h).
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "Assignswitchmodule.h"
#include "Dyngraf.h"
#include "Eqgraf.h"
#include "Inputmodule.h"
#include "Inputstmodule.h"
#include "Main.h"
#include "Mainbind.h"
#include "Maineditinput.h"

namespace editbind {

template <const auto& Table, std::size_t... I>
void Groups(TFmMain* main, TAssignSwitchModule* block, std::index_sequence<I...>) {
    ((block->*TAssignSwitchModule::GroupEvent(int(I) + 1) = Bound<Table[I]>(main)), ...);
}

}  // namespace editbind

// Switches 1 to `count` of an assign block get the first `count` handlers
// of `Table` (switch N the handler numbered N); the others stay as they are.
template <const auto& Table, std::size_t count = std::size(Table)>
void BindAssignGroups(TFmMain* main, TAssignSwitchModule* block) {
    static_assert(count <= std::size(Table));
    editbind::Groups<Table>(main, block, std::make_index_sequence<count>{});
}

// A strip's fader submodule: its CH switch and name edit (nullptr leaves
// one unassigned), its fader's level, and the fader's press and release,
// which always own the repaint for the drag.
template <auto OnOff, auto Name, auto Level, class Module>
void BindFaderModule(TFmMain* main, Module* module) {
    // Told apart by type: a member pointer compared in a constant expression
    // is refused by the compiler's undefined-behaviour checks.
    if constexpr (!std::is_null_pointer_v<decltype(OnOff)>) module->OnCHOnOffChange = Bound<OnOff>(main);
    if constexpr (!std::is_null_pointer_v<decltype(Name)>) module->OnChNameChange = Bound<Name>(main);
    module->Fader->OnChange = Bound<Level>(main);
    module->Fader->OnFaderMouseDown = Bound<&TInputEditHandlers::EvtFaderMouseDown>(main);
    module->Fader->OnFaderMouseUp = Bound<&TInputEditHandlers::EvtFaderMouseUp>(main);
}

// The plain meter module of a strip: the left side's handlers.
template <class Module>
void BindMeterModule(TFmMain* main, Module* module) {
    BindFaderModule<&TInputEditHandlers::EvtCHOnOffChange, &TInputEditHandlers::EvtChNameChange,
                    &TInputEditHandlers::EvtFaderChange>(main, module);
}

// The second meter module of a stereo strip: the pair's second channel.
template <class Module>
void BindMeterModuleR(TFmMain* main, Module* module) {
    BindFaderModule<&TInputEditHandlers::EvtCHROnOffChange, &TInputEditHandlers::EvtChNameRChange,
                    &TInputEditHandlers::EvtFaderRChange>(main, module);
}

// A strip's two graphs: their on switches and the double click that opens
// the single-channel display.
template <class Module>
void BindGraphs(TFmMain* main, Module* module) {
    module->DynGrafEx->OnDynChange = Bound<&TInputEditHandlers::EvtDynChange>(main);
    module->DynGrafEx->OnDynGrafDblClick = TClosure<&TFmMain::EvtGrafDblClick>{main};
    module->EqGrafEx->OnEqChange = Bound<&TInputEditHandlers::EvtEqChange>(main);
    module->EqGrafEx->OnEqGrafDblClick = TClosure<&TFmMain::EvtGrafDblClick>{main};
}

// The input strips of either family's input view; `hv470` adds what only
// the HV470's strips route (D-NOTCH of a stereo strip, assigns 15 to 18).
void BindInputStrip(TFmMain* main, TInputModule* strip, bool hv470);
void BindInputSTStrip(TFmMain* main, TInputSTModule* strip, bool hv470);
