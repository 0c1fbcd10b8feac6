// The bus send grid: what its cells show from the data, which event each
// click, key and double click raises, the rights that block it, the offline
// selection and the hover texts it hands the main window.
#include "SendGridSupport.h"

using namespace sendtest;
using hvtest::Dsp470OfCh;

namespace {

// Level of the send-level table for a dB value on its 0.2 dB rows above -20.
constexpr int LevelOfDb(double db) { return 205 + static_cast<int>(db * 5 + (db >= 0 ? 0.5 : -0.5)); }

}  // namespace

// Levels 105 to 255 run in steps of 0.2 dB with 205 at 0 dB, so 254 is (254 - 205) / 5 = 9.8. The
// low rows are spaced differently: 17 is already -60 and 1 is -117. Level 0 reads "inf", and 300,
// beyond the table, gives "-" instead of a number.
TEST_F(BusGridTest, LevelCellsShowTheTableTextWithOneDecimalAndTheUnit) {
    struct Case {
        int level;
        const char* text;
    };
    const Case cases[] = {{0, "inf"},      {255, "+10.0dB"}, {254, "+9.8dB"}, {205, "0.0dB"},
                          {204, "-0.2dB"}, {1, "-117.0dB"},  {17, "-60.0dB"}, {300, "-"}};
    // Case i goes to input channel i, which the grid shows in row 3 + i, so one refill covers the
    // whole table. Send index 2 is BUS 3, whose level column is 4 + 2 * 2 = 8.
    for (size_t i = 0; i < std::size(cases); ++i)
        Dsp470OfCh(static_cast<int>(i)).Assign.AuxSendLevel[2] = static_cast<int16_t>(cases[i].level);
    Refill();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Cell(8, 3 + static_cast<int>(i)), cases[i].text) << "level " << cases[i].level;
}

TEST_F(BusGridTest, SwitchBitsShowDotsInTheirBusColumnOnly) {
    Dsp470OfCh(4).Assign.MixSwMask = 0x0001;
    // Bits 2 and 15 are set, so row 8 must have its dots in columns 3 + 2 * 2 = 7 and 3 + 2 * 15 =
    // 33.
    Dsp470OfCh(5).Assign.MixSwMask = 0x8004;
    Refill();
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(Cell(3 + 2 * k, 7), k == 0 ? kDot : "") << "bus " << k + 1;
        EXPECT_EQ(Cell(3 + 2 * k, 8), k == 2 || k == 15 ? kDot : "") << "bus " << k + 1;
    }
}

TEST_F(BusGridTest, TheOscillatorRowReadsTheTalkbackChannelAndReportsIt) {
    Dsp470OfCh(66).Assign.MixSwMask = 0x0002;
    Dsp470OfCh(66).Assign.AuxSendLevel[0] = 205;
    Refill();
    EXPECT_EQ(Cell(0, 35), "OSC");
    EXPECT_EQ(Cell(5, 35), kDot);
    EXPECT_EQ(Cell(4, 35), "0.0dB");
    Click(5, 35);
    // The event carries the channel number 66, not the row, then the bus counted from 0 and the
    // new state. Bit 1 was on, so the click asks for 0.
    EXPECT_EQ(events, (std::vector<Raised>{{"switch", 66, 1, 0}}));
}

TEST_F(BusGridTest, ALinkedBusPairShowsThePanInTheSecondBusLevelColumn) {
    Dsp470OfCh(0).Assign.AuxSendLevel[1] = 205;
    // Pans are stored per bus pair, levels per bus: pan 0 serves BUS 1 and 2. The value 16 is the
    // centre, so 12 reads as 16 - 12 = 4 steps to the left, "L4".
    Dsp470OfCh(0).Assign.AuxSendPan[0] = 12;
    Dsp470OfCh(1).Assign.AuxSendPan[0] = 16;
    Dsp470OfCh(0).Assign.AuxSendLevel[4] = 0;
    Refill();
    EXPECT_EQ(Cell(6, 3), "0.0dB") << "unlinked, column 6 is BUS 2's level";
    EXPECT_FALSE(frame->IsPanCol(6));

    // Buses are channels 48 to 63, so this links BUS 1 and 2. The level of BUS 2 stays in the
    // data, but column 6 now shows the pair's pan in its place.
    hvtest::MakeStereo470(48);
    Refill();
    EXPECT_TRUE(frame->IsPanCol(6));
    EXPECT_FALSE(frame->IsPanCol(4));
    EXPECT_EQ(Cell(6, 3), "L4");
    EXPECT_EQ(Cell(6, 4), "C");
    EXPECT_EQ(Cell(10, 3), "inf") << "BUS 3 and 4 stay mono";
}

