// What the option and library frames share: they are attached to a parent at
// a place, slide open downwards by growing their height in eight steps of a
// 4 ms timer, slide closed by shrinking it, and can be hidden at once.
//
// Slide states: idle (0) -> Open -> opening (1) -> full height -> idle;
// idle or opening -> Close -> closing (2) -> height 0 -> idle and invisible;
// any state -> Hide -> idle, invisible, height 0, timer off. Open while
// closing and Close while opening turn the slide round at the height reached.
#pragma once

#include "Consolecolor.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Hvframe.h"
#include "StdCtrls.h"

class TSlideFrame : public TFrame, public IHvFrame {
public:
    explicit TSlideFrame(TComponent* owner);

    // 0 idle, 1 opening, 2 closing.
    int SlideState = 0;
    // The height an opening slide ends at; each step is an eighth of it.
    int FullHeight = 0;
    // Designed disabled with interval 0; its tick is OpenTimerTimer.
    TTimer* OpenTimer;
    // The interval of a running slide, in milliseconds.
    static constexpr unsigned kSlideIntervalMs = 4;

    TControl* FrameControl() override { return this; }
    // Visible and enabled, in front of its siblings, sliding open.
    void Open() override;
    // Sliding closed; the visibility changes when the height reaches 0.
    void Close() override;
    // Invisible at once, height 0, idle, timer off.
    void Hide() override;
    // One slide step.
    void OpenTimerTimer(TObject* Sender);

protected:
    // The first steps of every attach: the place taken in the coordinates of
    // a scrolled parent's contents (a scroll box's scroll positions are
    // subtracted), the parent set, the frame hidden and placed at left, top.
    void PlaceOn(TWinControl* parent, int left, int top);
    // The timer at interval 0 and disabled.
    void StopTimer();
    // A new static text at the bottom of the frame: the frame's title bar.
    TStaticText* MakeTitle(const char* name, int height, const UnicodeString& caption, TColor fontColor);
    // A new panel filling the frame above the title.
    TPanel* MakeClientPanel(const char* name);
    // A new label on `parent` at left, top in Tahoma -13 silver.
    TLabel* MakeLabel(TWinControl* parent, const UnicodeString& name, int left, int top, int width, int height,
                      const UnicodeString& caption);
    // Runs when an opening slide has reached the full height.
    virtual void SlideOpened() {}
};

// The colours of the frames (red, green, blue).
inline constexpr TColor kFrameColor = kConsoleColor;
inline constexpr TColor kFrameTitleColor = kTitleGrey;
inline constexpr TColor kFrameButtonColor = kSlateColor;
inline constexpr TColor kFrameOrange = kConsoleOrange;
