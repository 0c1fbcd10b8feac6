// The insertion grid on its page: the choice lists by link state and option
// slots, what the cells show from the insert table, the editor's commits and
// their confirmations (which clear the other patch on Yes), the Delete
// cascade, the silenced and restored event, and the right that blocks it.
#include <string>
#include <vector>

#include "Dialogs.h"
#include "Hv470insertpatchpanel.h"
#include "Inspatchpnl.h"
#include "PatchGridSupport.h"
#include "RecordingLink.h"
#include "Setdata.h"

using namespace patchtest;

namespace {

using Log = std::vector<std::string>;

// Tests fill the insert table and then call Make, whose page shows it. Edits go through the one
// combo box laid over the grid, and confirmations through the dialog hook, which answers with the
// current value of answer; a test changes that between picks to play No and Yes.
class InsPatchTest : public PatchGridTest {
protected:
    void SetUp() override {
        PatchGridTest::SetUp();
        // Stands in for the operator: without the hook a confirmation would open a modal dialog
        // and wait. It also keeps the text, so a test can check which user was named.
        previousHook = SetMessageDlgHook([this](const UnicodeString& msg, TMsgDlgType, TMsgDlgButtons) {
            asked.push_back(msg.ToUtf8());
            return answer;
        });
    }
    void TearDown() override {
        // The hook captures this fixture, so leaving it installed would let a later dialog call
        // into a destroyed object.
        SetMessageDlgHook(previousHook);
        PatchGridTest::TearDown();
    }
    void Make() {
        page = ShowPage<TFmHV470InsertPatchPanel>();
        f = page->FrameAs<TFmInsPatchPnl>();
        ASSERT_NE(f, nullptr);
        g = f->CtlGridPtn;
        box = f->ComboBox1;
        // One event becomes one string, "insert setting value committed". Settings 0 to 3 are the
        // channel, send, return and PRE/POST, shown in columns 2 to 5, so "0 1 3 1" is Analog-3
        // committed as the send of the first insert.
        f->OnInsGrpChange = [this](WORD insert, WORD setting, WORD value, bool committed) {
            raised.push_back(std::to_string(insert) + " " + std::to_string(setting) + " " + std::to_string(value) +
                             " " + std::to_string(committed));
        };
    }
    // The owner as the main window is: stores the setting, then the data change refills the page.
    void StoreAsTheOwnerDoes() {
        // Has to run after Make, which sets its own handler and would replace this one.
        f->OnInsGrpChange = [this](WORD insert, WORD setting, WORD value, bool committed) {
            raised.push_back(std::to_string(insert) + " " + std::to_string(setting) + " " + std::to_string(value) +
                             " " + std::to_string(committed));
            // An event that is not committed clears the setting, whatever value it carries.
            SetInsPatch(1, insert, setting, committed ? BYTE(value) : 0);
        };
    }
    std::vector<std::string> Row(int row) const {
        std::vector<std::string> out;
        for (int c = 2; c <= 5; ++c) out.push_back(g->Cells(c, row).ToUtf8());
        return out;
    }
    // The operator picks an entry in the open editor and leaves it for the grid.
    void PickAndLeave(int index) {
        // Leaving the box is what commits: setting the index changes only the box, and the focus
        // moving to the grid makes the frame take it over. The events are pumped after both moves
        // so the focus handlers have run.
        box->SetFocus();
        hvtest::Pump();
        box->SetItemIndex(index);
        g->SetFocus();
        hvtest::Pump();
    }
    // A click on a cell after an edit ends that edit; the next opens the editor.
    void OpenEditor(int col, int row) {
        ClickCell(g, col, row);
        // EditCol is -1 when the first click merely closed an earlier edit; then a second click is
        // needed. If the first one already opened the editor, another would end it again.
        if (f->EditCol == -1) ClickCell(g, col, row);
        ASSERT_EQ(f->EditCol, col);
        ASSERT_TRUE(box->Visible());
    }
    // The four bytes of one insert in the order of the settings: channel, send, return, PRE/POST.
    static BYTE* Insert(int i) { return hvtest::Cur470().PatchUnit.InsPatch[i]; }

