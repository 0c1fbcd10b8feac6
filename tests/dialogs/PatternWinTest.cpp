// The pattern memory recall and store dialogs offline and against a
// recording link: the list and its boxes, the name rule, what recall,
// store and clear run and when each closes the dialog or warns.
#include <gtest/gtest.h>

#include <string>

#include "DataDialogFixture.h"
#include "Dialogs.h"
#include "Hvcommon.h"
#include "Ptnreadwin.h"
#include "Ptnwritewin.h"
#include "Setdata.h"

using namespace dialogtest;

namespace {

// Drives the recall and store dialogs by choosing a grid row, setting the name and calling the
// click handlers directly, while a BoxRecorder answers the message boxes. Grid row r stands for
// pattern index r - 1, because row 0 holds the headings. Offline, a yes changes the PC's image at
// once. Online, a recording link notes the request and returns the result the case has set, so no
// mixer is needed. The outcome is read from the fader levels, the dialog's ModalResult and the
// host's pcOperationKind, where 1 marks a pattern operation under way.
std::string Text(const UnicodeString& s) { return s.ToUtf8(); }
std::string Res(int id) { return LoadResStr(id).ToUtf8(); }
// The box texts take the pattern number as the operator sees it, counted from 1, and then the
// name.
std::string Confirmation(int id, int n, const char* name) { return FormatResStr(id, n, name).ToUtf8(); }

WORD CurrentFader(int ch) { return GetCurDataHv470()->DspInfo[GetCurDataHv470()->ChStatus[ch].DspCh].FaderLevel; }
// The channel is turned into a DSP index through the current data's ChStatus, for the patterns
// too. A pattern's level therefore depends on the current assignment, which a recall may replace.
WORD PatternFader(int n, int ch) {
    return GetPatternDataHv470(n)->DspInfo[GetCurDataHv470()->ChStatus[ch].DspCh].FaderLevel;
}
void SetPatternFader(int n, int ch, WORD level) {
    GetPatternDataHv470(n)->DspInfo[GetCurDataHv470()->ChStatus[ch].DspCh].FaderLevel = level;
}

class PatternWinTest : public DataDialogTest {
protected:
    // The undo record the recall must discard.
    void MakeUndoRecord() {
        // The undo record comes from the paste, so channel index 0 is copied onto index 5. The
        // last line proves that the record exists; without it, finding none after a recall would
        // show nothing.
        host->clipboard.CopyChToClipboard(0);
        ASSERT_EQ(host->clipboard.PasteChFromClipboard(CONNECT_MODE_OFFLINE, 5, PASTE_ALL), 0);
        ASSERT_NE(host->clipboard.CanUndoChOperation(), 0u);
    }
};

TEST_F(PatternWinTest, TheListShowsTheThirtyTwoMemoriesWithTheirNames) {
    // What goes in as the name and what the grid must give back. The first kind keeps 16
    // characters, so the 17-letter name loses its Q; the second keeps 8, so its name ends at H. A
    // shorter name comes back whole.
    struct Case {
        BYTE kind;
        const char* stored;
        const char* shown;
    } cases[] = {
        {MODEL_KIND_HV470, "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP"},  // 16 bytes, none of them zero
        {MODEL_KIND_HV680, "ABCDEFGHIJ", "ABCDEFGH"},
        {MODEL_KIND_HV180, "Scene", "Scene"},
    };
    for (const Case& c : cases) {
        MakeImage(c.kind, CONNECT_MODE_OFFLINE);
        SetPatternName(0, "First");
        SetPatternName(6, c.stored);
        std::unique_ptr<TFmPtnReadWin> dialog(NewForm<TFmPtnReadWin>(host.get()));
        TStringGrid* grid = dialog->CtlGridPtn;
        // One heading row and 32 patterns. Asserted because the loop below reads every row.
        ASSERT_EQ(grid->RowCount(), 33);
        ASSERT_EQ(grid->ColCount(), 2);
        EXPECT_EQ(grid->ColWidths(0), 30);
        EXPECT_EQ(grid->ColWidths(1), 203);
        EXPECT_EQ(Text(grid->Cells(0, 0)), Res(2902));
        EXPECT_EQ(Text(grid->Cells(1, 0)), Res(2903));
        for (int row = 1; row <= 32; ++row) EXPECT_EQ(Text(grid->Cells(0, row)), std::to_string(row));
        EXPECT_EQ(Text(grid->Cells(1, 7)), c.shown) << int(c.kind);
        SetPatternName(1, "");
        // The list is filled when a dialog is created, so a new one is needed to see the emptied
        // name. The old dialog is deleted here and its grid with it, which is why grid is fetched
        // again.
        dialog.reset(NewForm<TFmPtnReadWin>(host.get()));
        grid = dialog->CtlGridPtn;
        EXPECT_EQ(Text(grid->Cells(1, 2)), "");
        // Row 1 in the boxes; a chosen row replaces it.
        EXPECT_EQ(Text(dialog->ViewTxtNo->Caption()), "1");
        EXPECT_EQ(Text(dialog->ViewTxtName->Caption()), "First");
        grid->SetRow(7);
        EXPECT_EQ(Text(dialog->ViewTxtNo->Caption()), "7");
        EXPECT_EQ(Text(dialog->ViewTxtName->Caption()), c.shown);
    }
}

TEST_F(PatternWinTest, BothDialogsCarryTheirTextsAndPlace) {
    std::unique_ptr<TFmPtnReadWin> read(NewForm<TFmPtnReadWin>(host.get()));
    std::unique_ptr<TFmPtnWriteWin> write(NewForm<TFmPtnWriteWin>(host.get()));
    EXPECT_EQ(Text(read->Caption()), Res(2900));
    EXPECT_EQ(Text(read->LabelTitle->Caption()), Res(2901));
    EXPECT_EQ(Text(read->CtlBtnRead->Caption()), Res(2910));
    EXPECT_TRUE(read->CtlBtnRead->Default());
    EXPECT_EQ(Text(write->Caption()), Res(3000));
    EXPECT_EQ(Text(write->LabelTitle->Caption()), Res(3001));
    EXPECT_EQ(Text(write->LabelList->Caption()), Res(3004));
    EXPECT_EQ(Text(write->CtlBtnClear->Caption()), Res(3011));
    EXPECT_EQ(Text(write->CtlBtnWrite->Caption()), Res(3012));
    EXPECT_TRUE(write->CtlBtnWrite->Default());
    // The braced list needs a single element type, so both pointers are cast to the base class
    // that holds the shared layout.
    for (TFmPtnListWin* d : {static_cast<TFmPtnListWin*>(read.get()), static_cast<TFmPtnListWin*>(write.get())}) {
        EXPECT_EQ(d->Left(), host->Left() + 250);
        EXPECT_EQ(d->Top(), host->Top() + 80);
        EXPECT_EQ(d->ClientWidth(), 270);
        EXPECT_EQ(d->ClientHeight(), 340);
        EXPECT_EQ(d->CtlBtnClose->ModalResult(), mrClose);
        EXPECT_TRUE(d->CtlBtnClose->Cancel());
    }
    // The Close buttons do not stand at the same place in the two dialogs, so they are checked
    // outside the loop.
    EXPECT_EQ(write->CtlBtnClose->Left(), 180);
    EXPECT_EQ(read->CtlBtnClose->Left(), 182);
}

TEST_F(PatternWinTest, AnOfflineRecallAsksThenReplacesTheCurrentDataAndCloses) {
    SetPatternName(4, "Evening");
    // Eleven above the current level, so that a recall makes a visible difference.
    SetPatternFader(4, 0, WORD(CurrentFader(0) + 11));
    // Read before the recall, because PatternFader finds its channel through the current data that
    // the recall replaces.
    const WORD stored = PatternFader(4, 0);
    MakeUndoRecord();
    std::unique_ptr<TFmPtnReadWin> dialog(NewForm<TFmPtnReadWin>(host.get()));
    dialog->CtlGridPtn->SetRow(5);
    {
        // The braces end the life of the recorder that answers no before the one that answers yes
        // is made.
        hvtest::BoxRecorder no(mrNo);
        dialog->CtlBtnReadClick(nullptr);
        ASSERT_EQ(no.boxes.size(), 1u);
        EXPECT_EQ(no.boxes[0].text, Confirmation(7091, 5, "Evening"));
        EXPECT_EQ(no.boxes[0].type, mtConfirmation);
    }
    EXPECT_NE(CurrentFader(0), stored);
    // A ModalResult of 0 means the dialog stays open; after a no, the data and the undo record
    // must be as they were.
    EXPECT_EQ(dialog->ModalResult(), 0);
    EXPECT_NE(host->clipboard.CanUndoChOperation(), 0u);

    hvtest::BoxRecorder yes(mrYes);
    dialog->CtlBtnReadClick(nullptr);
    EXPECT_EQ(yes.boxes.size(), 1u);
    EXPECT_EQ(CurrentFader(0), stored);
    EXPECT_EQ(dialog->ModalResult(), mrOk);
    // The record describes data that the recall has just replaced, so nothing may be left to undo.
    EXPECT_EQ(host->clipboard.CanUndoChOperation(), 0u);
    EXPECT_EQ(host->pcOperationKind, 0) << "offline nothing waits for the mixer";
    EXPECT_TRUE(link.ModeChgCalls().empty());
}

// Online the mixer performs the recall or the store: a refused request
// warns and leaves the dialog open; an accepted one marks the pattern
// operation in the main window and closes.
TEST_F(PatternWinTest, OnlineTheMixersAnswerDecides) {
    // One row for each request and answer: store picks the dialog, modeChgResult is what the link
    // returns, and done tells whether the dialog may close. MODECHG_OK is the one result that
    // counts as accepted.
    struct Case {
        bool store;
        int modeChgResult;
        bool done;
    } cases[] = {{false, MODECHG_OK, true},
                 {false, MODECHG_BUSY, false},
                 {false, MODECHG_NOT_CONNECTED, false},
                 {true, MODECHG_OK, true},
                 {true, MODECHG_BUSY, false}};
    for (const Case& c : cases) {
        MakeImage(MODEL_KIND_HV470, CONNECT_MODE_ONLINE);
        link.ModeChgResult = c.modeChgResult;
        SCOPED_TRACE(std::string(c.store ? "store " : "recall ") + std::to_string(c.modeChgResult));
        hvtest::BoxRecorder yes(mrYes);
        // Holds the ModalResult beyond the block, since the dialog is destroyed at the end of its
        // branch.
        int result = 0;
        if (c.store) {
            std::unique_ptr<TFmPtnWriteWin> dialog(NewForm<TFmPtnWriteWin>(host.get()));
            dialog->CtlGridPtn->SetRow(3);
            dialog->CtlEditName->SetText("Live");
            dialog->CtlBtnWriteClick(nullptr);
            result = dialog->ModalResult();
        } else {
            std::unique_ptr<TFmPtnReadWin> dialog(NewForm<TFmPtnReadWin>(host.get()));
            dialog->CtlGridPtn->SetRow(3);
            dialog->CtlBtnReadClick(nullptr);
            result = dialog->ModalResult();
        }
        const auto calls = link.ModeChgCalls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().Kind, c.store ? "ptn-write" : "ptn-read");
        ASSERT_EQ(calls.back().Patterns.size(), 1u);
        // Row 3 was chosen, and the link is asked with the index counted from 0, hence 2.
        EXPECT_EQ(calls.back().Patterns[0], 2);
        EXPECT_EQ(result, c.done ? mrOk : 0);
        EXPECT_EQ(host->pcOperationKind, c.done ? 1 : 0);
        // A refusal adds the warning after the confirmation. The count is asserted because
        // boxes[1] is read next.
        ASSERT_EQ(yes.boxes.size(), c.done ? 1u : 2u);
        if (!c.done) {
            EXPECT_EQ(yes.boxes[1].text, Res(7093));
            EXPECT_EQ(yes.boxes[1].type, mtWarning);
        }
    }
}

