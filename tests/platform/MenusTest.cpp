// Menus: the bar of a form, popup menus, items and shortcuts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiInput.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "TestSupport.h"

namespace {

// The owner frees the item, while the parent only decides where it shows. The two differ: an item
// can leave its parent and still exist.
TMenuItem* NewItem(TComponent* owner, TMenuItem* parent, const UnicodeString& caption, TShortCut sc = scNone) {
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    item->SetShortCut(sc);
    parent->Add(item);
    return item;
}

// Clicks the middle of the place where the bar or menu draws the action, so the event takes the
// operator's path rather than calling the handler. An action that is not laid out has an empty
// rectangle; the ASSERT then skips the click but ends only this helper, and the test goes on.
void ClickAction(QWidget* w, QAction* a) {
    QRect r = qobject_cast<QMenuBar*>(w) ? static_cast<QMenuBar*>(w)->actionGeometry(a)
                                         : static_cast<QMenu*>(w)->actionGeometry(a);
    ASSERT_FALSE(r.isEmpty()) << a->text().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, {}, r.center());
}

// Builds a form with a menu bar of three titles and a focused text box. The handlers and the box
// write to one shared log, so a test can compare the exact order of openings, commands and keys
// that got past the menu.
class MenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBorderStyle(bsNone);  // the window is the bar and the client area
        form->SetBounds(0, 0, 400, 300);
        menu = new TMainMenu(form);
        file = NewItem(form, menu->Items(), "ファイル(&F)");
        save = NewItem(form, file, "上書き保存(&S)", ShortCut('S', {ssCtrl}));
        line = NewItem(form, file, "-");
        quit = NewItem(form, file, "終了(&X)");
        edit = NewItem(form, menu->Items(), "編集(&E)");
        copy = NewItem(form, edit, "コピー(&C)", ShortCut('C', {ssCtrl}));
        plain = NewItem(form, menu->Items(), "Plain");
        plainItem = NewItem(form, plain, "Item");
        // Each menu sets up its items when it opens.
        file->OnClick = [this](TObject*) {
            log.push_back("file opens");
            // The flags stand for program state that a test sets before the menu opens; the items
            // themselves change only when this handler runs.
            save->SetEnabled(saveAllowed);
            save->SetCaption(saveAllowed ? "上書き保存(&S)" : "保存できません");
        };
        edit->OnClick = [this](TObject*) {
            log.push_back("edit opens");
            copy->SetEnabled(copyEnabled);
            copy->SetVisible(copyVisible);
        };
        save->OnClick = [this](TObject*) { log.push_back("save"); };
        quit->OnClick = [this](TObject*) { log.push_back("quit"); };
        copy->OnClick = [this](TObject*) { log.push_back("copy"); };
        form->SetMenu(menu);
        box = new TEdit(form);
        box->SetBounds(10, 10, 120, 21);
        box->SetParent(form);
        // Keys are logged as decimal key codes, so 'C' appears as "edit key 67". An entry here
        // means that the menu did not take the key.
        box->OnKeyDown = [this](TObject*, WORD& key, TShiftState) { log.push_back("edit key " + std::to_string(key)); };
        hvtest::ShowActive(form);
        box->SetFocus();
        hvtest::Pump();
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT can leave a menu open, so open menus are closed
        // before the form that owns their items is freed.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w)) m->close();
        delete form;
    }
    QMenuBar* Bar() { return menu->MenuBar(); }

    std::vector<std::string> log;
    bool saveAllowed = true, copyEnabled = true, copyVisible = true;
    TForm* form = nullptr;
    TMainMenu* menu = nullptr;
    TMenuItem *file = nullptr, *save = nullptr, *line = nullptr, *quit = nullptr;
    TMenuItem *edit = nullptr, *copy = nullptr, *plain = nullptr, *plainItem = nullptr;
    TEdit* box = nullptr;
};

}  // namespace

