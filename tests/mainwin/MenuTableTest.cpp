// Menus built from their tables: the routine that builds a menu from rows
// (tree, captions, separators, shortcuts, hidden rows, check marks), the
// opening rules that read the rows, and the View menu as the main window
// builds it, with its captions, visibility and enabling by model kind,
// right, link state and custom layer.
#include <gtest/gtest.h>

#include <QMenu>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Appcfg.h"
#include "BoardFixture.h"
#include "CommandMain.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "MainTestSupport.h"
#include "MainWindowFixture.h"
#include "Maintabpnl.h"
#include "Maintoolpnl.h"
#include "SetterImage.h"
#include "TestSupport.h"

namespace {

// The main window with the single-channel command recorded into `runs`:
// the command that the test tables run.
class MenuTable : public hvtest::MainFormTest<> {
protected:
    // The console image is set up before the window is made, so whatever the window reads while it
    // is being built finds an offline HV470. Tests that need another model or a user change the
    // data afterwards and open the menu again.
    void SetUp() override {
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        main = maintest::NewSingleRecordingMain(&runs);
    }
    // The window goes first. It owns the items built into the test bar, so they leave while the
    // bar they hang in still exists, and the bar follows.
    void TearDown() override {
        main.reset();
        bar.reset();
        MainWindowTest::TearDown();
    }
    // Looks the item up by its row name in the window's menus. Once BuildTestMenu has run, this
    // lookup covers the test bar as well as the window's own menus, so names in the test table
    // must differ from those of the real tables.
    TMenuItem* Item(const char* name) {
        TMenuItem* item = MenusOf(*main).Item(name);
        EXPECT_TRUE(item) << name;
        return item;
    }
    // Online, as a user of level 2 whose category rights are `rightsBytes`.
    void User(std::initializer_list<int> rightsBytes) { maintest::OnlineUser(2, rightsBytes); }
    // Custom layers 1 to 4 switched on and each holding a channel as `used` says.
    void Layers(std::initializer_list<bool> used) {
        auto& cur = *GetCurDataHv470();
        // Every slot of every layer is emptied with 255 first, so a channel left by an earlier
        // call cannot make a layer count as used.
        for (auto& layer : cur.CustomLayerCh)
            for (auto& slot : layer) slot = 255;
        int n = 0;
        // The on flag is set for each layer named in the list, used or not, so the layers differ
        // only in whether they hold a channel. With {false, true, false, true} all four are on,
        // and channel 4 goes into the first slot of layers 2 and 4.
        for (bool u : used) {
            cur.Console.CustomLayerOn[n] = 1;
            if (u) cur.CustomLayerCh[n][0] = 4;
            ++n;
        }
    }
    // The click runs the menu item's OnClick, which applies the opening rules to the rows.
    // Captions, visibility and enabling are therefore those of the last opening: change the state
    // first, then call this, then look at the items.
    void OpenView() { Item("UIMenuView")->Click(); }
    // The test table built into a menu bar of its own.
    void BuildTestMenu();

    // Made on each call and not kept, so it refers to the present window even after a test has put
    // a new one into `main`.
    maintest::TCommandMain Cmd() { return maintest::TCommandMain(*main); }

