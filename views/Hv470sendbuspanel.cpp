/*
 * Gives the shared patch host the SendBus frame kind and its paint name.
 */
#include "Hv470sendbuspanel.h"

TFmHV470SendBusPanel::TFmHV470SendBusPanel(TComponent* owner)
    : THv470PatchHost(owner, TPatchFrameKind::SendBus, 748, "TFmHV470SendBusPanel::Paint") {}