    TMessageDlgHook previousHook;
    std::vector<std::string> asked;
    int answer = mrYes;
    TFmHV470InsertPatchPanel* page = nullptr;
    TFmInsPatchPnl* f = nullptr;
    TStringGrid* g = nullptr;
    TComboBox* box = nullptr;
    Log raised;
};

TEST_F(InsPatchTest, TheSendAndReturnListFollowsTheLinkStateAndTheOptionSlots) {
    // The counts add up as OFF plus 16 analog ports is 17, with one group of 32 it is 49, with
    // both 81. USB precedes Dante whichever slot brings it, as the last case shows, and slots 2
    // and 3 together list Dante once.
    const struct {
        BYTE link, slot8, slot12;
        int count;
        const char* at17;
        const char* last;
    } cases[] = {
        {1, 0, 0, 81, "USB-1", "Dante-32"},    {19, 0, 0, 17, "", "Analog-16"},     {19, 1, 0, 49, "USB-1", "USB-32"},
        {19, 2, 3, 49, "Dante-1", "Dante-32"}, {19, 3, 1, 81, "USB-1", "Dante-32"},
    };
    for (const auto& c : cases) {
        GetAppData()->ConnectMode = c.link;
        auto* sys = reinterpret_cast<BYTE*>(GetSysDataHv470());
        sys[8] = c.slot8;
        sys[12] = c.slot12;
        // A new frame for each case, because the list is built when the frame is made, from the
        // link state and slots set just before.
        TFmInsPatchPnl frame(nullptr);
        EXPECT_EQ(frame.SendReturnCount, c.count) << int(c.link) << " " << int(c.slot8) << " " << int(c.slot12);
        EXPECT_EQ(frame.SendReturnItems.size(), static_cast<size_t>(c.count));
        // The list of 17 ends at index 16, so index 17 must not be read there.
        EXPECT_EQ(c.count > 17 ? frame.SendReturnItems[17].ToUtf8() : std::string(), c.at17);
        EXPECT_EQ(frame.SendReturnItems.back().ToUtf8(), c.last);
        EXPECT_EQ(frame.SendReturnItems[3].ToUtf8(), "Analog-3");
        EXPECT_EQ(frame.EnableChItems.size(), 33u);
        EXPECT_EQ(frame.EnableChItems[32].ToUtf8(), "CH32");
    }
}

TEST_F(InsPatchTest, TheFillShowsEachInsertsSettingsInOneNumberingWhateverIsListed) {
    // Channels count from 0, so 4 is CH5, while 255 and the out-of-range 32 show OFF. In the port
    // numbering 17 is USB-1 and 49 is Dante-1, so 18 reads USB-2 and 80 Dante-32; 81 lies past the
    // end and shows OFF. PRE/POST values other than 0 and 1 leave the cell empty.
    const BYTE entries[6][4] = {{255, 0, 0, 0},  {4, 3, 18, 1},  {31, 49, 80, 254},
                                {32, 81, 81, 1}, {0, 16, 17, 0}, {7, 20, 64, 255}};
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 4; ++k) Insert(i)[k] = entries[i][k];
    Make();
    const std::vector<std::vector<std::string>> offline = {
        {"OFF", "OFF", "OFF", "PRE"},  {"CH5", "Analog-3", "USB-2", "POST"}, {"CH32", "Dante-1", "Dante-32", ""},
        {"OFF", "OFF", "OFF", "POST"}, {"CH1", "Analog-16", "USB-1", "PRE"}, {"CH8", "USB-4", "Dante-16", ""},
    };
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Row(2 + i), offline[i]) << "insert " << i + 1;
    EXPECT_EQ(g->Cells(0, 2).ToUtf8(), "INS");
    EXPECT_EQ(g->Cells(2, 0).ToUtf8(), "INSERTION");
    EXPECT_EQ(g->Cells(4, 1).ToUtf8(), "INS RETURN");

    // Online with only the analog ports listed, USB and Dante values show OFF.
    delete page;
    GetAppData()->ConnectMode = 19;
    Make();
    // The second insert still holds return 18, but the list now ends at 16, so the cell shows OFF
    // while the analog send remains.
    EXPECT_EQ(Row(3), (std::vector<std::string>{"CH5", "Analog-3", "OFF", "POST"}));
    EXPECT_EQ(Row(7), (std::vector<std::string>{"CH8", "OFF", "OFF", ""}));
}

