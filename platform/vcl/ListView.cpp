// List views on Qt's tree widget: items in columns, with check boxes.
#include <QHeaderView>
#include <QTreeWidget>

#include "ComCtrls.h"
#include "ErrorBarrier.h"
#include "WidgetHost.h"

// Each TListItem is paired with one Qt row through row_. Caption and sub-item texts are kept in
// the item and copied to the row, while check and selection states are read from the row.
class TListView::Impl {
public:
    TWidgetHost<QTreeWidget>* tree;
    // Changes the program makes to the Qt rows themselves (adding, texts) are
    // not reported back as the operator's.
    bool building = false;
    // The selected item last reported, since Qt's signal does not say what was selected before. It
    // must be cleared before that item is destroyed.
    TListItem* lastSelected = nullptr;
    QTreeWidgetItem* Row(const TListItem* item) const { return static_cast<QTreeWidgetItem*>(item->row_); }
};

namespace {

// Sets the flag for a scope and then puts the former value back, so the end of an inner scope does
// not switch reporting on again inside an outer one.
class Building {
public:
    explicit Building(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Building() { flag_ = was_; }

private:
    bool& flag_;
    bool was_;
};

Qt::Alignment ToQt(TAlignment a) {
    return (a == taCenter ? Qt::AlignHCenter : a == taRightJustify ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

}  // namespace

// --- Columns ---------------------------------------------------------------------------------------

void TListColumn::SetCaption(const UnicodeString& caption) {
    caption_ = caption;
    if (view_) view_->ColumnsChanged();
}

void TListColumn::SetWidth(int w) {
    width_ = w;
    if (view_) view_->ColumnsChanged();
}

void TListColumn::SetAlignment(TAlignment a) {
    alignment_ = a;
    if (view_) view_->ColumnsChanged();
}

TListColumn* TListColumns::Items(int index) const {
    return index >= 0 && index < Count() ? columns_[static_cast<size_t>(index)].get() : nullptr;
}

TListColumn* TListColumns::Add() {
    auto column = std::make_unique<TListColumn>();
    column->view_ = view_;
    column->index_ = Count();
    columns_.push_back(std::move(column));
    view_->ColumnsChanged();
    return columns_.back().get();
}

void TListColumns::Clear() {
    columns_.clear();
    view_->ColumnsChanged();
}

// --- Items -------------------------------------------------------------------------------------------

UnicodeString TListSubItems::Strings(int index) const {
    return index >= 0 && index < Count() ? texts_[static_cast<size_t>(index)] : UnicodeString();
}

void TListSubItems::SetStrings(int index, const UnicodeString& s) {
    if (index < 0 || index >= Count() || texts_[static_cast<size_t>(index)] == s) return;
    texts_[static_cast<size_t>(index)] = s;
    item_->ShowTexts();
    item_->view_->Changed(item_, ctText);
}

int TListSubItems::Add(const UnicodeString& s) {
    texts_.push_back(s);
    item_->ShowTexts();
    item_->view_->Changed(item_, ctText);
    return Count() - 1;
}

void TListSubItems::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    texts_.erase(texts_.begin() + index);
    item_->ShowTexts();
    item_->view_->Changed(item_, ctText);
}

void TListSubItems::Clear() {
    if (texts_.empty()) return;
    texts_.clear();
    item_->ShowTexts();
    item_->view_->Changed(item_, ctText);
}

TListItem::TListItem(TListView* view) : view_(view) {}

// Column 0 shows the caption and column i shows sub-item i - 1: with three columns, sub-items 0
// and 1 fill columns 1 and 2. Sub-items beyond the last column are kept but not shown, and columns
// without a sub-item are blanked by the empty string from Strings. The caption is shown even when
// no columns are defined.
void TListItem::ShowTexts() {
    Building b(view_->impl_->building);
    QTreeWidgetItem* row = view_->impl_->Row(this);
    row->setText(0, caption_.Q());
    int columns = std::max(1, view_->Columns()->Count());
    for (int i = 1; i < columns; ++i) row->setText(i, subItems_.Strings(i - 1).Q());
}

void TListItem::SetCaption(const UnicodeString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    ShowTexts();
    // ShowTexts silences Qt's signal, so the change has to be raised here.
    view_->Changed(this, ctText);
}

bool TListItem::Checked() const { return view_->impl_->Row(this)->checkState(0) == Qt::Checked; }

void TListItem::SetChecked(bool v) {
    if (v == Checked()) return;
    // Qt reports the change; the view raises OnChange from there.
    view_->impl_->Row(this)->setCheckState(0, v ? Qt::Checked : Qt::Unchecked);
}

bool TListItem::Selected() const { return view_->impl_->Row(this)->isSelected(); }

void TListItem::SetSelected(bool v) { view_->impl_->Row(this)->setSelected(v); }

int TListItem::Index() const {
    const auto& items = view_->items_.items_;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == this) return static_cast<int>(i);
    return -1;
}

// Destroys this item, so it must not be used after the call.
void TListItem::Delete() { view_->items_.Delete(Index()); }

TListItem* TListItems::Item(int index) const {
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

TListItem* TListItems::Add() { return Insert(Count()); }

// Clamps the index, so 9 in a list of 2 appends at 2. Row and item go in at the same index, which
// keeps the tree and items_ in step.
TListItem* TListItems::Insert(int index) {
    index = std::clamp(index, 0, Count());
    auto item = std::unique_ptr<TListItem>(new TListItem(view_));
    {
        Building b(view_->impl_->building);
        auto* row = new QTreeWidgetItem;
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                      (view_->Checkboxes() ? Qt::ItemIsUserCheckable : Qt::NoItemFlags) |
                      (view_->ReadOnly() ? Qt::NoItemFlags : Qt::ItemIsEditable));
        // A row shows a check box only once it has a check state; the flag alone just lets the
        // user change it.
        if (view_->Checkboxes()) row->setCheckState(0, Qt::Unchecked);
        item->row_ = row;
        view_->impl_->tree->insertTopLevelItem(index, row);
    }
    items_.insert(items_.begin() + index, std::move(item));
    return items_[static_cast<size_t>(index)].get();
}

// The item leaves the list first and stays alive in a local until its row is gone. Deleting a
// selected row can trigger the selection handler, which does not look at the building flag, so
// lastSelected is cleared to keep it from reporting a deselection of this item.
void TListItems::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    std::unique_ptr<TListItem> item = std::move(items_[static_cast<size_t>(index)]);
    items_.erase(items_.begin() + index);
    Building b(view_->impl_->building);
    if (view_->impl_->lastSelected == item.get()) view_->impl_->lastSelected = nullptr;
    delete view_->impl_->Row(item.get());
}

