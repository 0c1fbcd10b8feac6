// The meter of the echo canceller panel: a level bar from -48 to +24 dB in
// green, yellow and red zones, or, with the Id "erl", a single-colour
// echo-return-loss bar with its own scale labels. No ballistics.
#pragma once

#include "Hvgraphiccontrol.h"

class TAECmeter : public THvGraphicControl {
public:
    explicit TAECmeter(TComponent* owner);
    ~TAECmeter() override;

    void MakeCmpImg() override;

    // Stored only; the scale is fixed.
    int Min() const { return min_; }
    void SetMin(int v);
    int Max() const { return max_; }
    void SetMax(int v);
    // A level in dB, kept in -48..24.
    int Position() const { return position_; }
    void SetPosition(int v);
    TColor MeterColor() const { return meterColor_; }
    void SetMeterColor(TColor c);
    // "erl" (exactly) selects the echo-return-loss look.
    AnsiString Id;

    // The height in pixels above the bottom line of a level, as the bars use it.
    static float LevelHeight(int level);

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
