// The views the main window hosts, by id: the names that code and tests give
// a view, what a view is to the loops (its kind, the model kinds that show
// it), and the window's slots that hold them.
//
// What the rows say of each view, and the loops that need only the rows, are
// in Mainviews.h; this header changes only when a view that code names by id
// comes or goes, or a kind is added. The slots are one per view of the rows
// (Mainviews.cpp sizes them and defines the accessors), so a view that only
// its row reaches needs no id.
#pragma once

#include <vector>

#include "Hvview.h"
#include "Windows.h"

// The views that code or a test names, each set while the view exists and
// null otherwise (owned by the form). Unnamed is the id of a row whose view
// only its row reaches.
enum class TViewId : unsigned char {
    Unnamed,
    // The older family (HV680, HV180).
    InputView,
    SimpleInputView,
    BusView,
    MatrixView,
    CustomView,
    SingleInputView,
    SingleBusView,
    SingleMatrixView,
    SingleCustomView,
    // The HV470.
    Hv470InputView,
    Hv470BusView,
    Hv470MatrixView,
    Hv470CustomView,
    Hv470SingleInputView,
    Hv470SingleBusView,
    Hv470SingleMatrixView,
    Hv470SingleCustomView,
    Hv470MeterView,
    Hv470AecView,
    Hv470InPatchView,
    Hv470OutPatchView,
    Hv470InsPatchView,
    Hv470SendBusView,
    Hv470SendMtxView,
    // Keep last: one past the ids.
    AfterLast,
};
// The ids that name a view (every one but Unnamed and AfterLast).
inline constexpr int kViewIds = static_cast<int>(TViewId::AfterLast) - 1;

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

struct TViewRow;

// The window's views: one slot per view of the rows, a slot shared by the
// rows that name one id.
class TConsoleViews {
public:
    TConsoleViews();
    IHvView*& operator[](TViewId id);
    IHvView* operator[](TViewId id) const;
    // The view of a row of ViewRows().
    IHvView*& Of(const TViewRow& row);
    IHvView* Of(const TViewRow& row) const;

private:
    std::vector<IHvView*> slots_;
};

// The view of `models` and `kind` (the first row's), or null.
IHvView* ViewOfKind(const TConsoleViews& views, unsigned char models, TViewKind kind);
// Whether `models` show a view of `kind` at all.
bool HasViewKind(unsigned char models, TViewKind kind);
