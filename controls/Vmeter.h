// The gain-reduction meter of the dynamics panel: a bar that hangs from the
// top and grows downward with the reduction, beside a dotted scale from 0 to
// -36 dB. The panel sets Min -40 and Max 0 and feeds the reduction in dB as a
// negative Position. No ballistics: every accepted change redraws.
#pragma once

#include "Barmeter.h"

class TVmeter : public TBarMeter {
public:
    explicit TVmeter(TComponent* owner);
    ~TVmeter() override;

    void MakeCmpImg() override;

    // Ignored outside Min..Max.
    void SetPosition(int v);

protected:
    void Paint() override;
};
