// The oscillator strip: the level, meter and selection from the second
// record, the exclusive selection switches and their events, the owner-only
// form, and the caption colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fader.h"
#include "Levelmeter.h"
#include "ModuleFixture.h"
#include "ModuleSamples.h"
#include "Oscmodule.h"

namespace {

class OscModuleTest : public hvtest::ModuleBoardTest {
protected:
    // A simpleMode of 1 goes through the one-argument constructor, so that default is tested as
    // well. The handler writes the chosen number as "sel n" and checks that the strip itself is
    // the sender, not the inner switch that was clicked.
    TOscModule* Osc(unsigned char simpleMode = 3) {
        auto* m = simpleMode == 1 ? new TOscModule(form) : new TOscModule(form, simpleMode);
        Place(m, 10, 10);
        m->OnFreqSelChange = [this, m](IHvBase* sender, int sel) {
            EXPECT_EQ(sender, static_cast<IHvBase*>(m));
            events.push_back("sel " + std::to_string(sel));
        };
        return m;
    }
    // The first record gets a different level, 10 against 222, so a strip that showed it would
    // fail the fader check. Only the selection varies between calls.
    void Refresh(TOscModule* m, int oscSel) {
        TModuleCHData_HV470 first = hvtest::SampleChData470(0);
        TModuleCHData_HV470 second = first;
        first.DspInfo.OscLevel = 10;  // only the second record is shown
        first.DspInfo.OscSel = 0;
        second.DspInfo.OscSel = static_cast<uint8_t>(oscSel);
        second.DspInfo.OscLevel = 222;
        second.MeterLevel = -9;
        m->SetChData(kOscCh, first, second, 0, hvtest::SampleAssign470(0));
    }
    bool Pink(TOscModule* m) { return m->FreqSwitch[0]->BtnState(); }
    bool OneK(TOscModule* m) { return m->FreqSwitch[1]->BtnState(); }
};

}  // namespace

// The order of the rows matters. Selection 3 follows 1 and must leave pink lit, 4 follows 2 and
// must leave 1 kHz lit, and the closing 0 shows that no selection turns both off.
TEST_F(OscModuleTest, TheSecondRecordGivesLevelMeterAndSelection) {
    TOscModule* m = Osc();
    struct Case {
        int sel;
        bool pink, oneK;
    };
    // 3 and 4 (10 kHz, 100 Hz) have no switch here: both keep their state.
    const Case cases[] = {{1, true, false}, {3, true, false}, {2, false, true}, {4, false, true}, {0, false, false}};
    for (const Case& c : cases) {
        Refresh(m, c.sel);
        EXPECT_EQ(Pink(m), c.pink) << c.sel;
        EXPECT_EQ(OneK(m), c.oneK) << c.sel;
    }
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(m->GetCH(), kOscCh);
    // This is the level of the second record; the first record's 10 must not appear.
    EXPECT_EQ(m->MeterModule->Fader->Fader()->Position(), 222);
    EXPECT_EQ(m->AssignModule->Caption(), "BUS");
    EXPECT_EQ(m->AssignModule->Mode(), 3);
    EXPECT_EQ(m->AssignModule->SimpleMode, 1);  // built owner-only
    // The assign block gets its bars from the separate assign record, in which 1 means on.
    EXPECT_EQ(m->AssignModule->Bars[0]->GetBtnState(), hvtest::SampleAssign470(0).IsOn[0] == 1);
    EXPECT_TRUE(m->MeterModule->BtnVisible());
    EXPECT_EQ(m->MeterModule->BtnCaption(), "ON");
    // This form feeds its meter decibels, such as the -9 in Refresh; the owner-only form below
    // uses data values.
    EXPECT_FALSE(m->MeterModule->Fader->LevelMeter()->IsDataValue());
}

