// The main window's whole menu tree as its tables build it: the bar's seven
// menus in their order, the captions as the string table gives them and as
// the menus show them, the accelerators of the items shown together, the
// Ctrl shortcuts and the items they belong to; the items each model shows;
// the enabling of every item by right, link state, focused control, channel
// clipboard and screen; and the shortcuts, which do nothing where their
// item's rule refuses.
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

#include "BoxRecorder.h"
#include "CommandMain.h"
#include "ExtCtrls.h"
#include "Getdata.h"
#include "Hvclipboard.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "MainTestSupport.h"
#include "MainWindowFixture.h"
#include "Mainmenu.h"
#include "Mainviewid.h"
#include "Mainviews.h"
#include "Mainviewslots.h"
#include "Mainviewstate.h"
#include "ScreenMain.h"
#include "SetterImage.h"
#include "StdCtrls.h"
#include "TestSupport.h"

namespace {

// A stand-in for a screen that exists: the rules only ask whether its
// pointer is set.
IHvView* const kSomeView = reinterpret_cast<IHvView*>(0x10);

// Holds an offline HV470 window with an empty channel clipboard and channel 5 active on the first
// strip screen. Tests change the state, open the menus with OpenAll or a click, and then read the
// items, whose flags are those of the last opening.
class MenuTree : public hvtest::MainFormTest<> {
protected:
    void SetUp() override {
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        main = NewMainForm();
        Cmd().Clipboard() = new THvClipboard();
        // Mode 0, tab 0 and channel 5 form a strip screen with an input channel active, a state in
        // which the channel and library items are allowed. A test thus has to set only what takes
        // something away.
        ViewStateOf(*main).SetViewMode(0);
        ViewStateOf(*main).SetViewTab(0);
        ViewStateOf(*main).SetTabActChNum(0, 5);
    }
    // kSomeView points to no object. The slots that may hold it are emptied before the window is
    // taken down, so nothing there can follow the pointer, and this also happens when a test has
    // ended early.
    void TearDown() override {
        Views()[TViewId::Hv470MeterView] = Views()[TViewId::Hv470AecView] = Views()[TViewId::Hv470InPatchView] =
            Views()[TViewId::Hv470SendMtxView] = nullptr;
        MainWindowTest::TearDown();
    }
    maintest::TCommandMain Cmd() { return maintest::TCommandMain(*main); }
    maintest::TScreenMain Screen() { return maintest::TScreenMain(*main); }
    TConsoleViews& Views() { return ViewsOf(*main); }
    TForm& Form() { return FormOf(*main); }
    TMenuItem* Item(const std::string& name) {
        TMenuItem* item = MenusOf(*main).Item(name);
        // A missing row fails the test that asked for it and no other: the
        // exception ends that test, where a null item would end the program.
        if (!item) throw std::runtime_error("no menu item " + name);
        return item;
    }
    // Every menu of the bar opened, and the popup menu.
    void OpenAll() {
        // The Help menu is missing from the list because it has no opening rule. The popup menu
        // has no item on the bar to click, so its opening handler is called directly.
        for (const char* menu : {"UIMenuFile", "UIMenuEdit", "UIMenuView", "UIMenuMode", "UIMenuPattern", "UIMenuTool"})
            Item(menu)->Click();
        Screen().UIPopupMenuPopup(nullptr);
    }
    // An edit box and the project frame's message list, on the window.
    TEdit* AddEdit(const char* text) {
        // The form is owner and parent, so the box is freed with the window unless a test deletes
        // it earlier.
        auto* edit = new TEdit(&Form());
        edit->SetParent(&Form());
        edit->SetText(text);
        return edit;
    }
    TMemo* AddSysMsg(const char* text) {
        auto* memo = new TMemo(&Form());
        // Besides being a memo, this name is all that sets the control apart from other text
        // controls on the window.
        memo->Name = "EdtSysMsg";
        memo->SetParent(&Form());
        memo->Lines()->SetText(text);
        return memo;
    }
    // Sends the key with Ctrl through the main menu as the window would. True means that an item
    // took the key and ran; false means that no item has it or that its rule refused.
    bool Key(char key) { return Cmd().UIMainMenu()->IsShortCut(key, TShiftState() << ssCtrl); }
};

// The accelerator a caption marks, 0 for none.
char Accelerator(const UnicodeString& caption) {
    // Reading bytes is enough here: in UTF-8 no byte of a Japanese character equals '&', and the
    // marked letters are ASCII.
    const std::string s = caption.ToUtf8();
    // The loop ends one byte early, since a final '&' marks nothing. The bound is written as i + 1
    // < size because size - 1 would wrap around for an empty caption.
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] != '&') continue;
        // A doubled '&' stands for a literal one, and both are skipped. In "A&&B&C" the pair at 1
        // and 2 is passed over and the '&' at 4 gives 'C'.
        if (s[i + 1] == '&') {
            ++i;
            continue;
        }
        return s[i + 1];
    }
    return 0;
}

