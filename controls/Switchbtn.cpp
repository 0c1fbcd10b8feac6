/*
 * Draws two faces from one source picture, pressed in colour and raised in grey, and puts the one
 * for the current state into the control's buffer. Each rebuild starts both faces again from
 * btnImage_, since the caption is drawn into a face and would otherwise pile up on the old one.
 */
#include "Switchbtn.h"

#include "Hvcommon.h"

TSwitchBtn::TSwitchBtn(TComponent* owner)
    : TSwitchBase(owner),
      btnImage_(std::make_unique<TBitmap>()),
      onImage_(std::make_unique<TBitmap>()),
      offImage_(std::make_unique<TBitmap>()) {
    SetBounds(0, 0, 30, 30);
}

TSwitchBtn::~TSwitchBtn() = default;

void TSwitchBtn::SetBtnImage(TBitmap* bitmap) {
    if (!bitmap || bitmap == btnImage_.get()) return;
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(bitmap);
    // Comes after the copy, as the caller's bitmap gives up its handle here.
    bitmap->ReleaseHandle();
    btnImage_ = std::move(copy);
    MakeBtnImage(btnImage_.get());
    // The faces set the size: a 20 by 12 picture makes the switch 22 by 14.
    SetBounds(Left(), Top(), onImage_->Width(), onImage_->Height());
    Redraw();
}

void TSwitchBtn::SetAutoSize(bool v) {
    if (v == AutoSize()) return;
    TSwitchBase::SetAutoSize(v);
    if (v && btnImage_) {
        SetBounds(Left(), Top(), btnImage_->Width() + 2, btnImage_->Height() + 2);
        Redraw();
    }
}

void TSwitchBtn::MakeBtnImage(TBitmap* source) {
    int w = source->Width(), h = source->Height();

    // On: pressed in, with a black line on the top and left edges.
    onImage_->SetSize(w + 2, h + 2);
    TCanvas* on = onImage_->Canvas();
    on->Brush()->SetColor(clBlack);
    on->FillRect(Rect(0, 0, w + 2, h + 2));
    on->Brush()->SetColor(clGray);
    on->FillRect(Rect(1, 1, w + 2, h + 2));
    // Two pixels further right and down than on the off face, which makes the picture seem to move
    // when pressed.
    on->Draw(2, 2, source);

    // Off: raised, with the black line on the right and bottom edges, in grey.
    offImage_->SetPixelFormat(pf24bit);
    offImage_->SetSize(w + 2, h + 2);
    TCanvas* off = offImage_->Canvas();
    off->Brush()->SetColor(clBlack);
    off->FillRect(Rect(0, 0, w + 2, h + 2));
    off->Brush()->SetColor(clGray);
    off->FillRect(Rect(0, 0, w + 1, h + 1));
    off->Draw(0, 0, source);
    // Greying runs before the caption is drawn, so the caption keeps its font's colour.
    for (int y = 0; y < offImage_->Height(); ++y) {
        auto* line = static_cast<QRgb*>(offImage_->ScanLine(y));
        for (int x = 0; x < offImage_->Width(); ++x) {
            QRgb c = line[x];
            // The weights add up to 100, so greys keep their value and white stays 255; pure red
            // gives 30 * 255 / 100 = 76.
            int grey = (59 * qGreen(c) + 30 * qRed(c) + 11 * qBlue(c)) / 100;
            line[x] = qRgb(grey, grey, grey);
        }
    }

    // The caption, when there is one, over the face of the current state.
    if (!Caption().IsEmpty()) {
        // The text on white, white then left out as the transparent colour.
        TBitmap text;
        TCanvas* tc = text.Canvas();
        tc->SetFont(Font());
        if (!BtnEnabled()) tc->Font()->SetColor(clGray);
        TSize size = tc->TextExtent(Caption());
        text.SetSize(size.cx, size.cy);
        tc->Brush()->SetColor(clWhite);
        tc->TextOut(0, 0, Caption());
        text.SetTransparent(true);
        text.SetTransparentColor(clWhite);
        // Just the face about to be shown gets the caption; the other has none until a rebuild in
        // its state.
        TBitmap* face = BtnState() ? onImage_.get() : offImage_.get();
        face->Canvas()->Draw((face->Width() - size.cx) / 2, (face->Height() - size.cy) / 2, &text);
    }

    if (AutoSize()) SetBounds(Left(), Top(), onImage_->Width() + 2, onImage_->Height() + 2);
}

void TSwitchBtn::MakeCmpImg() {
    MakeBtnImage(btnImage_.get());
    TBitmap* buf = GetDBuf();
    buf->Canvas()->Draw(0, 0, BtnState() ? onImage_.get() : offImage_.get());
}

void TSwitchBtn::Paint() {
    FuncTracer trace("TSwitchBtn::Paint");
    if (btnImage_) TSwitchBase::Paint();
}
