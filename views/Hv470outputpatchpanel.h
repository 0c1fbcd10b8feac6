// The HV470 page of the output patch grid (TFmOutPatchPnl) with the output
// gains; its frame tells the main window of the cell under the mouse with
// message 9000, lParam 2.
#pragma once

#include "Patchhost.h"

class TFmHV470OutputPatchPanel : public THv470PatchHost {
public:
    explicit TFmHV470OutputPatchPanel(TComponent* owner);
    TForm* GetMainForm() const override { return MainForm; }

    // The main window; written by it right after it makes the page.
    TForm* MainForm = nullptr;
};
