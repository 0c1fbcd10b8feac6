// The pattern memory export and import choice: the list of the HV470
// pattern memories, at most one checked, "all" against the items, and the
// choice the main window reads after the dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DataDialogFixture.h"
#include "Hvcommon.h"
#include "Ptnexportwin.h"
#include "Ptnimportwin.h"

using namespace dialogtest;

namespace {

// Builds the export and the import dialog over a host window and drives the base class they share
// through its list and check boxes. A check set in code makes the dialog react within the call, so
// the tests read the other checks, the OK button and GetSelectedPattern right afterwards. That
// result is an index from 0 to 31 for one memory, 32 for all of them and -1 for no choice. ForBoth
// runs the same body on both dialogs, so a rule tested through it holds for export and import
// alike.
std::string Text(const UnicodeString& s) { return s.ToUtf8(); }
std::string Res(int id) { return LoadResStr(id).ToUtf8(); }

class PatternChoiceWinTest : public DataDialogTest {
protected:
    // The export and import dialogs alike.
    template <class F>
    void ForBoth(F&& check) {
        // The number handed to the check is the resource id of the title, the one text expected to
        // differ between the two dialogs.
        std::unique_ptr<TFmPtnChoiceWin> exporting(NewForm<TFmPtnExportWin>(host.get()));
        check(*exporting, 3007);
        std::unique_ptr<TFmPtnChoiceWin> importing(NewForm<TFmPtnImportWin>(host.get()));
        check(*importing, 3008);
    }
    static void Check(TFmPtnChoiceWin& d, int item, bool on = true) {
        d.PtnListView->Items()->Item(item)->SetChecked(on);
    }
    // Counts the items themselves instead of asking the dialog, so a second check left on shows as
    // 2 even when GetSelectedPattern looks right.
    static int CheckedCount(TFmPtnChoiceWin& d) {
        int n = 0;
        for (int i = 0; i < d.PtnListView->Items()->Count(); ++i) n += d.PtnListView->Items()->Item(i)->Checked();
        return n;
    }
};

TEST_F(PatternChoiceWinTest, ANewDialogListsTheMemoriesWithNothingChosen) {
    SetPatternName(0, "Opening");
    // Sixteen letters fill the whole name and leave no closing zero; all of them must still reach
    // the list.
    SetPatternName(15, "ABCDEFGHIJKLMNOP");
    ForBoth([&](TFmPtnChoiceWin& d, int titleId) {
        EXPECT_EQ(Text(d.Caption()), Res(3006));
        EXPECT_EQ(Text(d.LabelTitle->Caption()), Res(titleId));
        EXPECT_EQ(Text(d.LabelChkBox->Caption()), Res(3005));
        EXPECT_EQ(d.Left(), host->Left() + 250);
        EXPECT_EQ(d.Top(), host->Top() + 80);
        TListView* list = d.PtnListView;
        // Asserted because the lines below index items up to 31 and columns up to 1. A failure
        // leaves only this lambda, so the other dialog is still checked.
        ASSERT_EQ(list->Items()->Count(), 32);
        ASSERT_EQ(list->Columns()->Count(), 2);
        EXPECT_EQ(list->Columns()->Items(0)->Width(), 50);
        EXPECT_EQ(list->Columns()->Items(1)->Width(), 140);
        EXPECT_TRUE(list->Checkboxes());
        EXPECT_TRUE(list->ReadOnly());
        EXPECT_FALSE(list->ColumnClick());
        EXPECT_EQ(Text(list->Items()->Item(0)->Caption()), "1");
        EXPECT_EQ(Text(list->Items()->Item(31)->Caption()), "32");
        EXPECT_EQ(Text(list->Items()->Item(0)->SubItems()->Strings(0)), "   Opening");
        EXPECT_EQ(Text(list->Items()->Item(15)->SubItems()->Strings(0)), "   ABCDEFGHIJKLMNOP");
        EXPECT_EQ(CheckedCount(d), 0);
        EXPECT_FALSE(d.AllSelectCheckBox->Checked());
        EXPECT_FALSE(d.CtlOKbtn->Enabled());
        EXPECT_EQ(d.GetSelectedPattern(), -1);
        EXPECT_EQ(d.CtlCANCELBtn->ModalResult(), mrClose);
    });
}

// The list shows the HV470 memories also while the older family is open.
TEST_F(PatternChoiceWinTest, TheListIsOfTheHv470Memories) {
    MakeImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
    // Copies five letters and the closing zero, 6 bytes, straight into the HV470 memory, so the
    // name is there whichever model is open.
    std::memcpy(GetPatternDataHv470(2)->PatternName, "Hv470", 6);
    std::unique_ptr<TFmPtnChoiceWin> d(NewForm<TFmPtnExportWin>(host.get()));
    EXPECT_EQ(Text(d->PtnListView->Items()->Item(2)->SubItems()->Strings(0)), "   Hv470");
}

TEST_F(PatternChoiceWinTest, OneItemAtATimeAndAllAgainstTheItems) {
    ForBoth([&](TFmPtnChoiceWin& d, int) {
        Check(d, 4);
        EXPECT_EQ(d.GetSelectedPattern(), 4);
        EXPECT_TRUE(d.CtlOKbtn->Enabled());
        // Item 4 is still checked at this point; checking 8 has to take that check away, or the
        // count would be 2.
        Check(d, 8);
        EXPECT_EQ(CheckedCount(d), 1);
        EXPECT_TRUE(d.PtnListView->Items()->Item(8)->Checked());
        EXPECT_EQ(d.GetSelectedPattern(), 8);

        d.AllSelectCheckBox->SetChecked(true);
        EXPECT_EQ(CheckedCount(d), 0);
        EXPECT_EQ(d.GetSelectedPattern(), 32);
        EXPECT_TRUE(d.CtlOKbtn->Enabled());
        Check(d, 31);
        EXPECT_FALSE(d.AllSelectCheckBox->Checked());
        EXPECT_EQ(d.GetSelectedPattern(), 31);

        // Unchecking the only item leaves no choice.
        Check(d, 31, false);
        EXPECT_EQ(d.GetSelectedPattern(), -1);
        EXPECT_FALSE(d.CtlOKbtn->Enabled());
        d.AllSelectCheckBox->SetChecked(true);
        // Item 31 was chosen earlier, but switching "all" off must not bring an old choice back.
        d.AllSelectCheckBox->SetChecked(false);
        EXPECT_EQ(d.GetSelectedPattern(), -1);
        EXPECT_FALSE(d.CtlOKbtn->Enabled());

        Check(d, 0);
        d.CtlOKbtnClick(nullptr);
        EXPECT_EQ(d.ModalResult(), mrOk);
        // The choice must outlive the OK click, because it is read after the dialog. Index 0 is a
        // real choice, so only -1 may be taken as none.
        EXPECT_EQ(d.GetSelectedPattern(), 0);
    });
}

}  // namespace
