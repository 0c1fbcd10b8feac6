// The window caption and the rights refresh.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Appcfg.h"
#include "CommandMain.h"
#include "FrameMain.h"
#include "Getdata.h"
#include "HostingMain.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "MainWindowFixture.h"
#include "Maintabpnl.h"
#include "Maintoolpnl.h"
#include "Mainviewid.h"
#include "Mainviews.h"
#include "Mainwindows.h"
#include "Permission.h"
#include "ScreenMain.h"

using namespace maintest;

namespace {

class Caption : public hvtest::MainFormTest<> {
protected:
    void SetUp() override {
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        std::strcpy(GetAppData()->ProjectName, "Hall A");
        main = NewHostingMain(&calls);
        GetMixerComm()->LocalIPAddr = 0;
    }
    void TearDown() override {
        main.reset();
        GetMixerComm()->LocalIPAddr = 0;
        MainWindowTest::TearDown();
    }
    // The caption split into its title, its run of spaces and its address part.
    struct Parts {
        std::string title;
        int spaces;
        std::string address;
    };
    Parts Split() {
        const std::u16string c(FormOf(*main).Caption().c_str());
        const std::u16string addr = LoadResStr(3404).c_str();
        const size_t at = c.rfind(addr);
        EXPECT_NE(at, std::u16string::npos);
        size_t titleEnd = at;
        while (titleEnd > 0 && c[titleEnd - 1] == u' ') --titleEnd;
        return {UnicodeString(c.substr(0, titleEnd).c_str()).ToUtf8(), static_cast<int>(at - titleEnd),
                UnicodeString(c.substr(at + addr.size()).c_str()).ToUtf8()};
    }

    TCommandMain Cmd() { return TCommandMain(*main); }
    TScreenMain Screen() { return TScreenMain(*main); }
    Calls calls;
};

}  // namespace

TEST_F(Caption, WithoutDataOnlySpacesAndTheAddress) {
    HasDataOf(*main) = 0;
    FormOf(*main).SetWidth(1600);
    Screen().UpdateCaption();
    const Parts p = Split();
    EXPECT_EQ(p.title, "");
    EXPECT_EQ(p.spaces, 180);  // 1600 x 17 / 80 = 340: at most 180
    EXPECT_EQ(p.address, "：0.0.0.0");
}

TEST_F(Caption, TitleNamesTheProjectAndTheFile) {
    HasDataOf(*main) = 1;
    FormOf(*main).SetWidth(1600);
    GetMixerComm()->LocalIPAddr = (192u << 24) | (168u << 16) | (1u << 8) | 23u;
    Screen().UpdateCaption();
    Parts p = Split();
    EXPECT_EQ(p.title, "VELOR ZQ-HV470/470VOK Controller - Hall A");
    EXPECT_EQ(p.address, "：192.168.1.23");
    // w 340, title 41 bytes: n = 340 - 41 - 38 = 261, at most 180; m = 190 < 41 + 180: n = 190 - 41.
    EXPECT_EQ(p.spaces, 149);

    Cmd().CurrentFileName() = "show";
    Screen().UpdateCaption();
    p = Split();
    EXPECT_EQ(p.title, "VELOR ZQ-HV470/470VOK Controller - show : Hall A");
}

TEST_F(Caption, SpacingCountsTheTitlesBytesInTheSystemCodePage) {
    HasDataOf(*main) = 1;
    FormOf(*main).SetWidth(1600);
    std::strcpy(GetAppData()->ProjectName, "\x83\x7a\x81\x5b\x83\x8b");  // three double-byte characters
    Screen().UpdateCaption();
    const Parts p = Split();
    // Title of 35 + 6 bytes: the same spacing as a six-letter name.
    EXPECT_EQ(p.spaces, 149);
}

TEST_F(Caption, NarrowWindowHasNoSpaces) {
    HasDataOf(*main) = 1;
    FormOf(*main).SetWidth(600);
    Screen().UpdateCaption();
    EXPECT_EQ(Split().spaces, 0);
}

