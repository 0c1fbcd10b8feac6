// Labeled edits: an edit box with a label that goes with it.
#include "ExtCtrls.h"

TLabeledEdit::TLabeledEdit(TComponent* owner) : TCustomEdit(owner), label_(new TBoundLabel(this)) {
    label_->Name = "SubLabel";
    label_->SetCaption("EditLabel");
    PlaceLabel();
}

void TLabeledEdit::SetLabelPosition(TLabelPosition p) {
    labelPosition_ = p;
    PlaceLabel();
}

void TLabeledEdit::SetLabelSpacing(int s) {
    labelSpacing_ = s;
    PlaceLabel();
}

void TLabeledEdit::SetBounds(int left, int top, int width, int height) {
    TCustomEdit::SetBounds(left, top, width, height);
    PlaceLabel();
}

// The label is a sibling of the edit, not a child: both sit in the same parent, which lets
// PlaceLabel use the edit's own coordinates for it.
void TLabeledEdit::SetParent(TWinControl* parent) {
    TCustomEdit::SetParent(parent);
    if (label_) label_->SetParent(parent);
    PlaceLabel();
}

void TLabeledEdit::VisibleChanged() {
    TCustomEdit::VisibleChanged();
    if (label_) label_->SetVisible(Visible());
}

void TLabeledEdit::EnabledChanged() {
    TCustomEdit::EnabledChanged();
    if (label_) label_->SetEnabled(Enabled());
}

// Works from the edit's current bounds, so the callers store their value or move the edit first.
// With Top 40, a label 13 high and spacing 3, lpAbove gives y = 40 - 13 - 3 = 24. Beside an edit
// 21 high the label is centred, (21 - 13) / 2 = 4 below its top.
void TLabeledEdit::PlaceLabel() {
    if (!label_) return;
    int x = Left(), y = Top();
    switch (labelPosition_) {
        case lpAbove: y = Top() - label_->Height() - labelSpacing_; break;
        case lpBelow: y = Top() + Height() + labelSpacing_; break;
        case lpLeft:
            x = Left() - label_->Width() - labelSpacing_;
            y = Top() + (Height() - label_->Height()) / 2;
            break;
        case lpRight:
            x = Left() + Width() + labelSpacing_;
            y = Top() + (Height() - label_->Height()) / 2;
            break;
    }
    label_->SetBounds(x, y, label_->Width(), label_->Height());
}
