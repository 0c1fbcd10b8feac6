/*
 * Builds menus as a tree of items and mirrors it in Qt actions, menus and a menu bar, with a text
 * form for keyboard shortcuts. A menu holds an unshown root item whose menu_ points back to it.
 * Changes to an item go to its own action, and changes to a list of items refill the parent's Qt
 * container. A chosen action leads to the item's click, while keys come through IsMenuKey, which
 * asks popup menus from the control outwards and then the form's main menu. Handlers may destroy
 * items or menus, so alive tokens guard the code that goes on after them.
 */
#include "Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <array>

#include "ErrorBarrier.h"
#include "Forms.h"

// --- Shortcuts ------------------------------------------------------------------------------

namespace {

struct KeyName {
    WORD key;
    const char* name;
};

constexpr std::array<KeyName, 17> kKeyNames{{
    {VK_BACK, "BkSp"},
    {VK_TAB, "Tab"},
    {VK_RETURN, "Enter"},
    {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"},
    {VK_NEXT, "PgDn"},
    {VK_END, "End"},
    {VK_HOME, "Home"},
    {VK_LEFT, "Left"},
    {VK_UP, "Up"},
    {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},
    {VK_INSERT, "Ins"},
    {VK_DELETE, "Del"},
    {VK_OEM_PLUS, "+"},
    {VK_OEM_MINUS, "-"},
}};

// Letter and digit codes equal their characters, and VK_F1 + 4 gives "F5". A key without a name
// gives an empty string, which the conversions to and from text take as no valid key.
UnicodeString KeyText(WORD key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return UnicodeString(QString(QChar(key)));
    if (key >= VK_F1 && key <= VK_F1 + 11) return UnicodeString(QStringLiteral("F%1").arg(key - VK_F1 + 1));
    for (const KeyName& k : kKeyNames)
        if (k.key == key) return UnicodeString(k.name);
    return UnicodeString();
}

}  // namespace

// Drops an & and keeps the character after it, so "&File" gives "File" and "A && B" gives "A & B";
// a single & at the very end stays.
UnicodeString StripHotkey(const UnicodeString& caption) {
    QString in = caption.Q(), out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '&' && i + 1 < in.size()) ++i;
        out += in[i];
    }
    return UnicodeString(out);
}

// The low byte holds the key and the modifier flags are added to it. A code above 0xFF does not
// fit in that byte and gives scNone.
TShortCut ShortCut(WORD key, TShiftState shift) {
    if (key == 0 || key > 0xFF) return scNone;
    TShortCut sc = key;
    if (shift.Contains(ssShift)) sc |= scShift;
    if (shift.Contains(ssCtrl)) sc |= scCtrl;
    if (shift.Contains(ssAlt)) sc |= scAlt;
    return sc;
}

void ShortCutToKey(TShortCut shortCut, WORD& key, TShiftState& shift) {
    key = shortCut & 0xFF;
    shift = TShiftState();
    if (shortCut & scShift) shift << ssShift;
    if (shortCut & scCtrl) shift << ssCtrl;
    if (shortCut & scAlt) shift << ssAlt;
}

UnicodeString ShortCutToText(TShortCut shortCut) {
    UnicodeString key = KeyText(shortCut & 0xFF);
    if (key.IsEmpty()) return UnicodeString();
    UnicodeString text;
    if (shortCut & scShift) text += "Shift+";
    if (shortCut & scCtrl) text += "Ctrl+";
    if (shortCut & scAlt) text += "Alt+";
    return text + key;
}

// Modifiers may come in any order and case. Stripping prefixes instead of splitting at + lets
// "Ctrl++" leave "+" as the key. The key is found by trying each code through KeyText, so the
// names read here are those ShortCutToText writes.
TShortCut TextToShortCut(const UnicodeString& text) {
    QString rest = text.Q();
    TShortCut mods = 0;
    for (;;) {
        if (rest.startsWith(QStringLiteral("Shift+"), Qt::CaseInsensitive)) mods |= scShift, rest.remove(0, 6);
        else if (rest.startsWith(QStringLiteral("Ctrl+"), Qt::CaseInsensitive)) mods |= scCtrl, rest.remove(0, 5);
        else if (rest.startsWith(QStringLiteral("Alt+"), Qt::CaseInsensitive)) mods |= scAlt, rest.remove(0, 4);
        else break;
    }
    if (rest.isEmpty()) return scNone;
    for (WORD key = 1; key <= 0xFF; ++key) {
        UnicodeString name = KeyText(key);
        if (!name.IsEmpty() && name.Q().compare(rest, Qt::CaseInsensitive) == 0)
            return static_cast<TShortCut>(mods | key);
    }
    return scNone;
}