TEST_F(InsPatchTest, ASendThatAnOutputUsesIsConfirmedAndOnYesTheOutputIsFreed) {
    // Output index 2 is the port behind Analog-3, because send numbers count from 1 and outputs
    // from 0.
    hvtest::Cur470().PatchUnit.OutputPatch[2] = 70;  // output 3 from MATRIX 4
    Insert(0)[0] = 2;
    Make();
    ClickCell(g, 3, 2);
    ASSERT_TRUE(box->Visible());
    ASSERT_EQ(box->Items()->Count(), 81);
    EXPECT_EQ(box->ItemIndex(), 0) << "the cell's OFF";

    answer = mrNo;
    PickAndLeave(3);  // Analog-3
    EXPECT_EQ(asked, (Log{"\"Analog-3\"はすでに\"MTX4\"で設定されています。\n変更しますか。"}));
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(box->Visible()) << "refused, the editor stays open";
    EXPECT_EQ(g->Cells(3, 2).ToUtf8(), "OFF");
    EXPECT_EQ(+hvtest::Cur470().PatchUnit.OutputPatch[2], 70);

    answer = mrYes;
    // The editor is still open after the No, so the pick is repeated without clicking the cell
    // again.
    PickAndLeave(3);
    EXPECT_EQ(raised, (Log{"0 1 3 1"}));
    EXPECT_EQ(g->Cells(3, 2).ToUtf8(), "Analog-3");
    // The handler from Make only records, so it is the frame itself that cleared the output patch.
    EXPECT_EQ(+hvtest::Cur470().PatchUnit.OutputPatch[2], 0);
    EXPECT_FALSE(box->Visible());
}

TEST_F(InsPatchTest, AReturnThatTheInputPatchUsesNamesTheFirstChannelAndOnYesFreesThemAll) {
    // Both patches with source 5 have to go on Yes, though the question names just INPUT4, the
    // lower index. Return number 49 is not the patch value: Dante 1 is stored as 19 in the input
    // patch, so the frame must translate before it compares.
    auto& in = hvtest::Cur470().PatchUnit.InputPatch;
    in[3] = 5;
    in[50] = 5;
    in[10] = 19;  // Dante 1
    Insert(1)[0] = 0;
    Make();
    const struct {
        int index;
        const char* named;
        std::vector<int> freed;
        const char* event;
    } cases[] = {
        {5, "\"Analog-5\"はすでに\"INPUT4\"で設定されています。\n変更しますか。", {3, 50}, "1 2 5 1"},
        {49, "\"Dante-1\"はすでに\"INPUT11\"で設定されています。\n変更しますか。", {10}, "1 2 49 1"},
        {7, nullptr, {}, "1 2 7 1"},  // a source nobody takes asks nothing
    };
    for (const auto& c : cases) {
        asked.clear();
        raised.clear();
        // The commit of the previous case closed the editor, so it is opened again for this one.
        OpenEditor(4, 3);
        PickAndLeave(c.index);
        EXPECT_EQ(asked, c.named ? Log{c.named} : Log{});
        for (int ch : c.freed) EXPECT_EQ(+in[ch], 0) << ch;
        EXPECT_EQ(raised, (Log{c.event}));
    }
}

// No parameter carries an insert, so online the insert and the patch it
// frees stay on the PC alike: sending the freed patch alone would silence
// the mixer's output or input while the insert never reaches it.
TEST_F(InsPatchTest, OnlineAnInsertAndThePatchItFreesStayOnThePc) {
    GetAppData()->ConnectMode = 19;
    auto& unit = hvtest::Cur470().PatchUnit;
    unit.OutputPatch[2] = 70;  // output 3 from MATRIX 4
    unit.InputPatch[3] = 5;    // INPUT 4 from Analog-5
    Insert(0)[0] = 2;
    Make();
    StoreAsTheOwnerDoes();
    // Made after the page is filled and the handler set, so that what it records comes from the
    // edits.
    hvtest::RecordingLink link;
    const struct {
        int col, index;
        const char* stored;
    } cases[] = {{3, 3, "send"}, {4, 5, "return"}};
    for (const auto& c : cases) {
        asked.clear();
        OpenEditor(c.col, 2);
        PickAndLeave(c.index);
        EXPECT_EQ(asked.size(), 1u) << c.stored;
        // Column 3 is byte 1, the send, and column 4 byte 2, the return. The insert must arrive in
        // the data even though nothing is sent.
        EXPECT_EQ(+Insert(0)[c.col - 2], c.index) << c.stored;
    }
    EXPECT_EQ(+unit.OutputPatch[2], 0);
    EXPECT_EQ(+unit.InputPatch[3], 0);
    EXPECT_EQ(link.Count(), 0u) << (link.Count() ? link.Entries()[0].Describe() : std::string());
    EXPECT_TRUE(link.ModeChgCalls().empty());
}

