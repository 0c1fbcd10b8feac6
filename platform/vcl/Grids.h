// Grids of the class library: a grid of cells drawn by the program.
//
// - Painting: each paint pass draws the grid lines, then every visible cell
//   that meets the part being painted, rows top to bottom and each row's
//   columns left to right, all on the grid's one canvas, which is clipped to
//   that part only (not to the cell): a cell may draw over its neighbours,
//   and a later cell over an earlier one. With DefaultDrawing the grid first
//   fills the cell (a string grid also writes its text), then OnDrawCell runs.
// - A width or height of -1 hides a column or row; its cells keep their data.
// - The current cell: a press on a data cell moves it (asking OnSelectCell,
//   which may refuse) before OnMouseDown runs; so do the arrow and page keys
//   (after OnKeyDown, which may take the key) and Row and Col set by program.
//   OnClick follows a press and release on a data cell and every such move
//   but the press's own. The second press of a double click raises
//   OnDblClick and moves nothing. With goRangeSelect a drag, or a move with
//   Shift held, stretches the selection from the current cell.
// - The wheel: OnMouseWheel, then OnMouseWheelDown/Up; unless one of them
//   handled it, the current row moves by one.
// - WM_VSCROLL and WM_HSCROLL move the top row and left column, with or
//   without scroll bars.
// - The vertical scroll bar's range follows the rows unless the program sets
//   one of its own (SetVertScrollRange): the bar then shows only while that
//   range is not empty, and its positions spread evenly over the top rows the
//   grid can take, whatever the number of rows.
#pragma once

#include <functional>
#include <vector>

#include "Controls.h"
#include "StdCtrls.h"

struct TGridCoord {
    int X = 0;
    int Y = 0;
    friend constexpr bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

// Columns Left..Right and rows Top..Bottom, ends included.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    constexpr TGridRect() = default;
    constexpr TGridRect(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
    constexpr bool Contains(int col, int row) const {
        return col >= Left && col <= Right && row >= Top && row <= Bottom;
    }
    friend constexpr bool operator==(const TGridRect&, const TGridRect&) = default;
};

enum class TGridDrawStateFlag { gdSelected, gdFocused, gdFixed, gdHotTrack, gdPressed, gdRowSelected };
using enum TGridDrawStateFlag;
using TGridDrawState = TSet<TGridDrawStateFlag>;

enum class TGridOption {
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goDrawFocusSelected,
    goRowSizing,
    goColSizing,
    goRowMoving,
    goColMoving,
    goEditing,
    goTabs,
    goRowSelect,
    goAlwaysShowEditor,
    goThumbTracking,
};
using enum TGridOption;
using TGridOptions = TSet<TGridOption>;

enum class TGridDrawingStyle { gdsClassic, gdsThemed, gdsGradient };
using enum TGridDrawingStyle;

using TDrawCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;

class TCustomGrid : public TCustomControl {
public:
    explicit TCustomGrid(TComponent* owner);
    ~TCustomGrid() override;

    int ColCount() const { return static_cast<int>(colWidths_.size()); }
    void SetColCount(int n);
    int RowCount() const { return static_cast<int>(rowHeights_.size()); }
    void SetRowCount(int n);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int n);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);
    int DefaultColWidth() const { return defaultColWidth_; }
    // Sets every column to the width.
    void SetDefaultColWidth(int w);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    // Sets every row to the height.
    void SetDefaultRowHeight(int h);
    // 0 for an index out of range.
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int RowHeights(int row) const;
    void SetRowHeights(int row, int height);
    int GridLineWidth() const { return lineWidth_; }
    void SetGridLineWidth(int w);
    TColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(TColor c);
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions o);
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool v);
    TGridDrawingStyle DrawingStyle() const { return drawingStyle_; }
    void SetDrawingStyle(TGridDrawingStyle s);
    // Shown where the cells do not fit.
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle s);
    // With bsSingle: a sunken edge of two pixels (the default), or, without
    // Ctl3D, a flat one-pixel frame.
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool v);
    // A vertical scroll range of the program's own, kept until it is set
    // again or cleared; min >= max hides the bar (the rows still scroll by
    // keys, wheel and scroll messages). Thumb positions of WM_VSCROLL are
    // positions of this range.
    void SetVertScrollRange(int min, int max);
    void ClearVertScrollRange();
    // The range the vertical bar has: the program's, or 0 to the last top
    // row less the fixed rows.
    void GetVertScrollRange(int& min, int& max) const;
    // The vertical bar's position in that range.
    int VertScrollPos() const;

    // The current cell (-1 when the selection was cleared).
    int Col() const { return current_.X; }
    void SetCol(int col);
    int Row() const { return current_.Y; }
    void SetRow(int row);
    int TopRow() const { return topLeft_.Y; }
    void SetTopRow(int row);
    int LeftCol() const { return topLeft_.X; }
    void SetLeftCol(int col);
    // Scrolling rows and columns that fit wholly.
    int VisibleRowCount() const;
    int VisibleColCount() const;
    // From the current cell to the other end of the range.
    TGridRect Selection() const;
    // Moves the selection without asking OnSelectCell; (-1, -1, -1, -1) clears it.
    void SetSelection(const TGridRect& r);

    // The cell's rectangle in the client area; empty when it is not shown.
    TRect CellRect(int col, int row) const;
    // The cell at a client point; -1 outside the cells.
    void MouseToCell(int x, int y, int& col, int& row) const;
    TGridCoord MouseCoord(int x, int y) const;
    void InvalidateCell(int col, int row);
    void InvalidateRow(int row);
    void InvalidateCol(int col);
    void InvalidateGrid() { Invalidate(); }

    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TNotifyEvent OnTopLeftChanged;

