// Speed buttons of the class library.
#pragma once

#include "Controls.h"

enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
using enum TButtonLayout;

// A windowless button. With a GroupIndex other than 0 it belongs to a group
// of the speed buttons of its parent that share the index: it stays down
// after a click and the others of the group go up, so that exactly one is
// down unless AllowAllUp lets the down one come up again. Setting Down by
// program moves the group the same way and raises no OnClick. A click by
// the operator changes Down first, then raises OnClick.
class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* owner);
    ~TSpeedButton() override;

    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index);
    bool Down() const { return down_; }
    // Without a group a button cannot stay down; in a group without
    // AllowAllUp the down button comes up only when another goes down.
    void SetDown(bool v);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool v);
    // Flat: no frame until the mouse is over the button or it is down.
    bool Flat() const { return flat_; }
    void SetFlat(bool v);
    // A flat button leaves what lies under it showing, but for its frame.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    // The picture beside the caption; NumGlyphs pieces side by side for
    // up, disabled, pressed and down (in that order).
    TBitmap* Glyph() { return &glyph_; }
    void SetGlyph(TBitmap* bitmap);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int n);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout l);
    // Gap between the edge and the glyph (-1 centres them), and between glyph and caption.
    int Margin() const { return margin_; }
    void SetMargin(int m);
    int Spacing() const { return spacing_; }
    void SetSpacing(int s);

    void Click() override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void EnabledChanged() override;

private:
    // The other buttons of the group go up.
    void UpdateExclusive();
    bool Pressed() const { return dragging_ && pressedInside_; }
    int groupIndex_ = 0;
    bool down_ = false;
    bool allowAllUp_ = false;
    bool flat_ = false;
    bool transparent_ = true;
    TBitmap glyph_;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
    bool dragging_ = false;
    bool pressedInside_ = false;
    bool mouseInside_ = false;
};
