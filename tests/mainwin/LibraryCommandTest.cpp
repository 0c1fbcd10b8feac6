// The library frames' commands from the main window: Read, Write and Clear of
// the picked entry for the active channel, each after its confirmation, with
// the undo snapshot before a recall; offline on the data image, online
// against the fake mixer, where a store waits for the mixer's transfer.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BoxRecorder.h"
#include "Cngdata.h"
#include "Getdata.h"
#include "Hvclipboard.h"
#include "Librarypnl.h"
#include "Mainform.h"
#include "Mainoptionevent.h"
#include "Mainviewstate.h"
#include "OnlineFixture.h"
#include "OnlineMain.h"
#include "SetterImage.h"
#include "SngTestSupport.h"
#include "TestSupport.h"

using hvtest::Dsp470OfCh;

namespace {

// strnlen stops at the field's eight bytes, so a name that fills it without a terminator still
// reads correctly: "GUITAR" gives 6 characters, a full field all 8.
std::string Name(const char (&field)[8]) { return std::string(field, strnlen(field, sizeof field)); }

// Gives each offline test an EQ and a dynamics library frame, built here and handed to the window,
// with channel 5 active. Tests call the window's command methods through own and check the data
// image, the frame's list and the recorded boxes.
class LibraryCommandTest : public sngtest::SngTest {
protected:
    // The base fixture comes first, since own is built on main. The clipboard holds the undo
    // snapshot and is set to the HV470, whose data the tests read.
    void SetUp() override {
        SngTest::SetUp();
        own.emplace(*main);
        own->Clipboard() = new THvClipboard();
        own->Clipboard()->SetModelKind(MODEL_KIND_HV470);
        eq = new TFmLibraryPnl(own->ClientArea());
        dyn = new TFmLibraryPnl(own->ClientArea());
        for (TFmLibraryPnl* f : {eq, dyn}) f->SetSimpleMode(3);
        own->EqLibFrame() = eq;
        own->DynLibFrame() = dyn;
        state->SetViewTab(0);
        // The commands take their channel from here: the recall test moves it to 6 for the store
        // and back to 5 for the read.
        state->SetTabActChNum(0, 5);
        eq->Attach(own->ClientArea(), 551, 575, 1, 5);
        dyn->Attach(own->ClientArea(), 140, 575, 2, 5);
    }
    void TearDown() override {
        // The window's frame pointers are cleared while own still exists, and own ends before the
        // base fixture's teardown.
        own->EqLibFrame() = own->DynLibFrame() = nullptr;
        own.reset();
        SngTest::TearDown();
    }
    // Entries count from 0 but list rows from 1, so entry 1 is row 2. The boxes count from 1 as
    // well and name it ライブラリ2.
    static void Pick(TFmLibraryPnl* f, int entry, const char* name) {
        f->CtlGridLib->SetRow(entry + 1);
        f->CtlEditName->SetText(name);
    }
    TFmLibraryPnl* eq = nullptr;
    TFmLibraryPnl* dyn = nullptr;
    // The window's own routines and fields.
    std::optional<onlinetest::TOnlineMain> own;
};

}  // namespace

TEST_F(LibraryCommandTest, WriteStoresTheActiveChannelUnderTheTypedNameOnceConfirmed) {
    Pick(eq, 1, "GUITAR");
    {
        hvtest::BoxRecorder no(mrNo);
        own->MnView_EqLibWriteClick(eq->CfBtnWrite);
        ASSERT_EQ(no.boxes.size(), 1u);
        EXPECT_EQ(no.boxes[0].text, "ライブラリ2 GUITAR  を上書きします。\nデータの書き込みを行いますか。");
        EXPECT_EQ(no.boxes[0].type, mtConfirmation);
        EXPECT_EQ(no.boxes[0].buttons, TMsgDlgButtons() << mbYes << mbNo);
    }
    EXPECT_NE(Name(GetLibraryDataHv470()->Entry[1].Name), "GUITAR") << "No stores nothing";

    hvtest::BoxRecorder yes(mrYes);
    own->MnView_EqLibWriteClick(eq->CfBtnWrite);
    const EQ_LIBRARY_ENTRY_HV470& e = GetLibraryDataHv470()->Entry[1];
    EXPECT_EQ(Name(e.Name), "GUITAR");
    // The unary plus promotes a small integer field to int, so a failure prints a number.
    EXPECT_EQ(+e.SrcCh, 5);
    EXPECT_EQ(eq->CtlGridLib->Cells(1, 2), "GUITAR") << "the list is read again";
    EXPECT_EQ(eq->GetSelectedNo(), 1);
    EXPECT_EQ(own->RunningOperation(), 0) << "offline nothing waits";
}

