// What the plain bar meters share (the dynamics panel's gain-reduction meter
// and the echo canceller panel's meter): a range, a position and the bar's
// colour, with no ballistics; every accepted change redraws. Each meter
// decides which positions it accepts.
#pragma once

#include "Consolecolor.h"
#include "Hvgraphiccontrol.h"

class TBarMeter : public THvGraphicControl {
public:
    int Min() const { return min_; }
    // Ignored unless below Max and different.
    void SetMin(int v);
    int Max() const { return max_; }
    // Ignored unless above Min and different.
    void SetMax(int v);
    int Position() const { return position_; }
    TColor MeterColor() const { return meterColor_; }
    void SetMeterColor(TColor c);

protected:
    explicit TBarMeter(TComponent* owner);
    ~TBarMeter() override;

    void ColorChanged() override { Redraw(); }
    void Redraw();
    // Takes a position the meter accepted; a change redraws.
    void StorePosition(int v);
    // Draws a scale text with its cell's top at `y`, or lower where the
    // face's glyphs would reach above the picture's top (a face whose
    // ascent is shorter than its letters): the top text is shown whole.
    static void ScaleTextOut(TCanvas* c, int x, int y, const UnicodeString& text);

private:
    int min_ = 0;
    int max_ = 255;
    int position_ = 0;
    TColor meterColor_ = kConsoleAmber;
};
