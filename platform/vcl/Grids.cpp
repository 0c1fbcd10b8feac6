// Grids: geometry, painting, the current cell and selection, mouse, keys,
// wheel and scrolling.
#include "Grids.h"

#include <QScrollBar>

#include <algorithm>
#include <climits>

#include "DeviceContext.h"
#include "ErrorBarrier.h"
#include "ExtCtrls.h"
#include "WidgetHost.h"

namespace {
// Thickness in pixels of either scroll bar. LayOut takes it from the client area: the vertical bar
// costs width, the horizontal bar costs height.
constexpr int kBarSize = 17;
constexpr int kSizingMargin = 2;  // pixels either side of a line where sizing starts
}  // namespace

// The Qt side of the grid. The bars are children of the frame widget, which owns them, so deleting
// an Impl does not delete them.
class TCustomGrid::Impl {
public:
    QScrollBar* bars[2] = {nullptr, nullptr};  // horizontal, vertical
    // True while LayOut writes ranges and values into the bars. The valueChanged slot returns
    // early then, since it would otherwise scroll the grid from a bar that is half updated.
    bool byProgram = false;
};

// Builds two nested widgets: a frame that carries the border and the bars, and inside it the
// client widget that shows the cells. The grid starts with five columns and five rows at the
// default sizes.
TCustomGrid::TCustomGrid(TComponent* owner)
    : TCustomControl(owner, NewHost<QWidget>(true), NewHost<QWidget>(true)), impl_(new Impl) {
    // The grid raises its clicks itself (see the header).
    ControlStyle = TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks};
    SetParentColor(false);
    SetColor(clWindow);
    SetTabStop(true);
    QWidget* frame = Widget();
    ClientWidget()->setParent(frame);
    // Qt hides a widget when its parent changes, so it has to be shown again here.
    ClientWidget()->show();
    // Every pixel of the cell area is the grid's own: nothing under it is painted first.
    ClientWidget()->setAttribute(Qt::WA_OpaquePaintEvent);
    for (int i = 0; i < 2; ++i) {
        auto* bar = new QScrollBar(i == 0 ? Qt::Horizontal : Qt::Vertical, frame);
        bar->hide();
        // Clicking a bar must not take the keyboard focus away from the cells.
        bar->setFocusPolicy(Qt::NoFocus);
        QObject::connect(bar, &QScrollBar::valueChanged, bar, GuardedSlot([this, i](int value) {
                             if (impl_->byProgram) return;
                             // Bar value 0 stands for the first data column. With one fixed
                             // column, value 3 scrolls column 4 to the left edge. Rows go through
                             // BarToTopRow because the program may have set its own vertical
                             // range.
                             if (i == 0) SetTopLeft(fixedCols_ + value, topLeft_.Y);
                             else SetTopLeft(topLeft_.X, BarToTopRow(value));
                         }));
        impl_->bars[i] = bar;
    }
    colWidths_.assign(5, defaultColWidth_);
    rowHeights_.assign(5, defaultRowHeight_);
    SetBounds(0, 0, 320, 120);
}

TCustomGrid::~TCustomGrid() {
    // The bars belong to the frame and are still there at this point, while their slots use this
    // object and impl_. The connections must go before impl_ does. The null left behind makes a
    // late LayOut return at once.
    for (QScrollBar* b : impl_->bars) QObject::disconnect(b, nullptr, b, nullptr);
    delete impl_;
    impl_ = nullptr;
}

// --- Sizes and counts ----------------------------------------------------------------------------

void TCustomGrid::SetColCount(int n) {
    n = std::max(1, n);
    if (n == ColCount()) return;
    int oldCols = ColCount(), oldRows = RowCount();
    // The length of this vector is the column count, so resizing it is what adds or drops columns.
    // Columns that stay keep their widths.
    colWidths_.resize(static_cast<size_t>(n), defaultColWidth_);
    // At least one data column must remain: with two fixed columns, going down to two columns
    // leaves one fixed.
    if (fixedCols_ >= n) fixedCols_ = n - 1;
    Resized(oldCols, oldRows);
}

void TCustomGrid::SetRowCount(int n) {
    n = std::max(1, n);
    if (n == RowCount()) return;
    int oldCols = ColCount(), oldRows = RowCount();
    rowHeights_.resize(static_cast<size_t>(n), defaultRowHeight_);
    if (fixedRows_ >= n) fixedRows_ = n - 1;
    Resized(oldCols, oldRows);
}

// Brings everything that depends on the counts back into range after a change. SizeChanged runs
// first, so that a descendant's cell storage fits the new counts before anything is laid out or
// painted.
void TCustomGrid::Resized(int oldCols, int oldRows) {
    SizeChanged(oldCols, oldRows);
    // Coordinates are lowered and not raised, so a -1, meaning no current cell, survives.
    auto clampTo = [](TGridCoord& c, int cols, int rows) {
        if (c.X >= cols) c.X = cols - 1;
        if (c.Y >= rows) c.Y = rows - 1;
    };
    clampTo(current_, ColCount(), RowCount());
    clampTo(anchor_, ColCount(), RowCount());
    if (options_.Contains(goRowSelect) && current_.X >= 0) anchor_.X = ColCount() - 1;
    // This is a coarse limit that keeps the index valid. LayOut ends in SetTopLeft, which tightens
    // it to the last position worth scrolling to.
    topLeft_.X = std::clamp(topLeft_.X, fixedCols_, std::max(fixedCols_, ColCount() - 1));
    topLeft_.Y = std::clamp(topLeft_.Y, fixedRows_, std::max(fixedRows_, RowCount() - 1));
    LayOut();
    Invalidate();
}

void TCustomGrid::SetFixedCols(int n) {
    // One data column has to remain, so the most that can be fixed is ColCount() - 1.
    n = std::clamp(n, 0, ColCount() - 1);
    fixedCols_ = n;
    // The class library starts over at the first data cell.
    topLeft_ = TGridCoord{fixedCols_, fixedRows_};
    // The current cell is set directly here, so OnSelectCell is not asked and no click is raised.
    current_ = anchor_ = topLeft_;
    if (options_.Contains(goRowSelect)) anchor_.X = ColCount() - 1;
    LayOut();
    Invalidate();
}