TEST_F(MenusTest, ATopLevelItemsClickRunsWhenItsMenuOpensBeforeTheItemsShow) {
    saveAllowed = false;
    ClickAction(Bar(), file->Action());
    hvtest::Pump();
    ASSERT_TRUE(file->SubMenu()->isVisible());
    EXPECT_EQ(log, (std::vector<std::string>{"file opens"}));
    // The menu shows what the handler set.
    EXPECT_FALSE(save->Action()->isEnabled());
    // The action's text is the caption, a tab and the shortcut's text, so only the part before the
    // tab is compared with what the handler set.
    EXPECT_EQ(save->Action()->text().section('\t', 0, 0), "保存できません");
    EXPECT_TRUE(line->Action()->isSeparator());
    EXPECT_TRUE(line->Action()->text().isEmpty()) << "a line with no text drawn on it";
    EXPECT_EQ(line->Caption(), UnicodeString("-"));
    // A chosen item runs once its menu has closed.
    log.clear();
    ClickAction(file->SubMenu(), quit->Action());
    // The click alone does not run the handler: it waits for the event loop, which the next Pump
    // runs, and by then the menu is closed.
    EXPECT_TRUE(log.empty());
    hvtest::Pump();
    EXPECT_FALSE(file->SubMenu()->isVisible());
    EXPECT_EQ(log, (std::vector<std::string>{"quit"}));
}

TEST_F(MenusTest, AcceleratorsAreExactlyThoseTheCaptionsMark) {
    EXPECT_EQ(file->Action()->text(), "ファイル(&F)");
    EXPECT_EQ(save->Action()->text(), "上書き保存(&S)\tCtrl+S");
    hvtest::KeyClick(box, Qt::Key_E, QString(), Qt::AltModifier);
    hvtest::Pump();
    EXPECT_TRUE(edit->SubMenu()->isVisible());
    edit->SubMenu()->close();
    box->SetFocus();
    hvtest::Pump();
    // "Plain" marks none, so Alt+P opens nothing (no accelerator is made up).
    hvtest::KeyClick(box, Qt::Key_P, QString(), Qt::AltModifier);
    hvtest::Pump();
    EXPECT_FALSE(plain->SubMenu()->isVisible());
    // Alt+E opened its menu and never reached the box, while Alt+P did: 80 is the code of 'P'.
    EXPECT_EQ(log, (std::vector<std::string>{"edit opens", "edit key 80"}));
}

// On a shortcut the title's OnClick runs first and may change the item; only then is the item
// judged. With copyEnabled false, "edit opens" is logged, the handler disables the item, and the
// key goes to the box as "edit key 67". With the title itself disabled, not even its handler runs,
// so the key entry stands alone.
TEST_F(MenusTest, AShortcutOpensTheMenusOnItsWayThenRunsTheItemOnlyWhenEnabledAndShown) {
    struct Case {
        bool enabled, visible, editEnabled;
        std::vector<std::string> want;
    };
    const std::string ctrlC = "edit key " + std::to_string('C');
    const Case cases[] = {
        {true, true, true, {"edit opens", "copy"}},
        {false, true, true, {"edit opens", ctrlC}},  // the key goes on to the focused control
        {true, false, true, {"edit opens", ctrlC}},
        {true, true, false, {ctrlC}},  // a disabled menu does not open
    };
    for (const Case& c : cases) {
        log.clear();
        copyEnabled = c.enabled;
        copyVisible = c.visible;
        edit->SetEnabled(c.editEnabled);
        hvtest::KeyClick(box, Qt::Key_C, QString(), Qt::ControlModifier);
        EXPECT_EQ(log, c.want) << c.enabled << c.visible << c.editEnabled;
    }
    // A stale enabling from an earlier opening does not count: the handler
    // runs again with the key.
    edit->SetEnabled(true);
    // Puts the item in a state that contradicts copyEnabled. If the item were judged before the
    // handler ran, the log would show the key in the box instead of "copy".
    copy->SetEnabled(false);
    copyEnabled = true;
    copyVisible = true;
    log.clear();
    hvtest::KeyClick(box, Qt::Key_C, QString(), Qt::ControlModifier);
    EXPECT_EQ(log, (std::vector<std::string>{"edit opens", "copy"}));
}

TEST_F(MenusTest, TheBarSitsAboveTheClientAreaAndGoesWithTheMenu) {
    int bar = Bar()->height();
    ASSERT_GT(bar, 0);
    // The form has no border, so its 300 pixels are shared by the bar and the client area alone.
    EXPECT_EQ(form->ClientHeight(), 300 - bar);
    // The box sits at 10 in client coordinates, so its distance from the window's top is the bar's
    // height plus 10. This shows that children move down with the client area.
    EXPECT_EQ(box->ClientToScreen(TPoint(0, 0)).Y - form->Widget()->mapToGlobal(QPoint(0, 0)).y(), bar + 10);
    // An aligned child fills the client area only.
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetAlign(alClient);
    EXPECT_EQ(panel->BoundsRect(), TRect(0, 0, 400, 300 - bar));
    // Deleting the menu must clear the form's pointer to it, give the bar's height back and align
    // the panel again, all without an event loop run in between.
    delete menu;  // the menu may go first
    EXPECT_EQ(form->Menu(), nullptr);
    EXPECT_EQ(form->ClientHeight(), 300);
    EXPECT_EQ(panel->BoundsRect(), TRect(0, 0, 400, 300));
    hvtest::KeyClick(box, Qt::Key_S, QString(), Qt::ControlModifier);  // no menu, no crash
}

