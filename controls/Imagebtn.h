// A glyph button with adjustable text and focus-frame insets, used for the
// main window's tool bar. It takes the focus and answers the space bar like
// a click.
#pragma once

#include "Focusbtnbase.h"

class TImageBtn : public TFocusBtnBase {
public:
    explicit TImageBtn(TComponent* owner);
    TColor DisFontColor() const { return disFontColor_; }
    void SetDisFontColor(TColor c);
    TColor DisFontShadowColor() const { return disFontShadowColor_; }
    void SetDisFontShadowColor(TColor c);
    void MakeCmpImg() override;

    // Insets of the focus frame and offsets of the caption.
    int ROfstL = 0, ROfstT = 0, ROfstR = 0, ROfstB = 0;
    int TxtOfstL = 0, TxtOfstT = 0;

private:
    TColor disFontColor_ = clGrayText;
    TColor disFontShadowColor_ = clMedGray;
};