TEST_F(PatternWinTest, TheNameRuleKeepsTheLastAcceptedText) {
    std::unique_ptr<TFmPtnWriteWin> dialog(NewForm<TFmPtnWriteWin>(host.get()));
    TEdit* edit = dialog->CtlEditName;
    EXPECT_EQ(edit->MaxLength(), 8);
    EXPECT_EQ(edit->ImeMode(), imDisable);
    edit->SetText("Stage");
    // The cases run in order on one edit, so kept depends on what came before: "Stage A1" from the
    // first case stays through the five refused texts that follow. The typed texts are UTF-16 and
    // the kept ones UTF-8, so code unit 128 comes back as the two bytes C2 80.
    struct Case {
        const char16_t* typed;
        const char* kept;
    } cases[] = {
        {u"Stage A1", "Stage A1"},   // eight characters
        {u"Stage A12", "Stage A1"},  // a ninth
        {u"Stage~", "Stage A1"},
        {u"St\"age", "Stage A1"},
        {u"St\u00e9ge", "Stage A1"},
        {u"St\u30a2", "Stage A1"},
        {u"A\u0080", "A\xc2\x80"},  // code unit 128 passes
        {u"", ""},
    };
    for (const Case& c : cases) {
        edit->SetText(UnicodeString(c.typed));
        EXPECT_EQ(Text(edit->Text()), c.kept) << Text(UnicodeString(c.typed));
    }
}

