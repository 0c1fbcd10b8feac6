// Menus of the class library: the menu bar of a form, popup menus and their
// items, on Qt menus.
//
// - An item with items of its own opens a submenu; its OnClick runs each time
//   that submenu opens (before it shows), so a handler can set the Visible,
//   Enabled, Checked and Caption of the items below. A chosen leaf item's
//   OnClick runs once the menu has closed, from the event loop.
// - Captions carry their accelerators as the class library's do: "&F" marks
//   F, "&&" is a plain "&". No accelerator is ever added by itself. A caption
//   "-" is a separator.
// - ShortCut keys are the form's: its key step hands every key press to the
//   popup menus of the focused control and its parents, then to the form's
//   menu bar, before the focused control sees it. A shortcut first opens, in
//   the class library's way, the menus that lead to its item (their OnClick
//   runs, so the enabling is current), and then clicks the item only when it
//   and every menu above it are enabled and visible; otherwise the key goes
//   on to the focused control.
#pragma once

#include <memory>
#include <vector>

#include "Controls.h"

class QAction;
class QMenu;
class QMenuBar;
class TMenu;
class TCustomForm;

// A key with its modifiers: the virtual key in the low byte.
typedef WORD TShortCut;
constexpr TShortCut scNone = 0;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

TShortCut ShortCut(WORD key, TShiftState shift);
void ShortCutToKey(TShortCut shortCut, WORD& key, TShiftState& shift);
// "Ctrl+N", "Shift+F5", "Alt+Del"; "" for none.
UnicodeString ShortCutToText(TShortCut shortCut);
// The reverse of ShortCutToText; scNone for a text it does not know.
TShortCut TextToShortCut(const UnicodeString& text);
// A caption without its accelerator marks ("&&" stays one "&").
UnicodeString StripHotkey(const UnicodeString& caption);

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    // Frees the items below and leaves the parent item.
    ~TMenuItem() override;

    UnicodeString Caption() const { return caption_; }
    void SetCaption(const UnicodeString& caption);
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut shortCut);
    UnicodeString Hint;
    // A separator (caption "-").
    bool IsLine() const { return caption_ == "-"; }

    // The items below, in menu order.
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const;
    TMenuItem* operator[](int index) const { return Items(index); }
    void Add(TMenuItem* item) { Insert(Count(), item); }
    // Takes an item that has no parent item.
    void Insert(int index, TMenuItem* item);
    // Takes the item out without freeing it.
    void Delete(int index);
    void Remove(TMenuItem* item);
    // Frees every item below.
    void Clear();
    int IndexOf(const TMenuItem* item) const;
    // The item below whose caption, without accelerator marks, is `caption`.
    TMenuItem* Find(const UnicodeString& caption) const;
    TMenuItem* Parent() const { return parent_; }
    // The position among the parent's items; -1 without a parent.
    int MenuIndex() const;
    void SetMenuIndex(int index);
    // The menu the item is in (through its parents).
    TMenu* GetParentMenu() const;

    // Runs OnClick when the item is enabled.
    virtual void Click();
    TNotifyEvent OnClick;

    // The Qt side: the item's action in its parent's menu, and the submenu
    // of an item with items (null otherwise).
    QAction* Action() const { return action_; }
    QMenu* SubMenu() const { return submenu_; }
    std::weak_ptr<bool> AliveToken() const { return alive_; }

private:
    friend class TMenu;
    friend class TMainMenu;
    friend class TPopupMenu;
    void UpdateAction();
    void RebuildSubMenu();
    void Changed();
    // The first item with the shortcut, here or below.
    TMenuItem* FindShortCut(TShortCut shortCut);

    UnicodeString caption_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    TShortCut shortCut_ = scNone;
    TMenuItem* parent_ = nullptr;
    TMenu* menu_ = nullptr;  // set on the root item of a menu
    std::vector<TMenuItem*> items_;
    QAction* action_ = nullptr;
    QMenu* submenu_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;
    // The root item: its items are the menu's.
    TMenuItem* Items() const { return items_.get(); }
    // The first item, at any depth, with the shortcut.
    TMenuItem* FindItem(TShortCut shortCut) const;
    // Runs the item of a key (see above); true when an item was clicked.
    bool IsShortCut(WORD key, TShiftState shift);
    std::weak_ptr<bool> AliveToken() const { return alive_; }

protected:
    friend class TMenuItem;
    // The items below the root changed (the menu bar follows).
    virtual void ItemsChanged() {}

private:
    std::unique_ptr<TMenuItem> items_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The menu bar of a form (the form's Menu).
class TMainMenu : public TMenu {
public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;
    // The form that shows the menu, if any.
    TCustomForm* Form() const { return form_; }
    // The bar widget, made on first use; the form places it.
    QMenuBar* MenuBar();

protected:
    void ItemsChanged() override;

private:
    friend class TCustomForm;
    friend class TMenuItem;
    TCustomForm* form_ = nullptr;
    QMenuBar* bar_ = nullptr;
};

enum class TPopupAlignment { paLeft, paRight, paCenter };
using enum TPopupAlignment;

// A menu that opens at a point: a control's PopupMenu opens on a right click
// in the control or in any child that has none of its own (edit boxes keep
// their own text menu).
class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;
    // Raises OnPopup, then shows the menu at a screen point and returns when
    // it closes (a chosen item's OnClick follows from the event loop).
    virtual void Popup(int x, int y);
    // Closes the menu while it is open; nothing otherwise.
    void CloseMenu();
    // Open now (inside Popup).
    bool IsOpen() const { return open_; }
    bool AutoPopup = true;
    TPopupAlignment Alignment = paLeft;
    // The control whose right click opened the menu last.
    TComponent* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(TComponent* c) { popupComponent_ = c; }
    TNotifyEvent OnPopup;

protected:
    virtual void DoPopup();

private:
    TComponent* popupComponent_ = nullptr;
    bool open_ = false;
};

// The key step of menus: the popup menus of `control` and its parents, then
// the menu bar of its form, each asked for the shortcut in turn; true when
// one clicked an item.
bool IsMenuKey(TControl* control, WORD key, TShiftState shift);
