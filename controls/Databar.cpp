/*
 * Draws a value on a thin horizontal bar and joins such a bar with an on/off switch or a caption.
 * The bar's setters check and store a value, then rebuild the image, in which MakeCmpImg draws
 * either a run from the reference to the position or a small pointer. Both drawings divide by
 * count_, which SetMin and SetMax keep at Max - Min + 1. In the composite the switch state greys
 * the bar, whether it comes through the callback set in Init or through SetBtnState; SetParam
 * loads a table row into the bar and, for the extended row, the caption and layout.
 */
#include "Databar.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Compositeparts.h"
#include "Consolecolor.h"
#include "Hvcommon.h"
#include "Switchbtnsmall.h"

namespace {

// The nearest whole number, halves away from zero, of a product that is
// first kept in single precision.
int Rnd(double product) {
    float x = static_cast<float>(product);
    // Adding or taking a half before cutting makes 2.5 into 3 and -2.5 into -3.
    return static_cast<int>(x >= 0 ? std::floor(x + 0.5f) : std::ceil(x - 0.5f));
}

void FillSpan(TCanvas* c, int x0, int x1, int y0, int y1, TColor colour) {
    c->Brush()->SetColor(colour);
    // Both ends are inclusive, while FillRect leaves out the right and bottom edges, hence the +
    // 1.
    c->FillRect(Rect(x0, y0, x1 + 1, y1 + 1));
}

}  // namespace

// --- TDataBar -------------------------------------------------------------------------

TDataBar::TDataBar(TComponent* owner) : THvGraphicControl(owner) { SetBounds(Left(), Top(), 50, 7); }

TDataBar::~TDataBar() = default;

void TDataBar::Redraw() {
    RefreshCmpImg(nullptr);
    Invalidate();
}

template <class T>
void TDataBar::Store(T& field, T value) {
    if (field == value) return;
    field = value;
    Redraw();
}

void TDataBar::SetMin(int v) {
    // Min may equal Max, which leaves a count of 1, so the drawing never divides by zero after
    // this.
    if (v == min_ || v > max_) return;
    min_ = v;
    count_ = max_ - v + 1;
    // Raising Min from 0 to 10 with the position at 4 moves the position to 10. Reference and
    // nominal value stay put; outside the range their marks are not drawn.
    if (position_ < v) SetPosition(v);
    Redraw();
}

void TDataBar::SetMax(int v) {
    if (v == max_ || v < min_) return;
    max_ = v;
    count_ = v - min_ + 1;
    if (position_ > v) SetPosition(v);
    Redraw();
}

void TDataBar::SetPosition(int v) {
    // A value out of range is ignored, not clamped: on 0 to 100, setting 101 leaves the old
    // position.
    if (v == position_ || v < min_ || v > max_) return;
    position_ = v;
    Redraw();
}

void TDataBar::SetRef(int v) { Store(ref_, v); }
void TDataBar::SetNominal(int v) { Store(nominal_, v); }
void TDataBar::SetOffCtrl(bool v) { Store(offCtrl_, v); }
void TDataBar::SetUpperColor(TColor c) { Store(upperColor_, c); }
void TDataBar::SetLowerColor(TColor c) { Store(lowerColor_, c); }

void TDataBar::SetType(int v) {
    if (v != 0 && v != 1) return;
    Store(type_, v);
}

// Grey while locked or switched off; otherwise by the side of the reference.
TColor TDataBar::ValueColor(TColor atRef) {
    // atRef serves a value exactly on the reference. The pointer passes white; the run passes the
    // upper colour but draws nothing there.
    if (GetLocked() || offCtrl_) return clSilver;
    if (position_ < ref_) return lowerColor_;
    return position_ > ref_ ? upperColor_ : atRef;
}

void TDataBar::DrawRun(TCanvas* c, int w) {
    const double n = count_;
    // The value's step, counted from 1, is scaled to the width and turned into a column: with 100
    // steps from 0 and w 50, a nominal value of 49 gives 25 - 1 = 24.
    int nominalX = Rnd((nominal_ - min_ + 1) * w / n) - 1;
    // The ends are pinned because rounding can miss them: with 201 steps on 50 pixels, Min would
    // land on column -1.
    int refX = ref_ == min_ ? 0 : ref_ == max_ ? w - 1 : Rnd((ref_ - min_ + 1) * w / n) - 1;
    // Above the reference both end steps count: with 100 steps on 50 pixels, from 0 to 24 is 25
    // steps, 12.5 pixels, so 13 columns.
    int run = Rnd(std::abs(position_ - ref_ + 1) * w / n);
    TColor colour = ValueColor(upperColor_);
    if (position_ > ref_) FillSpan(c, refX, refX + run - 1, 1, 5, colour);
    else if (position_ < ref_) FillSpan(c, refX - run - 1, refX, 1, 5, colour);
    // Drawn after the run so that the reference line stays visible across it. A reference at
    // either end of the range gets no line.
    if (min_ < ref_ && ref_ < max_) FillSpan(c, refX, refX, 0, 6, clWhite);
    if (min_ <= nominal_ && nominal_ <= max_) FillSpan(c, nominalX, nominalX, 0, 0, clWhite);
}

