#include "Panelparts.h"

TLabel* NewPanelLabel(TWinControl* parent, const TRect& bounds, const AnsiString& text, int size, TColor colour,
                      TAlignment alignment, bool transparent) {
    auto* label = new TLabel(parent);
    label->SetAutoSize(false);
    label->SetAlignment(alignment);
    label->SetLayout(tlCenter);
    label->SetParentColor(false);
    label->Font()->SetName("Tahoma");
    label->Font()->SetColor(kPanelTextColor);
    label->Font()->SetCharset(ANSI_CHARSET);
    label->Font()->SetSize(size);
    label->SetBoundsRect(bounds);
    label->SetCaption(UnicodeString(text));
    label->SetColor(colour);
    label->SetTransparent(transparent);
    label->SetParent(parent);
    return label;
}

TSwitchBtnBig* NewPanelSwitch(TWinControl* parent, const TPnlSwitchRow& row, bool withSize) {
    auto* sw = new TSwitchBtnBig(parent);
    sw->SetParent(parent);
    if (withSize) sw->SetBounds(row.Left, row.Top, row.Width, row.Height);
    else sw->SetBounds(row.Left, row.Top, sw->Width(), sw->Height());
    return sw;
}

void ArmPanelSwitch(TSwitchBtnBig* sw, const TPnlSwitchRow& row,
                    std::function<void(TObject* Sender, bool State)> onChange) {
    sw->SetAutoSize(false);
    sw->SetCaption(row.Caption);
    sw->SetBtnCode(BigImageOfKind(row.ImageKind));
    sw->SetBtnEnabled(true);
    sw->OnChange = std::move(onChange);
}

void ApplySwitchRow(TSwitchBtnBig* sw, const TPnlSwitchRow& row) {
    sw->SetBounds(row.Left, row.Top, sw->Width(), sw->Height());
    sw->SetCaption(row.Caption);
    sw->SetBtnCode(BigImageOfKind(row.ImageKind));
}

void FillPanelImage(IHvBase* panel, int width, int height, TColor colour) {
    TBitmap* image = panel->GetDBuf();
    if (!image) return;
    TCanvas* c = image->Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(colour);
    c->FillRect(Rect(0, 0, width, height));
}

void LayKnob(TKnobEditEx* knob, const TPnlKnobRow& row, const TPnlTypeIni& setup, bool visible) {
    knob->SetBounds(row.Left, row.Top, knob->Width(), knob->Height());
    knob->SetLabel(row.Caption);
    knob->SetUnit(row.Unit);
    knob->SetKnobParam(&setup);
    knob->SetVisible(visible);
}

TSwPanel* NewOptSwitch(TWinControl* parent, int left, int top) {
    auto* opt = new TSwPanel(parent);
    opt->SetParent(parent);
    opt->SetBounds(left, top, 45, 20);
    return opt;
}

void ArmOptSwitch(TSwPanel* opt, std::function<void(TObject* Sender, bool State)> onChange) {
    opt->Font()->SetColor(kPanelTextColor);
    opt->SetTrueStr("OPT>>");
    opt->SetFalseStr("<<OPT");
    opt->SetBtnState(false);
    opt->SetColor(kSwPanelColor);
    opt->OnChange = std::move(onChange);
}

void LaySend(TMixEx* send, const TPnlLabelRow& row, const TPnlTypeIni& level, const TPnlTypeIni& pan, bool asPan,
             bool visible) {
    send->SetBounds(row.Left, row.Top, send->Width(), send->Height());
    AnsiString caption = RowText(row.Text);
    if (asPan) {
        send->SetKnobParam(&pan, 1);
        if (int at = caption.Pos("/LVL"); at > 0) caption = caption.SubString(1, at - 1);
    } else {
        send->SetKnobParam(&level, 0);
    }
    send->SetLabel(caption);
    send->SetVisible(visible, visible, visible, visible, visible);
}

void ArmSends(TMixEx* const* sends, int count, TColor colour) {
    for (int n = 0; n < count; ++n) {
        sends[n]->SetEven(n % 2 == 0);
        sends[n]->SetColor(colour);
    }
}

void DrawPanelTitle(TCanvas* canvas, int x, int y, const char* text, const char* face) {
    canvas->Font()->SetName(face);
    canvas->Font()->SetSize(11);
    canvas->Font()->SetStyle(TFontStyles{fsBold});
    canvas->Font()->SetColor(kPanelTextColor);
    canvas->Font()->SetCharset(ANSI_CHARSET);
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(x, y, text);
    canvas->Brush()->SetStyle(bsSolid);
}