void TCustomGrid::SetFixedRows(int n) {
    n = std::clamp(n, 0, RowCount() - 1);
    fixedRows_ = n;
    topLeft_ = TGridCoord{fixedCols_, fixedRows_};
    current_ = anchor_ = topLeft_;
    if (options_.Contains(goRowSelect)) anchor_.X = ColCount() - 1;
    LayOut();
    Invalidate();
}

// Overwrites the width of all existing columns, including those set one by one and those hidden
// with -1. Columns added later get the same width from SetColCount.
void TCustomGrid::SetDefaultColWidth(int w) {
    defaultColWidth_ = w;
    std::fill(colWidths_.begin(), colWidths_.end(), w);
    LayOut();
    Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int h) {
    defaultRowHeight_ = h;
    std::fill(rowHeights_.begin(), rowHeights_.end(), h);
    LayOut();
    Invalidate();
}

int TCustomGrid::ColWidths(int col) const {
    return col >= 0 && col < ColCount() ? colWidths_[static_cast<size_t>(col)] : 0;
}

void TCustomGrid::SetColWidths(int col, int width) {
    if (col < 0 || col >= ColCount() || colWidths_[static_cast<size_t>(col)] == width) return;
    // Any negative width is stored as -1, which marks the column as hidden: it takes no room, not
    // even for its line, and the arrow keys step over it. Width 0 is different, as such a column
    // still takes up its grid line.
    colWidths_[static_cast<size_t>(col)] = std::max(-1, width);
    LayOut();
    Invalidate();
}

int TCustomGrid::RowHeights(int row) const {
    return row >= 0 && row < RowCount() ? rowHeights_[static_cast<size_t>(row)] : 0;
}

void TCustomGrid::SetRowHeights(int row, int height) {
    if (row < 0 || row >= RowCount() || rowHeights_[static_cast<size_t>(row)] == height) return;
    rowHeights_[static_cast<size_t>(row)] = std::max(-1, height);
    LayOut();
    Invalidate();
}

void TCustomGrid::SetGridLineWidth(int w) {
    lineWidth_ = std::max(0, w);
    LayOut();
    Invalidate();
}

void TCustomGrid::SetFixedColor(TColor c) {
    fixedColor_ = c;
    Invalidate();
}

void TCustomGrid::SetOptions(TGridOptions o) {
    options_ = o;
    // Row select needs the current cell in the first data column and the anchor in the last
    // column, so that Selection() spans the row. A range over several rows shrinks to the current
    // one. Switching the option off leaves the coordinates as they are.
    if (o.Contains(goRowSelect) && current_.X >= 0) {
        current_.X = fixedCols_;
        anchor_ = TGridCoord{ColCount() - 1, current_.Y};
    }
    LayOut();
    Invalidate();
}

void TCustomGrid::SetDefaultDrawing(bool v) {
    defaultDrawing_ = v;
    Invalidate();
}

void TCustomGrid::SetDrawingStyle(TGridDrawingStyle s) {
    drawingStyle_ = s;
    Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle s) {
    scrollBars_ = s;
    LayOut();
}

void TCustomGrid::SetBorderStyle(TBorderStyle s) {
    borderStyle_ = s;
    LayOut();
    // The border lies on the frame widget, outside the client area, so invalidating the cells
    // alone would not redraw it.
    Widget()->update();
}

void TCustomGrid::SetCtl3D(bool v) {
    ctl3D_ = v;
    LayOut();
    Widget()->update();
}

void TCustomGrid::FontChanged() {
    TCustomControl::FontChanged();
    Invalidate();
}

// --- Geometry ------------------------------------------------------------------------------------

int TCustomGrid::LineWidthOf(bool cols, bool fixed) const {
    // Columns are separated by vertical lines and rows by horizontal ones, with separate options
    // for the fixed part. A line that is switched off takes no room at all, so these options
    // change the geometry as well as the look.
    TGridOption o = cols ? (fixed ? goFixedVertLine : goVertLine) : (fixed ? goFixedHorzLine : goHorzLine);
    return options_.Contains(o) ? lineWidth_ : 0;
}

// The distance from the start of one column or row to the start of the next: its size plus the
// line after it. A width of 64 with a line of 1 gives 65. The index is not checked, so callers
// pass one inside the counts.
int TCustomGrid::Extent(bool cols, int index) const {
    int size = cols ? colWidths_[static_cast<size_t>(index)] : rowHeights_[static_cast<size_t>(index)];
    if (size < 0) return 0;  // hidden
    return size + LineWidthOf(cols, index < (cols ? fixedCols_ : fixedRows_));
}

int TCustomGrid::FixedExtent(bool cols) const {
    int sum = 0;
    for (int i = 0; i < (cols ? fixedCols_ : fixedRows_); ++i) sum += Extent(cols, i);
    return sum;
}

// Lists the columns or rows on screen with their client positions: first the fixed ones, then
// those from the top left on. With one fixed column, top left 3, widths of 64 and lines of 1, the
// result is column 0 at 0, column 3 at 65, column 4 at 130. The last entry may be cut off by the
// client edge. Painting, hit testing and cell rectangles all build on this list.
std::vector<TCustomGrid::Line> TCustomGrid::VisibleLines(bool cols) const {
    std::vector<Line> out;
    const int limit = cols ? ClientWidth() : ClientHeight();
    const int fixed = cols ? fixedCols_ : fixedRows_;
    const int count = cols ? ColCount() : RowCount();
    const std::vector<int>& sizes = cols ? colWidths_ : rowHeights_;
    int pos = 0;
    auto add = [&](int i) {
        // A hidden line is skipped without ending the walk; false is kept for running out of room.
        if (sizes[static_cast<size_t>(i)] < 0) return true;
        if (pos >= limit) return false;
        out.push_back(Line{i, pos, sizes[static_cast<size_t>(i)]});
        pos += Extent(cols, i);
        return true;
    };
    for (int i = 0; i < fixed && i < count; ++i)
        if (!add(i)) return out;
    for (int i = std::max(fixed, cols ? topLeft_.X : topLeft_.Y); i < count; ++i)
        if (!add(i)) break;
    return out;
}

std::vector<TCustomGrid::Line> TCustomGrid::VisibleCols() const { return VisibleLines(true); }
std::vector<TCustomGrid::Line> TCustomGrid::VisibleRows() const { return VisibleLines(false); }