void TDataBar::DrawPointer(TCanvas* c, int w) {
    const double n = count_;
    // Two pixels are held back for the three-pixel pointer: with w 50, Max gives column 48 and the
    // pointer fills 47 to 49.
    const int inner = w - 2;
    int nominalX = Rnd((nominal_ - min_ + 1) * inner / n);
    int refX = Rnd((ref_ - min_ + 1) * inner / n);
    int pointerX = Rnd((position_ - min_ + 1) * inner / n);
    if (min_ < ref_ && ref_ < max_) FillSpan(c, refX, refX, 0, 6, clWhite);
    // The pointer covers rows 1 to 5 only, so a reference line beneath it still shows in rows 0
    // and 6.
    FillSpan(c, pointerX - 1, pointerX + 1, 1, 5, ValueColor(clWhite));
    if (min_ <= nominal_ && nominal_ <= max_) FillSpan(c, nominalX, nominalX, 0, 0, clWhite);
}

void TDataBar::MakeCmpImg() {
    TBitmap* image = GetDBuf();
    if (!image) return;
    TCanvas* c = image->Canvas();
    c->Brush()->SetColor(clBlack);
    c->FillRect(Rect(0, 0, Width(), Height()));
    if (type_ == 0) DrawRun(c, Width());
    else DrawPointer(c, Width());
}

void TDataBar::Paint() {
    FuncTracer trace("TDataBar::Paint");
    THvGraphicControl::Paint();
}

// --- TDataBarEx -----------------------------------------------------------------------

TDataBarEx::TDataBarEx(TComponent* owner) : THvCustomControl(owner) { Init(1); }

TDataBarEx::TDataBarEx(TComponent* owner, unsigned char simpleMode) : THvCustomControl(owner) { Init(simpleMode); }

void TDataBarEx::Init(unsigned char simpleMode) {
    simpleMode_ = simpleMode;
    TControl::SetColor(kConsoleColor);
    SetBounds(Left(), Top(), 46, 13);
    // The callback uses bar_, which is set further down, so the switch must not report a change
    // before Init has finished.
    switch_ = NewSmallSwitch(this, 0, 0, [this](TObject*, bool state) {
        bar_->SetOffCtrl(!state);
        if (OnSwBtnChange) OnSwBtnChange(this, state);
    });
    switch_->Font()->SetSize(7);
    bar_ = new TDataBar(this);
    bar_->SetParent(this);
    // Comes last because it places both the switch and the bar.
    LayOut();
}

// The caption shows in layout 1 only; most bars never have one, and a view
// holds hundreds of bars: it is made when first needed, in the bar's colour
// of that moment, as the last of the bar's controls.
TLabel* TDataBarEx::CaptionLabel() {
    if (!label_) {
        label_ = NewCaptionLabel(this, Bounds(1, 0, 45, 16), Color(), "");
        // A caption set in layout 0 is stored in a hidden label and appears once the layout
        // changes.
        label_->SetVisible(type_ != 0);
    }
    return label_;
}

TDataBarEx::~TDataBarEx() {
    delete bar_;
    delete switch_;
    // The label may never have been made; deleting null does nothing.
    delete label_;
}

