// The registry of the command windows: every window field has its row, the
// destructor frees what exists, the rights refresh closes (or frees) the
// windows whose right is gone for the open model, and a lost connection
// closes the windows that serve it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "Appcfg.h"
#include "CommandMain.h"
#include "Getdata.h"
#include "HostingMain.h"
#include "Hvmixercomm.h"
#include "Logdownloadwin.h"
#include "MainWindowFixture.h"
#include "Mainwindows.h"
#include "OnlineFixture.h"
#include "ScreenMain.h"
#include "Versionwin.h"

using namespace maintest;

namespace {

// Windows that count their own end.
template <class Base>
class Counted : public Base {
public:
    Counted(TComponent* owner, int* freed) : Base(owner), freed_(freed) {}
    ~Counted() override { ++*freed_; }

private:
    int* freed_;
};

// A shown window that records its closing.
class Watched : public TForm {
public:
    Watched(TComponent* owner, std::vector<std::string>* closed, std::string name) : TForm(owner) {
        OnClose = [closed, name](TObject*, TCloseAction&) { closed->push_back(name); };
        Show();
    }
};

// The window fields of type TCustomForm, by name.
std::vector<std::pair<const char*, TCustomForm * TCommandWindows::*>> UntypedFields() {
    using W = TCommandWindows;
    return {{"AppRegistWindow", &W::AppRegistWindow},
            {"ClearWindow", &W::ClearWindow},
            {"MtxLabelWindow", &W::MtxLabelWindow},
            {"Hv470MtxLabelWindow", &W::Hv470MtxLabelWindow},
            {"MxrRegistWindow", &W::MxrRegistWindow},
            {"MxrUnitRegistWindow", &W::MxrUnitRegistWindow},
            {"MachineRegistWindow", &W::MachineRegistWindow},
            {"PasteWindow", &W::PasteWindow},
            {"PtnReadWindow", &W::PtnReadWindow},
            {"PtnWriteWindow", &W::PtnWriteWindow},
            {"UpgradeWindow", &W::UpgradeWindow},
            {"PtnExportWindow", &W::PtnExportWindow},
            {"PtnImportWindow", &W::PtnImportWindow},
            {"UtilityWindow", &W::UtilityWindow},
            {"DnotchWindow", &W::DnotchWindow},
            {"GeqWindow", &W::GeqWindow}};
}

class CommandWindows : public hvtest::MainFormTest<> {
protected:
    void SetUp() override {
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        main = NewHostingMain(&calls);
    }
    // A shown window in each untyped field.
    void ShowAll() {
        for (auto [name, field] : UntypedFields()) Windows().*field = new Watched(&FormOf(*main), &closed, name);
    }
    TCommandWindows& Windows() { return WindowsOf(*main); }

    Calls calls;
    std::vector<std::string> closed;
};

}  // namespace

TEST_F(CommandWindows, EveryFieldHasOneRowAndTheMainWindowFreesWhatExists) {
    // Windows that nobody else owns: only the registry frees them.
    int freed = 0;
    std::set<TCustomForm*> made;
    for (auto [name, field] : UntypedFields()) made.insert(Windows().*field = new Counted<TForm>(nullptr, &freed));
    made.insert(Windows().VersionWindow = new Counted<TFmVersionWin>(nullptr, &freed));
    made.insert(Windows().LogDownloadWindow = new Counted<TFmLogDownloadWin>(nullptr, &freed));

    std::set<TCustomForm*> listed;
    for (const TCommandWindowRow& row : CommandWindowRows()) listed.insert(row.window(Windows()));
    EXPECT_EQ(CommandWindowRows().size(), made.size()) << "one row per field";
    EXPECT_EQ(listed, made);

    // A window its command has freed already is not freed again.
    FreeWindow(Windows().ClearWindow);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(Windows().ClearWindow, nullptr);

    main.reset();
    EXPECT_EQ(freed, static_cast<int>(made.size()));
}