// Finds the furthest useful scroll position by adding up extents backwards from the last line
// until no more fit. With 100 pixels beside the fixed part, ten rows of 25 and one fixed, rows 9
// to 6 fill the room, row 5 does not fit, and the result is 6. When all data lines fit, the result
// equals the fixed count, which means there is nothing to scroll.
int TCustomGrid::MaxTopLeft(bool cols) const {
    const int fixed = cols ? fixedCols_ : fixedRows_;
    const int count = cols ? ColCount() : RowCount();
    int avail = (cols ? ClientWidth() : ClientHeight()) - FixedExtent(cols);
    int used = 0, i = count - 1;
    for (; i >= fixed; --i) {
        int e = Extent(cols, i);
        // The used > 0 test accepts the last line even if it alone is larger than the room, so
        // that it can still be scrolled to.
        if (used + e > avail && used > 0) break;
        used += e;
    }
    return std::max(fixed, i + 1);
}

// Counts data rows that fit completely. A row cut off at the bottom is left out, and so are the
// fixed rows; the line below a row may fall outside.
int TCustomGrid::VisibleRowCount() const {
    int limit = ClientHeight(), n = 0;
    for (const Line& l : VisibleRows())
        if (l.index >= fixedRows_ && l.pos + l.size <= limit) ++n;
    return n;
}

int TCustomGrid::VisibleColCount() const {
    int limit = ClientWidth(), n = 0;
    for (const Line& l : VisibleCols())
        if (l.index >= fixedCols_ && l.pos + l.size <= limit) ++n;
    return n;
}

// The rectangle leaves out the grid lines and may reach past the client edge for a cell that is
// partly shown. A cell that is hidden or scrolled away gives an empty rectangle, which callers
// test for.
TRect TCustomGrid::CellRect(int col, int row) const {
    std::vector<Line> cols = VisibleCols(), rows = VisibleRows();
    auto find = [](const std::vector<Line>& lines, int index) {
        return std::find_if(lines.begin(), lines.end(), [&](const Line& l) { return l.index == index; });
    };
    auto c = find(cols, col);
    auto r = find(rows, row);
    if (c == cols.end() || r == rows.end()) return TRect();
    return TRect(c->pos, r->pos, c->pos + c->size, r->pos + r->size);
}

// Uses the extent, not the size, so a point on a grid line belongs to the cell before it. If
// either direction misses, both coordinates are -1.
TGridCoord TCustomGrid::MouseCoord(int x, int y) const {
    auto at = [&](bool cols, int p) {
        for (const Line& l : VisibleLines(cols))
            if (p >= l.pos && p < l.pos + Extent(cols, l.index)) return l.index;
        return -1;
    };
    int col = at(true, x), row = at(false, y);
    if (col < 0 || row < 0) return TGridCoord{-1, -1};
    return TGridCoord{col, row};
}

void TCustomGrid::MouseToCell(int x, int y, int& col, int& row) const {
    TGridCoord c = MouseCoord(x, y);
    col = c.X;
    row = c.Y;
}

// --- Invalidation ---------------------------------------------------------------------------------

void TCustomGrid::InvalidateCell(int col, int row) {
    if (!HandleAllocated()) return;
    TRect r = CellRect(col, row);
    if (!r.IsEmpty()) ::InvalidateRect(Handle(), &r, FALSE);
}

void TCustomGrid::InvalidateRow(int row) {
    if (!HandleAllocated()) return;
    // Any visible cell of the row gives its vertical span. Column 0 has no rectangle when it is
    // hidden, so the first scrolled column is tried next, before the rectangle is widened to the
    // whole client width.
    TRect r = CellRect(fixedCols_ > 0 ? 0 : topLeft_.X, row);
    if (r.IsEmpty() && (r = CellRect(topLeft_.X, row)).IsEmpty()) return;
    r.Left = 0;
    r.Right = ClientWidth();
    ::InvalidateRect(Handle(), &r, FALSE);
}

void TCustomGrid::InvalidateCol(int col) {
    if (!HandleAllocated()) return;
    for (const Line& l : VisibleCols()) {
        if (l.index != col) continue;
        TRect r(l.pos, 0, l.pos + l.size, ClientHeight());
        ::InvalidateRect(Handle(), &r, FALSE);
    }
}

// Repaints one rectangle around the visible part of a cell range. For rows 2 to 50 with only 3 to
// 8 on screen, it covers 3 to 8. A negative left or top means there is no selection, and nothing
// is done.
void TCustomGrid::InvalidateRange(const TGridRect& g) {
    if (!HandleAllocated() || g.Left < 0 || g.Top < 0) return;
    auto span = [&](bool cols, int from, int to, int& lo, int& hi) {
        // These start values leave lo above hi when no line of the range is visible, so span then
        // returns false.
        lo = INT_MAX;
        hi = INT_MIN;
        for (const Line& l : VisibleLines(cols)) {
            if (l.index < from || l.index > to) continue;
            lo = std::min(lo, l.pos);
            hi = std::max(hi, l.pos + l.size);
        }
        return lo < hi;
    };
    int x0, x1, y0, y1;
    if (!span(true, g.Left, g.Right, x0, x1) || !span(false, g.Top, g.Bottom, y0, y1)) return;
    TRect r(x0, y0, x1, y1);
    ::InvalidateRect(Handle(), &r, FALSE);
}

// --- Current cell and selection --------------------------------------------------------------------

TGridRect TCustomGrid::Selection() const {
    // The current cell and the anchor are opposite corners in either order. Current (4, 7) with
    // anchor (2, 3) gives columns 2 to 4 and rows 3 to 7.
    return TGridRect(std::min(current_.X, anchor_.X), std::min(current_.Y, anchor_.Y), std::max(current_.X, anchor_.X),
                     std::max(current_.Y, anchor_.Y));
}

// The top left corner becomes the current cell and the bottom right the anchor. The change neither
// asks OnSelectCell nor scrolls the selection into view.
void TCustomGrid::SetSelection(const TGridRect& r) {
    TGridRect old = Selection();
    current_ = TGridCoord{r.Left, r.Top};
    anchor_ = TGridCoord{r.Right, r.Bottom};
    if (options_.Contains(goRowSelect) && r.Left >= 0) {
        current_.X = fixedCols_;
        anchor_.X = ColCount() - 1;
    }
    SelectionMoved(old);
}

