#include "Compositeparts.h"

#include "Switchbtnsmall.h"

TLabel* NewCaptionLabel(TWinControl* parent, const TRect& bounds, TColor colour, const AnsiString& text) {
    auto* label = new TLabel(parent);
    label->SetAutoSize(false);
    label->SetBoundsRect(bounds);
    label->SetAlignment(taCenter);
    label->SetLayout(tlCenter);
    label->SetParentColor(false);
    label->SetColor(colour);
    label->SetTransparent(false);
    label->Font()->SetName("Tahoma");
    label->Font()->SetSize(8);
    label->Font()->SetColor(clSilver);
    label->Font()->SetCharset(DEFAULT_CHARSET);
    label->SetCaption(UnicodeString(text));
    label->SetParent(parent);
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

void PlaceGrafParts(TWinControl* composite, TColor colour, const AnsiString& caption, TControl* graf,
                    std::function<void(TObject* Sender, bool State)> onSwitch, std::function<void()> onDblClick,
                    TSwitchBtnSmall*& sw, TLabel*& label) {
    composite->SetBounds(composite->Left(), composite->Top(), 46, 42);
    sw = NewSmallSwitch(composite, 25, 1, std::move(onSwitch));
    label = NewCaptionLabel(composite, Bounds(1, 0, 23, 16), colour, caption);
    graf->SetBounds(1, 15, 44, 26);
    graf->OnDblClick = [onDblClick = std::move(onDblClick)](TObject*) { onDblClick(); };
    graf->SetParent(composite);
}
