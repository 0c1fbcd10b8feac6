// What the binding-table tests share: a fixture that makes real views and
// hands them to the main window, and the checks of what an event holds. The
// window is reached through its binding face (BindingMain.h): a handler it
// inherits is named as TMainEditHandlers' (BOUND), one of its own through
// the face's check of that handler (BOUND_OWN).
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Assignswitchmodule.h"
#include "BindingMain.h"
#include "Busmodule.h"
#include "Dyngraf.h"
#include "EditTestSupport.h"
#include "Eqgraf.h"
#include "Inputmodule.h"
#include "Inputstmodule.h"
#include "Mainedithandlers.h"
#include "Mixstmodule.h"

namespace bindtest {

using maintest::TBindingMain;

// Whether an event holds the inherited handler `Method` of the window `m`.
template <auto Method, class Event>
bool BoundTo(const Event& event, const TBindingMain* m) {
    return edittest::BoundTo<Method>(event, m->Handlers());
}

// `event` holds the main window's `handler` (one it inherits, or with
// BOUND_OWN one of its own); an unrouted event is empty.
#define BOUND(event, handler) EXPECT_TRUE(BoundTo<&TMainEditHandlers::handler>(event, m)) << where << ": " #event
#define BOUND_OWN(event, handler) EXPECT_TRUE(m->Holds##handler(event)) << where << ": " #event
#define UNBOUND(event) EXPECT_FALSE(event) << where << ": " #event

class BindingTest : public edittest::EditTest {
protected:
    void SetUp() override {
        EditTest::SetUp();
        form = new TForm(nullptr);
        window = std::make_unique<TBindingMain>(*main);
        m = window.get();
    }
    void TearDown() override {
        for (IHvView** slot : slots_) *slot = nullptr;
        handles.clear();
        delete form;
        window.reset();
        EditTest::TearDown();
    }
    template <class View>
    View* Make(IHvView*& slot) {
        auto* view = new View(form);
        handles.push_back(std::make_unique<edittest::ViewHandle>(view));
        slot = handles.back().get();
        slots_.push_back(&slot);
        return view;
    }

    TForm* form = nullptr;
    std::unique_ptr<TBindingMain> window;
    TBindingMain* m = nullptr;
    std::vector<std::unique_ptr<edittest::ViewHandle>> handles;

private:
    std::vector<IHvView**> slots_;
};

// Switches 1..count of an assign block hold the table's handlers, the others
// and the main L/R switch nothing unless `lr`.
template <const auto& Table>
void ExpectGroups(const TAssignSwitchModule* block, const TBindingMain* m, int count, bool lr,
                  const std::string& where) {
    for (int g = 1; g <= 18; ++g) {
        const auto& event = block->*TAssignSwitchModule::GroupEvent(g);
        if (g > count) {
            EXPECT_FALSE(event) << where << ": group " << g;
            continue;
        }
        bool bound = false;
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((bound = bound || (int(I) + 1 == g && BoundTo<Table[I]>(event, m))), ...);
        }
        (std::make_index_sequence<std::size(Table)>{});
        EXPECT_TRUE(bound) << where << ": group " << g;
    }
    if (lr) EXPECT_TRUE(BoundTo<&TMainEditHandlers::EvtMixLRChChange>(block->OnGroupLRChange, m)) << where;
    else EXPECT_FALSE(block->OnGroupLRChange) << where;
}

template <class Module>
void ExpectGraphs(const Module* s, const TBindingMain* m, const std::string& where) {
    BOUND(s->DynGrafEx->OnDynChange, EvtDynChange);
    BOUND_OWN(s->DynGrafEx->OnDynGrafDblClick, EvtGrafDblClick);
    BOUND(s->EqGrafEx->OnEqChange, EvtEqChange);
    BOUND_OWN(s->EqGrafEx->OnEqGrafDblClick, EvtGrafDblClick);
}

// A fader submodule: CH switch, name and fader level with the given
// handlers (null: empty), and always the drag pair.
template <auto OnOff, auto Name, auto Level, class Module>
void ExpectFader(const Module* f, const TBindingMain* m, const std::string& where) {
    if constexpr (!std::is_null_pointer_v<decltype(OnOff)>)
        EXPECT_TRUE(BoundTo<OnOff>(f->OnCHOnOffChange, m)) << where << ": CH";
    else EXPECT_FALSE(f->OnCHOnOffChange) << where << ": CH";
    if constexpr (!std::is_null_pointer_v<decltype(Name)>)
        EXPECT_TRUE(BoundTo<Name>(f->OnChNameChange, m)) << where << ": name";
    else EXPECT_FALSE(f->OnChNameChange) << where << ": name";
    EXPECT_TRUE(BoundTo<Level>(f->Fader->OnChange, m)) << where << ": fader";
    BOUND(f->Fader->OnFaderMouseDown, EvtFaderMouseDown);
    BOUND(f->Fader->OnFaderMouseUp, EvtFaderMouseUp);
}

