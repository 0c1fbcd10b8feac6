// The rotary knob: a knob bitmap whose pure-red groove lets a coloured value
// arc (or a pointer) painted behind it show through, over a 300-degree sweep
// from the lower left over the top to the lower right. The operator drags it
// with the left button (vertically, or horizontally with Direction 1; with
// Adjustable, Ctrl makes it 200 times finer) and OnChange reports each new
// position; a position set by program raises nothing. The knob paints nothing
// on the screen itself: it is seen in its parent's composited image.
#pragma once

#include <memory>

#include "Controlevents.h"
#include "Hvgraphiccontrol.h"

// The knob bitmaps; every value but None names a bitmap resource.
enum class TKnobImage : int {
    None,
    kRed,
    kRedL,
    kBlue,
    kBlueL,
    kWhite,
    kGray,
    kGrayL,
    kOrange,
    kGraySmall,
    kGreen,
    kGreenL,
    kGreenR,
};

// The resource name of a knob bitmap; empty for None and unknown values.
const char* KnobImageName(TKnobImage image);
// Every knob bitmap.
inline constexpr TKnobImage kKnobImages[] = {
    TKnobImage::kRed,       TKnobImage::kRedL,  TKnobImage::kBlue,   TKnobImage::kBlueL,
    TKnobImage::kWhite,     TKnobImage::kGray,  TKnobImage::kGrayL,  TKnobImage::kOrange,
    TKnobImage::kGraySmall, TKnobImage::kGreen, TKnobImage::kGreenL, TKnobImage::kGreenR,
};
// Loads a knob bitmap's pixels once, ahead of the first knob that shows it
// (the bitmaps are pictures made as they are first loaded): a knob given the
// image later only copies them, and shows what it would have shown loading
// them itself. UI thread only.
void PrepareKnobImage(TKnobImage image);

class TKnobEdit : public THvGraphicControl {
public:
    explicit TKnobEdit(TComponent* owner);
    TKnobEdit(TComponent* owner, unsigned char simpleMode);
    ~TKnobEdit() override;

    virtual void SetKnobImage(TKnobImage value);
    void MakeCmpImg() override;

    int Min() const { return min_; }
    // Raises Position and Ref to the new Min when below it.
    void SetMin(int v);
    int Max() const { return max_; }
    // Lowers Position and Ref to the new Max when above it.
    void SetMax(int v);
    int Position() const { return position_; }
    // Clamped to Min..Max; never raises OnChange.
    void SetPosition(int v);
    int Ref() const { return ref_; }
    void SetRef(int v);
    TKnobImage KnobImage() const { return image_; }
    TColor UpperColor() const { return upperColor_; }
    void SetUpperColor(TColor c);
    TColor LowerColor() const { return lowerColor_; }
    void SetLowerColor(TColor c);
    TColor StartColor() const { return startColor_; }
    void SetStartColor(TColor c);
    int Nominal() const { return nominal_; }
    void SetNominal(int v) { nominal_ = v; }
    float Response() const { return response_; }
    // 0 counts as 1.0; no redraw.
    void SetResponse(float v);
    // Indicator style 0 to 3; other values are refused.
    int Type() const { return type_; }
    void SetType(int v);
    // 0 drags vertically, 1 horizontally; other values are refused.
    int Direction() const { return direction_; }
    void SetDirection(int v);
    bool Adjustable = false;
    // Held for owners; the knob does not read it.
    unsigned char SimpleMode() const { return simpleMode_; }
    // The ends of the last indicator as offsets from the knob's centre.
    TPoint IndicatorPoint1() const { return TPoint(p1x_, p1y_); }
    TPoint IndicatorPoint2() const { return TPoint(p2x_, p2y_); }
    // The loaded knob bitmap (null until KnobImage is set).
    TBitmap* KnobBitmap() const { return bitmap_.get(); }

    TPositionChangeEvent OnChange;
    THvBaseEvent OnKnobMouseDown;
    THvBaseEvent OnKnobMouseUp;

protected:
    bool CanResize(int& newWidth, int& newHeight) override;
    // The knob is seen only through its parent's image.
    void Paint() override {}
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    // The red surround of the bitmap takes the colour, so the image is loaded again.
    void ColorChanged() override;

private:
    void Init(unsigned char simpleMode);
    void Redraw();
    void LoadBitmap();
    void DrawIndicator(TCanvas* c, int r, int w, int h);
    void Raise(const THvBaseEvent& event);
    void EndDrag();

    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int ref_ = 0;
    TKnobImage image_ = TKnobImage::None;
    TColor upperColor_ = clWhite;
    TColor lowerColor_ = clBlue;
    TColor startColor_ = clBlack;
    int nominal_ = 0;
    float response_ = 1.0f;
    int type_ = 0;
    int direction_ = 0;
    unsigned char simpleMode_ = 1;

    int range_ = 100;
    int centre_ = 0;
    int p1x_ = 0, p1y_ = 0, p2x_ = 0, p2y_ = 0;
    int dragX_ = 0;
    int dragY_ = 0;
    int dragValue_ = 0;
    bool dragging_ = false;
    std::unique_ptr<TBitmap> bitmap_;
};
