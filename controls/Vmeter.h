// The gain-reduction meter of the dynamics panel: a bar that hangs from the
// top and grows downward with the reduction, beside a dotted scale from 0 to
// -36 dB. The panel sets Min -40 and Max 0 and feeds the reduction in dB as a
// negative Position. No ballistics: every accepted change redraws.
#pragma once

#include "Hvgraphiccontrol.h"

class TVmeter : public THvGraphicControl {
public:
    explicit TVmeter(TComponent* owner);
    ~TVmeter() override;

    void MakeCmpImg() override;

    int Min() const { return min_; }
    // Ignored unless below Max and different.
    void SetMin(int v);
    int Max() const { return max_; }
    // Ignored unless above Min and different.
    void SetMax(int v);
    int Position() const { return position_; }
    // Ignored outside Min..Max.
    void SetPosition(int v);
    TColor MeterColor() const { return meterColor_; }
    void SetMeterColor(TColor c);

protected:
    void Paint() override;
    void ColorChanged() override { Redraw(); }

private:
    void Redraw();
    int min_ = 0;
    int max_ = 255;
    int position_ = 0;
    TColor meterColor_ = RGB(231, 143, 21);
};
