// The menu commands that open the data-operation dialogs: paste with
// parameters and clear (Edit), pattern recall and store (Pattern), and the
// pattern export and import choice (File). Each dialog is the command's
// window while it is shown and gone afterwards, also when the rights
// refresh closes it meanwhile.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "BoxRecorder.h"
#include "Clearwin.h"
#include "CommandMain.h"
#include "Datafolder.h"
#include "Dialogs.h"
#include "Getdata.h"
#include "HostingMain.h"
#include "Hvclipboard.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "MainWindowFixture.h"
#include "Mainviewstate.h"
#include "Mainwindows.h"
#include "Pastewin.h"
#include "Ptnexportwin.h"
#include "Ptnreadwin.h"
#include "Ptnwritewin.h"
#include "SetterImage.h"
#include "TestSupport.h"

using maintest::AnswerModal;

namespace {

// SetUp makes channel 6 the active one on the INPUT tab, so it is where the paste commands here
// write. The dialog answers run while a command is still inside its modal dialog.
class DialogCommands : public hvtest::MainFormTest<> {
protected:
    void SetUp() override {
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        main = maintest::NewHostingMain(&calls);
        Cmd().Clipboard() = new THvClipboard();
        ViewStateOf(*main).SetViewMode(0);
        ViewStateOf(*main).SetViewTab(0);
        ViewStateOf(*main).SetTabActChNum(0, 6);
    }
    // A new wrapper is built at each call, so what must last between calls, such as the clipboard
    // set in SetUp, is kept with the main window and not in the wrapper.
    maintest::TCommandMain Cmd() { return maintest::TCommandMain(*main); }
    TCommandWindows& Windows() { return WindowsOf(*main); }
    maintest::Calls calls;
};

}  // namespace

TEST_F(DialogCommands, PasteAsPastesTheChosenSectionsOntoTheActiveChannel) {
    // Channel 4 gets one mark in the dynamics and one in the EQ. Ticking only the dynamics must
    // then carry the 7 to channel 6 and leave the 40 behind.
    hvtest::Dsp470OfCh(4).Dynamics.DynCompRatio = 7;
    hvtest::Dsp470OfCh(4).Eq.EqBand[1].Gain = 40;
    Cmd().Clipboard()->CopyChToClipboard(4);
    TCustomForm* shown = nullptr;
    // The answer is set up before the command, because the command does not return until its
    // dialog has closed.
    AnswerModal<TFmPasteWin>(&FormOf(*main), [&](TFmPasteWin* d) {
        // Kept only to compare with null later. The dialog is gone by then, so the pointer must
        // not be followed.
        shown = Windows().PasteWindow;
        d->CtlChkDyn->SetChecked(true);
        d->CtlBtnOK->Click();
    });
    Cmd().UIMenuEditPasteAsClick(nullptr);
    EXPECT_EQ(shown != nullptr, true) << "the command's window while shown";
    EXPECT_EQ(Windows().PasteWindow, nullptr);
    EXPECT_EQ(+hvtest::Dsp470OfCh(6).Dynamics.DynCompRatio, 7);
    EXPECT_NE(+hvtest::Dsp470OfCh(6).Eq.EqBand[1].Gain, 40) << "only the section chosen";
    EXPECT_EQ(Cmd().Clipboard()->UndoHead().OpDetail, PASTE_DYN);
}

// The first answer presses no button: taking the rights away is the only thing that ends the
// dialog.
TEST_F(DialogCommands, TheRightsRefreshClosesAShownDialogAndTheCommandFreesIt) {
    AnswerModal<TFmPasteWin>(&FormOf(*main), [&](TFmPasteWin*) {
        // A user without the right, now.
        maintest::OnlineUser(2, {});
        Windows().CloseWindowsWithoutRight(MODEL_KIND_HV470);
    });
    Cmd().UIMenuEditPasteAsClick(nullptr);
    EXPECT_EQ(Windows().PasteWindow, nullptr);
    // Back to the offline state of SetUp, so that the clear command does not run as the user
    // without rights.
    GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;

    AnswerModal<TFmClearWin>(&FormOf(*main), [&](TFmClearWin* d) { d->CtlBtnCancel->Click(); });
    Cmd().UIMenuEditClrClick(nullptr);
    EXPECT_EQ(Windows().ClearWindow, nullptr);
}

TEST_F(DialogCommands, ThePatternDialogsOpenAndGo) {
    // Both flags start false, so a dialog that never opens fails the test just as a wrong window
    // pointer does.
    bool read = false, write = false;
    AnswerModal<TFmPtnReadWin>(&FormOf(*main), [&](TFmPtnReadWin* d) {
        read = Windows().PtnReadWindow == d;
        d->CtlBtnClose->Click();
    });
    Cmd().UIMenuPatternReadClick(nullptr);
    AnswerModal<TFmPtnWriteWin>(&FormOf(*main), [&](TFmPtnWriteWin* d) {
        write = Windows().PtnWriteWindow == d;
        d->CtlBtnClose->Click();
    });
    Cmd().UIMenuPatternWriteClick(nullptr);
    EXPECT_TRUE(read);
    EXPECT_TRUE(write);
    EXPECT_EQ(Windows().PtnReadWindow, nullptr);
    EXPECT_EQ(Windows().PtnWriteWindow, nullptr);
}

TEST_F(DialogCommands, ThePatternExportWritesTheChosenPattern) {
    const UnicodeString folder = GetDataFolder() + "ptn/";
    QDir().mkpath(folder.Q());
    // A file left by an earlier run would satisfy the check at the end, so it goes first.
    QFile::remove((folder + "chosen.ptn").Q());
    // The hook stands in for the file dialog and gives a name without extension; the file is still
    // expected as chosen.ptn.
    auto previous = SetFileDialogHook([&](const TFileDialogRequest& r, UnicodeString& name, int&) {
        EXPECT_EQ(r.defaultExt, "ptn") << "one pattern chosen";
        name = folder + "chosen";
        return true;
    });
    AnswerModal<TFmPtnExportWin>(&FormOf(*main), [&](TFmPtnExportWin* d) {
        d->PtnListView->Items()->Item(5)->SetChecked(true);
        d->CtlOKbtn->Click();
    });
    Cmd().UIMenuFileExportPatternMemoryClick(nullptr);
    // The hook refers to locals of this test by reference, so it must be taken out before they go.
    SetFileDialogHook(previous);
    EXPECT_TRUE(QFile::exists((folder + "chosen.ptn").Q()));
    EXPECT_EQ(Windows().PtnExportWindow, nullptr);
}
