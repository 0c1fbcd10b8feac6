/*
 * Gives the shared patch host the SendMtx frame kind and its paint name.
 */
#include "Hv470sendmtxpanel.h"

TFmHV470SendMtxPanel::TFmHV470SendMtxPanel(TComponent* owner)
    : THv470PatchHost(owner, TPatchFrameKind::SendMtx, 748, "TFmHV470SendMtxPanel::Paint") {}
