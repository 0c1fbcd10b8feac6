// The windowless control base of the switches, fader, knob, meters and data bar.
#pragma once

#include "Hvcontroller.h"

class THvGraphicControl : public THvControlBase<TGraphicControl> {
public:
    explicit THvGraphicControl(TComponent* owner);
    ~THvGraphicControl() override;
};
