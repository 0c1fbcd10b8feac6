// Common controls of the class library: the status bar, page controls,
// progress bars, date and time pickers and list views.
#pragma once

#include <memory>
#include <vector>

#include "Controls.h"
#include "SysUtils.h"

// --- Status bar ----------------------------------------------------------------------------------
enum class TStatusPanelBevel { pbNone, pbLowered, pbRaised };
using enum TStatusPanelBevel;

class TStatusBar;

// One panel: a part of the bar Width pixels wide; the last one reaches the
// right end of the bar whatever its width.
class TStatusPanel {
public:
    UnicodeString Text() const { return text_; }
    // Repaints the panel (only it) when the text changes.
    void SetText(const UnicodeString& text);
    int Width() const { return width_; }
    void SetWidth(int w);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    TStatusPanelBevel Bevel() const { return bevel_; }
    void SetBevel(TStatusPanelBevel b);
    int Index() const;

private:
    friend class TStatusPanels;
    explicit TStatusPanel(TStatusBar* bar) : bar_(bar) {}
    TStatusBar* bar_;
    UnicodeString text_;
    int width_ = 50;
    TAlignment alignment_ = taLeftJustify;
    TStatusPanelBevel bevel_ = pbLowered;
};

class TStatusPanels {
public:
    int Count() const { return static_cast<int>(panels_.size()); }
    // Null for an index out of range.
    TStatusPanel* Items(int index) const;
    TStatusPanel* operator[](int index) const { return Items(index); }
    TStatusPanel* Add();
    void Delete(int index);
    void Clear();

private:
    friend class TStatusBar;
    friend class TStatusPanel;
    explicit TStatusPanels(TStatusBar* bar) : bar_(bar) {}
    TStatusBar* bar_;
    std::vector<std::unique_ptr<TStatusPanel>> panels_;
};

// A bar at the bottom of its parent (aligned there, 19 pixels high) showing
// its panels, or one text across the whole bar when SimplePanel is set.
class TStatusBar : public TCustomControl {
public:
    explicit TStatusBar(TComponent* owner);
    ~TStatusBar() override;
    TStatusPanels* Panels() { return &panels_; }
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool v);
    UnicodeString SimpleText() const { return simpleText_; }
    void SetSimpleText(const UnicodeString& text);
    // The grip drawn at the right end.
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool v);
    // Where panel `index` lies in the bar (empty for none).
    TRect PanelRect(int index) const;

protected:
    void Paint() override;

private:
    friend class TStatusPanel;
    friend class TStatusPanels;
    void InvalidatePanel(int index);
    void DrawPanel(TCanvas* c, TRect r, const UnicodeString& text, TAlignment alignment, TStatusPanelBevel bevel);
    TStatusPanels panels_{this};
    bool simplePanel_ = false;
    UnicodeString simpleText_;
    bool sizeGrip_ = true;
};

// --- Page control --------------------------------------------------------------------------------
class TPageControl;

// A page of a page control: a window that fills the page control's display
// area while it is the active page, and is hidden otherwise. A page whose
// TabVisible is false has no tab but can still be made active by program.
class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;
    TPageControl* PageControl() const { return pageControl_; }
    // Adds the page at the end of the page control's pages (and leaves the old one).
    void SetPageControl(TPageControl* pageControl);
    // The place among all pages.
    int PageIndex() const;
    void SetPageIndex(int index);
    // The place among the shown tabs; -1 without a tab.
    int TabIndex() const;
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool v);

protected:
    void TextChanged() override;
    void VisibleChanged() override;

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
};

using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

// Pages with a row (or rows, MultiLine) of tabs above them. A tab clicked by
// the operator asks OnChanging, changes the page, then raises OnChange; a
// page made active by program raises neither. Without a shown tab the tab
// row takes no room.
class TPageControl : public TCustomControl {
public:
    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // Null for an index out of range.
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const { return active_; }
    void SetActivePage(TTabSheet* page);
    // -1 without an active page.
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool v);
    // Height of a tab row (0: the font's line height and a margin).
    int TabHeight() const;
    void SetTabHeight(int h);
    // Where the pages go inside the control.
    TRect DisplayRect() const;
    // Where the tab of a page lies (empty without a shown tab).
    TRect TabRect(int pageIndex) const;

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void Resize() override;
    void FontChanged() override;

