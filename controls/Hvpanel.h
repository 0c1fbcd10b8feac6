// The panel control base (of the switch panel).
#pragma once

#include "ExtCtrls.h"
#include "Hvcontroller.h"

class THvPanel : public THvControlBase<TCustomPanel> {
public:
    explicit THvPanel(TComponent* owner);
    ~THvPanel() override;
    // Presses in windowed children become its own MouseDown (no exceptions,
    // nothing held back); mouse moves are not forwarded.
    void WndProc(TMessage& message) override;
};