// --- Menu items -----------------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), action_(new QAction) {
    // A chosen item runs once its menu has closed, from the event loop, as
    // the class library's command message does; the action goes with the
    // item, and so does a click still waiting.
    QObject::connect(action_, &QAction::triggered, action_, GuardedSlot([this] {
                         action_->setChecked(checked_);  // the check mark is the program's, not Qt's
                         // An item with children is clicked when its submenu opens, not here.
                         if (items_.empty()) QTimer::singleShot(0, action_, GuardedSlot([this] { Click(); }));
                     }));
}

TMenuItem::~TMenuItem() {
    *alive_ = false;
    MarkDestroying();
    while (!items_.empty()) delete items_.back();
    // Each destroyed child takes itself out of items_ this way, which ends the loop above. The
    // parent also drops action_ from its Qt menu before the action is deleted.
    if (parent_) parent_->Remove(this);
    delete submenu_;
    delete action_;
}

void TMenuItem::SetCaption(const UnicodeString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Changed();
}

void TMenuItem::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    Changed();
}

void TMenuItem::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Changed();
}

void TMenuItem::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    Changed();
}

void TMenuItem::SetShortCut(TShortCut shortCut) {
    if (shortCut == shortCut_) return;
    shortCut_ = shortCut;
    Changed();
}

// Only an item directly under the root has a parent with menu_ set, so only changes at the top
// level are passed to the menu.
void TMenuItem::Changed() {
    UpdateAction();
    if (parent_ && parent_->menu_) parent_->menu_->ItemsChanged();
}

void TMenuItem::UpdateAction() {
    QAction* a = action_;
    a->setSeparator(IsLine());
    // The key is the form's to handle; the menu only shows its name, after a
    // tab as menus do.
    // A separator is a line alone: a text would be drawn on it by some styles.
    QString text = IsLine() ? QString() : caption_.Q();
    if (shortCut_ != scNone && !IsLine()) text += '\t' + ShortCutToText(shortCut_).Q();
    a->setText(text);
    a->setEnabled(enabled_);
    a->setVisible(visible_);
    // Checkable only while checked, so that an unchecked item shows no empty box.
    a->setCheckable(checked_);
    a->setChecked(checked_);
    a->setMenu(items_.empty() ? nullptr : submenu_);
}

TMenuItem* TMenuItem::Items(int index) const {
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)] : nullptr;
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item || item->parent_ || item == this) return;
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    item->UpdateAction();
    RebuildSubMenu();
}

// Takes the item out without destroying it, unlike Clear. Afterwards it has no parent, which
// Insert requires.
void TMenuItem::Delete(int index) {
    TMenuItem* item = Items(index);
    if (!item) return;
    items_.erase(items_.begin() + index);
    item->parent_ = nullptr;
    RebuildSubMenu();
}

void TMenuItem::Remove(TMenuItem* item) { Delete(IndexOf(item)); }

void TMenuItem::Clear() {
    while (!items_.empty()) delete items_.back();
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

TMenuItem* TMenuItem::Find(const UnicodeString& caption) const {
    UnicodeString wanted = StripHotkey(caption);
    for (TMenuItem* item : items_)
        if (StripHotkey(item->caption_) == wanted) return item;
    return nullptr;
}

int TMenuItem::MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }

// The clamp comes after the erase, so the index counts without this item: moving A in A, B, C to 5
// leaves B, C, clamps to 2 and gives B, C, A.
void TMenuItem::SetMenuIndex(int index) {
    TMenuItem* p = parent_;
    if (!p) return;
    p->items_.erase(p->items_.begin() + p->IndexOf(this));
    index = std::clamp(index, 0, p->Count());
    p->items_.insert(p->items_.begin() + index, this);
    p->RebuildSubMenu();
}

TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* top = this;
    while (top->parent_) top = top->parent_;
    return top->menu_;
}

void TMenuItem::Click() {
    if (enabled_ && OnClick && !InTeardown()) OnClick(this);
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut) {
    for (TMenuItem* item : items_) {
        if (item->shortCut_ == shortCut) return item;
        if (TMenuItem* below = item->FindShortCut(shortCut)) return below;
    }
    return nullptr;
}

