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
#include "Datafolder.h"
#include "Dialogs.h"
#include "Getdata.h"
#include "HostingMainClass.h"
#include "Hvclipboard.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "Main.h"
#include "MainWindowFixture.h"
#include "Pastewin.h"
#include "Ptnexportwin.h"
#include "Ptnreadwin.h"
#include "Ptnwritewin.h"
#include "SetterImage.h"
#include "TestSupport.h"

using maintest::AnswerModal;

namespace {

class DialogCommands : public hvtest::MainWindowTest<maintest::TestMain> {
protected:
    void SetUp() override {
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        main = std::make_unique<maintest::TestMain>(&calls);
        main->Clipboard = new THvClipboard();
        main->ViewState.SetViewMode(0);
        main->ViewState.SetViewTab(0);
        main->ViewState.SetTabActChNum(0, 6);
    }
    maintest::Calls calls;
};

}  // namespace

TEST_F(DialogCommands, PasteAsPastesTheChosenSectionsOntoTheActiveChannel) {
    hvtest::Dsp470OfCh(4).Dynamics.DynCompRatio = 7;
    hvtest::Dsp470OfCh(4).Eq.EqBand[1].Gain = 40;
    main->Clipboard->CopyChToClipboard(4);
    TCustomForm* shown = nullptr;
    AnswerModal<TFmPasteWin>(main.get(), [&](TFmPasteWin* d) {
        shown = main->PasteWindow;
        d->CtlChkDyn->SetChecked(true);
        d->CtlBtnOK->Click();
    });
    main->UIMenuEditPasteAsClick(nullptr);
    EXPECT_EQ(shown != nullptr, true) << "the command's window while shown";
    EXPECT_EQ(main->PasteWindow, nullptr);
    EXPECT_EQ(+hvtest::Dsp470OfCh(6).Dynamics.DynCompRatio, 7);
    EXPECT_NE(+hvtest::Dsp470OfCh(6).Eq.EqBand[1].Gain, 40) << "only the section chosen";
    EXPECT_EQ(main->Clipboard->UndoHead().OpDetail, PASTE_DYN);
}

TEST_F(DialogCommands, TheRightsRefreshClosesAShownDialogAndTheCommandFreesIt) {
    AnswerModal<TFmPasteWin>(main.get(), [&](TFmPasteWin*) {
        // A user without the right, now.
        maintest::OnlineUser(2, {});
        main->CloseWindowsWithoutRight(MODEL_KIND_HV470);
    });
    main->UIMenuEditPasteAsClick(nullptr);
    EXPECT_EQ(main->PasteWindow, nullptr);
    GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;

    AnswerModal<TFmClearWin>(main.get(), [&](TFmClearWin* d) { d->CtlBtnCancel->Click(); });
    main->UIMenuEditClrClick(nullptr);
    EXPECT_EQ(main->ClearWindow, nullptr);
}

TEST_F(DialogCommands, ThePatternDialogsOpenAndGo) {
    bool read = false, write = false;
    AnswerModal<TFmPtnReadWin>(main.get(), [&](TFmPtnReadWin* d) {
        read = main->PtnReadWindow == d;
        d->CtlBtnClose->Click();
    });
    main->UIMenuPatternReadClick(nullptr);
    AnswerModal<TFmPtnWriteWin>(main.get(), [&](TFmPtnWriteWin* d) {
        write = main->PtnWriteWindow == d;
        d->CtlBtnClose->Click();
    });
    main->UIMenuPatternWriteClick(nullptr);
    EXPECT_TRUE(read);
    EXPECT_TRUE(write);
    EXPECT_EQ(main->PtnReadWindow, nullptr);
    EXPECT_EQ(main->PtnWriteWindow, nullptr);
}

TEST_F(DialogCommands, ThePatternExportWritesTheChosenPattern) {
    const UnicodeString folder = GetDataFolder() + "ptn/";
    QDir().mkpath(folder.Q());
    QFile::remove((folder + "chosen.ptn").Q());
    auto previous = SetFileDialogHook([&](const TFileDialogRequest& r, UnicodeString& name, int&) {
        EXPECT_EQ(r.defaultExt, "ptn") << "one pattern chosen";
        name = folder + "chosen";
        return true;
    });
    AnswerModal<TFmPtnExportWin>(main.get(), [&](TFmPtnExportWin* d) {
        d->PtnListView->Items()->Item(5)->SetChecked(true);
        d->CtlOKbtn->Click();
    });
    main->UIMenuFileExportPatternMemoryClick(nullptr);
    SetFileDialogHook(previous);
    EXPECT_TRUE(QFile::exists((folder + "chosen.ptn").Q()));
    EXPECT_EQ(main->PtnExportWindow, nullptr);
}
