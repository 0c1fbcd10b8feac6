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

class QComboBox;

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
    // The items as lines, each ending with a line end (as TStringList's
    // Text); SetText replaces the items with the lines of a text (split at
    // CR LF, LF or CR), in order.
    UnicodeString Text() const;
    void SetText(const UnicodeString& text);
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
    // The strings and objects of a list inserted at `index` as one change;
    // by default one by one.
    virtual void DoInsertList(int index, const TStringList& list);

private:
    bool Valid(int index) const { return index >= 0 && index < Count(); }
};

// --- Label -------------------------------------------------------------------------
// A windowless text. It paints its background in Color unless Transparent,
// then its text with the alignment and layout given; AutoSize fits its size
// to the text. A label of fixed size keeps its caption whole where the face
// in use is wider than the one its size was made for: a one-line caption
// wider than the label is drawn in the largest smaller size of its face
// that holds it, down to three quarters of its size (TextFont). A text
// placed lower by its layout is cut by the label's own edges only.
class TCustomLabel : public TGraphicControl {
public:
    explicit TCustomLabel(TComponent* owner);
    // The font the caption is drawn in: Font, or the smaller size that
    // holds a caption too wide for a label of fixed size.
    QFont TextFont() const;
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
    // The face as Paint draws it, on `c`.
    void PaintFace(TCanvas* c);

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
    // Whether the whole text is selected when the edit gets the focus by
    // the keyboard or by the program (not by a press on it, which places
    // the caret): typing then replaces the text. On by default.
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool v) { autoSelect_ = v; }
    void Clear() { SetText(UnicodeString()); }
    // The operator's last change can be undone (a text set by program clears it).
    bool CanUndo() const;
    void Undo();
    // The selection to and from the system clipboard, as the operator's keys
    // do: a read-only or masked edit gives nothing, and a paste keeps MaxLength.
    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();

    TNotifyEvent OnChange;

protected:
    virtual void Change();
    void ApplyWidgetStyle() override;
    void DoEnter() override;

private:
    class Impl;
    Impl* impl_;
    int maxLength_ = 0;
    bool autoSelect_ = true;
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
    // csSimple: an edit line with the list open below it, over the box's
    // area, showing as much of it as the box's height leaves, one row per
    // item at the font's height, in front of the box's siblings; a click on
    // an item picks it (OnSelect, OnChange).
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle s);
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int n);
    bool DroppedDown() const;
    void SetDroppedDown(bool v);
    UnicodeString GetText() const override;
    void SetText(const UnicodeString& text) override;
    void Clear() { items_->Clear(); }
    // The width at which every item, once picked, shows whole in the closed
    // box (its field beside the button, the margins the style draws there);
    // the width the box has when they all do already.
    int WidthForItems() const;

    // A pick by the operator (also of the item already selected), or a typed change.
    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    // Before the list opens, and after it closes.
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

protected:
    void ApplyWidgetStyle() override;
    void CreateWnd() override;

private:
    class Impl;
    class ItemList;
    QComboBox* Combo() const;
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
    bool ArrowsMoveFocus() const override { return true; }

protected:
    void TextChanged() override;
    void ApplyWidgetStyle() override;

private:
    class Impl;
    Impl* impl_;
    bool allowGrayed_ = false;
};

// --- Scroll bar -----------------------------------------------------------------------------
enum class TScrollCode {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    scEndScroll
};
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
    bool ArrowsMoveFocus() const override { return true; }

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

// --- Memo ---------------------------------------------------------------------------------------
enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
using enum TScrollStyle;

class TCustomMemo;

// The lines of a memo, kept in its widget. Changing them moves the caret as
// the class library does: Add and Insert leave it after the new line and
// scroll it into view; a text set whole puts it at the start.
class TMemoStrings {
public:
    int Count() const;
    UnicodeString Strings(int index) const;
    UnicodeString operator[](int index) const { return Strings(index); }
    void SetStrings(int index, const UnicodeString& s);
    // The index of the new line, or -1 when `index` is past the end.
    int Add(const UnicodeString& s);
    void Insert(int index, const UnicodeString& s);
    void Delete(int index);
    void Clear();
    int IndexOf(const UnicodeString& s) const;
    // The memo's text: lines ending with CR LF, as the class library keeps them.
    UnicodeString Text() const;
    void SetText(const UnicodeString& text);
    void Assign(const TStringList& list);
    void AddStrings(const TStringList& list);
    // The lines into a string list (replacing what it held).
    void AssignTo(TStringList& list) const;
    // Redrawing of the memo stops until the last EndUpdate, which repaints it.
    void BeginUpdate();
    void EndUpdate();

private:
    friend class TCustomMemo;
    explicit TMemoStrings(TCustomMemo* memo) : memo_(memo) {}
    TCustomMemo* memo_;
    int updates_ = 0;
};

