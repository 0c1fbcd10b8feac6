// What the three patch grids (input, insertion, output) share: the dark frame
// with its grey caption bars, the owner-drawn string grid at 5,22, the corner
// arrow picture, the dot cells and the hover message to the main window, and
// the scrolling by the wheel and the (hidden) scroll bar.
//
// A grid's cells are its only copy of what it shows: a routing cell holds
// "●" or the empty text. The frames never write the data store (but for the
// insertion grid's confirmed clearing); every edit goes out as an event that
// the owner binds, raised only when assigned.
#pragma once

#include "Consolecolor.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Grids.h"
#include "Patchhost.h"
#include "StdCtrls.h"

// The message a patch grid sends (not posts) to its page's main window when
// the pointer moves over it; the receiver reads the frame's hover texts.
constexpr UINT WM_PATCH_HOVER = 9000;

// The text of a set routing cell.
extern const char16_t* const kDotText;

class TPatchGridFrame : public TFrame, public IPatchFrame {
public:
    TWinControl* FrameControl() override { return this; }

    // Editing allowed (the user's right for the page, read by UpdatePermit).
    bool Permitted = true;
    // The last cell the grid tried to select lay in the editable area.
    bool CellPicked = false;

protected:
    // The frame at 0,0 with the frames' colour, Tahoma -11 and a left margin of 20.
    TPatchGridFrame(TComponent* owner, const char* name, int width, int height);

    // A grey caption bar at left,1, 20 high, black Tahoma -13.
    TStaticText* MakeCaption(const char* name, int left, int width, const UnicodeString& caption);
    // The string grid at 5,22, drawn wholly by the frame: fixed colour
    // 72,76,82, white cells, grid lines, no scroll bars; the counts set.
    TStringGrid* MakeGrid(const char* name, int width, int height, int cols, int rows, int fixedCols,
                          TGridOptions options);
    // The hidden corner picture at 5,22: an arrow drawn on a bitmap.
    enum class TArrow { RisingRight, LeftThenDown };
    TImage* MakeCornerImage(int width, int height, TArrow arrow);
    // A hidden vertical scroll bar with positions 0 to max - page + 1.
    TScrollBar* MakeScrollBar(int left, int top, int height, int max, int page);

    // Sends WM_PATCH_HOVER with lParam to the main window of the page that
    // hosts the frame; nothing when there is none.
    void SendHover(LPARAM lParam);

    // A fixed cell's text, clipped and opaque on the fixed colour, in the
    // grid font (x is the text's centre when centred).
    static void DrawFixedText(TStringGrid* grid, const TRect& r, bool centred, int x, int y, const UnicodeString& text);
    // A dot cell: white, the dot in black Tahoma of the row's height + 12,
    // centred one pixel right of the middle, 8 pixels above the top.
    static void DrawDotCell(TStringGrid* grid, const TRect& r, const UnicodeString& text);
    // A one-pixel black line from x1,y1 to x2,y2, end excluded.
    static void Line(TCanvas* c, int x1, int y1, int x2, int y2);
    // Paints the corner picture over the header corner.
    static void DrawCorner(TStringGrid* grid, TImage* image, TRect r);

    // Sets a dot on an empty cell or clears a dotted one; true when it now
    // shows a dot.
    static bool ToggleDot(TStringGrid* grid, int col, int row);
    // Clears a dotted cell; false (and nothing changed) on an empty one.
    static bool ClearDot(TStringGrid* grid, int col, int row);
    static bool HasDot(const TStringGrid* grid, int col, int row) { return !grid->Cells(col, row).IsEmpty(); }

    // The wheel while the scroll bar shows: one line down (or up) within
    // 0..maxPos, then a button-up, and ScrollPos follows the bar.
    void WheelScroll(TStringGrid* grid, TScrollBar* bar, bool down, int maxPos);
    // The bar's own scroll: page jumps to the ends, lines and the thumb move
    // the grid by the bar's difference from ScrollPos.
    void BarScroll(TStringGrid* grid, TScrollBar* bar, TScrollCode code, int pos, int maxPos);

public:
    // The scroll bar position last applied to the grid.
    int ScrollPos = 0;
};

// The colours of the grids (red, green, blue).
inline constexpr TColor kGridFixedColor = kSlateColor;
inline constexpr TColor kGridCream = static_cast<TColor>(RGB(255, 251, 240));
