// The HV680 custom layer: borrowing the three views' strips into the slots,
// linked pairs in adjacent slots, the active channel of a layer, empty and
// talkback slots, and giving every strip back.
#include <gtest/gtest.h>

#include "Fmcustompanel.h"
#include "OldViewTest.h"

using namespace hvtest;

namespace {

// Places strips owned by the input, bus and matrix views into the slots of one custom layer and
// checks that they come home again. InitPanel gives the layer the three views and must come before
// a layer is shown. A test then writes the slot codes into the records, ShowLayer loads them and
// moves the strips, and DetachModule hands the strips back. The views stay the owners all along,
// which is why the last tests delete the layer and the views in either order.
class OldCustomLayerTest : public OldViewTest {
protected:
    void SetUp() override {
        OldViewTest::SetUp();
        input = Hidden(new TFmInputPanel(form));
        bus = Hidden(new TFmBusPanel(form));
        matrix = Hidden(new TFmMatrixPanel(form));
        custom = Hidden(new TFmCustomPanel(form));
        custom->InitPanel(input, bus, matrix);
        custom->OnActChChange = [this](IHvBase* s) { events.push_back("act " + std::to_string(s->GetCH())); };
    }
    // The main window's way to show the layer.
    void ShowLayer(int ch) {
        // Passing 256 for ch lets the layer choose: it activates the channel of its first used
        // slot.
        custom->SetChData(ch, Cur(), Meter(), Sys(), Sys2());
        custom->Refresh();
        custom->SetVisible(true);
        custom->RefreshCmpImg(nullptr);
        Pump();
    }
    // Where a strip stands: its slot, or -1 when parked.
    int SlotOf(TControl* m) {
        // -2 tells a strip that is not in the layer at all from one that is parked in it.
        if (m->Parent() != custom) return -2;
        // A parked strip stays a child of the layer but lies beyond its right edge. Otherwise the
        // left edge gives the slot: 147 / 49 = 3.
        return m->Left() <= custom->Width() ? m->Left() / 49 : -1;
    }

