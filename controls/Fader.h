// The vertical fader: a knob bitmap that slides over a scale bitmap, with a
// thin data bar beside it. Position maps linearly onto the knob's travel; the
// operator drags the knob with the left button (Ctrl alone: ten times finer),
// jumps to Ref or Min by holding Home or End (or Ctrl+Shift, Ctrl+Alt) while
// pressing it, and every change the operator makes is reported by OnChange.
// A position set by program raises nothing.
#pragma once

#include <memory>

#include "Controlevents.h"
#include "Hvgraphiccontrol.h"

class TFader : public THvGraphicControl {
public:
    explicit TFader(TComponent* owner);
    TFader(TComponent* owner, unsigned char simpleMode);
    ~TFader() override;

    void MakeCmpImg() override;

    int Min() const { return min_; }
    // Ignored unless below Max.
    void SetMin(int v);
    int Max() const { return max_; }
    // Ignored unless above Min.
    void SetMax(int v);
    int Position() const { return position_; }
    // Ignored outside Min..Max; never raises OnChange.
    void SetPosition(int v);
    // Not owned; the control takes the bitmap's size.
    void SetKnobGlyph(TBitmap* glyph);
    void SetScaleGlyph(TBitmap* glyph);
    bool KnobShow() const { return knobShow_; }
    void SetKnobShow(bool v);
    TColor DataBarColor() const { return dataBarColor_; }
    void SetDataBarColor(TColor c);
    int Ref() const { return ref_; }
    void SetRef(int v);
    float Response() const { return response_; }
    // 0 counts as 1.0; no redraw.
    void SetResponse(float v);
    int KnobX() const { return knobX_; }
    void SetKnobX(int v);
    // The knob's travel in pixels between Max and Min.
    int FaderLevel() const { return faderLevel_; }
    void SetFaderLevel(int v);
    // The knob top at Max; a plain field (no redraw).
    THvFaceField<int> TopMargin{this, 2};
    int DataBarLeft() const { return dataBar_.Left; }
    void SetDataBarLeft(int v);
    int DataBarTop() const { return dataBar_.Top; }
    void SetDataBarTop(int v);
    int DataBarRight() const { return dataBar_.Right; }
    void SetDataBarRight(int v);
    int DataBarBottom() const { return dataBar_.Bottom; }
    void SetDataBarBottom(int v);
    int DataBarRef() const { return dataBarRef_; }
    void SetDataBarRef(int v);
    // Held for owners; the fader does not read it.
    unsigned char SimpleMode() const { return simpleMode_; }
    // True once the knob moved in the current drag.
    bool FaderMoving() const { return faderMoving_; }
    // Where the knob was placed last (its top-left corner).
    TPoint KnobPlace() const { return TPoint(knobLeft_, knobTop_); }

    TPositionChangeEvent OnChange;
    THvBaseEvent OnFaderMouseDown;
    THvBaseEvent OnKnobMouseDown;
    THvBaseEvent OnKnobMouseUp;
    THvBaseEvent OnKnobMouseMove;
    // Published for owners; the fader never raises them.
    THvBaseEvent OnPtnMouseDown;
    THvBaseEvent OnPtnMouseUp;
    THvBaseEvent OnPtnMouseMove;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void ColorChanged() override { Redraw(); }

private:
    void Init(unsigned char simpleMode);
    void Redraw();
    void PlaceKnob();
    // Whether back_ is the face under the bar and the knob as it is to be drawn now.
    bool BackCurrent() const;
    // The top row of the data bar at a position.
    int BarTopAt(int position) const;
    // What the position moves on the face: the knob where it was last
    // placed and the end of the data bar.
    TRect MovingPart() const;
    bool HitKnob(int x, int y);
    void Raise(const THvBaseEvent& event);
    // A jump on a knob press: to the target (when inside the range) and
    // reported to the owner.
    void Jump(int target);
    void EndDrag();
    template <class T>
    void Store(T& field, T value);

    int min_ = 0;
    int max_ = 120;
    int position_ = 0;
    TBitmap* knobGlyph_ = nullptr;
    TBitmap* scaleGlyph_ = nullptr;
    bool knobShow_ = false;
    TColor dataBarColor_ = clBlack;
    int ref_ = 95;
    float response_ = 1.0f;
    int knobX_ = 1;
    int faderLevel_ = 120;
    TRect dataBar_{9, 14, 14, 144};
    int dataBarRef_ = 0;
    unsigned char simpleMode_ = 1;
    bool faderMoving_ = false;

    int dragX_ = 0;
    int dragY_ = 0;
    int dragAccumulator_ = 0;
    int knobLeft_ = 0;
    int knobTop_ = 0;
    bool dragging_ = false;
    // The face under the data bar and the knob: the colour with the scale
    // over it, kept while the size, the colour and the scale's pixels stay
    // (the scale is drawn honouring its colour key, which is dear).
    std::unique_ptr<TBitmap> back_;
    TColor backColor_ = clNone;
    qint64 backScale_ = 0;
    // While a move redraws its part of the face (SetPosition): that part;
    // empty, the whole face.
    TRect redrawPart_;
};
