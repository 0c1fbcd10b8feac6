// What the two HV470 send grids share: the sends of the sources (rows) to
// sixteen destinations (a column pair each: an on/off column with a dot, a
// level column with the level in dB, or the pan of the send to a linked
// destination pair in the second destination's level column), their drawing,
// the mouse and keyboard rules, the offline selection of cells, rows and
// column pairs, the two in-place editors and the commits.
//
// TFmSendBusPnl (sends to the buses) and TFmSendMtxPnl (sends to the
// matrices) give their shape, their rows and the fields they read. The frame
// never writes the data: each edit goes out through one of the three events
// after the cell's text has changed, and the next fill shows what the data
// store kept. Everything runs on the UI thread.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "Appcfg.h"
#include "EventHandlers.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Grids.h"
#include "Hvmixercomm.h"
#include "Mixerdatahv470.h"
#include "Patchhost.h"
#include "StdCtrls.h"

// Sent (not posted) to the main window after every mouse move over a send
// grid; the window reads PatchTypeName and InputTypeName of the frame.
constexpr UINT WM_SEND_HOVER = 9001;

// The shape of one grid: sizes, the destinations and the widenings of its drawing.
struct TSendGridShape {
    const char* frameName;
    const char* title;
    int titleWidth;
    int gridWidth, gridHeight;
    int colCount, rowCount;
    int nameColWidth;  // column 0
    int onOffWidth;    // the on/off columns 3, 5 ... 33
    int lastRow;       // the last source row
    int editorWidth;
    bool rangeSelect;      // drags select ranges (with the focused cell drawn and thumb tracking)
    int firstDestCh;       // console channel of destination 1
    const char* destName;  // in the column hover text
    int numberWiden;       // row 1: the number spans the column pair
    int stWiden;           // row 2: "ST" spans both pairs of a linked pair
    int nameWiden;         // row 0: the name spans the column pair
    int cornerWiden;       // the corner picture over columns 0 and 1
    int nameLineX, numberLineX, nameLineBottom, numberLineBottom;
    int lastNumberLineRow;  // column 1 has its bottom edge drawn in rows 2 to this
};

class TSendGridPnl : public TFrame, public IPatchFrame {
public:
    ~TSendGridPnl() override;

    // --- design ---
    TStaticText* LblTitle = nullptr;
    TStringGrid* GridInputGrp = nullptr;
    TEdit* dBEdit = nullptr;
    TComboBox* STComboBox = nullptr;
    TImage* Image1 = nullptr;
    TTimer* ClickTimer = nullptr;
    TTimer* RefreshTimer = nullptr;

    // --- published ---
    // The row text and the column text of the cell under the mouse.
    UnicodeString PatchTypeName, InputTypeName;
    // (source console channel, destination index 0-15, value): a switch
    // toggled (1 on, 0 off), a level committed (0-255 of the send-level
    // table), a pan committed (0-32 of the pan table).
    ModeStartCallback OnInputGrpChange, OnInputValueChange, OnInputPanChange;

    // --- IPatchFrame ---
    TWinControl* FrameControl() override { return this; }
    // Takes the right of operation 66 anew. When it is gone, an open editor
    // closes without committing, and the grid takes no edits.
    void UpdatePermit() override;
    // Keeps the record and writes every data cell from it.
    void SetCurData(const GST_CMN_CURRENT_DATA_FMT_HV470* Data) override;
    // The texts of the cell under the pointer, which the main window shows.
    TPatchHoverTexts HoverTexts() const override { return {PatchTypeName, InputTypeName, {}}; }
    // Closes the open editor, committing its text.
    void CancelEdit() override;
    // The link state byte: offline unless it is 19.
    void SetMode(BYTE linkState) { Offline = linkState != CONNECT_MODE_ONLINE; }

    // --- mappings ---
    virtual int SourceChOfRow(int row) const = 0;
    // The console channel of the destination of a column (both of a pair).
    int DestChOfCol(int col) const { return (col - 1) / 2 + shape_.firstDestCh - 1; }
    // The destination index 0-15 that the events carry.
    int DestIndexOfCol(int col) const { return DestChOfCol(col) - shape_.firstDestCh; }
    // The second destination's level column of a linked pair.
    bool IsPanCol(int col) const;
    // The second row of a linked source pair.
    virtual bool IsStereoRow(int row) const = 0;
    virtual UnicodeString RowHoverText(int row) const = 0;
    UnicodeString ColHoverText(int col) const;