    TFmInputPanel* input = nullptr;
    TFmBusPanel* bus = nullptr;
    TFmMatrixPanel* matrix = nullptr;
    TFmCustomPanel* custom = nullptr;
};

TEST_F(OldCustomLayerTest, EachSlotShowsTheStripOfItsChannel) {
    // Each code is a channel number: 35 is bus strip 3 and 50 is matrix strip 2. 255 marks an
    // empty slot, and 64 and 70 put no strip into theirs.
    SetCustomLayerOld({5, 35, 50, 46, 66, 65, 64, 255, 70});
    ShowLayer(5);
    EXPECT_EQ(SlotOf(input->InputModules[5]), 0);
    EXPECT_EQ(SlotOf(bus->BusModules[3]), 1);
    EXPECT_EQ(SlotOf(matrix->MatrixModules[2]), 2);
    EXPECT_EQ(SlotOf(bus->MasterLRModule), 3);
    EXPECT_EQ(SlotOf(bus->AirModule), 4);
    EXPECT_EQ(bus->AirModule->Type(), 0) << "the narrow form";
    EXPECT_EQ(SlotOf(bus->AnnModule), 5);
    EXPECT_EQ(SlotOf(input->InputModules[6]), -1) << "parked";
    EXPECT_EQ(bus->TbModule->Parent(), bus) << "talkback stays in its view";
    EXPECT_EQ(custom->SlotModules[6], nullptr);
    EXPECT_EQ(custom->SlotModules[8], nullptr);
    // While strips are borrowed, both views must keep their mono or stereo choice, or a redraw
    // could swap a strip under the layer.
    EXPECT_TRUE(input->MonoStFixed);
    EXPECT_TRUE(bus->MonoStFixed);
    EXPECT_TRUE(input->InputModules[5]->Active());
    EXPECT_EQ(Text(input->InputModules[5]->MeterModule->Caption()), "C5");
    EXPECT_EQ(Text(bus->BusModules[3]->MeterModule->Caption()), "C35");
    // An empty slot shows the strip colour; the talkback's slot stays black.
    QImage shot = Grab(custom);
    // Each sample lies 20 pixels into its slot, so slot 7 is read at x 363; the mask drops the
    // alpha byte.
    EXPECT_EQ(shot.pixel(7 * 49 + 20, 300) & 0xFFFFFF, 0x313434u);
    EXPECT_EQ(shot.pixel(6 * 49 + 20, 300) & 0xFFFFFF, 0x000000u);
}

TEST_F(OldCustomLayerTest, LinkedPairInAdjacentSlotsIsOneStereoStrip) {
    MakeStereoOld(2);  // inputs 3 and 4
    struct Case {
        std::initializer_list<int> codes;
        bool stereo;
    };
    // Only the pair in order and side by side becomes one stereo strip. Reversed as 3, 2 or parted
    // by channel 9, the same linked channels stay two mono strips.
    const Case cases[] = {{{9, 2, 3}, true}, {{9, 3, 2}, false}, {{2, 9, 3}, false}};
    for (const Case& c : cases) {
        SetCustomLayerOld(c.codes);
        ShowLayer(256);
        // The second code differs in each case (2, 3, 9), so it names the failing one.
        SCOPED_TRACE(*(c.codes.begin() + 1));
        if (c.stereo) {
            EXPECT_EQ(SlotOf(input->InputSTModules[1]), 1);
            // One strip covers two slots, and both entries point to the same module; code that
            // walks the slots meets it twice.
            EXPECT_EQ(custom->SlotModules[1], input->InputSTModules[1]);
            EXPECT_EQ(custom->SlotModules[2], input->InputSTModules[1]);
            EXPECT_EQ(SlotOf(input->InputModules[2]), -1);
            EXPECT_EQ(input->MonoFlags[2], 0);
        } else {
            EXPECT_EQ(SlotOf(input->InputSTModules[1]), -1);
            EXPECT_GE(SlotOf(input->InputModules[2]), 0);
            EXPECT_GE(SlotOf(input->InputModules[3]), 0);
            EXPECT_EQ(input->MonoFlags[2], 1);
        }
        // Gives the strips back so that the next case does not start from this layout.
        custom->DetachModule();
    }
}

TEST_F(OldCustomLayerTest, ChannelOfTheFirstUsedSlotAnd256) {
    SetCustomLayerOld({255, 255, 40, 3});
    ShowLayer(256);
    EXPECT_EQ(custom->ActChNum(), 40);
    // The first two codes are empty, so slot 2 with channel 40 is the first one used.
    EXPECT_EQ(custom->GetCustomTop(), 2);
    EXPECT_TRUE(bus->BusModules[8]->Active());
    SetCustomLayerOld({});
    ShowLayer(256);  // no used slot: slot 0's empty code changes nothing
    EXPECT_EQ(custom->ActChNum(), 40);
}

TEST_F(OldCustomLayerTest, ActiveChannelOutsideTheLayer) {
    MakeStereoOld(10);
    // Of the linked pair 10 and 11 only channel 10 is in the layer, so its mono strip stands for
    // both.
    SetCustomLayerOld({3, 10, 40});
    ShowLayer(3);
    EXPECT_TRUE(input->InputModules[3]->Active());
    custom->SetActChNum(7);  // not in the layer, not linked
    // The layer takes the number although no slot shows it; only the views' active strips stay as
    // they were.
    EXPECT_EQ(custom->ActChNum(), 7);
    EXPECT_TRUE(input->InputModules[3]->Active()) << "the views keep their active strips";
    custom->SetActChNum(11);  // linked: its partner's strip lights
    EXPECT_EQ(input->ActChNum(), 10);
    EXPECT_FALSE(input->InputModules[3]->Active());
    EXPECT_TRUE(input->InputModules[10]->Active());
    custom->SetActChNum(40);
    // Channel 40 is a bus, so the input view must give up its active channel, or two strips would
    // be lit at once.
    EXPECT_EQ(input->ActChNum(), -1);
    EXPECT_TRUE(bus->BusModules[8]->Active());
    custom->SetActChNum(77);  // no such channel
    EXPECT_EQ(custom->ActChNum(), 40);
}

TEST_F(OldCustomLayerTest, AClickInTheLayerSelectsTheStripsChannel) {
    SetCustomLayerOld({3, 40, 50});
    ShowLayer(3);
    MousePress(matrix->MatrixModules[2], 20, 600);
    MouseRelease(matrix->MatrixModules[2], 20, 600);
    EXPECT_EQ(custom->ActChNum(), 50);
    EXPECT_TRUE(matrix->MatrixModules[2]->Active());
    // The old active strip belongs to another view than the clicked one, so the layer has to pass
    // the change on to each of them.
    EXPECT_FALSE(input->InputModules[3]->Active());
    EXPECT_EQ(events, (std::vector<std::string>{"act 50"}));
}

TEST_F(OldCustomLayerTest, ALinkChangeWaitsForTheNextLoad) {
    SetCustomLayerOld({4, 5});
    ShowLayer(4);
    EXPECT_EQ(SlotOf(input->InputModules[4]), 0);
    MakeStereoOld(4);
    // Drawing a channel refreshes the strip's content but does not choose between mono and stereo
    // again; that happens when ShowLayer loads the layer.
    custom->DrawModule(4);
    EXPECT_EQ(SlotOf(input->InputModules[4]), 0) << "the layer keeps its strips";
    EXPECT_EQ(SlotOf(input->InputSTModules[2]), -1);
    ShowLayer(4);
    EXPECT_EQ(SlotOf(input->InputSTModules[2]), 0);
}

TEST_F(OldCustomLayerTest, DetachGivesEveryStripBack) {
    MakeStereoOld(32);
    SetCustomLayerOld({0, 32, 33, 46, 66, 50});
    ShowLayer(0);
    custom->DetachModule();
    EXPECT_FALSE(input->MonoStFixed);
    EXPECT_FALSE(bus->MonoStFixed);
    // The input strips are left without a parent until their view refreshes, whereas the matrix
    // strips are back in their view at once.
    for (TInputModule* m : input->InputModules) EXPECT_EQ(m->Parent(), nullptr);
    for (TMatrixModule* m : matrix->MatrixModules) EXPECT_EQ(m->Parent(), matrix);
    EXPECT_EQ(bus->AirModule->Parent(), bus);
    EXPECT_EQ(bus->AirModule->Type(), 1);
    EXPECT_EQ(bus->AirModule->Left(), 833);
    EXPECT_EQ(matrix->MatrixModules[2]->Left(), 98);
    // The input page takes its strips again at its next repaint.
    input->SetLevelMeterData(&Meter());
    input->SetSystemData(&Sys(), &Sys2());
    input->SetCurData(&Cur(), 0);
    input->Refresh();
    EXPECT_EQ(input->InputModules[0]->Parent(), input);
    EXPECT_EQ(input->InputModules[0]->Left(), 0);
}

TEST_F(OldCustomLayerTest, ALayerThatBorrowedNothingLeavesTheViewsTheirStrips) {
    // The input page shown, the layer never: the page's next show gives the
    // layer's strips back first, which must leave the page's strips where
    // they stand, with the windows they have.
    input->SetLevelMeterData(&Meter());
    input->SetSystemData(&Sys(), &Sys2());
    input->SetCurData(&Cur(), 0);
    input->Refresh();
    input->SetVisible(true);
    Pump();
    TInputModule* strip = input->InputModules[3];
    ASSERT_EQ(strip->Parent(), input);
    // The handle is kept for comparison, because taking a strip out of its page and putting it
    // back could give it a new window even if it ended in the same place.
    const HWND window = strip->Handle();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        custom->DetachModule();
        EXPECT_EQ(strip->Parent(), input);
        EXPECT_TRUE(strip->Visible());
        EXPECT_EQ(strip->Handle(), window) << "the strip's window was made anew";
        EXPECT_EQ(bus->AirModule->Type(), 1);
    }
    // Once borrowed, the strips go back as before.
    SetCustomLayerOld({3});
    ShowLayer(3);
    EXPECT_EQ(SlotOf(strip), 0);
    custom->DetachModule();
    EXPECT_EQ(strip->Parent(), nullptr);
    // A second detach finds nothing borrowed and must not get in the way of the refresh that takes
    // the strip back.
    custom->DetachModule();
    input->Refresh();
    EXPECT_EQ(strip->Parent(), input);
}

