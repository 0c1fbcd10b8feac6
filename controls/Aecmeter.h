// The meter of the echo canceller panel: a level bar from -48 to +24 dB in
// green, yellow and red zones, or, with the Id "erl", a single-colour
// echo-return-loss bar with its own scale labels. No ballistics.
#pragma once

#include "Barmeter.h"

// Min and Max are stored only; the scale is fixed.
class TAECmeter : public TBarMeter {
public:
    explicit TAECmeter(TComponent* owner);
    ~TAECmeter() override;

    void MakeCmpImg() override;

    // A level in dB, kept in -48..24.
    void SetPosition(int v);
    // "erl" (exactly) selects the echo-return-loss look.
    THvFaceField<AnsiString> Id{this, AnsiString()};

    // The height in pixels above the bottom line of a level, as the bars use it.
    static float LevelHeight(int level);

protected:
    void Paint() override;
};
