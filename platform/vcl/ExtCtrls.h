// Paint boxes, panels and timers of the class library.
#pragma once

#include <memory>

#include "Controls.h"
#include "StdCtrls.h"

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

// --- Image -------------------------------------------------------------------------------------
// A windowless picture: drawn at the top left, centred (Center) or scaled to
// the control (Stretch, keeping its proportions with Proportional); a
// Transparent picture leaves the pixels of its transparent colour showing
// what lies under it. AutoSize fits the control to the picture.
class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;
    TPicture* Picture() { return &picture_; }
    void SetPicture(TPicture* picture) { picture_.Assign(picture); }
    // The picture's own canvas (a bitmap of the control's size is made when
    // the picture is empty).
    TCanvas* Canvas();
    bool Center() const { return center_; }
    void SetCenter(bool v);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool v);
    bool Proportional() const { return proportional_; }
    void SetProportional(bool v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    void SetAutoSize(bool v) override;
    // Where the picture is drawn in the control.
    TRect DestRect() const;

protected:
    void Paint() override;

private:
    void PictureChanged();
    TPicture picture_;
    bool center_ = false;
    bool stretch_ = false;
    bool proportional_ = false;
    bool transparent_ = false;
};

// --- Shape ---------------------------------------------------------------------------------------
enum class TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
using enum TShapeType;

// A windowless figure drawn with its Pen and filled with its Brush; a change
// of either repaints it.
class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* owner);
    ~TShape() override;
    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType s);
    TPen* Pen() { return &pen_; }
    TBrush* Brush() { return &brush_; }

protected:
    void Paint() override;

private:
    TShapeType shape_ = stRectangle;
    TPen pen_;
    TBrush brush_;
};

// --- Bevel ---------------------------------------------------------------------------------------
enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
using enum TBevelShape;
enum class TBevelStyle { bsLowered, bsRaised };
using enum TBevelStyle;

// A windowless etched box, frame or line.
class TBevel : public TGraphicControl {
public:
    explicit TBevel(TComponent* owner);
    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape s);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle s);

protected:
    void Paint() override;

private:
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

// --- Labeled edit --------------------------------------------------------------------------------
enum class TLabelPosition { lpAbove, lpBelow, lpLeft, lpRight };
using enum TLabelPosition;

// The label of a labeled edit: it goes where the edit goes.
class TBoundLabel : public TCustomLabel {
public:
    explicit TBoundLabel(TComponent* owner) : TCustomLabel(owner) {}
};

// An edit box with its own label beside it (above by default, LabelSpacing
// pixels away); the label follows the edit's parent, place, visibility and
// enabling, and goes with the edit.
class TLabeledEdit : public TCustomEdit {
public:
    explicit TLabeledEdit(TComponent* owner);
    TBoundLabel* EditLabel() const { return label_; }
    TLabelPosition LabelPosition() const { return labelPosition_; }
    void SetLabelPosition(TLabelPosition p);
    int LabelSpacing() const { return labelSpacing_; }
    void SetLabelSpacing(int s);
    void SetBounds(int left, int top, int width, int height) override;
    void SetParent(TWinControl* parent) override;

protected:
    void VisibleChanged() override;
    void EnabledChanged() override;

private:
    void PlaceLabel();
    TBoundLabel* label_;
    TLabelPosition labelPosition_ = lpAbove;
    int labelSpacing_ = 3;
};
