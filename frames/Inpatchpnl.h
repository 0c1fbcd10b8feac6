// The HV470 input patch grid: which input source (analog mono 1-8, analog
// stereo 1L-4R, USB L/R, Dante 1-16; rows 2-35, source = row - 1) feeds each
// input channel, bus sub-input and matrix sub-input (columns 3-66: console
// channels 0-31, 48-63, 67-82). A dot "●" routes the row's source to the
// column; a fill shows at most one dot per column, the one the data holds.
//
// A left click or Enter on a routing cell toggles its dot, Delete clears a
// dot; each raises OnInputGrpChange(channel, source, on), and the owner's
// repaint refills the grid from the data. Nothing is editable without the
// right of operation 66 or before the grid selected a routing cell once.
// Moving the pointer sets PatchTypeName and InputTypeName to the texts of the
// cell under it (empty off the routing area) and sends WM_PATCH_HOVER
// (0, 0) to the page's main window.
#pragma once

#include "Hvmixercomm.h"
#include "Patchgrid.h"

class TFmInPatchPnl : public TPatchGridFrame {
public:
    explicit TFmInPatchPnl(TComponent* owner);

    TStaticText* LblInPatch;
    TStringGrid* GridInputGrp;
    TScrollBar* ScrollBarV;
    TImage* Image1;

    // The record last given to SetCurData (kept, not read again).
    const GST_CMN_CURRENT_DATA_FMT_HV470* CurData = nullptr;
    // Source and destination texts of the cell under the pointer, or empty.
    UnicodeString PatchTypeName;
    UnicodeString InputTypeName;
    // (console channel, source number, now routed).
    ModeStartCallback OnInputGrpChange;

    // Permitted follows CheckPermission(66).
    void UpdatePermit() override;
    // Fills the routing cells from the input patch table.
    void SetCurData(const GST_CMN_CURRENT_DATA_FMT_HV470* Data) override;
    // The texts of the cell under the pointer, which the main window shows.
    TPatchHoverTexts HoverTexts() const override { return {PatchTypeName, InputTypeName, {}}; }

    // Columns 3-34, 35-50, 51-66 give channels 0-31, 48-63, 67-82; else 255.
    static int ColToChNumber(int col);
    // Rows 2-35 give sources 1-34; else 255.
    static int RowToSource(int row);
    // Sources 1-50 give source + 1; else 255.
    static int SourceToRow(int source);
    // "Analog(MONO)-1", "Analog(ST)-2R", "USB(ST)-L", "Dante-16"; empty off rows 2-35.
    UnicodeString GetSourceText(int row) const;
    // "CH INPUT:1", "BUS SUBIN:16", "MATRIX SUBIN:3"; empty off columns 3-66.
    UnicodeString GetDestText(int col) const;

    void GridDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
    void GridInputGrpSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void GridInputGrpMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void GridInputGrpMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void GridInputGrpMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void GridInputGrpKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void GridInputGrpMouseWheelDown(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
    void GridInputGrpMouseWheelUp(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
    void ScrollBarVScroll(TObject* Sender, TScrollCode ScrollCode, int& Pos);
    void ScrollBarEnter(TObject* Sender) {}

private:
    // Sets or clears the dot of a routing cell and raises the event.
    void Raise(int col, int row, bool on);
};
