// Standard controls of the class library.
//
// A value set by program never raises a change event: a list's or combo's
// ItemIndex, a scroll bar's Position. Only operator input does. The class
// library's own exceptions are kept: setting an edit's Text to a different
// text raises OnChange, and setting a check box's Checked raises OnClick. A
// pick of the combo item already selected still raises OnChange. Adding the
// first item to a combo or list selects nothing; deleting the selected item
// leaves no selection.
#pragma once

#include "Classes.h"
#include "Controls.h"

// The items of a list or combo box: texts with an object pointer each (not
// owned), kept in the control's widget.
class TItemStrings {
public:
    virtual ~TItemStrings() = default;
    int Count() const { return DoCount(); }
    UnicodeString Strings(int index) const;
    UnicodeString operator[](int index) const { return Strings(index); }
    void SetStrings(int index, const UnicodeString& s);
    void* Objects(int index) const;
    void SetObjects(int index, void* object);
    int Add(const UnicodeString& s) { return AddObject(s, nullptr); }
    int AddObject(const UnicodeString& s, void* object);
    void Insert(int index, const UnicodeString& s) { InsertObject(index, s, nullptr); }
    void InsertObject(int index, const UnicodeString& s, void* object);
    void Delete(int index);
    void Clear() { DoClear(); }
    int IndexOf(const UnicodeString& s) const;
    int IndexOfObject(const void* object) const;
    // Replaces the items with the strings and objects of a list.
    void Assign(const TStringList& list);
    void AddStrings(const TStringList& list);
    void BeginUpdate() {}
    void EndUpdate() {}

protected:
    virtual int DoCount() const = 0;
    virtual UnicodeString DoGet(int index) const = 0;
    virtual void DoSet(int index, const UnicodeString& s) = 0;
    virtual void* DoGetObject(int index) const = 0;
    virtual void DoSetObject(int index, void* object) = 0;
    virtual void DoInsert(int index, const UnicodeString& s, void* object) = 0;
    virtual void DoDelete(int index) = 0;
    virtual void DoClear() = 0;

private:
    bool Valid(int index) const { return index >= 0 && index < Count(); }
};

// --- Label -------------------------------------------------------------------------
// A windowless text. It paints its background in Color unless Transparent,
// then its text with the alignment and layout given; AutoSize fits its size
// to the text.
class TCustomLabel : public TGraphicControl {
public:
    explicit TCustomLabel(TComponent* owner);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout l);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool w);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool s);
    void SetAutoSize(bool v) override;

protected:
    void Paint() override;
    void TextChanged() override;
    void FontChanged() override;
    UINT DrawFlags() const;
    void AdjustBounds();

private:
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool transparent_ = false;
    bool wordWrap_ = false;
    bool showAccelChar_ = true;
};

class TLabel : public TCustomLabel {
public:
    explicit TLabel(TComponent* owner) : TCustomLabel(owner) {}
};

// --- Edit box ---------------------------------------------------------------------
class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent* owner);
    ~TCustomEdit() override;
    UnicodeString GetText() const override;
    void SetText(const UnicodeString& text) override;
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);
    bool ReadOnly() const;
    void SetReadOnly(bool v);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle s);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    char16_t PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char16_t c);
    int SelStart() const;
    void SetSelStart(int v);
    int SelLength() const;
    void SetSelLength(int v);
    void SelectAll();
    void Clear() { SetText(UnicodeString()); }

    TNotifyEvent OnChange;

protected:
    virtual void Change();
    void ApplyWidgetStyle() override;

private:
    class Impl;
    Impl* impl_;
    int maxLength_ = 0;
    TBorderStyle borderStyle_ = bsSingle;
    TAlignment alignment_ = taLeftJustify;
    char16_t passwordChar_ = 0;
};

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* owner) : TCustomEdit(owner) {}
};