protected:
    void Paint() override;
    // After the default filling: OnDrawCell.
    virtual void DrawCell(int col, int row, const TRect& rect, TGridDrawState state);
    virtual bool SelectCell(int col, int row);
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(WORD& key, TShiftState shift) override;
    bool DoMouseWheelDown(TShiftState shift, TPoint mousePos) override;
    bool DoMouseWheelUp(TShiftState shift, TPoint mousePos) override;
    // The grid raises its double click from its press (see above).
    void DblClick() override {}
    void Resize() override;
    void Dispatch(TMessage& message) override;
    void PaintFrame(HDC dc) override;
    void FontChanged() override;
    // The grid's size changed from old counts (a string grid keeps its cells).
    virtual void SizeChanged(int oldColCount, int oldRowCount) {}

private:
    enum class State { normal, selecting, colSizing, rowSizing };
    struct Line {
        int index;  // column or row
        int pos;    // left or top edge
        int size;   // width or height
    };
    // The columns (or rows) shown, fixed ones first, with their places.
    std::vector<Line> VisibleCols() const;
    std::vector<Line> VisibleRows() const;
    std::vector<Line> VisibleLines(bool cols) const;
    int LineWidthOf(bool cols, bool fixed) const;
    int Extent(bool cols, int index) const;
    int FixedExtent(bool cols) const;
    int MaxTopLeft(bool cols) const;
    void MoveCurrent(int col, int row, bool moveAnchor, bool show);
    void MoveAnchor(int col, int row);
    void FocusCell(int col, int row, bool moveAnchor);
    void ClampInView(int col, int row);
    void SetTopLeft(int col, int row);
    void SelectionMoved(const TGridRect& old);
    void InvalidateRange(const TGridRect& r);
    void LayOut();
    void ScrollMessage(bool vertical, WORD code, int pos);
    // A vertical bar position as a top row, and back.
    int BarToTopRow(int pos) const;
    int TopRowToBar(int row) const;
    bool SizingAt(int x, int y, State& state, int& index) const;
    void Resized(int oldCols, int oldRows);

    class Impl;
    Impl* impl_;
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    int lineWidth_ = 1;
    TColor fixedColor_ = clBtnFace;
    TGridOptions options_{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    bool defaultDrawing_ = true;
    TGridDrawingStyle drawingStyle_ = gdsClassic;
    TScrollStyle scrollBars_ = ssBoth;
    TBorderStyle borderStyle_ = bsSingle;
    bool ctl3D_ = true;
    TGridCoord current_{1, 1};
    TGridCoord anchor_{1, 1};
    TGridCoord topLeft_{1, 1};
    State state_ = State::normal;
    bool pressRefused_ = false;
    int sizingIndex_ = -1;
    int sizingOrigin_ = 0;
    bool laying_ = false;
    bool ownVertRange_ = false;
    int vertRangeMin_ = 0;
    int vertRangeMax_ = 0;
};

class TDrawGrid : public TCustomGrid {
public:
    explicit TDrawGrid(TComponent* owner) : TCustomGrid(owner) {}
};

// A grid that keeps a text (and an object pointer, not owned) per cell; a
// changed text repaints its cell. Cells outside the grid read as empty and
// take nothing.
class TStringGrid : public TDrawGrid {
public:
    explicit TStringGrid(TComponent* owner);
    UnicodeString Cells(int col, int row) const;
    void SetCells(int col, int row, const UnicodeString& text);
    void* Objects(int col, int row) const;
    void SetObjects(int col, int row, void* object);

protected:
    // With DefaultDrawing, the text at 2, 2 in the cell, then OnDrawCell.
    void DrawCell(int col, int row, const TRect& rect, TGridDrawState state) override;
    void SizeChanged(int oldColCount, int oldRowCount) override;

private:
    struct Cell {
        UnicodeString text;
        void* object = nullptr;
    };
    bool Valid(int col, int row) const { return col >= 0 && row >= 0 && col < ColCount() && row < RowCount(); }
    // Row-major, ColCount() cells per row.
    std::vector<Cell> cells_;
    int stride_ = 0;
};
