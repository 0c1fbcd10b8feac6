/*
 * Slides a frame open and shut by changing its height on the ticks of a timer. Open and Close set
 * the direction and start the timer; OpenTimerTimer moves the edge and ends the slide itself.
 * FullHeight must be set before a slide starts. The Make methods build the contents and return
 * controls that the frame owns, so callers must not delete them.
 */
#include "Slideframe.h"

#include "Dialogstyle.h"

TSlideFrame::TSlideFrame(TComponent* owner) : TFrame(owner) {
    SetVisible(false);
    SetColor(kFrameColor);
    StyleFont(*this, 13, clGray);
    OpenTimer = new TTimer(this);
    OpenTimer->Name = "OpenTimer";
    OpenTimer->SetEnabled(false);
    OpenTimer->SetInterval(0);
    OpenTimer->OnTimer = [this](TObject* s) { OpenTimerTimer(s); };
}

void TSlideFrame::Open() {
    SetVisible(true);
    SetEnabled(true);
    SlideState = 1;
    BringToFront();
    OpenTimer->SetInterval(kSlideIntervalMs);
    OpenTimer->SetEnabled(true);
}

void TSlideFrame::Close() {
    SlideState = 2;
    OpenTimer->SetInterval(kSlideIntervalMs);
    OpenTimer->SetEnabled(true);
}

void TSlideFrame::Hide() {
    SetVisible(false);
    SetHeight(0);
    SlideState = 0;
    StopTimer();
}

void TSlideFrame::StopTimer() {
    OpenTimer->SetInterval(0);
    OpenTimer->SetEnabled(false);
}

void TSlideFrame::OpenTimerTimer(TObject*) {
    int h = Height();
    // Integer division: a FullHeight of 100 gives steps of 12, so eight reach 96 and a ninth is
    // cut to 100. From 1 to 7 the step is 0 and an opening slide would not grow.
    const int step = FullHeight / 8;
    bool opened = false;
    switch (SlideState) {
        case 1:
            h += step;
            if (h >= FullHeight) {
                // The timer stays enabled at interval 0, which does not tick.
                OpenTimer->SetInterval(0);
                SlideState = 0;
                h = FullHeight;
                opened = true;
            }
            break;
        case 2:
            h -= step;
            if (h <= 0) {
                OpenTimer->SetInterval(0);
                SetVisible(false);
                SlideState = 0;
                h = 0;
            }
            break;
        default: StopTimer(); break;
    }
    SetHeight(h);
    // Called after the height and the idle state are set, so an override sees the finished frame
    // and can start a new slide.
    if (opened) SlideOpened();
}

void TSlideFrame::PlaceOn(TWinControl* parent, int left, int top) {
    if (auto* scrolled = dynamic_cast<TScrollBox*>(parent)) {
        // Child positions count from the visible corner: left 200 in a box scrolled by 150 becomes
        // 50.
        left -= scrolled->HorzScrollBar()->Position();
        top -= scrolled->VertScrollBar()->Position();
    }
    SetParent(parent);
    SetVisible(false);
    SetLeft(left);
    SetTop(top);
}

TStaticText* TSlideFrame::MakeTitle(const char* name, int height, const UnicodeString& caption, TColor fontColor) {
    auto* t = new TStaticText(this);
    t->Name = name;
    t->SetParent(this);
    t->SetAutoSize(false);
    t->SetBounds(0, Height() - height, Width(), height);
    // Docked to the bottom, the title rides on the lower edge while the frame slides.
    t->SetAlign(alBottom);
    t->SetAlignment(taCenter);
    t->SetBevelKind(bkFlat);
    t->SetBevelInner(bvSpace);
    t->SetBevelOuter(bvSpace);
    t->SetTransparent(false);
    t->SetColor(kFrameTitleColor);
    t->Font()->SetName("Tahoma");
    t->Font()->SetHeight(-13);
    t->Font()->SetColor(fontColor);
    t->SetCaption(caption);
    return t;
}

TPanel* TSlideFrame::MakeClientPanel(const char* name) {
    auto* p = new TPanel(this);
    p->Name = name;
    p->SetParent(this);
    p->SetAlign(alClient);
    p->SetBevelOuter(bvNone);
    // A panel takes its name as its caption, so this must follow the naming.
    p->SetCaption("");
    p->SetColor(kFrameColor);
    return p;
}

TLabel* TSlideFrame::MakeLabel(TWinControl* parent, const UnicodeString& name, int left, int top, int width, int height,
                               const UnicodeString& caption) {
    // The frame owns the label even when another control is its parent.
    auto* l = new TLabel(this);
    l->Name = name;
    l->SetParent(parent);
    l->SetAutoSize(false);
    l->SetBounds(left, top, width, height);
    l->SetTransparent(true);
    l->Font()->SetName("Tahoma");
    l->Font()->SetHeight(-13);
    l->Font()->SetColor(clSilver);
    l->SetCaption(caption);
    return l;
}