void TDataBarEx::Redraw() {
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TDataBarEx::CreateWnd() {
    THvCustomControl::CreateWnd();
    ArmSmallSwitch(switch_);
    RefreshCmpImg(nullptr);
}

// Any type other than 0 puts the caption above the bar. The layout also decides whether the switch
// shows, replacing an earlier SetBtnVisible. At its starting height of 7 the bar ends at 23 of 25
// pixels with the caption, at 9 of 13 beside the switch.
void TDataBarEx::LayOut() {
    if (type_ != 0) {
        SetHeight(25);
        switch_->SetVisible(false);
        CaptionLabel()->SetVisible(true);
        bar_->SetBounds(2, 16, 42, bar_->Height());
    } else {
        SetHeight(13);
        switch_->SetVisible(true);
        if (label_) label_->SetVisible(false);
        // The switch's width is read only here; if it changes, the bar moves at the next LayOut.
        bar_->SetBounds(switch_->Width() + 1, 2, 26, bar_->Height());
    }
}

void ApplyDataBarRow(TDataBar* bar, const TDataBarAcc& row) {
    // Each setter checks and redraws by itself, so a row equal to the bar's present settings draws
    // nothing.
    bar->SetMin(row.Min);
    bar->SetMax(row.Max);
    bar->SetRef(row.Ref);
    bar->SetNominal(row.Nominal);
    bar->SetType(row.Type);
    bar->SetUpperColor(row.UpperColor);
    bar->SetLowerColor(row.LowerColor);
}

void TDataBarEx::SetParam(const TDataBarAcc& row) { ApplyDataBarRow(bar_, row); }

void TDataBarEx::SetParam(const TDataBarExAcc& row) {
    SetParam(static_cast<const TDataBarAcc&>(row));
    // The extra zeroed byte ends the text even when it fills the whole field.
    char caption[sizeof row.Caption + 1] = {};
    std::memcpy(caption, row.Caption, sizeof row.Caption);  // the row's text need not end in the field
    TLabel* label = CaptionLabel();
    label->SetCaption(UnicodeString(AnsiString(caption)));
    label->Font()->SetSize(row.FontSize);
    TFontStyles style;
    if (row.Bold) style << fsBold;
    label->Font()->SetStyle(style);
    // Set last, so that caption and font are in place when a changed layout is drawn.
    SetType(row.LayoutType);
}

void TDataBarEx::SetType(int t) {
    if (t == type_) return;
    type_ = t;
    LayOut();
    Redraw();
}

void TDataBarEx::SetColor(TColor c) {
    if (c == Color()) return;
    TControl::SetColor(c);
    // The label is opaque in its own colour and has to follow; one made later takes the control's
    // colour by itself.
    if (label_) label_->SetColor(c);
    Redraw();
}

AnsiString TDataBarEx::GetCaption() const { return label_ ? AnsiString(label_->Caption()) : AnsiString(); }

void TDataBarEx::SetCaption(const AnsiString& text) {
    // Without a label the caption reads as empty, so setting an empty text returns here and makes
    // none.
    if (text == GetCaption()) return;
    CaptionLabel()->SetCaption(UnicodeString(text));
    Redraw();
}

AnsiString TDataBarEx::GetBtnCaption() const { return switch_->GetCaption(); }

void TDataBarEx::SetBtnCaption(const AnsiString& text) {
    if (text == switch_->GetCaption()) return;
    switch_->SetCaption(text);
    Redraw();
}

int TDataBarEx::GetPosition() const { return bar_->Position(); }

// The bar and the switch repaint themselves into this control's image and
// on up when they change, so the composite is not built again for them.
void TDataBarEx::SetPosition(int v) {
    if (v == bar_->Position()) return;
    bar_->SetPosition(v);
}

bool TDataBarEx::GetBtnState() const { return switch_->BtnState(); }

void TDataBarEx::SetBtnState(bool v) {
    if (v == switch_->BtnState()) return;
    switch_->SetBtnState(v);
    // The switch's callback sets the same flag; if both do so, the second call finds an equal
    // value and draws nothing.
    bar_->SetOffCtrl(!v);
}

bool TDataBarEx::GetBtnVisible() const { return switch_->Visible(); }

void TDataBarEx::SetBtnVisible(bool v) {
    if (v == switch_->Visible()) return;
    switch_->SetVisible(v);
    Redraw();
}

bool TDataBarEx::GetDtBarVisible() const { return bar_->Visible(); }

void TDataBarEx::SetDtBarVisible(bool v) {
    if (v == bar_->Visible()) return;
    bar_->SetVisible(v);
    // Showing or hiding the bar makes the switch visible in both cases, even one that
    // SetBtnVisible or the caption layout had hidden.
    switch_->SetVisible(true);
    Redraw();
}

void TDataBarEx::MakeCmpImg() {
    TBitmap* image = GetDBuf();
    if (!image) return;
    // Only the background is drawn here; the switch, bar and caption are controls of their own and
    // paint over it.
    image->Canvas()->Brush()->SetColor(Color());
    image->Canvas()->FillRect(Rect(0, 0, Width(), Height()));
}

void TDataBarEx::Paint() {
    FuncTracer trace("TDataBarEx::Paint");
    THvCustomControl::Paint();
}