    // The senders of the recorded runs, oldest first. The window writes here through a pointer
    // given when it is made, so the vector has to outlive it.
    std::vector<TObject*> runs;
    // The menus keep pointers to these elements (RowOf returns one), so the vector must not grow
    // or be refilled while the menu built from it is in use.
    std::vector<TMenuRow> rows;
    // Made without an owner, so the fixture has to free it.
    std::unique_ptr<TMainMenu> bar;
};

// AllowAll and Refuse serve as `exists` rules with a fixed answer: the row's window is in the
// program, or it is not.
bool AllowAll(TFmMain&) { return true; }
bool Refuse(TFmMain&) { return false; }
// The rule receives nothing but the window, so the test changes its answer through this global. It
// outlives a test, which is why the test that clears it sets it back to true.
bool g_allow = true;
bool Allow(TFmMain&) { return g_allow; }

// A small menu of every kind of row.
std::vector<TMenuRow> TestRows() {
    // The runnable rows below share this one command, so it is the recorded sender, not the
    // command, that tells which row was run.
    const TMenuCommand recorded = maintest::SingleClickCommand();
    // clang-format off
    return {
        {.depth = 0, .name = "Top", .design = "&Top"},
        {.depth = 1, .name = "Run", .text = 1801, .shortCut = scCtrl | 'K', .run = recorded,
         .enable = EnabledWhen(Allow)},
        Separator(1, "N1"),
        {.depth = 1, .name = "Sub", .design = "Sub"},
        {.depth = 2, .name = "Deep", .design = "deep", .shortCut = scCtrl | 'J', .run = recorded,
         .mark = TMenuMark::Lock},
        {.depth = 2, .name = "Deep2", .design = "deep 2", .run = recorded, .mark = TMenuMark::Lock},
        {.depth = 1, .name = "NoCommand", .design = "none yet"},
        {.depth = 1, .name = "Missing", .design = "missing", .run = recorded, .exists = Refuse},
        {.depth = 1, .name = "Empty", .design = "empty"},
        {.depth = 2, .name = "EmptyChild", .design = "nothing"},
        {.depth = 1, .name = "Present", .design = "present", .run = recorded, .exists = AllowAll},
    };
    // clang-format on
}

void MenuTable::BuildTestMenu() {
    // The rows are complete before Build sees them, because the items are tied to the elements of
    // this vector and not to copies the test could not compare with.
    rows = TestRows();
    bar = std::make_unique<TMainMenu>(nullptr);
    MenusOf(*main).Build(*main, bar->Items(), rows);
}

}  // namespace

// --- the builder --------------------------------------------------------------------------------

TEST_F(MenuTable, RowsBecomeATreeOfItems) {
    // Depth alone gives the tree: a row hangs below the nearest earlier row that is one level up.
    // Deep and Deep2 (depth 2) follow Sub (depth 1) and become its children; NoCommand, back at
    // depth 1, is again a child of Top.
    BuildTestMenu();

    ASSERT_EQ(bar->Items()->Count(), 1);
    TMenuItem* top = bar->Items()->Items(0);
    EXPECT_EQ(top, Item("Top"));
    EXPECT_EQ(top->Caption(), "&Top");
    // The owner is the main form while the parent is the bar's root: lifetime and place in the
    // tree are separate.
    EXPECT_EQ(top->Owner(), &FormOf(*main));
    // These are the rows of depth 1 in table order. NoCommand, Missing and Empty are among them: a
    // row that cannot be used still becomes an item and is hidden, not left out, so lookups by
    // name keep working.
    const std::vector<std::string> below = {"Run", "N1", "Sub", "NoCommand", "Missing", "Empty", "Present"};
    ASSERT_EQ(top->Count(), static_cast<int>(below.size()));
    for (int i = 0; i < top->Count(); ++i) EXPECT_EQ(top->Items(i)->Name.ToUtf8(), below[i]);
    EXPECT_EQ(Item("Deep")->Parent(), Item("Sub"));
    EXPECT_EQ(Item("Deep2")->Parent(), Item("Sub"));
    EXPECT_EQ(Item("EmptyChild")->Parent(), Item("Empty"));

    EXPECT_EQ(Item("Run")->Caption(), LoadResStr(1801)) << "the caption of its string id";
    EXPECT_TRUE(Item("N1")->IsLine());
    EXPECT_EQ(Item("Run")->ShortCut(), scCtrl | 'K');
    EXPECT_EQ(Item("Deep")->ShortCut(), scCtrl | 'J');
    EXPECT_EQ(Item("Sub")->ShortCut(), scNone);
    // Deep is the fifth row of the table (Top, Run, N1, Sub, Deep), hence index 4. The addresses
    // are compared, so a copy of the row would fail.
    EXPECT_EQ(MenusOf(*main).RowOf(Item("Deep")), &rows[4]);
    // An unknown name gives null and throws nothing; the callers decide what that means.
    EXPECT_EQ(MenusOf(*main).Item("Nothing"), nullptr);
}