TEST_F(LibraryCommandTest, ReadRecallsTheEntryIntoTheActiveChannelAfterAnUndoSnapshot) {
    // Channel 6's dynamics stored as entry 3, then recalled into channel 5.
    Dsp470OfCh(6).Dynamics.DynGateTh = 17;
    // The two thresholds differ so that each step shows: 17 arrives with the recall, 3 returns
    // with the undo.
    Dsp470OfCh(5).Dynamics.DynGateTh = 3;
    state->SetTabActChNum(0, 6);
    hvtest::BoxRecorder yes(mrYes);
    Pick(dyn, 3, "GATE");
    own->MnView_DynLibWriteClick(dyn->CfBtnWrite);
    EXPECT_EQ(dyn->CtlGridLib->Cells(1, 4), "GATE");

    state->SetTabActChNum(0, 5);
    own->MnView_DynLibReadClick(dyn->CfBtnRead);
    EXPECT_EQ(+Dsp470OfCh(5).Dynamics.DynGateTh, 17);
    ASSERT_EQ(yes.boxes.size(), 2u);
    EXPECT_EQ(yes.boxes[1].text, "ライブラリ4 GATE を読み込みます。\nデータの読み込みを行いますか。");
    // The snapshot taken before the recall puts the channel back.
    ASSERT_NE(own->Clipboard()->CanUndoChOperation(), 0u);
    EXPECT_EQ(own->Clipboard()->UndoChOperation(1), 0);
    EXPECT_EQ(+Dsp470OfCh(5).Dynamics.DynGateTh, 3);
}

TEST_F(LibraryCommandTest, ClearPutsTheEntryBackToItsDefaultAndRefreshesTheList) {
    // The literal is exactly eight bytes, six characters, the written zero and the implied one, so
    // copying 8 fills the field without reading past the literal.
    std::memcpy(GetDspLibraryHv470()->Entry[0].Name, "COMP-V\0", 8);
    dyn->SetCh(-1);
    Pick(dyn, 0, "COMP-V");
    hvtest::BoxRecorder yes(mrYes);
    own->MnView_DynLibClearClick(dyn->CfBtnClear);
    ASSERT_EQ(yes.boxes.size(), 1u);
    EXPECT_EQ(yes.boxes[0].text, "ライブラリ1 COMP-V をクリアしますか。");
    // The default name is not spelled out: it need only differ from COMP-V, and the list must show
    // whatever the data now holds.
    EXPECT_NE(Name(GetDspLibraryHv470()->Entry[0].Name), "COMP-V");
    EXPECT_EQ(dyn->CtlGridLib->Cells(1, 1).ToUtf8(), Name(GetDspLibraryHv470()->Entry[0].Name));
}

TEST_F(LibraryCommandTest, WithoutAPickedEntryNothingIsAsked) {
    // A selection of -1 makes GetSelectedNo return -1, and each of the three commands must then
    // stop before its confirmation.
    eq->CtlGridLib->SetSelection(TGridRect(-1, -1, -1, -1));
    ASSERT_EQ(eq->GetSelectedNo(), -1);
    hvtest::BoxRecorder yes(mrYes);
    own->MnView_EqLibWriteClick(eq->CfBtnWrite);
    own->MnView_EqLibReadClick(eq->CfBtnRead);
    own->MnView_EqLibClearClick(eq->CfBtnClear);
    EXPECT_TRUE(yes.boxes.empty());
}