// Every item below `parent`, depth first, and every item that holds items.
void Walk(TMenuItem* parent, const std::function<void(TMenuItem*)>& each) {
    // The parent itself is not handed to `each`, and an item comes before its children, so the
    // order is that of the menu read from top to bottom.
    for (int i = 0; i < parent->Count(); ++i) {
        each(parent->Items(i));
        Walk(parent->Items(i), each);
    }
}
void WalkMenus(TMenuItem* root, const std::function<void(TMenuItem*)>& each) {
    // The root counts as a menu too, so the bar's own row of captions is visited. Items without
    // children are left out, as callers of this function compare the entries inside one menu.
    each(root);
    Walk(root, [&](TMenuItem* item) {
        if (item->Count()) each(item);
    });
}

// The texts of the string table's menu captions.
std::set<std::string> MenuTexts() {
    std::set<std::string> texts;
    for (int id = 1800; id < 2000; ++id) texts.insert(LoadResStr(id).ToUtf8());
    // Ids in the range that yield an empty text would put "" into the set, and an item without a
    // caption would then pass as found.
    texts.erase("");
    return texts;
}

}  // namespace

TEST_F(MenuTree, TheBarHoldsItsSevenMenusInOrderCaptionedAsTheyAreShown) {
    const std::vector<std::string> bar = {"ファイル(&F)", "編集(&E)",   "表示(&V)",  "モード(&M)",
                                          "パターン(&P)", "ツール(&T)", "ヘルプ(&H)"};
    std::vector<std::string> captions, shown;
    TMenuItem* items = Cmd().UIMainMenu()->Items();
    for (int i = 0; i < items->Count(); ++i) {
        captions.push_back(items->Items(i)->Caption().ToUtf8());
        // The caption is what the item stores, the action's text is what Qt displays. Both lists
        // are compared with the same texts, so an ampersand added or lost between the two shows
        // up.
        shown.push_back(items->Items(i)->Action()->text().toStdString());
    }
    EXPECT_EQ(captions, bar);
    EXPECT_EQ(shown, bar);
    // The accelerators are exactly those the captions mark: the menus show
    // every caption as it is, with no mark added or dropped (and the
    // shortcut's text after a tab).
    for (TMenuItem* root : {Cmd().UIMainMenu()->Items(), Cmd().UIPopupMenu()->Items()})
        Walk(root, [](TMenuItem* item) {
            // Separators have no caption to compare.
            if (!item->IsLine()) {
                // For an item with a shortcut the action's text continues after a tab, so only the
                // part before the first tab is compared.
                EXPECT_EQ(item->Action()->text().section('\t', 0, 0).toStdString(), item->Caption().ToUtf8())
                    << item->Name.ToUtf8();
            }
        });
    EXPECT_FALSE(Item("UIMenuHelp")->OnClick) << "the Help menu has no opening rule";
}