TEST_F(BusGridTest, TheFixedTextsNameRowsAndBuses) {
    EXPECT_EQ(Cell(0, 2), "INPUT");
    EXPECT_EQ(Cell(1, 3), "1");
    EXPECT_EQ(Cell(1, 34), "32");
    EXPECT_EQ(Cell(4, 1), "1");
    EXPECT_EQ(Cell(34, 1), "16");
    // Rows 3 to 34 map to channels 0 to 31, and row 35 jumps to channel 66. A bus takes two
    // columns, so column 34 gives 48 + (34 - 3) / 2 = 63.
    EXPECT_EQ(frame->InputChOfRow(3), 0);
    EXPECT_EQ(frame->InputChOfRow(35), 66);
    EXPECT_EQ(frame->BusChOfCol(3), 48);
    EXPECT_EQ(frame->BusChOfCol(34), 63);
}

TEST_F(BusGridTest, AStereoInputPairMarksItsSecondRow) {
    hvtest::MakeStereo470(0);
    EXPECT_TRUE(frame->IsStereoRow(4));
    EXPECT_FALSE(frame->IsStereoRow(3));
    EXPECT_FALSE(frame->IsStereoRow(6));
}

TEST_F(BusGridTest, EachClickRaisesItsEventOrOpensItsList) {
    Dsp470OfCh(4).Assign.MixSwMask = 0x0004;
    Dsp470OfCh(4).Assign.AuxSendLevel[0] = 255;
    Refill();
    // Click returns once ClickTimer has stopped, so the event is recorded and the cell changed
    // before the next step. Column 7 is bus index (7 - 3) / 2 = 2, and row 7 is channel 4.
    Click(7, 7);  // BUS 3 of INPUT 5, on
    Click(9, 7);  // BUS 4, off
    EXPECT_EQ(events, (std::vector<Raised>{{"switch", 4, 2, 0}, {"switch", 4, 3, 1}}));
    // There is no refill between the clicks and these checks: the frame changes the dots in the
    // grid itself.
    EXPECT_EQ(Cell(7, 7), "");
    EXPECT_EQ(Cell(9, 7), kDot);

    events.clear();
    Click(4, 7);
    ASSERT_TRUE(frame->ComboShown);
    // The list runs from the highest level down, so an item's index is 255 less its level: item 0
    // is level 255 and item 255 is level 0.
    EXPECT_EQ(frame->STComboBox->Items()->Count(), 256);
    EXPECT_EQ(frame->STComboBox->Items()->Strings(0).ToUtf8(), "+10dB");
    EXPECT_EQ(frame->STComboBox->Items()->Strings(255).ToUtf8(), "inf");
    EXPECT_EQ(frame->STComboBox->ItemIndex(), 0) << "+10.0dB selects +10dB";
    EXPECT_EQ(frame->STComboBox->Parent(), grid);
    frame->CancelEdit();  // leaving it commits the item's text, which differs from the cell's
    EXPECT_FALSE(frame->ComboShown);
    EXPECT_EQ(events, (std::vector<Raised>{{"level", 4, 0, 255}}));
    // A committed cell holds the entered text without its unit. The table's form "+10.0dB" comes
    // back only when the data is filled in again.
    EXPECT_EQ(Cell(4, 7), "+10");
}

TEST_F(BusGridTest, APanCellOpensThePanListAndCommitsThePickedPan) {
    hvtest::MakeStereo470(48);
    Dsp470OfCh(2).Assign.AuxSendPan[0] = 16;
    Refill();
    Click(6, 5);
    ASSERT_TRUE(frame->ComboShown);
    ASSERT_EQ(frame->STComboBox->Items()->Count(), 33);
    EXPECT_EQ(frame->STComboBox->Items()->Strings(0).ToUtf8(), "L16");
    // Pan items run from L16 through C to R16, so the index is the pan value itself: 16 is C and
    // 19 is R3.
    EXPECT_EQ(frame->STComboBox->ItemIndex(), 16);
    frame->STComboBox->SetItemIndex(19);
    frame->CancelEdit();
    // The event names the bus of the clicked column, index 1, although the pan is stored under the
    // pair's index 0.
    EXPECT_EQ(events, (std::vector<Raised>{{"pan", 2, 1, 19}}));
    EXPECT_EQ(Cell(6, 5), "R3");

    events.clear();
    Click(6, 5);
    frame->CancelEdit();
    EXPECT_TRUE(events.empty()) << "the list left on the cell's own text commits nothing";
}