// The number reported is the new selection as a whole, in the same coding that the record uses: 1
// for pink, 2 for 1 kHz, 0 for none. Turning on 1 kHz while pink is lit therefore gives a single
// "sel 2" and not a "sel 0" first.
TEST_F(OscModuleTest, TheSelectionSwitchesExcludeEachOtherAndReportTheChoice) {
    TOscModule* m = Osc();
    Refresh(m, 0);
    hvtest::MouseClick(m->FreqSwitch[0], 9, 6);  // pink on
    EXPECT_TRUE(Pink(m));
    EXPECT_FALSE(OneK(m));
    hvtest::MouseClick(m->FreqSwitch[1], 9, 6);  // 1 kHz on: pink off, no event for it
    EXPECT_FALSE(Pink(m));
    EXPECT_TRUE(OneK(m));
    hvtest::MouseClick(m->FreqSwitch[1], 9, 6);  // 1 kHz off
    EXPECT_FALSE(OneK(m));
    hvtest::MouseClick(m->FreqSwitch[0], 9, 6);
    hvtest::MouseClick(m->FreqSwitch[0], 9, 6);  // pink off, 1 kHz stays off
    EXPECT_FALSE(OneK(m));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"sel 1", "sel 2", "sel 0", "sel 1", "sel 0"}));
    // The lock has to stop the click before it reaches the exclusion logic, so no event is left to
    // take.
    m->SetLocked(1);
    hvtest::MouseClick(m->FreqSwitch[0], 9, 6);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(OscModuleTest, TheOwnerOnlyFormUsesTheOlderLabelsAndReportsNothing) {
    TOscModule* m = Osc(1);
    EXPECT_EQ(m->LabelSet(), 0);
    const int tops[3] = {362, 381, 400};
    const char* texts[3] = {"FREQ", "PINK", "1K"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m->FreqLabel[i]->Top(), tops[i]);
        EXPECT_EQ(m->FreqLabel[i]->Left(), 3);
        EXPECT_EQ(m->FreqLabel[i]->Caption(), texts[i]);
    }
    EXPECT_FALSE(m->MeterModule->CHSwitch->Visible());
    EXPECT_EQ(m->AssignModule->Caption(), "-");
    EXPECT_EQ(m->AssignModule->CaptionLabel->Caption(), "");  // the stored "-" is never shown
    TModuleCHData first = hvtest::SampleChDataOld(0), second = hvtest::SampleChDataOld(2);
    // In this form the level comes from the first record, the opposite of the HV470 refresh, so
    // the 140 is set there.
    first.DspInfo.OscLevel = 140;
    m->SetChData(64, first, second, 0);
    EXPECT_EQ(m->MeterModule->Fader->Fader()->Position(), 140);
    EXPECT_TRUE(m->MeterModule->CHSwitch->BtnState());
    EXPECT_TRUE(m->MeterModule->Fader->LevelMeter()->IsDataValue());
    // The sample data decides how the switches start, so the test compares with the states read
    // here and not with fixed values.
    bool pink = Pink(m), oneK = OneK(m);
    hvtest::MouseClick(m->FreqSwitch[0], 9, 6);
    hvtest::MouseClick(m->FreqSwitch[1], 9, 6);
    EXPECT_NE(Pink(m), pink);  // each toggles alone
    EXPECT_NE(OneK(m), oneK);
    // Osc has bound the handler in this form too, so the empty list means that the strip raised
    // nothing.
    EXPECT_TRUE(TakeEvents().empty());
    // The other form is built beside it to show that label set 1 has its own positions: its first
    // label is at 377 and not at 362.
    TOscModule* n = Osc(3);
    EXPECT_EQ(n->LabelSet(), 1);
    EXPECT_EQ(n->FreqLabel[0]->Top(), 377);
    EXPECT_EQ(n->FreqSwitch[0]->BoundsRect(), Bounds(27, 398, 19, 13));
    EXPECT_EQ(n->FreqSwitch[1]->BoundsRect(), Bounds(27, 417, 19, 13));
}

TEST_F(OscModuleTest, CaptionsKeepTheirOwnColourUntilTheStripColourFirstReachesThem) {
    TOscModule* m = Osc();
    m->SetActColor(kActiveStripColor);
    // Setting an equal colour must return without touching the children, or the captions would
    // lose their 0x252523 here.
    m->SetColor(kStripColor);  // the value it has: nothing moves
    for (TLabel* l : m->FreqLabel) EXPECT_EQ(l->Color(), 0x252523);
    m->SetSqColor(static_cast<TColor>(0x101010));
    for (TLabel* l : m->FreqLabel) EXPECT_EQ(l->Color(), 0x101010);
    m->SetActive(true);
    for (TLabel* l : m->FreqLabel) EXPECT_EQ(l->Color(), kActiveStripColor);
    // Going inactive gives the captions the strip colour, not the 0x101010 that SetSqColor had put
    // there, so their own colour is gone after the first active period.
    m->SetActive(false);
    for (TLabel* l : m->FreqLabel) EXPECT_EQ(l->Color(), kStripColor);
    EXPECT_EQ(m->AssignModule->Color(), kStripColor);
    // The reverb flags only rebuild the picture.
    m->SetReverb1(true);
    m->SetReverb2(true);
    EXPECT_FALSE(m->AssignModule->Reverb1());
    EXPECT_FALSE(m->AssignModule->Reverb2());
}
