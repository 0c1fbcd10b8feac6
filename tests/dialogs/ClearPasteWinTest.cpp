// The data clear and paste-with-parameters dialogs: their rows per model,
// the enabling rules, the request and block mask OK builds, and what OK
// runs (the clear with its report of a refused or half-done clear, the
// paste onto the target channel).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chtopology.h"
#include "Clearwin.h"
#include "DataDialogFixture.h"
#include "Dialogs.h"
#include "Hvcommon.h"
#include "Pastewin.h"

using namespace dialogtest;

namespace {

std::string Text(const UnicodeString& s) { return s.ToUtf8(); }
std::string Res(int id) { return LoadResStr(id).ToUtf8(); }

// Ticks a box as the operator does (the box raises its OnClick).
void Tick(TCheckBox* box, bool on = true) { box->SetChecked(on); }

// Picks item `index` of a list as the operator does.
void Pick(TComboBox* list, int index) {
    // Setting the index does not raise OnChange, so it is called here; without it the dialog would
    // not put the pattern range in order.
    list->SetItemIndex(index);
    if (list->OnChange) list->OnChange(list);
}

using R = DATA_CLEAR_REQUEST;

class ClearWinTest : public DataDialogTest {};

TEST_F(ClearWinTest, ANewDialogHasNothingTickedAndOnlyTheTopRowsEnabled) {
    TFmClearWin dialog(host.get());
    EXPECT_EQ(Text(dialog.Caption()), Res(2800));
    EXPECT_EQ(dialog.ClientWidth(), 310);
    EXPECT_EQ(dialog.ClientHeight(), 352);
    EXPECT_EQ(dialog.Left(), host->Left() + 150);
    EXPECT_EQ(dialog.Top(), host->Top() + 100);
    for (TCheckBox* c : {dialog.CtlChkAllData, dialog.CtlChkCurrent, dialog.CtlChkPtnMem}) {
        EXPECT_FALSE(c->Checked()) << c->Name.ToUtf8();
        EXPECT_TRUE(c->Enabled()) << c->Name.ToUtf8();
    }
    // The area rows belong to the current data and stay disabled until that box is ticked.
    for (TCheckBox* c : dialog.CtlChkCur) {
        EXPECT_FALSE(c->Checked());
        EXPECT_FALSE(c->Enabled());
    }
    EXPECT_FALSE(dialog.CtlCmbPtnStart->Enabled());
    EXPECT_FALSE(dialog.CtlCmbPtnEnd->Enabled());
    // The lists show patterns 1 to 32 and start with the full range. The request counts from 0, so
    // the same range is 0 to 31 there.
    EXPECT_EQ(Text(dialog.CtlCmbPtnStart->GetText()), "1");
    EXPECT_EQ(Text(dialog.CtlCmbPtnEnd->GetText()), "32");
    EXPECT_EQ(dialog.CtlCmbPtnEnd->Items()->Count(), 32);
    EXPECT_FALSE(dialog.CtlBtnOK->Enabled());
    EXPECT_EQ(dialog.CtlBtnCancel->ModalResult(), mrCancel);
}

TEST_F(ClearWinTest, EnablingFollowsTheTicks) {
    TFmClearWin dialog(host.get());
    Tick(dialog.CtlChkCurrent);
    EXPECT_TRUE(dialog.CtlChkCur[0]->Enabled());
    EXPECT_TRUE(dialog.LabelCur[0]->Enabled());
    // The current data alone is enough for OK; no area row has to be ticked.
    EXPECT_TRUE(dialog.CtlBtnOK->Enabled());
    // This tick is followed through the rest of the test to show that disabling a row does not
    // clear it.
    Tick(dialog.CtlChkCur[2]);
    Tick(dialog.CtlChkPtnMem);
    EXPECT_TRUE(dialog.CtlCmbPtnStart->Enabled());

    // All data greys everything below it; the ticks stand.
    Tick(dialog.CtlChkAllData);
    for (TControl* c :
         std::vector<TControl*>{dialog.CtlChkCurrent, dialog.LabelCurrent, dialog.CtlChkPtnMem, dialog.LabelPtnMem,
                                dialog.CtlChkCur[0], dialog.CtlChkCur[2], dialog.CtlCmbPtnStart, dialog.CtlCmbPtnEnd})
        EXPECT_FALSE(c->Enabled()) << c->Name.ToUtf8();
    EXPECT_TRUE(dialog.CtlChkCur[2]->Checked());
    EXPECT_TRUE(dialog.CtlBtnOK->Enabled());
    // The rows come back according to the ticks that stood underneath, not all at once.
    Tick(dialog.CtlChkAllData, false);
    EXPECT_TRUE(dialog.CtlChkCur[2]->Enabled());
    EXPECT_TRUE(dialog.CtlCmbPtnEnd->Enabled());

    // An area row keeps OK enabled after the current data is unticked.
    Tick(dialog.CtlChkPtnMem, false);
    Tick(dialog.CtlChkCurrent, false);
    // The row is disabled but still ticked. OK looks at the ticks and not at what is enabled, so
    // it goes off after this last tick is removed.
    EXPECT_FALSE(dialog.CtlChkCur[2]->Enabled());
    EXPECT_TRUE(dialog.CtlBtnOK->Enabled());
    Tick(dialog.CtlChkCur[2], false);
    EXPECT_FALSE(dialog.CtlBtnOK->Enabled());
}

TEST_F(ClearWinTest, APatternRangeIsKeptInOrder) {
    // Picking 20 first gives 20 to 32. Picking 5 as the end then puts the end before the start,
    // and the two are swapped to 5 and 20. This happens on the pick, before OK is pressed. The
    // equal pair 7 and 7 is a valid range of one pattern.
    struct Case {
        int first, last;  // picked in this order, 1-based
        int wantFirst, wantLast;
    } cases[] = {{20, 5, 5, 20}, {3, 30, 3, 30}, {7, 7, 7, 7}, {32, 1, 1, 32}};
    for (const Case& c : cases) {
        TFmClearWin dialog(host.get());
        Tick(dialog.CtlChkPtnMem);
        Pick(dialog.CtlCmbPtnStart, c.first - 1);
        Pick(dialog.CtlCmbPtnEnd, c.last - 1);
        EXPECT_EQ(dialog.CtlCmbPtnStart->ItemIndex(), c.wantFirst - 1) << c.first << "-" << c.last;
        EXPECT_EQ(dialog.CtlCmbPtnEnd->ItemIndex(), c.wantLast - 1) << c.first << "-" << c.last;
        // OK asks a question before it does anything, so an answer has to be ready.
        hvtest::BoxRecorder yes(mrYes);
        dialog.CtlBtnOKClick(nullptr);
        EXPECT_EQ(dialog.Request().Patterns, 1);
        // Counted from 0 like the list items: patterns 5 to 20 arrive as 4 and 19.
        EXPECT_EQ(dialog.Request().PatternFirst, c.wantFirst - 1);
        EXPECT_EQ(dialog.Request().PatternLast, c.wantLast - 1);
    }
}

// Each family's rows: the shown labels in order, and the request field each fills.
TEST_F(ClearWinTest, TheAreaRowsOfEachModelFillTheirFields) {
    // A row pairs the text it shows with the request field it must set. The field is a pointer to
    // a member, so one loop can read any field from the table.
    struct Row {
        int textId;
        INT R::*field;
    };
    struct Case {
        BYTE kind;
        std::vector<Row> rows;
    };
    // The same row number means different areas on different models: row 2 is the bus area on the
    // HV470 but the output area on the HV180. The models have 7, 5 and 12 rows. Texts 2815 and
    // 2816 also go to two separate fields, so a new row needs both its text and its field here.
    const Case cases[] = {
        {MODEL_KIND_HV470,
         {{2804, &R::AreaInput},
          {2805, &R::AreaBus},
          {2806, &R::AreaMatrix},
          {2808, &R::AreaOsc},
          {2813, &R::AreaMuteGroup},
          {2814, &R::AreaFaderGroup},
          {2817, &R::AreaUtility}}},
        {MODEL_KIND_HV180,
         {{2804, &R::AreaInput},
          {2807, &R::AreaOutput},
          {2812, &R::AreaReverb},
          {2816, &R::AreaNames},
          {2817, &R::AreaUtility}}},
        {MODEL_KIND_HV680,
         {{2804, &R::AreaInput},
          {2805, &R::AreaBus},
          {2806, &R::AreaMatrix},
          {2808, &R::AreaOsc},
          {2809, &R::AreaAnnounce},
          {2810, &R::AreaAir},
          {2811, &R::AreaMonitor},
          {2812, &R::AreaReverb},
          {2813, &R::AreaMuteGroup},
          {2814, &R::AreaFaderGroup},
          {2815, &R::AreaNamesLabels},
          {2817, &R::AreaUtility}}},
    };
    // All fourteen area fields, also those the model does not offer, so a row that sets the wrong
    // field is noticed on both sides.
    const std::vector<INT R::*> areas = {&R::AreaInput,  &R::AreaBus,       &R::AreaMatrix,     &R::AreaOutput,
                                         &R::AreaOsc,    &R::AreaAnnounce,  &R::AreaAir,        &R::AreaMonitor,
                                         &R::AreaReverb, &R::AreaMuteGroup, &R::AreaFaderGroup, &R::AreaNamesLabels,
                                         &R::AreaNames,  &R::AreaUtility};
    for (const Case& c : cases) {
        // The image has to be in place before the dialog is made, as the rows are already fixed
        // once it has been constructed.
        MakeImage(c.kind, CONNECT_MODE_OFFLINE);
        TFmClearWin dialog(host.get());
        Tick(dialog.CtlChkCurrent);
        // Runs over all the row controls and not just the model's own, because the leftover ones
        // must be hidden.
        for (int k = 0; k < TFmClearWin::kAreaRows; ++k) {
            const bool shown = k < int(c.rows.size());
            EXPECT_EQ(dialog.CtlChkCur[k]->Visible(), shown) << int(c.kind) << " row " << k + 1;
            EXPECT_EQ(dialog.LabelCur[k]->Visible(), shown) << int(c.kind) << " row " << k + 1;
            if (!shown) continue;
            EXPECT_EQ(Text(dialog.LabelCur[k]->Caption()), Res(c.rows[k].textId)) << int(c.kind) << " row " << k + 1;
            Tick(dialog.CtlChkCur[k]);
        }
        // Every shown row sits inside the form and clear of the pattern row.
        for (int k = 0; k < int(c.rows.size()); ++k) {
            EXPECT_LT(dialog.LabelCur[k]->Left() + 40, dialog.ClientWidth()) << k;
            EXPECT_LT(dialog.CtlChkCur[k]->Top() + 17, dialog.CtlChkPtnMem->Top()) << k;
        }
        hvtest::BoxRecorder yes(mrYes);
        dialog.CtlBtnOKClick(nullptr);
        const R& q = dialog.Request();
        for (INT R::*area : areas) {
            bool filled = false;
            for (const Row& row : c.rows) filled = filled || row.field == area;
            // The number in the message is the distance in bytes from the All field, at four bytes
            // a field, to find the field in the structure.
            EXPECT_EQ(q.*area, filled ? 1 : 0) << int(c.kind) << " field at " << (&(q.*area) - &q.All) * 4;
        }
        EXPECT_EQ(q.Current, 1);
        EXPECT_EQ(q.All, 0);
        // Joined with a bitwise or, so a single nonzero field among those the dialog does not
        // offer fails the check.
        EXPECT_EQ(
            q.Unused[0] | q.Unused[1] | q.EqLibrary | q.DynLibrary | q.EqFirst | q.EqLast | q.DynFirst | q.DynLast, 0);
    }
}

TEST_F(ClearWinTest, AllDataGoesWithTheOtherTicksAsTheyStand) {
    TFmClearWin dialog(host.get());
    Tick(dialog.CtlChkCurrent);
    Tick(dialog.CtlChkCur[1]);
    Tick(dialog.CtlChkAllData);
    hvtest::BoxRecorder yes(mrYes);
    dialog.CtlBtnOKClick(nullptr);
    // All does not wipe the other fields. The request carries the current data and the bus area as
    // ticked, and leaves it to the clear to let All win.
    EXPECT_EQ(dialog.Request().All, 1);
    EXPECT_EQ(dialog.Request().Current, 1);
    EXPECT_EQ(dialog.Request().AreaBus, 1);
    EXPECT_EQ(dialog.Request().Patterns, 0);
    // The range is passed on even though the pattern box is not ticked; Patterns decides whether
    // it counts.
    EXPECT_EQ(dialog.Request().PatternLast, 31);
}

// OK asks first; No keeps everything; Yes discards the clipboard's undo,
// clears and closes.
TEST_F(ClearWinTest, OkAsksThenClearsAndDiscardsTheUndoRecord) {
    // A copy and a paste leave an undo record, so the test can see when it is thrown away. It must
    // survive a refused question and be gone after the clear.
    host->clipboard.CopyChToClipboard(0);
    ASSERT_EQ(host->clipboard.PasteChFromClipboard(CONNECT_MODE_OFFLINE, 5, PASTE_ALL), 0);
    ASSERT_NE(host->clipboard.CanUndoChOperation(), 0u);
    hvtest::Dsp470OfCh(3).FaderLevel = 17;
    // The channel number is not the index into DspInfo, so GetDspCh translates it for the default
    // data as well.
    const WORD defaultLevel = GetDefaultDataArea()->CurDataHv470.DspInfo[GetDspCh(3)].FaderLevel;
    // If the default were 17 too, the level would look the same before and after the clear.
    ASSERT_NE(defaultLevel, 17);

    TFmClearWin dialog(host.get());
    Tick(dialog.CtlChkCurrent);
    Tick(dialog.CtlChkCur[0]);  // INPUT
    {
        hvtest::BoxRecorder no(mrNo);
        dialog.CtlBtnOKClick(nullptr);
        ASSERT_EQ(no.boxes.size(), 1u);
        EXPECT_EQ(no.boxes[0].text, Res(7060));
        EXPECT_EQ(no.boxes[0].type, mtConfirmation);
    }
    // Still 0 after No, so the dialog stays open, and the same one is used for the next two
    // answers.
    EXPECT_EQ(dialog.ModalResult(), 0);
    EXPECT_EQ(+hvtest::Dsp470OfCh(3).FaderLevel, 17);
    EXPECT_NE(host->clipboard.CanUndoChOperation(), 0u);
    {
        hvtest::BoxRecorder cancel(mrCancel);  // the box closed without an answer
        dialog.CtlBtnOKClick(nullptr);
    }
    EXPECT_EQ(+hvtest::Dsp470OfCh(3).FaderLevel, 17);

    hvtest::BoxRecorder yes(mrYes);
    dialog.CtlBtnOKClick(nullptr);
    EXPECT_EQ(yes.boxes.size(), 1u) << "the question only: an offline clear reports nothing";
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(hvtest::Dsp470OfCh(3).FaderLevel, defaultLevel);
    EXPECT_EQ(host->clipboard.CanUndoChOperation(), 0u);
    // Offline there is no mixer to send to, so no transfer may be asked for.
    EXPECT_TRUE(link.ModeChgCalls().empty());
}

TEST_F(ClearWinTest, AnAreaTickedWithoutTheCurrentDataClearsNoArea) {
    hvtest::Dsp470OfCh(3).FaderLevel = 17;
    TFmClearWin dialog(host.get());
    Tick(dialog.CtlChkCurrent);
    Tick(dialog.CtlChkCur[0]);
    Tick(dialog.CtlChkCurrent, false);
    ASSERT_TRUE(dialog.CtlBtnOK->Enabled());
    hvtest::BoxRecorder yes(mrYes);
    dialog.CtlBtnOKClick(nullptr);
    // The request still carries the input area, but an area counts only together with Current, so
    // the level of 17 stays. OK was enabled all the same, because it follows the ticks.
    EXPECT_EQ(dialog.Request().Current, 0);
    EXPECT_EQ(dialog.Request().AreaInput, 1);
    EXPECT_EQ(+hvtest::Dsp470OfCh(3).FaderLevel, 17);
}

// Online the clear asks the mixer for the transfer; when that request
// fails the operator learns that the mixer kept its data.
TEST_F(ClearWinTest, OnlineAFailedTransferIsReported) {
    struct Case {
        int modeChgResult;
        bool warned;
    } cases[] = {{MODECHG_OK, false}, {MODECHG_BUSY, true}, {MODECHG_NOT_CONNECTED, true}};
    for (const Case& c : cases) {
        MakeImage(MODEL_KIND_HV470, CONNECT_MODE_ONLINE);
        link.ModeChgResult = c.modeChgResult;
        TFmClearWin dialog(host.get());
        Tick(dialog.CtlChkCurrent);
        Tick(dialog.CtlChkCur[1]);  // BUS
        hvtest::BoxRecorder yes(mrYes);
        dialog.CtlBtnOKClick(nullptr);
        // One request per case, so calls recorded in an earlier case must not be counted again.
        EXPECT_EQ(link.ModeChgCalls().size(), 1u) << c.modeChgResult;
        // ASSERT and not EXPECT, as the second box is read next and would not exist if the count
        // were wrong.
        ASSERT_EQ(yes.boxes.size(), c.warned ? 2u : 1u) << c.modeChgResult;
        if (c.warned) {
            EXPECT_EQ(yes.boxes[1].text, Res(7061));
            EXPECT_EQ(yes.boxes[1].type, mtWarning);
        }
        // The dialog closes with OK even when the transfer failed: the warning is the only
        // difference to the operator.
        EXPECT_EQ(dialog.ModalResult(), mrOk);
    }
}

// --- paste with parameters ---------------------------------------------------------------

class PasteWinTest : public DataDialogTest {};

struct ItemRow {
    TCheckBox* box;
    TLabel* label;
};

// Every item row, or only those the model shows.
std::vector<ItemRow> Items(TFmPasteWin& d, bool shownOnly = false) {
    // The mix send and the output assign share Label3, as they take turns in the third row. The
    // label numbers do not follow the rows: the matrix send has Label5 and the matrix mix Label4.
    std::vector<ItemRow> all = {{d.CtlChkFilEq, d.Label1},   {d.CtlChkDyn, d.Label2},
                                {d.CtlChkMixSend, d.Label3}, {d.CtlChkOutputAssign, d.Label3},
                                {d.CtlChkMtxSend, d.Label5}, {d.CtlChkMatrixMix, d.Label4}};
    if (!shownOnly) return all;
    std::vector<ItemRow> shown;
    for (const ItemRow& row : all)
        if (row.box->Visible()) shown.push_back(row);
    return shown;
}

TEST_F(PasteWinTest, TheRowsOfEachModel) {
    // The HV680 has no matrix send row, and the HV180 has the output assign in place of the mix
    // send and neither matrix row. The third text changes with it, from 2506 to 2508.
    struct Case {
        BYTE kind;
        std::vector<const char*> shown;
        int thirdText;
    } cases[] = {
        {MODEL_KIND_HV470, {"CtlChkFilEq", "CtlChkDyn", "CtlChkMixSend", "CtlChkMtxSend", "CtlChkMatrixMix"}, 2506},
        {MODEL_KIND_HV680, {"CtlChkFilEq", "CtlChkDyn", "CtlChkMixSend", "CtlChkMatrixMix"}, 2506},
        {MODEL_KIND_HV180, {"CtlChkFilEq", "CtlChkDyn", "CtlChkOutputAssign"}, 2508},
    };
    for (const Case& c : cases) {
        MakeImage(c.kind, CONNECT_MODE_OFFLINE);
        TFmPasteWin dialog(host.get(), &host->clipboard, 0);
        for (const ItemRow& row : Items(dialog)) {
            bool shown = false;
            for (const char* n : c.shown) shown = shown || row.box->Name == n;
            EXPECT_EQ(row.box->Visible(), shown) << int(c.kind) << " " << row.box->Name.ToUtf8();
            // The label is checked for shown rows alone. Label3 is visible for one of its two
            // boxes while the other is hidden, so a hidden box says nothing about its label.
            if (shown) {
                EXPECT_TRUE(row.label->Visible()) << row.box->Name.ToUtf8();
            }
        }
        EXPECT_EQ(Text(dialog.Label3->Caption()), Res(c.thirdText));
        EXPECT_EQ(dialog.Label3->Top(), 127);
        EXPECT_EQ(Text(dialog.Caption()), Res(2500));
        EXPECT_EQ(dialog.Left(), host->Left() + 150);
        EXPECT_EQ(dialog.Top(), host->Top() + 80);
    }
}

TEST_F(PasteWinTest, AnEmptyClipboardLeavesOnlyAll) {
    TFmPasteWin dialog(host.get(), &host->clipboard, 5);
    // Makes sure the loops below have rows to look at; with an empty list they would pass without
    // testing anything.
    ASSERT_EQ(Items(dialog, true).size(), 5u);
    for (const ItemRow& row : Items(dialog, true)) {
        EXPECT_FALSE(row.box->Enabled()) << row.box->Name.ToUtf8();
        EXPECT_FALSE(row.label->Enabled()) << row.box->Name.ToUtf8();
    }
    EXPECT_TRUE(dialog.CtlChkAll->Enabled());
    EXPECT_FALSE(dialog.CtlBtnOK->Enabled());
    Tick(dialog.CtlChkAll);
    EXPECT_TRUE(dialog.CtlBtnOK->Enabled());
    Tick(dialog.CtlChkAll, false);
    // Unticking All must not simply enable everything below it, as the clipboard still has nothing
    // to paste.
    for (const ItemRow& row : Items(dialog, true)) EXPECT_FALSE(row.box->Enabled()) << row.box->Name.ToUtf8();
    EXPECT_FALSE(dialog.CtlBtnOK->Enabled());
}

// INPUT 1 onto INPUT 6 of the HV470: every block but the MATRIX mixing.
TEST_F(PasteWinTest, OnlyTheBlocksTheClipboardCanPasteAreOffered) {
    // The copy comes before the dialog, which has settled the enabled rows by the time it is
    // constructed.
    host->clipboard.CopyChToClipboard(0);
    TFmPasteWin dialog(host.get(), &host->clipboard, 5);
    EXPECT_TRUE(dialog.CtlChkFilEq->Enabled());
    EXPECT_TRUE(dialog.CtlChkDyn->Enabled());
    EXPECT_TRUE(dialog.CtlChkMixSend->Enabled());
    EXPECT_TRUE(dialog.CtlChkMtxSend->Enabled());
    EXPECT_FALSE(dialog.CtlChkMatrixMix->Enabled());
    EXPECT_FALSE(dialog.Label4->Enabled());

    Tick(dialog.CtlChkFilEq);
    Tick(dialog.CtlChkMtxSend);
    EXPECT_TRUE(dialog.CtlBtnOK->Enabled());
    // The filter and EQ row gives 0x01 and the matrix send 0x20, together 0x21.
    EXPECT_EQ(dialog.BlockMask(), 0x21u);

    // ALL greys the items and wins over their ticks; unticking it gives
    // back only the rows the clipboard can paste.
    Tick(dialog.CtlChkAll);
    for (const ItemRow& row : Items(dialog, true)) EXPECT_FALSE(row.box->Enabled()) << row.box->Name.ToUtf8();
    EXPECT_TRUE(dialog.CtlChkFilEq->Checked());
    // All has a mask of its own and is not the sum of the ticked rows: 0x4F does not contain the
    // 0x20 of the matrix send, although that box is still ticked.
    EXPECT_EQ(dialog.BlockMask(), 0x4Fu);
    Tick(dialog.CtlChkAll, false);
    EXPECT_TRUE(dialog.CtlChkFilEq->Enabled());
    EXPECT_TRUE(dialog.CtlChkMtxSend->Enabled());
    EXPECT_FALSE(dialog.CtlChkMatrixMix->Enabled());
    // The old ticks were kept underneath, so the mask returns to 0x21 without ticking anything
    // again.
    EXPECT_EQ(dialog.BlockMask(), 0x21u);
    Tick(dialog.CtlChkFilEq, false);
    Tick(dialog.CtlChkMtxSend, false);
    EXPECT_FALSE(dialog.CtlBtnOK->Enabled());
}

TEST_F(PasteWinTest, TheHv180ThirdRowIsTheOutputAssign) {
    MakeImage(MODEL_KIND_HV180, CONNECT_MODE_OFFLINE);
    host->clipboard.CopyChToClipboard(0);
    TFmPasteWin dialog(host.get(), &host->clipboard, 8);
    ASSERT_TRUE(dialog.CtlChkOutputAssign->Enabled());
    Tick(dialog.CtlChkOutputAssign);
    // The output assign has its own bit, 0x10. Adding the dynamics row with 0x02 gives 0x12.
    EXPECT_EQ(dialog.BlockMask(), 0x10u);
    Tick(dialog.CtlChkDyn);
    EXPECT_EQ(dialog.BlockMask(), 0x12u);
}

TEST_F(PasteWinTest, OkPastesTheTickedBlocksOntoTheTarget) {
    const BYTE eqSw = hvtest::Dsp470OfCh(0).Eq.EqSw;
    // Flips the switch on the source, so the value expected on channel 5 is the new one and not
    // the one the source had at the start.
    hvtest::Dsp470OfCh(0).Eq.EqSw = eqSw ? 0 : 1;
    const WORD fader5 = hvtest::Dsp470OfCh(5).FaderLevel;
    // The source level is set 9 above the target's, so a fader pasted by mistake would show. The
    // cast may wrap around at the top of the range, but the two levels still differ.
    hvtest::Dsp470OfCh(0).FaderLevel = WORD(fader5 + 9);
    // The copy follows both changes, so that the clipboard takes the new values.
    host->clipboard.CopyChToClipboard(0);
    TFmPasteWin dialog(host.get(), &host->clipboard, 5);
    Tick(dialog.CtlChkFilEq);
    dialog.CtlBtnOKClick(nullptr);
    EXPECT_EQ(dialog.PasteResult(), 0);
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(+hvtest::Dsp470OfCh(5).Eq.EqSw, eqSw ? 0 : 1);
    EXPECT_EQ(hvtest::Dsp470OfCh(5).FaderLevel, fader5) << "the fader is no block of the paste";
    // The undo record names the blocks that were pasted, here the same 0x01 the ticked row gives.
    EXPECT_EQ(host->clipboard.UndoHead().OpDetail, 0x01u);
}

}  // namespace