private:
    friend class TTabSheet;
    struct TabPlace {
        TTabSheet* page;
        TRect rect;
    };
    std::vector<TabPlace> LayTabs() const;
    int TabRows() const;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void PagesChanged();
    void ShowActive();
    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
    bool multiLine_ = false;
    int tabHeight_ = 0;
};

// --- Progress bar --------------------------------------------------------------------------------
enum class TProgressBarOrientation { pbHorizontal, pbVertical };
using enum TProgressBarOrientation;

// A bar filled in proportion to Position between Min and Max (held inside them).
class TProgressBar : public TCustomControl {
public:
    explicit TProgressBar(TComponent* owner);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    void SetMin(int v);
    void SetMax(int v);
    void SetPosition(int v);
    int Step() const { return step_; }
    void SetStep(int v) { step_ = v; }
    // Position += Step, and += delta.
    void StepIt() { SetPosition(position_ + step_); }
    void StepBy(int delta) { SetPosition(position_ + delta); }
    TProgressBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TProgressBarOrientation o);
    // Smooth: one block; else blocks with gaps.
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool v);
    // The filled part.
    TRect BarRect() const;

protected:
    void Paint() override;

private:
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int step_ = 10;
    TProgressBarOrientation orientation_ = pbHorizontal;
    bool smooth_ = false;
};

// --- Date and time picker --------------------------------------------------------------------------
enum class TDateTimeKind { dtkDate, dtkTime };
using enum TDateTimeKind;
enum class TDTDateMode { dmComboBox, dmUpDown };
using enum TDTDateMode;

// A date ("yyyy/MM/dd", with a drop-down calendar or up-down arrows) or a
// time ("H:mm:ss", up-down) picker holding one date-and-time value: the
// part it shows is edited, the other part kept (milliseconds too). The
// operator's changes raise OnChange; values set by program raise nothing.
class TDateTimePicker : public TWinControl {
public:
    explicit TDateTimePicker(TComponent* owner);
    ~TDateTimePicker() override;
    TDateTimeKind Kind() const { return kind_; }
    void SetKind(TDateTimeKind k);
    TDTDateMode DateMode() const { return dateMode_; }
    void SetDateMode(TDTDateMode m);
    TDateTime DateTime() const { return value_; }
    void SetDateTime(TDateTime v);
    // The whole days, and the fraction of the day.
    TDateTime Date() const;
    void SetDate(TDateTime d);
    TDateTime Time() const;
    void SetTime(TDateTime t);

    TNotifyEvent OnChange;

protected:
    void ApplyWidgetStyle() override;

private:
    class Impl;
    void Rebuild();
    // Puts the value into the widget (the control's own Show stays reachable).
    void ShowValue();
    Impl* impl_;
    TDateTimeKind kind_ = dtkDate;
    TDTDateMode dateMode_ = dmComboBox;
    TDateTime value_;
};

// --- List view -------------------------------------------------------------------------------------
enum class TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
using enum TViewStyle;
enum class TItemChange { ctText, ctImage, ctState };
using enum TItemChange;

class TListView;
class TListItem;

class TListColumn {
public:
    UnicodeString Caption() const { return caption_; }
    void SetCaption(const UnicodeString& caption);
    int Width() const { return width_; }
    void SetWidth(int w);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    int Index() const { return index_; }

private:
    friend class TListColumns;
    friend class TListView;
    TListView* view_ = nullptr;
    int index_ = 0;
    UnicodeString caption_;
    int width_ = 50;
    TAlignment alignment_ = taLeftJustify;
};

class TListColumns {
public:
    int Count() const { return static_cast<int>(columns_.size()); }
    TListColumn* Items(int index) const;
    TListColumn* operator[](int index) const { return Items(index); }
    TListColumn* Add();
    void Clear();

private:
    friend class TListView;
    explicit TListColumns(TListView* view) : view_(view) {}
    TListView* view_;
    std::vector<std::unique_ptr<TListColumn>> columns_;
};

