// The data-operation dialogs as they look, saved under build/ to be looked
// at: the clear dialog of each family, the paste dialog with a clipboard
// that offers some blocks, the pattern recall and store lists and the
// export choice. The checks are of what a picture shows at once: the dark
// form, the grey heading strip.
#include <gtest/gtest.h>

#include <QImage>

#include <vector>

#include "Clearwin.h"
#include "DataDialogFixture.h"
#include "GuiInput.h"
#include "Pastewin.h"
#include "Ptnexportwin.h"
#include "Ptnimportwin.h"
#include "Ptnreadwin.h"
#include "Ptnwritewin.h"
#include "TestSupport.h"
#include "TextFitGrab.h"

using namespace dialogtest;

namespace {

class DataDialogsGalleryTest : public DataDialogTest {};

void ExpectDarkWithHeading(const QImage& shot, TControl* title) {
    EXPECT_EQ(QColor(shot.pixel(2, shot.height() - 3)), QColor(49, 52, 52)) << "the dark form";
    EXPECT_EQ(QColor(shot.pixel(title->Left() + title->Width() - 3, title->Top() + 2)), QColor(0x7F, 0x7F, 0x7F))
        << "the heading strip";
}

TEST_F(DataDialogsGalleryTest, ClearAndPaste) {
    std::vector<QImage> shots;
    for (BYTE kind : {MODEL_KIND_HV470, MODEL_KIND_HV180, MODEL_KIND_HV680}) {
        MakeImage(kind, CONNECT_MODE_OFFLINE);
        TFmClearWin dialog(host.get());
        dialog.CtlChkCurrent->SetChecked(true);
        dialog.CtlChkCur[1]->SetChecked(true);
        dialog.CtlChkPtnMem->SetChecked(true);
        hvtest::ShowActive(&dialog);
        shots.push_back(hvtest::GrabTextsWhole(&dialog, "DataDialogsGalleryTest dialog"));
        ExpectDarkWithHeading(shots.back(), dialog.LabelTitle);
    }
    MakeImage(MODEL_KIND_HV470, CONNECT_MODE_OFFLINE);
    host->clipboard.CopyChToClipboard(0);
    TFmPasteWin paste(host.get(), &host->clipboard, 5);
    paste.CtlChkFilEq->SetChecked(true);
    hvtest::ShowActive(&paste);
    shots.push_back(hvtest::GrabTextsWhole(&paste, "DataDialogsGalleryTest paste"));
    ExpectDarkWithHeading(shots.back(), paste.LabelTitle);
    ASSERT_TRUE(hvtest::SideBySide(shots).save(hvtest::BuildFilePath("dialogs-clear-paste.png")));
}

// The recall and store lists with named memories, the third one chosen,
// the export choice with one memory checked and the import choice with all.
TEST_F(DataDialogsGalleryTest, PatternDialogs) {
    SetPatternName(0, "Opening");
    SetPatternName(2, "Keynote");
    SetPatternName(3, "ABCDEFGHIJKLMNOP");
    std::vector<QImage> shots;
    std::unique_ptr<TFmPtnReadWin> read(NewForm<TFmPtnReadWin>(host.get()));
    read->CtlGridPtn->SetRow(3);
    hvtest::ShowActive(read.get());
    shots.push_back(hvtest::GrabTextsWhole(read.get(), "DataDialogsGalleryTest read"));
    ExpectDarkWithHeading(shots.back(), read->LabelTitle);
    // The chosen row grey, the others white, the header in the grid's fixed colour.
    const TRect chosen = read->CtlGridPtn->CellRect(1, 3);
    const TRect other = read->CtlGridPtn->CellRect(1, 5);
    const QImage grid = hvtest::GrabTextsWhole(read->CtlGridPtn, "DataDialogsGalleryTest read->CtlGridPtn");
    EXPECT_EQ(QColor(grid.pixel(chosen.Right - 20, chosen.Top + 3)), QColor(0xA0, 0xA0, 0xA0));
    EXPECT_EQ(QColor(grid.pixel(other.Right - 20, other.Top + 3)), QColor(Qt::white));
    const TRect header = read->CtlGridPtn->CellRect(1, 0);
    EXPECT_EQ(QColor(grid.pixel(header.Right - 5, header.Top + 3)), QColor(0x48, 0x4C, 0x52));
    read->Hide();

    std::unique_ptr<TFmPtnWriteWin> write(NewForm<TFmPtnWriteWin>(host.get()));
    write->CtlGridPtn->SetRow(3);
    hvtest::ShowActive(write.get());
    shots.push_back(hvtest::GrabTextsWhole(write.get(), "DataDialogsGalleryTest write"));
    write->Hide();

    std::unique_ptr<TFmPtnChoiceWin> exporting(NewForm<TFmPtnExportWin>(host.get()));
    exporting->PtnListView->Items()->Item(2)->SetChecked(true);
    hvtest::ShowActive(exporting.get());
    shots.push_back(hvtest::GrabTextsWhole(exporting.get(), "DataDialogsGalleryTest exporting"));
    ExpectDarkWithHeading(shots.back(), exporting->LabelTitle);
    exporting->Hide();

    std::unique_ptr<TFmPtnChoiceWin> importing(NewForm<TFmPtnImportWin>(host.get()));
    importing->AllSelectCheckBox->SetChecked(true);
    hvtest::ShowActive(importing.get());
    shots.push_back(hvtest::GrabTextsWhole(importing.get(), "DataDialogsGalleryTest importing"));
    ASSERT_TRUE(hvtest::SideBySide(shots).save(hvtest::BuildFilePath("dialogs-pattern.png")));
}

}  // namespace
