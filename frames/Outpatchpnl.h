// The HV470 output patch grid: which source (MATRIX 1-16, BUS 1-16, AEC REF
// 1/2; columns 3-36) feeds each output (Analog 1-12, USB L/R, Dante 1-16;
// rows 2-31, outputs 1-12 and 17-34), and per output its delay switch
// (column 37), delay (38) and digital gain (39). The two USB rows share one
// delay and gain cell. The delay is edited on a delay panel opened over the
// cell, the gain in a list of the 121 gain texts.
//
// Edits go out as OnInputGrpChange(port, signal code, on) and
// OnParamGrpChange(port, parameter 0 switch / 1 delay / 2 gain, value,
// selected); the owner's repaint refills the grid. Nothing is editable
// without the right of operation 67 or before an editable cell was picked.
// Moving the pointer sets StatusStr and sends WM_PATCH_HOVER (0, 2).
#pragma once

#include <functional>

#include "Dlypanel.h"
#include "Hvmixercomm.h"
#include "Patchgrid.h"

using TParamGrpChangeEvent = std::function<void(WORD channel, WORD inputnum, DWORD col, bool selected)>;

class TFmOutPatchPnl : public TPatchGridFrame {
public:
    explicit TFmOutPatchPnl(TComponent* owner);

    TStaticText* LblOutPatch;
    TStaticText* LblParameter;
    TStringGrid* GridOutputGrp;
    TComboBox* ComboBoxGain;
    TScrollBar* ScrollBarV;
    TImage* Image1;
    TDlyPanel* DelayPanel = nullptr;

    const GST_CMN_CURRENT_DATA_FMT_HV470* CurData = nullptr;
    bool ComboShown = false;
    bool DelayShown = false;
    // The cell of the open (or last opened) delay panel or gain list.
    int EditCol = 0;
    int EditRow = 0;
    // Kept empty by this frame.
    UnicodeString PatchTypeName;
    UnicodeString OutputTypeName;
    // The hover text of the cell under the pointer.
    UnicodeString StatusStr;
    ModeStartCallback OnInputGrpChange;
    TParamGrpChangeEvent OnParamGrpChange;

    // Permitted follows CheckPermission(67); without the right an open
    // editor closes without committing.
    void UpdatePermit() override;
    // Closes the gain list or the delay panel without committing.
    void CancelEdit() override;
    void SetCurData(const GST_CMN_CURRENT_DATA_FMT_HV470* Data) override;
    // The line of the cell under the pointer, which the main window shows.
    TPatchHoverTexts HoverTexts() const override { return {PatchTypeName, OutputTypeName, StatusStr}; }

    static int SourceToCol(int code);
    static int ColToSource(int col);
    static int OutputToRow(int output);
    static int RowToOutput(int row);
    // "Analog(MONO)-1", "Analog(ST)-2R", "USB(ST)-L", "Dante-16".
    UnicodeString GetOutputText(int row) const;
    // "MATRIX:1", "BUS 16", "AECREF:2"; for columns 37-39 the row's
    // parameters: "Delay ON 10.00ms, Gain:0.0dB".
    UnicodeString GetSourceText(int row, int col) const;
    // The gain text of a level 0-120 ("-36.0dB" .. "24.0dB"); empty beyond.
    static UnicodeString GainText(int level);
    // The delay text of a level in the data's delay unit; empty for an unknown unit.
    static UnicodeString DelayText(int level, int unit);

    void ShowGainCombo(int row, int col);
    void DelayKnobChange();
    void CommitDelayText();
    void OnComboBoxGainExit(TObject* Sender);

    void GridDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
    void GridOutputGrpSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void GridOutputGrpMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void GridOutputGrpMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void GridOutputGrpClick(TObject* Sender);
    void GridOutputGrpMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void GridOutputGrpKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void GridOutputGrpMouseWheelDown(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
    void GridOutputGrpMouseWheelUp(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
    void ComboBoxKeyPress(TObject* Sender, char16_t& Key);
    void ScrollBarVScroll(TObject* Sender, TScrollCode ScrollCode, int& Pos);
    void ScrollBarEnter(TObject* Sender);

private:
    // The press that opened the gain list; its release clicks nothing.
    bool pressOpenedList_ = false;
    void OpenDelayPanel(int row, int col);
    void CloseDelayPanel();
    void HideGainCombo();
    // Raises OnParamGrpChange for the output of a row, or for both USB
    // outputs (ports 16 and 17) from rows 14 and 15.
    void RaiseParam(int row, int param, DWORD value, bool selected);
    void RaiseRouting(int row, int col, bool on);
    void RaiseSwitch(int row, bool on);
};