TEST_F(InsPatchTest, AChannelEnablesOneInsertWhileOffMayStandOnSeveral) {
    Insert(0)[0] = 255;
    Insert(1)[0] = 6;  // CH7
    Insert(2)[0] = 255;
    Make();
    ClickCell(g, 2, 2);
    // List entry 0 is OFF, so entry 7 is CH7, stored as 6, which the second insert already has.
    // The pick is refused and the editor stays open, so the next pick needs no click.
    PickAndLeave(7);  // CH7, which insert 2 has
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(g->Cells(2, 2).ToUtf8(), "OFF");
    PickAndLeave(9);  // CH9
    EXPECT_EQ(raised, (Log{"0 0 8 1"}));
    raised.clear();
    OpenEditor(2, 3);
    // OFF is stored as 255 and is exempt from the check for duplicates.
    PickAndLeave(0);  // OFF, though insert 3 shows OFF
    EXPECT_EQ(raised, (Log{"1 0 255 1"}));
}

TEST_F(InsPatchTest, DeleteOnAnEnabledChannelSwitchesTheWholeInsertOff) {
    const BYTE entry[4] = {6, 3, 18, 1};
    for (int k = 0; k < 4; ++k) Insert(0)[k] = entry[k];
    Make();
    StoreAsTheOwnerDoes();
    KeyOnCell(g, 2, 2, Qt::Key_Delete);
    // The channel goes first as a committed 255, its value for OFF; the other three follow
    // uncommitted and are stored as 0. A channel of 0 would mean CH1, so it cannot be cleared the
    // same way.
    EXPECT_EQ(raised, (Log{"0 0 255 1", "0 1 0 0", "0 2 0 0", "0 3 0 0"}));
    page->Refresh();
    EXPECT_EQ(Row(2), (std::vector<std::string>{"OFF", "OFF", "OFF", "PRE"}));
    // Nothing left to switch off.
    raised.clear();
    // Both the channel and the send already show OFF, and Delete must not report a clearing that
    // changes nothing.
    KeyOnCell(g, 2, 2, Qt::Key_Delete);
    KeyOnCell(g, 3, 2, Qt::Key_Delete);
    EXPECT_TRUE(raised.empty());
}

TEST_F(InsPatchTest, EnterCommitsEscapeDoesNotAndATextThatNamesNoEntryChangesNothing) {
    Insert(3)[0] = 1;
    Make();
    // The cases run on one cell in turn. Escape closes the editor without an event although entry
    // 0 was selected. The last case commits PRE, yet the cell keeps POST, because this handler
    // stores nothing and no refill follows.
    const struct {
        char16_t key;
        int index;
        const char* typed;
        Log events;
        const char* cell;
    } cases[] = {
        {u'\r', 1, nullptr, {"3 3 1 1"}, "POST"},
        {27, 0, nullptr, {}, "POST"},
        {u'\r', 0, nullptr, {"3 3 0 0"}, "POST"},  // PRE is stored as 0, shown by the next fill
    };
    for (const auto& c : cases) {
        raised.clear();
        OpenEditor(5, 5);
        box->SetFocus();
        hvtest::Pump();
        box->SetItemIndex(c.index);
        char16_t key = c.key;
        // Calls the key handler directly; closing the editor also moves the focus, and that must
        // not commit a second time or undo the Escape.
        f->ComboBox1KeyPress(box, key);
        hvtest::Pump();
        EXPECT_EQ(raised, c.events) << int(c.key);
        EXPECT_EQ(g->Cells(5, 5).ToUtf8(), c.cell);
        EXPECT_FALSE(box->Visible());
        EXPECT_EQ(f->EditCol, -1);
    }
    // A typed channel the list does not know raises nothing.
    raised.clear();
    OpenEditor(2, 5);
    box->SetFocus();
    hvtest::Pump();
    // Typed text does not select an entry, so leaving the box finds nothing to commit and the cell
    // keeps CH2.
    box->SetText("CH99");
    g->SetFocus();
    hvtest::Pump();
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(g->Cells(2, 5).ToUtf8(), "CH2");
}

