/*
 * Steps a bounded value from two arrow buttons or takes it from typed text, and shows it in the
 * box between them. Both ways end in SetPosition, which checks the range and the owner's
 * validator; the events come from the handlers that call it. After construction the box's text is
 * written in MakeCmpImg, so a rebuild brings it back in line with position_, or with editstr_
 * while that is set.
 */
#include "Spincontrol.h"

#include "Bitmaps.h"
#include "Consolecolor.h"

namespace {

UnicodeString PositionText(short v) {
    UnicodeString s;
    s.sprintf("%hd", v);
    return s;
}

}  // namespace

TSpinControl::TSpinControl(TComponent* owner) : THvCustomControl(owner) {
    SetBounds(Left(), Top(), 88, 24);
    edit_ = new TEdit(this);
    edit_->SetBounds(24, 4, 40, 20);
    edit_->SetAutoSize(false);
    edit_->SetAlignment(taCenter);
    edit_->SetParentColor(false);
    edit_->SetColor(clBlack);
    edit_->SetBorderStyle(bsNone);
    edit_->Font()->SetName("Tahoma");
    edit_->Font()->SetSize(10);
    edit_->Font()->SetStyle(TFontStyles{fsBold});
    edit_->Font()->SetCharset(0);
    edit_->Font()->SetColor(kConsoleOrange);
    edit_->SetMaxLength(2);
    edit_->SetImeMode(imDisable);
    edit_->SetText(PositionText(position_));
    edit_->OnExit = [this](TObject* s) { EditExit(s); };
    edit_->OnKeyDown = [this](TObject* s, WORD& key, TShiftState shift) { EditKeyDown(s, key, shift); };
    edit_->SetParent(this);

    left_ = new TSwitchBtn(this);
    left_->SetBounds(0, 0, left_->Width(), left_->Height());
    left_->SetBtnState(false);
    left_->SetParent(this);
    right_ = new TSwitchBtn(this);
    right_->SetBounds(64, 0, right_->Width(), right_->Height());
    right_->SetBtnState(false);
    right_->SetParent(this);
}

TSpinControl::~TSpinControl() {
    // The handlers capture this, and the box is still there after this body, so a late focus loss
    // must not reach a control half destroyed.
    edit_->OnExit = nullptr;
    edit_->OnKeyDown = nullptr;
}

void TSpinControl::CreateWnd() {
    THvCustomControl::CreateWnd();
    TBitmap picture;
    picture.LoadFromResourceName(HInstance, "SpinLeft");
    left_->SetBtnEnabled(true);
    left_->SetBtnImage(&picture);
    left_->OnChange = [this](TObject* s, bool state) { LeftMouseDown(s, state); };
    picture.LoadFromResourceName(HInstance, "SpinRight");
    right_->SetBtnEnabled(true);
    right_->SetBtnImage(&picture);
    right_->OnChange = [this](TObject* s, bool state) { RightMouseDown(s, state); };
}

void TSpinControl::Redraw() {
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TSpinControl::SetMin(short v) {
    // Min stays strictly below Max, so the order of calls matters: to go from 0..100 to 200..300,
    // SetMax(300) must come first, as SetMin(200) is refused while Max is 100.
    if (v >= max_ || v == min_) return;
    min_ = v;
    Redraw();
}

void TSpinControl::SetMax(short v) {
    if (v <= min_ || v == max_) return;
    max_ = v;
    Redraw();
}

void TSpinControl::SetPosition(short v) {
    if (v < min_ || v > max_ || !Valid(v) || v == position_) return;
    position_ = v;
    Redraw();
}

void TSpinControl::SetBtnEnabled(int v) {
    if (v == btnEnabled_) return;
    btnEnabled_ = v;
    left_->SetVisible(v != 0);
    right_->SetVisible(v != 0);
    edit_->SetReadOnly(v == 0);
    Redraw();
}

void TSpinControl::SetEditstr(const AnsiString& text) {
    if (text == editstr_) return;
    editstr_ = text;
    Redraw();
}

void TSpinControl::SetLocked(int locked) {
    if (locked == GetLocked()) return;
    edit_->SetEnabled(!locked);
    THvCustomControl::SetLocked(locked);
}

void TSpinControl::MakeCmpImg() {
    TBitmap* img = GetDBuf();
    TCanvas* c = img->Canvas();
    c->Brush()->SetColor(kConsoleColor);
    c->FillRect(Rect(0, 0, Width(), Height()));
    c->Brush()->SetColor(clBlack);
    c->FillRect(TRect(left_->BoundsRect().Right, left_->Top(), right_->Left() - 1, right_->BoundsRect().Bottom));
    // What is typed but not yet taken goes at every rebuild.
    UnicodeString text = editstr_.IsEmpty() ? PositionText(position_) : UnicodeString(editstr_);
    if (edit_->Text() != text) edit_->SetText(text);
}

void TSpinControl::Paint() {
    // Rebuilt at every paint, so Invalidate alone restores the box's text; Escape relies on this.
    RefreshCmpImg(nullptr);
    THvCustomControl::Paint();
}

void TSpinControl::Step(TSwitchBtn* button, int direction) {
    button->SetBtnState(false);  // the arrow never stays pressed
    // An int, so that a step past 32767 fails the range test instead of wrapping. With Position 5
    // and a validator that refuses 6 and 7, the right arrow lands on 8; if the search runs past
    // Min or Max, nothing changes and no event is raised.
    int candidate = position_ + direction;
    if (OnIsValid) {
        while (candidate >= min_ && candidate <= max_ && !OnIsValid(this, candidate)) candidate += direction;
    }
    if (candidate < min_ || candidate > max_) return;
    SetPosition(static_cast<short>(candidate));
    if (OnChange) OnChange(this, position_);
}

void TSpinControl::LeftMouseDown(TObject*, bool) { Step(left_, -1); }
void TSpinControl::RightMouseDown(TObject*, bool) { Step(right_, +1); }

int TSpinControl::TypedValue() {
    // The range is left to the callers, so the validator can be asked here about numbers outside
    // Min to Max.
    int value = edit_->Text().ToIntDef(position_);
    if (!Valid(value)) value = position_;
    return value;
}

void TSpinControl::EditKeyDown(TObject*, WORD& key, TShiftState shift) {
    auto alive = AliveToken().lock();
    if (key == VK_RETURN) {
        int value = TypedValue();
        if (value >= min_ && value <= max_) SetPosition(static_cast<short>(value));
        // Needed even when SetPosition changed nothing: it replaces a refused text, or turns "07"
        // into "7".
        Redraw();
    } else if (key == VK_ESCAPE) {
        Invalidate();
    }
    if (*alive && OnKeyDown) OnKeyDown(this, key, shift);
}

void TSpinControl::EditExit(TObject*) {
    // With editstr_ set the box holds a caption, not a number, so leaving it must keep the
    // position. A typed value raises no OnChange; the owner can read Position in OnEditExit.
    int value = editstr_.IsEmpty() ? TypedValue() : position_;
    if (value >= min_ && value <= max_) SetPosition(static_cast<short>(value));
    Invalidate();
    if (OnEditExit) OnEditExit(this);
}