TEST_F(MenuTree, EveryCaptionIsAStringTableText) {
    const std::set<std::string> texts = MenuTexts();
    for (TMenuItem* root : {Cmd().UIMainMenu()->Items(), Cmd().UIPopupMenu()->Items()})
        Walk(root, [&](TMenuItem* item) {
            const std::string name = item->Name.ToUtf8();
            // rfind with start position 0 can match only at the beginning, so this skips the names
            // that start with UIMenuToolRunApp. Their captions are design texts until the Tool
            // menu has been opened, and this test opens no menu.
            if (item->IsLine() || name.rfind("UIMenuToolRunApp", 0) == 0) return;
            EXPECT_TRUE(texts.count(item->Caption().ToUtf8())) << name << ": " << item->Caption().ToUtf8();
        });
    // Texts that tell the items apart only by a few letters, or carry the
    // accelerator first.
    const std::pair<const char*, const char*> some[] = {
        {"UIMenuFileImportEqualizer", "EQUALIZER"},
        {"UIMenuFileExportDynamics", "DYNAMICS"},
        {"UIMenuEditPasteBus", "MATRIX Sendペースト(&A)"},
        {"UIMenuEditPasteMtrx", "MATRIX Mixingペースト(&M)"},
        {"UIMenuToolRegFaderUnit", "ミキサー操作ユニット登録..."},
        {"UIMenuHelpAbout", "ZQ-HV470/470VOK Controllerについて(&A)..."},
        {"UIPopupViewMeter", "&3 メーター画面(METER)"},
        {"UIPopupDefaultMtrs", "&4 MATRIX Send"},
        {"UIPopupDefaultMtrx", "&5 MATRIX Mixing"},
        {"UIPopupDefaultOutput", "&3 OUTPUT Assign"},
    };
    for (const auto& [name, caption] : some) EXPECT_EQ(Item(name)->Caption().ToUtf8(), caption) << name;
    EXPECT_EQ(Item("UIMenuToolRunApp3")->Caption(), "app3") << "the design caption until the Tool menu opens";
}

TEST_F(MenuTree, TheItemsShownTogetherMarkDistinctAccelerators) {
    // The same window serves all the models, so each pass sets the model first and then opens the
    // menus; visibility read before the opening would be that of the previous model.
    for (BYTE kind : {MODEL_KIND_HV470, MODEL_KIND_HV680, MODEL_KIND_HV180}) {
        SCOPED_TRACE(static_cast<int>(kind));
        GetAppData()->ModelKind = kind;
        OpenAll();
        for (TMenuItem* root : {Cmd().UIMainMenu()->Items(), Cmd().UIPopupMenu()->Items()})
            WalkMenus(root, [](TMenuItem* menu) {
                // A new map for each menu: a letter has to be unique among the entries of one
                // menu, and the same letter in another menu is no conflict.
                std::map<char, std::string> marked;
                for (int i = 0; i < menu->Count(); ++i) {
                    TMenuItem* item = menu->Items(i);
                    const char accel = Accelerator(item->Caption());
                    // Hidden items may share a letter with a shown one. The pastes for MATRIX Send
                    // and OUTPUT Assign both mark A, but the first is shown for the HV470 and the
                    // second for the HV180.
                    if (!item->Visible() || !accel) continue;
                    // emplace leaves an existing entry alone, so on a clash `at` still names the
                    // item that took the letter first and the message can give both.
                    const auto [at, added] = marked.emplace(accel, item->Name.ToUtf8());
                    EXPECT_TRUE(added) << "&" << accel << " of " << item->Name.ToUtf8() << " and " << at->second;
                }
            });
    }
}

TEST_F(MenuTree, EachCtrlShortcutIsOnOneFileOrEditItem) {
    // The value is a list of captions so that a second item on the same key makes it longer and
    // the comparison fails. A key that is missing here, or found without being listed, fails as
    // well.
    const std::map<std::string, std::vector<std::string>> keys = {
        {"Ctrl+N", {"新規作成(&N)"}},
        {"Ctrl+O", {"開く(&O)..."}},
        {"Ctrl+S", {"上書き保存(&S)"}},
        {"Ctrl+Z", {"元に戻す(&U)"}},
        {"Ctrl+X", {"切り取り(&T)"}},
        {"Ctrl+C", {"コピー(&C)"}},
        {"Ctrl+V", {"貼り付け(&P)"}},
        {"Ctrl+E", {"FILTER/EQUALIZERペースト(&Q)"}},
        {"Ctrl+D", {"DYNAMICSペースト(&D)"}},
        {"Ctrl+G", {"BUS Sendペースト(&B)"}},
        {"Ctrl+I", {"MATRIX Sendペースト(&A)"}},
        {"Ctrl+R", {"MATRIX Mixingペースト(&M)"}},
        {"Ctrl+A", {"OUTPUT Assignペースト(&A)"}},
    };
    std::map<std::string, std::vector<std::string>> found;
    // The popup menu is walked too. It offers some of the Edit menu's commands, and a shortcut on
    // both items would show up as a second caption under the key.
    for (TMenuItem* root : {Cmd().UIMainMenu()->Items(), Cmd().UIPopupMenu()->Items()})
        Walk(root, [&](TMenuItem* item) {
            if (item->ShortCut() != scNone)
                found[ShortCutToText(item->ShortCut()).ToUtf8()].push_back(item->Caption().ToUtf8());
        });
    EXPECT_EQ(found, keys) << "the popup menu and the other menus have none";
}

