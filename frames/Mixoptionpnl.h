// The PRE/POST frame of a channel's 16 matrix sends (the matrix-send point
// word of the DSP record, bit n - 1 for MATRIX n).
#pragma once

#include "Prepostpnl.h"

class TFmMixOptionPnl : public TPrePostPnl {
public:
    explicit TFmMixOptionPnl(TComponent* owner) : TPrePostPnl(owner, "FmMixOptionPnl", "MATRIX") {}

protected:
    WORD PointWord(const GST_CMN_DSPCTL_DSP_INFO_HV470& dsp) const override {
        return static_cast<WORD>(dsp.Assign.MtxPrePost);
    }
};
