// The choice of the pattern memory to export (File menu): one of the 32,
// or all of them (32: the all-patterns file, else the one-pattern file).
#pragma once

#include "Ptnchoicewin.h"

class TFmPtnExportWin : public TFmPtnChoiceWin {
public:
    // Make it with NewForm (its OnCreate fills the list).
    explicit TFmPtnExportWin(TComponent* owner) : TFmPtnChoiceWin(owner, 3007, "FmPtnExportWin") {}
};
