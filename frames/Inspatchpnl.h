// The HV470 insertion grid: the six inserts (rows 2-7) with their four
// settings (columns 2-5): the channel that enables the insert (ENABLE CH),
// the output port of the insert send (INS SEND), the input source of the
// insert return (INS RETURN) and the insert point (PRE/POST). A setting is
// chosen in a drop-down list opened over its cell, and committed when the
// list loses the focus: OnInsGrpChange(insert, setting, value, committed),
// which the owner stores (0 when not committed).
//
// INS SEND and INS RETURN store one numbering whatever the option slots
// hold: 0 OFF, 1-16 Analog-1..16, 17-48 USB-1..32, 49-80 Dante-1..32; the
// list offers the USB and Dante entries only offline or with their card.
// A send taking an output port that the output patch feeds, or a return
// taking an input source that the input patch uses, asks first; on Yes the
// frame clears that patch itself (sent to the mixer while online).
// Nothing is editable without the right of operation 68.
#pragma once

#include <functional>
#include <vector>

#include "Patchgrid.h"

using TInsGrpChangeEvent = std::function<void(WORD channel, WORD inputnum, WORD col, bool selected)>;

class TFmInsPatchPnl : public TPatchGridFrame {
public:
    explicit TFmInsPatchPnl(TComponent* owner);

    TStaticText* LblInsPatch;
    TStringGrid* CtlGridPtn;
    TComboBox* ComboBox1;

    // The cell the editor was last opened on; -1 when no edit is recorded.
    short EditCol = -1;
    short EditRow = -1;
    // "OFF", "CH1".."CH32".
    std::vector<UnicodeString> EnableChItems;
    // "OFF", the analog entries, then the USB and Dante entries when listed.
    std::vector<UnicodeString> SendReturnItems;
    // The list position of a stored value (0, "OFF", for a value not listed).
    int SendReturnIndex[81] = {};
    int SendReturnCount = 0;
    std::vector<UnicodeString> PrePostItems;

    TInsGrpChangeEvent OnInsGrpChange;
    // The event, kept while an ended edit has silenced it.
    TInsGrpChangeEvent SavedInsGrpChange;

    // Permitted follows CheckPermission(68); without the right an open
    // editor closes without committing.
    void UpdatePermit() override;
    // Closes the editor without committing; no edit stays recorded.
    void CancelEdit() override;
    void SetCurData(const GST_CMN_CURRENT_DATA_FMT_HV470* Data) override;
    void ShowCombo(int row, int col);
    bool CanEditCell(int row, int col) const;

    // The stored value of a send and return list position, and back.
    int SendReturnValue(int position) const;
    // The output port a stored send value takes (-1 none), and the input
    // patch source a stored return value brings (0 none).
    static int SendPort(int value);
    static int ReturnSource(int value);

    void CtlGridPtnDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
    void CtlGridPtnSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void CtlGridPtnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CtlGridPtnKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void ComboBox1KeyPress(TObject* Sender, char16_t& Key);
    void ComboBox1KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void OnComboBoxExit(TObject* Sender);

private:
    // No edit recorded, no entry picked, and the event silenced.
    void EndEdit();
    void RestoreEvent();
    void Raise(int row, int setting, int value, bool committed);
    // The confirmation of a send or return that another patch uses; true to go on.
    bool ConfirmSend(int value);
    bool ConfirmReturn(int value);
    // The positions of the listed send and return entries' stored values.
    std::vector<int> sendReturnValues_;
};
