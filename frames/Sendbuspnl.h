// The HV470 grid of the sends of INPUT 1-32 and the oscillator to the 16
// buses (TFmSendBusPnl), on the send grid of Sendgridpnl.h: rows 3-34 the
// inputs (console channels 0-31), row 35 the oscillator (TB/OSC, 66);
// columns 3 + 2k and 4 + 2k BUS k + 1 (console channel 48 + k).
#pragma once

#include "Sendgridpnl.h"

class TFmSendBusPnl : public TSendGridPnl {
public:
    explicit TFmSendBusPnl(TComponent* owner);

    // Rows 3-34 give channel row - 3, row 35 gives 66, others 0.
    int InputChOfRow(int row) const;
    // (column - 1) / 2 + 47: the console channel of the pair's bus.
    int BusChOfCol(int col) const { return DestChOfCol(col); }
    int SourceChOfRow(int row) const override { return InputChOfRow(row); }
    // Rows 4, 6 ... 34 whose input is stereo.
    bool IsStereoRow(int row) const override;
    // "ASSIGN：INPUT：n" for rows 3-34, "ASSIGN：OSC" for row 35.
    UnicodeString RowHoverText(int row) const override;

protected:
    bool SwitchOn(const GST_CMN_DSPCTL_DSP_INFO_HV470& rec, int row, int col) const override;
    int SendLevel(const GST_CMN_DSPCTL_DSP_INFO_HV470& rec, int dest) const override;
    int SendPan(const GST_CMN_DSPCTL_DSP_INFO_HV470& rec, int pair) const override;
    bool Hovered(int col, int row) const override { return col >= 2 && col <= 68 && row >= 2; }
};
