// The output patch grid on its page: routing dots, delay switches, delay and
// gain texts from the data; which event each press and key raises; the
// delay panel and the gain list; the right that blocks editing; the hover
// text the main window reads.
#include <string>
#include <vector>

#include "Delayconv.h"
#include "Hv470outputpatchpanel.h"
#include "Outpatchpnl.h"
#include "PatchGridSupport.h"

using namespace patchtest;

namespace {

// One raise of either event: "R port code on" or "P port param value selected".
using Log = std::vector<std::string>;

class OutPatchTest : public PatchGridTest {
protected:
    void Make() {
        page = ShowPage<TFmHV470OutputPatchPanel>();
        page->MainForm = main;
        f = page->FrameAs<TFmOutPatchPnl>();
        ASSERT_NE(f, nullptr);
        g = f->GridOutputGrp;
        f->OnInputGrpChange = [this](USHORT port, USHORT code, BOOL on) {
            raised.push_back("R " + std::to_string(port) + " " + std::to_string(code) + " " + std::to_string(on != 0));
        };
        f->OnParamGrpChange = [this](WORD port, WORD param, DWORD value, bool selected) {
            raised.push_back("P " + std::to_string(port) + " " + std::to_string(param) + " " + std::to_string(value) +
                             " " + std::to_string(selected));
        };
    }
    std::string Cell(int col, int row) const { return g->Cells(col, row).ToUtf8(); }
    // A pick from the open gain list: the list closes and the box keeps the focus.
    void Pick(int index) {
        f->ComboBoxGain->SetDroppedDown(false);
        f->ComboBoxGain->SetFocus();
        hvtest::Pump();
        if (index >= 0) f->ComboBoxGain->SetItemIndex(index);
    }
    static GST_CMN_PATCH_UNIT_DATA_HV470& Unit() { return hvtest::Cur470().PatchUnit; }
    TFmHV470OutputPatchPanel* page = nullptr;
    TFmOutPatchPnl* f = nullptr;
    TStringGrid* g = nullptr;
    Log raised;
};

TEST_F(OutPatchTest, TheFillShowsRoutingSwitchesDelaysAndGainsOfEachOutputRow) {
    auto& u = Unit();
    u.OutputPatch[0] = 67;    // output 1 from MATRIX 1
    u.OutputPatch[11] = 63;   // output 12 from BUS 16
    u.OutputPatch[16] = 205;  // output 17 (USB L) from AEC REF 2
    u.OutputPatch[33] = 48;   // output 34 (Dante 16) from BUS 1
    u.OutputPatch[2] = 99;    // no source of the grid
    u.OutputPatch[12] = 70;   // output 13 has no row
    u.ParamPatch[4].Source = 1;
    u.ParamPatch[0].Value = 48000;
    u.ParamPatch[16].Value = 960000;
    u.ParamPatch[17].Value = 100;
    u.ParamPatchSel[0] = 72;
    u.ParamPatchSel[1] = 0;
    u.ParamPatchSel[2] = 120;
    u.ParamPatchSel[3] = 200;  // beyond the gain table
    u.ParamPatchSel[4] = 71;
    hvtest::Cur470().Settings.LcdDelayUnit = 0;
    Make();
    EXPECT_EQ(Dots(g, 3, 37, 2, 31), (std::vector<std::string>{"3:2", "37:6", "34:13", "36:14", "19:31"}));
    const std::string ms0 = std::string(DelayLevelToText2(48000).c_str()) + "ms";
    const std::string usb = std::string(DelayLevelToText2(960000).c_str()) + "ms";
    const struct {
        int col, row;
        std::string text;
    } cells[] = {
        {38, 2, ms0}, {38, 14, usb},     {38, 15, usb},    {39, 2, "0.0dB"}, {39, 3, "-36.0dB"}, {39, 4, "24.0dB"},
        {39, 5, ""},  {39, 6, "-0.5dB"}, {0, 16, "Dante"}, {2, 31, "16"},    {36, 0, "AECREF"},  {37, 1, "ON"},
    };
    for (const auto& c : cells) EXPECT_EQ(Cell(c.col, c.row), c.text) << c.col << ":" << c.row;

    // The unit byte chooses the delay text; an unknown unit shows none.
    hvtest::Cur470().Settings.LcdDelayUnit = 1;
    page->Refresh();
    EXPECT_EQ(Cell(38, 2), std::string(DelayLevelToText4(48000).c_str()) + "m");
    hvtest::Cur470().Settings.LcdDelayUnit = 2;
    page->Refresh();
    EXPECT_EQ(Cell(38, 2), std::string(DelayLevelToText5(48000).c_str()) + "f");
    hvtest::Cur470().Settings.LcdDelayUnit = 3;
    page->Refresh();
    EXPECT_EQ(Cell(38, 2), "");
}

TEST_F(OutPatchTest, PressesRemoveADotAtOnceButLeaveANewSourceToTheData) {
    Unit().OutputPatch[0] = 67;
    Unit().ParamPatch[5].Source = 1;
    Make();
    const struct {
        int col, row;
        Log events;
        bool dotAfter;
    } cases[] = {
        {3, 2, {"R 0 67 0"}, false},     // the dot of output 1 goes
        {20, 13, {"R 11 49 1"}, false},  // BUS 2 to output 12: shown once stored
        {35, 31, {"R 33 204 1"}, false},
        {37, 7, {"P 5 0 0 0"}, false},   // the delay switch of output 6 off
        {37, 8, {"P 6 0 1 1"}, true},    // and of output 7 on, at once
        {37, 15, {"P 17 0 1 1"}, true},  // the USB switches stay apart
        {45, 9, {}, false},              // a spare column
        {1, 9, {}, false},               // a label
    };
    for (const auto& c : cases) {
        raised.clear();
        ClickCell(g, c.col, c.row);
        EXPECT_EQ(raised, c.events) << c.col << ":" << c.row;
        if (c.col >= 3) {
            EXPECT_EQ(!g->Cells(c.col, c.row).IsEmpty(), c.dotAfter) << c.col << ":" << c.row;
        }
    }
}

TEST_F(OutPatchTest, EnterTogglesAndDeleteClearsRoutingAndSwitchCells) {
    Unit().ParamPatch[1].Source = 1;
    Make();
    const struct {
        int col, row;
        Qt::Key key;
        Log events;
    } cases[] = {
        {10, 3, Qt::Key_Return, {"R 1 74 1"}},
        {10, 3, Qt::Key_Return, {"R 1 74 0"}},
        {10, 3, Qt::Key_Delete, {}},
        {37, 3, Qt::Key_Delete, {"P 1 0 0 0"}},
        {37, 3, Qt::Key_Return, {"P 1 0 1 1"}},
        {38, 3, Qt::Key_Return, {}},
        {39, 3, Qt::Key_Delete, {}},
    };
    for (const auto& c : cases) {
        raised.clear();
        KeyOnCell(g, c.col, c.row, c.key);
        EXPECT_EQ(raised, c.events) << c.col << ":" << c.row << " key " << c.key;
    }
    EXPECT_FALSE(f->DelayShown);
    EXPECT_FALSE(f->ComboShown);
}

TEST_F(OutPatchTest, TheGainListOffersTheGainsAndCommitsAChosenOne) {
    Unit().ParamPatchSel[2] = 80;
    Make();
    ClickCell(g, 39, 4);
    ASSERT_TRUE(f->ComboShown);
    TComboBox* box = f->ComboBoxGain;
    ASSERT_EQ(box->Items()->Count(), 121);
    EXPECT_EQ(box->Items()->Strings(0).ToUtf8(), "24.0dB");
    EXPECT_EQ(box->Items()->Strings(120).ToUtf8(), "-36.0dB");
    EXPECT_EQ(box->ItemIndex(), 40) << "the cell's gain, 4.0dB";
    Pick(48);  // "0.0dB"
    char16_t enter = u'\r';
    f->ComboBoxKeyPress(box, enter);
    hvtest::Pump();
    EXPECT_EQ(raised, (Log{"P 2 2 72 1"}));
    EXPECT_EQ(Cell(39, 4), "0.0dB");
    EXPECT_FALSE(box->Visible());
    EXPECT_FALSE(f->ComboShown);

    // Escape closes the list and commits nothing.
    raised.clear();
    ClickCell(g, 39, 5);
    ASSERT_TRUE(f->ComboShown);
    Pick(0);
    char16_t esc = 27;
    f->ComboBoxKeyPress(box, esc);
    hvtest::Pump();
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(box->Visible());

    // A text that names no gain changes nothing and raises nothing.
    ClickCell(g, 39, 6);
    Pick(-1);
    box->SetText("loud");
    f->ComboBoxKeyPress(box, enter);
    hvtest::Pump();
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(Cell(39, 6), "-36.0dB");

    // A cell without a gain text (a level beyond the table) offers the first item.
    Unit().ParamPatchSel[6] = 121;
    page->Refresh();
    ClickCell(g, 39, 8);
    ASSERT_TRUE(f->ComboShown);
    EXPECT_EQ(box->ItemIndex(), 0);
    f->CancelEdit();

    // The USB pair's gain goes to both outputs and both rows.
    ClickCell(g, 39, 15);
    Pick(100);
    f->ComboBoxKeyPress(box, enter);
    hvtest::Pump();
    EXPECT_EQ(raised, (Log{"P 16 2 20 1", "P 17 2 20 1"}));
    EXPECT_EQ(Cell(39, 14), "-26.0dB");
    EXPECT_EQ(Cell(39, 15), "-26.0dB");
}

TEST_F(OutPatchTest, WhileTheGainListIsOpenAPressOnlyClosesItAndAnUnchangedListCommitsNothing) {
    Unit().ParamPatchSel[0] = 72;
    Unit().OutputPatch[3] = 67;
    Make();
    // Left with the cell's own gain: nothing happens, the list even stays.
    ClickCell(g, 39, 2);
    ASSERT_TRUE(f->ComboShown);
    Pick(48);
    f->OnComboBoxGainExit(f->ComboBoxGain);
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(f->ComboBoxGain->Visible());
    // A press on a routing dot only closes the list; the second acts.
    ClickCell(g, 3, 5);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(f->ComboShown);
    EXPECT_FALSE(f->ComboBoxGain->Visible());
    EXPECT_EQ(Cell(3, 5), "\u25CF");
    ClickCell(g, 3, 5);
    EXPECT_EQ(raised, (Log{"R 3 67 0"}));
}

TEST_F(OutPatchTest, TheDelayPanelEditsBothUsbOutputsAndWritesItsTextOnClosing) {
    Unit().ParamPatch[16].Value = 4800;
    Make();
    ClickCell(g, 38, 15);
    ASSERT_TRUE(f->DelayShown);
    EXPECT_TRUE(f->DelayPanel->Visible());
    EXPECT_EQ(f->DelayPanel->KnobEx[0]->KnobPos(), 4800) << "output 17's delay";
    EXPECT_EQ(f->DelayPanel->Top(), g->CellRect(38, 14).Top + 23);
    EXPECT_EQ(f->DelayPanel->Left(), g->CellRect(38, 15).Left + 6);
    TKnobEditEx* knob = f->DelayPanel->KnobEx[0];
    knob->SetKnobPos(96000);
    knob->OnKnobChange(knob, 96000);
    EXPECT_EQ(raised, (Log{"P 16 1 96000 1", "P 17 1 96000 1"}));
    EXPECT_EQ(Cell(38, 14), std::string(DelayLevelToText2(4800).c_str()) + "ms") << "unchanged while open";

    // The next press only closes the panel, with the new text in both rows.
    raised.clear();
    ClickCell(g, 10, 20);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(f->DelayShown);
    EXPECT_FALSE(f->DelayPanel->Visible());
    const std::string text = std::string(DelayLevelToText2(96000).c_str()) + "ms";
    EXPECT_EQ(Cell(38, 14), text);
    EXPECT_EQ(Cell(38, 15), text);

    // Another row edits its own output; near the bottom the panel stays inside the grid.
    ClickCell(g, 38, 31);
    knob->SetKnobPos(200);
    knob->OnKnobChange(knob, 200);
    EXPECT_EQ(raised, (Log{"P 33 1 200 1"}));
    EXPECT_LE(f->DelayPanel->Top() + f->DelayPanel->Height(), g->Height());
}

TEST_F(OutPatchTest, WithoutTheRightNothingIsEditedButTheHoverStillWorks) {
    Unit().OutputPatch[0] = 67;
    DenyPatchRights();
    Make();
    EXPECT_FALSE(f->Permitted);
    ClickCell(g, 3, 2);
    ClickCell(g, 37, 2);
    ClickCell(g, 39, 2);
    KeyOnCell(g, 5, 5, Qt::Key_Return);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(f->ComboShown);
    EXPECT_EQ(Dots(g, 3, 37, 2, 31), (std::vector<std::string>{"3:2"}));
    HoverCell(g, 3, 2);
    EXPECT_EQ(f->StatusStr.ToUtf8(), "PATCH : MATRIX:1 -> Analog(MONO)-1");
}

TEST_F(OutPatchTest, ARightWithdrawnWhileAnEditorIsOpenClosesItWithoutACommit) {
    Make();
    const struct {
        int col;
        bool list;
    } editors[] = {{39, true}, {38, false}};
    for (const auto& e : editors) {
        GetAppData()->ConnectMode = 1;
        hvtest::Cur470().Settings.UserLevel = 0;
        f->UpdatePermit();
        ASSERT_TRUE(f->Permitted);
        ClickCell(g, e.col, 3);
        ASSERT_TRUE(e.list ? f->ComboShown : f->DelayShown);
        if (e.list) Pick(0);
        raised.clear();
        DenyPatchRights();
        f->UpdatePermit();
        EXPECT_FALSE(f->ComboShown || f->DelayShown) << e.col;
        EXPECT_FALSE(f->ComboBoxGain->Visible() || f->DelayPanel->Visible()) << e.col;
        hvtest::Pump();
        EXPECT_TRUE(raised.empty()) << e.col;
        EXPECT_EQ(Cell(39, 3), "-36.0dB");
    }
}

TEST_F(OutPatchTest, TheHoverTextIsSetBeforeTheMainWindowIsTold) {
    Unit().ParamPatch[0].Source = 1;
    Unit().ParamPatchSel[0] = 92;
    Make();
    std::vector<std::string> seen;
    main->seen = [&](LPARAM lp) { seen.push_back(std::to_string(lp) + " " + f->StatusStr.ToUtf8()); };
    const std::string delay = std::string(DelayLevelToText2(0).c_str()) + "ms";
    const struct {
        int col, row;
        std::string told;
    } cases[] = {
        {20, 13, "2 PATCH : BUS 2 -> Analog(ST)-2R"},
        {3, 2, "2 PATCH : MATRIX:1 -> Analog(MONO)-1"},
        {36, 14, "2 PATCH : AECREF:2 -> USB(ST)-L"},
        {34, 31, "2 PATCH : BUS 16 -> Dante-16"},
        {38, 2, "2 Analog(MONO)-1 : Delay ON " + delay + ", Gain:10.0dB"},
        {37, 3, "2 Analog(MONO)-2 : Delay OFF " + delay + ", Gain:-36.0dB"},
        {1, 5, "2 "},
        {45, 5, "2 "},
        {20, 1, "2 "},
    };
    for (const auto& c : cases) {
        seen.clear();
        HoverCell(g, c.col, c.row);
        ASSERT_FALSE(seen.empty()) << c.col << ":" << c.row;
        EXPECT_EQ(seen.back(), c.told) << c.col << ":" << c.row;
    }
    EXPECT_TRUE(f->PatchTypeName.IsEmpty());
    EXPECT_TRUE(f->OutputTypeName.IsEmpty());
}

TEST_F(OutPatchTest, TheMappingsOfRowsAndColumns) {
    const struct {
        int arg, sourceToCol, colToSource, outputToRow, rowToOutput;
    } rows[] = {
        {0, 0, 0, 0, 0},     {1, 0, 0, 2, 0},     {2, 0, 0, 3, 1},    {3, 0, 67, 4, 2},    {12, 0, 76, 13, 11},
        {13, 0, 77, 0, 12},  {14, 0, 78, 0, 17},  {16, 0, 80, 0, 19}, {17, 0, 81, 14, 20}, {18, 0, 82, 15, 21},
        {19, 0, 48, 16, 22}, {31, 0, 60, 28, 34}, {32, 0, 61, 29, 0}, {34, 0, 63, 31, 0},  {35, 0, 204, 0, 0},
        {36, 0, 205, 0, 0},  {37, 0, 0, 0, 0},    {48, 19, 0, 0, 0},  {63, 34, 0, 0, 0},   {67, 3, 0, 0, 0},
        {82, 18, 0, 0, 0},   {204, 35, 0, 0, 0},  {205, 36, 0, 0, 0}, {255, 0, 0, 0, 0},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(TFmOutPatchPnl::SourceToCol(r.arg), r.sourceToCol) << r.arg;
        EXPECT_EQ(TFmOutPatchPnl::ColToSource(r.arg), r.colToSource) << r.arg;
        EXPECT_EQ(TFmOutPatchPnl::OutputToRow(r.arg), r.outputToRow) << r.arg;
        EXPECT_EQ(TFmOutPatchPnl::RowToOutput(r.arg), r.rowToOutput) << r.arg;
    }
}

}  // namespace