namespace {

class Permit : public hvtest::MainFormTest<> {
protected:
    void SetUp() override {
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        main = NewHostingMain(&calls);
    }
    // Online, as a user of level 2 whose category rights are `rights`.
    void User(std::initializer_list<int> rightsBytes) { OnlineUser(2, rightsBytes); }
    RecordingView* View(const char* name, IHvView*& slot, bool single = false) {
        auto* v = new RecordingView(&FormOf(*main), name, &calls, single);
        slot = v;
        return v;
    }
    TCommandMain Cmd() { return TCommandMain(*main); }
    TScreenMain Screen() { return TScreenMain(*main); }
    TConsoleViews& Views() { return ViewsOf(*main); }
    TFrameMain Frames() { return TFrameMain(*main); }

    Calls calls;
};

}  // namespace

TEST_F(Permit, ViewLocksFollowTheFaderRights) {
    View("Input", Views()[TViewId::Hv470InputView]);
    // Category bytes: 0 the fader requirement, 1 the one without faders, 5 the views.
    struct Case {
        std::initializer_list<int> rights;
        Calls expected;
    };
    const Case cases[] = {
        {{5}, {"Input.SetLocked(1)"}},
        {{0, 5}, {"Input.SetLocked(1)", "Input.SetFaderLocked(0)"}},
        {{1, 5}, {"Input.SetLocked(0)", "Input.SetFaderLocked(1)"}},
        {{0, 1, 5}, {"Input.SetLocked(0)"}},
    };
    for (const Case& c : cases) {
        User(c.rights);
        calls.clear();
        Cmd().LockViewByRight(Views()[TViewId::Hv470InputView], 46);
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(Permit, VisibleViewsAreLockedAndLeftEditing) {
    View("Input", Views()[TViewId::Hv470InputView]);
    View("Bus", Views()[TViewId::Hv470BusView])->Hide();
    View("SInput", Views()[TViewId::Hv470SingleInputView], true);
    View("SBus", Views()[TViewId::Hv470SingleBusView], true)->shown = false;
    User({5});
    Screen().SetPermit();
    EXPECT_EQ(Only(calls, "Input."), (Calls{"Input.SetLocked(1)", "Input.SetEnabledActCh(1)", "Input.ExitEdit()"}));
    EXPECT_TRUE(Only(calls, "Bus.").empty());
    EXPECT_EQ(Only(calls, "SInput."), (Calls{"SInput.SetLocked(1)", "SInput.SetEnabledActCh(1)", "SInput.ExitEdit()"}));
    EXPECT_TRUE(Only(calls, "SBus.").empty());
}

TEST_F(Permit, DialogsWithoutTheirRightCloseAndFramesHide) {
    auto* paste = new TForm(&FormOf(*main));
    auto* patterns = new TForm(&FormOf(*main));
    WindowsOf(*main).PasteWindow = paste;
    WindowsOf(*main).PtnReadWindow = patterns;
    paste->Show();
    patterns->Show();
    RecordingFrame eq("EqLib", &calls), option("ChOption", &calls), aux("AuxOption", &calls);
    Frames().EqLibFrame() = &eq;
    Frames().ChOptionFrame() = &option;
    Frames().AuxOptionFrame() = &aux;
    // The rights of pattern memory (byte 2) and the views, not those of pasting.
    User({2, 5});
    Screen().SetPermit();
    EXPECT_FALSE(paste->Visible());
    EXPECT_TRUE(patterns->Visible());
    EXPECT_EQ(calls, (Calls{"EqLib.Hide()", "ChOption.Hide()", "AuxOption.Hide()"}));
    Frames().EqLibFrame() = Frames().ChOptionFrame() = Frames().AuxOptionFrame() = nullptr;
}

TEST_F(Permit, BarsFollowTheRights) {
    Cmd().TabBar() = new TFmMainTabPnl(&FormOf(*main));
    Cmd().ToolBar() = new TFmMainToolPnl(&FormOf(*main));
    ToolBarOf(*main)->ShowOnline();
    User({5});
    Screen().SetPermit();
    EXPECT_TRUE(TabBarOf(*main)->Enabled());
    EXPECT_EQ(ToolBarOf(*main)->ImBtnMute[0]->GetLocked(), 1);  // the mute groups want byte 3
    EXPECT_EQ(ToolBarOf(*main)->ImBtnOpen->GetLocked(), 1);     // level 2 may not open files
    EXPECT_EQ(ToolBarOf(*main)->ImBtnPaten->GetLocked(), 0);
    EXPECT_EQ(ToolBarOf(*main)->ImBtnOnline->GetLocked(), 1);  // going offline is for levels 0 and 1

    User({});
    Screen().SetPermit();
    EXPECT_FALSE(TabBarOf(*main)->Enabled());
    EXPECT_EQ(ToolBarOf(*main)->ImBtnMultiView->GetLocked(), 1);
}

namespace {

// The window grants exactly one operation, `granted`, to the views' rights
// check, so that a view asking another view's right stays locked. (The edit
// rights share one set of requirements today, so the real table could not
// tell them apart.)
class ViewRights : public hvtest::MainFormTest<> {
protected:
    TScreenMain Screen() { return TScreenMain(*main); }
    Calls calls;
    int granted = -1;
};

}  // namespace

namespace {

// The edit right that is each kind of view's own, written apart from the
// view rows so that a row naming another view's right is found.
int OwnRight(BYTE model, TViewKind kind) {
    const bool hv180 = model == MODEL_KIND_HV180;
    switch (kind) {
        case TViewKind::Input: return kOpEditMultiInput;
        case TViewKind::SimpleInput: return kOpEditHv180Multi;
        case TViewKind::Bus: return kOpEditMultiBus;
        case TViewKind::Matrix: return kOpEditMultiMatrix;
        case TViewKind::Custom: return kOpEditMultiCustom;
        case TViewKind::SingleInput: return hv180 ? kOpEditHv180Single : kOpEditSingleInput;
        case TViewKind::SingleBus: return kOpEditSingleBus;
        case TViewKind::SingleMatrix: return kOpEditSingleMatrix;
        case TViewKind::SingleCustom: return kOpEditSingleCustom;
        case TViewKind::Meter: return kOpEditMeter;
        default: return kNoRight;
    }
}

}  // namespace

TEST_F(ViewRights, EveryViewLocksByItsOwnEditRight) {
    // Every lockable view of each model's rows, on show; each edit right
    // granted alone unlocks only the views whose own right it is.
    const int ops[] = {kOpEditMultiInput,   kOpEditMultiBus,    kOpEditMultiMatrix, kOpEditMultiCustom,
                       kOpEditHv180Multi,   kOpEditSingleInput, kOpEditSingleBus,   kOpEditSingleMatrix,
                       kOpEditSingleCustom, kOpEditHv180Single, kOpEditMeter};
    for (BYTE kind : {MODEL_KIND_HV470, MODEL_KIND_HV680, MODEL_KIND_HV180}) {
        if (kind == MODEL_KIND_HV470) hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        else hvtest::MakeOldImage(kind, CONNECT_MODE_OFFLINE);
        main = NewOneRightMain(&calls, &granted);
        std::vector<const TViewRow*> views;
        for (const TViewRow& row : ViewRows()) {
            if (!(row.models & ViewModelsOf(kind)) || OwnRight(kind, row.kind) == kNoRight) continue;
            const bool single = IsSingleKind(row.kind) || row.kind == TViewKind::SingleCustom;
            ViewsOf(*main).Of(row) = new RecordingView(&FormOf(*main), row.name, &calls, single);
            views.push_back(&row);
        }
        ASSERT_FALSE(views.empty()) << "model " << int(kind);
        for (int op : ops) {
            granted = op;
            calls.clear();
            Screen().SetPermit();
            for (const TViewRow* v : views) {
                const Calls locks = Only(calls, std::string(v->name) + ".SetLocked");
                const Calls expected{std::string(v->name) + ".SetLocked(" +
                                     (OwnRight(kind, v->kind) == op ? "0" : "1") + ")"};
                EXPECT_EQ(locks, expected) << "model " << int(kind) << ", view " << v->name << ", right " << op;
            }
        }
        main.reset();
    }
}
