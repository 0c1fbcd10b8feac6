/*
 * Joins a knob, its labels and an input box into one control and keeps them showing the same
 * level. Turning the knob comes in through KnobChange, data through SetKnobPos, and typed or
 * picked input through OnKnobExEditExit, which loss of focus, a list choice, the key handler and a
 * press on the knob share. The inputOpen_ flag tells whether a box is waiting to be read, and is
 * cleared before the box is hidden. Without a level-to-text closure no value text is made and no
 * change event is raised.
 */
#include "Knobeditex.h"

#include "Combocontrol.h"
#include "Compositeparts.h"
#include "Hvcommon.h"

TKnobEditEx::TKnobEditEx(TComponent* owner, int form) : THvCustomControl(owner) { Init(form, 1, false); }

TKnobEditEx::TKnobEditEx(TComponent* owner, int form, unsigned char simpleMode) : THvCustomControl(owner) {
    Init(form, simpleMode, true);
}

void TKnobEditEx::Init(int form, unsigned char simpleMode, bool withSimpleMode) {
    SimpleMode = simpleMode;
    form_ = form;
    SetBounds(Left(), Top(), 80, 94);
    // Called on the base class because this class's own SetColor passes the colour to children
    // that do not exist yet.
    TControl::SetColor(kCompositeColor);
    // Only the children are seen: the parent's image shows through the rest.
    KeyOutImage(GetDBuf(), Width(), Height());

    captionLabel_ = NewSilverLabel(this, Bounds(0, 92, 80, 17), kCompositeColor, taCenter, 10);
    // Without a caption the control is 94 high, and only the label's top two
    // rows lie inside it: an opaque empty label there would cut the top of a
    // panel's own caption placed just under the knob.
    captionLabel_->SetTransparent(true);
    unitLabel_ = NewSilverLabel(this, Bounds(65, 13, 32, 16), kCompositeColor, taLeftJustify, 8);

    knob_ = withSimpleMode ? new TKnobEdit(this, simpleMode) : new TKnobEdit(this);
    knob_->SetLeft(7);
    knob_->SetTop(30);
    knob_->SetKnobImage(TKnobImage::kGray);
    knob_->SetEnabled(true);
    knob_->SetDirection(1);
    knob_->SetMin(0);
    knob_->SetMax(300);
    knob_->OnChange = [this](TObject* s, int position) { KnobChange(s, position); };
    knob_->OnKnobMouseDown = [this](IHvBase* s) { KnobMouseDown(s); };
    knob_->OnKnobMouseUp = [this](IHvBase* s) { KnobMouseUp(s); };
    knob_->SetParent(this);

    if (form_) {
        list_ = new TComboControl(this);
        list_->SetBounds(17, 10, 66, 20);
        list_->SetVisible(false);
        list_->OnChange = [this](TObject* s) { ComboBoxChange(s); };
        list_->OnExit = [this](TObject* s) { OnKnobExEditExit(s); };
        list_->OnEnter = [this](TObject* s) { OnEditEnter(s); };
        list_->SetParent(this);
    } else {
        // The slot makes its box on the first request, so the handlers are passed as a set-up step
        // instead of being attached here.
        edit_.emplace(this, Bounds(17, 10, 46, 20), 6, [this](TEdit* edit) {
            edit->OnKeyDown = [this](TObject* s, WORD& key, TShiftState shift) { OnKnobExEditKeyDown(s, key, shift); };
            edit->OnExit = [this](TObject* s) { OnKnobExEditExit(s); };
            edit->OnKeyPress = [this](TObject* s, char16_t& key) { OnEditKeyPress(s, key); };
            edit->OnEnter = [this](TObject* s) { OnEditEnter(s); };
        });
    }

    valueLabel_ = NewValueLabel(this, Bounds(17, 10, 46, 20), tlCenter, [this] { LabelDblClick(); });
}

// Asks the slot only for a box already made; EditBox() would create one during destruction.
TKnobEditEx::~TKnobEditEx() {
    // A focused box loses the focus while the control goes; nothing is accepted then.
    if (TEdit* edit = edit_ ? edit_->Made() : nullptr) {
        edit->OnExit = nullptr;
        edit->OnEnter = nullptr;
    }
    if (list_) {
        list_->OnExit = nullptr;
        list_->OnEnter = nullptr;
        list_->OnChange = nullptr;
    }
}

void TKnobEditEx::Redraw() {
    RefreshCmpImg(nullptr);
    Invalidate();
}

TEdit* TKnobEditEx::EditBox() { return edit_ ? edit_->Box() : nullptr; }

TWinControl* TKnobEditEx::InputBox() {
    if (list_) return list_;
    return EditBox();
}

void TKnobEditEx::MakeCmpImg() { KeyOutImage(GetDBuf(), Width(), Height()); }