TEST_F(BusGridTest, ADoubleClickOpensTheDbEditOnLevelCellsOnly) {
    hvtest::MakeStereo470(48);
    Dsp470OfCh(1).Assign.AuxSendLevel[2] = 0;
    Refill();
    OpenDbEdit(8, 4);
    EXPECT_EQ(frame->dBEdit->Text().ToUtf8(), "inf") << "a text without dB is shown whole";
    // The current column is kept as the pair's switch column, so the level cell in column 8 gives
    // 7.
    EXPECT_EQ(frame->CurCol, 7);
    EXPECT_EQ(frame->CurRow, 4);
    frame->CancelEdit();
    EXPECT_TRUE(events.empty()) << "inf left unchanged commits nothing";

    // With BUS 1 and 2 linked, column 6 is a pan cell; column 7 is a switch cell. Neither may open
    // the dB edit.
    for (int col : {6, 7}) {
        bool can = false;
        frame->GridInputGrpSelectCell(grid, col, 4, can);
        grid->SetSelection(TGridRect(col, 4, col, 4));
        frame->GridInputGrpDblClick(grid);
        EXPECT_FALSE(frame->EditShown) << "column " << col;
        // The handlers are called directly here, so the double-click flag is put back by hand
        // before the next column is tried.
        frame->DblClicked = false;
    }
}

TEST_F(BusGridTest, KeysActOnTheSwitchOfTheLastClickedPair) {
    Key(Qt::Key_Return);
    EXPECT_TRUE(events.empty()) << "before a processed click every key is ignored";

    Click(11, 9);  // BUS 5 of INPUT 7: on
    // The click itself has switched BUS 5 on and raised an event; dropping it leaves the keys'
    // events alone. Four keys then give three events, because the second Delete finds no dot.
    events.clear();
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    Key(Qt::Key_Delete);
    Key(Qt::Key_Delete);
    EXPECT_EQ(events, (std::vector<Raised>{{"switch", 6, 4, 0}, {"switch", 6, 4, 1}, {"switch", 6, 4, 0}}))
        << "Return toggles, Delete only clears a dot";

    events.clear();
    Click(12, 9);  // the level cell of the same pair opens its list
    ASSERT_TRUE(frame->ComboShown);
    // Leaving the list normally commits its item through OnExit. Without the handler the list
    // closes silently, and the Return key alone accounts for the last event.
    frame->STComboBox->OnExit = nullptr;
    frame->CancelEdit();
    Key(Qt::Key_Return);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), (Raised{"switch", 6, 4, 1}))
        << "a level cell's click moves the pair, keys toggle its switch";
}

TEST_F(BusGridTest, WithoutTheRightNothingIsPickedClickedOrKeyed) {
    OnlineWithoutPatchRight();
    frame->UpdatePermit();
    EXPECT_FALSE(frame->Permitted);
    // It starts as true so that the check proves the handler wrote the refusal.
    bool can = true;
    frame->GridInputGrpSelectCell(grid, 7, 7, can);
    EXPECT_FALSE(can);
    Click(7, 7);
    Click(4, 7);
    Key(Qt::Key_Return);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(frame->ComboShown);
    const TPoint p = Centre(7, 7);
    hvtest::MouseMove(grid, p.X, p.Y);
    EXPECT_EQ(frame->PatchTypeName.ToUtf8(), "ASSIGN\uFF1AINPUT\uFF1A5") << "hover texts work regardless";
}

TEST_F(BusGridTest, ARightLostWhileAListIsOpenClosesItWithoutCommitting) {
    // At this level the list's "+10dB" differs from the cell's "+10.0dB", so an ordinary exit
    // would raise a level event. The empty event list therefore shows that losing the right skips
    // the commit.
    Dsp470OfCh(0).Assign.AuxSendLevel[0] = 255;
    Refill();
    Click(4, 3);
    ASSERT_TRUE(frame->ComboShown);
    OnlineWithoutPatchRight();
    frame->UpdatePermit();
    EXPECT_FALSE(frame->ComboShown);
    EXPECT_TRUE(events.empty());
}