// A text box of several lines. Positions (SelStart, SelLength, the edit
// messages) count a line break as two characters, as the class library's
// text does; line numbers are the text's lines. It answers EM_GETSEL,
// EM_SETSEL, EM_LINESCROLL, EM_SCROLLCARET, EM_GETLINECOUNT, EM_LINEINDEX,
// EM_LINELENGTH, EM_LINEFROMCHAR and EM_GETFIRSTVISIBLELINE, and WM_SETREDRAW.
// Text set by program raises OnChange when it differs, as with edit boxes.
class TCustomMemo : public TWinControl {
public:
    explicit TCustomMemo(TComponent* owner);
    ~TCustomMemo() override;
    TMemoStrings* Lines() { return &lines_; }
    UnicodeString GetText() const override;
    void SetText(const UnicodeString& text) override;
    // The limit on what the operator types or pastes (0: none).
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n) { maxLength_ = n < 0 ? 0 : n; }
    bool ReadOnly() const;
    void SetReadOnly(bool v);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s);
    // Enter makes a new line (else it goes to the form: its default button);
    // Tab goes into the text only with WantTabs.
    bool WantReturns = true;
    bool WantTabs = false;
    bool WantsKey(WORD key) const override { return (key == VK_RETURN && WantReturns) || (key == VK_TAB && WantTabs); }
    // Lines wrap at the right edge unless there is a horizontal scroll bar.
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    int SelStart() const;
    void SetSelStart(int v);
    int SelLength() const;
    // Selects from SelStart on and scrolls the caret into view.
    void SetSelLength(int v);
    UnicodeString SelText() const;
    void SetSelText(const UnicodeString& text);
    void SelectAll();
    void Clear() { SetText(UnicodeString()); }
    void ClearSelection() { SetSelText(UnicodeString()); }
    // The caret: X the character in its line, Y the line.
    TPoint CaretPos() const;
    bool CanUndo() const;
    void Undo();
    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();

    TNotifyEvent OnChange;

protected:
    virtual void Change();
    void ApplyWidgetStyle() override;
    void DefaultHandler(TMessage& message) override;

private:
    friend class TMemoStrings;
    class Impl;
    // Positions in the class library's count and in the widget's.
    int ToQt(int pos) const;
    int FromQt(int pos) const;
    int LineCount() const;
    // Replaces [from, to) (the class library's count), leaving the caret after the new text.
    void Replace(int from, int to, const QString& text);
    void ApplyWrap();
    Impl* impl_;
    TMemoStrings lines_{this};
    int maxLength_ = 0;
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
    TAlignment alignment_ = taLeftJustify;
};

class TMemo : public TCustomMemo {
public:
    explicit TMemo(TComponent* owner) : TCustomMemo(owner) {}
};

// --- Static text ----------------------------------------------------------------------------------
enum class TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };
using enum TStaticBorderStyle;
enum class TBevelKind { bkNone, bkTile, bkSoft, bkFlat };
using enum TBevelKind;

// A text in a window of its own (so it has a handle, takes the mouse and
// hears the mouse come and go), at the top of the window. Around it, from the
// outside in: the border (a black line, or a sunken edge), then the bevels
// that BevelKind draws (bvSpace only makes room; bkFlat draws them as flat
// lines). Transparent (the default) leaves the parent showing through.
class TStaticText : public TCustomControl {
public:
    explicit TStaticText(TComponent* owner);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    TStaticBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TStaticBorderStyle s);
    TBevelKind BevelKind() const { return bevelKind_; }
    void SetBevelKind(TBevelKind k);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut b);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut b);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool v);
    void SetAutoSize(bool v) override;
    // The part inside the border and bevels, where the text goes: a pixel
    // clear of the innermost line drawn (a face whose letters fill their
    // line would touch it) and, on the side the text is aligned to, half an
    // "x" of its font clear, as a framed label of Qt indents its text; at
    // once inside a bevel of space.
    TRect TextRect() const;

    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    void TextChanged() override;
    void FontChanged() override;

private:
    // How far the text keeps from each edge (TextRect), in the fields of a rectangle.
    TRect Insets() const;
    // Whether the innermost part of the frame is a line drawn (not a space).
    bool LineInside() const;
    void AdjustBounds();
    TAlignment alignment_ = taLeftJustify;
    TStaticBorderStyle borderStyle_ = sbsNone;
    TBevelKind bevelKind_ = bkNone;
    TBevelCut bevelInner_ = bvRaised;
    TBevelCut bevelOuter_ = bvLowered;
    bool transparent_ = true;
    bool showAccelChar_ = true;
};

// --- Radio button -----------------------------------------------------------------------------------
// One choice among the radio buttons of its parent: checking it, by the
// operator or the program, unchecks the others there and raises OnClick
// (unchecking raises nothing). A click on the checked one changes nothing.
class TRadioButton : public TWinControl {
public:
    explicit TRadioButton(TComponent* owner);
    ~TRadioButton() override;
    bool Checked() const;
    void SetChecked(bool v);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    bool ArrowsMoveFocus() const override { return true; }

protected:
    void TextChanged() override;
    void ApplyWidgetStyle() override;
    // The keyboard's focus checks the button (the arrow keys move the choice).
    void DoEnter() override;

private:
    class Impl;
    void TurnSiblingsOff();
    Impl* impl_;
    TAlignment alignment_ = taRightJustify;
};

// --- Group box --------------------------------------------------------------------------------------
// An etched frame with its caption in the top edge, holding controls; the
// aligned ones fill the inside of the frame.
class TGroupBox : public TCustomControl {
public:
    explicit TGroupBox(TComponent* owner);

protected:
    void Paint() override;
    void AdjustClientRect(TRect& rect) override;
    void TextChanged() override;
    void FontChanged() override;
};
