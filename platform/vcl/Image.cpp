// Picture controls.
#include "ExtCtrls.h"

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 105, 105);
    picture_.OnChange = [this](TObject*) { PictureChanged(); };
}

// The picture is destroyed only after this body has run, so the handler goes first: a change
// raised later would call into a control already half gone.
TImage::~TImage() { picture_.OnChange = nullptr; }

TCanvas* TImage::Canvas() {
    // With no graphic yet, the picture's bitmap takes the control's size, at least 1 by 1, so
    // there is a surface to draw on.
    if (!picture_.Graphic()) {
        TBitmap* b = picture_.Bitmap();
        b->SetSize(std::max(1, Width()), std::max(1, Height()));
    }
    // What is drawn on it shows at the next paint.
    Invalidate();
    return picture_.Bitmap()->Canvas();
}

void TImage::SetCenter(bool v) {
    center_ = v;
    Invalidate();
}

void TImage::SetStretch(bool v) {
    stretch_ = v;
    Invalidate();
}

void TImage::SetProportional(bool v) {
    proportional_ = v;
    Invalidate();
}

void TImage::SetTransparent(bool v) {
    transparent_ = v;
    if (v) ControlStyle >> csOpaque;
    if (TGraphic* g = picture_.Graphic()) g->SetTransparent(v);
    Invalidate();
}

void TImage::SetAutoSize(bool v) {
    TGraphicControl::SetAutoSize(v);
    if (v) PictureChanged();
}

void TImage::PictureChanged() {
    TGraphic* g = picture_.Graphic();
    if (g) g->SetTransparent(transparent_);
    // Resizing comes before the test below because DestRect reads the client area.
    if (g && AutoSize()) SetBounds(Left(), Top(), g->Width(), g->Height());
    bool covers = g && !transparent_ && DestRect() == ClientRect();
    if (covers) ControlStyle << csOpaque;
    else ControlStyle >> csOpaque;
    Invalidate();
}

TRect TImage::DestRect() const {
    int w = picture_.Width(), h = picture_.Height();
    int cw = ClientWidth(), ch = ClientHeight();
    // Proportional alone only shrinks a picture too big for the client area; together with stretch
    // it also enlarges a small one.
    if (stretch_ || (proportional_ && (w > cw || h > ch))) {
        if (proportional_ && w > 0 && h > 0) {
            double aspect = static_cast<double>(w) / h;
            if (w > h) {
                w = cw;
                h = static_cast<int>(cw / aspect);
                // A 200 by 100 picture in a 100 by 20 area first becomes 100 by 50, which is too
                // tall, so the height decides and gives 40 by 20.
                if (h > ch) {
                    h = ch;
                    w = static_cast<int>(ch * aspect);
                }
            } else {
                h = ch;
                w = static_cast<int>(ch * aspect);
                if (w > cw) {
                    w = cw;
                    h = static_cast<int>(cw / aspect);
                }
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    TRect r(0, 0, w, h);
    if (center_) r.Offset((cw - w) / 2, (ch - h) / 2);
    return r;
}

void TImage::Paint() {
    TGraphic* g = picture_.Graphic();
    if (!g) return;
    TRect r = DestRect();
    // The base's canvas is named outright, since TImage::Canvas() would return the picture's own
    // bitmap and ask for another paint from within this one.
    TCanvas* c = TGraphicControl::Canvas();
    if (r.Width() == g->Width() && r.Height() == g->Height()) c->Draw(r.Left, r.Top, g);
    else c->StretchDraw(r, g);
}