void TCustomGrid::SelectionMoved(const TGridRect& old) {
    InvalidateRange(old);
    InvalidateRange(Selection());
}

// The handler may refuse by clearing its last argument; without a handler the move is allowed.
bool TCustomGrid::SelectCell(int col, int row) {
    bool can = true;
    if (OnSelectCell && !InTeardown()) OnSelectCell(this, col, row, can);
    return can;
}

// Makes a cell current if it lies inside the grid and SelectCell agrees; otherwise nothing changes
// and the caller finds out by looking at current_. The old selection is read before the
// coordinates change, so that both the old and the new area are repainted.
void TCustomGrid::MoveCurrent(int col, int row, bool moveAnchor, bool show) {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return;
    // A handler may destroy the grid. The local pointer keeps the flag readable afterwards, and
    // members must not be touched once it reads false. The other methods that call handlers use
    // the same pattern.
    auto alive = AliveToken().lock();
    if (!SelectCell(col, row) || !*alive) return;
    TGridRect old = Selection();
    InvalidateCell(current_.X, current_.Y);
    current_ = TGridCoord{col, row};
    if (moveAnchor || !options_.Contains(goRangeSelect)) anchor_ = current_;
    if (options_.Contains(goRowSelect)) {
        // With row select the column asked for is given up: the current cell goes to the first
        // data column whatever was clicked. Callers comparing current_ with the requested cell
        // must allow for that.
        current_.X = fixedCols_;
        anchor_.X = ColCount() - 1;
    }
    if (show) ClampInView(current_.X, current_.Y);
    SelectionMoved(old);
    InvalidateCell(current_.X, current_.Y);
}

// Stretches the selection by moving its far corner, while the current cell stays put and
// OnSelectCell is not asked. Without range select there is no free corner, so the current cell
// moves instead.
void TCustomGrid::MoveAnchor(int col, int row) {
    if (!options_.Contains(goRangeSelect)) {
        MoveCurrent(col, row, true, true);
        return;
    }
    TGridRect old = Selection();
    anchor_ = TGridCoord{col, row};
    if (options_.Contains(goRowSelect)) anchor_.X = ColCount() - 1;
    ClampInView(col, row);
    SelectionMoved(old);
}

void TCustomGrid::FocusCell(int col, int row, bool moveAnchor) {
    auto alive = AliveToken().lock();
    TGridCoord before = current_;
    MoveCurrent(col, row, moveAnchor, true);
    // A click follows only when the current cell really changed. A refused move raises none, nor
    // does a move to another column of the same row under row select.
    if (*alive && current_ != before) Click();
}

void TCustomGrid::SetCol(int col) {
    // With no current row yet, the first data row is taken, since MoveCurrent ignores negative
    // coordinates.
    if (col != current_.X) FocusCell(col, current_.Y < 0 ? fixedRows_ : current_.Y, true);
}

void TCustomGrid::SetRow(int row) {
    if (row != current_.Y) FocusCell(current_.X < 0 ? fixedCols_ : current_.X, row, true);
}

// Scrolls just far enough to show a cell. Fixed lines need no scrolling, and a line above the top
// becomes the top.
void TCustomGrid::ClampInView(int col, int row) {
    TGridCoord tl = topLeft_;
    auto clamp = [&](bool cols, int index, int& top) {
        const int fixed = cols ? fixedCols_ : fixedRows_;
        if (index < fixed) return;
        if (index < top) {
            top = index;
            return;
        }
        // The index must end inside the client area: the top moves down until it does.
        int avail = (cols ? ClientWidth() : ClientHeight()) - FixedExtent(cols);
        int used = 0;
        for (int i = index; i >= top; --i) {
            used += Extent(cols, i);
            if (used > avail) {
                top = std::min(index, i + 1);
                return;
            }
        }
    };
    clamp(true, col, tl.X);
    clamp(false, row, tl.Y);
    SetTopLeft(tl.X, tl.Y);
}

void TCustomGrid::SetTopRow(int row) { SetTopLeft(topLeft_.X, row); }
void TCustomGrid::SetLeftCol(int col) { SetTopLeft(col, topLeft_.Y); }

// Limits the position to the scrollable range, so callers may pass values outside it. LayOut calls
// back into this method; the test for an unchanged position ends that round trip and keeps
// OnTopLeftChanged from being raised without a move.
void TCustomGrid::SetTopLeft(int col, int row) {
    col = std::clamp(col, fixedCols_, std::max(fixedCols_, MaxTopLeft(true)));
    row = std::clamp(row, fixedRows_, std::max(fixedRows_, MaxTopLeft(false)));
    if (col == topLeft_.X && row == topLeft_.Y) return;
    topLeft_ = TGridCoord{col, row};
    LayOut();
    Invalidate();
    if (OnTopLeftChanged && !InTeardown()) OnTopLeftChanged(this);
}

// --- Scroll bars and frame -------------------------------------------------------------------------

void TCustomGrid::Resize() {
    LayOut();
    TCustomControl::Resize();
}