TEST_F(MenuTable, ItemsThatCannotRunAnythingStayHidden) {
    BuildTestMenu();
    struct Case {
        const char* name;
        bool visible;
    } cases[] = {
        {"Run", true},      {"N1", true}, {"Sub", true}, {"Deep", true}, {"NoCommand", false},  // no method yet
        {"Missing", false},  // its window is not in the program
        {"Empty", false},    // nothing below can run
        {"Present", true},
    };
    // Used twice, because Build must already hide these items and a later opening must not bring
    // them back. Sub shows because Deep can run, while Empty goes because its one child has no
    // command.
    const auto check = [&](const char* when) {
        for (const Case& c : cases) EXPECT_EQ(Item(c.name)->Visible(), c.visible) << c.name << " " << when;
    };
    check("built");
    MenusOf(*main).Open(*main, rows);
    check("opened");
}

TEST_F(MenuTable, ARowOutOfItsTreeIsRefused) {
    // The depth jumps from 0 to 2, so there is no item at depth 1 for TooDeep to hang below. Build
    // throws instead of attaching it to Top.
    rows = {{.depth = 0, .name = "Top"}, {.depth = 2, .name = "TooDeep"}};
    bar = std::make_unique<TMainMenu>(nullptr);
    EXPECT_THROW(MenusOf(*main).Build(*main, bar->Items(), rows), std::logic_error);
}

TEST_F(MenuTable, AShortcutRunsItsItemOnlyWhenItsRuleAllowsIt) {
    BuildTestMenu();
    int openings = 0;
    // Top has no command in the table, so the test supplies the opening itself: it counts the call
    // and then applies the rules of the rows, as a real menu's OnClick does.
    Item("Top")->OnClick = [&](TObject*) {
        ++openings;
        MenusOf(*main).Open(*main, rows);
    };

    g_allow = true;
    // The key is matched to an item, the menu above it is opened so that its rules are evaluated,
    // and the item runs only if it is enabled after that.
    EXPECT_TRUE(bar->IsShortCut('K', TShiftState() << ssCtrl));
    EXPECT_EQ(openings, 1) << "the menu opened first";
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], Item("Run"));

    // The item was left enabled by the last opening; the key opens the
    // menu again, whose rule now refuses.
    g_allow = false;
    EXPECT_FALSE(bar->IsShortCut('K', TShiftState() << ssCtrl));
    // The count rises although nothing ran: the refusal comes from a fresh opening, not from a
    // state remembered since the first key press.
    EXPECT_EQ(openings, 2);
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_FALSE(Item("Run")->Enabled());
    g_allow = true;

    // Deep lies two levels down and Sub has no OnClick, so the search has to pass through a
    // submenu without an opening rule and still reach the item.
    EXPECT_TRUE(bar->IsShortCut('J', TShiftState() << ssCtrl)) << "through the submenu";
    EXPECT_EQ(runs.back(), Item("Deep"));
}

TEST_F(MenuTable, CheckMarksFollowTheirGroups) {
    BuildTestMenu();
    // Checking an item clears the others that carry the same mark. Deep and Deep2 both have
    // TMenuMark::Lock, so at most one of them is checked after each call.
    Cmd().CheckMenuItem(Item("Deep"));
    EXPECT_TRUE(Item("Deep")->Checked());
    EXPECT_FALSE(Item("Deep2")->Checked());
    Cmd().CheckMenuItem(Item("Deep2"));
    EXPECT_FALSE(Item("Deep")->Checked()) << "one of the lock group";
    EXPECT_TRUE(Item("Deep2")->Checked());

    // A View item leaves the lock group alone; a lock item the View group.
    Cmd().CheckMenuItem(Item("UIMenuViewChMix"));
    EXPECT_TRUE(Item("Deep2")->Checked());
    Cmd().CheckMenuItem(Item("Deep"));
    EXPECT_TRUE(Item("UIMenuViewChMix")->Checked());
    // Checking ChMix has marked its submenu UIMenuViewCh as well, although both belong to the View
    // group; the path to the checked item stays marked.
    EXPECT_TRUE(Item("UIMenuViewCh")->Checked());

    // The test menu's lock items join the Tool menu's, after them in the tree.
    std::vector<TMenuItem*> lock = MenusOf(*main).Group(TMenuMark::Lock);
    EXPECT_EQ(lock,
              (std::vector<TMenuItem*>{Item("UIMenuToolLock"), Item("UIMenuToolUnlock"), Item("Deep"), Item("Deep2")}));
}

