// Scroll boxes: a frame widget with two scroll bars and the client widget
// that holds the children.
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

#include "ErrorBarrier.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "WidgetHost.h"

namespace {
// Shows a larger area of children through a client widget with two Qt scroll bars.
// UpdateScrollBars works out the ranges from the children when autoScroll_ is on, LayOut decides
// which bars show and sizes everything, and ScrollTo moves the children and records the position.
// The positions are kept in horz_ and vert_, and the Qt bars follow them. While updating_ is set,
// children that move cause no new layout; while byProgram is set, value changes of the bars cause
// no scrolling.
constexpr int kBarSize = 17;
}

// --- Scroll box ----------------------------------------------------------------------------

class TScrollBox::Impl {
public:
    QScrollBar* bars[2] = {nullptr, nullptr};  // horizontal, vertical
    bool byProgram = false;
};

void TControlScrollBar::SetPosition(int v) { box_->ScrollTo(this, v); }

void TControlScrollBar::SetRange(int v) {
    // With autoScroll_ on, the next UpdateScrollBars replaces this range.
    range_ = v < 0 ? 0 : v;
    box_->LayOut();
}

void TControlScrollBar::SetVisible(bool v) {
    visible_ = v;
    box_->LayOut();
}

bool TControlScrollBar::IsScrollBarVisible() const {
    QScrollBar* b = box_->impl_->bars[kind_ == sbHorizontal ? 0 : 1];
    // isHidden tells the bar's own state, so the answer holds even while the box itself is not on
    // screen.
    return b && !b->isHidden();
}

TScrollBox::TScrollBox(TComponent* owner)
    : TWinControl(owner, NewHost<QWidget>(true), NewHost<QWidget>(true)), impl_(new Impl) {
    ControlStyle << csAcceptsControls;
    QWidget* frame = Widget();
    ClientWidget()->setParent(frame);
    ClientWidget()->show();
    for (int i = 0; i < 2; ++i) {
        auto* bar = new QScrollBar(i == 0 ? Qt::Horizontal : Qt::Vertical, frame);
        bar->hide();
        QObject::connect(bar, &QScrollBar::valueChanged, bar, GuardedSlot([this, i](int value) {
                             if (!impl_->byProgram) ScrollTo(i == 0 ? &horz_ : &vert_, value);
                         }));
        impl_->bars[i] = bar;
    }
    SetBounds(0, 0, 185, 41);
}

TScrollBox::~TScrollBox() {
    // The bars belong to the frame widget and can outlive this body, while their slots use impl_.
    for (QScrollBar* b : impl_->bars) QObject::disconnect(b, nullptr, b, nullptr);
    delete impl_;
    impl_ = nullptr;
}

void TScrollBox::SetAutoScroll(bool v) {
    autoScroll_ = v;
    UpdateScrollBars();
}

void TScrollBox::SetBorderStyle(TBorderStyle s) {
    borderStyle_ = s;
    LayOut();
    Widget()->update();
}

void TScrollBox::Resize() {
    // Comes first so that Realign works with the new size of the client widget.
    LayOut();
    Realign();
    TWinControl::Resize();
}

void TScrollBox::ControlBoundsChanged(TControl*) {
    if (!updating_) UpdateScrollBars();
}

void TScrollBox::UpdateScrollBars() {
    if (!impl_ || updating_ || Destroying()) return;
    if (autoScroll_) {
        int right = 0, bottom = 0;
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            if (!c->Visible()) continue;
            // Children's positions are relative to the scrolled view, so the scroll position is
            // added back: Left -30, width 200 and position 50 reach to 220.
            right = std::max(right, c->Left() + c->Width() + horz_.position_);
            bottom = std::max(bottom, c->Top() + c->Height() + vert_.position_);
        }
        horz_.range_ = right;
        vert_.range_ = bottom;
    }
    LayOut();
}