TEST_F(MenusTest, TheClientAreaFollowsTheBarsHeightAsTitlesAndTheFontChange) {
    // The bar's height is kept between asks: every change that moves it
    // must reach the client area at once.
    const int first = Bar()->sizeHint().height();
    ASSERT_GT(first, 0);
    // Expected heights come from the bar's sizeHint, asked anew after each change, and no Pump
    // runs between a change and its check. A height updated only by a later layout event would
    // fail here.
    EXPECT_EQ(form->ClientRect(), TRect(0, 0, 400, 300 - first));
    QFont big = Bar()->font();
    big.setPointSize(big.pointSize() * 3);
    Bar()->setFont(big);
    const int taller = Bar()->sizeHint().height();
    ASSERT_GT(taller, first) << "a larger font makes a taller bar";
    EXPECT_EQ(form->ClientRect(), TRect(0, 0, 400, 300 - taller)) << "a larger font";
    // With every title hidden the bar takes no height at all, so the client area is the full 300
    // pixels.
    for (TMenuItem* title : {file, edit, plain}) title->SetVisible(false);
    EXPECT_EQ(form->ClientRect(), TRect(0, 0, 400, 300)) << "no title shows";
    file->SetVisible(true);
    EXPECT_EQ(form->ClientRect(), TRect(0, 0, 400, 300 - Bar()->sizeHint().height())) << "a title again";
}

// A form's menu bar is never a window of its own, not even for the moment
// the menu is set: it would flash at the corner of the screen.
TEST(Menus, SettingAFormsMenuShowsNoWindowOfItsOwn) {
    // Installed on the application, this filter sees the events of all its widgets. It counts a
    // Show only for a widget that is a window at that moment, and returns false so that each event
    // still reaches its target.
    struct WindowShows : QObject {
        int count = 0;
        bool eventFilter(QObject* watched, QEvent* e) override {
            auto* w = qobject_cast<QWidget*>(watched);
            if (e->type() == QEvent::Show && w && w->isWindow()) ++count;
            return false;
        }
    } shows;
    TForm form(nullptr);
    hvtest::ShowActive(&form);
    auto* menu = new TMainMenu(&form);
    NewItem(&form, NewItem(&form, menu->Items(), "ファイル(&F)"), "終了(&X)");
    // The form is already shown and the menu already filled, so SetMenu is the only step the
    // filter watches.
    QApplication::instance()->installEventFilter(&shows);
    form.SetMenu(menu);
    QApplication::instance()->removeEventFilter(&shows);
    EXPECT_EQ(shows.count, 0);
    EXPECT_EQ(menu->MenuBar()->window(), form.Widget());
}

TEST_F(MenusTest, ItemsKeepTheirOrderAndLeaveTheirParentWhenFreed) {
    auto* open = new TMenuItem(form);
    open->SetCaption("開く(&O)...");
    file->Insert(1, open);
    EXPECT_EQ(file->IndexOf(open), 1);
    EXPECT_EQ(open->MenuIndex(), 1);
    EXPECT_EQ(open->Parent(), file);
    EXPECT_EQ(open->GetParentMenu(), menu);
    // Find compares captions without their accelerator marks, so "開く(&O)..." is found by the text
    // without the &.
    EXPECT_EQ(file->Find("開く(O)..."), open);
    EXPECT_EQ(file->SubMenu()->actions(),
              (QList<QAction*>{save->Action(), open->Action(), line->Action(), quit->Action()}));
    // Moves the item from the last place to the first: save, open, line, quit becomes quit, save,
    // open, line. Once open is deleted, quit, save and line remain, and the Qt menu's actions must
    // show the same order.
    quit->SetMenuIndex(0);
    EXPECT_EQ(file->Items(0), quit);
    delete open;
    EXPECT_EQ(file->Count(), 3);
    EXPECT_EQ(file->SubMenu()->actions(), (QList<QAction*>{quit->Action(), save->Action(), line->Action()}));
    // Delete takes an item out without freeing it.
    file->Delete(0);
    EXPECT_EQ(quit->Parent(), nullptr);
    EXPECT_EQ(file->Count(), 2);
    // Delete left the item alive but without a parent, so the test frees it itself.
    delete quit;
    // The last item gone, the menu is a command again.
    plain->Clear();
    EXPECT_EQ(plain->Count(), 0);
    EXPECT_EQ(plain->Action()->menu(), nullptr);
}

