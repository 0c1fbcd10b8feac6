// The HV470 page of the input patch grid (TFmInPatchPnl): which source feeds
// each input, bus and matrix; its frame tells the main window of the cell
// under the mouse with message 9000, lParam 0.
#pragma once

#include "Patchhost.h"

class TFmHV470InputPatchPanel : public THv470PatchHost {
public:
    explicit TFmHV470InputPatchPanel(TComponent* owner);
    TForm* GetMainForm() const override { return MainForm; }

    // The main window; written by it right after it makes the page.
    TForm* MainForm = nullptr;
};
