// What the two owner-drawn push buttons share: the latched and held states,
// the face and text colours, the glyph cells, and the mouse, space bar and
// focus handling. Each button draws its own face (MakeCmpImg).
#pragma once

#include <memory>

#include "Hvcustomcontrol.h"

class TFocusBtnBase : public THvCustomControl {
public:
    explicit TFocusBtnBase(TComponent* owner);
    ~TFocusBtnBase() override;

    bool Down() const { return down_; }
    // Only while Switching is on (and not a panel).
    void SetDown(bool v);
    bool Switching() const { return switching_; }
    // Switching off also clears Down.
    void SetSwitching(bool v);
    bool Pressed() const { return pressed_; }
    TColor DownColor() const { return downColor_; }
    void SetDownColor(TColor c);
    TColor DownFontColor() const { return downFontColor_; }
    void SetDownFontColor(TColor c);
    // The face colour while up.
    void SetColor(TColor c) override;
    int NumGlyphs() const { return numGlyphs_; }
    // 1 to 4; other values are ignored.
    void SetNumGlyphs(int n);
    TBitmap* Glyph() const { return glyph_.get(); }
    // Copies the bitmap's content.
    void SetGlyph(TBitmap* bitmap);
    // Stays false while locked.
    void SetEnabled(bool v) override;
    void SetLocked(int locked) override;

protected:
    // The panel look of the colour-focus button: no input, no focus.
    virtual bool Panel() const { return false; }
    void Click() override {}
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyUp(WORD& key, TShiftState shift) override;
    void Paint() override;
    void Dispatch(TMessage& message) override;
    void WMSetFocus(TMessage& message);
    void WMKillFocus(TMessage& message);
    // The cell'th glyph cell (cw by gh), or an empty bitmap without a glyph.
    int CellWidth() const { return glyph_->Empty() ? 0 : glyph_->Width() / numGlyphs_; }
    void SetDownRaw(bool v) { down_ = v; }
    void SetSwitchingRaw(bool v) { switching_ = v; }

private:
    // Ends a press: the click (and the latch when switching).
    void Release(bool byMouse, TMouseButton button, TShiftState shift, int x, int y);
    bool down_ = false;
    bool switching_ = true;
    bool pressed_ = false;
    TColor downColor_ = cl3DLight;
    TColor downFontColor_ = clBlack;
    int numGlyphs_ = 1;
    std::unique_ptr<TBitmap> glyph_;
};