void TKnobEditEx::Paint() {
    FuncTracer trace("TKnobEditEx::Paint");
    THvCustomControl::Paint();
}

void ApplyKnobRow(TKnobEdit* knob, const TPnlTypeIni& row, bool withImage) {
    // The range goes in before Ref, which SetRef clamps to it: a Ref of 250 set on an old range of
    // 0 to 100 would stay at 100 after Max became 300.
    knob->SetMin(row.Min);
    knob->SetMax(row.Max);
    knob->SetRef(row.Ref);
    knob->SetNominal(row.Nominal);
    knob->SetDirection(row.Direction);
    knob->SetResponse(row.Response);
    knob->SetType(row.Type);
    if (withImage) knob->SetKnobImage(row.KnobImage);
    knob->SetUpperColor(row.UpperColor);
    knob->SetLowerColor(row.LowerColor);
    knob->SetStartColor(row.StartColor);
}

void TKnobEditEx::SetKnobParam(const TPnlTypeIni* row) {
    if (row) ApplyKnobRow(knob_, *row, true);
}

void TKnobEditEx::SetPLabelVal(int level) {
    if (!levelToString_) return;
    AnsiString text = levelToString_(level);
    UnicodeString shown(text);
    // The mark counts towards the length, and knobStrVal_ takes neither it nor the shortening
    // below. "1000.00" has seven characters and is shown as "1000", while knobStrVal_ keeps it
    // whole; with the mark it ends in "00." and takes size 8 instead.
    if (defVal_) shown += u'.';
    knobStrVal_ = UnicodeString(text);
    // Long texts lose a ".00" ending, or else take the smaller font.
    if (shown.Length() < 7) {
        valueLabel_->Font()->SetSize(10);
    } else if (shown.SubString(shown.Length() - 2, 3) == ".00") {
        shown.SetLength(shown.Length() - 3);
    } else {
        valueLabel_->Font()->SetSize(8);
    }
    valueLabel_->SetCaption(shown);
}

void TKnobEditEx::SetKnobPos(int level) {
    if (level == knobPos_) return;
    if (inputOpen_ && levelToString_) {
        // An open box follows the data.
        UnicodeString text(levelToString_(level));
        if (list_) {
            SelectListText(text);
            list_->SetVisible(true);
            list_->SetFocus();
        } else {
            OpenValueEdit(EditBox(), text);
        }
    }
    // Kept as given, while the knob clamps its own copy: on 0 to 300 a level of 350 gives
    // KnobPos() 350 and a knob at 300.
    knobPos_ = level;
    knob_->SetPosition(level);
    if (levelToString_) {
        SetPLabelVal(level);
        Invalidate();
    }
    Redraw();
}

void TKnobEditEx::SetLabel(const AnsiString& text) {
    if (text == label_) return;
    label_ = text;
    captionLabel_->SetCaption(UnicodeString(text));
    captionLabel_->SetTransparent(captionLabel_->Caption().IsEmpty());
    // The caption label fills rows 92 to 108, so a height of 110 shows all of it.
    if (!captionLabel_->Caption().IsEmpty()) SetHeight(110);
    Redraw();
}

void TKnobEditEx::SetUnit(const AnsiString& text) {
    if (text == unit_) return;
    unit_ = text;
    unitLabel_->SetCaption(UnicodeString(text));
    SetPLabelVal(knobPos_);
    Redraw();
}

void TKnobEditEx::SetVisible(bool v) {
    if (v == TControl::Visible()) return;
    TControl::SetVisible(v);
    unitLabel_->SetVisible(v);
    captionLabel_->SetVisible(v);
    knob_->SetVisible(v);
    valueLabel_->SetVisible(v);
    Redraw();
}

void TKnobEditEx::SetColor(TColor c) {
    if (c == Color()) return;
    TControl::SetColor(c);
    knob_->SetColor(c);
    captionLabel_->SetColor(c);
    unitLabel_->SetColor(c);
    Redraw();
}

void TKnobEditEx::SetStringToLevel(TStringToLevelEvent closure) {
    stringToLevel_ = std::move(closure);
    Redraw();
}

void TKnobEditEx::SetLevelToString(TLevelToStringEvent closure) {
    levelToString_ = std::move(closure);
    // An empty closure leaves the last text standing, as SetPLabelVal then returns at once.
    SetPLabelVal(knob_->Position());
    Redraw();
}

void TKnobEditEx::SetDefVal(bool v) {
    if (v == defVal_) return;
    defVal_ = v;
    if (levelToString_) {
        SetPLabelVal(knobPos_);
        RefreshCmpImg(nullptr);
    }
    Invalidate();
}

void TKnobEditEx::HideEditBox() {
    if (!inputOpen_) return;
    // Cleared before hiding, since a focused box loses the focus when hidden and its exit handler
    // would otherwise accept the text being dropped.
    inputOpen_ = false;
    InputBox()->SetVisible(false);
    Redraw();
}

