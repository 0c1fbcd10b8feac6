// The HV470 single custom view: which borrowed view it shows for a channel,
// its header over that view, the name edit, and the lending of the three
// single views, which always return to their own page.
#include <gtest/gtest.h>

#include <vector>

#include "SingleViewFixture.h"

using namespace hvtest;

namespace {

// Checks a view that has no channel panels of its own to show but borrows the input, bus or matrix
// view that suits the channel. InitPanel hands it the views, or a builder that makes them when
// needed. SetChData then picks the view, which is moved to the left edge while the others are
// hidden, and the custom view's header controls replace the borrowed view's own. DisplayPart names
// the custom layer in which the channel's slot is looked up. DetachPanel or the destructor must
// undo the lending before the single views can serve their own pages again.
class SingleCustomTest : public SingleViewTest {
protected:
    void SetUp() override {
        SingleViewTest::SetUp();
        input = Make<TFmHV470SingleInputPanel>();
        bus = Make<TFmHV470SingleBusPanel>();
        matrix = Make<TFmHV470SingleMatrixPanel>();
        view = Make<TFmHV470SingleCustomPanel>();
        view->InitPanel(input, bus, matrix);
        // Recording covers the custom view alone; the borrowed views are not hooked up, so the
        // events checked below come from it.
        Record(view);
    }
    // As the main window shows custom page `layer` with a channel.
    void ShowLayer(int layer, int ch) {
        // The layer is set before the channel is loaded, because the spin's position is the
        // channel's slot in that layer.
        view->DisplayPart = layer;
        input->SetSimpleMode(3);
        view->SetChData(ch, cur(), meter(), sys(), sys2());
        view->SetChName(cur());
        view->SetVisible(true);
        Pump();
    }
    // Changes the channel alone; the layer, the names and the visibility stay as ShowLayer left
    // them.
    void Load(int ch) { view->SetChData(ch, cur(), meter(), sys(), sys2()); }

