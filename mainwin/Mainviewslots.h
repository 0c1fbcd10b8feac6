// The views the main window hosts, by id: the names that code and tests give
// a view, and the window's slots that hold them. What a view is to the loops
// (its kind, the model kinds that show it) is in Mainviewid.h, which the
// units that name a view by id or hold the slots need not read.
//
// What the rows say of each view, and the loops that need only the rows, are
// in Mainviews.h; this header changes only when a view that code names by id
// comes or goes. The slots are one per view of the rows (Mainviews.cpp sizes
// them and defines the accessors), so a view that only its row reaches needs
// no id.
#pragma once

#include <vector>

#include "Hvview.h"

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

// What a view is to the loops (Mainviewid.h).
enum class TViewKind : unsigned char;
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