void TKnobEditEx::ComboBoxAddList() {
    TItemStrings* items = list_->Items();
    items->Clear();
    if (comboItems_) items->Assign(*comboItems_);
}

void TKnobEditEx::SelectListText(const UnicodeString& text) {
    TItemStrings* items = list_->Items();
    // Texts must match exactly, and the first of several equal items wins.
    for (int i = 0; i < items->Count(); ++i) {
        if (items->Strings(i) == text) {
            list_->SetItemIndex(i);
            return;
        }
    }
    list_->ListBox()->SetItemIndex(-1);
    list_->TextLabel()->SetCaption(UnicodeString());
    list_->Invalidate();
}

void TKnobEditEx::KnobChange(TObject*, int position) {
    // Stored before the event, so an owner that answers with SetKnobPos of the same level returns
    // there at once and causes no second repaint.
    knobPos_ = knob_->Position();
    if (!levelToString_) return;
    SetPLabelVal(position);
    Redraw();
    if (OnKnobChange) OnKnobChange(this, position);
}

void TKnobEditEx::KnobMouseDown(IHvBase* Sender) {
    if (dragging_) return;
    dragging_ = true;
    // A press on the knob takes what was typed first.
    auto alive = AliveToken().lock();
    // This can raise OnEditChange, whose handler may destroy the control. The token is held in a
    // local, so it can still be read afterwards, while members could not.
    OnKnobExEditExit(nullptr);
    if (!*alive) return;
    if (OnKnobMouseDown) OnKnobMouseDown(Sender);
}

void TKnobEditEx::KnobMouseUp(IHvBase* Sender) {
    if (!dragging_) return;
    dragging_ = false;
    if (OnKnobMouseUp) OnKnobMouseUp(Sender);
}

void TKnobEditEx::LabelDblClick() {
    if (GetLocked()) return;
    inputOpen_ = true;
    UnicodeString text = valueLabel_->Caption();
    if (list_) {
        ComboBoxAddList();
        SelectListText(text);
        list_->SetVisible(true);
        list_->SetFocus();
    } else {
        // The edit box opens without the default mark.
        if (defVal_ && text.Length() > 0 && text[text.Length()] == u'.') text.SetLength(text.Length() - 1);
        OpenValueEdit(EditBox(), text);
    }
    if (OnEditClick) OnEditClick(this);
}

void TKnobEditEx::OnEditEnter(TObject*) { CloseInputMethod(this); }

void TKnobEditEx::OnEditKeyPress(TObject*, char16_t& Key) { SwallowEnter(Key); }

void TKnobEditEx::OnKnobExEditKeyDown(TObject*, WORD& Key, TShiftState) {
    // The key handling is given the same commit routine that loss of focus uses, so both apply the
    // same limits.
    ValueEditKeyDown(Key, inputOpen_, EditBox(), [this] { OnKnobExEditExit(EditBox()); });
}

void TKnobEditEx::ComboBoxChange(TObject* Sender) { OnKnobExEditExit(Sender); }

void TKnobEditEx::OnKnobExEditExit(TObject*) {
    if (!inputOpen_) return;
    // Cleared first: hiding the box can fire its exit handler again, and SetKnobPos below would
    // otherwise treat the box as open, showing and focusing it anew.
    inputOpen_ = false;
    // -1 stands for nothing accepted. In the list form the item's index is itself the level, so
    // the third item means level 2.
    int level = -1;
    if (list_) {
        level = list_->ItemIndex();
    } else {
        level = TypedLevel(EditBox()->Text(), stringToLevel_);
        // Values beyond the knob's range are taken at its ends.
        if (level > knob_->Max()) level = knob_->Max();
        // -1 is kept out of this limit, or text without a number would become Min. On 0 to 300,
        // 350 gives 300 and -5 gives 0.
        if (level != -1 && level < knob_->Min()) level = knob_->Min();
    }
    auto alive = AliveToken().lock();
    if (level != -1 && levelToString_) {
        // Label and knob are set directly because SetKnobPos returns early when the level is
        // unchanged; retyping the current value still refreshes its text.
        SetPLabelVal(level);
        knob_->SetPosition(level);
        SetKnobPos(level);
        if (TEdit* edit = EditBox()) edit->SetText(UnicodeString(levelToString_(level)));
        // Raised for an unchanged level too, with the position as the knob clamped it.
        if (OnEditChange) OnEditChange(this, knob_->Position());
        if (!*alive) return;
    }
    if (list_) {
        list_->SetVisible(false);
        if (IHvBase* parent = HvBaseOf(Parent())) {
            parent->RefreshCmpImg(nullptr);
            Parent()->Invalidate();
        }
    } else {
        // Reached also when the text held no number: the box closes and the label still shows the
        // old value.
        EditBox()->SetVisible(false);
        Redraw();
    }
}