TEST_F(MenuTree, EachModelShowsItsItems) {
    // The channel label item is hidden for every model.
    const std::set<std::string> hiddenEverywhere = {"UIMenuToolMtrxLabel"};
    // One row per item, with the expected visibility for each model in the order HV680, HV180,
    // HV470; the loop below runs in a different order and picks the column by kind.
    struct Shown {
        const char* name;
        bool hv680, hv180, hv470;
    } rows[] = {
        {"UIMenuEditPasteFilEq", true, true, true},
        {"UIMenuEditPasteDyn", true, true, true},
        {"UIMenuEditPasteMix", true, false, true},
        {"UIMenuEditPasteBus", false, false, true},
        {"UIMenuEditPasteMtrx", true, false, true},
        {"UIMenuEditPasteOut", false, true, false},
        {"UIMenuToolNic", true, false, true},
        {"UIPopupPasteMix", true, false, true},
        {"UIPopupPasteBus", false, false, true},
        {"UIPopupPasteMtrx", true, false, true},
        {"UIPopupPasteOutput", false, true, false},
        {"UIPopupViewMeter", false, false, true},
        {"UIPopupDefaultMix", true, false, true},
        {"UIPopupDefaultMtrx", true, false, true},
        {"UIPopupDefaultOutput", false, true, false},
        {"UIPopupCopy", true, true, true},
        {"UIPopupDefaultAll", true, true, true},
        {"UIMenuToolUtility", true, true, true},
        {"UIMenuToolRegFaderUnit", true, true, true},
        {"UIMenuToolRegExternalDevice", true, true, true},
        {"UIMenuToolRegapp", true, true, true},
        {"UIMenuToolVerup", true, true, true},
        {"UIMenuFileImportEqualizer", true, true, true},
        {"UIMenuFileImportPatternMemory", true, true, true},
        {"UIMenuEditPasteAs", true, true, true},
        {"UIMenuEditClr", true, true, true},
        {"UIMenuPattern", true, true, true},
        {"UIMenuPatternWrite", true, true, true},
    };
    // The HV470 has to come first: its opening shows the MATRIX Send default, and the passes for
    // the HV680 and HV180 then check that they leave it shown.
    for (BYTE kind : {MODEL_KIND_HV470, MODEL_KIND_HV680, MODEL_KIND_HV180}) {
        SCOPED_TRACE(static_cast<int>(kind));
        GetAppData()->ModelKind = kind;
        OpenAll();
        for (const Shown& r : rows) {
            const bool shown = kind == MODEL_KIND_HV680 ? r.hv680 : kind == MODEL_KIND_HV180 ? r.hv180 : r.hv470;
            EXPECT_EQ(Item(r.name)->Visible(), shown) << r.name;
        }
        for (const std::string& n : hiddenEverywhere) EXPECT_FALSE(Item(n)->Visible()) << n;
        // The MATRIX Send default is the HV470's; the older family leaves it as it was.
        EXPECT_TRUE(Item("UIPopupDefaultMtrs")->Visible());
    }
    // Of the two "&3" defaults only one is ever shown.
    for (BYTE kind : {MODEL_KIND_HV470, MODEL_KIND_HV680, MODEL_KIND_HV180, BYTE(0)}) {
        // Kind 0 is the last value of this loop, so the window is left with an unknown model,
        // which the checks after the loop depend on.
        GetAppData()->ModelKind = kind;
        Screen().UIPopupMenuPopup(nullptr);
        EXPECT_FALSE(Item("UIPopupDefaultMix")->Visible() && Item("UIPopupDefaultOutput")->Visible());
    }
    EXPECT_FALSE(Item("UIPopupDefaultMtrs")->Visible()) << "another model kind hides it";
    // The loop above opened only the popup menu, so the Edit menu still has the flags of an
    // earlier model until this click.
    Item("UIMenuEdit")->Click();
    EXPECT_FALSE(Item("UIMenuEditPasteFilEq")->Visible()) << "nor the section pastes";
}