TEST_F(LibraryCommandTest, AButtonsClickRunsItsCommandOnceTheButtonsAreBound) {
    // SetUp made the frames itself, so the binding is run here, after they are in the window's
    // fields. The click then goes through OnClick instead of calling the command directly.
    BindLibraryButtons(*main);
    Pick(eq, 2, "CLICKED");
    hvtest::BoxRecorder yes(mrYes);
    eq->CfBtnWrite->OnClick(eq->CfBtnWrite);
    EXPECT_EQ(Name(GetLibraryDataHv470()->Entry[2].Name), "CLICKED");
}

// --- online ------------------------------------------------------------------------------------------

namespace {

class LibraryOnlineTest : public onlinetest::OnlineTest {
protected:
    TFmLibraryPnl* Frame(bool eq) { return FrameAs<TFmLibraryPnl>(eq ? main->EqLibFrame() : main->DynLibFrame()); }
};

}  // namespace

TEST_F(LibraryOnlineTest, AStoreOnlineKeepsTheLibraryOnThePcAndWaitsForNothing) {
    GoOnline();
    TFmLibraryPnl* eq = Frame(true);
    ASSERT_NE(eq, nullptr) << "the window makes its frames";
    ViewStateOf(main->Window()).SetViewTab(0);
    ViewStateOf(main->Window()).SetTabActChNum(0, 5);
    eq->AttachLibrary(main->ClientArea(), 551, 575, 1, 5);
    eq->CtlGridLib->SetRow(3);
    eq->CtlEditName->SetText("ONLINE");
    hvtest::BoxRecorder yes(mrYes);
    bool waited = false;
    // The watcher is armed before the click because a modal wait would hold the click until
    // closed. Result 1 closes the window, so an unexpected wait fails the check of waited instead
    // of hanging the test.
    WhenModal(notice.get(), [&] {
        waited = true;
        notice->SetModalResult(1);
    });
    main->MnView_EqLibWriteClick(eq->CfBtnWrite);
    EXPECT_EQ(Name(GetLibraryDataHv470()->Entry[2].Name), "ONLINE");
    EXPECT_EQ(eq->CtlGridLib->Cells(1, 3), "ONLINE") << "the list is read again at once";
    EXPECT_TRUE(commLog.Has("kept on the PC")) << "the link starts no mode change for a library";
    EXPECT_FALSE(waited) << "no wait window (the command runs it modally, so it would have come up by now)";
    EXPECT_EQ(main->RunningOperation(), 0);

    // A clear likewise.
    main->MnView_EqLibClearClick(eq->CfBtnClear);
    EXPECT_NE(Name(GetLibraryDataHv470()->Entry[2].Name), "ONLINE");
    EXPECT_FALSE(waited);
}

TEST_F(LibraryOnlineTest, ARecallGoesToTheMixerAsParameterChangesWithoutAWait) {
    GoOnline();
    TFmLibraryPnl* dyn = Frame(false);
    ASSERT_NE(dyn, nullptr);
    ViewStateOf(main->Window()).SetViewTab(0);
    ViewStateOf(main->Window()).SetTabActChNum(0, 5);
    DYN_LIBRARY_ENTRY& e = GetDspLibraryHv470()->Entry[0];
    e.Dynamics.DynGateTh = 21;
    dyn->AttachLibrary(main->ClientArea(), 140, 575, 2, 5);
    hvtest::BoxRecorder yes(mrYes);
    bool waited = false;
    WhenModal(notice.get(), [&] { waited = true; });
    // Going online has already exchanged messages, so only growth beyond this count shows the
    // recall going out.
    const size_t before = mixer.Received().size();
    main->MnView_DynLibReadClick(dyn->CfBtnRead);
    EXPECT_EQ(+Dsp470OfCh(5).Dynamics.DynGateTh, 21);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return mixer.Received().size() > before; }));
    EXPECT_FALSE(waited);
    EXPECT_EQ(main->RunningOperation(), 0);
}
