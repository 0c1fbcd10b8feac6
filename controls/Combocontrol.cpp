/*
 * Builds a drop-down box from two labels and a list box that changes its parent while open. A left
 * press on either label moves the list into the nearest scroll box, sizes it by its items and
 * gives it the focus. A click in the list, or its loss of focus, goes through CloseList, which
 * hides it and takes it back, before the owner's event runs. As closing can set off further
 * events, the handlers check that the control still exists before they go on.
 */
#include "Combocontrol.h"

#include "Consolecolor.h"
#include "Forms.h"
#include "Hvcontroller.h"

namespace {

const TColor kOrange = kConsoleOrange;

void SetupLabel(TLabel* label, int size, bool bold) {
    label->SetAutoSize(false);
    label->SetAlignment(taCenter);
    label->SetLayout(tlCenter);
    label->SetTransparent(false);
    label->SetVisible(true);
    label->SetColor(clBlack);
    label->Font()->SetName("Tahoma");
    label->Font()->SetSize(size);
    label->Font()->SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{});
    label->Font()->SetCharset(0);
    label->Font()->SetColor(kOrange);
}

}  // namespace

TComboControl::TComboControl(TComponent* owner) : TCustomControl(owner) {
    textLabel_ = new TLabel(this);
    SetupLabel(textLabel_, 10, true);
    textLabel_->SetCaption("");
    textLabel_->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        LabelMouseDown(s, b, sh, x, y);
    };
    textLabel_->SetParent(this);

    arrowLabel_ = new TLabel(this);
    SetupLabel(arrowLabel_, 8, false);
    arrowLabel_->SetCaption(u"\u25BC");
    arrowLabel_->OnMouseDown = textLabel_->OnMouseDown;
    arrowLabel_->SetParent(this);

    listBox_ = new TListBox(this);
    listBox_->SetColor(clBlack);
    listBox_->SetVisible(false);
    listBox_->Font()->SetName("Tahoma");
    listBox_->Font()->SetSize(10);
    listBox_->Font()->SetStyle(TFontStyles{fsBold});
    listBox_->Font()->SetCharset(0);
    listBox_->Font()->SetColor(kOrange);
    listBox_->OnClick = [this](TObject* s) { ListBoxClick(s); };
    listBox_->OnExit = [this](TObject* s) { ListBoxExit(s); };
    listBox_->SetParent(this);
    // The destructor reads this token to learn whether the list was destroyed before the control.
    listAlive_ = listBox_->AliveToken();
}

TComboControl::~TComboControl() {
    // An open list lives in a scroll box, which may have taken it down first.
    auto list = listAlive_.lock();
    if (!list || !*list) return;
    // Both handlers capture this, so they are dropped before the list can raise an event during
    // its own teardown.
    listBox_->OnExit = nullptr;
    listBox_->OnClick = nullptr;
}

void TComboControl::CreateWnd() {
    TCustomControl::CreateWnd();
    int w = Width(), h = Height();
    // The arrow is a square at the right end: at 120 by 20 it covers x 100 to 119 and the text
    // label the rest. The list has no height until it is opened.
    arrowLabel_->SetBounds(w - h, 0, h, h);
    textLabel_->SetBounds(0, 0, w - h, h);
    listBox_->SetBounds(0, h, w, 0);
}

void TComboControl::UpdateLabel() {
    int index = listBox_->ItemIndex();
    // With nothing selected the label keeps its last caption.
    if (index >= 0) textLabel_->SetCaption(listBox_->Items()->Strings(index));
    TColor c = Enabled() ? kOrange : clGrayText;
    textLabel_->Font()->SetColor(c);
    arrowLabel_->Font()->SetColor(c);
    Invalidate();
}

void TComboControl::SetItemIndex(int index) {
    if (index == listBox_->ItemIndex()) return;
    listBox_->SetItemIndex(index < 0 ? 0 : index);
    UpdateLabel();
}

void TComboControl::SetFontSize(int size) {
    textLabel_->Font()->SetSize(size);
    arrowLabel_->Font()->SetSize(size - 1);
    listBox_->Font()->SetSize(size);
    UpdateLabel();
}

UnicodeString TComboControl::GetText() const {
    int index = listBox_->ItemIndex();
    return index >= 0 ? listBox_->Items()->Strings(index) : UnicodeString();
}

void TComboControl::Invalidate() {
    if (IHvBase* parent = HvBaseOf(Parent())) {
        parent->RefreshCmpImg(nullptr);
        Parent()->Invalidate();
    }
    TCustomControl::Invalidate();
}

void TComboControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
        // The focus messages are not passed to the base class; the two handlers raise OnEnter and
        // OnExit themselves.
        case WM_SETFOCUS: WMSetFocus(message); break;
        case WM_KILLFOCUS: WMKillFocus(message); break;
        default: TCustomControl::Dispatch(message); break;
    }
}

void TComboControl::WMSetFocus(TMessage&) {
    Invalidate();
    if (OnEnter) OnEnter(this);
}

void TComboControl::WMKillFocus(TMessage&) {
    if (listBox_->Visible()) return;  // the focus went into the own open list
    Invalidate();
    if (OnExit) OnExit(this);
}

void TComboControl::LabelMouseDown(TObject*, TMouseButton button, TShiftState, int, int) {
    if (button != mbLeft || !Enabled() || listBox_->Items()->Count() == 0) return;
    if (listBox_->Visible()) {
        listBox_->SetVisible(false);
        return;
    }
    // The list is placed in the scroll box's client coordinates, so the control's corner goes
    // through screen coordinates. With no scroll box above, the list stays a child of this
    // control.
    TPoint origin = ClientToScreen(TPoint(0, 0));
    for (TWinControl* p = Parent(); p; p = p->Parent()) {
        if (dynamic_cast<TScrollBox*>(p)) {
            TPoint at = p->ScreenToClient(origin);
            listBox_->SetParent(p);
            listBox_->SetBounds(at.X, at.Y + textLabel_->Height(), listBox_->Width(), listBox_->Height());
            break;
        }
    }
    int count = listBox_->Items()->Count();
    // At most ten rows show: 4 items give 4 rows, 25 give 10. The bevel is added for top and
    // bottom.
    int rows = count > 9 ? 10 : count;
    listBox_->SetHeight(rows * listBox_->ItemHeight() + 2 * listBox_->BevelWidth());
    // The list must be visible before it takes the focus: a hidden window cannot have it, and
    // WMKillFocus tests Visible to tell this move from a real exit.
    listBox_->SetVisible(true);
    listBox_->SetFocus();
}

void TComboControl::CloseList() {
    listBox_->SetVisible(false);
    // A list that never left the control needs only the hiding.
    if (listBox_->Parent() != this) {
        listBox_->SetParent(this);
        listBox_->SetBounds(0, Height(), Width(), listBox_->Height());
    }
}

void TComboControl::ListBoxClick(TObject*) {
    // Holding the shared flag keeps it readable after the control is gone; closing the list can
    // move the focus and run a handler that destroys this control.
    auto alive = AliveToken().lock();
    CloseList();
    if (!*alive) return;
    // The label is brought up to date first, so that an OnChange handler finds the new text in
    // place.
    UpdateLabel();
    if (OnChange) OnChange(this);
}

void TComboControl::ListBoxExit(TObject*) {
    auto alive = AliveToken().lock();
    CloseList();
    if (!*alive) return;
    Invalidate();
    if (OnExit) OnExit(this);
}