TEST_F(BusGridTest, HoverTextsGoToTheMainWindow) {
    struct Case {
        int col, row;
        const char* rowText;
        const char* colText;
    };
    // A level cell, as in column 8, still names its row but no bus. The fixed columns and header
    // rows clear both texts.
    const Case cases[] = {
        {7, 7, "ASSIGN\uFF1AINPUT\uFF1A5", "BUS\uFF1A3"},
        {8, 7, "ASSIGN\uFF1AINPUT\uFF1A5", ""},
        {33, 35, "ASSIGN\uFF1AOSC", "BUS\uFF1A16"},
        {0, 7, "", ""},
        {1, 7, "", ""},
        {7, 0, "", ""},
        {7, 1, "", ""},
    };
    hvtest::MouseMove(grid, 1, 1);
    for (const Case& c : cases) {
        const int before = form->hovers;
        const TPoint p = Centre(c.col, c.row);
        hvtest::MouseMove(grid, p.X, p.Y);
        EXPECT_EQ(frame->PatchTypeName.ToUtf8(), c.rowText) << c.col << "," << c.row;
        EXPECT_EQ(frame->InputTypeName.ToUtf8(), c.colText) << c.col << "," << c.row;
        // The count rises by one even when both texts stay empty, as in the move from column 0 to
        // column 1 of row 7.
        EXPECT_EQ(form->hovers, before + 1) << "message 9001 is sent";
    }
}

TEST_F(BusGridTest, OfflineHeaderClicksSelectRowsAndColumnPairs) {
    Click(1, 5);
    EXPECT_EQ(frame->SelRow, 5);
    // One cell for each column from 3 to 34, keyed as "column:row". A second click on the same
    // header clears them again.
    EXPECT_EQ(frame->SelCells.size(), 32u);
    EXPECT_TRUE(frame->SelCells.count("3:5") && frame->SelCells.count("34:5"));
    Click(1, 5);
    EXPECT_EQ(frame->SelRow, -1);
    EXPECT_TRUE(frame->SelCells.empty());

    Click(8, 1);
    // Either column of a pair selects both and is recorded as the switch column. That is why the
    // click on column 7 below undoes the one on column 8. The size is 2 columns times 33 rows.
    EXPECT_EQ(frame->SelCol, 7);
    EXPECT_EQ(frame->SelCells.size(), 66u) << "columns 7 and 8, rows 3 to 35";
    Click(7, 1);
    EXPECT_EQ(frame->SelCol, -1);
    EXPECT_TRUE(frame->SelCells.empty());

    Click(1, 5);
    Click(8, 1);
    // Row 5 and the column pair share two cells, so adding them up would give 32 + 66 - 2 = 96.
    EXPECT_EQ(frame->SelCells.size(), 66u) << "without Ctrl a header click replaces the selection";
    EXPECT_TRUE(events.empty());
}

TEST_F(BusGridTest, OnlineHeaderClicksSelectNothing) {
    // The link state is set in the application's data and again in the frame, which keeps its own
    // copy and follows SetMode.
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    frame->SetMode(CONNECT_MODE_ONLINE);
    Click(1, 5);
    Click(8, 1);
    EXPECT_TRUE(frame->SelCells.empty());
    EXPECT_EQ(frame->SelRow, -1);
    EXPECT_EQ(frame->SelCol, -1);
}

TEST_F(BusGridTest, AClickInAKeptSelectionInvertsEverySelectedSwitch) {
    Dsp470OfCh(0).Assign.MixSwMask = 0x0001;
    Refill();
    frame->CtrlDown = true;  // as Ctrl held after a processed click
    Click(3, 3);
    Click(3, 4);
    Click(5, 4);
    frame->CtrlDown = false;
    ASSERT_EQ(frame->SelCells.size(), 3u);
    EXPECT_TRUE(events.empty()) << "Ctrl-clicks only gather";
    // Without Ctrl, a click on a selected cell acts on the whole selection. Cells are inverted one
    // by one, not set to a common value: INPUT 1 goes off while the two cells of INPUT 2 go on.
    Click(3, 3);
    EXPECT_EQ(events, (std::vector<Raised>{{"switch", 0, 0, 0}, {"switch", 1, 0, 1}, {"switch", 1, 1, 1}}));
}

TEST_F(BusGridTest, ALevelEnteredWithARowSelectedGoesToEveryBusOfTheRow) {
    Click(1, 4);
    OpenDbEdit(8, 4);
    TypeInto(frame->dBEdit, "3");
    // The edited cell raises its own event first, for bus index 2, and the selected row adds
    // sixteen more. 3 dB is level 205 + 3 * 5 = 220.
    ASSERT_EQ(events.size(), 17u);
    EXPECT_EQ(events[0], (Raised{"level", 1, 2, LevelOfDb(3)}));
    for (size_t i = 1; i < events.size(); ++i) EXPECT_EQ(events[i].value, LevelOfDb(3));
    for (int k = 0; k < 16; ++k) EXPECT_EQ(Cell(4 + 2 * k, 4), "+3");
}

