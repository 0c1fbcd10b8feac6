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
#include "TestSupport.h"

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
        shots.push_back(hvtest::Grab(&dialog));
        ExpectDarkWithHeading(shots.back(), dialog.LabelTitle);
    }
    MakeImage(MODEL_KIND_HV470, CONNECT_MODE_OFFLINE);
    host->clipboard.CopyChToClipboard(0);
    TFmPasteWin paste(host.get(), &host->clipboard, 5);
    paste.CtlChkFilEq->SetChecked(true);
    hvtest::ShowActive(&paste);
    shots.push_back(hvtest::Grab(&paste));
    ExpectDarkWithHeading(shots.back(), paste.LabelTitle);
    ASSERT_TRUE(hvtest::SideBySide(shots).save(hvtest::BuildFilePath("dialogs-clear-paste.png")));
}

}  // namespace
