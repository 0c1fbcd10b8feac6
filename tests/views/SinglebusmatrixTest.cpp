// The single bus and matrix views of the HV680: the Type each panel gets for
// a table of channels, the kind combo and spin, the fixed names of TB/OSC,
// ANN and AIR, and the matrix view's DELAY sources.
#include <gtest/gtest.h>

#include "OldViewTest.h"

using namespace hvtest;

namespace {

// Loads channels into the single bus and matrix views and checks the panel Types, header texts and
// events that follow. A channel reaches a view either from outside, through Load, which reports no
// event, or through the view's own combo and spin handlers, which turn a position into a channel
// and report it. Both fixtures collect the reports in `events`, so a test can compare the exact
// sequence and see that a refused entry adds nothing. Committed names go into static tables shared
// by all views of a class, which the base fixture restores.
class OldSingleBusTest : public OldViewTest {
protected:
    // The handlers only note what the view reports and write nothing back into the records.
    TSingleBusPanel* Make() {
        auto* v = ShowSingle(new TSingleBusPanel(form));
        v->OnChNumChange = [this](IHvBase*, int ch) { events.push_back("ch " + std::to_string(ch)); };
        v->OnChNameChange = [this](IHvBase*, AnsiString name) { events.push_back("name " + Text(name)); };
        return v;
    }
    void Load(TSingleBusPanel* v, int ch) { v->SetBusChData(ch, Cur(), Meter()); }
};

TEST_F(OldSingleBusTest, PanelTypesByChannel) {
    struct Case {
        int ch;
        bool stereo, rev1, rev2;
        int gain, dyn, delay, tbosc, main;
        bool opt;
    };
    // `tbosc` is 4 for every channel but TB/OSC. On channel 64 it counts the reverb returns as
    // rev1 + 2 * rev2, giving 0 to 3, while channel 67 stays at 4 even with both on. `delay` is 2
    // for the mono bus 32 and 3 for the stereo bus 33 and for MAIN.
    const Case cases[] = {
        {32, false, false, false, 4, 2, 2, 4, 0, true},  {33, true, false, false, 4, 2, 3, 4, 0, true},
        {46, false, false, false, 4, 2, 3, 4, 1, true},  {47, false, false, false, 4, 2, 3, 4, 1, true},
        {64, false, false, false, 3, 0, 2, 0, 0, false}, {64, false, true, false, 3, 0, 2, 1, 0, false},
        {64, false, false, true, 3, 0, 2, 2, 0, false},  {64, false, true, true, 3, 0, 2, 3, 0, false},
        {65, false, false, false, 0, 0, 4, 4, 1, false}, {67, false, true, true, 0, 0, 4, 4, 1, false},
    };
    auto* v = Make();
    for (const Case& c : cases) {
        // A fresh image for each row keeps a stereo link or reverb switch of one row out of the
        // next; the view itself is reused, so a Type left over from the row before would show.
        MakeOldViewImage(1);
        if (c.stereo) MakeStereoOld(c.ch);
        SetReverbs(c.rev1, c.rev2);
        Load(v, c.ch);
        SCOPED_TRACE(c.ch);
        EXPECT_EQ(v->GainPanel->Type(), c.gain);
        EXPECT_FALSE(v->GainPanel->InsEnable());
        EXPECT_EQ(v->DynPanel->Type(), c.dyn);
        EXPECT_EQ(v->DlyPanel->Type(), c.delay);
        EXPECT_EQ(v->AuxTbPanel->Type(), c.tbosc);
        EXPECT_EQ(v->AssignPanel->Type(), c.main);
        EXPECT_EQ(v->OptSwitch->GetPanelVisible(), c.opt);
    }
}

TEST_F(OldSingleBusTest, MainSendOfAStereoOddBusIsTheRightAssign) {
    auto* v = Make();
    // Links channels 34 and 35, so 35 is the right half of a pair and 36 stays a mono bus.
    MakeStereoOld(34);
    Dsp(35).Assign.MainLAssign = 0;
    Dsp(35).Assign.MainRAssign = 1;
    Dsp(36).Assign.MainLAssign = 1;
    Dsp(36).Assign.MainRAssign = 0;
    Load(v, 35);
    // Channel 35 has only its right assign on and channel 36 only its left, yet both switches are
    // lit: the right half reads MainRAssign, the mono bus MainLAssign.
    EXPECT_TRUE(v->AssignPanel->MainSwitch->BtnState());
    Load(v, 36);
    EXPECT_TRUE(v->AssignPanel->MainSwitch->BtnState());
    // With the two assigns swapped the switch goes dark, so the left assign does not count for the
    // right half of a pair.
    Dsp(35).Assign.MainRAssign = 0;
    Dsp(35).Assign.MainLAssign = 1;
    Load(v, 35);
    EXPECT_FALSE(v->AssignPanel->MainSwitch->BtnState());
}

TEST_F(OldSingleBusTest, HeaderOfEachKind) {
    auto* v = Make();
    struct Case {
        int ch, pos, kind;
        const char* text;
        const char* name;
    };
    // The spin runs over one flat list from 1 to 19: buses 32 to 45 at channel - 31, then MAIN at
    // 15, AIR L and R at 16 and 17, ANN at 18 and TB/OSC at 19. The order differs from that of the
    // channel numbers, as 66 and 67 come before 65 and 64.
    for (const Case& c : {Case{32, 1, 0, "1", "BUS 1"}, Case{45, 14, 0, "14", "BUS14"},
                          Case{46, 15, 1, "L,R", "MAIN LR"}, Case{66, 16, 2, "L", "AIR"}, Case{67, 17, 2, "R", "AIR"},
                          Case{65, 18, 3, "-", "ANN"}, Case{64, 19, 4, "-", "TB/OSC"}}) {
        Load(v, c.ch);
        SCOPED_TRACE(c.ch);
        EXPECT_EQ(v->KindChNum, c.pos);
        EXPECT_EQ(v->ChSpin->Position(), c.pos);
        EXPECT_EQ(v->ChKindCombo->GetItemIndex(), c.kind);
        EXPECT_EQ(Text(v->ChSpin->Editstr()), c.text);
        EXPECT_EQ(Text(v->ChNameLabel), c.name);
    }
    EXPECT_EQ(v->ChKindCombo->GetItems()->Strings(1).ToUtf8(), "MAIN L\u30FBR");
}

TEST_F(OldSingleBusTest, AnnounceChosenByTheComboHasAFixedName) {
    auto* v = Make();
    Load(v, 32);
    v->ChKindCombo->SetItemIndex(3);
    // The test calls the handler itself after setting the item, in place of a user's choice.
    v->OnChKindComboChange(v->ChKindCombo);
    EXPECT_EQ(v->ChNum(), 65);
    EXPECT_EQ(v->ChSpin->Position(), 18);
    EXPECT_EQ(Text(v->ChSpin->Editstr()), "-");
    EXPECT_EQ(Text(v->ChNameLabel), "ANN");
    EXPECT_FALSE(v->OptSwitch->GetPanelVisible());
    MouseDoubleClick(v->ChNameLabel, 20, 8);
    EXPECT_FALSE(v->ChNameEditing());
    // One event in all: neither the first Load nor the double click on the fixed name reports
    // anything.
    EXPECT_EQ(events, (std::vector<std::string>{"ch 65"}));
}

TEST_F(OldSingleBusTest, SpinFollowsTheFlatListAndTypedNumbersOnlyChooseBuses) {
    auto* v = Make();
    Load(v, 32);
    v->SpinPosChange(v->ChSpin, 15);
    EXPECT_EQ(v->ChNum(), 46);
    EXPECT_EQ(v->KindIndex, 1);
    v->SpinPosChange(v->ChSpin, 17);
    EXPECT_EQ(v->ChNum(), 67);
    v->ChSpin->SetPosition(3);  // typing while AIR is shown is refused
    v->OnEditChNumChange(v->ChSpin);
    EXPECT_EQ(v->ChNum(), 67);
    EXPECT_EQ(v->ChSpin->Position(), 17);
    Load(v, 33);
    // A typed number is a bus number, so 9 leads to channel 31 + 9 = 40.
    v->ChSpin->SetPosition(9);
    v->OnEditChNumChange(v->ChSpin);
    EXPECT_EQ(v->ChNum(), 40);
    // The refused entry on the AIR page put the spin back to 17 and left no event.
    EXPECT_EQ(events, (std::vector<std::string>{"ch 46", "ch 67", "ch 40"}));
}

TEST_F(OldSingleBusTest, MainNameGoesToTheMainEntry) {
    auto* v = Make();
    Load(v, 46);
    MouseDoubleClick(v->ChNameLabel, 20, 8);
    ASSERT_TRUE(v->ChNameEditing());
    v->ChNameEdit->SetText("PA");
    KeyClick(form, Qt::Key_Return, "\r");
    // The 14 buses fill entries 0 to 13 of the table, so MAIN is entry 14. Entry 0 is checked too,
    // as a wrong index could land there.
    EXPECT_STREQ(TSingleBusPanel::Hv680BusNames[14], "PA");
    EXPECT_STREQ(TSingleBusPanel::Hv680BusNames[0], "BUS 1");
    EXPECT_EQ(Text(v->ChNameLabel), "PA");
    EXPECT_EQ(events, (std::vector<std::string>{"name PA"}));
}

TEST_F(OldSingleBusTest, SetChNameKeepsTheFixedNames) {
    SetChNameOld(33, "MON2");
    SetChNameOld(46, "LR");
    SetChNameOld(65, "XXX");
    auto* v = Make();
    v->SetChName(&Cur());
    EXPECT_STREQ(TSingleBusPanel::Hv680BusNames[1], "MON2");
    EXPECT_STREQ(TSingleBusPanel::Hv680BusNames[14], "LR");
    // ANN is entry 17, one below its spin position 18; the name in the data is ignored for it.
    EXPECT_STREQ(TSingleBusPanel::Hv680BusNames[17], "ANN");
}

TEST_F(OldSingleBusTest, LockDisablesTheKindCombo) {
    auto* v = Make();
    v->SetLocked(1);
    EXPECT_FALSE(v->ChKindCombo->Enabled());
    EXPECT_TRUE(v->ChSpin->GetLocked());
    v->SetLocked(0);
    EXPECT_TRUE(v->ChKindCombo->Enabled());
}

// Holds one matrix view per test. The delay sources are cleared before the view is made, so no
// matrix is a delay source until a test says so.
class OldSingleMatrixTest : public OldViewTest {
protected:
    void SetUp() override {
        OldViewTest::SetUp();
        std::memset(Sys2().DelaySource, 255, sizeof Sys2().DelaySource);
        view = ShowSingle(new TSingleMatrixPanel(form));
        view->OnChNumChange = [this](IHvBase*, int ch) { events.push_back("ch " + std::to_string(ch)); };
    }
    void Load(int ch) { view->SetMatrixChData(ch, Cur(), Meter(), Sys2()); }
    TSingleMatrixPanel* view = nullptr;
};

TEST_F(OldSingleMatrixTest, DelayTypeFollowsTheDelaySourcesAndDynamicsIsAlwaysType4) {
    Load(50);
    EXPECT_EQ(view->DlyPanel->Type(), 4);
    EXPECT_EQ(view->DynPanel->Type(), 4);
    // Once a delay source names channel 50, the DELAY panel of that matrix changes from Type 4 to
    // Type 0.
    Sys2().DelaySource[9] = 50;
    Load(50);
    EXPECT_EQ(view->DlyPanel->Type(), 0);
    // With the source still in place, these two bytes of the current record move the panel on from
    // Type 0 to Type 1.
    SetCurByte(19210, 1);
    SetCurByte(19274, 1);
    Load(50);
    EXPECT_EQ(view->DlyPanel->Type(), 1);
    EXPECT_EQ(view->DynPanel->Type(), 4);
    EXPECT_EQ(view->MatrixPanel->ChNumber(), 50);
    EXPECT_EQ(view->AssignPanel->Type(), 1) << "set once when the window was made";
    EXPECT_FALSE(view->AssignPanel->MainSwitch->BtnState());
}

TEST_F(OldSingleMatrixTest, TypedNumbersAbove16AreRefused) {
    Load(48);
    EXPECT_EQ(Text(view->ChNameLabel), "MT 1");
    EXPECT_TRUE(view->ChKindLabel->Visible());
    EXPECT_EQ(Text(view->ChKindLabel), "Matrix Ch.");
    // Matrix positions start at 1 for channel 48, so position 10 is channel 57.
    view->SpinPosChange(view->ChSpin, 10);
    EXPECT_EQ(view->ChNum(), 57);
    EXPECT_EQ(Text(view->ChNameLabel), "MT10");
    // 16 is the last number accepted, which is channel 63; 17 fails the check.
    EXPECT_FALSE(view->ChTextCheck(17));
    view->ChSpin->SetPosition(16);
    view->OnEditChNumChange(view->ChSpin);
    EXPECT_EQ(view->ChNum(), 63);
    EXPECT_EQ(events, (std::vector<std::string>{"ch 57", "ch 63"}));
}

TEST_F(OldSingleMatrixTest, NameCommitAndNamesFromTheData) {
    SetChNameOld(49, "ZONE2");
    view->SetChName(&Cur());
    Load(49);
    EXPECT_EQ(Text(view->ChNameLabel), "ZONE2");
    MouseDoubleClick(view->ChNameLabel, 20, 8);
    view->ChNameEdit->SetText("HALL");
    // Leaving the edit commits the name just as Enter does, and closes the edit. Channel 49 is
    // entry 49 - 48 = 1 of the table.
    view->ChNameEdit->OnExit(view->ChNameEdit);  // the focus left the edit
    EXPECT_STREQ(TSingleMatrixPanel::Hv680MatrixNames[1], "HALL");
    EXPECT_FALSE(view->ChNameEdit->Visible());
}

}  // namespace
