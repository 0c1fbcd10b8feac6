// Paint boxes, panels and timers of the class library.
#pragma once

#include <memory>

#include "Controls.h"

// A windowless area that its owner paints in OnPaint.
class TPaintBox : public TGraphicControl {
public:
    explicit TPaintBox(TComponent* owner);
    TNotifyEvent OnPaint;

protected:
    void Paint() override;
};

// Draws a raised or lowered frame `width` pixels wide inside `rect` and
// shrinks `rect` by it: top and left edges in `topColor`, bottom and right in
// `bottomColor`.
void Frame3D(TCanvas* canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);

// A windowed area with bevels and a centred caption.
class TCustomPanel : public TCustomControl {
public:
    explicit TCustomPanel(TComponent* owner);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut b);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut b);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle s);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    bool ParentBackground = false;

protected:
    TCustomPanel(TComponent* owner, TWidgetHostBase* host);
    void Paint() override;
    void AdjustClientRect(TRect& rect) override;

private:
    void Init();
    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    TBorderStyle borderStyle_ = bsNone;
    int borderWidth_ = 0;
    TAlignment alignment_ = taCenter;
};

class TPanel : public TCustomPanel {
public:
    explicit TPanel(TComponent* owner) : TCustomPanel(owner) {}
};

// A timer ticks on the UI thread every Interval milliseconds while Enabled;
// an interval of 0 does not tick. Enabled and Interval may be changed from
// any thread: the change is carried out on the UI thread, where it restarts
// the interval.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;
    bool Enabled() const;
    void SetEnabled(bool v);
    unsigned Interval() const;
    void SetInterval(unsigned ms);

    TNotifyEvent OnTimer;

    // Shared with the Qt timer on the UI thread, so that a change queued from
    // another thread finds nothing once the timer is gone.
    struct State;

protected:
    virtual void Timer();

private:
    std::shared_ptr<State> state_;
};