// With lastSelected already null, the selection handler finds no change when the tree is emptied.
void TListItems::Clear() {
    Building b(view_->impl_->building);
    view_->impl_->lastSelected = nullptr;
    view_->impl_->tree->clear();
    items_.clear();
}

// Calls nest: painting stops at the first BeginUpdate and resumes when EndUpdate brings the count
// back to 0. An EndUpdate too many is ignored.
void TListItems::BeginUpdate() {
    if (updates_++ == 0) view_->ClientWidget()->setUpdatesEnabled(false);
}

void TListItems::EndUpdate() {
    if (updates_ == 0 || --updates_ > 0) return;
    view_->ClientWidget()->setUpdatesEnabled(true);
}

// --- View ---------------------------------------------------------------------------------------------

TListView::TListView(TComponent* owner)
    : TWinControl(owner, NewHost<QTreeWidget>(false)), impl_(new Impl{static_cast<TWidgetHost<QTreeWidget>*>(Host())}) {
    ControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks};
    SetBounds(0, 0, 250, 150);
    SetColor(clWindow);
    SetTabStop(true);
    QTreeWidget* t = impl_->tree;
    t->setRootIsDecorated(false);
    t->setItemsExpandable(false);
    t->setUniformRowHeights(true);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    t->header()->setSectionsClickable(columnClick_);
    t->header()->setSectionsMovable(false);
    t->header()->setStretchLastSection(false);
    // Qt sends this signal for texts and check boxes alike. A text in column 0 that differs from
    // the stored caption means an edit; anything else is taken as a change of check state.
    QObject::connect(t, &QTreeWidget::itemChanged, t, GuardedSlot([this](QTreeWidgetItem* row, int column) {
                         if (impl_->building) return;
                         TListItem* item = ItemOfRow(row);
                         if (!item) return;
                         if (column == 0 && row->text(0) != item->caption_.Q()) {
                             // Edited in place by the operator.
                             item->caption_ = UnicodeString(row->text(0));
                             Changed(item, ctText);
                             return;
                         }
                         Changed(item, ctState);  // the check box
                     }));
    // Moving from item A to B raises OnChange and OnSelectItem with false for A, then OnChange and
    // OnSelectItem with true for B. lastSelected is updated before the handlers run, so a nested
    // selection change compares against the new item. A handler may destroy the view, hence the
    // checks of the alive token before members are touched again.
    QObject::connect(t, &QTreeWidget::itemSelectionChanged, t, GuardedSlot([this] {
                         TListItem* now = Selected();
                         TListItem* before = impl_->lastSelected;
                         if (now == before) return;
                         impl_->lastSelected = now;
                         auto alive = AliveToken().lock();
                         if (before) {
                             Changed(before, ctState);
                             if (*alive && OnSelectItem && !InTeardown()) OnSelectItem(this, before, false);
                         }
                         if (!*alive || !now) return;
                         Changed(now, ctState);
                         if (*alive && OnSelectItem && !InTeardown()) OnSelectItem(this, now, true);
                     }));
    ColumnsChanged();
    ApplyWidgetStyle();
}