    TFmHV470SingleInputPanel* input = nullptr;
    TFmHV470SingleBusPanel* bus = nullptr;
    TFmHV470SingleMatrixPanel* matrix = nullptr;
    TFmHV470SingleCustomPanel* view = nullptr;
};

TEST_F(SingleCustomTest, TheChannelChoosesTheBorrowedViewAndTheHeader) {
    // Slots count from 0, so 52 is in slot 2 and 70 in slot 5.
    SetCustomLayer470(2, {10, 2, 52, 64, 66, 70});
    ShowLayer(2, 52);
    EXPECT_EQ(view->ActPnl, static_cast<THvCustomControl*>(bus));
    EXPECT_TRUE(bus->Visible());
    EXPECT_FALSE(input->Visible());
    EXPECT_EQ(bus->Left(), 0);
    // A view that is lent but not in use is parked one pixel beyond the right edge as well as
    // hidden.
    EXPECT_EQ(input->Left(), view->Width() + 1);
    EXPECT_EQ(view->ChKindLabel->Caption(), UnicodeString("Bus Ch."));
    // The spin text is the number within the kind, 52 - 47 = 5, while its position is the slot, 2.
    // The two must not be mixed up.
    EXPECT_EQ(view->ChSpin->Editstr(), AnsiString("5"));
    EXPECT_EQ(view->ChSpin->Position(), 2);
    EXPECT_EQ(view->ChNameLabel->Caption(), UnicodeString("Channel 52"));
    // The header stands over the borrowed view's header places.
    EXPECT_EQ(view->ChNameLabel->Parent(), bus);
    EXPECT_EQ(view->ChSpin->Parent(), bus);
    // The bus view's own spin is taken off its parent while the custom header stands in its place.
    EXPECT_EQ(bus->ChSpin->Parent(), nullptr);

    // Channels 40 and 85 are not in the layer: they get slot -1 and are shown all the same. The
    // option panel follows a rule of this view: it is hidden for 64 and shown for 85, the opposite
    // of the bus view on its own page.
    const struct {
        int ch;
        TSingleViewBase* shown;
        const char *kind, *spin;
        int slot;
        bool opt;
    } cases[] = {
        {2, input, "Input Ch.", "3", 1, true},    {70, matrix, "Matrix Ch.", "4", 5, true},
        {64, bus, "REV.", "1", 3, false},         {66, bus, "OSC", "-", 4, false},
        {40, input, "Input Ch.", "41", -1, true}, {85, bus, "MONITOR", "-", -1, true},
    };
    for (const auto& c : cases) {
        Load(c.ch);
        EXPECT_EQ(view->GetCH(), c.ch);
        EXPECT_EQ(view->ActPnl, static_cast<THvCustomControl*>(c.shown)) << c.ch;
        EXPECT_TRUE(c.shown->Visible()) << c.ch;
        // The casts give the list one common element type, which the loop needs to deduce it.
        for (TSingleViewBase* other : {static_cast<TSingleViewBase*>(input), static_cast<TSingleViewBase*>(bus),
                                       static_cast<TSingleViewBase*>(matrix)})
            if (other != c.shown) {
                EXPECT_FALSE(other->Visible()) << c.ch;
            }
        EXPECT_EQ(view->ChKindLabel->Caption(), UnicodeString(c.kind)) << c.ch;
        EXPECT_EQ(view->ChSpin->Editstr(), AnsiString(c.spin)) << c.ch;
        EXPECT_EQ(view->GetCustomIdx(c.ch), c.slot) << c.ch;
        EXPECT_EQ(view->OptSwitch->GetPanelVisible(), c.opt) << c.ch;
    }
}

TEST_F(SingleCustomTest, AStereoPairsSecondChannelFindsTheFirstChannelsSlot) {
    MakeStereo470(4);
    SetCustomLayer470(0, {20, 4});
    ShowLayer(0, 5);
    // The layer holds 4, the first of the pair, in slot 1. The spin still shows the number of the
    // channel loaded, 5 + 1 = 6.
    EXPECT_EQ(view->GetCustomIdx(5), 1);
    EXPECT_EQ(view->ChSpin->Position(), 1);
    EXPECT_EQ(view->ChSpin->Editstr(), AnsiString("6"));
}

TEST_F(SingleCustomTest, AChannelOutsideTheConsoleKeepsTheOneShown) {
    SetCustomLayer470(0, {3});
    ShowLayer(0, 3);
    Load(200);
    // A channel out of range is dropped whole, so even GetCH keeps its old value.
    EXPECT_EQ(view->GetCH(), 3);
    EXPECT_EQ(view->ActPnl, static_cast<THvCustomControl*>(input));
    // MAIN L/R have no kind here: nothing changes, and the header has no caption.
    Load(83);
    EXPECT_EQ(view->GetCH(), 83);
    EXPECT_EQ(view->ActPnl, static_cast<THvCustomControl*>(input));
    // GetCH has moved on to 83 while the borrowed view still holds 3, so the two can differ and
    // one cannot stand in for the other.
    EXPECT_EQ(input->ChNum(), 3);
    EXPECT_EQ(view->ChKindLabel->Caption(), UnicodeString(""));
    EXPECT_EQ(view->ChSpin->Editstr(), AnsiString("L,R"));
    Load(84);
    EXPECT_EQ(view->ChSpin->Editstr(), AnsiString("L,R"));
}

TEST_F(SingleCustomTest, GetEqPanelNamesTheEqOfTheViewShown) {
    SetCustomLayer470(0, {3, 52, 70});
    ShowLayer(0, 3);
    EXPECT_EQ(view->GetEqPanel(), input->EqPanel);
    Load(70);
    EXPECT_EQ(view->GetEqPanel(), matrix->EqPanel);
    Load(52);
    // A bus channel has no EQ panel to give, so callers must expect null.
    EXPECT_EQ(view->GetEqPanel(), nullptr);
}

TEST_F(SingleCustomTest, TheNameEditCommitsSixteenCharactersAtMostAndRefusesTheOscillator) {
    SetCustomLayer470(0, {3, 66});
    ShowLayer(0, 3);
    // The click goes to the borrowed view, since the name label lies in it and not in the custom
    // view.
    MouseDoubleClick(input, 210, 15);
    ASSERT_TRUE(view->ChNameEditing());
    TypeName(view, "Stage left");
    // A typed name is cut to eight characters: "Stage left" is reported as "Stage le". The limit
    // of sixteen below applies to names loaded from the data.
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"name Stage le"});

    // The names come from the data: 20 characters keep 16.
    SetChName470(3, "x", "Twenty characters!!!");
    view->SetChName(cur());
    // This table is indexed by the console channel itself, unlike BusNames, which starts at
    // channel 48.
    EXPECT_STREQ(TFmHV470SingleCustomPanel::ChNames[3], "Twenty character");
    EXPECT_EQ(view->ChNameLabel->Caption(), UnicodeString("Twenty character"));

    Load(66);
    MouseDoubleClick(bus, 210, 15);
    EXPECT_FALSE(view->ChNameEditing());
}

