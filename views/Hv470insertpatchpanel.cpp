/*
 * Gives the shared patch host the InsPatch frame kind and its paint name.
 */
#include "Hv470insertpatchpanel.h"

TFmHV470InsertPatchPanel::TFmHV470InsertPatchPanel(TComponent* owner)
    : THv470PatchHost(owner, TPatchFrameKind::InsPatch, 748, "TFmHV470InsertPatchPanel::Paint") {}