TEST_F(MenuTree, TheFileModeAndToolItemsFollowTheRightsAndTheLinkState) {
    const char* const items[] = {"UIMenuFileNew",      "UIMenuFileOpen",    "UIMenuFileSave",      "UIMenuFileSaveAs",
                                 "UIMenuModeOnline",   "UIMenuModeOffline", "UIMenuToolRegDevice", "UIMenuToolUtility",
                                 "UIMenuToolLockUnit", "UIMenuToolNic",     "UIMenuFileQuit",      "UIMenuPatternRead"};
    struct Case {
        const char* name;
        std::function<void()> set;
        // The values are matched to `items` by position, so an item added to one list needs a
        // value at the same place in every case.
        std::vector<bool> enabled;  // in the order of `items`
    } cases[] = {
        {"offline", [] {}, {1, 1, 1, 1, 1, 0, 0, 1, 0, 1, 1, 1}},
        {"offline, the data of registered mixer 1",
         [] {
             // With both numbers at 1 the data counts as that of registered mixer 1. Compared with
             // the plain offline case, this takes away New and nothing else in the list.
             GetAppData()->ConnectNo = 1;
             GetAppData()->MixerRegist.RegistNo = 1;
         },
         {0, 1, 1, 1, 1, 0, 0, 1, 0, 1, 1, 1}},
        {"online, the administrator", [] { maintest::OnlineUser(0, {}); }, {0, 1, 0, 1, 0, 1, 1, 1, 1, 0, 1, 1}},
        {"online, a user with every category",
         [] {
             // Holding every category does not make the user an administrator: Open, Save As and
             // Offline, which the administrator's row allows, stay disabled here.
             maintest::OnlineUser(2, {0, 1, 2, 3, 4, 5});
         },
         {0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1}},
        {"online, a user without rights", [] { maintest::OnlineUser(2, {}); }, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0}},
        {"online without the rights flag",
         [] {
             maintest::OnlineUser(0, {});
             // Compared with the administrator's row, clearing the flag takes away Open, the
             // utility and the pattern read, while Save As, Offline and the device registration
             // stay enabled.
             GetAppData2()->SysDataHv470.RightsFlag = 0;
         },
         {0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh image for each case, set before the case's own changes, so that a user or a
        // registered mixer from one case does not reach the next.
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        c.set();
        OpenAll();
        for (size_t i = 0; i < std::size(items); ++i) EXPECT_EQ(Item(items[i])->Enabled(), c.enabled[i]) << items[i];
    }
}

TEST_F(MenuTree, TheLibraryItemsNeedAnInputOrMatrixOnAStripScreen) {
    const char* const items[] = {"UIMenuFileImportEqualizer", "UIMenuFileImportDynamics", "UIMenuFileExportEqualizer",
                                 "UIMenuFileExportDynamics"};
    struct Case {
        // View mode, tab and active channel. Channels count from 0, so 40 is INPUT 41, and 70 is
        // MATRIX 4 because MATRIX 1 is 67. Mode and channel must both fit: 5/3/70 has a matrix
        // channel, yet its screen refuses the items.
        int mode, tab, ch;
        bool enabled;
    } cases[] = {
        {0, 0, 5, true},   {1, 3, 70, true}, {1, 2, 48, false},  // BUS tab
        {0, 4, 5, true},   {0, 5, 70, true}, {0, 4, 48, false},  // CUSTOM tabs: by the channel
        {0, 4, 40, false},                                       // INPUT 33-48 are not inputs 1 to 32
        {2, 0, 5, false},  {3, 0, 5, false}, {5, 3, 70, false},  // meter, patch, AEC
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << "/" << c.tab << "/" << c.ch);
        ViewStateOf(*main).SetViewMode(c.mode);
        ViewStateOf(*main).SetViewTab(c.tab);
        // The active channel is kept for each tab, so it has to be stored under the tab that was
        // just selected, or the rule would read another tab's channel.
        ViewStateOf(*main).SetTabActChNum(c.tab, c.ch);
        Item("UIMenuFile")->Click();
        for (const char* n : items) EXPECT_EQ(Item(n)->Enabled(), c.enabled) << n;
    }
}