TEST_F(PatternWinTest, ChoosingARowWithABadStoredNameKeepsTheEditsText) {
    SetPatternName(0, "");
    SetPatternName(1, "Morning");
    // The tilde breaks the name rule, yet the name can still be in memory because it is set there
    // directly and not through the edit.
    SetPatternName(2, "BAD~NAME");
    std::unique_ptr<TFmPtnWriteWin> dialog(NewForm<TFmPtnWriteWin>(host.get()));
    dialog->CtlGridPtn->SetRow(2);
    EXPECT_EQ(Text(dialog->CtlEditName->Text()), "Morning");
    dialog->CtlGridPtn->SetRow(3);
    // The number box follows the row even though the edit refuses the name, so at this point the
    // two belong to different patterns.
    EXPECT_EQ(Text(dialog->ViewTxtNo->Caption()), "3");
    EXPECT_EQ(Text(dialog->CtlEditName->Text()), "Morning");
    dialog->CtlGridPtn->SetRow(1);
    // An empty name passes the rule, so unlike the bad one it does replace the text.
    EXPECT_EQ(Text(dialog->CtlEditName->Text()), "");
}

TEST_F(PatternWinTest, AnOfflineStoreWritesTheNamedPatternAndCloses) {
    std::unique_ptr<TFmPtnWriteWin> dialog(NewForm<TFmPtnWriteWin>(host.get()));
    dialog->CtlGridPtn->SetRow(9);
    dialog->CtlEditName->SetText("Show 1");
    // Moves the stored level 5 away from the current one; if they were equal from the start, the
    // check after the store would prove nothing.
    SetPatternFader(8, 0, WORD(CurrentFader(0) + 5));
    {
        hvtest::BoxRecorder no(mrNo);
        dialog->CtlBtnWriteClick(nullptr);
        ASSERT_EQ(no.boxes.size(), 1u);
        EXPECT_EQ(no.boxes[0].text, Confirmation(7092, 9, "Show 1"));
    }
    // The answer was no, so the pattern must still differ from the current data.
    EXPECT_NE(PatternFader(8, 0), CurrentFader(0));
    hvtest::BoxRecorder yes(mrYes);
    dialog->CtlBtnWriteClick(nullptr);
    EXPECT_EQ(PatternFader(8, 0), CurrentFader(0));
    EXPECT_EQ(std::string(GetPatternDataHv470(8)->PatternName), "Show 1");
    EXPECT_EQ(dialog->ModalResult(), mrOk);
    EXPECT_EQ(host->pcOperationKind, 0);
}

