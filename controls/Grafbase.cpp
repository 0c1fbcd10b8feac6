/*
 * Gives the graphs their shared redrawing and drawing steps, and builds the composites that hold a
 * small graph. A change of look or wave colour goes through Redraw, which renews the image and
 * then invalidates. A composite gets its children from PlaceParts and arms the switch once its
 * window exists.
 */
#include "Grafbase.h"

#include "Bitmaps.h"
#include "Compositeparts.h"
#include "Switchbtnsmall.h"

TBitmap* LoadGrafScale(const char* name) {
    auto* b = new TBitmap;
    b->LoadFromResourceName(HInstance, name);
    b->SetTransparent(true);
    b->SetTransparentColor(clRed);
    return b;
}

// --- TGrafBase ------------------------------------------------------------------------

TGrafBase::TGrafBase(TComponent* owner) : THvPaintBox(owner) {}

TGrafBase::~TGrafBase() = default;

void TGrafBase::Redraw() {
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TGrafBase::Setdtl(bool v) {
    if (v == dtl_) return;
    dtl_ = v;
    Redraw();
}

void TGrafBase::SetWaveColor(TColor c) {
    if (c == waveColor_) return;
    waveColor_ = c;
    Redraw();
}

TCanvas* TGrafBase::ClearImage() {
    TBitmap* image = GetDBuf();
    if (!image) return nullptr;
    TCanvas* c = image->Canvas();
    c->Brush()->SetColor(Color());
    c->FillRect(Rect(0, 0, Width(), Height()));
    c->Pen()->SetStyle(psSolid);
    return c;
}

// Sets no pen style: it relies on the solid pen that ClearImage leaves.
void TGrafBase::DrawLine(TCanvas* c, TPoint from, TPoint to, int width, TColor colour) {
    c->Pen()->SetWidth(width);
    c->Pen()->SetColor(colour);
    c->MoveTo(from.X, from.Y);
    c->LineTo(to.X, to.Y);
}

void TGrafBase::DrawScale(TCanvas* c, TBitmap* scale) const {
    if (dtl_) return;
    c->SetCopyMode(cmSrcCopy);
    c->Draw(0, 0, scale);
}

// --- TGrafExBase ----------------------------------------------------------------------

TGrafExBase::TGrafExBase(TComponent* owner, unsigned char simpleMode, TColor colour)
    : THvCustomControl(owner), colour_(colour), simpleMode_(simpleMode) {
    // Set through TControl because the composite's own SetColor does nothing.
    TControl::SetColor(colour);
}

TGrafExBase::~TGrafExBase() {
    delete switch_;
    delete label_;
    delete graf_;
}

// The graph covers x 1 to 44 and y 15 to 40, which leaves a one-pixel edge at the left, right and
// bottom of the 46 x 42 face. onDblClick is called untested, so it must not be empty.
void TGrafExBase::PlaceParts(const AnsiString& caption, TControl* graf,
                             std::function<void(TObject* Sender, bool State)> onSwitch,
                             std::function<void()> onDblClick) {
    graf_ = graf;
    SetBounds(Left(), Top(), 46, 42);
    switch_ = NewSmallSwitch(this, 25, 1, std::move(onSwitch));
    label_ = NewCaptionLabel(this, Bounds(1, 0, 23, 16), colour_, caption);
    graf->SetBounds(1, 15, 44, 26);
    graf->OnDblClick = [onDblClick = std::move(onDblClick)](TObject*) { onDblClick(); };
    graf->SetParent(this);
}

// PlaceParts has to run before this, as it makes the switch that is armed here.
void TGrafExBase::CreateWnd() {
    THvCustomControl::CreateWnd();
    ArmSmallSwitch(switch_);
    RefreshCmpImg(nullptr);
}

// Fills the background only; the controller draws the visible children over it afterwards.
void TGrafExBase::MakeCmpImg() {
    TBitmap* image = GetDBuf();
    if (!image) return;
    image->Canvas()->Brush()->SetColor(colour_);
    image->Canvas()->FillRect(Rect(0, 0, Width(), Height()));
}