// Places the client area and the bars inside the border, then sets the bars' ranges, pages and
// values from the grid. A call that arrives during a layout returns at once because of laying_.
void TCustomGrid::LayOut() {
    if (!impl_ || laying_) return;
    laying_ = true;
    // These widths must match what PaintFrame draws: two pixels for the 3D border, one for the
    // flat one.
    int b = borderStyle_ == bsSingle ? (ctl3D_ ? 2 : 1) : 0;
    int w = std::max(0, Width() - 2 * b), h = std::max(0, Height() - 2 * b);
    QWidget* client = ClientWidget();
    bool wantH = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
    bool wantV = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    // Whether the cells fit decides the bars, and each bar takes room from the other direction.
    bool showH = false, showV = false;
    for (int pass = 0; pass < 3; ++pass) {
        // The geometry has to be set before the tests below, because MaxTopLeft measures the
        // client area. At a width of 320 with a 3D border, the client is 316 wide, or 299 once the
        // vertical bar shows. That loss can call for the horizontal bar too, which the next pass
        // finds out. The fixed number of passes guarantees an end.
        client->setGeometry(b, b, std::max(0, w - (showV ? kBarSize : 0)), std::max(0, h - (showH ? kBarSize : 0)));
        bool needH = wantH && MaxTopLeft(true) > fixedCols_;
        // With a range set by the program, that range decides whether the bar shows, even if all
        // rows fit.
        bool needV = wantV && (ownVertRange_ ? vertRangeMax_ > vertRangeMin_ : MaxTopLeft(false) > fixedRows_);
        if (needH == showH && needV == showV) break;
        showH = needH;
        showV = needV;
    }
    int cw = client->width(), ch = client->height();
    impl_->byProgram = true;
    QScrollBar* hb = impl_->bars[0];
    QScrollBar* vb = impl_->bars[1];
    hb->setGeometry(b, b + ch, cw, kBarSize);
    vb->setGeometry(b + cw, b, kBarSize, ch);
    hb->setVisible(showH);
    vb->setVisible(showV);
    hb->setRange(0, std::max(0, MaxTopLeft(true) - fixedCols_));
    int vMin = 0, vMax = 0;
    GetVertScrollRange(vMin, vMax);
    vb->setRange(vMin, std::max(vMin, vMax));
    hb->setPageStep(std::max(1, VisibleColCount()));
    // The page is measured in bar units: the bar position of the top row one page down, less the
    // start of the range. Without a range of the program's this is simply the number of visible
    // rows.
    vb->setPageStep(std::max(1, TopRowToBar(fixedRows_ + VisibleRowCount()) - vMin));
    hb->setTracking(options_.Contains(goThumbTracking));
    vb->setTracking(options_.Contains(goThumbTracking));
    hb->setValue(topLeft_.X - fixedCols_);
    vb->setValue(TopRowToBar(topLeft_.Y));
    impl_->byProgram = false;
    // Must be cleared before the SetTopLeft below. If that moves the top left, it calls LayOut
    // again, which would return without updating the bars.
    laying_ = false;
    // A larger client area may show rows the top left no longer needs to hide.
    SetTopLeft(topLeft_.X, topLeft_.Y);
}

// Gives the vertical bar units of the program's choosing. The rows that can be scrolled to stay
// the same; BarToTopRow and TopRowToBar convert between the two.
void TCustomGrid::SetVertScrollRange(int min, int max) {
    ownVertRange_ = true;
    vertRangeMin_ = min;
    vertRangeMax_ = max;
    LayOut();
}

void TCustomGrid::ClearVertScrollRange() {
    ownVertRange_ = false;
    LayOut();
}

void TCustomGrid::GetVertScrollRange(int& min, int& max) const {
    if (ownVertRange_) {
        min = vertRangeMin_;
        max = vertRangeMax_;
    } else {
        min = 0;
        max = std::max(0, MaxTopLeft(false) - fixedRows_);
    }
}

int TCustomGrid::VertScrollPos() const { return TopRowToBar(topLeft_.Y); }

// The bar's range spreads over the top rows fixedRows_ .. MaxTopLeft, rounded
// to the nearest; without a range of the program's they are one to one.
int TCustomGrid::BarToTopRow(int pos) const {
    if (!ownVertRange_) return fixedRows_ + pos;
    const long long span = vertRangeMax_ - vertRangeMin_;
    const long long rows = MaxTopLeft(false) - fixedRows_;
    // An empty range, or rows that all fit, leaves a single possible position, and returning here
    // also avoids dividing by zero.
    if (span <= 0 || rows <= 0) return fixedRows_;
    const long long at = std::clamp<long long>(pos - vertRangeMin_, 0, span);
    // Adding half the divisor rounds to the nearest row. For a range of 0 to 100, one fixed row
    // and ten scroll steps, position 34 gives (340 + 50) / 100 = 3, so row 4, while position 35
    // gives row 5.
    return fixedRows_ + static_cast<int>((at * rows + span / 2) / span);
}

int TCustomGrid::TopRowToBar(int row) const {
    if (!ownVertRange_) return row - fixedRows_;
    const long long span = vertRangeMax_ - vertRangeMin_;
    const long long rows = MaxTopLeft(false) - fixedRows_;
    if (span <= 0 || rows <= 0) return vertRangeMin_;
    const long long at = std::clamp<long long>(row - fixedRows_, 0, rows);
    // The reverse of BarToTopRow. In the same example row 5 is step 4, and (400 + 5) / 10 puts the
    // bar at 40, which converts back to row 5. If the range has fewer positions than there are
    // rows, several rows share one position.
    return vertRangeMin_ + static_cast<int>((at * span + rows / 2) / rows);
}

void TCustomGrid::PaintFrame(HDC dc) {
    TCanvas c;
    c.SetHandle(dc);
    TRect r(0, 0, Width(), Height());
    c.Brush()->SetColor(clBtnFace);
    // The fill also shows in the corner between the two bars, which neither they nor the client
    // area cover.
    c.FillRect(r);
    if (borderStyle_ == bsSingle && !ctl3D_) {
        Frame3D(&c, r, clWindowFrame, clWindowFrame, 1);
    } else if (borderStyle_ == bsSingle) {
        Frame3D(&c, r, clBtnShadow, clBtnHighlight, 1);
        // Frame3D shrinks the rectangle it is given, so this second frame lies inside the first.
        Frame3D(&c, r, cl3DDkShadow, cl3DLight, 1);
    }
}

// --- Painting -----------------------------------------------------------------------------------------

