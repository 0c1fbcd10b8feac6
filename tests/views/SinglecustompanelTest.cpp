// The single custom view of the HV680: borrowing the three single views,
// showing the one that fits the channel with this view's header, giving
// them back, and the header texts of every kind of channel.
#include <gtest/gtest.h>

#include "OldViewTest.h"

using namespace hvtest;

namespace {

// Lends an input, a bus and a matrix view to a custom view and follows who owns the header and
// which view is on show. InitPanel only makes the views known; they move into the custom view when
// it becomes visible, and DetachPanel moves them back to the form. In between, SetChData picks the
// view for the channel, puts the custom view's header on it and parks the other two. The spin
// counts slots of the custom layer set in SetUp, not channels. The last tests delete either side
// first, which both sides must survive.
class OldSingleCustomTest : public OldViewTest {
protected:
    // The layer puts channels 0, 3, 33, 50, 46, 64, 65 and 66 in slots 0 to 7; the tests rely on
    // these places for the spin positions.
    void SetUp() override {
        OldViewTest::SetUp();
        std::memset(Sys2().DelaySource, 255, sizeof Sys2().DelaySource);
        SetCustomLayerOld({0, 3, 33, 50, 46, 64, 65, 66});
        // As the main window makes them: each single view hidden in the client area.
        input = Hidden(new TSingleInputPanel(form));
        bus = Hidden(new TSingleBusPanel(form));
        matrix = Hidden(new TSingleMatrixPanel(form));
        custom = Hidden(new TSingleCustomPanel(form));
        custom->InitPanel(input, bus, matrix);
        custom->OnChNameChange = [this](IHvBase*, AnsiString name) { events.push_back("name " + Text(name)); };
    }
    void Load(int ch) { custom->SetChData(ch, Cur(), Meter(), Sys(), Sys2()); }
    // The channel is set while the page is still hidden, so making it visible borrows the views
    // and loads that channel in one step.
    void ShowPage(int ch) {
        Load(ch);
        custom->SetVisible(true);
        Pump();
    }