// Each case goes from key and shift state to a shortcut, on to its text and back, and is then
// split into key and shift state again, so a loss in any direction shows.
TEST(Menus, ShortCutTextsRoundTrip) {
    struct Case {
        WORD key;
        TShiftState shift;
        const char* text;
    };
    // VK_F1 + 4 gives F5 because the function keys have consecutive codes. In the text Shift
    // stands before Ctrl, whatever the order in the set.
    const Case cases[] = {
        {'N', {ssCtrl}, "Ctrl+N"},       {VK_F1 + 4, {ssShift}, "Shift+F5"},
        {VK_DELETE, {ssAlt}, "Alt+Del"}, {'1', {ssShift, ssCtrl}, "Shift+Ctrl+1"},
        {VK_RETURN, {}, "Enter"},
    };
    for (const Case& c : cases) {
        TShortCut sc = ShortCut(c.key, c.shift);
        EXPECT_EQ(ShortCutToText(sc), c.text);
        EXPECT_EQ(TextToShortCut(c.text), sc);
        WORD key = 0;
        TShiftState shift;
        ShortCutToKey(sc, key, shift);
        EXPECT_EQ(key, c.key);
        EXPECT_TRUE(shift == c.shift) << c.text;
    }
    // A valid modifier does not save an unknown key name: the whole text gives scNone.
    EXPECT_EQ(TextToShortCut("Ctrl+Nothing"), scNone);
    EXPECT_EQ(ShortCutToText(scNone), "");
}

// --- Popup menus -------------------------------------------------------------------------------

namespace {

// The popup belongs to the form, while the panel and the label have none, so a right click on
// either must look upwards through the parents. The defaults item has a child and therefore opens
// a submenu instead of being a plain command.
class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBorderStyle(bsNone);  // the window is the bar and the client area
        form->SetBounds(0, 0, 400, 300);
        popup = new TPopupMenu(form);
        paste = NewItem(form, popup->Items(), "貼り付け(&P)");
        defaults = NewItem(form, popup->Items(), "デフォルト値に戻す(&L)");
        all = NewItem(form, defaults, "&0 全パラメーター");
        popup->OnPopup = [this](TObject*) {
            log.push_back("popup");
            paste->SetEnabled(pasteAllowed);
        };
        defaults->OnClick = [this](TObject*) { log.push_back("defaults opens"); };
        paste->OnClick = [this](TObject*) { log.push_back("paste"); };
        form->SetPopupMenu(popup);
        panel = new TPanel(form);
        panel->SetBounds(10, 10, 200, 150);
        panel->SetParent(form);
        label = new TLabel(form);
        label->SetBounds(5, 5, 60, 16);
        label->SetCaption("label");
        label->SetParent(panel);
        box = new TEdit(form);
        box->SetBounds(220, 10, 100, 21);
        box->SetParent(form);
        hvtest::ShowActive(form);
    }
    void TearDown() override { delete form; }
    // Right-clicks the control; `whileOpen` runs once the menu shows.
    void RightClick(TControl* c, std::function<void(QMenu*)> whileOpen) {
        bool ran = false;
        // The timer is set before the click because an open popup runs its own event loop and the
        // click does not return until the menu closes. The timer fires inside that loop, finds the
        // visible menu and hands it to whileOpen.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* m = qobject_cast<QMenu*>(w);
                if (m && m->isVisible()) {
                    ran = true;
                    whileOpen(m);
                    // Without this close the popup's loop would go on waiting and the click would
                    // never return.
                    if (m->isVisible()) m->close();
                }
            }
        });
        hvtest::MouseClick(c, 3, 3, Qt::RightButton);
        // Runs what waits in the event queue: a chosen item's handler, or the timer itself if no
        // menu opened. The timer refers to locals of this method, so it must have its turn before
        // the method returns.
        hvtest::Pump();
        opened = ran;
    }
    std::vector<std::string> log;
    bool pasteAllowed = true;
    bool opened = false;
    TForm* form = nullptr;
    TPopupMenu* popup = nullptr;
    TMenuItem *paste = nullptr, *defaults = nullptr, *all = nullptr;
    TPanel* panel = nullptr;
    TLabel* label = nullptr;
    TEdit* box = nullptr;
};

}  // namespace

