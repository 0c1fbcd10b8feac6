// The routine that builds a menu from its rows, the opening rules that read
// them, the check marks, and the binding of the bars' buttons.
#include "Mainmenu.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Forms.h"
#include "Gdataram.h"
#include "Hvcommon.h"
#include "Mainform.h"
#include "Mixerdata.h"
#include "Permission.h"

namespace {

// The column of a row's per-model entry (TModelShow, TModelText) for a model kind.
template <class PerModel>
auto ForModel(const PerModel& m, BYTE kind) {
    // A kind outside the three named ones, 0 included, falls to `other`. The rows thus need no
    // entry for an unknown model: a default entry gives Keep or 0, which Open leaves alone.
    switch (kind) {
        case MODEL_KIND_HV680: return m.hv680;
        case MODEL_KIND_HV180: return m.hv180;
        case MODEL_KIND_HV470: return m.hv470;
        default: return m.other;
    }
}

TShow ShowFor(const TModelShow& s, BYTE kind) { return ForModel(s, kind); }
int TextFor(const TModelText& t, BYTE kind) { return ForModel(t, kind); }

bool IsSeparator(const TMenuRow& row) { return row.text == 0 && std::string_view(row.design) == "-"; }

UnicodeString CaptionOf(const TMenuRow& row) { return row.text ? LoadResStr(row.text) : UnicodeString(row.design); }

}  // namespace

void TCommandMenus::Build(TFmMain& form, TMenuItem* root, std::span<const TMenuRow> rows) {
    // The item last made at each depth: a row goes below the one a level up.
    std::vector<TMenuItem*> parents{root};
    // Entries of tables built earlier stay in front, so row i of this table is entry first + i.
    const size_t first = entries_.size();
    for (const TMenuRow& row : rows) {
        // With only `root` in the list, the first row must have depth 0. After a row of depth d
        // the list holds d + 2 items, so the next row may be at most d + 1 deep.
        if (row.depth < 0 || static_cast<size_t>(row.depth) >= parents.size())
            throw std::logic_error(std::string("menu row out of its tree: ") + row.name);
        // Drops the branches that this row closes. After depths 0, 1, 2 the list is root, A, B, C;
        // a row of depth 1 cuts it to root, A, and its item goes below A.
        parents.resize(row.depth + 1);
        auto* item = new TMenuItem(&FormOf(form));
        item->Name = row.name;
        item->SetCaption(CaptionOf(row));
        if (row.shortCut != scNone) item->SetShortCut(row.shortCut);
        if (row.run) row.run(item->OnClick, form);
        parents.back()->Add(item);
        parents.push_back(item);
        // Keeps the row's address, not a copy: Open and TidySeparators recognise a table by it, so
        // the table must outlive the entries.
        entries_.push_back({&row, item});
    }
    for (size_t i = 0; i < rows.size(); ++i)
        if (!Available(form, rows, i)) entries_[first + i].item->SetVisible(false);
    TidySeparators(rows);
}

// Works on the rows alone, not on the items' current Visible. An item with a submenu counts only
// through what is below it: its own command does not keep it when every child is unavailable.
bool TCommandMenus::Available(TFmMain& form, std::span<const TMenuRow> rows, size_t index) const {
    const TMenuRow& row = rows[index];
    if (row.exists && !row.exists(form)) return false;
    if (IsSeparator(row)) return true;
    bool hasChildren = false;
    // The subtree ends at the first row that is not deeper. Only direct children are asked here;
    // the recursion reaches the deeper ones.
    for (size_t i = index + 1; i < rows.size() && rows[i].depth > row.depth; ++i) {
        if (rows[i].depth != row.depth + 1) continue;
        hasChildren = true;
        // A separator counts as a child but cannot keep its menu available, so a submenu of
        // separators alone is hidden.
        if (!IsSeparator(rows[i]) && Available(form, rows, i)) return true;
    }
    return !hasChildren && row.run != nullptr;
}

