// The wiring of the strips' status texts, which each view's bind routine runs
// last: every control of a strip that has a text gets its provider
// (Mainstatustext.h) and its tooltip switched on. A control keeps one
// provider; wiring a view again (a new view after a model change) replaces
// nothing but its own.
//
// The custom layer views' strips belong to the input, bus and matrix views,
// whose wiring they keep, so they are not wired. The single-channel and AEC
// views are not wired either: pointing at them empties the status text.
#pragma once

class IHvView;
class TMainStatusTexts;

// Wires the views' strips to the providers of one set of status texts. Each
// routine takes the view it wires (a view of another class, or none, is left
// alone).
class TStatusWiring {
public:
    explicit TStatusWiring(TMainStatusTexts& texts) : texts_(texts) {}

    void WireInputView(IHvView* view) const;
    void WireHv470InputView(IHvView* view) const;
    void WireBusView(IHvView* view) const;
    void WireHv470BusView(IHvView* view) const;
    // The older matrix strips show their sources BUS 1 to 14 as bars 1 to
    // 14; they have no bars for MAIN-L/R, TB, ANN and AIR-L/R, whose
    // providers so stay unattached.
    void WireMatrixView(IHvView* view) const;
    void WireHv470MatrixView(IHvView* view) const;
    void WireHv470MeterView(IHvView* view) const;
    // Strips 8 and 9 of the HV180 view are its stereo inputs, whose third
    // bar is the balance.
    void WireSimpleInputView(IHvView* view) const;

private:
    TMainStatusTexts& texts_;
};