// --- List box -----------------------------------------------------------------------
// OnClick follows the operator: a click on an item (also on the one already
// selected) or a move of the selection by key.
class TCustomListBox : public TWinControl {
public:
    explicit TCustomListBox(TComponent* owner);
    ~TCustomListBox() override;
    TItemStrings* Items() { return items_.get(); }
    int Count() const { return items_->Count(); }
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The height of a row: the font's line height unless set.
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int h);
    int TopIndex() const;
    void SetTopIndex(int index);
    void Clear() { items_->Clear(); }

protected:
    void ApplyWidgetStyle() override;

private:
    class Impl;
    class ItemList;
    Impl* impl_;
    std::unique_ptr<TItemStrings> items_;
    int itemHeight_ = 13;
    bool itemHeightSet_ = false;
};

class TListBox : public TCustomListBox {
public:
    explicit TListBox(TComponent* owner) : TCustomListBox(owner) {}
};

// --- Combo box --------------------------------------------------------------------------
enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList };
using enum TComboBoxStyle;

class TCustomComboBox : public TWinControl {
public:
    explicit TCustomComboBox(TComponent* owner);
    ~TCustomComboBox() override;
    TItemStrings* Items() { return items_.get(); }
    int ItemIndex() const;
    void SetItemIndex(int index);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle s);
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int n);
    bool DroppedDown() const;
    void SetDroppedDown(bool v);
    UnicodeString GetText() const override;
    void SetText(const UnicodeString& text) override;
    void Clear() { items_->Clear(); }

    // A pick by the operator (also of the item already selected), or a typed change.
    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    // Before the list opens, and after it closes.
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

protected:
    void ApplyWidgetStyle() override;

private:
    class Impl;
    class ItemList;
    Impl* impl_;
    std::unique_ptr<TItemStrings> items_;
    TComboBoxStyle style_ = csDropDown;
    int dropDownCount_ = 8;
};

class TComboBox : public TCustomComboBox {
public:
    explicit TComboBox(TComponent* owner) : TCustomComboBox(owner) {}
};

// --- Check box ----------------------------------------------------------------------------
enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
using enum TCheckBoxState;

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* owner);
    ~TCheckBox() override;
    bool Checked() const;
    // A change raises OnClick, as the class library does.
    void SetChecked(bool v);
    TCheckBoxState State() const;
    void SetState(TCheckBoxState s);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool v);

protected:
    void TextChanged() override;
    void ApplyWidgetStyle() override;

private:
    class Impl;
    Impl* impl_;
    bool allowGrayed_ = false;
};

// --- Scroll bar -----------------------------------------------------------------------------
enum class TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
using enum TScrollCode;
using TScrollEvent = std::function<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;

class TScrollBar : public TWinControl {
public:
    explicit TScrollBar(TComponent* owner);
    ~TScrollBar() override;
    TScrollBarKind Kind() const { return kind_; }
    void SetKind(TScrollBarKind k);
    int Min() const;
    int Max() const;
    int Position() const;
    void SetMin(int v);
    void SetMax(int v);
    void SetPosition(int v);
    void SetParams(int position, int min, int max);
    int SmallChange() const;
    void SetSmallChange(int v);
    int LargeChange() const;
    void SetLargeChange(int v);
    int PageSize() const;
    void SetPageSize(int v);

    TNotifyEvent OnChange;
    TScrollEvent OnScroll;

private:
    class Impl;
    Impl* impl_;
    TScrollBarKind kind_ = sbHorizontal;
};

// --- Button ---------------------------------------------------------------------------------
typedef int TModalResult;

// A push button. Pressing it (the mouse, the space key, Click) first sets
// its form's ModalResult to the button's, then raises OnClick. In its form's
// key step, Enter presses the focused button, else the Default button, and
// Escape presses the Cancel button (each only while it can take the focus).
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);
    ~TButton() override;
    bool Default() const { return default_; }
    void SetDefault(bool v);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool v) { cancel_ = v; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r) { modalResult_ = r; }
    void Click() override;
    void Dispatch(TMessage& message) override;

protected:
    void TextChanged() override;
    void ApplyWidgetStyle() override;

private:
    class Impl;
    Impl* impl_;
    bool default_ = false;
    bool cancel_ = false;
    TModalResult modalResult_ = 0;
};
