// The HV470 page of the insertion patch grid (TFmInsPatchPnl) with its six
// insertion rows; its frame tells no window of the cell under the mouse.
#pragma once

#include "Patchhost.h"

class TFmHV470InsertPatchPanel : public THv470PatchHost {
public:
    explicit TFmHV470InsertPatchPanel(TComponent* owner);
};
