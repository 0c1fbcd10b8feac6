// A plain IHvBase window filled with one colour (by default the console's
// panel grey): what tests and benchmarks place controls on, so that a
// control's image is built, pushed into the board's image and invalidated as
// in a real view.
#pragma once

#include "Hvcustomcontrol.h"

namespace hvtest {

class Board : public THvCustomControl {
public:
    explicit Board(TComponent* owner, TColor colour = RGB(49, 52, 52)) : THvCustomControl(owner), colour_(colour) {}
    void MakeCmpImg() override {
        TBitmap* b = GetDBuf();
        b->Canvas()->Brush()->SetColor(colour_);
        b->Canvas()->FillRect(Rect(0, 0, b->Width(), b->Height()));
    }

private:
    TColor colour_;
};

}  // namespace hvtest