TEST_F(SingleCustomTest, DetachPanelGivesTheViewsAndTheirHeadersBack) {
    SetCustomLayer470(0, {3, 52});
    ShowLayer(0, 52);
    // Switched on first, so that the check at the end proves DetachPanel switches it off.
    view->OptSwitch->SetBtnState(true);
    view->DetachPanel();
    for (TSingleViewBase* v : {static_cast<TSingleViewBase*>(input), static_cast<TSingleViewBase*>(bus),
                               static_cast<TSingleViewBase*>(matrix)}) {
        EXPECT_EQ(v->Parent(), form);
        EXPECT_FALSE(v->Visible());
        // Back on the form, the views take the custom view's left position instead of the parked
        // one.
        EXPECT_EQ(v->Left(), view->Left());
        EXPECT_EQ(v->ChSpin->Parent(), v);
        EXPECT_EQ(v->ChNameLabel->Parent(), v);
        EXPECT_EQ(v->OptSwitch->Parent(), v);
    }
    // The kind control differs by view, a label on the input view and a combo on the bus view, and
    // both have to go back.
    EXPECT_EQ(input->ChKindLabel->Parent(), input);
    EXPECT_EQ(bus->ChKindCombo->Parent(), bus);
    EXPECT_EQ(view->ChSpin->Parent(), view);
    EXPECT_EQ(view->ActPnl, nullptr);
    EXPECT_FALSE(view->OptSwitch->BtnState());

    // Given back, the bus view shows its own header again.
    bus->SetBusChData(52, cur(), meter());
    bus->SetVisible(true);
    Pump();
    EXPECT_EQ(bus->ChSpin->Position(), 5);
    // ShowLayer gave the channel names to the custom view alone, so the bus view shows "BUS 5" and
    // not "Channel 52".
    EXPECT_EQ(bus->ChNameLabel->Caption(), UnicodeString("BUS 5"));
}

TEST_F(SingleCustomTest, HidingKeepsTheViewsAndDestroyingGivesThemBack) {
    SetCustomLayer470(0, {3});
    ShowLayer(0, 3);
    view->SetVisible(false);
    // Hiding is not giving back: the views stay children of the custom view until it is detached
    // or destroyed.
    EXPECT_EQ(input->Parent(), view);
    delete view;
    // The fixture still holds this pointer, so it is cleared once the view is gone.
    view = nullptr;
    Pump();
    EXPECT_EQ(input->Parent(), form);
    EXPECT_EQ(input->ChSpin->Parent(), input);
    EXPECT_EQ(bus->ChNameLabel->Parent(), bus);
}

TEST_F(SingleCustomTest, ExitEditAndTheLockReachTheViewShown) {
    SetCustomLayer470(0, {3});
    ShowLayer(0, 3);
    MouseDoubleClick(input, 210, 15);
    ASSERT_TRUE(view->ChNameEditing());
    view->ExitEdit();
    EXPECT_FALSE(view->ChNameEditing());
    // Leaving the edit this way drops the text without raising a name event.
    EXPECT_TRUE(TakeEvents().empty());
    view->SetLocked(1);
    EXPECT_EQ(view->ChSpin->GetLocked(), 1);
    MouseDoubleClick(input, 210, 15);
    EXPECT_FALSE(view->ChNameEditing());
}

