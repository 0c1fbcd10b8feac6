/*
 * Gives the shared patch host the InPatch frame kind and its paint name.
 */
#include "Hv470inputpatchpanel.h"

TFmHV470InputPatchPanel::TFmHV470InputPatchPanel(TComponent* owner)
    : THv470PatchHost(owner, TPatchFrameKind::InPatch, 676, "TFmHV470InputPatchPanel::Paint") {}
