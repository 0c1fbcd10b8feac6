// A flat coloured push or latching button with an optional glyph in one of
// four layouts, used by the editor frames. It takes the focus and answers
// the space bar like a click; as a panel it shows a sunken frame and takes
// no input.
#pragma once

#include "Buttons.h"
#include "Focusbtnbase.h"

// The glyph layouts are the class library's speed-button layouts (Buttons.h).
class TColorFocusBtn : public TFocusBtnBase {
public:
    explicit TColorFocusBtn(TComponent* owner);
    bool Paneling() const { return paneling_; }
    // On clears Down and Switching.
    void SetPaneling(bool v);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout l);
    int Margin() const { return margin_; }
    void SetMargin(int m);
    void SetCaption(const AnsiString& text) { TControl::SetCaption(UnicodeString(text)); }
    bool CanFocus() const override;
    void MakeCmpImg() override;

protected:
    bool Panel() const override { return paneling_; }

private:
    bool paneling_ = false;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = 0;
};