TEST_F(SingleCustomTest, ABuilderIsAskedOnceForEachViewWhenItsChannelFirstShows) {
    // A second view that is given a builder instead of the views; the
    // matrix view cannot be had.
    std::vector<int> asked;
    // The builder fills these two as it runs, so they stay null until the view has asked for that
    // part.
    TFmHV470SingleInputPanel* madeInput = nullptr;
    TFmHV470SingleBusPanel* madeBus = nullptr;
    // The fixture's view gives its three borrowed views back here, so the new one starts with
    // none.
    delete view;
    view = Make<TFmHV470SingleCustomPanel>();
    // Part 0 is the input view, 1 the bus view and 2 the matrix view. The builder refers to locals
    // of this test, so it may be called only while the test body runs.
    view->InitPanel([&](int part) -> TSingleViewBase* {
        asked.push_back(part);
        if (part == 0) return madeInput = Make<TFmHV470SingleInputPanel>();
        if (part == 1) return madeBus = Make<TFmHV470SingleBusPanel>();
        return nullptr;
    });
    SetCustomLayer470(0, {3, 52, 70});
    view->DisplayPart = 0;
    // Loading while hidden just notes the channel; the view for it is asked for when the custom
    // view is shown.
    Load(3);
    EXPECT_TRUE(asked.empty()) << "nothing is made for a view not on show";
    view->SetVisible(true);
    Pump();
    EXPECT_EQ(asked, std::vector<int>{0});
    ASSERT_TRUE(madeInput);
    EXPECT_EQ(view->InputView, madeInput);
    EXPECT_EQ(view->ActPnl, static_cast<THvCustomControl*>(madeInput));
    EXPECT_EQ(madeInput->Parent(), view);
    EXPECT_EQ(madeInput->Left(), 0);
    EXPECT_EQ(madeInput->ChSpin->Parent(), nullptr) << "its header place is covered";
    EXPECT_EQ(view->BusView, nullptr);

    // A matrix channel with no matrix view leaves the view shown as it is.
    const struct {
        // The list holds every request made so far. The first 70 adds part 2 and gets null; the
        // later ones add nothing, so a refusal is remembered. The view left on show is the input
        // view after 3 and the bus view after 53.
        int ch;
        std::vector<int> asked;
        bool inputShown;
    } steps[] = {{52, {0, 1}, false},   {3, {0, 1}, true},      {70, {0, 1, 2}, true},
                 {70, {0, 1, 2}, true}, {53, {0, 1, 2}, false}, {70, {0, 1, 2}, false}};
    for (const auto& st : steps) {
        Load(st.ch);
        EXPECT_EQ(asked, st.asked) << st.ch;
        EXPECT_EQ(view->GetCH(), st.ch);
        EXPECT_EQ(madeInput->Visible(), st.inputShown) << st.ch;
        EXPECT_EQ(madeInput->Left(), st.inputShown ? 0 : view->Width() + 1) << st.ch;
        ASSERT_TRUE(madeBus);
        EXPECT_EQ(madeBus->Parent(), view);
        EXPECT_EQ(madeBus->Visible(), !st.inputShown) << st.ch;
    }
    EXPECT_EQ(view->MatrixView, nullptr);
    EXPECT_EQ(view->GetEqPanel(), nullptr);
    // Has no check of its own; the call must simply get through with the matrix view absent.
    view->ExitEdit();

    // Given back, each view made returns to its own page with its header.
    view->DetachPanel();
    for (TSingleViewBase* v : {static_cast<TSingleViewBase*>(madeInput), static_cast<TSingleViewBase*>(madeBus)}) {
        EXPECT_EQ(v->Parent(), form);
        EXPECT_FALSE(v->Visible());
        EXPECT_EQ(v->ChSpin->Parent(), v);
    }
    // Shown again, the views made are lent again and none is asked for twice.
    view->SetVisible(false);
    Load(52);
    view->SetVisible(true);
    Pump();
    // DetachPanel gave the views back without forgetting them, nor the refusal for part 2.
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(madeBus->Parent(), view);
    // The input view is lent again too, although channel 52 needs just the bus view.
    EXPECT_EQ(madeInput->Parent(), view);
    EXPECT_EQ(view->ActPnl, static_cast<THvCustomControl*>(madeBus));
}

}  // namespace
