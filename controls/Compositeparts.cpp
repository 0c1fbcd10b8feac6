/*
 * Makes the labels, switches and edit boxes that composite controls put on themselves, and carries
 * out typed value entry. Each factory sets its control up first, attaches it with SetParent near
 * the end and returns a pointer to a control whose owner is the parent. For typing, TValueEditSlot
 * makes the box on first use, OpenValueEdit fills and focuses it, and ValueEditKeyDown ends the
 * entry by accepting or dropping it. TypedLevel and NormaliseLevelText convert between typed text,
 * levels and display text.
 */
#include "Compositeparts.h"

#include "Switchbtnsmall.h"
#include "Windows.h"

TLabel* NewSilverLabel(TWinControl* parent, const TRect& bounds, TColor colour, TAlignment alignment, int size) {
    auto* label = new TLabel(parent);
    label->SetAutoSize(false);
    label->SetBoundsRect(bounds);
    label->SetAlignment(alignment);
    label->SetLayout(tlCenter);
    // Switched off so that the label keeps its own colour when it joins the parent.
    label->SetParentColor(false);
    label->SetColor(colour);
    label->SetTransparent(false);
    label->Font()->SetName("Tahoma");
    label->Font()->SetSize(size);
    label->Font()->SetColor(clSilver);
    label->Font()->SetCharset(ANSI_CHARSET);
    label->SetParent(parent);
    return label;
}

TLabel* NewCaptionLabel(TWinControl* parent, const TRect& bounds, TColor colour, const AnsiString& text) {
    TLabel* label = NewSilverLabel(parent, bounds, colour, taCenter, 8);
    // Replaces the ANSI character set that NewSilverLabel chose.
    label->Font()->SetCharset(DEFAULT_CHARSET);
    label->SetCaption(UnicodeString(text));
    return label;
}

TSwitchBtnSmall* NewSmallSwitch(TWinControl* parent, int left, int top,
                                std::function<void(TObject* Sender, bool State)> onChange) {
    auto* sw = new TSwitchBtnSmall(parent);
    sw->SetAutoSize(false);
    sw->SetLeft(left);
    sw->SetTop(top);
    sw->OnChange = std::move(onChange);
    sw->SetParent(parent);
    return sw;
}

void ArmSmallSwitch(TSwitchBtnSmall* sw) {
    sw->SetBtnEnabled(true);
    sw->SetBtnCode(csSOrange);
}

void KeyOutImage(TBitmap* image, int width, int height) {
    if (!image) return;
    image->SetTransparent(true);
    image->SetTransparentColor(clRed);
    image->Canvas()->Brush()->SetColor(clRed);
    // This wipes whatever the image held, so it must come before any drawing. The brush stays red
    // afterwards; later drawing has to choose its own colour.
    image->Canvas()->FillRect(Rect(0, 0, width, height));
}

TLabel* NewValueLabel(TWinControl* parent, const TRect& bounds, TTextLayout layout, std::function<void()> onDblClick) {
    auto* label = new TLabel(parent);
    label->SetAutoSize(false);
    label->SetBoundsRect(bounds);
    label->SetParentColor(false);
    label->SetColor(clBlack);
    label->SetTransparent(false);
    label->SetAlignment(taCenter);
    label->SetLayout(layout);
    label->Font()->SetName("Tahoma");
    label->Font()->SetSize(10);
    label->Font()->SetStyle(TFontStyles{fsBold});
    label->Font()->SetColor(kValueTextColor);
    label->Font()->SetCharset(ANSI_CHARSET);
    // The callback is called without a test, so it must not be empty: calling an empty
    // std::function throws.
    label->OnDblClick = [onDblClick = std::move(onDblClick)](TObject*) { onDblClick(); };
    label->SetParent(parent);
    return label;
}

TEdit* NewValueEdit(TWinControl* parent, const TRect& bounds, int maxLength) {
    auto* edit = new TEdit(parent);
    edit->SetAutoSize(false);
    edit->SetBoundsRect(bounds);
    edit->SetParentColor(false);
    edit->SetColor(clBlack);
    edit->SetBorderStyle(bsNone);
    edit->SetAlignment(taCenter);
    edit->Font()->SetName("Tahoma");
    edit->Font()->SetSize(10);
    edit->Font()->SetStyle(TFontStyles{fsBold});
    edit->Font()->SetColor(kValueTextColor);
    edit->Font()->SetCharset(ANSI_CHARSET);
    edit->SetMaxLength(maxLength);
    edit->SetImeMode(imDisable);
    edit->SetVisible(false);
    edit->SetParent(parent);
    return edit;
}

TEdit* TValueEditSlot::Box() {
    if (!edit_) {
        edit_ = NewValueEdit(parent_, bounds_, maxLength_);
        // Runs once per slot. The pointer is already stored, so a bind step that calls Box again
        // gets this same box.
        if (bind_) bind_(edit_);
    }
    return edit_;
}

void TValueEditSlot::SetMaxLength(int n) {
    // Kept for a box made later and passed on at once to one that exists.
    maxLength_ = n;
    if (edit_) edit_->SetMaxLength(n);
}

void OpenValueEdit(TEdit* box, const UnicodeString& text) {
    box->SetText(text);
    box->SetVisible(true);
    box->SetFocus();
    // The whole text is selected now, with the box's opening, so that the
    // first key replaces it however soon it follows. The form may enter the
    // box only later (the main window's focus changes wait a tick): by then
    // keys may have been typed, which its own selection would take back.
    box->SetAutoSelect(false);
    box->SelectAll();
}

void ValueEditKeyDown(WORD key, bool& open, TControl* box, const std::function<void()>& accept) {
    if (key == VK_RETURN) {
        accept();
    } else if (key == VK_ESCAPE) {
        // The flag is cleared before the box is hidden, because hiding takes the focus away and
        // the exit step would otherwise still find the entry open.
        open = false;
        box->SetVisible(false);
    }
}

void CloseInputMethod(TWinControl* window) {
    HWND handle = window->Handle();
    HIMC context = ImmGetContext(handle);
    ImmSetOpenStatus(context, FALSE);
    // A context obtained with ImmGetContext must be given back with the same window handle.
    ImmReleaseContext(handle, context);
}

int TypedLevel(const UnicodeString& text, const std::function<int(const AnsiString&)>& parser) {
    // A missing parser gives the same -1 as an empty text.
    if (text.IsEmpty() || !parser) return -1;
    return parser(AnsiString(text));
}

AnsiString NormaliseLevelText(const AnsiString& text) {
    const char* s = text.c_str();
    int n = text.Length();
    // Skips one leading sign: "+12" is checked from the 1 and becomes "+12.0", while an empty text
    // or a lone "-" returns unchanged below.
    int i = n > 0 && (s[0] == '+' || s[0] == '-') ? 1 : 0;
    if (i == n) return text;  // no digits at all
    for (int k = i; k < n; ++k)
        if (s[k] < '0' || s[k] > '9') return text;
    return text + ".0";
}
