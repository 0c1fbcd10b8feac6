// The edit handlers of the patch grids: a cell of the input, output or insert
// patch page, or of the output page's parameter columns. Each follows the
// contract of Mainhandler.h and needs nothing of the window.
#include "Maineditpatch.h"

#include "Gdataram.h"
#include "Maineditfamily.h"
#include "Mainhandler.h"
#include "Setdata.h"

namespace {

// A cell of a patch grid; the grids are the HV470's alone, so on another
// family a cell's event changes nothing.
template <class Set>
void PatchCellChange(WORD channel, Set set, const char* format) {
    if (!EditServes(SETTER_MODEL_HV470)) return;
    CheckSetResult(set(EditFlags()), format, int(channel));
}

}  // namespace

void TPatchEditHandlers::EvtInputPatchChange(WORD channel, WORD item, bool selected) {
    PatchCellChange(
        channel, [&](int flags) { return SetInputPatch(flags, channel, selected ? BYTE(item) : 0); },
        "TFmMain::EvtInputPatchChange() ChNumber = %d ");
}

void TPatchEditHandlers::EvtOutputPatchChange(WORD channel, WORD item, bool selected) {
    PatchCellChange(
        channel, [&](int flags) { return SetOutputPatch(flags, channel, selected ? BYTE(item) : 0); },
        "TFmMain::EvtOutputPatchChange() ChNumber = %d ");
}

void TPatchEditHandlers::EvtInsPatchChange(WORD channel, WORD inputnum, WORD col, bool selected) {
    PatchCellChange(
        channel, [&](int flags) { return SetInsPatch(flags, channel, inputnum, selected ? BYTE(col & 0xFF) : 0); },
        "TFmMain::EvtInsPatchChange() ChNumber = %d ");
}

void TPatchEditHandlers::EvtParamPatchChange(WORD channel, WORD inputnum, DWORD col, bool selected) {
    PatchCellChange(
        channel, [&](int flags) { return SetParamPatch(flags, channel, inputnum, selected ? int(col) : 0); },
        "TFmMain::EvtParamPatchChange() ChNumber = %d ");
}
