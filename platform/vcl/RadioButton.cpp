// Radio buttons and group boxes.
#include <QFontMetrics>
#include <QRadioButton>

#include "ErrorBarrier.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "WidgetHost.h"

// Wraps a Qt radio button as a control that keeps its own group, and draws a captioned frame that
// can hold other controls. A click, SetChecked(true) and focus arriving by key all lead to
// TurnSiblingsOff, which unchecks the other radio buttons of the same parent, and then to Click.
// The checked state lives in the Qt widget alone.
class TRadioButton::Impl {
public:
    TWidgetHost<QRadioButton>* button;
};

TRadioButton::TRadioButton(TComponent* owner)
    : TWinControl(owner, NewHost<QRadioButton>(false)),
      impl_(new Impl{static_cast<TWidgetHost<QRadioButton>*>(Host())}) {
    ControlStyle = TControlStyle{csSetCaption, csDoubleClicks};
    SetBounds(0, 0, 113, 17);
    QRadioButton* b = impl_->button;
    // The group is kept here, not by Qt (which would refuse to uncheck by program).
    b->setAutoExclusive(false);
    // Qt emits clicked for the user's clicks and not for setChecked, so SetChecked takes the same
    // steps itself. The widget has already toggled when this runs.
    QObject::connect(b, &QRadioButton::clicked, b, GuardedSlot([this](bool checked) {
                         if (!checked) {
                             impl_->button->setChecked(true);  // a click on the checked one keeps it
                             return;
                         }
                         TurnSiblingsOff();
                         Click();
                     }));
    ApplyWidgetStyle();
}

TRadioButton::~TRadioButton() {
    // The slot uses this and impl_, so it is cut off before impl_ is freed.
    QObject::disconnect(impl_->button, nullptr, impl_->button, nullptr);
    delete impl_;
}

bool TRadioButton::Checked() const { return impl_->button->isChecked(); }

void TRadioButton::SetChecked(bool v) {
    if (v == Checked()) return;
    impl_->button->setChecked(v);
    SetTabStop(v);
    if (!v) return;
    auto alive = AliveToken().lock();
    TurnSiblingsOff();
    if (*alive) Click();
}

void TRadioButton::DoEnter() {
    // Focus that comes by key checks the button and so runs Click, whose handler may free it; the
    // base step then must not run.
    if (FocusCameByKey() && !Checked()) {
        auto alive = AliveToken().lock();
        SetChecked(true);
        if (!*alive) return;
    }
    TWinControl::DoEnter();
}

void TRadioButton::TurnSiblingsOff() {
    SetTabStop(true);
    if (!Parent()) return;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        auto* other = dynamic_cast<TRadioButton*>(Parent()->Controls(i));
        if (other && other != this && other->Checked()) {
            // Set at the widget, so a sibling that is turned off gets no Click.
            other->impl_->button->setChecked(false);
            other->SetTabStop(false);
        }
    }
}

void TRadioButton::SetAlignment(TAlignment a) {
    alignment_ = a;
    // A right-to-left layout puts the circle to the right of the text.
    impl_->button->setLayoutDirection(a == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void TRadioButton::TextChanged() { impl_->button->setText(Caption().Q()); }

void TRadioButton::ApplyWidgetStyle() {
    impl_->button->setFont(Font()->Q());
    QPalette pal = impl_->button->palette();
    pal.setColor(QPalette::Window, ToQColor(Color()));
    pal.setColor(QPalette::WindowText, ToQColor(Font()->Color()));
    impl_->button->setPalette(pal);
}

// --- Group box ------------------------------------------------------------------------------

TGroupBox::TGroupBox(TComponent* owner) : TCustomControl(owner) {
    ControlStyle << csAcceptsControls;
    SetBounds(0, 0, 185, 105);
}

void TGroupBox::AdjustClientRect(TRect& rect) {
    int h = QFontMetrics(Font()->Q()).height();
    // With a font height of 13, a box of 185 by 105 leaves its children 2, 15 to 183, 103.
    rect = TRect(rect.Left + 2, rect.Top + h + 2, rect.Right - 2, rect.Bottom - 2);
}

void TGroupBox::TextChanged() {
    Realign();
    Invalidate();
}

void TGroupBox::FontChanged() {
    TCustomControl::FontChanged();
    // The caption's height sets the top of the client area, so aligned children must be placed
    // again.
    Realign();
}

void TGroupBox::Paint() {
    TCanvas* c = Canvas();
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    c->SetFont(Font());
    UnicodeString caption = Caption();
    int h = QFontMetrics(Font()->Q()).height();
    // The etched frame starts half a line down, so the caption sits in its top edge.
    TRect frame(0, h / 2 - 1, Width(), Height());
    // The light frame lies one pixel right of and below the dark one, which gives the etched look.
    TRect outer(frame.Left + 1, frame.Top + 1, frame.Right, frame.Bottom);
    Frame3D(c, outer, clBtnHighlight, clBtnHighlight, 1);
    TRect inner(frame.Left, frame.Top, frame.Right - 1, frame.Bottom - 1);
    Frame3D(c, inner, clBtnShadow, clBtnShadow, 1);
    if (caption.IsEmpty()) return;
    TRect text(8, 0, Width() - 8, h);
    // DT_CALCRECT only measures the caption and draws nothing.
    DrawText(c->Handle(), caption.c_str(), -1, &text, DT_SINGLELINE | DT_CALCRECT);
    text = TRect(8, 0, 8 + text.Width() + 2, h);
    // Wipes the frame's top edge behind the caption: a 40 pixel text clears 8 to 50 and is drawn
    // from 9.
    c->FillRect(text);
    c->Brush()->SetStyle(bsClear);
    if (!Enabled()) c->Font()->SetColor(clGrayText);
    TRect at(text.Left + 1, 0, text.Right, h);
    DrawText(c->Handle(), caption.c_str(), -1, &at, DT_SINGLELINE);
    c->Brush()->SetStyle(bsSolid);
}