TEST_F(PopupTest, TheFormsPopupOpensOnARightClickAnywhereAfterOnPopup) {
    // The click at 3, 3 misses the children: the panel starts at 10, 10 in the form and the label
    // at 5, 5 in the panel. So each control is hit itself.
    for (TControl* c : std::initializer_list<TControl*>{panel, label, form}) {
        log.clear();
        // Only the label's turn forbids pasting, so the item's state has to change from one
        // opening to the next and cannot be left over from the one before.
        pasteAllowed = c != label;
        bool enabledWhenShown = false;
        RightClick(c, [&](QMenu* m) {
            EXPECT_EQ(m, popup->Items()->SubMenu());
            EXPECT_TRUE(popup->IsOpen());
            enabledWhenShown = paste->Action()->isEnabled();
        });
        EXPECT_TRUE(opened) << c->Name.ToUtf8();
        EXPECT_EQ(log, (std::vector<std::string>{"popup"}));
        EXPECT_EQ(enabledWhenShown, pasteAllowed);
        EXPECT_EQ(popup->PopupComponent(), form);  // the menu is the form's
        EXPECT_FALSE(popup->IsOpen());
    }
    // A text box keeps its own menu.
    log.clear();
    RightClick(box, [](QMenu*) {});
    EXPECT_TRUE(log.empty());
    // A control's own popup comes before its parents'.
    auto* own = new TPopupMenu(form);
    NewItem(form, own->Items(), "own");
    own->OnPopup = [this](TObject*) { log.push_back("own"); };
    label->SetPopupMenu(own);
    RightClick(label, [](QMenu*) {});
    EXPECT_EQ(log, (std::vector<std::string>{"own"}));
    // PopupComponent names the control whose menu was used, here the label, and not simply the
    // form as before.
    EXPECT_EQ(own->PopupComponent(), label);
    delete own;  // a menu may go before the controls that show it
    EXPECT_EQ(label->PopupMenu(), nullptr);
}

TEST_F(PopupTest, AChosenItemRunsAfterTheMenuClosesAndTheProgramCanCloseIt) {
    RightClick(panel, [&](QMenu* m) {
        // This runs while the popup's loop is still active, so the item is chosen but its handler
        // has to wait until the menu is closed.
        ClickAction(m, paste->Action());
        EXPECT_EQ(log, (std::vector<std::string>{"popup"}));  // not yet
    });
    EXPECT_EQ(log, (std::vector<std::string>{"popup", "paste"}));
    // Closed by program while open: Popup returns, nothing runs.
    log.clear();
    bool closedInside = false;
    RightClick(panel, [&](QMenu* m) {
        // The menu is hidden as soon as CloseMenu returns, so RightClick finds nothing left to
        // close.
        popup->CloseMenu();
        closedInside = !m->isVisible();
    });
    EXPECT_TRUE(closedInside);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(log, (std::vector<std::string>{"popup"}));
    popup->CloseMenu();  // nothing open: nothing happens
    // A submenu's item opens its menu first.
    log.clear();
    RightClick(panel, [&](QMenu* m) {
        // The L comes from the mark in "デフォルト値に戻す(&L)". It opens the submenu, which runs the
        // item's OnClick just as opening a title on the bar does.
        QTest::keyClick(m, Qt::Key_L);  // its accelerator
        hvtest::Pump();
        EXPECT_TRUE(defaults->SubMenu()->isVisible());
        defaults->SubMenu()->close();
    });
    EXPECT_EQ(log, (std::vector<std::string>{"popup", "defaults opens"}));
}

// The handler is called from within Qt's event processing, through which an exception must not
// travel. It has to be caught on the way and handed to Application->OnException, with its message
// intact.
TEST_F(MenusTest, AnExceptionFromAChosenItemStopsAtTheErrorBarrier) {
    std::vector<std::string> reported;
    TExceptionEvent previous = Application->OnException;
    Application->OnException = [&](TObject*, Exception* e) { reported.push_back(e->Message.ToUtf8()); };
    quit->OnClick = [](TObject*) { throw Exception("quit failed"); };
    ClickAction(Bar(), file->Action());
    hvtest::Pump();
    ClickAction(file->SubMenu(), quit->Action());
    hvtest::Pump();
    EXPECT_EQ(reported, (std::vector<std::string>{"quit failed"}));
    // The program runs on: the next key still reaches its item.
    log.clear();
    hvtest::KeyClick(box, Qt::Key_C, QString(), Qt::ControlModifier);
    EXPECT_EQ(log, (std::vector<std::string>{"edit opens", "copy"}));
    // The temporary handler refers to the local list, so it must not stay installed after the test
    // returns.
    Application->OnException = previous;
}
