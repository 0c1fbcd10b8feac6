// The assign block: its Mode layouts, the events of its slots, the send and
// pan slots of a send record, the older family's reverb slots, and the
// see-through block without a caption.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Assignswitchmodule.h"
#include "Databar.h"
#include "ModuleFixture.h"
#include "ModuleSamples.h"
#include "Switchbtnsmall.h"

namespace {

// A test builds its block with Block, which wires every event to the fixture's log, then clicks
// slots or hands over a record and compares the log or the slots' bars.
class AssignModuleTest : public hvtest::ModuleBoardTest {
protected:
    // The pair 1 and 0 goes through the constructor without modes, so the tests that ask for it
    // check that constructor's defaults too.
    TAssignSwitchModule* Block(unsigned char simpleMode, unsigned char mode, int ch = 3) {
        auto* a = simpleMode == 1 && mode == 0 ? new TAssignSwitchModule(form)
                                               : new TAssignSwitchModule(form, simpleMode, mode);
        a->SetCH(ch);
        a->SetCaption("BUS");
        Place(a, 10, 10);
        // GroupEvent gives the member pointer of an event by its number, from 1. There are 18
        // group events for 16 slots; the last two are raised by direct calls in a test below.
        for (int g = 1; g <= 18; ++g) a->*TAssignSwitchModule::GroupEvent(g) = Record(a, "group" + std::to_string(g));
        a->OnGroupLRChange = Record(a, "LR");
        return a;
    }
    // A click on a slot's switch.
    void Click(TAssignSwitchModule* a, int slot) { hvtest::MouseClick(a->Bars[slot - 1]->BtnSwitch(), 9, 6); }
};

}  // namespace

TEST_F(AssignModuleTest, ModeSetsTheHeightAndSlots15And16) {
    struct Case {
        unsigned char simpleMode;
        int mode;
        int height;
        bool slot15, bar15, slot16;
    };
    // In mode 0 slot 15 is a switch without a level bar and slot 16 is hidden; mode 1 hides both;
    // the other modes show both with their bars.
    const Case cases[] = {
        {3, 0, 241, true, false, false}, {3, 1, 224, false, false, false}, {3, 2, 255, true, true, true},
        {3, 3, 204, true, true, true},   {1, 3, 255, true, true, true},    {3, 4, 204, true, true, true},
        {3, 5, 255, true, true, true},   {1, 0, 241, true, false, false},
    };
    for (const Case& c : cases) {
        TAssignSwitchModule* a = Block(c.simpleMode, static_cast<unsigned char>(c.mode));
        EXPECT_EQ(a->Width(), 47);
        EXPECT_EQ(a->Height(), c.height) << int(c.simpleMode) << " mode " << c.mode;
        EXPECT_EQ(a->Bars[14]->Visible(), c.slot15) << c.mode;
        // A hidden slot's bar is left unchecked, as in mode 1.
        if (c.slot15) {
            EXPECT_EQ(a->Bars[14]->GetDtBarVisible(), c.bar15) << c.mode;
        }
        EXPECT_EQ(a->Bars[15]->Visible(), c.slot16) << c.mode;
        for (int i = 0; i < 16; ++i) {
            // The slots keep their places in every mode, hidden or not: slot 16 is at 14 + 12 * 15
            // = 194.
            EXPECT_EQ(a->Bars[i]->Top(), 14 + 12 * i);
            EXPECT_EQ(a->Bars[i]->GetBtnCaption(), AnsiString(i + 1));
            EXPECT_EQ(a->Bars[i]->SimpleMode(), 1);  // the slots are built owner-only
        }
        // A mode without a row keeps the layout.
        a->SetMode(9);
        EXPECT_EQ(a->Height(), c.height);
        // The next block goes to the same place on the board, so this one has to leave first.
        delete a;
    }
}

