/*
 * Builds a 46 by 25 control from a small switch, a data bar and a caption label, and passes the
 * owner's settings on to them. Apart from SetParam, which goes straight to the bar, the setters
 * return early when the value is unchanged, then update the child concerned and call Redraw.
 * MakeCmpImg paints only the background, since the children show the rest.
 */
#include "Switchbtnsmallex.h"

#include "Compositeparts.h"
#include "Hvcommon.h"

TSwitchBtnSmallEx::TSwitchBtnSmallEx(TComponent* owner) : THvCustomControl(owner) { Init(1); }

TSwitchBtnSmallEx::TSwitchBtnSmallEx(TComponent* owner, unsigned char simpleMode) : THvCustomControl(owner) {
    Init(simpleMode);
}

void TSwitchBtnSmallEx::Init(unsigned char simpleMode) {
    SimpleMode = simpleMode;
    SetBounds(Left(), Top(), 46, 25);
    // The base setter is named because this class's own SetColor also recolours captionLabel_,
    // which is still null here.
    TControl::SetColor(kCompositeColor);
    BtnSwitch = NewSmallSwitch(this, 25, 2, nullptr);
    bar_ = new TDataBar(this);
    // 42 pixels from x = 2 end at 44, leaving two pixels free on each side of the 46; the bar
    // keeps its own height.
    bar_->SetBounds(2, 16, 42, bar_->Height());
    bar_->SetParent(this);
    captionLabel_ = NewCaptionLabel(this, Bounds(0, 0, 23, 16), kCompositeColor, AnsiString());
    captionLabel_->Font()->SetCharset(ANSI_CHARSET);
}

TSwitchBtnSmallEx::~TSwitchBtnSmallEx() = default;

void TSwitchBtnSmallEx::Redraw() {
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TSwitchBtnSmallEx::CreateWnd() {
    THvCustomControl::CreateWnd();
    ArmSmallSwitch(BtnSwitch);
    RefreshCmpImg(nullptr);
}

void TSwitchBtnSmallEx::Paint() {
    FuncTracer trace("TSwitchBtnSmallEx::Paint");
    THvCustomControl::Paint();
}

void TSwitchBtnSmallEx::MakeCmpImg() {
    TBitmap* image = GetDBuf();
    if (!image) return;
    image->Canvas()->Brush()->SetColor(Color());
    image->Canvas()->FillRect(Rect(0, 0, Width(), Height()));
}

void TSwitchBtnSmallEx::SetParam(const TDataBarAcc& row) { ApplyDataBarRow(bar_, row); }

void TSwitchBtnSmallEx::SetColor(TColor c) {
    if (c == Color()) return;
    TControl::SetColor(c);
    // The label has a background colour of its own and would otherwise stay behind as a patch in
    // the old one.
    captionLabel_->SetColor(c);
    Redraw();
}

void TSwitchBtnSmallEx::SetLabel(const AnsiString& text) {
    if (text == label_) return;
    label_ = text;
    captionLabel_->SetCaption(UnicodeString(text));
    Redraw();
}

void TSwitchBtnSmallEx::SetBtnCaption(const AnsiString& text) {
    if (text == btnCaption_) return;
    btnCaption_ = text;
    BtnSwitch->SetCaption(text);
    Redraw();
}

void TSwitchBtnSmallEx::SetPosition(int v) {
    if (v == position_) return;
    position_ = v;
    bar_->SetPosition(v);
    Redraw();
}

void TSwitchBtnSmallEx::SetBtnState(bool v) {
    if (v == btnState_) return;
    btnState_ = v;
    BtnSwitch->SetBtnState(v);
    Redraw();
}

void TSwitchBtnSmallEx::SetBtnVisible(bool v) {
    if (v == btnVisible_) return;
    btnVisible_ = v;
    BtnSwitch->SetVisible(v);
    Redraw();
}

void TSwitchBtnSmallEx::SetDtBarVisible(bool v) {
    if (v == dtBarVisible_) return;
    dtBarVisible_ = v;
    bar_->SetVisible(v);
    BtnSwitch->SetVisible(true);
    Redraw();
}
