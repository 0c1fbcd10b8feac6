/*
 * Fits the common send grid to the sixteen buses: a table of measures for the base class, and
 * overrides that turn a row into its console channel and read a source's bus switches, levels and
 * pans from its record. The base class calls them while it fills, paints and edits.
 */
#include "Sendbuspnl.h"

#include "Chnumber.h"

namespace {

const TSendGridShape kBusShape = {
    .frameName = "FmSendBusPnl",
    .title = "INPUT, OSC \u2192 BUS",
    .titleWidth = 1570,
    .gridWidth = 1570,
    .gridHeight = 650,
    .colCount = 35,
    .rowCount = 36,
    .nameColWidth = 95,
    .onOffWidth = 16,
    .lastRow = 35,
    .editorWidth = 64,
    .rangeSelect = true,
    .firstDestCh = Hv470Ch::Bus.First,
    .destName = "BUS",
    .numberWiden = 16,
    .stWiden = 105,
    .nameWiden = 73,
    .cornerWiden = 95,
    .nameLineX = 95,
    .numberLineX = 118,
    .nameLineBottom = 630,
    .numberLineBottom = 647,
    .lastNumberLineRow = 34,
};

}  // namespace

TFmSendBusPnl::TFmSendBusPnl(TComponent* owner) : TSendGridPnl(owner, kBusShape) {}

int TFmSendBusPnl::InputChOfRow(int row) const {
    if (row >= 3 && row <= 34) return row - 3;
    return row == 35 ? Hv470Ch::TbOsc : 0;
}

bool TFmSendBusPnl::IsStereoRow(int row) const {
    // The even row holds the second channel of a pair: row 4 asks about channel 1, whose partner
    // is row 3.
    return row >= 4 && row <= 34 && row % 2 == 0 && IsStereoConsoleCh(row - 3);
}

UnicodeString TFmSendBusPnl::RowHoverText(int row) const {
    if (row >= 3 && row <= 34) return UnicodeString(u"ASSIGN\uFF1AINPUT\uFF1A") + GridInputGrp->Cells(1, row);
    return row == 35 ? UnicodeString(u"ASSIGN\uFF1AOSC") : UnicodeString();
}

bool TFmSendBusPnl::SwitchOn(const GST_CMN_DSPCTL_DSP_INFO_HV470& rec, int, int col) const {
    const WORD mask = rec.Assign.MixSwMask;
    // One bit per bus, bit 0 for BUS 1.
    return (mask >> DestIndexOfCol(col)) & 1;
}

int TFmSendBusPnl::SendLevel(const GST_CMN_DSPCTL_DSP_INFO_HV470& rec, int dest) const {
    return static_cast<uint16_t>(rec.Assign.AuxSendLevel[dest]);
}

int TFmSendBusPnl::SendPan(const GST_CMN_DSPCTL_DSP_INFO_HV470& rec, int pair) const {
    return rec.Assign.AuxSendPan[pair];
}