// The signals are cut before the items and impl_ go, because the lambdas use both.
TListView::~TListView() {
    impl_->building = true;
    QObject::disconnect(impl_->tree, nullptr, impl_->tree, nullptr);
    items_.items_.clear();
    delete impl_;
}

TListItem* TListView::ItemOfRow(void* row) const {
    if (!row) return nullptr;
    for (const auto& item : items_.items_)
        if (item->row_ == row) return item.get();
    return nullptr;
}

void TListView::Changed(TListItem* item, TItemChange change) {
    if (OnChange && !InTeardown()) OnChange(this, item, change);
}

// Applies the whole column setup again after a change to a column, the list or the view style. Qt
// keeps at least one column because column 0 carries the captions. The rows are refilled since a
// new column may reveal sub-items that had no place before.
void TListView::ColumnsChanged() {
    QTreeWidget* t = impl_->tree;
    int count = std::max(1, columns_.Count());
    t->setColumnCount(count);
    QStringList labels;
    for (int i = 0; i < columns_.Count(); ++i) labels << columns_.Items(i)->Caption().Q();
    t->setHeaderLabels(labels);
    for (int i = 0; i < columns_.Count(); ++i) {
        t->setColumnWidth(i, columns_.Items(i)->Width());
        t->headerItem()->setTextAlignment(i, ToQt(columns_.Items(i)->Alignment()));
    }
    for (const auto& item : items_.items_) item->ShowTexts();
    t->setHeaderHidden(viewStyle_ != vsReport || columns_.Count() == 0);
}

void TListView::SetViewStyle(TViewStyle s) {
    viewStyle_ = s;
    ColumnsChanged();
}

// Turning boxes on unchecks every row, also when they were on already. Turning them off removes
// the check state itself, since Qt draws a box wherever that data exists. Neither raises OnChange.
void TListView::SetCheckboxes(bool v) {
    checkboxes_ = v;
    Building b(impl_->building);
    for (const auto& item : items_.items_) {
        QTreeWidgetItem* row = impl_->Row(item.get());
        row->setFlags(v ? row->flags() | Qt::ItemIsUserCheckable : row->flags() & ~Qt::ItemIsUserCheckable);
        if (v) row->setCheckState(0, Qt::Unchecked);
        else row->setData(0, Qt::CheckStateRole, QVariant());
    }
}

// Setting flags makes Qt signal itemChanged, which without the building flag would reach OnChange
// as ctState.
void TListView::SetReadOnly(bool v) {
    readOnly_ = v;
    Building b(impl_->building);
    for (const auto& item : items_.items_) {
        QTreeWidgetItem* row = impl_->Row(item.get());
        row->setFlags(v ? row->flags() & ~Qt::ItemIsEditable : row->flags() | Qt::ItemIsEditable);
    }
}

void TListView::SetColumnClick(bool v) {
    columnClick_ = v;
    impl_->tree->header()->setSectionsClickable(v);
}

void TListView::SetRowSelect(bool v) {
    rowSelect_ = v;
    impl_->tree->setSelectionBehavior(v ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void TListView::SetGridLines(bool v) {
    gridLines_ = v;
    impl_->tree->setStyleSheet(v ? QStringLiteral("QTreeView::item { border-bottom: 1px solid #e0e0e0; }") : QString());
}

TListItem* TListView::Selected() const {
    QList<QTreeWidgetItem*> rows = impl_->tree->selectedItems();
    return rows.isEmpty() ? nullptr : ItemOfRow(rows.first());
}

// In single selection mode, making a row current also selects it. The item must belong to this
// view, as its row is used without a check.
void TListView::SetSelected(TListItem* item) {
    if (!item) {
        impl_->tree->clearSelection();
        return;
    }
    impl_->tree->setCurrentItem(impl_->Row(item));
}

int TListView::ItemIndex() const {
    TListItem* item = Selected();
    return item ? item->Index() : -1;
}

// An index out of range, such as -1, gives a null item and so clears the selection.
void TListView::SetItemIndex(int index) { SetSelected(items_.Item(index)); }

void TListView::ApplyWidgetStyle() {
    impl_->tree->setFont(Font()->Q());
    QPalette pal = impl_->tree->palette();
    pal.setColor(QPalette::Base, ToQColor(Color()));
    pal.setColor(QPalette::Text, ToQColor(Font()->Color()));
    impl_->tree->setPalette(pal);
}