void TCustomGrid::Paint() {
    TCanvas* c = Canvas();
    const std::vector<Line> cols = VisibleCols(), rows = VisibleRows();
    const TRect clip = c->ClipRect();
    const int cw = ClientWidth(), chgt = ClientHeight();
    const bool focused = Focused();
    const TGridRect sel = Selection();
    // Silver lines would vanish on a silver grid, so they turn gray there.
    const TColor dataLine = ColorToRGB(Color()) == ColorToRGB(clSilver) ? clGray : clSilver;
    int right = 0, bottom = 0;
    // The end of the last visible column including its line, cut to the client width below. Lines
    // stop here and the filling of the empty area starts here.
    if (!cols.empty()) right = cols.back().pos + Extent(true, cols.back().index);
    if (!rows.empty()) bottom = rows.back().pos + Extent(false, rows.back().index);
    right = std::min(right, cw);
    bottom = std::min(bottom, chgt);

    // The lines: under fixed cells (or fixed rows or columns) black, else silver.
    auto fixedCol = [&](int i) { return i < fixedCols_; };
    auto fixedRow = [&](int i) { return i < fixedRows_; };
    int fixedBottom = std::min(bottom, FixedExtent(false)), fixedRight = std::min(right, FixedExtent(true));
    for (const Line& l : cols) {
        int lw = Extent(true, l.index) - l.size;
        if (lw <= 0) continue;
        int x = l.pos + l.size;
        if (fixedBottom > 0) {
            c->Brush()->SetColor(clBlack);
            c->FillRect(TRect(x, 0, x + lw, fixedBottom));
        }
        c->Brush()->SetColor(fixedCol(l.index) ? clBlack : dataLine);
        c->FillRect(TRect(x, fixedBottom, x + lw, bottom));
    }
    for (const Line& l : rows) {
        int lw = Extent(false, l.index) - l.size;
        if (lw <= 0) continue;
        int y = l.pos + l.size;
        if (fixedRight > 0) {
            c->Brush()->SetColor(clBlack);
            c->FillRect(TRect(0, y, fixedRight, y + lw));
        }
        c->Brush()->SetColor(fixedRow(l.index) ? clBlack : dataLine);
        c->FillRect(TRect(fixedRight, y, right, y + lw));
    }

    // The cells, rows top to bottom, each row left to right.
    for (const Line& r : rows) {
        // Cells outside the clip rectangle are skipped, so OnDrawCell is not raised for them.
        if (r.size <= 0 || r.pos >= clip.Bottom || r.pos + r.size <= clip.Top) continue;
        for (const Line& k : cols) {
            if (k.size <= 0 || k.pos >= clip.Right || k.pos + k.size <= clip.Left) continue;
            TRect cell(k.pos, r.pos, k.pos + k.size, r.pos + r.size);
            TGridDrawState state;
            bool fixed = fixedCol(k.index) || fixedRow(r.index);
            if (fixed) state << gdFixed;
            if (!fixed && focused && k.index == current_.X && r.index == current_.Y) state << gdFocused;
            if (!fixed && sel.Contains(k.index, r.index)) state << gdSelected;
            if (!fixed && options_.Contains(goRowSelect) && r.index == current_.Y) state << gdRowSelected;
            // The previous cell may have left the highlight text colour in the font, or a handler
            // may have changed it, so the grid's own font is put back before a cell is drawn.
            if (!(*c->Font() == *Font())) c->SetFont(Font());
            c->Brush()->SetStyle(bsSolid);
            if (fixed) {
                c->Brush()->SetColor(fixedColor_);
            } else if (state.Contains(gdSelected) &&
                       (!state.Contains(gdFocused) || options_.Contains(goDrawFocusSelected) ||
                        options_.Contains(goRowSelect))) {
                c->Brush()->SetColor(clHighlight);
                c->Font()->SetColor(clHighlightText);
            } else {
                c->Brush()->SetColor(Color());
            }
            if (defaultDrawing_) c->FillRect(cell);
            auto alive = AliveToken().lock();
            DrawCell(k.index, r.index, cell, state);
            if (!*alive) return;
            if (defaultDrawing_ && fixed && drawingStyle_ == gdsClassic) {
                TRect edge = cell;
                Frame3D(c, edge, clBtnHighlight, clBtnShadow, 1);
            }
            if (defaultDrawing_ && state.Contains(gdFocused) && !options_.Contains(goRowSelect)) c->DrawFocusRect(cell);
        }
    }
    // A selected row shows one focus frame over its data cells.
    if (defaultDrawing_ && focused && options_.Contains(goRowSelect)) {
        // Starts with the first visible data cell of the current row and grows to the right edge
        // of the last. If the row is scrolled away or there is none, it stays empty and no frame
        // is drawn.
        TRect rowRect;
        for (const Line& k : cols) {
            TRect cell = CellRect(k.index, current_.Y);
            if (fixedCol(k.index) || cell.IsEmpty()) continue;
            if (rowRect.IsEmpty()) rowRect = cell;
            else rowRect.Right = cell.Right;
        }
        if (!rowRect.IsEmpty()) c->DrawFocusRect(rowRect);
    }
    // Beyond the last cells: the grid's colour.
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    // The right strip takes the full height and the bottom strip ends where it begins, so the two
    // do not overlap.
    if (right < cw) c->FillRect(TRect(right, 0, cw, chgt));
    if (bottom < chgt) c->FillRect(TRect(0, bottom, right, chgt));
}

void TCustomGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    if (OnDrawCell && !InTeardown()) OnDrawCell(this, col, row, rect, state);
}

// --- Messages, mouse, keys, wheel ----------------------------------------------------------------------

void TCustomGrid::Dispatch(TMessage& m) {
    switch (m.Msg) {
        case WM_ERASEBKGND: m.Result = 1; return;  // the paint covers every pixel
        case WM_VSCROLL:
        case WM_HSCROLL:
            // The message carries the thumb position in 16 bits, and the cast reads it as a signed
            // number.
            ScrollMessage(m.Msg == WM_VSCROLL, LOWORD(m.WParam), static_cast<SHORT>(HIWORD(m.WParam)));
            m.Result = 0;
            return;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            TCustomControl::Dispatch(m);
            // The focused cell looks different with the focus.
            InvalidateRange(Selection());
            return;
        default: TCustomControl::Dispatch(m); return;
    }
}

// Turns a scroll code into a new top row or left column. Results beyond either end are fine, as
// SetTopLeft limits them, and codes not listed leave the position alone.
void TCustomGrid::ScrollMessage(bool vertical, WORD code, int pos) {
    const int fixed = vertical ? fixedRows_ : fixedCols_;
    const int top = vertical ? topLeft_.Y : topLeft_.X;
    const int page = std::max(1, vertical ? VisibleRowCount() : VisibleColCount());
    int to = top;
    switch (code) {
        case SB_LINEUP: to = top - 1; break;
        case SB_LINEDOWN: to = top + 1; break;
        case SB_PAGEUP: to = top - page; break;
        case SB_PAGEDOWN: to = top + page; break;
        case SB_THUMBPOSITION: to = vertical ? BarToTopRow(pos) : fixed + pos; break;
        case SB_THUMBTRACK:
            if (options_.Contains(goThumbTracking)) to = vertical ? BarToTopRow(pos) : fixed + pos;
            break;
        case SB_TOP: to = fixed; break;
        // MaxTopLeft asks whether columns are meant, hence the negation.
        case SB_BOTTOM: to = MaxTopLeft(!vertical); break;
        default: break;
    }
    if (vertical) SetTopLeft(topLeft_.X, to);
    else SetTopLeft(to, topLeft_.Y);
}

