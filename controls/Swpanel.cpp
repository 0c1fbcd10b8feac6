/*
 * Shows one of two texts, chosen by a boolean state, on a label that fills the panel and takes its
 * clicks. The text and state setters and the click handler go through BtnCaptionMake, which picks
 * the text and refreshes the image, and then invalidate the panel. Visibility has no field here:
 * it is read from the label.
 */
#include "Swpanel.h"

#include "Consolecolor.h"
#include "Hvcommon.h"

TSwPanel::TSwPanel(TComponent* owner) : THvPanel(owner) {
    SetBounds(Left(), Top(), 45, 20);
    SetColor(kConsoleColor);
    SetBorderStyle(bsNone);
    Font()->SetName("Arial");
    Font()->SetSize(8);
    Font()->SetCharset(0);
    Font()->SetColor(clYellow);
    Font()->SetStyle(TFontStyles{fsBold});

    label_ = new TLabel(this);
    label_->SetAutoSize(false);
    label_->SetAlign(alClient);
    label_->SetAlignment(taCenter);
    label_->SetLayout(tlCenter);
    label_->SetParentColor(true);
    label_->SetParentFont(true);
    label_->SetTransparent(false);
    label_->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        LabelMouseUp(s, b, sh, x, y);
    };
    label_->SetParent(this);
}

// The label is owned by the panel and outlives this body, so the handler that captured this is
// dropped first.
TSwPanel::~TSwPanel() { label_->OnMouseUp = nullptr; }

void TSwPanel::SetTrueStr(const AnsiString& text) {
    if (text == trueStr_) return;
    trueStr_ = text;
    BtnCaptionMake();
    Invalidate();
}

void TSwPanel::SetFalseStr(const AnsiString& text) {
    if (text == falseStr_) return;
    falseStr_ = text;
    BtnCaptionMake();
    Invalidate();
}

void TSwPanel::SetBtnState(bool v) {
    if (v == btnState_) return;
    btnState_ = v;
    BtnCaptionMake();
    Invalidate();
}

void TSwPanel::SetPanelVisible(bool v) {
    if (v == label_->Visible()) return;
    label_->SetVisible(v);
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TSwPanel::BtnCaptionMake() {
    label_->SetCaption(UnicodeString(btnState_ ? trueStr_ : falseStr_));
    RefreshCmpImg(nullptr);
}

void TSwPanel::LabelMouseUp(TObject*, TMouseButton button, TShiftState, int, int) {
    if (button != mbLeft || GetLocked()) return;
    // State and face change before OnChange runs, so a handler that reads BtnState gets the value
    // it was passed.
    btnState_ = !btnState_;
    BtnCaptionMake();
    Invalidate();
    if (OnChange) OnChange(this, btnState_);
}

void TSwPanel::MakeCmpImg() {
    TBitmap* b = GetDBuf();
    TCanvas* c = b->Canvas();
    int w = Width(), h = Height();
    if (!label_->Visible()) {
        c->Brush()->SetColor(kConsoleColor);
        c->FillRect(Rect(0, 0, w, h));
        return;
    }
    c->Brush()->SetColor(Color());
    c->FillRect(Rect(0, 0, w, h));
    c->Pen()->SetWidth(1);
    c->Pen()->SetColor(clWhite);
    // LineTo leaves out its end pixel, so each stroke begins on the corner the last one left open.
    // At 45 by 20, white runs from (0,19) up to (0,0) and across towards (44,0); silver starts on
    // that corner.
    c->MoveTo(0, h - 1);
    c->LineTo(0, 0);
    c->LineTo(w - 1, 0);
    c->Pen()->SetColor(clSilver);
    c->LineTo(w - 1, h - 1);
    c->LineTo(0, h - 1);
}

void TSwPanel::Paint() {
    FuncTracer trace("TSwPanel::Paint");
    THvPanel::Paint();
}
