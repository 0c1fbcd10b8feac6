#include "Patchframes.h"

#include "Inpatchpnl.h"
#include "Patchhost.h"

void RegisterPatchFrames() {
    SetPatchFrameFactory(TPatchFrameKind::InPatch, [](TComponent* owner) { return new TFmInPatchPnl(owner); });
}
