/*
 * Hands the patch frame registry one factory function per send grid, each making a new grid for
 * the given owner; storing null in their place removes them again.
 */
#include "Sendframes.h"

#include "Patchhost.h"
#include "Sendbuspnl.h"
#include "Sendmtxpnl.h"

void RegisterSendFrames() {
    SetPatchFrameFactory(TPatchFrameKind::SendBus,
                         [](TComponent* owner) -> IPatchFrame* { return new TFmSendBusPnl(owner); });
    SetPatchFrameFactory(TPatchFrameKind::SendMtx,
                         [](TComponent* owner) -> IPatchFrame* { return new TFmSendMtxPnl(owner); });
}

void UnregisterSendFrames() {
    SetPatchFrameFactory(TPatchFrameKind::SendBus, nullptr);
    SetPatchFrameFactory(TPatchFrameKind::SendMtx, nullptr);
}