// Picks the Qt container: the bar for a main menu's root, the ready-made popup for a popup menu's
// root, otherwise a submenu made when the first child arrives. The bar is null until MenuBar
// creates it, and nothing is filled then. Removing and adding all actions again gives them the
// order of items_; the actions themselves belong to the items.
void TMenuItem::RebuildSubMenu() {
    QWidget* container = nullptr;
    if (menu_) {
        if (auto* main = dynamic_cast<TMainMenu*>(menu_)) container = main->bar_;
        else container = submenu_;
    } else {
        if (!items_.empty() && !submenu_) {
            submenu_ = new QMenu;
            submenu_->setSeparatorsCollapsible(false);
            // Opening the submenu is the item's click, before it shows.
            QObject::connect(submenu_, &QMenu::aboutToShow, submenu_, GuardedSlot([this] { Click(); }));
        }
        container = submenu_;
        UpdateAction();
    }
    if (container) {
        for (QAction* a : container->actions()) container->removeAction(a);
        for (TMenuItem* item : items_) container->addAction(item->action_);
    }
    if (menu_) menu_->ItemsChanged();
    else if (parent_ && parent_->menu_) parent_->menu_->ItemsChanged();
}

// --- Menus --------------------------------------------------------------------------------------

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(std::make_unique<TMenuItem>(nullptr)) {
    items_->menu_ = this;
}

TMenu::~TMenu() {
    *alive_ = false;
    items_.reset();
}

TMenuItem* TMenu::FindItem(TShortCut shortCut) const {
    // Items without a shortcut hold scNone, so a search for it would find one of them.
    return shortCut == scNone ? nullptr : items_->FindShortCut(shortCut);
}

// Acts as if the menus were opened one by one: for an item under File and then Recent, the
// handlers of File and Recent run before its own. They may disable, hide or destroy the item, so
// its state is read only afterwards. False lets the caller go on looking.
bool TMenu::IsShortCut(WORD key, TShiftState shift) {
    TMenuItem* item = FindItem(::ShortCut(key, shift));
    if (!item) return false;
    std::vector<TMenuItem*> chain;
    for (TMenuItem* p = item->Parent(); p && p != items_.get(); p = p->Parent()) chain.insert(chain.begin(), p);
    auto itemAlive = item->AliveToken().lock();
    for (TMenuItem* p : chain) {
        if (!p->Enabled() || !p->Visible()) return false;
        p->Click();  // the menu opens: its handler brings its items up to date
        if (!*itemAlive) return false;
    }
    if (!item->Enabled() || !item->Visible()) return false;
    item->Click();
    return true;
}

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}

TMainMenu::~TMainMenu() {
    if (form_) form_->SetMenu(nullptr);
    delete bar_;
    bar_ = nullptr;
}

QMenuBar* TMainMenu::MenuBar() {
    if (!bar_) {
        bar_ = new QMenuBar;
        bar_->setNativeMenuBar(false);
        // bar_ must be set by now, as this call puts the items added so far into it.
        Items()->RebuildSubMenu();
    }
    return bar_;
}

void TMainMenu::ItemsChanged() {
    if (form_) form_->MenuChanged();
}

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {
    // RebuildSubMenu creates no container for a root item, so it is made here.
    auto* menu = new QMenu;
    menu->setSeparatorsCollapsible(false);
    Items()->submenu_ = menu;
}

TPopupMenu::~TPopupMenu() { CloseMenu(); }

void TPopupMenu::DoPopup() {
    if (OnPopup && !InTeardown()) OnPopup(this);
}

// OnPopup may fill, change or destroy the menu, so visible items are looked for only after it.
// With x at 300 and a menu 120 wide, paRight starts it at 180 and centring at 240. exec returns
// once the menu has closed; this object may be gone by then, and open_ is reset only if it is not.
void TPopupMenu::Popup(int x, int y) {
    if (open_) return;
    auto alive = AliveToken().lock();
    DoPopup();
    if (!*alive) return;
    QMenu* menu = Items()->SubMenu();
    bool any = false;
    for (int i = 0; i < Items()->Count(); ++i) any = any || Items()->Items(i)->Visible();
    if (!any) return;
    QPoint at(x, y);
    if (Alignment != paLeft) {
        int w = menu->sizeHint().width();
        at.rx() -= Alignment == paRight ? w : w / 2;
    }
    open_ = true;
    menu->exec(at);
    if (*alive) open_ = false;
}

void TPopupMenu::CloseMenu() {
    if (open_ && Items() && Items()->SubMenu()) Items()->SubMenu()->close();
}

// --- The key step -----------------------------------------------------------------------------------

bool IsMenuKey(TControl* control, WORD key, TShiftState shift) {
    // Keeps just the three modifiers a shortcut can hold.
    shift = shift * TShiftState{ssShift, ssCtrl, ssAlt};
    if (key == 0 || ShortCut(key, shift) == scNone) return false;
    TWinControl* formControl = GetParentWindow(control);
    for (TControl* c = control; c; c = c->Parent()) {
        TPopupMenu* popup = c->PopupMenu();
        if (popup && popup->IsShortCut(key, shift)) return true;
    }
    auto* form = dynamic_cast<TCustomForm*>(formControl);
    return form && form->Menu() && form->Menu()->IsShortCut(key, shift);
}
