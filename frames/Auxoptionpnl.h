// The PRE/POST frame of a channel's 16 bus sends (the bus-send point word of
// the DSP record, bit n - 1 for BUS n).
#pragma once

#include "Prepostpnl.h"

class TFmAuxOptionPnl : public TPrePostPnl {
public:
    explicit TFmAuxOptionPnl(TComponent* owner) : TPrePostPnl(owner, "FmAuxOptionPnl", "BUS") {}

protected:
    WORD PointWord(const GST_CMN_DSPCTL_DSP_INFO_HV470& dsp) const override {
        return static_cast<WORD>(dsp.Assign.AuxPrePost);
    }
};