// --- the View menu ------------------------------------------------------------------------------

TEST_F(MenuTable, TheViewMenuIsBuiltFromItsTable) {
    // The main window's bar holds the View menu, made of its rows.
    TMenuItem* view = Item("UIMenuView");
    EXPECT_EQ(view->Parent(), Cmd().UIMainMenu()->Items());
    EXPECT_EQ(view->Caption(), LoadResStr(1818));
    const std::vector<std::string> items = {"UIMenuViewCh",      "UIMenuViewMulti",     "UIMenuViewMeter",
                                            "UIMenuViewPatch",   "UIMenuViewSend",      "UIMenuViewAEC",
                                            "UIMenuViewChHv180", "UIMenuViewMultiHv180"};
    // The count is asserted before the loop, as a missing item would otherwise make the loop read
    // past the end of the list or pass unnoticed.
    ASSERT_EQ(view->Count(), static_cast<int>(items.size()));
    for (int i = 0; i < view->Count(); ++i) EXPECT_EQ(view->Items(i)->Name.ToUtf8(), items[i]);
    const std::map<std::string, std::vector<std::string>> subs = {
        {"UIMenuViewCh",
         {"UIMenuViewChInput", "UIMenuViewChInput2", "UIMenuViewChMix", "UIMenuViewChMtrx", "UIMenuViewChRev",
          "UIMenuViewChCustom", "UIMenuViewChCustom2", "UIMenuViewChCustom3", "UIMenuViewChCustom4"}},
        {"UIMenuViewMulti",
         {"UIMenuViewMultiInput", "UIMenuViewMultiInput2", "UIMenuViewMultiMix", "UIMenuViewMultiMtrx",
          "UIMenuViewMultiRev", "UIMenuViewMultiCustom", "UIMenuViewMultiCustom2", "UIMenuViewMultiCustom3",
          "UIMenuViewMultiCustom4"}},
        {"UIMenuViewPatch", {"UIMenuViewPatchIn", "UIMenuViewPatchOut", "UIMenuViewPatchIns"}},
        {"UIMenuViewSend", {"UIMenuViewSendBus", "UIMenuViewSendMtx"}},
    };
    for (const auto& [parent, children] : subs) {
        TMenuItem* p = Item(parent.c_str());
        ASSERT_EQ(p->Count(), static_cast<int>(children.size())) << parent;
        for (int i = 0; i < p->Count(); ++i) EXPECT_EQ(p->Items(i)->Name.ToUtf8(), children[i]);
    }
    // Captions of their string ids; the View menu has no shortcuts.
    const std::pair<const char*, int> captions[] = {{"UIMenuViewCh", 1819},           {"UIMenuViewChInput2", 1974},
                                                    {"UIMenuViewMultiCustom4", 1986}, {"UIMenuViewAEC", 1858},
                                                    {"UIMenuViewSendMtx", 1994},      {"UIMenuViewMultiHv180", 1829}};
    for (auto [name, text] : captions) EXPECT_EQ(Item(name)->Caption(), LoadResStr(text)) << name;
    for (const TMenuRow& row : ViewMenuRows()) EXPECT_EQ(Item(row.name)->ShortCut(), scNone) << row.name;
    // Each item holds its command as the main window's closure.
    EXPECT_TRUE(Cmd().Holds(Item("UIMenuView")->OnClick, "UIMenuViewClick"));
    EXPECT_TRUE(Cmd().Holds(Item("UIMenuViewChMix")->OnClick, "UIMenuViewChMixClick"));
    EXPECT_TRUE(Cmd().Holds(Item("UIMenuViewMultiHv180")->OnClick, "UIMenuViewMultiHv180Click"));
    EXPECT_FALSE(Item("UIMenuViewCh")->OnClick) << "a submenu without a rule of its own";

    // Every item and submenu of the View menu is in the View check group.
    EXPECT_EQ(MenusOf(*main).Group(TMenuMark::View).size(), ViewMenuRows().size() - 1);
    EXPECT_EQ(MenusOf(*main).Group(TMenuMark::Lock),
              (std::vector<TMenuItem*>{Item("UIMenuToolLock"), Item("UIMenuToolUnlock")}))
        << "the Tool menu's lock items are a group of their own";
}