    // --- handlers (the grid's, the editors' and the timers') ---
    void GridDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
    void GridInputGrpSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void GridInputGrpMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void GridInputGrpMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void GridInputGrpMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void GridInputGrpClick(TObject* Sender);
    void GridInputGrpDblClick(TObject* Sender);
    void GridInputGrpKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void GridInputGrpKeyUp(TObject* Sender, WORD& Key, TShiftState Shift);
    virtual void GridInputGrpMouseWheelDown(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
    virtual void GridInputGrpMouseWheelUp(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
    void dBEditKeyPress(TObject* Sender, char16_t& Key);
    void ComboBoxKeyPress(TObject* Sender, char16_t& Key);
    // The commits of a level (dB edit and level list) and of a pan (pan list).
    void OnTextBoxExit(TObject* Sender);
    void OnComboBoxExit(TObject* Sender);
    // The tick of ClickTimer: what a click does.
    void ProcessClick(TObject* Sender);
    void RefreshTimerTick(TObject* Sender);
    void ClientAreaConstrainedResize(TObject* Sender, int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight);

    // --- state ---
    const GST_CMN_CURRENT_DATA_FMT_HV470* CurData = nullptr;
    bool Permitted = true;
    bool Offline = true;
    bool CellPicked = false;
    bool EditShown = false;
    bool ComboShown = false;
    int EditCol = -1, EditRow = -1;
    TColor SelFontColor, SelBrushColor, HeaderSelColor;
    int SelCol = -1, SelRow = -1;
    int CurCol = -1, CurRow = -1;
    bool CtrlDown = false;
    bool DblClicked = false;
    bool ArrowKeyDown = false;
    // The offline selection, in the order of its "col:row" keys.
    std::map<std::string, TGridCoord> SelCells;

    const TSendGridShape& Shape() const { return shape_; }

protected:
    TSendGridPnl(TComponent* owner, const TSendGridShape& shape);

    // What the data gives a cell of a source's DSP record.
    virtual bool SwitchOn(const GST_CMN_DSPCTL_DSP_INFO_HV470& rec, int row, int col) const = 0;
    virtual int SendLevel(const GST_CMN_DSPCTL_DSP_INFO_HV470& rec, int dest) const = 0;
    virtual int SendPan(const GST_CMN_DSPCTL_DSP_INFO_HV470& rec, int pair) const = 0;
    // Whether a level commit of `t` on a cell showing `old` changes nothing.
    virtual bool SameLevelText(const UnicodeString& t, const UnicodeString& old) const { return t == old; }
    // Whether the mouse over (col, row) gives hover texts.
    virtual bool Hovered(int col, int row) const = 0;
    // The matrix grid's extra rule of a click event after a wheel step.
    virtual bool SwallowClick() { return false; }
    virtual void ResetWheel() {}
    // Draws the "ST" mark of column 2 at the second row of a linked pair.
    virtual void DrawRowStMark(TCanvas* cv, TRect r);
    // The extra lines of a grid, drawn before the black ones.
    virtual void DrawOwnLines(TCanvas* cv, int col, int row, const TRect& r) {}
    // Rows whose column 0 holds a source's name (the others their own text).
    virtual bool NameRow(int row) const { return row >= 3 && row <= 34; }
    // Column 0 rows with a black separator below.
    virtual bool SeparatorRow(int row) const { return row == 34; }

    // The stereo test of a console channel in the global current data.
    static bool IsStereoConsoleCh(int ch);
    // A channel's name, cut to 6 characters.
    UnicodeString ChName(int ch) const;
    // Hides an editor and gives the grid the focus (whose exit handler commits, unless removed).
    void CloseEditor(TWinControl* editor, bool& shown);
    const TSendGridShape shape_;

private:
    void BuildDesign();
    void FillRow(const GST_CMN_CURRENT_DATA_FMT_HV470& data, int row);
    void PlaceEditor(TWinControl* editor, int col, int row);
    void ShowLevelCombo(int row, int col);
    void ShowPanCombo(int row, int col);
    void ShowDbEdit(int row, int col);
    void ToggleCell(int col, int row);
    void RaiseSwitch(int col, int row);
    void ToggleSelectedSends(int c0, int r0);
    void CommitLevel(const UnicodeString& text);
    void CommitPan(const UnicodeString& text);
    void ClearSelection();
    void AddSelected(int col, int row);
    void RemoveSelected(int col, int row);
    bool Selected(int col, int row) const;
    static std::string Key(int col, int row);
    bool Highlighted(int col, int row) const;
    int PairOf(int col) const { return col % 2 ? col : col - 1; }
    void MoveHeaders(int col, int row, int oldCol, int oldRow);
    void SendHover();
    void DrawFixedCell(TCanvas* cv, int c, int r, TRect R, TColor band);
    void DrawDataCell(TCanvas* cv, int c, int r, const TRect& R, TColor band);
    void DrawLines(TCanvas* cv, int c, int r, const TRect& R);

    TEventSubscription resizeSubscription_;
};