// The texts of an item's other columns.
class TListSubItems {
public:
    int Count() const { return static_cast<int>(texts_.size()); }
    UnicodeString Strings(int index) const;
    UnicodeString operator[](int index) const { return Strings(index); }
    void SetStrings(int index, const UnicodeString& s);
    int Add(const UnicodeString& s);
    void Delete(int index);
    void Clear();

private:
    friend class TListItem;
    explicit TListSubItems(TListItem* item) : item_(item) {}
    TListItem* item_;
    std::vector<UnicodeString> texts_;
};

// A row of the list view; the view owns it.
class TListItem {
public:
    UnicodeString Caption() const { return caption_; }
    void SetCaption(const UnicodeString& caption);
    TListSubItems* SubItems() { return &subItems_; }
    // A change raises the view's OnChange (ctState), also from the program.
    bool Checked() const;
    void SetChecked(bool v);
    bool Selected() const;
    void SetSelected(bool v);
    int Index() const;
    void* Data = nullptr;
    TListView* ListView() const { return view_; }
    // Frees the item.
    void Delete();

private:
    friend class TListItems;
    friend class TListSubItems;
    friend class TListView;
    TListItem(TListView* view);
    void ShowTexts();
    TListView* view_;
    UnicodeString caption_;
    TListSubItems subItems_{this};
    void* row_ = nullptr;  // the Qt row
};

class TListItems {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TListItem* Item(int index) const;
    TListItem* operator[](int index) const { return Item(index); }
    TListItem* Add();
    TListItem* Insert(int index);
    void Delete(int index);
    void Clear();
    void BeginUpdate();
    void EndUpdate();

private:
    friend class TListView;
    friend class TListItem;
    explicit TListItems(TListView* view) : view_(view) {}
    TListView* view_;
    std::vector<std::unique_ptr<TListItem>> items_;
    int updates_ = 0;
};

using TLVChangeEvent = std::function<void(TObject* Sender, TListItem* Item, TItemChange Change)>;
using TLVSelectItemEvent = std::function<void(TObject* Sender, TListItem* Item, bool Selected)>;

// A list of items in columns (the report style; the list style shows the
// captions without the header). With Checkboxes each item has a check box;
// its changes, by the operator or the program, raise OnChange with ctState,
// as a selection change does; a text changed after the item was added raises
// it with ctText.
class TListView : public TWinControl {
public:
    explicit TListView(TComponent* owner);
    ~TListView() override;
    TListColumns* Columns() { return &columns_; }
    TListItems* Items() { return &items_; }
    TViewStyle ViewStyle() const { return viewStyle_; }
    void SetViewStyle(TViewStyle s);
    bool Checkboxes() const { return checkboxes_; }
    void SetCheckboxes(bool v);
    // Captions cannot be edited in place.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    bool ColumnClick() const { return columnClick_; }
    void SetColumnClick(bool v);
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool v);
    bool GridLines() const { return gridLines_; }
    void SetGridLines(bool v);
    TListItem* Selected() const;
    void SetSelected(TListItem* item);
    int ItemIndex() const;
    void SetItemIndex(int index);

    TLVChangeEvent OnChange;
    TLVSelectItemEvent OnSelectItem;

protected:
    void ApplyWidgetStyle() override;

private:
    friend class TListItem;
    friend class TListItems;
    friend class TListSubItems;
    friend class TListColumn;
    friend class TListColumns;
    class Impl;
    void ColumnsChanged();
    void Changed(TListItem* item, TItemChange change);
    TListItem* ItemOfRow(void* row) const;
    Impl* impl_;
    TListColumns columns_{this};
    TListItems items_{this};
    TViewStyle viewStyle_ = vsIcon;
    bool checkboxes_ = false;
    bool readOnly_ = false;
    bool columnClick_ = true;
    bool rowSelect_ = false;
    bool gridLines_ = false;
};
