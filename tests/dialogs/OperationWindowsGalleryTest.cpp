// The windows of the mixer's long operations as they look, saved under
// build/ to be looked at: the firmware update window with a target's version
// and a chosen file, its target list opened, its progress half way, and the
// P-NOTCH measurement dialog with its bar under way.
#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <memory>

#include "Dnotchwin.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "Hvcommon.h"
#include "Progresswin.h"
#include "TestSupport.h"
#include "TextFitGrab.h"
#include "Upgradewin.h"

namespace {

TEST(OperationWindowsGallery, UpdateProgressAndPnotch) {
    AllocGlobalData();
    const BYTE version[5] = {1, 0, 3, 0, 2};
    std::memcpy(GetConsoleVersion(), version, 5);
    TForm main(nullptr);
    std::vector<QImage> shots;

    auto* update = NewForm<TFmUpgradeWin>(&main);
    update->LblVersionSelect->SetCaption(u"/data/firmware/hv470_main_1_04.hfw");
    update->SetRunEnabled(true);
    hvtest::ShowActive(update);
    shots.push_back(hvtest::GrabTextsWhole(update, "OperationWindowsGalleryTest update"));
    EXPECT_EQ(update->LblVision->Caption().ToUtf8(), "1.03R02");
    EXPECT_EQ(update->Caption().ToUtf8(), "ZQ-HV470/470VOK Software Update");
    // The target list opened with its button, the second target chosen.
    update->CobBoxSelectObj->SetItemIndex(1);
    update->ButtonObjListClick(update->ButtonObjList);
    shots.push_back(hvtest::Grab(update));
    update->FormClick(update);
    update->Hide();

    TFmProgressWin progress(&main);
    progress.SetProgressText(LoadResStr(3451));
    progress.SetProgressMax(8);
    progress.SetProgressPos(3);
    hvtest::ShowActive(&progress);
    shots.push_back(hvtest::GrabTextsWhole(&progress, "OperationWindowsGalleryTest progress"));
    EXPECT_EQ(progress.ProgressBar->Position(), 3);
    EXPECT_FALSE(progress.CtlBtnCancel->Visible());
    progress.Hide();

    auto* pnotch = NewForm<TFmDnotchWin>(&main, 71);
    pnotch->StopOpenTimer();
    for (int i = 0; i < 700; ++i) pnotch->OpenTimerTimer(nullptr);
    hvtest::ShowActive(pnotch);
    shots.push_back(hvtest::GrabTextsWhole(pnotch, "OperationWindowsGalleryTest pnotch"));
    EXPECT_EQ(pnotch->ProgressBar->Position(), 70000);
    EXPECT_EQ(pnotch->ClientWidth(), 339);
    EXPECT_EQ(pnotch->ClientHeight(), 155);
    pnotch->Hide();

    ASSERT_TRUE(hvtest::SideBySide(shots).save(hvtest::BuildFilePath("dialogs-operations.png")));
    delete pnotch;
    delete update;
}

}  // namespace