TEST_F(OldCustomLayerTest, TheLayersEndLeavesTheStripsToTheirViews) {
    SetCustomLayerOld({0, 40, 50});
    ShowLayer(0);
    // The strips are children of the layer at this moment and must be let go before it is
    // destroyed, or their owners would be left with dangling pointers.
    delete custom;
    custom = nullptr;
    EXPECT_EQ(input->InputModules[0]->Parent(), nullptr);
    // In Qt a visible widget without a parent is a window of its own, so a released strip has to
    // be hidden.
    EXPECT_FALSE(input->InputModules[0]->Widget()->isVisible());
    input->AttachModule();
    bus->AttachModule();
    matrix->AttachModule();
    EXPECT_EQ(matrix->MatrixModules[2]->Parent(), matrix);
}

TEST_F(OldCustomLayerTest, TheViewsGoingFirstLeaveTheLayerSafe) {
    SetCustomLayerOld({0, 40, 50});
    ShowLayer(0);
    delete input;
    delete bus;
    delete matrix;
    EXPECT_EQ(custom->ControlCount(), 0) << "the strips went with their owners";
    // From here on the layer works without its views: drawing, selecting, locking and even a full
    // load must not reach for the deleted strips, and the insert query answers false.
    custom->DrawModule(0);
    custom->SetActChNum(40);
    custom->SetLocked(1);
    ShowLayer(40);
    EXPECT_FALSE(custom->GetInsEnabled(0));
    delete custom;
    custom = nullptr;
}

TEST_F(OldCustomLayerTest, LockReachesTheBorrowedStrips) {
    SetCustomLayerOld({0, 40});
    ShowLayer(0);
    // The lock goes from the layer to the views and on to the strips, so the click on a borrowed
    // bus strip below leaves channel 0 active.
    custom->SetLocked(1);
    EXPECT_FALSE(custom->EnabledActCh());
    EXPECT_FALSE(input->EnabledActCh());
    EXPECT_TRUE(input->InputModules[0]->GetLocked());
    MousePress(bus->BusModules[8], 20, 600);
    MouseRelease(bus->BusModules[8], 20, 600);
    EXPECT_EQ(custom->ActChNum(), 0);
    custom->SetLocked(0);
    EXPECT_TRUE(bus->EnabledActCh());
}

}  // namespace