TEST_F(InsPatchTest, AfterAClickEndedAnEditSpaceAndDeleteStillReachTheOwner) {
    Insert(4)[1] = 5;
    Make();
    ClickCell(g, 3, 6);
    PickAndLeave(2);
    // This click closes the edit and leaves the frame's event empty, which the check on
    // OnInsGrpChange shows. A key on the grid must bring the handler back, or later edits would be
    // lost to the owner.
    ClickCell(g, 4, 6);  // ends the recorded edit: the event is silenced
    EXPECT_EQ(f->EditCol, -1);
    EXPECT_FALSE(f->OnInsGrpChange);
    raised.clear();
    KeyOnCell(g, 4, 6, Qt::Key_Space);
    ASSERT_TRUE(box->Visible());
    PickAndLeave(4);
    // The entry in raised proves that the same handler was restored, not merely that the editor
    // opened.
    EXPECT_EQ(raised, (Log{"4 2 4 1"}));
    raised.clear();
    ClickCell(g, 3, 6);
    KeyOnCell(g, 3, 6, Qt::Key_Delete);
    // Delete on a send clears that setting alone; the cascade over all four belongs to the channel
    // column.
    EXPECT_EQ(raised, (Log{"4 1 0 0"}));
}

TEST_F(InsPatchTest, WithoutTheRightNoCellIsPickedAndNothingChanges) {
    Insert(0)[0] = 3;
    DenyPatchRights();
    Make();
    EXPECT_FALSE(f->Permitted);
    // Channel 3 is enabled, so with the right this Delete would start the cascade; CH4 must
    // remain.
    ClickCell(g, 2, 2);
    KeyOnCell(g, 2, 2, Qt::Key_Delete);
    KeyOnCell(g, 3, 2, Qt::Key_Space);
    EXPECT_FALSE(box->Visible());
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(g->Cells(2, 2).ToUtf8(), "CH4");
}

TEST_F(InsPatchTest, ARightWithdrawnWhileTheEditorIsOpenClosesItWithoutACommit) {
    Make();
    OpenEditor(3, 4);
    box->SetFocus();
    hvtest::Pump();
    // An entry is selected but not yet committed. Closing the box takes its focus away, which
    // normally commits, so UpdatePermit has to close it without that.
    box->SetItemIndex(5);
    DenyPatchRights();
    f->UpdatePermit();
    hvtest::Pump();
    EXPECT_FALSE(box->Visible());
    EXPECT_EQ(f->EditCol, -1);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(g->Cells(3, 4).ToUtf8(), "OFF");
}

TEST_F(InsPatchTest, TheStoredNumbersNameFixedPortsAndSources) {
    // Numbers 1-18 map straight on: the port is the value less 1, the source the value itself.
    // USB-3 to USB-32, 19-48, have neither. Dante 1-16, 49-64, continue behind USB, so 49 gives
    // port 49 - 31 = 18 and source 49 - 30 = 19; from 65 on there is none again. None is -1 for a
    // port, since 0 is a real one, and 0 for a source.
    const struct {
        int value, port, source;
    } rows[] = {
        {0, -1, 0},  {1, 0, 1},   {12, 11, 12}, {13, 12, 13}, {16, 15, 16}, {17, 16, 17}, {18, 17, 18},
        {19, -1, 0}, {48, -1, 0}, {49, 18, 19}, {64, 33, 34}, {65, -1, 0},  {80, -1, 0},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(TFmInsPatchPnl::SendPort(r.value), r.port) << r.value;
        EXPECT_EQ(TFmInsPatchPnl::ReturnSource(r.value), r.source) << r.value;
    }
}

}  // namespace