// Columns are sized from within the fixed rows and rows from within the fixed columns. The state
// must come in as normal, since it is tested after each loop to see whether a line was hit.
bool TCustomGrid::SizingAt(int x, int y, State& state, int& index) const {
    if (options_.Contains(goColSizing) && y < FixedExtent(false)) {
        for (const Line& l : VisibleCols()) {
            int edge = l.pos + l.size;
            // For a column at 0 with width 64 and a line of 1, the zone runs from x = 62 to 66.
            // The loop goes on after a hit, so where zones overlap the later column wins, which
            // lets a column of width 0 be pulled open again.
            if (x >= edge - kSizingMargin && x < edge + (Extent(true, l.index) - l.size) + kSizingMargin) {
                state = State::colSizing;
                index = l.index;
            }
        }
        if (state == State::colSizing) return true;
    }
    if (options_.Contains(goRowSizing) && x < FixedExtent(true)) {
        for (const Line& l : VisibleRows()) {
            int edge = l.pos + l.size;
            if (y >= edge - kSizingMargin && y < edge + (Extent(false, l.index) - l.size) + kSizingMargin) {
                state = State::rowSizing;
                index = l.index;
            }
        }
        if (state == State::rowSizing) return true;
    }
    return false;
}

void TCustomGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    auto alive = AliveToken().lock();
    // The grid takes the focus first, so that an editor losing it commits.
    if (CanFocus() && !Focused()) {
        SetFocus();
        if (!*alive) return;
    }
    // The second press of a double click neither moves the selection nor starts a drag, but it
    // still reaches the inherited MouseDown below.
    if (button == mbLeft && shift.Contains(ssDouble)) {
        TCustomControl::DblClick();
        if (!*alive) return;
    } else if (button == mbLeft) {
        State sizing = State::normal;
        int index = -1;
        if (SizingAt(x, y, sizing, index)) {
            state_ = sizing;
            sizingIndex_ = index;
            TRect cell = sizing == State::colSizing ? CellRect(index, 0) : CellRect(0, index);
            // The drag measures from the start of the column or row, so its size follows the
            // mouse: with a column starting at 65, the mouse at 150 makes it 85 wide.
            sizingOrigin_ = sizing == State::colSizing ? cell.Left : cell.Top;
            return;
        }
        TGridCoord cell = MouseCoord(x, y);
        if (cell.X >= fixedCols_ && cell.Y >= fixedRows_) {
            if (shift.Contains(ssShift) && options_.Contains(goRangeSelect)) MoveAnchor(cell.X, cell.Y);
            else MoveCurrent(cell.X, cell.Y, true, true);
            if (!*alive) return;
            // The release clicks either way; a drag stretches the selection only
            // from a cell the press was allowed to make current.
            state_ = State::selecting;
            // A refused move shows as a current cell that differs from the pressed one. Two cases
            // differ without a refusal: a Shift press moves just the anchor, and row select
            // changes the column, so there only the row counts.
            pressRefused_ = current_ != cell && !(shift.Contains(ssShift) && options_.Contains(goRangeSelect)) &&
                            !(options_.Contains(goRowSelect) && current_.Y == cell.Y);
        }
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomGrid::MouseMove(TShiftState shift, int x, int y) {
    auto alive = AliveToken().lock();
    switch (state_) {
        case State::selecting: {
            // Only a move onto another cell (another row, with row select)
            // moves the selection and asks OnSelectCell.
            TGridCoord cell = MouseCoord(x, y);
            const bool rangeSelect = options_.Contains(goRangeSelect);
            // The end of the selection that follows the mouse: the anchor with range select,
            // otherwise the current cell.
            const TGridCoord& end = rangeSelect ? anchor_ : current_;
            const bool moved = options_.Contains(goRowSelect) ? cell.Y != end.Y : cell != end;
            if (cell.X >= fixedCols_ && cell.Y >= fixedRows_ && moved) {
                if (!rangeSelect) MoveCurrent(cell.X, cell.Y, true, true);
                else if (!pressRefused_) MoveAnchor(cell.X, cell.Y);
            }
            break;
        }
        // Dragging stops at 0, because a negative width would hide the column.
        case State::colSizing: SetColWidths(sizingIndex_, std::max(0, x - sizingOrigin_)); break;
        case State::rowSizing: SetRowHeights(sizingIndex_, std::max(0, y - sizingOrigin_)); break;
        case State::normal: {
            State s = State::normal;
            int index = -1;
            TCursor cursor = Cursor();
            if (SizingAt(x, y, s, index)) cursor = s == State::colSizing ? crSizeWE : crSizeNS;
            ClientWidget()->setCursor(CursorShape(cursor));
            break;
        }
    }
    if (*alive) TCustomControl::MouseMove(shift, x, y);
}

void TCustomGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    auto alive = AliveToken().lock();
    State was = state_;
    // Reset before Click, so that a handler already finds the grid out of its drag.
    state_ = State::normal;
    if (was == State::selecting) {
        // The cell was followed by the moves; the release point is not looked
        // at again (a press that scrolled a cell into view has the next one under it).
        Click();
        if (!*alive) return;
    }
    TCustomControl::MouseUp(button, shift, x, y);
}