template <class Module>
void ExpectMeter(const Module* f, const TBindingMain* m, const std::string& where) {
    ExpectFader<&TMainEditHandlers::EvtCHOnOffChange, &TMainEditHandlers::EvtChNameChange,
                &TMainEditHandlers::EvtFaderChange>(f, m, where);
}

template <class Module>
void ExpectMeterR(const Module* f, const TBindingMain* m, const std::string& where) {
    ExpectFader<&TMainEditHandlers::EvtCHROnOffChange, &TMainEditHandlers::EvtChNameRChange,
                &TMainEditHandlers::EvtFaderRChange>(f, m, where);
}

// The strips that the input and bus views of both families route alike; the
// HV470's add D-NOTCH on stereo inputs, assigns 15 to 18 and phantom power
// on the bus strips.
inline void ExpectInputStrip(const TInputModule* s, const TBindingMain* m, bool hv470, const std::string& where) {
    BOUND(s->OnPhaseChange, EvtPhaseChange);
    BOUND(s->OnPhantomChange, EvtPhantomChange);
    BOUND(s->OnHpfChange, EvtHpfChange);
    BOUND(s->OnDNotchChange, EvtDnotchChange);
    BOUND(s->OnPflChange, EvtPflChange);
    BOUND(s->OnDlyChange, EvtDlyChange);
    ExpectGraphs(s, m, where);
    ExpectGroups<kMixChHandlers>(s->AssignModule, m, hv470 ? 18 : 14, true, where);
    ExpectMeter(s->MeterModule, m, where);
}

inline void ExpectInputSTStrip(const TInputSTModule* s, const TBindingMain* m, bool hv470, const std::string& where) {
    BOUND(s->OnPhantomLChange, EvtPhantomChange);
    BOUND(s->OnPhantomRChange, EvtPhantomRChange);
    BOUND(s->OnPhaseLChange, EvtPhaseChange);
    BOUND(s->OnPhaseRChange, EvtPhaseRChange);
    BOUND(s->OnHpfChange, EvtHpfChange);
    BOUND(s->OnPflChange, EvtPflChange);
    BOUND(s->OnDlyChange, EvtDlyChange);
    if (hv470) {
        BOUND(s->OnDNotchLChange, EvtDnotchChange);
        BOUND(s->OnDNotchRChange, EvtDnotchRChange);
    } else {
        UNBOUND(s->OnDNotchLChange);
        UNBOUND(s->OnDNotchRChange);
    }
    ExpectGraphs(s, m, where);
    ExpectGroups<kMixChHandlers>(s->AssignModule, m, hv470 ? 18 : 14, true, where);
    ExpectMeter(s->MeterModuleL, m, where + " left");
    ExpectMeterR(s->MeterModuleR, m, where + " right");
}

inline void ExpectBusStrip(const TBusModule* s, const TBindingMain* m, bool hv470, const std::string& where) {
    BOUND(s->OnMasterLAssChange, EvtMixLRChChange);
    BOUND(s->OnAflChange, EvtPflChange);
    if (hv470) BOUND(s->OnPhantomChange, EvtPhantomChange);
    else UNBOUND(s->OnPhantomChange);
    ExpectGroups<kBusMxtHandlers>(s->AssignModule, m, 16, false, where);
    ExpectMeter(s->MeterModule, m, where);
}

inline void ExpectMixSTStrip(const TMixSTModule* s, const TBindingMain* m, bool hv470, const std::string& where) {
    BOUND(s->OnMasterLAssChange, EvtMixLRChChange);
    BOUND(s->OnAflChange, EvtPflChange);
    if (hv470) {
        BOUND(s->OnPhantomLChange, EvtPhantomChange);
        BOUND(s->OnPhantomRChange, EvtPhantomRChange);
    } else {
        UNBOUND(s->OnPhantomLChange);
        UNBOUND(s->OnPhantomRChange);
    }
    ExpectGroups<kBusMxtHandlers>(s->AssignModuleL, m, 16, false, where + " left");
    ExpectGroups<kBusRMxtHandlers>(s->AssignModuleR, m, 16, false, where + " right");
    ExpectMeter(s->MeterModuleL, m, where + " left");
    ExpectMeterR(s->MeterModuleR, m, where + " right");
}

}  // namespace bindtest
