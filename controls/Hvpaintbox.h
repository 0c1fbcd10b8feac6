// The paint box control base of the EQ and dynamics graphs.
#pragma once

#include "ExtCtrls.h"
#include "Hvcontroller.h"

class THvPaintBox : public THvControlBase<TPaintBox> {
public:
    explicit THvPaintBox(TComponent* owner);
    ~THvPaintBox() override;
};