void TCustomGrid::KeyDown(WORD& key, TShiftState shift) {
    auto alive = AliveToken().lock();
    TCustomControl::KeyDown(key, shift);
    // The inherited method runs first; a key that is 0 afterwards has been used up, and the grid
    // leaves it alone.
    if (!*alive || key == 0) return;
    bool rowSelect = options_.Contains(goRowSelect);
    // The next shown row or column from `from` in a direction, held inside the data cells.
    auto step = [&](bool cols, int from, int by) {
        const int fixed = cols ? fixedCols_ : fixedRows_, count = cols ? ColCount() : RowCount();
        const std::vector<int>& sizes = cols ? colWidths_ : rowHeights_;
        int dir = by < 0 ? -1 : 1, at = from;
        // Hidden lines are passed over without being counted. From row 3 by 2 with row 4 hidden,
        // the result is row 6. When the data cells end first, the last shown line reached is
        // returned, or the starting one if there was none.
        for (int moved = 0, i = from + dir; i >= fixed && i < count && moved < std::abs(by); i += dir) {
            if (sizes[static_cast<size_t>(i)] < 0) continue;
            at = i;
            ++moved;
        }
        return at;
    };
    if (current_.X < 0 || current_.Y < 0) return;
    // With Shift and range select the keys move the anchor, otherwise the current cell.
    TGridCoord to = options_.Contains(goRangeSelect) && shift.Contains(ssShift) ? anchor_ : current_;
    const int page = std::max(1, VisibleRowCount());
    bool ctrl = shift.Contains(ssCtrl);
    switch (key) {
        case VK_UP: to.Y = step(false, to.Y, -1); break;
        case VK_DOWN: to.Y = step(false, to.Y, 1); break;
        case VK_LEFT:
            if (!rowSelect) to.X = step(true, to.X, -1);
            break;
        case VK_RIGHT:
            if (!rowSelect) to.X = step(true, to.X, 1);
            break;
        case VK_PRIOR: to.Y = step(false, to.Y, -page); break;
        case VK_NEXT: to.Y = step(false, to.Y, page); break;
        case VK_HOME:
            // Asking for as many steps as there are rows reaches the first shown data row, since
            // step stops at the edge.
            if (ctrl) to.Y = step(false, to.Y, -RowCount());
            else if (!rowSelect) to.X = step(true, to.X, -ColCount());
            break;
        case VK_END:
            if (ctrl) to.Y = step(false, to.Y, RowCount());
            else if (!rowSelect) to.X = step(true, to.X, ColCount());
            break;
        default: return;
    }
    if (options_.Contains(goRangeSelect) && shift.Contains(ssShift)) {
        if (to != anchor_) MoveAnchor(to.X, to.Y);
        return;
    }
    if (to != current_) FocusCell(to.X, to.Y, true);
}

// The wheel moves the current row by one instead of scrolling the view, so it passes through
// OnSelectCell and Click like a key press. True is returned even at the last row, so the wheel
// counts as handled there too.
bool TCustomGrid::DoMouseWheelDown(TShiftState shift, TPoint mousePos) {
    if (TCustomControl::DoMouseWheelDown(shift, mousePos)) return true;
    if (current_.Y >= 0 && current_.Y < RowCount() - 1) SetRow(current_.Y + 1);
    return true;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState shift, TPoint mousePos) {
    if (TCustomControl::DoMouseWheelUp(shift, mousePos)) return true;
    if (current_.Y > fixedRows_) SetRow(current_.Y - 1);
    return true;
}

// --- String grid ----------------------------------------------------------------------------------

TStringGrid::TStringGrid(TComponent* owner) : TDrawGrid(owner) { SizeChanged(0, 0); }

// Rebuilds the storage, which holds the cells row by row, stride_ cells to a row. The old shape is
// taken from stride_ and cells_, not from the arguments, which is why the constructor can pass
// zeros. Growing from three to four columns moves cell (1, 1) from index 4 to 5. Cells outside the
// new counts are dropped with their text and object.
void TStringGrid::SizeChanged(int oldColCount, int oldRowCount) {
    const int cols = ColCount(), rows = RowCount();
    if (cols == stride_ && static_cast<int>(cells_.size()) == cols * rows) return;
    std::vector<Cell> next(static_cast<size_t>(cols) * static_cast<size_t>(rows));
    const int keepCols = std::min(cols, stride_),
              keepRows = std::min(rows, stride_ ? static_cast<int>(cells_.size()) / stride_ : 0);
    for (int r = 0; r < keepRows; ++r)
        for (int c = 0; c < keepCols; ++c)
            next[static_cast<size_t>(r * cols + c)] = std::move(cells_[static_cast<size_t>(r * stride_ + c)]);
    cells_ = std::move(next);
    stride_ = cols;
    (void)oldColCount;
    (void)oldRowCount;
}

UnicodeString TStringGrid::Cells(int col, int row) const {
    return Valid(col, row) ? cells_[static_cast<size_t>(row * stride_ + col)].text : UnicodeString();
}

void TStringGrid::SetCells(int col, int row, const UnicodeString& text) {
    if (!Valid(col, row)) return;
    UnicodeString& cell = cells_[static_cast<size_t>(row * stride_ + col)].text;
    // Setting the same text again causes no repaint, so a program may refresh a whole grid
    // cheaply.
    if (cell == text) return;
    cell = text;
    InvalidateCell(col, row);
}

void* TStringGrid::Objects(int col, int row) const {
    return Valid(col, row) ? cells_[static_cast<size_t>(row * stride_ + col)].object : nullptr;
}

void TStringGrid::SetObjects(int col, int row, void* object) {
    // Objects are not drawn, so nothing is repainted. The grid just keeps the pointer: replacing
    // it does not delete the old object.
    if (Valid(col, row)) cells_[static_cast<size_t>(row * stride_ + col)].object = object;
}

void TStringGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    if (DefaultDrawing()) {
        // The index is used without a Valid test. Paint passes visible cells, and SizeChanged has
        // fitted the storage to the counts before that.
        const UnicodeString& text = cells_[static_cast<size_t>(row * stride_ + col)].text;
        if (!text.IsEmpty()) {
            // The grid has just filled the cell with this brush: the text goes on top.
            TBrush* brush = Canvas()->Brush();
            TBrushStyle style = brush->Style();
            // A clear brush keeps TextRect from filling the cell again behind the text. The style
            // is put back afterwards for the handler called below.
            brush->SetStyle(bsClear);
            Canvas()->TextRect(rect, rect.Left + 2, rect.Top + 2, text);
            brush->SetStyle(style);
        }
    }
    // Called after the text is drawn, so OnDrawCell can paint over it. Without default drawing the
    // handler alone supplies the content.
    TDrawGrid::DrawCell(col, row, rect, state);
}