// Mode 2 shows all 16 slots, so each can be clicked.
TEST_F(AssignModuleTest, EachSlotRaisesItsOwnEventAndSlot15InMode0TheMainSend) {
    TAssignSwitchModule* a = Block(3, 2);
    std::vector<std::string> want;
    for (int slot = 1; slot <= 16; ++slot) {
        Click(a, slot);  // every slot starts lit: the first click turns it off
        want.push_back("group" + std::to_string(slot) + " off");
    }
    EXPECT_EQ(TakeEvents(), want);

    // The same switch reports as group 15 in mode 2 and as LR in mode 0, while slot 14 keeps its
    // event. Both were turned off above, so these clicks turn them on.
    a->SetMode(0);
    Click(a, 15);
    Click(a, 14);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"LR on", "group14 on"}));
    // The handlers no slot is wired to.
    a->BtnGroupChange(17, true);
    a->BtnGroupChange(18, true);
    // Number 19 stands for the main send and ends in the LR event, not in a group event.
    a->BtnGroupChange(19, true);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"group17 on", "group18 on", "LR on"}));
}

TEST_F(AssignModuleTest, SendSlotsShowLevelsAndTheSecondOfAStereoPairItsPan) {
    TAssignSwitchModule* a = Block(3, 3);
    // Index 3 is slot 4, the second of the pair 3 and 4. Its level is read as a pan position from
    // 0 to 32 with 16 as the centre, so 10 lies 6 to the left.
    TMatrixAssign_HV470 rec = hvtest::SampleAssign470(0);
    rec.IsOn[3] = 1;
    rec.Level[3] = 10;  // pan position, left of centre
    a->SetAssignData(rec);
    EXPECT_TRUE(TakeEvents().empty());
    for (int i = 0; i < 16; ++i) {
        TDataBar* bar = a->Bars[i]->DataBar();
        // A switch is lit by a 1 alone, not by any value other than 0.
        EXPECT_EQ(a->Bars[i]->GetBtnState(), rec.IsOn[i] == 1) << i;
        EXPECT_EQ(a->Bars[i]->Type(), 0) << i;
        EXPECT_EQ(bar->Position(), rec.Level[i]) << i;
        if (i == 3) {
            EXPECT_EQ(bar->Max(), 32);
            EXPECT_EQ(bar->Ref(), 16);
            EXPECT_EQ(bar->Nominal(), -1);
            EXPECT_EQ(bar->Type(), 1);  // a centred bar
        } else {
            EXPECT_EQ(bar->Max(), 255) << i;
            EXPECT_EQ(bar->Ref(), 0) << i;
            EXPECT_EQ(bar->Nominal(), 205) << i;
            EXPECT_EQ(bar->Type(), 0) << i;
        }
    }
    // The slot turns back into a send slot with the next record.
    rec.IsPan[3] = 0;
    // 200 lies beyond the pan range of 32, so the slot must get its send range of 255 back for
    // this level to show.
    rec.Level[3] = 200;
    a->SetAssignData(rec);
    EXPECT_EQ(a->Bars[3]->DataBar()->Max(), 255);
    EXPECT_EQ(a->Bars[3]->DataBar()->Position(), 200);

    // The older family's record has a type of its own but follows the same pan rule, here for slot
    // 6.
    TMatrixAssign old = hvtest::SampleAssignOld(1);
    old.IsPan[5] = 1;
    old.Level[5] = 30;
    a->SetAssignData(old);
    EXPECT_EQ(a->Bars[5]->DataBar()->Max(), 32);
    EXPECT_EQ(a->Bars[5]->DataBar()->Position(), 30);
    EXPECT_EQ(a->Bars[0]->GetBtnState(), old.IsOn[0] == 1);
}

