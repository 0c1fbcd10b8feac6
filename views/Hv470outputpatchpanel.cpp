/*
 * Gives the shared patch host the OutPatch frame kind and its paint name.
 */
#include "Hv470outputpatchpanel.h"

TFmHV470OutputPatchPanel::TFmHV470OutputPatchPanel(TComponent* owner)
    : THv470PatchHost(owner, TPatchFrameKind::OutPatch, 604, "TFmHV470OutputPatchPanel::Paint") {}
