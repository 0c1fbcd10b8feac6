// What a view of the main window is to the loops: its kind, and the model
// kinds that show it. The names that code and tests give a view, and the
// window's slots that hold the views, are in Mainviewslots.h.
//
// This header changes only when a kind is added or a loop asks a view's kind
// something new; the rows of Mainviews.h say which kind each view is.
#pragma once

#include "Windows.h"

// The model kinds a row serves, as a set.
enum TViewModels : unsigned char {
    kViewsHv680 = 1,
    kViewsHv180 = 2,
    kViewsHv470 = 4,
    kViewsOlder = kViewsHv680 | kViewsHv180,
    kViewsAll = kViewsOlder | kViewsHv470,
};
// The set of the views of one model kind.
unsigned char ViewModelsOf(BYTE modelKind);

// What a view is to the loops.
enum class TViewKind : unsigned char {
    Input,        // the multi INPUT view
    SimpleInput,  // the HV180's input view
    Bus,
    Matrix,
    Custom,  // borrows the strips of the input, bus and matrix views
    SingleInput,
    SingleBus,
    SingleMatrix,
    SingleCustom,  // borrows the panels of the three single views
    Meter,
    Aec,
    // The patch and send screens: their grids take the rights themselves
    // (a send screen's value edit is closed by the rights refresh).
    Patch,
    Send,
};

bool IsMultiKind(TViewKind kind);
// The single views of the input, bus and matrix tabs (not the custom one).
bool IsSingleKind(TViewKind kind);
// Every single view, the custom one with the three.
inline bool IsAnySingleKind(TViewKind kind) { return IsSingleKind(kind) || kind == TViewKind::SingleCustom; }
// The strips of the multi views and the custom view.
inline bool IsStripKind(TViewKind kind) { return IsMultiKind(kind) || kind == TViewKind::Custom; }
// The pages of the patch and send screens.
inline bool IsGridKind(TViewKind kind) { return kind == TViewKind::Patch || kind == TViewKind::Send; }
// What the Edit menu and the popup menu act on while a view of the kind
// exists. A screen of channel strips (the multi, single and custom views)
// has a strip of the active channel to copy, paste and reset from the
// popup; the Edit menu's channel commands act on every screen but the meter
// and AEC screens, the patch and send pages' too.
inline bool IsStripScreenKind(TViewKind kind) {
    return kind != TViewKind::Meter && kind != TViewKind::Aec && !IsGridKind(kind);
}
inline bool IsChannelScreenKind(TViewKind kind) { return kind != TViewKind::Meter && kind != TViewKind::Aec; }

// Whether `models` show a view of `kind` at all.
bool HasViewKind(unsigned char models, TViewKind kind);
