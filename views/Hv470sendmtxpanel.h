// The HV470 page of the grid of the sends to the matrices (TFmSendMtxPnl); its
// frame tells the main window of the cell under the mouse with message 9001,
// lParam 0.
#pragma once

#include "Patchhost.h"

class TFmHV470SendMtxPanel : public THv470PatchHost {
public:
    explicit TFmHV470SendMtxPanel(TComponent* owner);
    // Closes the frame's open level edit or choice box.
    void ExitEdit() override { CancelFrameEdit(); }
    TForm* GetMainForm() const override { return MainForm; }

    // The main window; written by it right after it makes the page.
    TForm* MainForm = nullptr;
};
