// The windowed control base of push buttons, the spin control, the composite
// controls, panels, strip modules and strip views.
#pragma once

#include "Hvcontroller.h"

class THvCustomControl : public THvControlBase<TCustomControl> {
public:
    explicit THvCustomControl(TComponent* owner);
    ~THvCustomControl() override;
    // Forwards every mouse move to the top window of its parent chain (the
    // main window reads its status bar from these), and turns presses in
    // windowed children into its own MouseDown, except a left press on an
    // edit box, a combo control or a list box, which stays theirs. A left
    // press on it or in a child, other than on such a box, first ends the
    // edit box that has the focus (EndEditForPress).
    void WndProc(TMessage& message) override;
};
