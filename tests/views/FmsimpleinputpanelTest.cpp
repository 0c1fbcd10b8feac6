// The HV180 console view: its two layouts, the strip channels and captions,
// the records of stereo and mono strips, the REV strip's sends, and the
// active strip by either channel of a stereo strip.
#include <gtest/gtest.h>

#include "Fmsimpleinputpanel.h"
#include "Levelmeter.h"
#include "OldViewTest.h"

using namespace hvtest;

namespace {

// Shows an HV180 view that has no records yet; a test hands them over through Repaint, or leaves
// them out on purpose as the last test does. Changes of the active strip are collected in events
// as text, such as "act 8".
class Hv180ViewTest : public OldViewTest {
protected:
    void SetUp() override {
        OldViewTest::SetUp();
        MakeHv180ViewImage();
        view = new TFmSimpleInputPanel(form);
        view->SetVisible(false);
        Show(view);
        view->SetTickTime(1000);
        view->OnActChChange = [this](IHvBase* s) { events.push_back("act " + std::to_string(s->GetCH())); };
    }
    // All three records go in before RefreshInput draws the strips from them; a strip drawn
    // without a meter record shows no meters. The act argument is the channel to make active.
    void Repaint(int act) {
        view->SetLevelMeterData(&Meter());
        view->SetCurData(&Cur(), act);
        view->SetSystemData(&Sys());
        view->RefreshInput();
        view->RefreshCmpImg(nullptr);
    }
    TFmSimpleInputPanel* view = nullptr;
};

TEST_F(Hv180ViewTest, TheExtInCardInSlot0SwitchesTheLayout) {
    struct Case {
        int slot, kind, function, type;
    };
    // Only kind 3 with function 2 in slot 0 gives type 1. Each other case changes one of the three
    // values and must fall back to type 0.
    for (const Case& c : {Case{0, 3, 2, 1}, Case{0, 3, 3, 0}, Case{1, 3, 2, 0}, Case{0, 1, 2, 0}}) {
        // A fresh image for each case, so that the card of the case before does not stay in its
        // slot.
        MakeHv180ViewImage();
        SetCard(c.slot, static_cast<uint8_t>(c.kind), static_cast<uint8_t>(c.function));
        Repaint(0);
        SCOPED_TRACE(c.slot * 100 + c.kind * 10 + c.function);
        EXPECT_EQ(view->Type(), c.type);
        for (int i = 10; i < 14; ++i) {
            EXPECT_EQ(view->InputModules[i]->Visible(), c.type == 1);
            if (c.type == 1) {
                // The four Ext strips go on where input strip 9, at 441, ends: 490, 539, 588 and
                // 637.
                EXPECT_EQ(view->InputModules[i]->Left(), 490 + 49 * (i - 10));
            }
        }
        // The outputs move right by 196 pixels, four strips of 49, to make room for the Ext
        // strips. In both layouts one strip's width stays free before them.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(view->OutputModules[i]->Left(), (c.type ? 735 : 539) + 49 * i);
        EXPECT_EQ(view->InputModules[9]->Left(), 441);
    }
}

TEST_F(Hv180ViewTest, StripsCarryTheirChannelsAndCaptions) {
    Repaint(0);
    struct Case {
        int idx, ch;
        const char* button;
    };
    // Strip indexes run through the inputs, 0 to 13, and then the outputs, 14 to 19. A stereo
    // strip carries its left channel, so strip 9 has channel 10. The outputs are not in channel
    // order at the end: REV, channel 75, stands before SUB, channel 71.
    for (const Case& c : {Case{0, 0, "1"}, Case{7, 7, "8"}, Case{8, 8, "ST1"}, Case{9, 10, "ST2"}, Case{10, 12, "Ext1"},
                          Case{13, 15, "Ext4"}, Case{14, 68, "MAIN1"}, Case{15, 70, "MONO1"}, Case{16, 72, "MAIN2"},
                          Case{17, 74, "MONO2"}, Case{18, 75, "REV"}, Case{19, 71, "SUB"}}) {
        SCOPED_TRACE(c.idx);
        TStripModule* m = c.idx < 14 ? static_cast<TStripModule*>(view->InputModules[c.idx])
                                     : static_cast<TStripModule*>(view->OutputModules[c.idx - 14]);
        TMeterModule* meter =
            c.idx < 14 ? view->InputModules[c.idx]->MeterModule : view->OutputModules[c.idx - 14]->MeterModule;
        EXPECT_EQ(m->GetCH(), c.ch);
        EXPECT_EQ(TFmSimpleInputPanel::InCmptoDefNum(c.idx), c.ch);
        EXPECT_EQ(TFmSimpleInputPanel::DeftoinCmpNum(c.ch), c.idx);
        EXPECT_EQ(Text(meter->BtnCaption()), c.button);
        EXPECT_EQ(Text(meter->Caption()), "C" + std::to_string(c.ch));
    }
    // A right channel finds the strip of its left one, 9 giving strip 8 and 73 strip 16, so
    // mapping there and back does not return the channel given. Channel 16 has no strip.
    EXPECT_EQ(TFmSimpleInputPanel::DeftoinCmpNum(9), 8);
    EXPECT_EQ(TFmSimpleInputPanel::DeftoinCmpNum(73), 16);
    EXPECT_EQ(TFmSimpleInputPanel::DeftoinCmpNum(16), -1);
    EXPECT_TRUE(view->OutputModules[4]->RevEnable());
    EXPECT_FALSE(view->OutputModules[0]->RevEnable()) << "only the REV strip carries the reverb";
}

TEST_F(Hv180ViewTest, StereoStripsMeterBothSidesMonoStripsOne) {
    Repaint(0);
    // The HV180 meters take the record's meter values as they stand.
    const int ch[6] = {8, 9, 68, 69, 70, 71};
    // The levels 1 to 6 follow the order of ch, so each bar shows which channel it reads.
    for (int i = 0; i < 6; ++i) SetMeterOld(ch[i], i + 1, 0);
    view->DrawLevelMeter(0);
    auto meterOf = [this](int idx) {
        return idx < 14 ? view->InputModules[idx]->MeterModule->Fader->LevelMeter()
                        : view->OutputModules[idx - 14]->MeterModule->Fader->LevelMeter();
    };
    EXPECT_EQ(meterOf(8)->Position(), 1);
    EXPECT_EQ(meterOf(8)->Position2(), 2);
    EXPECT_EQ(meterOf(14)->Position(), 3);
    EXPECT_EQ(meterOf(14)->Position2(), 4);
    // Strip 15 is mono: channel 71 holds 6, but it belongs to the SUB strip and must not reach the
    // second bar here.
    EXPECT_EQ(meterOf(15)->Position(), 5);
    EXPECT_EQ(meterOf(15)->Position2(), 0) << "a mono strip's second bar gets 0";
    // The outputs take the matrix meter point.
    SetCurByte(19264, 1);
    // The two words differ, so 9 proves that the output now takes the second one.
    SetMeterOld(70, 1, 9);
    view->DrawLevelMeter(0);
    EXPECT_EQ(meterOf(15)->Position(), 9);
}

TEST_F(Hv180ViewTest, TheReverbStripsSendsComeFromTheReverbsRecord) {
    // The strip's own channel 75 has no sends and 76 has them all, so ones in the result can only
    // come from 76.
    Dsp(75).Assign.MixSwMask = 0x00;
    Dsp(76).Assign.MixSwMask = 0xFF;
    TMatrixAssign a;
    view->MakeAssing(75, Cur(), &a);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(a.IsOn[i], 1) << i;
    // The same struct is used again, still full of ones, so the zeros show that MakeAssing writes
    // the off sends as well.
    view->MakeAssing(70, Cur(), &a);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(a.IsOn[i], 0) << i;
    // 0x05 has bits 0 and 2 set, so sends 0 and 2 are on and send 1 is off.
    Dsp(3).Assign.MixSwMask = 0x05;
    view->MakeAssing(3, Cur(), &a);
    EXPECT_EQ(a.IsOn[0], 1);
    EXPECT_EQ(a.IsOn[1], 0);
    EXPECT_EQ(a.IsOn[2], 1);
    EXPECT_EQ(a.IsPan[2], 0);
}

TEST_F(Hv180ViewTest, EitherChannelOfAStereoStripSelectsIt) {
    Repaint(0);
    MousePress(view->InputModules[8], 20, 300);
    MouseRelease(view->InputModules[8], 20, 300);
    EXPECT_EQ(view->ActChNum(), 8);
    EXPECT_TRUE(view->InputModules[8]->Active());
    // 11 is the right channel of the strip that carries 10, so strip 9 becomes active.
    view->SetActChNum(11);
    EXPECT_EQ(view->ActCmpNum, 9);
    EXPECT_TRUE(view->InputModules[9]->Active());
    EXPECT_FALSE(view->InputModules[8]->Active());
    view->SetActChNum(40);  // not an HV180 channel
    EXPECT_EQ(view->ActCmpNum, -1);
    EXPECT_FALSE(view->InputModules[9]->Active());
    // Only the mouse click reported a change; the two SetActChNum calls moved the active strip
    // without an event.
    EXPECT_EQ(events, (std::vector<std::string>{"act 8"}));
}

TEST_F(Hv180ViewTest, ControlUnitReachesTheOutputs) {
    // Both values are set in turn, so a module that ignores the call fails one of the loops
    // whatever it starts with.
    view->SetControlUnit(true);
    for (TSimpleOutputModule* m : view->OutputModules) EXPECT_TRUE(m->ControlUnit());
    view->SetControlUnit(false);
    for (TSimpleOutputModule* m : view->OutputModules) EXPECT_FALSE(m->ControlUnit());
}

TEST_F(Hv180ViewTest, WithoutRecordsNothingIsDrawn) {
    // SetUp gave the view no records, so each of these calls must return without reading one, and
    // the caption stays empty.
    view->RefreshInput();
    view->DrawModule(3);
    view->DrawFader(3);
    view->DrawLevelMeter(0);
    EXPECT_EQ(Text(view->InputModules[3]->MeterModule->Caption()), "");
    view->SetCurData(&Cur(), 0);
    view->DrawModule(3);  // no meter record yet: the strip shows without meters
    EXPECT_EQ(Text(view->InputModules[3]->MeterModule->Caption()), "C3");
}

}  // namespace