    TSingleInputPanel* input = nullptr;
    TSingleBusPanel* bus = nullptr;
    TSingleMatrixPanel* matrix = nullptr;
    TSingleCustomPanel* custom = nullptr;
};

TEST_F(OldSingleCustomTest, ShowingBorrowsTheViewsAndShowsTheOneOfTheChannel) {
    ShowPage(3);
    for (TOldSingleView* v : std::initializer_list<TOldSingleView*>{input, bus, matrix}) {
        EXPECT_EQ(v->Parent(), custom);
        EXPECT_EQ(v->ChSpin->Parent(), nullptr) << "its own header is away";
        EXPECT_EQ(v->OptSwitch->Parent(), nullptr);
    }
    EXPECT_TRUE(input->Visible());
    EXPECT_EQ(input->Left(), 0);
    EXPECT_EQ(input->ChNum(), 3);
    EXPECT_EQ(custom->ActPnl, input);
    EXPECT_EQ(custom->ChSpin->Parent(), input);
    EXPECT_EQ(custom->ChNameLabel->Parent(), input);
    // The name edit stays on the custom view itself, while the spin and the label move onto the
    // shown view.
    EXPECT_EQ(custom->ChNameEdit->Parent(), custom);
    for (TOldSingleView* v : std::initializer_list<TOldSingleView*>{bus, matrix}) {
        EXPECT_FALSE(v->Visible());
        // The parked views lie just beyond the right edge of the custom view, in addition to being
        // hidden.
        EXPECT_EQ(v->Left(), custom->Width() + 1);
    }
    EXPECT_EQ(Text(custom->ChKindLabel), "Input Ch.");
    EXPECT_EQ(custom->ChSpin->Position(), 1);
    EXPECT_EQ(Text(custom->ChSpin->Editstr()), "4");
    EXPECT_EQ(Text(custom->ChNameLabel), "C3");
}

TEST_F(OldSingleCustomTest, EachKindGoesToItsView) {
    ShowPage(3);
    struct Case {
        int ch;
        TOldSingleView* shown;
        const char* kind;
        const char* spin;
        int slot;
    };
    // `spin` is the number within the kind and `slot` the place in the layer: channel 50 is matrix
    // 50 - 47 = 3 and also sits in slot 3, while channel 0 reads "1" in slot 0.
    for (const Case& c :
         {Case{33, bus, "Bus Ch.", "2", 2}, Case{50, matrix, "Matrix Ch.", "3", 3}, Case{66, bus, "Air Mic", "L", 7},
          Case{65, bus, "Announce", "-", 6}, Case{0, input, "Input Ch.", "1", 0}}) {
        Load(c.ch);
        SCOPED_TRACE(c.ch);
        EXPECT_TRUE(c.shown->Visible());
        EXPECT_EQ(c.shown->Left(), 0);
        EXPECT_EQ(custom->ActPnl, c.shown);
        EXPECT_EQ(c.shown->ChNum(), c.ch);
        EXPECT_EQ(Text(custom->ChKindLabel), c.kind);
        EXPECT_EQ(Text(custom->ChSpin->Editstr()), c.spin);
        EXPECT_EQ(custom->ChSpin->Position(), c.slot);
        // The three flags add up to 1 only if the view shown before has been hidden.
        int shownCount = input->Visible() + bus->Visible() + matrix->Visible();
        EXPECT_EQ(shownCount, 1);
    }
    // The loop ended on channel 0, so the input view is the one shown at this point.
    EXPECT_EQ(custom->GetEqPanel(), input->EqPanel);
    Load(50);
    EXPECT_EQ(custom->GetEqPanel(), matrix->EqPanel);
    Load(65);
    EXPECT_EQ(custom->GetEqPanel(), bus->EqPanel);
}

TEST_F(OldSingleCustomTest, ChannelsWithoutAViewShowErrOverTheLastView) {
    ShowPage(3);
    Load(46);
    EXPECT_EQ(custom->ActPnl, input);
    EXPECT_EQ(input->ChNum(), 3) << "no view loads MAIN L/R";
    EXPECT_EQ(Text(custom->ChKindLabel), "(ERR)");
    EXPECT_EQ(Text(custom->ChSpin->Editstr()), "L,R");
    Load(64);
    EXPECT_EQ(Text(custom->ChKindLabel), "(ERR)");
    EXPECT_EQ(Text(custom->ChSpin->Editstr()), "-");
    // The custom view takes the channel as its own although no borrowed view was loaded with it.
    EXPECT_EQ(custom->GetCH(), 64);
}

TEST_F(OldSingleCustomTest, ChannelOutsideTheLayoutKeepsTheChannelShown) {
    ShowPage(33);
    // A number outside the range is refused as a whole: neither the header's channel nor the shown
    // view's changes.
    Load(300);
    EXPECT_EQ(custom->GetCH(), 33);
    EXPECT_EQ(bus->ChNum(), 33);
    Load(-1);
    EXPECT_EQ(custom->GetCH(), 33);
}

TEST_F(OldSingleCustomTest, BothChannelsOfAStereoPairFindTheSlotOfEither) {
    // Of the pair 2 and 3 only channel 2 is in the layer, in slot 5, so channel 3 can be found
    // only through its partner. Channel 4 is neither in the layer nor linked to a channel in it
    // and gives -1.
    SetCustomLayerOld({40, 41, 42, 43, 44, 2});
    MakeStereoOld(2);
    ShowPage(2);
    EXPECT_EQ(custom->GetCustomIdx(2), 5);
    EXPECT_EQ(custom->GetCustomIdx(3), 5);
    EXPECT_EQ(custom->GetCustomIdx(4), -1);
    Load(3);
    EXPECT_EQ(custom->ChSpin->Position(), 5);
    EXPECT_EQ(custom->GetCh(5), 2);
    // A slot number past the layer gives 255, the value that also marks an empty slot.
    EXPECT_EQ(custom->GetCh(32), 255);
}

TEST_F(OldSingleCustomTest, AnnAndAirKeepTheirNamesTbOscAndMatricesTakeOne) {
    ShowPage(65);
    MouseDoubleClick(custom->ChNameLabel, 20, 8);
    EXPECT_FALSE(custom->ChNameEditing()) << "ANN";
    Load(67);
    MouseDoubleClick(custom->ChNameLabel, 20, 8);
    EXPECT_FALSE(custom->ChNameEditing()) << "AIR";
    Load(50);
    MouseDoubleClick(custom->ChNameLabel, 20, 8);
    ASSERT_TRUE(custom->ChNameEditing());
    EXPECT_TRUE(custom->ChNameEdit->Visible());
    // The main window's handler writes the name into the data; the header
    // then reads it back.
    custom->OnChNameChange = [this](IHvBase*, AnsiString name) {
        events.push_back("name " + Text(name));
        SetChNameOld(50, name.c_str());
    };
    custom->ChNameEdit->SetText("FOH");
    KeyClick(form, Qt::Key_Return, "\r");
    EXPECT_EQ(events, (std::vector<std::string>{"name FOH"}));
    EXPECT_EQ(Text(custom->ChNameLabel), "FOH");
    Load(64);
    MouseDoubleClick(custom->ChNameLabel, 20, 8);
    EXPECT_TRUE(custom->ChNameEditing()) << "TB/OSC";
    KeyClick(form, Qt::Key_Escape);
    // Escape closes the edit without a report, so the count stays at the one event from "FOH".
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(OldSingleCustomTest, DetachGivesTheViewsBackWithTheirHeaders) {
    ShowPage(33);
    // Switched on beforehand so that the check below can tell that detaching resets it.
    custom->OptSwitch->SetBtnState(true);
    custom->DetachPanel();
    EXPECT_EQ(custom->ActPnl, nullptr);
    EXPECT_EQ(custom->ChSpin->Parent(), custom);
    EXPECT_FALSE(custom->OptSwitch->BtnState());
    for (TOldSingleView* v : std::initializer_list<TOldSingleView*>{input, bus, matrix}) {
        EXPECT_EQ(v->Parent(), form);
        // The views come back hidden, at the custom view's place instead of the parking place
        // beyond its edge.
        EXPECT_EQ(v->Left(), custom->Left());
        EXPECT_EQ(v->Top(), custom->Top());
        EXPECT_FALSE(v->Visible());
        EXPECT_EQ(v->ChSpin->Parent(), v);
        EXPECT_EQ(v->ChNameLabel->Parent(), v);
    }
    // The single bus page again, with its own header.
    bus->SetBusChData(40, Cur(), Meter());
    bus->SetVisible(true);
    EXPECT_EQ(bus->KindChNum, 9);
    EXPECT_EQ(Text(bus->ChNameLabel), "BUS 9");
}

TEST_F(OldSingleCustomTest, BeforeBorrowingNoViewIsChosen) {
    Load(3);  // the page is not shown: the views are still the main window's
    EXPECT_EQ(input->Parent(), form);
    EXPECT_EQ(custom->ActPnl, nullptr);
    // The channel was noted by the custom view but not passed on, so the input view still has its
    // initial channel.
    EXPECT_EQ(input->ChNum(), 0);
    custom->SetVisible(true);
    EXPECT_EQ(input->Parent(), custom);
    EXPECT_EQ(custom->ActPnl, input);
    // No second Load was needed: becoming visible loads the noted channel.
    EXPECT_EQ(input->ChNum(), 3);
}

TEST_F(OldSingleCustomTest, TheCustomViewsEndLeavesTheBorrowedViewsWhole) {
    ShowPage(50);
    delete custom;
    custom = nullptr;
    for (TOldSingleView* v : std::initializer_list<TOldSingleView*>{input, bus, matrix}) {
        // The views outlive the custom view but are left without a parent, so one has to be given
        // a parent again before it is used.
        EXPECT_EQ(v->Parent(), nullptr);
        EXPECT_EQ(v->ChSpin->Parent(), v);
    }
    matrix->SetParent(form);
    matrix->SetMatrixChData(51, Cur(), Meter(), Sys2());
    EXPECT_EQ(Text(matrix->ChNameLabel), "MT 4");
}

TEST_F(OldSingleCustomTest, TheViewsGoingFirstLeaveTheCustomViewSafe) {
    ShowPage(3);
    // The input view carries the custom view's spin and label at this moment; its end must release
    // them, not take them along.
    delete input;
    delete bus;
    delete matrix;
    EXPECT_EQ(custom->ChSpin->Parent(), nullptr) << "its header stayed its own";
    // From here on each call finds no borrowed view and has to do without one, down to GetEqPanel
    // giving null.
    Load(33);
    custom->DrawModule(33);
    custom->SetInsEnable(false);
    custom->DetachPanel();
    EXPECT_EQ(custom->GetEqPanel(), nullptr);
    delete custom;
    custom = nullptr;
}

TEST_F(OldSingleCustomTest, LockAndInsertFlagReachTheShownView) {
    ShowPage(3);
    custom->SetLocked(1);
    EXPECT_TRUE(custom->ChSpin->GetLocked());
    EXPECT_TRUE(input->GetLocked());
    // The insert flag goes to the shown view alone, while the lock above reaches the custom header
    // as well as the shown view.
    custom->SetInsEnable(false);
    EXPECT_FALSE(input->InsEnable());
    EXPECT_TRUE(bus->InsEnable()) << "a parked view keeps its flag";
}

}  // namespace
