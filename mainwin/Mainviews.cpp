// The rows of the views the main window hosts, and the loops that need only
// the rows.
#include "Mainviews.h"

#include "Fmcustompanel.h"
#include "Hv470custompanel.h"
#include "Hv470singlecustompanel.h"
#include "Mainfamily.h"
#include "Mainviewhost.h"
#include "Mixerdata.h"
#include "Singlecustompanel.h"

using namespace mainwin;

namespace {

using V = TConsoleViews;
using K = TViewKind;

template <class P, void (P::*Give)()>
void GiveBack(IHvView& view) {
    if (auto* p = As<P>(&view)) (p->*Give)();
}

// In the order the rights refresh and the repaint have always run them:
// the multi views, the single views, then the HV470's meter, AEC, patch and
// send screens. The HV680 and the HV180 share the older views; the HV180's
// input is its own view and its single INPUT view has its own right.
const TViewRow kRows[] = {
    {.name = "Input",
     .field = &V::InputView,
     .models = kViewsOlder,
     .kind = K::Input,
     .right = kOpEditMultiInput,
     .ticks = true},
    {.name = "SimpleInput",
     .field = &V::SimpleInputView,
     .models = kViewsOlder,
     .kind = K::SimpleInput,
     .right = kOpEditHv180Multi,
     .activeAlways = true,
     .ticks = true},
    {.name = "Bus",
     .field = &V::BusView,
     .models = kViewsOlder,
     .kind = K::Bus,
     .right = kOpEditMultiBus,
     .ticks = true},
    {.name = "Matrix",
     .field = &V::MatrixView,
     .models = kViewsOlder,
     .kind = K::Matrix,
     .right = kOpEditMultiMatrix,
     .ticks = true},
    {.name = "Custom",
     .field = &V::CustomView,
     .models = kViewsOlder,
     .kind = K::Custom,
     .right = kOpEditMultiCustom,
     .ticks = true,
     .giveBack = GiveBack<TFmCustomPanel, &TFmCustomPanel::DetachModule>},
    {.name = "SingleInput",
     .field = &V::SingleInputView,
     .models = kViewsHv680,
     .kind = K::SingleInput,
     .right = kOpEditSingleInput,
     .multi = &V::InputView},
    {.name = "SingleInput",
     .field = &V::SingleInputView,
     .models = kViewsHv180,
     .kind = K::SingleInput,
     .right = kOpEditHv180Single,
     .activeAlways = true,
     .multi = &V::SimpleInputView},
    {.name = "SingleBus",
     .field = &V::SingleBusView,
     .models = kViewsOlder,
     .kind = K::SingleBus,
     .right = kOpEditSingleBus,
     .multi = &V::BusView},
    {.name = "SingleMatrix",
     .field = &V::SingleMatrixView,
     .models = kViewsOlder,
     .kind = K::SingleMatrix,
     .right = kOpEditSingleMatrix,
     .multi = &V::MatrixView},
    {.name = "SingleCustom",
     .field = &V::SingleCustomView,
     .models = kViewsOlder,
     .kind = K::SingleCustom,
     .right = kOpEditSingleCustom,
     .multi = &V::CustomView,
     .giveBack = GiveBack<TSingleCustomPanel, &TSingleCustomPanel::DetachPanel>},

    {.name = "Hv470Input",
     .field = &V::Hv470InputView,
     .models = kViewsHv470,
     .kind = K::Input,
     .right = kOpEditMultiInput,
     .laidOut = true,
     .ticks = true},
    {.name = "Hv470Bus",
     .field = &V::Hv470BusView,
     .models = kViewsHv470,
     .kind = K::Bus,
     .right = kOpEditMultiBus,
     .laidOut = true,
     .ticks = true},
    {.name = "Hv470Matrix",
     .field = &V::Hv470MatrixView,
     .models = kViewsHv470,
     .kind = K::Matrix,
     .right = kOpEditMultiMatrix,
     .laidOut = true,
     .ticks = true},
    {.name = "Hv470Custom",
     .field = &V::Hv470CustomView,
     .models = kViewsHv470,
     .kind = K::Custom,
     .right = kOpEditMultiCustom,
     .ticks = true,
     .giveBack = GiveBack<TFmHV470CustomPanel, &TFmHV470CustomPanel::DetachModule>},
    {.name = "Hv470SingleInput",
     .field = &V::Hv470SingleInputView,
     .models = kViewsHv470,
     .kind = K::SingleInput,
     .right = kOpEditSingleInput,
     .multi = &V::Hv470InputView},
    {.name = "Hv470SingleBus",
     .field = &V::Hv470SingleBusView,
     .models = kViewsHv470,
     .kind = K::SingleBus,
     .right = kOpEditSingleBus,
     .multi = &V::Hv470BusView,
     .drawsSwitches = true},
    {.name = "Hv470SingleMatrix",
     .field = &V::Hv470SingleMatrixView,
     .models = kViewsHv470,
     .kind = K::SingleMatrix,
     .right = kOpEditSingleMatrix,
     .multi = &V::Hv470MatrixView},
    {.name = "Hv470SingleCustom",
     .field = &V::Hv470SingleCustomView,
     .models = kViewsHv470,
     .kind = K::SingleCustom,
     .right = kOpEditSingleCustom,
     .multi = &V::Hv470CustomView,
     .giveBack = GiveBack<TFmHV470SingleCustomPanel, &TFmHV470SingleCustomPanel::DetachPanel>},
    {.name = "Hv470Meter",
     .field = &V::Hv470MeterView,
     .models = kViewsHv470,
     .kind = K::Meter,
     .right = kOpEditMeter,
     .ticks = true},
    {.name = "Hv470Aec", .field = &V::Hv470AecView, .models = kViewsHv470, .kind = K::Aec},
    {.name = "Hv470InPatch", .field = &V::Hv470InPatchView, .models = kViewsHv470, .kind = K::Patch, .ticks = true},
    {.name = "Hv470OutPatch", .field = &V::Hv470OutPatchView, .models = kViewsHv470, .kind = K::Patch, .ticks = true},
    {.name = "Hv470InsPatch", .field = &V::Hv470InsPatchView, .models = kViewsHv470, .kind = K::Patch},
    {.name = "Hv470SendBus", .field = &V::Hv470SendBusView, .models = kViewsHv470, .kind = K::Send, .ticks = true},
    {.name = "Hv470SendMtx", .field = &V::Hv470SendMtxView, .models = kViewsHv470, .kind = K::Send, .ticks = true},
};

}  // namespace

std::span<const TViewRow> ViewRows() { return kRows; }

unsigned char ViewModelsOf(BYTE modelKind) { return FamilyOf(modelKind).views; }

bool IsMultiKind(TViewKind kind) {
    return kind == K::Input || kind == K::SimpleInput || kind == K::Bus || kind == K::Matrix;
}

bool IsSingleKind(TViewKind kind) { return kind == K::SingleInput || kind == K::SingleBus || kind == K::SingleMatrix; }

IHvView* ViewOfKind(const TConsoleViews& views, unsigned char models, TViewKind kind) {
    for (const TViewRow& row : kRows)
        if ((row.models & models) && row.kind == kind) return views.*row.field;
    return nullptr;
}

bool HasViewKind(unsigned char models, TViewKind kind) {
    for (const TViewRow& row : kRows)
        if ((row.models & models) && row.kind == kind) return true;
    return false;
}

void FreeViewsOf(TConsoleViews& views, unsigned char models) {
    ForEachView(views, models, [](const TViewRow& row, IHvView& view) {
        if (row.giveBack) row.giveBack(view);
    });
    for (const TViewRow& row : kRows)
        if (row.models & models) DeleteView(views.*row.field);
}