TEST_F(BusGridTest, TheWheelNeitherScrollsNorMovesTheCurrentCell) {
    Click(7, 7);
    const int row = grid->Row(), top = grid->TopRow();
    const TPoint p = Centre(7, 7);
    // In the matrix grid a wheel step moves the scroll position; here neither the top row nor the
    // current row may change.
    hvtest::Wheel(grid, p.X, p.Y, -120);
    hvtest::Wheel(grid, p.X, p.Y, 120);
    hvtest::Pump();
    EXPECT_EQ(grid->Row(), row);
    EXPECT_EQ(grid->TopRow(), top);
}

TEST_F(BusGridTest, AResizeOfTheClientAreaRepaintsTheGridOnce) {
    area->SetBounds(0, 0, 1600, 900);
    EXPECT_TRUE(frame->RefreshTimer->Enabled());
    // The wait ends when the timer has switched itself off; a timer left running would fail here.
    ASSERT_TRUE(hvtest::PumpUntil([&] { return !frame->RefreshTimer->Enabled(); }));
}

TEST_F(BusGridTest, EachFrameRemovesOnlyItsOwnResizeHandler) {
    auto* matrixPage = new TFmHV470SendMtxPanel(form);
    EXPECT_EQ(area->OnConstrainedResize.Count(), 2);
    // The fixture's frame and grid pointers came from this page and must not be used after the
    // delete. Clearing page drops the stale pointer, while the form is still deleted in TearDown.
    delete page;
    page = nullptr;
    EXPECT_EQ(area->OnConstrainedResize.Count(), 1);
    // The matrix frame's handler must still answer after the bus frame has taken its own out of
    // the shared list.
    area->SetBounds(0, 0, 1500, 800);
    EXPECT_TRUE(matrixPage->FrameAs<TFmSendMtxPnl>()->RefreshTimer->Enabled());
    delete matrixPage;
    EXPECT_EQ(area->OnConstrainedResize.Count(), 0);
}

TEST_F(BusGridTest, TheLinkStateIsReadAtConstructionAndTakenBySetMode) {
    EXPECT_TRUE(frame->Offline);
    delete page;
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    // MakePage sets page, frame and grid anew and connects the event recorders again, so the old
    // pointers are replaced before use.
    MakePage();
    EXPECT_FALSE(frame->Offline);
    // The application's data still says online here, so the change shows that SetMode goes by its
    // argument.
    frame->SetMode(1);
    EXPECT_TRUE(frame->Offline);
    frame->SetMode(CONNECT_MODE_ONLINE);
    EXPECT_FALSE(frame->Offline);
}

TEST_F(BusGridTest, CtrlIsRecordedOnlyOfflineAfterAProcessedClick) {
    hvtest::KeyPress(grid, Qt::Key_Control);
    EXPECT_FALSE(frame->CtrlDown) << "no pair picked yet";
    hvtest::KeyRelease(grid, Qt::Key_Control);
    Click(7, 7);
    hvtest::KeyPress(grid, Qt::Key_Control);
    EXPECT_TRUE(frame->CtrlDown);
    hvtest::KeyRelease(grid, Qt::Key_Control);
    EXPECT_FALSE(frame->CtrlDown);

    // A pair is already picked by now, so the link state alone decides that Ctrl is ignored.
    frame->SetMode(CONNECT_MODE_ONLINE);
    hvtest::KeyPress(grid, Qt::Key_Control);
    EXPECT_FALSE(frame->CtrlDown) << "online Ctrl is not recorded";
    hvtest::KeyRelease(grid, Qt::Key_Control);
}

TEST_F(BusGridTest, AProcessedClickMovesTheHeaderHighlightToItsPairAndRow) {
    frame->SetMode(CONNECT_MODE_ONLINE);
    Click(12, 9);
    frame->STComboBox->OnExit = nullptr;
    frame->CancelEdit();
    // A click on either cell of a pair gives the switch column: level column 12 becomes 11, while
    // switch column 5 stays 5.
    EXPECT_EQ(frame->CurCol, 11);
    EXPECT_EQ(frame->CurRow, 9);
    Click(5, 20);
    EXPECT_EQ(frame->CurCol, 5);
    EXPECT_EQ(frame->CurRow, 20);
}

TEST_F(BusGridTest, ASourceWithoutADspRecordShowsNoSends) {
    // All sixteen switches are on in the channel's data, so a blank switch cell proves that the
    // record is not used once DspCh points to 200. The level cells fall back to "-", the same text
    // as for a level beyond the table.
    Dsp470OfCh(3).Assign.MixSwMask = 0xFFFF;
    hvtest::Cur470().ChStatus[3].DspCh = 200;
    Refill();
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(Cell(3 + 2 * k, 6), "") << k;
        EXPECT_EQ(Cell(4 + 2 * k, 6), "-") << k;
    }
}
