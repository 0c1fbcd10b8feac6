// The matrix send grid: its rows of inputs, oscillator and buses, the switch
// rule of stereo sources into linked matrix pairs, the pan columns, the
// hover texts, the blank last column, its scrolling, and the dots of
// switches on in rows one below the other.
#include <QImage>

#include "SendGridSupport.h"

using namespace sendtest;
using hvtest::Dsp470OfCh;

TEST_F(MtxGridTest, RowsHoldInputsTheOscillatorAndTheBuses) {
    struct Case {
        int row, ch;
        const char* number;
    };
    const Case cases[] = {{3, 0, "1"}, {34, 31, "32"}, {35, 66, ""}, {36, 48, "1"}, {51, 63, "16"}};
    for (const Case& c : cases) {
        EXPECT_EQ(frame->SourceChOfRow(c.row), c.ch) << c.row;
        EXPECT_EQ(Cell(1, c.row), c.number) << c.row;
    }
    EXPECT_EQ(frame->MtxChOfCol(3), 67);
    EXPECT_EQ(frame->MtxChOfCol(34), 82);
    Dsp470OfCh(50).Assign.MtxSwMask = 0x0040;
    Dsp470OfCh(50).Assign.MtxSendLevel[6] = 255;
    Refill();
    EXPECT_EQ(Cell(15, 38), kDot) << "BUS 3 to MATRIX 7";
    EXPECT_EQ(Cell(16, 38), "+10.0dB");
    Click(15, 38);
    EXPECT_EQ(events, (std::vector<Raised>{{"switch", 50, 6, 0}}));
}

