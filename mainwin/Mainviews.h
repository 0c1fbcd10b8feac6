// The strip views the main window hosts, and the rows that describe them.
//
// Each view is a field below, set while the view exists and null otherwise
// (owned by the form), and at least one row of the table (Mainviews.cpp)
// saying which model kinds show it, what it is to the loops (kind), the edit
// right its lock follows and the multi view whose active channel a single
// view shows. The rights refresh, the freeing and the whole repaint loop
// over the rows of the open model kind and name no view; the paint routines
// pick the views by kind. Adding a view is its class and one row.
#pragma once

#include <span>

#include "Hvview.h"
#include "Permission.h"
#include "Windows.h"

class TConsoleViews {
public:
    // The older family (HV680, HV180).
    IHvView* InputView = nullptr;
    IHvView* SimpleInputView = nullptr;
    IHvView* BusView = nullptr;
    IHvView* MatrixView = nullptr;
    IHvView* CustomView = nullptr;
    IHvView* SingleInputView = nullptr;
    IHvView* SingleBusView = nullptr;
    IHvView* SingleMatrixView = nullptr;
    IHvView* SingleCustomView = nullptr;
    // The HV470.
    IHvView* Hv470InputView = nullptr;
    IHvView* Hv470BusView = nullptr;
    IHvView* Hv470MatrixView = nullptr;
    IHvView* Hv470CustomView = nullptr;
    IHvView* Hv470SingleInputView = nullptr;
    IHvView* Hv470SingleBusView = nullptr;
    IHvView* Hv470SingleMatrixView = nullptr;
    IHvView* Hv470SingleCustomView = nullptr;
    IHvView* Hv470MeterView = nullptr;
    IHvView* Hv470AecView = nullptr;
    IHvView* Hv470InPatchView = nullptr;
    IHvView* Hv470OutPatchView = nullptr;
    IHvView* Hv470InsPatchView = nullptr;
    IHvView* Hv470SendBusView = nullptr;
    IHvView* Hv470SendMtxView = nullptr;
};

// The model kinds a row serves, as a set.
enum TViewModels : unsigned char {
    kViewsHv680 = 1,
    kViewsHv180 = 2,
    kViewsHv470 = 4,
    kViewsOlder = kViewsHv680 | kViewsHv180,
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

struct TViewRow {
    const char* name;
    IHvView* TConsoleViews::*field;
    unsigned char models;
    TViewKind kind;
    // The edit right the view's lock follows (kNoRight: not locked).
    int right = kNoRight;
    // The strips are drawn in the view's layout table (DrawModule(ch, -1)).
    bool laidOut = false;
    // The view stays enabled for the active channel without its right.
    bool activeAlways = false;
    // A single view: the multi view whose active channel it shows.
    IHvView* TConsoleViews::*multi = nullptr;
    // The view takes the tick time of the meters' hold.
    bool ticks = false;
    // The HV470 single BUS view draws the channel switches on its panel.
    bool drawsSwitches = false;
    // A borrower gives back what it borrowed before the lenders are freed.
    void (*giveBack)(IHvView& view) = nullptr;
};

// Every view's rows, in the order the loops run them.
std::span<const TViewRow> ViewRows();

bool IsMultiKind(TViewKind kind);
// The single views of the input, bus and matrix tabs (not the custom one).
bool IsSingleKind(TViewKind kind);
// Every single view, the custom one with the three.
inline bool IsAnySingleKind(TViewKind kind) { return IsSingleKind(kind) || kind == TViewKind::SingleCustom; }
// The strips of the multi views and the custom view.
inline bool IsStripKind(TViewKind kind) { return IsMultiKind(kind) || kind == TViewKind::Custom; }

// Calls f(row, view) for each row of `models` whose view exists.
template <class F>
void ForEachView(TConsoleViews& views, unsigned char models, F&& f) {
    for (const TViewRow& row : ViewRows())
        if ((row.models & models) && views.*row.field) f(row, *(views.*row.field));
}

// The view of `models` and `kind` (the first row's), or null.
IHvView* ViewOfKind(const TConsoleViews& views, unsigned char models, TViewKind kind);
// Whether `models` show a view of `kind` at all.
bool HasViewKind(unsigned char models, TViewKind kind);

// Frees every view the rows of `models` name, the borrowers giving back
// first.
void FreeViewsOf(TConsoleViews& views, unsigned char models);