TEST_F(AssignModuleTest, OlderReverbReturnsTakeSlots13And14Over) {
    struct Case {
        int ch;
        bool rev1, rev2;
        bool shown13;
        const char* caption13;
        bool shown14;
        const char* caption14;
    };
    // On channel 5 a reverb that is on renames its slot to R1 or R2. On channel 29 reverb 1 alone
    // hides slot 13 and keeps 14, both hide both slots, and reverb 2 alone hides nothing and names
    // slot 14 R2. Channel 30 loses slot 14 to reverb 2 alone, and channel 31 loses its slots with
    // both on but not with reverb 1 alone.
    const Case cases[] = {
        {5, false, false, true, "13", true, "14"},  {5, true, false, true, "R1", true, "14"},
        {5, true, true, true, "R1", true, "R2"},    {29, true, false, false, "13", true, "14"},
        {29, true, true, false, "13", false, "14"}, {29, false, true, true, "13", true, "R2"},
        {28, false, false, true, "13", true, "14"}, {30, false, true, true, "13", false, "14"},
        {31, true, true, false, "13", false, "14"}, {31, true, false, true, "R1", true, "14"},
    };
    for (const Case& c : cases) {
        TAssignSwitchModule* a = Block(1, 0, c.ch);
        a->SetReverb1(c.rev1);
        a->SetReverb2(c.rev2);
        EXPECT_EQ(a->Bars[12]->Visible(), c.shown13) << c.ch << c.rev1 << c.rev2;
        EXPECT_EQ(a->Bars[13]->Visible(), c.shown14) << c.ch << c.rev1 << c.rev2;
        // The caption counts just while the slot is shown.
        if (c.shown13) {
            EXPECT_EQ(a->Bars[12]->GetBtnCaption(), c.caption13) << c.ch << c.rev1 << c.rev2;
        }
        if (c.shown14) {
            EXPECT_EQ(a->Bars[13]->GetBtnCaption(), c.caption14) << c.ch << c.rev1 << c.rev2;
        }
        delete a;
    }
    // The HV470 layout has no reverb slots.
    TAssignSwitchModule* a = Block(3, 3, 29);
    a->SetReverb1(true);
    EXPECT_TRUE(a->Bars[12]->Visible());
    EXPECT_EQ(a->Bars[12]->GetBtnCaption(), "13");
}

TEST_F(AssignModuleTest, AnEmptyCaptionHidesItAndLetsTheStripShowThrough) {
    TAssignSwitchModule* a = Block(3, 5);
    a->SetColor(static_cast<TColor>(0x800000));
    // The pixels are read from the board, where the block stands at 10, 10: this is the block's
    // own point 1, 1.
    EXPECT_EQ(hvtest::PixelOf(board, 10 + 1, 10 + 1), 0x800000);
    EXPECT_TRUE(a->CaptionLabel->Visible());
    EXPECT_EQ(a->CaptionLabel->Caption(), "BUS");
    EXPECT_FALSE(a->GetDBuf()->Transparent());
    a->SetCaption("");
    EXPECT_FALSE(a->CaptionLabel->Visible());
    EXPECT_TRUE(a->GetDBuf()->Transparent());
    // Red is the key colour: what is red in the block's image is left out when it is drawn on the
    // board.
    EXPECT_EQ(a->GetDBuf()->TransparentColor(), clRed);
    // The board's grey shows where the block draws nothing.
    EXPECT_EQ(hvtest::PixelOf(board, 10 + 1, 10 + 1), 0x343431);
    // The point 250 lies near the foot of the block, which is 255 high in mode 5, so the ground
    // shows through there as well as behind the caption.
    EXPECT_EQ(hvtest::PixelOf(board, 10 + 1, 10 + 250), 0x343431);
    a->SetCaption("MATRIX");
    EXPECT_TRUE(a->CaptionLabel->Visible());
    EXPECT_FALSE(a->GetDBuf()->Transparent());
    EXPECT_EQ(hvtest::PixelOf(board, 10 + 1, 10 + 1), 0x800000);
}

TEST_F(AssignModuleTest, SettersWithTheStoredValueDoNotLayOutAgain) {
    TAssignSwitchModule* a = Block(3, 2);
    // Hiding slot 16 by hand leaves a mark that a layout would wipe out, as modes 2 and 4 both
    // show it. It stays hidden after the same mode and comes back with the new one.
    a->Bars[15]->SetVisible(false);
    a->SetMode(2);
    EXPECT_FALSE(a->Bars[15]->Visible());
    a->SetMode(4);
    EXPECT_TRUE(a->Bars[15]->Visible());
    // The colour goes to the caption and every slot.
    a->SetColor(static_cast<TColor>(0x717171));
    EXPECT_EQ(a->CaptionLabel->Color(), 0x717171);
    for (TDataBarEx* slot : a->Bars) EXPECT_EQ(slot->Color(), 0x717171);
}
