/*
 * Builds the controls of the patch grids and carries their painting, dot cells and scrolling. The
 * Make functions create controls that the frame owns and parents; the static Draw helpers and Line
 * paint on the grid's canvas. A cell's text is the routing state itself, so HasDot, ToggleDot and
 * ClearDot need no other store. WheelScroll and BarScroll move the grid by messages and leave
 * ScrollPos as the starting point of the next move.
 */
#include "Patchgrid.h"

#include <algorithm>

#include "Dialogstyle.h"
#include "Slideframe.h"

const char16_t* const kDotText = u"\u25CF";

namespace {

constexpr TColor kArrowGround = static_cast<TColor>(RGB(64, 64, 64));
constexpr TColor kArrowFill = static_cast<TColor>(RGB(160, 160, 164));
constexpr TColor kArrowOutline = static_cast<TColor>(RGB(32, 32, 32));

// The corner arrows, in a 112 x 40 (or 115 x 40) picture: a bent shaft of
// eight pixels with a head of twenty.
std::vector<TPoint> ArrowPoints(int w, int h, bool risingRight) {
    if (risingRight) {
        // Up from the lower left, then right to a head at the right edge.
        const int x0 = 14, yTop = 10, head = 20;
        // The points run round the outline and Polygon joins the last to the first. At 112 x 40
        // the shaft spans x 14 to 22 and the head x 92 to 109, y 3 to 25, with its tip at y 14,
        // halfway down the shaft's band of 10 to 18.
        return {{x0, h - 3},          {x0, yTop},         {w - head, yTop},
                {w - head, yTop - 7}, {w - 3, yTop + 4},  {w - head, yTop + 15},
                {w - head, yTop + 8}, {x0 + 8, yTop + 8}, {x0 + 8, h - 3}};
    }
    // Left along the top from the right edge, then down to a head at the lower left.
    const int xShaft = 14, yTop = 6, head = 16;
    // At a height of 40 the head starts at y 24 and spans x 6 to 30; its tip at 18,38 lies under
    // the middle of the shaft (x 14 to 22).
    return {{w - 3, yTop},          {xShaft, yTop},         {xShaft, h - head},
            {xShaft - 8, h - head}, {xShaft + 4, h - 2},    {xShaft + 16, h - head},
            {xShaft + 8, h - head}, {xShaft + 8, yTop + 8}, {w - 3, yTop + 8}};
}

}  // namespace

TPatchGridFrame::TPatchGridFrame(TComponent* owner, const char* name, int width, int height) : TFrame(owner) {
    Name = name;
    SetBounds(0, 0, width, height);
    DoubleBuffered = true;
    SetColor(kFrameColor);
    StyleFont(*this, 11);
    Margins()->SetLeft(20);
}

TStaticText* TPatchGridFrame::MakeCaption(const char* name, int left, int width, const UnicodeString& caption) {
    auto* t = new TStaticText(this);
    t->Name = name;
    t->SetParent(this);
    // Comes before the caption is set, as an auto-sized text would shrink the bar to its words.
    t->SetAutoSize(false);
    t->SetBounds(left, 1, width, 20);
    t->SetBevelInner(bvSpace);
    t->SetBevelOuter(bvSpace);
    t->SetBorderStyle(sbsSingle);
    t->SetTransparent(false);
    t->SetColor(kFrameTitleColor);
    t->Font()->SetName("Tahoma");
    t->Font()->SetHeight(-13);
    t->Font()->SetColor(clBlack);
    t->SetCaption(caption);
    return t;
}

TStringGrid* TPatchGridFrame::MakeGrid(const char* name, int width, int height, int cols, int rows, int fixedCols,
                                       TGridOptions options) {
    auto* g = new TStringGrid(this);
    g->Name = name;
    g->SetParent(this);
    g->SetBounds(5, 22, width, height);
    g->SetColCount(cols);
    g->SetRowCount(rows);
    g->SetFixedCols(fixedCols);
    g->SetFixedRows(2);
    // With default drawing off the grid paints no cell content, so a frame's draw handler has to
    // fill each cell, fixed ones included.
    g->SetDefaultDrawing(false);
    g->SetDrawingStyle(gdsClassic);
    g->SetFixedColor(kGridFixedColor);
    g->SetColor(clWhite);
    g->SetScrollBars(ssNone);
    g->SetCtl3D(false);
    g->SetOptions(options);
    g->SetShowHint(false);
    g->Font()->SetName("Tahoma");
    return g;
}

TImage* TPatchGridFrame::MakeCornerImage(int width, int height, TArrow arrow) {
    auto* image = new TImage(this);
    image->Name = "Image1";
    image->SetParent(this);
    image->SetBounds(5, 22, 20, 20);
    // Stays hidden: the image only keeps the bitmap that DrawCorner stretches into the header
    // corner.
    image->SetVisible(false);
    TBitmap* b = image->Picture()->Bitmap();
    b->SetSize(width, height);
    TCanvas* c = b->Canvas();
    const bool rising = arrow == TArrow::RisingRight;
    c->Brush()->SetColor(rising ? kFrameColor : kArrowGround);
    c->FillRect(TRect(0, 0, width, height));
    c->Brush()->SetColor(kArrowFill);
    c->Pen()->SetColor(rising ? kArrowFill : kArrowOutline);
    c->Polygon(ArrowPoints(width, height, rising));
    return image;
}