void TScrollBox::LayOut() {
    if (!impl_ || updating_) return;
    // Two pixels on each side, matching the two one-pixel frames PaintFrame draws.
    int b = borderStyle_ == bsSingle ? 2 : 0;
    int innerW = std::max(0, Width() - 2 * b), innerH = std::max(0, Height() - 2 * b);
    bool h = horz_.visible_ && horz_.range_ > innerW;
    bool v = vert_.visible_ && vert_.range_ > innerH;
    if (v) innerW = std::max(0, innerW - kBarSize);
    if (h) innerH = std::max(0, innerH - kBarSize);
    // One bar takes room that can make the other necessary. With 100 by 100 inside and ranges 90
    // and 150, the vertical bar leaves a width of 83, so the horizontal one is needed too.
    if (!h && horz_.visible_ && horz_.range_ > innerW) {
        h = true;
        innerH = std::max(0, innerH - kBarSize);
    }
    if (!v && vert_.visible_ && vert_.range_ > innerH) {
        v = true;
        innerW = std::max(0, innerW - kBarSize);
    }
    NoteLayoutChange();
    ClientWidget()->setGeometry(b, b, innerW, innerH);
    // Changing a bar's range can change its value, which must not count as the user scrolling.
    impl_->byProgram = true;
    QScrollBar* hb = impl_->bars[0];
    QScrollBar* vb = impl_->bars[1];
    hb->setGeometry(b, b + innerH, innerW, kBarSize);
    vb->setGeometry(b + innerW, b, kBarSize, innerH);
    hb->setVisible(h);
    vb->setVisible(v);
    hb->setRange(0, std::max(0, horz_.range_ - innerW));
    vb->setRange(0, std::max(0, vert_.range_ - innerH));
    hb->setPageStep(std::max(1, innerW));
    vb->setPageStep(std::max(1, innerH));
    hb->setSingleStep(horz_.Increment);
    vb->setSingleStep(vert_.Increment);
    // Without tracking, the contents follow a dragged thumb only when it is let go.
    hb->setTracking(horz_.Tracking);
    vb->setTracking(vert_.Tracking);
    impl_->byProgram = false;
    // Contents that fit again scroll back.
    if (horz_.position_ > hb->maximum()) ScrollTo(&horz_, hb->maximum());
    if (vert_.position_ > vb->maximum()) ScrollTo(&vert_, vb->maximum());
    // Set again because ScrollTo clears the flag when it moves the contents.
    impl_->byProgram = true;
    // The values follow the ranges, since Qt limits a value to the range set at that moment.
    hb->setValue(horz_.position_);
    vb->setValue(vert_.position_);
    impl_->byProgram = false;
}

void TScrollBox::ScrollTo(TControlScrollBar* bar, int position) {
    QScrollBar* q = impl_->bars[bar->kind_ == sbHorizontal ? 0 : 1];
    int inner = bar->kind_ == sbHorizontal ? ClientWidth() : ClientHeight();
    int top = std::max(0, bar->range_ - inner);
    position = std::clamp(position, 0, top);
    // The contents move against the position: going from 10 to 30 shifts the children by -20.
    int delta = bar->position_ - position;
    if (delta == 0) return;
    bar->position_ = position;
    // Each moved child can report new bounds. Measuring while only some have moved, with the
    // position already new, would give wrong ranges.
    updating_ = true;
    if (bar->kind_ == sbHorizontal) ScrollBy(delta, 0);
    else ScrollBy(0, delta);
    updating_ = false;
    impl_->byProgram = true;
    q->setValue(position);
    impl_->byProgram = false;
}

void TScrollBox::ScrollInView(TControl* control) {
    if (!control || control->Parent() != this) return;
    TRect r = control->BoundsRect();
    // A control larger than the view is lined up at its near edge: in a width of 100, one from 80
    // to 130 scrolls by 30, but one from 20 to 150 by min(50, 20) = 20.
    if (r.Left < 0) ScrollTo(&horz_, horz_.position_ + r.Left);
    else if (r.Right > ClientWidth()) ScrollTo(&horz_, horz_.position_ + std::min(r.Right - ClientWidth(), r.Left));
    r = control->BoundsRect();
    if (r.Top < 0) ScrollTo(&vert_, vert_.position_ + r.Top);
    else if (r.Bottom > ClientHeight()) ScrollTo(&vert_, vert_.position_ + std::min(r.Bottom - ClientHeight(), r.Top));
}

void TScrollBox::PaintFrame(HDC dc) {
    TCanvas c;
    c.SetHandle(dc);
    TRect r(0, 0, Width(), Height());
    c.Brush()->SetColor(clBtnFace);
    // Also fills the corner between the two bars, which neither of them covers.
    c.FillRect(r);
    if (borderStyle_ == bsSingle) {
        Frame3D(&c, r, clBtnShadow, clBtnHighlight, 1);
        Frame3D(&c, r, cl3DDkShadow, cl3DLight, 1);
    }
}

void TScrollBox::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // A press on the box makes it the active control before the press is handled. The
            // focus change can run handlers that free the box, hence the check before going on.
            if (TCustomForm* form = GetParentForm(this); form && form->ActiveControl() != this) {
                auto alive = AliveToken().lock();
                form->SetActiveControl(this);
                if (!*alive) return;
            }
            break;
        default: break;
    }
    TWinControl::WndProc(message);
}