// A dot is drawn larger than its cell's height would allow and reaches above
// the cell; each row draws it whole, also under a dot in the row below,
// which is drawn later: the cells of INPUT 1-3 hold as much of their dots
// as the one of INPUT 4, whose row below has no dot.
TEST_F(MtxGridTest, EachDotIsDrawnWholeAboveTheDotOfTheRowBelow) {
    for (int ch = 0; ch < 4; ++ch) Dsp470OfCh(ch).Assign.MtxSwMask = 0x0001;
    Refill();
    grid->Repaint();
    hvtest::Pump();
    const QImage shot = hvtest::Grab(grid);
    const auto cell = [&](int row) {
        const TRect r = grid->CellRect(3, row);
        return shot.copy(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    };
    // The dark pixels of a cell from its row `from` down.
    const auto dark = [](const QImage& c, int from) {
        int n = 0;
        for (int y = from; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) n += qGray(c.pixel(x, y)) < 80;
        return n;
    };
    const QImage last = cell(6);
    EXPECT_GT(dark(last, last.height() / 2), last.width()) << "the whole dot's lower half";
    // The dot below may tint a cell's lowest pixels; its dark ones are the dot's own.
    for (int row = 3; row <= 5; ++row) EXPECT_EQ(dark(cell(row), 0), dark(last, 0)) << "the dot of INPUT " << row - 2;
}

TEST_F(MtxGridTest, AStereoSourceIntoALinkedPairShowsItsOwnSideInBothColumns) {
    hvtest::MakeStereo470(0);                 // INPUT 1 and 2
    hvtest::MakeStereo470(67);                // MATRIX 1 and 2
    Dsp470OfCh(0).Assign.MtxSwMask = 0x0001;  // INPUT 1 to MATRIX 1
    Dsp470OfCh(1).Assign.MtxSwMask = 0x0002;  // INPUT 2 to MATRIX 2
    Dsp470OfCh(2).Assign.MtxSwMask = 0x0002;  // INPUT 3 (mono) to MATRIX 2
    Refill();
    EXPECT_EQ(Cell(3, 3), kDot);
    EXPECT_EQ(Cell(5, 3), kDot) << "the first row shows its switch to the first matrix twice";
    EXPECT_EQ(Cell(3, 4), kDot);
    EXPECT_EQ(Cell(5, 4), kDot) << "the second row its switch to the second matrix";
    EXPECT_EQ(Cell(3, 5), "");
    EXPECT_EQ(Cell(5, 5), kDot) << "a mono source shows each matrix's own switch";
}

TEST_F(MtxGridTest, ALinkedMatrixPairShowsThePanInItsSecondLevelColumn) {
    Dsp470OfCh(2).Assign.MtxSendLevel[1] = 0;
    Dsp470OfCh(2).Assign.MtxSendPan[0] = 13;
    Refill();
    EXPECT_EQ(Cell(6, 5), "inf");
    hvtest::MakeStereo470(67);
    Refill();
    EXPECT_TRUE(frame->IsPanCol(6));
    EXPECT_EQ(Cell(6, 5), "L3");
    Click(6, 5);
    EXPECT_TRUE(frame->ComboShown);
    EXPECT_EQ(frame->STComboBox->Items()->Count(), 33);
}

TEST_F(MtxGridTest, StereoRowsAreInputAndBusPairs) {
    hvtest::MakeStereo470(0);
    hvtest::MakeStereo470(48);
    EXPECT_TRUE(frame->IsStereoRow(4));
    EXPECT_TRUE(frame->IsStereoRow(37)) << "BUS 2";
    EXPECT_FALSE(frame->IsStereoRow(36));
    EXPECT_FALSE(frame->IsStereoRow(35));
}

TEST_F(MtxGridTest, HoverTextsOnlyOverSwitchCells) {
    struct Case {
        int col, row;
        const char* rowText;
        const char* colText;
    };
    const Case cases[] = {
        {15, 39, "ASSIGN\uFF1ABUS\uFF1A4", "MATRIX\uFF1A7"},
        {3, 3, "ASSIGN\uFF1AINPUT\uFF1A1", "MATRIX\uFF1A1"},
        {3, 35, "ASSIGN\uFF1AOSC", "MATRIX\uFF1A1"},
        {16, 39, "", ""},
        {2, 39, "", ""},
        {15, 2, "", ""},
    };
    hvtest::MouseMove(grid, 1, 1);
    for (const Case& c : cases) {
        frame->ScrollBarV->SetPosition(0);
        int pos = c.row > 39 ? 12 : 0;
        frame->ScrollBarVScroll(frame->ScrollBarV, pos ? scPageDown : scPageUp, pos);
        const int before = form->hovers;
        const TPoint p = Centre(c.col, c.row);
        hvtest::MouseMove(grid, p.X, p.Y);
        EXPECT_EQ(frame->PatchTypeName.ToUtf8(), c.rowText) << c.col << "," << c.row;
        EXPECT_EQ(frame->InputTypeName.ToUtf8(), c.colText) << c.col << "," << c.row;
        EXPECT_EQ(form->hovers, before + 1);
    }
}

TEST_F(MtxGridTest, TheLastColumnIsBlankAndNeverSelectable) {
    Refill();
    for (int r = 0; r < 52; ++r) EXPECT_EQ(Cell(35, r), "") << r;
    bool can = true;
    frame->GridInputGrpSelectCell(grid, 35, 5, can);
    EXPECT_FALSE(can);
    Click(8, 1);
    EXPECT_EQ(frame->SelCells.size(), 98u) << "columns 7 and 8, rows 3 to 51";
    EXPECT_EQ(frame->SelCells.count("35:5"), 0u);
}

TEST_F(MtxGridTest, TheScrollBarScrollsByItsCodes) {
    EXPECT_EQ(frame->ScrollPos, 0);
    EXPECT_EQ(grid->TopRow(), 3) << "rows 3 to 39 in view";
    struct Step {
        TScrollCode code;
        int pos;
        int scrollPos, topRow;
    };
    const Step steps[] = {
        {scPageDown, 4, 12, 15}, {scPageUp, 7, 0, 3},     {scLineDown, 1, 1, 4}, {scTrack, 5, 5, 8},
        {scLineUp, 4, 4, 7},     {scPosition, 9, 4, 7},   {scTop, 0, 4, 7},      {scBottom, 12, 4, 7},
        {scEndScroll, 2, 4, 7},  {scPageDown, 0, 12, 15},
    };
    for (const Step& s : steps) {
        int pos = s.pos;
        frame->ScrollBarVScroll(frame->ScrollBarV, s.code, pos);
        EXPECT_EQ(frame->ScrollPos, s.scrollPos) << static_cast<int>(s.code);
        EXPECT_EQ(grid->TopRow(), s.topRow) << static_cast<int>(s.code);
    }
}

TEST_F(MtxGridTest, AWheelStepAtTheEndStillSwallowsTheNextClickEvent) {
    int pos = 12;
    frame->ScrollBarV->SetPosition(12);
    frame->ScrollBarVScroll(frame->ScrollBarV, scPageDown, pos);
    bool handled = false;
    frame->GridInputGrpMouseWheelDown(grid, {}, TPoint(), handled);
    EXPECT_EQ(frame->ScrollPos, 12);
    EXPECT_EQ(grid->TopRow(), 15);
    EXPECT_TRUE(frame->WheelScrolled);
    frame->GridInputGrpClick(grid);
    EXPECT_FALSE(frame->ClickTimer->Enabled()) << "the click event after the wheel is ignored";
    EXPECT_FALSE(frame->WheelScrolled);

    frame->GridInputGrpMouseWheelUp(grid, {}, TPoint(), handled);
    EXPECT_EQ(frame->ScrollPos, 11);
    EXPECT_EQ(grid->TopRow(), 14);
    Click(3, 20);  // a press clears the flag first, so a real click goes through
    EXPECT_EQ(events.size(), 1u);
}

// The wheel turned over the grid while the level list is open (and has the
// focus): upwards it scrolls nothing here and leaves the list as it is;
// downwards it closes the list, commits the item chosen and scrolls. The
// list itself never steps.
TEST_F(MtxGridTest, TheWheelOverAnOpenListClosesItDownwardsAndNeverStepsIt) {
    Dsp470OfCh(0).Assign.MtxSendLevel[0] = 220;
    Refill();
    Click(4, 3);
    ASSERT_TRUE(frame->ComboShown);
    ASSERT_EQ(frame->STComboBox->Text().ToUtf8(), "+3dB");
    const TPoint over = Centre(10, 8);
    hvtest::Wheel(grid, over.X, over.Y, 120);
    EXPECT_TRUE(frame->ComboShown);
    EXPECT_EQ(frame->STComboBox->Text().ToUtf8(), "+3dB");
    EXPECT_EQ(frame->ScrollPos, 0);
    EXPECT_TRUE(events.empty());

    hvtest::Wheel(grid, over.X, over.Y, -120);
    EXPECT_FALSE(frame->ComboShown);
    EXPECT_EQ(events, (std::vector<Raised>{{"level", 0, 0, 220}})) << "the item chosen, +3dB";
    EXPECT_EQ(frame->ScrollPos, 1);
    EXPECT_EQ(grid->TopRow(), 4);
}

TEST_F(MtxGridTest, ScrollToRowLandsOnItsRowFromAnywhere) {
    const struct {
        USHORT n;
        int scrollPos, topRow;
    } steps[] = {{3, 3, 6}, {2, 2, 5}, {12, 12, 15}, {40, 12, 15}, {0, 0, 3}};
    for (const auto& s : steps) {
        frame->ScrollToRow(s.n);
        EXPECT_EQ(frame->ScrollPos, s.scrollPos) << s.n;
        EXPECT_EQ(frame->ScrollBarV->Position(), s.scrollPos) << s.n;
        EXPECT_EQ(grid->TopRow(), s.topRow) << s.n;
    }
}

TEST_F(MtxGridTest, AScrollStepEndsTheDragOfAPress) {
    const TPoint from = Centre(5, 6);
    hvtest::MousePress(grid, from.X, from.Y);
    hvtest::Pump();
    const int row = grid->Row(), col = grid->Col();
    int pos = 1;
    frame->ScrollBarVScroll(frame->ScrollBarV, scLineDown, pos);
    const TPoint to = Centre(9, 12);
    hvtest::MouseMoveHeld(grid, to.X, to.Y);
    hvtest::Pump();
    EXPECT_EQ(grid->Col(), col);
    EXPECT_EQ(grid->Row(), row) << "the button-up after the scroll message ended the press";
    hvtest::MouseRelease(grid, to.X, to.Y);
    hvtest::Pump();
}