// A clear keeps the dialog open with the list read again; one the mixer
// refused still cleared the PC's memory, and says so.
TEST_F(PatternWinTest, AClearRefreshesTheListAndReportsARefusal) {
    struct Case {
        // The connection mode for the image, not the fixture's recording link of the same name.
        BYTE link;
        int modeChgResult;
        bool warned;
    } cases[] = {{CONNECT_MODE_OFFLINE, MODECHG_OK, false},
                 {CONNECT_MODE_ONLINE, MODECHG_OK, false},
                 {CONNECT_MODE_ONLINE, MODECHG_BUSY, true}};
    for (const Case& c : cases) {
        MakeImage(MODEL_KIND_HV470, c.link);
        link.ModeChgResult = c.modeChgResult;
        SetPatternName(10, "Gone");
        SetPatternName(11, "Stays");
        std::unique_ptr<TFmPtnWriteWin> dialog(NewForm<TFmPtnWriteWin>(host.get()));
        dialog->CtlGridPtn->SetRow(11);
        ASSERT_EQ(Text(dialog->CtlEditName->Text()), "Gone");
        {
            hvtest::BoxRecorder no(mrNo);
            dialog->CtlBtnClearClick(nullptr);
            ASSERT_EQ(no.boxes.size(), 1u);
            EXPECT_EQ(no.boxes[0].text, Confirmation(7090, 11, "Gone"));
        }
        // After a no, the list still shows the old name.
        EXPECT_EQ(Text(dialog->CtlGridPtn->Cells(1, 11)), "Gone");
        hvtest::BoxRecorder yes(mrYes);
        dialog->CtlBtnClearClick(nullptr);
        // The confirmation comes in every case; the warning follows it only when the mixer
        // refused.
        ASSERT_EQ(yes.boxes.size(), c.warned ? 2u : 1u);
        if (c.warned) {
            EXPECT_EQ(yes.boxes[1].text, Res(7093));
        }
        // The memory holds its default again, name and all.
        const std::string defaultName = GetDefaultDataArea()->PatternDataHv470[10].PatternName;
        // Guards the checks below: if the default name were "Gone" too, they would pass without a
        // clear.
        ASSERT_NE(defaultName, "Gone");
        // PatternName gives the name in the memory, with no dialog involved. The grid check after
        // it then shows that the list was filled again as well.
        EXPECT_EQ(Text(TFmPtnListWin::PatternName(10)), defaultName);
        EXPECT_EQ(Text(dialog->CtlGridPtn->Cells(1, 11)), defaultName);
        EXPECT_EQ(Text(dialog->CtlGridPtn->Cells(1, 12)), "Stays");
        // Reading the list again must not move the chosen row, and the edit has to show that row's
        // new name.
        EXPECT_EQ(dialog->CtlGridPtn->Row(), 11);
        EXPECT_EQ(Text(dialog->CtlEditName->Text()), defaultName);
        EXPECT_EQ(dialog->ModalResult(), 0);
        // Offline the link is not asked at all; online there is exactly one request, whether
        // accepted or refused.
        EXPECT_EQ(link.ModeChgCalls().size(), c.link == CONNECT_MODE_ONLINE ? 1u : 0u);
        // The operation is marked only when the mixer accepted it. A refused clear leaves 0
        // although the PC's memory has changed.
        EXPECT_EQ(host->pcOperationKind, c.link == CONNECT_MODE_ONLINE && !c.warned ? 1 : 0);
    }
}

}  // namespace
