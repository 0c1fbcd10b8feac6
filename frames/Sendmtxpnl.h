// The HV470 grid of the sends to the 16 matrices (TFmSendMtxPnl), on the send
// grid of Sendgridpnl.h: rows 3-34 INPUT 1-32 (console channels 0-31), row 35
// the oscillator (66), rows 36-51 BUS 1-16 (48-63); columns 3 + 2k and 4 + 2k
// MATRIX k + 1 (67 + k), and a blank column 35. The rows do not fit, so the
// frame scrolls the grid with its own scroll bar and the wheel.
#pragma once

#include "Sendgridpnl.h"

class TFmSendMtxPnl : public TSendGridPnl {
public:
    explicit TFmSendMtxPnl(TComponent* owner);

    // The deepest scroll: 49 source rows, 37 of them in view.
    static constexpr int kMaxScroll = 12;

    TScrollBar* ScrollBarV = nullptr;
    // Rows the grid is scrolled down by, as the frame last applied (0-12).
    int ScrollPos = 0;
    // A wheel step came: the grid's next click event is ignored.
    bool WheelScrolled = false;

    // (column - 1) / 2 + 66: the console channel of the pair's matrix.
    int MtxChOfCol(int col) const { return DestChOfCol(col); }
    int SourceChOfRow(int row) const override;
    // Even rows 4-34 whose input, odd rows 37-51 whose bus is stereo.
    bool IsStereoRow(int row) const override;
    // "ASSIGN：INPUT：n", "ASSIGN：OSC", "ASSIGN：BUS：n".
    UnicodeString RowHoverText(int row) const override;

    void ScrollBarVScroll(TObject* Sender, TScrollCode ScrollCode, int& ScrollPosition);
    void ScrollBarEnter(TObject* Sender);
    // Scrolls the grid to row offset n (at most 12), from wherever it stands.
    void ScrollToRow(USHORT n);
    void GridInputGrpMouseWheelDown(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled) override;
    void GridInputGrpMouseWheelUp(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled) override;

protected:
    bool SwitchOn(const GST_CMN_DSPCTL_DSP_INFO_HV470& rec, int row, int col) const override;
    int SendLevel(const GST_CMN_DSPCTL_DSP_INFO_HV470& rec, int dest) const override;
    int SendPan(const GST_CMN_DSPCTL_DSP_INFO_HV470& rec, int pair) const override;
    // The old text less its unit and one decimal ("+3.0dB" against "+3.").
    bool SameLevelText(const UnicodeString& t, const UnicodeString& old) const override;
    bool Hovered(int col, int row) const override { return col % 2 == 1 && col >= 3 && col <= 33 && row >= 3; }
    bool SwallowClick() override;
    void ResetWheel() override { WheelScrolled = false; }
    void DrawRowStMark(TCanvas* cv, TRect r) override;
    void DrawOwnLines(TCanvas* cv, int col, int row, const TRect& r) override;
    bool NameRow(int row) const override { return (row >= 3 && row <= 34) || (row >= 36 && row <= 51); }
    bool SeparatorRow(int row) const override { return row == 34 || row == 35; }

private:
    // `count` scroll messages of `code` to the grid, then the button-up that ends a drag.
    void ScrollGrid(WORD code, int count);
};