TEST_F(MenuTable, TheViewMenuShowsTheItemsOfTheModel) {
    // The items each model shows after the first opening; the rest are hidden.
    struct Case {
        BYTE kind;
        // The items whose own Visible flag is to be set. That flag is not combined with the
        // parent's: for the HV180 the submenu UIMenuViewCh is not in the set, yet its child
        // UIMenuViewChInput is.
        std::set<std::string> shown;
    } cases[] = {
        {MODEL_KIND_HV680,
         {"UIMenuViewCh", "UIMenuViewChInput", "UIMenuViewChMix", "UIMenuViewChMtrx", "UIMenuViewChCustom",
          "UIMenuViewMulti", "UIMenuViewMultiInput", "UIMenuViewMultiMix", "UIMenuViewMultiMtrx",
          "UIMenuViewMultiCustom",
          // under their hidden submenus
          "UIMenuViewPatchIn", "UIMenuViewPatchOut", "UIMenuViewPatchIns", "UIMenuViewSendBus", "UIMenuViewSendMtx"}},
        {MODEL_KIND_HV180,
         {"UIMenuViewChInput",      "UIMenuViewChInput2",     "UIMenuViewChMix",       "UIMenuViewChMtrx",
          "UIMenuViewChRev",        "UIMenuViewChCustom",     "UIMenuViewChCustom2",   "UIMenuViewChCustom3",
          "UIMenuViewChCustom4",    "UIMenuViewMultiInput",   "UIMenuViewMultiInput2", "UIMenuViewMultiMix",
          "UIMenuViewMultiMtrx",    "UIMenuViewMultiRev",     "UIMenuViewMultiCustom", "UIMenuViewMultiCustom2",
          "UIMenuViewMultiCustom3", "UIMenuViewMultiCustom4", "UIMenuViewAEC",         "UIMenuViewChHv180",
          "UIMenuViewMultiHv180",   "UIMenuViewPatchIn",      "UIMenuViewPatchOut",    "UIMenuViewPatchIns",
          "UIMenuViewSendBus",      "UIMenuViewSendMtx"}},
        {MODEL_KIND_HV470,
         {"UIMenuViewCh",       "UIMenuViewChInput",   "UIMenuViewChMix",       "UIMenuViewChMtrx",
          "UIMenuViewChCustom", "UIMenuViewChCustom2", "UIMenuViewMulti",       "UIMenuViewMultiInput",
          "UIMenuViewMultiMix", "UIMenuViewMultiMtrx", "UIMenuViewMultiCustom", "UIMenuViewMultiCustom2",
          "UIMenuViewMeter",    "UIMenuViewAEC",       "UIMenuViewPatch",       "UIMenuViewPatchIn",
          "UIMenuViewPatchOut", "UIMenuViewSend",      "UIMenuViewSendBus",     "UIMenuViewSendMtx"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // A new window for each model, because an opening leaves some flags as they were. On a
        // shared window, what one model showed could carry over into the next case.
        main = maintest::NewSingleRecordingMain(&runs);
        GetAppData()->ModelKind = c.kind;
        OpenView();
        // The first row, the View menu, is skipped. Comparing the flag with membership in the set
        // checks both directions: an item shown by mistake fails just like one missing.
        for (const TMenuRow& row : ViewMenuRows().subspan(1))
            EXPECT_EQ(Item(row.name)->Visible(), c.shown.count(row.name) == 1) << row.name;
    }
    // A model kind that is none of them hides what is kept for the HV180 and leaves the rest.
    GetAppData()->ModelKind = MODEL_KIND_HV470;
    // The HV470 opening puts the items into a known state, so the opening with kind 0 that follows
    // shows which flags it changes and which it leaves.
    OpenView();
    GetAppData()->ModelKind = 0;
    OpenView();
    EXPECT_FALSE(Item("UIMenuViewCh")->Visible());
    EXPECT_FALSE(Item("UIMenuViewMeter")->Visible());
    EXPECT_TRUE(Item("UIMenuViewAEC")->Visible()) << "left as the HV470 opening set it";
    EXPECT_TRUE(Item("UIMenuViewChCustom2")->Visible());
}

TEST_F(MenuTable, TheViewMenuNamesTheCustomItemsByModel) {
    struct Step {
        BYTE kind;
        int chCustom, multiCustom;
    } steps[] = {
        {MODEL_KIND_HV470, 1976, 1983},
        {MODEL_KIND_HV680, 1971, 1972},
        {MODEL_KIND_HV470, 1976, 1983},
        {MODEL_KIND_HV180, 1976, 1983},  // the HV180 leaves them as they were
    };
    // One window goes through all the steps, since the order is what is tested. The return from
    // the HV680 to the HV470 must bring 1976 and 1983 back, and the HV180 step then has to find
    // them unchanged.
    for (const Step& s : steps) {
        GetAppData()->ModelKind = s.kind;
        OpenView();
        EXPECT_EQ(Item("UIMenuViewChCustom")->Caption(), LoadResStr(s.chCustom));
        EXPECT_EQ(Item("UIMenuViewMultiCustom")->Caption(), LoadResStr(s.multiCustom));
        EXPECT_EQ(Item("UIMenuViewChInput")->Caption(), LoadResStr(1820));
        EXPECT_EQ(Item("UIMenuViewMultiInput")->Caption(), LoadResStr(1824));
    }
}

TEST_F(MenuTable, TheViewMenuEnablesByRightLinkStateAndCustomLayer) {
    const char* const byRight[] = {"UIMenuViewChInput",    "UIMenuViewChMix",    "UIMenuViewChMtrx",
                                   "UIMenuViewMultiInput", "UIMenuViewMultiMix", "UIMenuViewMultiMtrx",
                                   "UIMenuViewMeter"};
    // These need the right and a layer in use together: the user without the right still has all
    // four layers filled, and they are disabled all the same.
    const char* const byLayer[] = {"UIMenuViewChCustom",     "UIMenuViewChCustom2",    "UIMenuViewMultiCustom",
                                   "UIMenuViewMultiCustom2", "UIMenuViewMultiCustom3", "UIMenuViewMultiCustom4"};
    const char* const always[] = {"UIMenuViewChHv180", "UIMenuViewMultiHv180", "UIMenuViewAEC"};
    // Disabled even with layers 3 and 4 filled, whereas their counterparts UIMenuViewMultiCustom3
    // and UIMenuViewMultiCustom4 follow the layer.
    const char* const never[] = {"UIMenuViewChCustom3", "UIMenuViewChCustom4"};
    const char* const untouched[] = {"UIMenuViewChInput2", "UIMenuViewChRev", "UIMenuViewMultiInput2",
                                     "UIMenuViewMultiRev", "UIMenuViewPatch", "UIMenuViewSend"};
    struct Case {
        const char* name;
        std::function<void()> set;
        bool right, layer;
    } cases[] = {
        {"offline: every right",
         [&] {
             Layers({true, true, true, true});
         },
         true, true},
        {"online, a user with the views' right", [&] { User({5}); }, true, true},
        {"online, a user without it",
         [&] {
             User({0, 1, 2, 3});
         },
         false, false},
        {"offline again: the user's limits do not apply", [&] { GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE; },
         true, true},
        {"no custom layer in use",
         [&] {
             Layers({false, false, false, false});
         },
         true, false},
    };
    // The cases build on each other. The layers filled in the first are still there for the two
    // online users, and the fourth returns to offline without removing the user.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        // Cleared before each opening: if a rule did touch one of these items, it could turn it on
        // and the last loop would notice.
        for (const char* n : untouched) Item(n)->SetEnabled(false);
        OpenView();
        for (const char* n : byRight) EXPECT_EQ(Item(n)->Enabled(), c.right) << n;
        for (const char* n : byLayer) EXPECT_EQ(Item(n)->Enabled(), c.layer) << n;
        for (const char* n : always) EXPECT_TRUE(Item(n)->Enabled()) << n;
        for (const char* n : never) EXPECT_FALSE(Item(n)->Enabled()) << n;
        for (const char* n : untouched) EXPECT_FALSE(Item(n)->Enabled()) << n << " keeps its state";
    }
    // Each custom item follows its own layer.
    Layers({false, true, false, true});
    // The window is still offline from the last case, so the layers alone decide. Layers 1 and 3
    // are switched on but hold no channel, which is not enough to enable their items.
    OpenView();
    EXPECT_FALSE(Item("UIMenuViewChCustom")->Enabled());
    EXPECT_TRUE(Item("UIMenuViewChCustom2")->Enabled());
    EXPECT_FALSE(Item("UIMenuViewMultiCustom3")->Enabled());
    EXPECT_TRUE(Item("UIMenuViewMultiCustom4")->Enabled());
}

TEST_F(MenuTable, TheBarButtonsRunTheirRows) {
    // The bars must exist before the binding, which looks for the buttons among their components.
    // Their owner is the main form, which frees them.
    Cmd().TabBar() = new TFmMainTabPnl(&FormOf(*main));
    Cmd().ToolBar() = new TFmMainToolPnl(&FormOf(*main));
    BindBarButtons(*main, TabBarOf(*main), TabBarButtonRows());
    BindBarButtons(*main, ToolBarOf(*main), ToolBarButtonRows());
    using Bar = std::pair<TComponent*, std::span<const TBarButtonRow>>;
    for (auto [owner, buttons] :
         {Bar{TabBarOf(*main), TabBarButtonRows()}, Bar{ToolBarOf(*main), ToolBarButtonRows()}}) {
        for (const TBarButtonRow& row : buttons) {
            bool found = false;
            for (int i = 0; i < owner->ComponentCount(); ++i) {
                // A bar may also own components that are not controls, so the cast filters them. A
                // button that exists under the row's name but has no OnClick leaves `found` false,
                // just like a missing one.
                auto* b = dynamic_cast<TControl*>(owner->Components(i));
                if (b && b->Name == row.name) found = b->OnClick != nullptr;
            }
            EXPECT_TRUE(found) << row.name;
        }
    }
    EXPECT_TRUE(Cmd().Holds(TabBarOf(*main)->ImBtnInput->OnClick, "MnView_InputClick"));
    EXPECT_TRUE(Cmd().Holds(ToolBarOf(*main)->ImBtnOnline->OnClick, "MnView_OnlineStateClick"));
    for (TImageBtn* b : ToolBarOf(*main)->ImBtnMute) EXPECT_TRUE(Cmd().Holds(b->OnClick, "MnView_MuteClick"));
    // The single button runs the single-channel command.
    ToolBarOf(*main)->ImBtnChCont->OnClick(ToolBarOf(*main)->ImBtnChCont);
    ASSERT_EQ(runs.size(), 1u);
    // The recorded sender is the bar button itself, so the command is told which control started
    // it, as it is with a menu item.
    EXPECT_EQ(runs[0], ToolBarOf(*main)->ImBtnChCont);
    EXPECT_TRUE(Cmd().Holds(ToolBarOf(*main)->ImBtnPaten->OnClick, "MnView_PatchClick"));
    EXPECT_TRUE(Cmd().Holds(ToolBarOf(*main)->ImBtnSend->OnClick, "MnView_SendClick"));
    EXPECT_TRUE(Cmd().Holds(TabBarOf(*main)->ImBtnSendMtx->OnClick, "MnView_SendMtxClick"));
    EXPECT_FALSE(TabBarOf(*main)->ImBtnParameterPatch->OnClick) << "a button without a row stays unbound";
}

TEST_F(MenuTable, PicturesOfTheViewMenu) {
    // Layers 1 and 2 are in use, so the picture shows custom items both enabled and disabled.
    Layers({true, true, false, false});
    OpenView();
    for (auto [name, file] :
         {std::pair{"UIMenuView", "menu-view-hv470.png"}, {"UIMenuViewCh", "menu-view-single.png"}}) {
        QMenu* menu = Item(name)->SubMenu();
        ASSERT_TRUE(menu) << name;
        // The menu is never popped up, so it is sized to its contents before it is drawn. The test
        // checks that the picture can be saved, not how it looks.
        menu->adjustSize();
        EXPECT_TRUE(menu->grab().save(hvtest::BuildFilePath(file)));
    }
}
