/*
 * Binds each of the three patch frame kinds to a lambda that creates the matching grid frame with
 * the owner it is called with.
 */
#include "Patchframes.h"

#include "Inpatchpnl.h"
#include "Inspatchpnl.h"
#include "Outpatchpnl.h"
#include "Patchhost.h"

void RegisterPatchFrames() {
    SetPatchFrameFactory(TPatchFrameKind::InPatch, [](TComponent* owner) { return new TFmInPatchPnl(owner); });
    SetPatchFrameFactory(TPatchFrameKind::InsPatch, [](TComponent* owner) { return new TFmInsPatchPnl(owner); });
    SetPatchFrameFactory(TPatchFrameKind::OutPatch, [](TComponent* owner) { return new TFmOutPatchPnl(owner); });
}