TScrollBar* TPatchGridFrame::MakeScrollBar(int left, int top, int height, int max, int page) {
    auto* bar = new TScrollBar(this);
    bar->Name = "ScrollBarV";
    bar->SetParent(this);
    bar->SetKind(sbVertical);
    bar->SetBounds(left, top, 14, height);
    bar->SetMax(max);
    bar->SetPageSize(page);
    bar->SetVisible(false);
    return bar;
}

// The message is handled before SendMessage returns, so a frame must have set its hover texts
// before it calls this. An owner that is not a THv470PatchHost ends the call quietly.
void TPatchGridFrame::SendHover(LPARAM lParam) {
    auto* host = dynamic_cast<THv470PatchHost*>(Owner());
    TForm* main = host ? host->GetMainForm() : nullptr;
    if (main) SendMessage(main->Handle(), WM_PATCH_HOVER, 0, lParam);
}

void TPatchGridFrame::DrawFixedText(TStringGrid* grid, const TRect& r, bool centred, int x, int y,
                                    const UnicodeString& text) {
    TCanvas* c = grid->Canvas();
    c->Brush()->SetColor(grid->FixedColor());
    c->Brush()->SetStyle(bsSolid);
    c->Font()->SetName("Tahoma");
    c->Font()->SetHeight(grid->Font()->Height());
    c->Font()->SetColor(grid->Font()->Color());
    // The alignment belongs to the device context and decides what x means. It is put back to left
    // below, or later text on this canvas would be centred on its x.
    SetTextAlign(c->Handle(), centred ? TA_CENTER : TA_LEFT);
    c->TextRect(r, x, y, text);
    SetTextAlign(c->Handle(), TA_LEFT);
}

void TPatchGridFrame::DrawDotCell(TStringGrid* grid, const TRect& r, const UnicodeString& text) {
    TCanvas* c = grid->Canvas();
    c->Brush()->SetColor(grid->Color());
    c->Brush()->SetStyle(bsSolid);
    c->Font()->SetName("Tahoma");
    // The font is taller than the row so that the dot fills the cell: a row of 20 gets a height of
    // 32, starts 8 above the top, and TextRect clips what sticks out.
    c->Font()->SetHeight(r.Height() + 12);
    c->Font()->SetColor(clBlack);
    SetTextAlign(c->Handle(), TA_CENTER);
    c->TextRect(r, (r.Left + r.Right) / 2 + 1, r.Top - 8, text);
    SetTextAlign(c->Handle(), TA_LEFT);
}

void TPatchGridFrame::Line(TCanvas* c, int x1, int y1, int x2, int y2) {
    c->Pen()->SetColor(clBlack);
    c->Pen()->SetWidth(1);
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
}

void TPatchGridFrame::DrawCorner(TStringGrid* grid, TImage* image, TRect r) {
    TCanvas* c = grid->Canvas();
    c->Brush()->SetColor(grid->FixedColor());
    c->FillRect(r);
    c->StretchDraw(r, image->Picture()->Graphic());
}

bool TPatchGridFrame::ToggleDot(TStringGrid* grid, int col, int row) {
    const bool on = !HasDot(grid, col, row);
    grid->SetCells(col, row, on ? UnicodeString(kDotText) : UnicodeString());
    return on;
}

bool TPatchGridFrame::ClearDot(TStringGrid* grid, int col, int row) {
    if (!HasDot(grid, col, row)) return false;
    grid->SetCells(col, row, UnicodeString());
    return true;
}

void TPatchGridFrame::WheelScroll(TStringGrid* grid, TScrollBar* bar, bool down, int maxPos) {
    if (!bar->Visible()) return;
    const int pos = bar->Position();
    if (down ? pos >= maxPos : pos <= 0) return;
    bar->SetPosition(pos + (down ? 1 : -1));
    SendMessage(grid->Handle(), WM_VSCROLL, down ? SB_LINEDOWN : SB_LINEUP, 0);
    // An lParam of 0 puts this release at 0,0, so a mouse-up handler must expect one that follows
    // no press.
    SendMessage(grid->Handle(), WM_LBUTTONUP, 0, 0);
    ScrollPos = bar->Position();
}

void TPatchGridFrame::BarScroll(TStringGrid* grid, TScrollBar* bar, TScrollCode code, int pos, int maxPos) {
    switch (code) {
        // Both page steps ignore the incoming pos and overwrite it, so that ScrollPos below
        // records the end reached.
        case scPageUp:
            bar->SetPosition(0);
            pos = 0;
            SendMessage(grid->Handle(), WM_VSCROLL, SB_PAGEUP, 0);
            break;
        case scPageDown:
            bar->SetPosition(maxPos);
            pos = maxPos;
            SendMessage(grid->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
            break;
        case scLineUp:
        case scLineDown:
        case scTrack: {
            // From ScrollPos 2, a pos of 5 sends three line-downs and a pos of 0 two line-ups; an
            // equal pos sends none.
            const int lines = pos - ScrollPos;
            const WPARAM kind = lines < 0 ? SB_LINEUP : SB_LINEDOWN;
            for (int i = 0; i < std::abs(lines); ++i) SendMessage(grid->Handle(), WM_VSCROLL, kind, 0);
            break;
        }
        default: return;  // the end position, top, bottom and end of scrolling
    }
    SendMessage(grid->Handle(), WM_LBUTTONUP, 0, 0);
    // Written last, since the line count above needs the old value. It takes pos and not the bar's
    // Position, which a scroll bar updates only after its scroll event.
    ScrollPos = pos;
}