void TCommandMenus::Open(TFmMain& form, std::span<const TMenuRow> rows) const {
    const BYTE kind = GetAppData()->ModelKind;
    // `e` is never set back, so one pass over the entries serves the whole table.
    for (size_t i = 0, e = 0; i < rows.size(); ++i) {
        // The entries of one table were made together, in its order.
        while (e < entries_.size() && entries_[e].row != &rows[i]) ++e;
        if (e == entries_.size()) return;
        const TMenuRow& row = rows[i];
        TMenuItem* item = entries_[e].item;

        // Unavailability comes before the model's column: Show cannot bring back an item whose
        // `exists` test fails.
        if (!Available(form, rows, i)) {
            item->SetVisible(false);
        } else if (const TShow show = ShowFor(row.show, kind); show != TShow::Keep) {
            item->SetVisible(show == TShow::Show);
        }
        if (const int text = TextFor(row.caption, kind)) item->SetCaption(LoadResStr(text));
        switch (row.enable.kind) {
            case TMenuEnable::Keep: break;
            case TMenuEnable::Always: item->SetEnabled(true); break;
            case TMenuEnable::Never: item->SetEnabled(false); break;
            case TMenuEnable::Rule:
                // The right is asked first; when it is denied, the row's test does not run.
                item->SetEnabled((row.enable.right == kNoRight || CheckPermission(row.enable.right) != 0) &&
                                 (!row.enable.test || row.enable.test(form)));
                break;
        }
    }
    // Has to follow the loop, as it reads the Visible just set.
    TidySeparators(rows);
}

void TCommandMenus::TidySeparators(std::span<const TMenuRow> rows) const {
    std::vector<TMenuItem*> menus;
    for (const Entry& e : entries_) {
        // Picks the entries whose row lies within this table; other tables' separators do not add
        // their menus to the list.
        const bool ofRows = e.row >= rows.data() && e.row < rows.data() + rows.size();
        if (!ofRows || !IsSeparator(*e.row) || !e.item->Parent()) continue;
        if (std::find(menus.begin(), menus.end(), e.item->Parent()) == menus.end()) menus.push_back(e.item->Parent());
    }
    for (TMenuItem* menu : menus) {
        bool shownBefore = false;
        TMenuItem* pending = nullptr;  // the shown separator after the last shown item
        for (int i = 0; i < menu->Count(); ++i) {
            TMenuItem* item = menu->Items(i);
            // A separator's earlier Visible is ignored, so one hidden before can return. For A,
            // line, hidden B, line, C, line: the first line shows, the second is hidden because
            // the first is still pending, and the third shows until the end of the menu hides it.
            if (item->IsLine()) {
                const bool show = shownBefore && !pending;
                item->SetVisible(show);
                if (show) pending = item;
            } else if (item->Visible()) {
                shownBefore = true;
                pending = nullptr;
            }
        }
        if (pending) pending->SetVisible(false);
    }
}

// Overwrites the per-model captions too; the next Open of their table sets those again.
void TCommandMenus::SetCaptions() const {
    for (const Entry& e : entries_)
        if (e.row->text) e.item->SetCaption(LoadResStr(e.row->text));
}

void TCommandMenus::Check(const TMenuItem* item) const {
    if (!item) return;
    const TMenuRow* row = RowOf(item);
    if (row && row->mark == TMenuMark::Lock) {
        for (const Entry& e : entries_)
            if (e.row->mark == TMenuMark::Lock) e.item->SetChecked(e.item == item);
        return;
    }
    // Marks reach one level up only: the item's direct parent, not the menus above it. An item
    // without the View mark still clears the others.
    for (const Entry& e : entries_)
        if (e.row->mark == TMenuMark::View) e.item->SetChecked(e.item == item || e.item == item->Parent());
}

TMenuItem* TCommandMenus::Item(std::string_view name) const {
    // Searches all tables built so far; with a repeated name the first one built wins.
    for (const Entry& e : entries_)
        if (name == e.row->name) return e.item;
    return nullptr;
}

const TMenuRow* TCommandMenus::RowOf(const TMenuItem* item) const {
    for (const Entry& e : entries_)
        if (e.item == item) return e.row;
    return nullptr;
}

std::vector<TMenuItem*> TCommandMenus::Group(TMenuMark mark) const {
    std::vector<TMenuItem*> items;
    for (const Entry& e : entries_)
        if (e.row->mark == mark) items.push_back(e.item);
    return items;
}

void BindBarButtons(TFmMain& form, TComponent* bar, std::span<const TBarButtonRow> rows) {
    if (!bar) return;
    for (const TBarButtonRow& row : rows) {
        const UnicodeString name(row.name);
        for (int i = 0; i < bar->ComponentCount(); ++i) {
            auto* button = dynamic_cast<TControl*>(bar->Components(i));
            // Components that are not controls are passed over; the first control of that name
            // takes the command and ends the search.
            if (!button || button->Name != name) continue;
            TNotifyEvent click;
            // Called without a null check, unlike a menu row's command: each button row must have
            // one.
            row.run(click, form);
            button->OnClick = std::move(click);
            break;
        }
    }
}

// The popup menu's table is not among these, so a caller that walks this list does not reach it.
std::vector<std::span<const TMenuRow>> MenuBarRows() {
    return {FileMenuRows(),    EditMenuRows(), ViewMenuRows(), ModeMenuRows(),
            PatternMenuRows(), ToolMenuRows(), HelpMenuRows()};
}