TEST_F(MenuTree, TheEditAndPopupItemsFollowTheFocusTheClipboardAndTheScreen) {
    TEdit* edit = AddEdit("hello");
    TMemo* sysMsg = AddSysMsg("a line");
    const char* const items[] = {"UIMenuEditUndo",       "UIMenuEditCut",      "UIMenuEditCopy", "UIMenuEditPaste",
                                 "UIMenuEditPasteFilEq", "UIMenuEditPasteDyn", "UIPopupCopy",    "UIPopupPaste",
                                 "UIPopupPasteFltEq",    "UIPopupDefaultAll",  "UIPopupViewCh",  "UIPopupViewMeter"};
    struct Case {
        const char* name;
        std::function<void()> set;
        std::vector<bool> enabled;  // in the order of `items`
    } cases[] = {
        {"no text focused, nothing copied", [] {}, {0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 1}},
        {"the channel copied", [&] { Cmd().Clipboard()->CopyChToClipboard(4); }, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"after a paste Undo can take it back", [&] { Cmd().EditPaste(1); }, {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"an edit box with a selection: the channel's undo is not its own",
         [&] {
             // With the box focused, the general Edit items act on its text. The three selected
             // characters of "hello" allow Cut and Copy, and Undo goes off because the pending
             // channel undo does not belong to the box.
             Form().SetActiveControl(edit);
             edit->SetSelStart(0);
             edit->SetSelLength(3);
         },
         {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"an empty edit box still takes a paste", [&] { edit->SetText(""); }, {0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
        {"the system message list is copied from, never changed",
         [&] {
             // All the text is selected, so a missing selection cannot be why Cut is refused. The
             // section pastes stay enabled because they work on the channel whatever has the
             // focus.
             Form().SetActiveControl(sysMsg);
             sysMsg->SelectAll();
         },
         {0, 0, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1}},
        {"the meter screen keeps only Undo and the screens",
         [&] {
             // The focus is taken from the text first, so the items speak for the channel again.
             // Undo returns with it, since the paste of the third case can still be taken back.
             Form().SetActiveControl(nullptr);
             Views()[TViewId::Hv470MeterView] = kSomeView;
         },
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
        {"the patch screen: the popup keeps its screens, the Edit menu all",
         [&] {
             // The meter slot is emptied before the patch slot is filled, so the result is that of
             // the patch screen alone.
             Views()[TViewId::Hv470MeterView] = nullptr;
             Views()[TViewId::Hv470InPatchView] = kSomeView;
         },
         {1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1}},
        {"online, a user without rights",
         [&] {
             Views()[TViewId::Hv470InPatchView] = nullptr;
             maintest::OnlineUser(2, {});
         },
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"online, a user with the rights",
         [&] {
             // The result equals that of the offline case after the paste: the rights hide
             // nothing, and the copied channel and its undo have outlasted the user without
             // rights. Category 4 is left out, and none of these items needs it.
             maintest::OnlineUser(2, {0, 1, 2, 3, 5});
         },
         {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing is reset between these cases: each one changes the state the one before has
        // left. A case moved or removed alters what the later ones expect.
        c.set();
        OpenAll();
        for (size_t i = 0; i < std::size(items); ++i) EXPECT_EQ(Item(items[i])->Enabled(), c.enabled[i]) << items[i];
    }
}

TEST_F(MenuTree, EveryViewRowsScreenEnablesWhatItsKindAllows) {
    // What the popup's channel items and the Edit menu's enable while a view
    // of each kind exists, written apart from the rows: the strip screens
    // all; the patch and send pages the Edit menu's (their grids belong to
    // the active channel too) and none of the popup's; the meter and AEC
    // screens neither. Each row's view alone is made to exist, so a page
    // whose row names the wrong kind, or a kind left out of the rules, fails
    // by the row's name.
    struct Allows {
        bool popup, edit;
    };
    const std::map<TViewKind, Allows> allows = {
        {TViewKind::Input, {true, true}},        {TViewKind::SimpleInput, {true, true}},
        {TViewKind::Bus, {true, true}},          {TViewKind::Matrix, {true, true}},
        {TViewKind::Custom, {true, true}},       {TViewKind::SingleInput, {true, true}},
        {TViewKind::SingleBus, {true, true}},    {TViewKind::SingleMatrix, {true, true}},
        {TViewKind::SingleCustom, {true, true}}, {TViewKind::Meter, {false, false}},
        {TViewKind::Aec, {false, false}},        {TViewKind::Patch, {false, true}},
        {TViewKind::Send, {false, true}},
    };
    const char* const popupItems[] = {"UIPopupCopy", "UIPopupPaste", "UIPopupPasteFltEq", "UIPopupPasteDyn",
                                      "UIPopupDefaultAll"};
    const char* const editItems[] = {"UIMenuEditCopy",       "UIMenuEditPaste",    "UIMenuEditPasteAs",
                                     "UIMenuEditPasteFilEq", "UIMenuEditPasteDyn", "UIMenuEditClr"};
    // With a channel copied, the paste items have what they need from the clipboard, so a disabled
    // one must be due to the screen.
    Cmd().Clipboard()->CopyChToClipboard(4);
    // The window's own views, kept aside: each row's view is the only one.
    std::vector<std::pair<IHvView**, IHvView*>> kept;
    for (const TViewRow& row : ViewRows()) {
        // The slot's address is kept together with its content. When two rows share a slot, the
        // first entry holds the real pointer and the second holds null, because the slot has been
        // cleared in between.
        kept.emplace_back(&Views().Of(row), Views().Of(row));
        Views().Of(row) = nullptr;
    }
    for (const TViewRow& row : ViewRows()) {
        SCOPED_TRACE(row.name);
        const auto a = allows.find(row.kind);
        // The assertion comes before the result is used, so a view kind added to the rows without
        // an entry in this table stops the test here with the row's name.
        ASSERT_NE(a, allows.end()) << "a kind without its rule here";
        Views().Of(row) = kSomeView;
        OpenAll();
        for (const char* n : popupItems) EXPECT_EQ(Item(n)->Enabled(), a->second.popup) << n;
        for (const char* n : editItems) EXPECT_EQ(Item(n)->Enabled(), a->second.edit) << n;
        EXPECT_TRUE(Item("UIPopupViewCh")->Enabled()) << "the screens stay";
        // The slot is emptied before the next row, as two existing views would make it unclear
        // which of them decided.
        Views().Of(row) = nullptr;
    }
    // Backwards: a slot two rows share is restored by the first.
    for (auto k = kept.rbegin(); k != kept.rend(); ++k) *k->first = k->second;
}

TEST_F(MenuTree, ShortcutsDoNothingWhereTheirItemWouldBeDisabled) {
    // Records the message boxes and answers them with Cancel, so a command that did begin and
    // asked something would leave a trace without blocking the test.
    hvtest::BoxRecorder boxes(mrCancel);
    struct Case {
        char key;
        const char* why;
        // Runs after the reset at the top of the loop, so it can rely on an offline HV470 with an
        // empty clipboard and no meter screen. The cases that set nothing are refused by that
        // state alone.
        std::function<void()> set;
    } refused[] = {
        {'N', "the data belongs to registered mixer 1",
         [] {
             GetAppData()->ConnectNo = 1;
             GetAppData()->MixerRegist.RegistNo = 1;
         }},
        {'S', "online nothing is saved on the PC", [] { maintest::OnlineUser(0, {}); }},
        {'O', "a user without the right", [] { maintest::OnlineUser(2, {}); }},
        {'Z', "nothing to undo", [] {}},
        {'X', "no text focused", [] {}},
        {'C', "the meter screen", [&] { Views()[TViewId::Hv470MeterView] = kSomeView; }},
        {'V', "nothing copied", [] {}},
        {'E', "nothing copied", [] {}},
        {'D', "nothing copied", [] {}},
        {'G', "nothing copied", [] {}},
        {'I', "nothing copied", [] {}},
        {'R', "nothing copied", [] {}},
        {'A', "the OUTPUT Assign paste is the HV180's", [&] { Cmd().Clipboard()->CopyChToClipboard(4); }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(1, c.key) + ": " + c.why);
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        // The window holds the clipboard by a plain pointer, so the old one is deleted before a
        // new one takes its place. This also drops any undo and copied channel of the previous
        // case.
        delete Cmd().Clipboard();
        Cmd().Clipboard() = new THvClipboard();
        Views()[TViewId::Hv470MeterView] = nullptr;
        c.set();
        // Taken by value, after set() has run: the A case copies a channel itself, and this must
        // not be mistaken for an effect of the key.
        const CH_SNAPSHOT_HV470 before = Cmd().Clipboard()->ClipSnapshotHv470();
        EXPECT_FALSE(Key(c.key));
        EXPECT_EQ(std::memcmp(&before, &Cmd().Clipboard()->ClipSnapshotHv470(), sizeof before), 0);
    }
    EXPECT_TRUE(boxes.boxes.empty()) << "no command began";

    // The rule is evaluated again at the key, not taken from the last opening.
    hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
    delete Cmd().Clipboard();
    Cmd().Clipboard() = new THvClipboard();
    Views()[TViewId::Hv470MeterView] = nullptr;
    // This opening leaves Copy enabled. The meter screen appears afterwards with no new opening,
    // so the refusal of Ctrl+C below can come only from evaluating the rule at the key press.
    Item("UIMenuEdit")->Click();
    ASSERT_TRUE(Item("UIMenuEditCopy")->Enabled());
    Views()[TViewId::Hv470MeterView] = kSomeView;
    EXPECT_FALSE(Key('C'));
    EXPECT_EQ(Cmd().Clipboard()->ClipSnapshotHv470().Valid, 0u);
    Views()[TViewId::Hv470MeterView] = nullptr;
    EXPECT_TRUE(Key('C')) << "allowed, the key runs its item";
    // The same field was 0 after the refused key, so the change to 1 shows that the copy itself
    // ran. It also gives Ctrl+V something to paste.
    EXPECT_EQ(Cmd().Clipboard()->ClipSnapshotHv470().Valid, 1u);
    EXPECT_TRUE(Key('V'));
    EXPECT_EQ(Cmd().Clipboard()->UndoHead().OpType, CH_OP_PASTE) << "the paste ran";
}

TEST_F(MenuTree, PicturesOfTheMenus) {
    GetAppData()->ModelKind = MODEL_KIND_HV470;
    // A copied channel lets the paste items appear enabled in the pictures. It comes before
    // OpenAll, which fixes the state that is drawn.
    Cmd().Clipboard()->CopyChToClipboard(4);
    OpenAll();
    const std::pair<const char*, const char*> menus[] = {
        {"UIMenuFile", "menu-file.png"},
        {"UIMenuFileExport", "menu-file-export.png"},
        {"UIMenuEdit", "menu-edit.png"},
        {"UIMenuMode", "menu-mode.png"},
        {"UIMenuPattern", "menu-pattern.png"},
        {"UIMenuFileImport", "menu-file-import.png"},
        {"UIMenuTool", "menu-tool.png"},
        {"UIMenuHelp", "menu-help.png"},
        {"UIPopupDefault", "menu-popup-default.png"},
    };
    for (auto [name, file] : menus) {
        QMenu* menu = Item(name)->SubMenu();
        ASSERT_TRUE(menu) << name;
        menu->adjustSize();
        EXPECT_TRUE(menu->grab().save(hvtest::BuildFilePath(file)));
    }
    // The popup menu has no named item that holds it, so its QMenu is taken from the root of its
    // items.
    QMenu* popup = Cmd().UIPopupMenu()->Items()->SubMenu();
    ASSERT_TRUE(popup);
    popup->adjustSize();
    EXPECT_TRUE(popup->grab().save(hvtest::BuildFilePath("menu-popup.png")));
}

TEST_F(MenuTree, AFocusChangeWaitsATickAndKeepsTheScrollPosition) {
    TEdit* edit = AddEdit("x");
    // The range is set before the position and is well beyond 120, so there is a scroll position
    // that focusing could disturb.
    ClientAreaOf(*main)->VertScrollBar()->SetRange(2000);
    ClientAreaOf(*main)->VertScrollBar()->SetPosition(120);
    // This only notes the control and starts the timer; the focus moves when the timer fires.
    // Until then PendingFocus gives the waiting control.
    Cmd().SetFocusedControl(edit);
    EXPECT_NE(Cmd().PendingFocus(), nullptr);
    EXPECT_EQ(Cmd().PendingFocus(), edit);
    // Both conditions are needed: the box has received the focus, and the timer has switched
    // itself off instead of firing again.
    ASSERT_TRUE(hvtest::PumpUntil([&] { return Form().ActiveControl() == edit && !Cmd().FocusTimer()->Enabled(); }));
    EXPECT_EQ(ClientAreaOf(*main)->VertScrollBar()->Position(), 120);
    // A control that goes before its tick is not focused.
    TEdit* gone = AddEdit("y");
    Cmd().SetFocusedControl(gone);
    // Deleted while it is still waiting. The pending entry must not be used after this, so the
    // timer has to end without touching the control.
    delete gone;
    ASSERT_TRUE(hvtest::PumpUntil([&] { return !Cmd().FocusTimer()->Enabled(); }));
    // The focus stays with the first box: a request whose control has gone is dropped and does not
    // clear the focus.
    EXPECT_EQ(Form().ActiveControl(), edit);
}