TEST_F(CommandWindows, TheRightsRefreshClosesTheWindowsWhoseRightIsGone) {
    ShowAll();
    int geqFreed = 0;
    Windows().GeqWindow = new Counted<TForm>(&FormOf(*main), &geqFreed);
    Windows().GeqWindow->Show();

    // With every right (level 0) the refresh closes nothing.
    OnlineUser(0, {});
    TScreenMain(*main).SetPermit();
    EXPECT_TRUE(closed.empty());
    EXPECT_NE(Windows().GeqWindow, nullptr);

    // Level 2 without any category right holds none of those that keep a
    // command window open.
    OnlineUser(2, {});
    TScreenMain(*main).SetPermit();
    // The HV470's label editor, not the older family's; the windows without
    // a right stay; the graphic EQ window is freed.
    EXPECT_EQ(std::set<std::string>(closed.begin(), closed.end()),
              (std::set<std::string>{"AppRegistWindow", "ClearWindow", "Hv470MtxLabelWindow", "MxrRegistWindow",
                                     "PasteWindow", "PtnReadWindow", "PtnWriteWindow", "UtilityWindow"}));
    EXPECT_EQ(Windows().GeqWindow, nullptr);
    EXPECT_EQ(geqFreed, 1);
    EXPECT_NE(Windows().PasteWindow, nullptr) << "a closed dialog is freed by its command";

    // The older family's refresh looks at its own label editor instead.
    closed.clear();
    Windows().CloseWindowsWithoutRight(MODEL_KIND_HV680);
    EXPECT_NE(std::find(closed.begin(), closed.end(), "MtxLabelWindow"), closed.end());
    EXPECT_EQ(std::find(closed.begin(), closed.end(), "Hv470MtxLabelWindow"), closed.end());
}

TEST_F(CommandWindows, ALostConnectionClosesTheWindowsThatServeIt) {
    ShowAll();
    Windows().DnotchWindow->Hide();
    Windows().CloseWindowsOnLinkLoss();
    EXPECT_EQ(closed, (std::vector<std::string>{"UpgradeWindow"})) << "a hidden window is left alone";
    Windows().DnotchWindow->Show();
    closed.clear();
    Windows().CloseWindowsOnLinkLoss();
    EXPECT_EQ(closed, (std::vector<std::string>{"DnotchWindow"}));
}

namespace {

using onlinetest::OnlineTest;
class CommandWindowsOnline : public OnlineTest {};

}  // namespace

TEST_F(CommandWindowsOnline, TheMixerDroppingTheConnectionClosesTheUpdateAndPnotchWindows) {
    GoOnline();
    std::vector<std::string> closed;
    WindowsOf(main->Window()).UpgradeWindow = new Watched(main->Form(), &closed, "UpgradeWindow");
    WindowsOf(main->Window()).DnotchWindow = new Watched(main->Form(), &closed, "DnotchWindow");
    WindowsOf(main->Window()).PasteWindow = new Watched(main->Form(), &closed, "PasteWindow");
    mixer.CloseConnection();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return GetAppData()->ConnectMode == CONNECT_MODE_OFFLINE; }, 5000));
    EXPECT_EQ(closed, (std::vector<std::string>{"UpgradeWindow", "DnotchWindow"}));
    EXPECT_TRUE(WindowsOf(main->Window()).PasteWindow->Visible());
}

TEST_F(CommandWindows, AWindowFieldWithoutARowIsFound) {
    // Every slot of the registry's fields set, then each row forgets its
    // own: a field that no row names keeps its value. Only the model byte
    // of the settings window is not a window.
    TCommandWindows w;
    std::memset(static_cast<void*>(&w), 0xA5, sizeof w);
    for (const TCommandWindowRow& row : CommandWindowRows()) row.forget(w);
    const size_t modelSlot = offsetof(TCommandWindows, UtilityModel) / sizeof(void*);
    for (size_t slot = 0; slot < sizeof w / sizeof(void*); ++slot) {
        if (slot == modelSlot) continue;
        void* value;
        std::memcpy(&value, reinterpret_cast<const char*>(&w) + slot * sizeof(void*), sizeof value);
        EXPECT_EQ(value, nullptr) << "the field at byte " << slot * sizeof(void*)
                                  << " of TCommandWindows has no row in Mainwindows.cpp";
    }
}
