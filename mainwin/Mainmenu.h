// The main window's menus, pop-up menu and bar buttons, built from tables.
//
// Each menu is one table of rows in that menu's own unit (the View menu's in
// Mainmenuview.cpp); a row is one item: its name, caption, shortcut, the
// method that runs it, and the rules that its menu's opening applies to it
// (visibility and caption by model kind, enabling by a right and a test, the
// check-mark group it belongs to). One routine builds a menu from its rows
// and keeps the items; the menu's own OnClick (the method of its first row)
// applies the rows' rules each time it opens, as the class library's menus
// are meant to be used: nothing is enabled or shown between two openings.
// A shortcut opens the menus on the way to its item first (Menus.h), so its
// rule is evaluated again before the item can run.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "Mainbind.h"
#include "Menus.h"
#include "Permission.h"

class TFmMain;

// What a row runs (a click on the item, or for an item with items the
// opening of its submenu): Command<&TFmMain::Method> binds the method to
// the event as the bind routines do, as a TClosure, so that a test can ask
// an item or a button for the method it runs (BoundTo).
using TMenuCommand = void (*)(TNotifyEvent& event, TFmMain& form);
template <auto Method>
void BindCommand(TNotifyEvent& event, TFmMain& form) {
    event = TClosure<Method>{&form};
}
template <auto Method>
constexpr TMenuCommand Command = &BindCommand<Method>;
// A condition that a menu's opening reads (model, link state, views, focus,
// clipboard, data).
using TMenuTest = bool (*)(TFmMain& form);

// How the opening of the menu sets the item's Enabled.
struct TMenuEnable {
    enum Kind : unsigned char { Keep, Always, Never, Rule };
    Kind kind = Keep;
    int right = kNoRight;      // CheckPermission's operation, non-zero allows
    TMenuTest test = nullptr;  // also true, when given
};
// Enabled while the user has the right (and the test holds).
constexpr TMenuEnable EnabledBy(int right, TMenuTest test = nullptr) { return {TMenuEnable::Rule, right, test}; }
// Enabled while the test holds.
constexpr TMenuEnable EnabledWhen(TMenuTest test) { return {TMenuEnable::Rule, kNoRight, test}; }
constexpr TMenuEnable kEnabledAlways{TMenuEnable::Always};
constexpr TMenuEnable kEnabledNever{TMenuEnable::Never};

// What the opening of the menu does to the item's Visible for one model kind.
enum class TShow : unsigned char { Keep, Show, Hide };
// Per model kind, in the order HV680 (1), HV180 (2), HV470 (3), any other.
struct TModelShow {
    TShow hv680 = TShow::Keep, hv180 = TShow::Keep, hv470 = TShow::Keep, other = TShow::Keep;
};
// Caption string ids that the opening sets per model kind (same order); 0
// leaves the caption.
struct TModelText {
    int hv680 = 0, hv180 = 0, hv470 = 0, other = 0;
};

// The check-mark groups of CheckMenuItem. View: choosing an item checks it
// and its submenu and clears every other View mark. Lock: one of the group
// is checked. An item of no group checks through the View group.
enum class TMenuMark : unsigned char { None, View, Lock };

struct TMenuRow {
    // 0 for the rows added to the menu itself (a menu bar's title, a pop-up
    // menu's items); each deeper row goes below the last row one level up.
    int depth = 0;
    // The item's component name; the key of TCommandMenus::Item.
    const char* name = "";
    // The caption's string id (SetMenuCaptions), or 0 for `design`.
    int text = 0;
    // The caption of an item without string id; "-" makes a separator.
    const char* design = "";
    TShortCut shortCut = scNone;
    // The method the item runs, Command<&TFmMain::Method>; for an item with
    // items, the rule its submenu's opening runs (the menu's OnClick).
    TMenuCommand run = nullptr;
    TMenuEnable enable{};
    TModelShow show{};
    TModelText caption{};
    TMenuMark mark = TMenuMark::None;
    // While false the item stays hidden: its window or screen is not in
    // the program. An item without a command (and with none below) is
    // hidden likewise.
    TMenuTest exists = nullptr;
};

constexpr TMenuRow Separator(int depth, const char* name) {
    return TMenuRow{.depth = depth, .name = name, .design = "-"};
}

// A bar button that runs a command: the button's component name in its bar.
struct TBarButtonRow {
    const char* name;
    TMenuCommand run;
};

// The items of the main window's menus, each with its row.
class TCommandMenus {
public:
    // Makes one item per row, owned by `form`, below `root` as the depths
    // say: name, caption, shortcut, the command on OnClick; an item that
    // cannot run anything starts hidden. Rows that do not nest (a depth
    // more than one below the row before) are a fault of the table and
    // throw.
    void Build(TFmMain& form, TMenuItem* root, std::span<const TMenuRow> rows);
    // The opening rules of `rows`, built before: visibility, captions and
    // enabling. The rows' menu calls it from its OnClick (or OnPopup).
    void Open(TFmMain& form, std::span<const TMenuRow> rows) const;
    // Shows the separators of the menus that `rows` fill only between shown
    // items: none first, last or next to another. Open ends with it; an
    // opening rule that shows or hides items itself calls it again.
    void TidySeparators(std::span<const TMenuRow> rows) const;
    // Every caption that has a string id, in the order of the tree.
    void SetCaptions() const;
    // The check-mark rule (see TMenuMark); nothing for null.
    void Check(const TMenuItem* item) const;

    // The item of a row name; null when no table built it.
    TMenuItem* Item(std::string_view name) const;
    // The row of an item; null for an item no table built.
    const TMenuRow* RowOf(const TMenuItem* item) const;
    // The items of a check-mark group, in the order of the tree.
    std::vector<TMenuItem*> Group(TMenuMark mark) const;
    // Frees nothing: the items belong to the form. Forgets them all.
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        const TMenuRow* row;
        TMenuItem* item;
    };
    bool Available(TFmMain& form, std::span<const TMenuRow> rows, size_t index) const;
    std::vector<Entry> entries_;
};

// Binds each row's button (found among the components `bar` owns, by name)
// to its command. A name the bar does not have binds nothing.
void BindBarButtons(TFmMain& form, TComponent* bar, std::span<const TBarButtonRow> rows);

// The tables, in their menus' units.
std::span<const TMenuRow> FileMenuRows();
std::span<const TMenuRow> EditMenuRows();
std::span<const TMenuRow> ViewMenuRows();
std::span<const TMenuRow> ModeMenuRows();
std::span<const TMenuRow> PatternMenuRows();
std::span<const TMenuRow> ToolMenuRows();
std::span<const TMenuRow> HelpMenuRows();
// The popup menu's items (depth 0 the menu's own items).
std::span<const TMenuRow> PopupMenuRows();
std::span<const TBarButtonRow> TabBarButtonRows();
std::span<const TBarButtonRow> ToolBarButtonRows();
// The menus of the menu bar, in their order on the bar.
std::vector<std::span<const TMenuRow>> MenuBarRows();
