// The monitor selector modules: the source bits of both tables, the PFL box
// and its modes, the forced-on monitor, the fader lock, the events by
// SimpleMode, the colours and the row sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fader.h"
#include "Levelmeter.h"
#include "Meterstmodule.h"
#include "ModuleFixture.h"
#include "Monimergemodule.h"
#include "Monimodule.h"

namespace {

// The module's SqColor before anyone changes it. The labels start in it too, although
// SetActive(false) later gives them Color instead.
constexpr TColor kSq = static_cast<TColor>(0x252523);
constexpr TColor kActive = static_cast<TColor>(0x717171);

// The older table holds its levels in bytes, so 180 and 120 fit. The mono, safe and mode flags are
// the reverse of those in Hv470Table, so a value shown from the wrong table fails a check. moniOn
// lands in MoniMute, where a nonzero value means the monitor is on: the forced-on test expects 7
// to light the switch and 0 to leave it dark.
GST_CMN_MTRCTL_TBL OldTable(std::uint32_t source = 0, int pflMode = 0, int moniOn = 1) {
    GST_CMN_MTRCTL_TBL t{};
    t.MoniSel = source;
    t.MoniMono = 1;
    t.MoniSafe = 0;
    t.MoniMute = static_cast<uint8_t>(moniOn);
    t.MoniFader = 180;
    t.BusMoniMode = static_cast<uint8_t>(pflMode);
    t.MoniModeMono = 1;
    t.PflFader = 120;
    return t;
}

// Levels of 900 and 700 do not fit a byte, so they reach the faders intact only if the module
// reads the wider fields of this table. MoniMute is fixed at 1 here, so a test cannot vary it
// through the arguments.
GST_CMN_MTRCTL_TBL_HV470 Hv470Table(std::uint32_t source = 0, int pflMode = 0) {
    GST_CMN_MTRCTL_TBL_HV470 t{};
    t.MoniSel = source;
    t.MoniMono = 0;
    t.MoniSafe = 1;
    t.MoniMute = 1;
    t.MoniFader = 900;
    t.BusMoniMode = static_cast<uint8_t>(pflMode);
    t.MoniModeMono = 0;
    t.PflFader = 700;
    return t;
}

class MoniModuleTest : public hvtest::ModuleBoardTest {
protected:
    // A simpleMode of 0 takes the one-argument constructor, so the older row set is tested through
    // the module's own default; the tests pass 3 for the HV470 set. Every event is bound before
    // the module is returned, and a test that needs its own handler replaces one afterwards.
    TMoniModule* Put(int simpleMode = 0) {
        auto* m = simpleMode ? new TMoniModule(form, static_cast<unsigned char>(simpleMode)) : new TMoniModule(form);
        Place(m, 20, 10);
        board->SetTickTime(1000);
        Bind(m);
        return m;
    }
    // Takes the base class because the full module and the merged strip are both bound here. All
    // the listed events get a recorder, even those a row set should not raise, so a wrong event
    // shows up in TakeEvents instead of going unnoticed.
    void Bind(TMoniSelectorModule* m) {
        // Pointers to members keep the table free of an instance; each is applied to m in the loop
        // below. The text is the name that the expected event lists use, followed by on or off.
        const std::pair<TModuleSwitchEvent TMoniSelectorModule::*, const char*> events[] = {
            {&TMoniSelectorModule::OnAirSelChange, "air"},
            {&TMoniSelectorModule::OnExt1SelChange, "ext1"},
            {&TMoniSelectorModule::OnExt2SelChange, "ext2"},
            {&TMoniSelectorModule::OnBus1SelChange, "bus1"},
            {&TMoniSelectorModule::OnBus2SelChange, "bus2"},
            {&TMoniSelectorModule::OnInput1314SelChange, "in13/14"},
            {&TMoniSelectorModule::OnBus3SelChange, "bus3"},
            {&TMoniSelectorModule::OnInput1516SelChange, "in15/16"},
            {&TMoniSelectorModule::OnBus4SelChange, "bus4"},
            {&TMoniSelectorModule::OnMonitorMixSelChange, "monmix"},
            {&TMoniSelectorModule::OnBus5SelChange, "bus5"},
            {&TMoniSelectorModule::OnBus14SelChange, "bus14"},
            {&TMoniSelectorModule::OnMasterLRSelChange, "main"},
            {&TMoniSelectorModule::OnPflClearChange, "pfl clear"},
            {&TMoniSelectorModule::OnModeSoloChange, "solo"},
            {&TMoniSelectorModule::OnModeMixChange, "mix"},
            {&TMoniSelectorModule::OnModeMonoChange, "pfl mono"},
            {&TMoniSelectorModule::OnMonoChange, "mono"},
            {&TMoniSelectorModule::OnSafeChange, "safe"},
        };
        for (const auto& e : events) m->*e.first = Record(m, e.second);
    }
    // Both ends are included and the first character is switch from. With only switch 1 of 0 to 3
    // lit the result is "0100", so a failed comparison shows at once which switch is wrong.
    static std::string Lit(TSwitchBtnSmall* const* sw, int from, int to) {
        std::string s;
        for (int i = from; i <= to; ++i) s += sw[i]->BtnState() ? '1' : '0';
        return s;
    }
    // The point (9, 6) is the middle of a 19 by 13 switch.
    void Click(TControl* sw) { hvtest::MouseClick(sw, 9, 6); }
};

}  // namespace

// Bits 0 to 13 belong to the bus switches of the same index, but the other four are not in order:
// bit 14 lights switch 15, bits 15 and 16 light 16 and 17, and bit 17 goes back to switch 14. So
// 0x020000 gives "1000" in the second string and 0x004000 gives "0100".
TEST_F(MoniModuleTest, OlderSourceBitsLightTheirSwitches) {
    TMoniModule* m = Put();
    struct Case {
        std::uint32_t source;
        const char* buses;   // switches 0-13
        const char* others;  // 14 MAIN, 15 EXT 1, 16 EXT 2, 17 AIR
    };
    const Case cases[] = {
        {0x000000, "00000000000000", "0000"},
        {0x000001 | 0x002000, "10000000000001", "0000"},
        {0x020000, "00000000000000", "1000"},
        {0x004000, "00000000000000", "0100"},
        {0x008000 | 0x010000, "00000000000000", "0011"},
        {0xFF000000u | 0x000020, "00000100000000", "0000"},  // the fourth byte is not part of the field
    };
    // The same module takes every row, so a switch left lit by the row before would fail the next
    // one.
    for (const Case& c : cases) {
        m->SetChData(OldTable(c.source), 0, 0, 0, 0);
        EXPECT_EQ(Lit(m->Switches, 0, 13), c.buses) << std::hex << c.source;
        EXPECT_EQ(Lit(m->Switches, 14, 17), c.others) << std::hex << c.source;
        // A refresh also enables the source switches, which are disabled on a new module.
        for (int i = 0; i < 18; ++i) EXPECT_TRUE(m->Switches[i]->BtnEnabled()) << i;
    }
    // Refreshing from data changes the switches without raising their events; otherwise incoming
    // data would be reported as if the user had clicked.
    EXPECT_TRUE(TakeEvents().empty());
}

// In this row set bits 17 to 20 drive switches 0 to 3. Bits 18 and 20 together give "0101", and
// the last case fills the low sixteen bits to show that they light nothing here, although the
// older table keeps its buses there.
TEST_F(MoniModuleTest, Hv470SourceBitsLightTheFirstFourAndLeaveTheOthers) {
    TMoniModule* m = Put(3);
    for (int i = 4; i <= 17; ++i) EXPECT_FALSE(m->Switches[i]->Visible()) << i;
    // The hidden switches are compared with their own earlier state, because the rule is that a
    // refresh leaves them alone, not that they are dark.
    const std::string before = Lit(m->Switches, 4, 17);
    struct Case {
        std::uint32_t source;
        const char* lit;
    };
    for (Case c : {Case{1u << 17, "1000"}, Case{1u << 18 | 1u << 20, "0101"}, Case{1u << 19 | 0xFFFF, "0010"}}) {
        m->SetChData(85, Hv470Table(c.source), 0, 0, 0, 0);
        EXPECT_EQ(Lit(m->Switches, 0, 3), c.lit) << std::hex << c.source;
    }
    EXPECT_EQ(Lit(m->Switches, 4, 17), before);
    // This overload of SetChData takes the channel number as its first argument and the module
    // must keep it.
    EXPECT_EQ(m->ChNumber(), 85);
    EXPECT_EQ(m->GetCH(), 85);
}

// Exactly one of switch 20 (SOLO) and switch 21 (MIX) is lit after a refresh. Mode 1 means SOLO
// and the other values tried, 0, 2 and 255, all mean MIX, so an unexpected byte still leaves a
// mode lit. The lit switch is disabled, so a click can only choose the other mode.
TEST_F(MoniModuleTest, ThePflModeLightsOneModeAndMakesItUnclickable) {
    TMoniModule* m = Put();
    struct Case {
        int mode;
        bool solo;
    };
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{255, false}}) {
        m->SetChData(OldTable(0, c.mode), 0, 0, 0, 0);
        EXPECT_EQ(m->Switches[20]->BtnState(), c.solo) << c.mode;
        EXPECT_EQ(m->Switches[20]->BtnEnabled(), !c.solo) << c.mode;
        EXPECT_EQ(m->Switches[21]->BtnState(), !c.solo) << c.mode;
        EXPECT_EQ(m->Switches[21]->BtnEnabled(), c.solo) << c.mode;
    }
    // The HV470 table keeps the mode at its own offset.
    TMoniModule* h = Put(3);
    h->SetChData(85, Hv470Table(0, 1), 0, 0, 0, 0);
    EXPECT_TRUE(h->Switches[20]->BtnState());
    EXPECT_FALSE(h->Switches[20]->BtnEnabled());
}

TEST_F(MoniModuleTest, ClickingTheDarkModeTurnsTheLitOneOffBeforeTheEvent) {
    TMoniModule* m = Put();
    m->SetChData(OldTable(0, 0), 0, 0, 0, 0);  // MIX lit
    // Replaces the recorder from Bind so that the state can be examined during the event. The old
    // mode must already be dark at that moment, or a handler that reads the switches would see two
    // modes lit.
    m->OnModeSoloChange = [this, m](IHvBase*, bool state) {
        EXPECT_FALSE(m->Switches[21]->BtnState());
        events.push_back(state ? "solo on" : "solo off");
    };
    Click(m->Switches[20]);
    // One entry in the list also proves that MIX going dark raised no event of its own.
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"solo on"});
    EXPECT_TRUE(m->Switches[20]->BtnState());
    EXPECT_FALSE(m->Switches[20]->BtnEnabled());
    EXPECT_TRUE(m->Switches[21]->BtnEnabled());
    Click(m->Switches[20]);  // the lit mode takes no click
    EXPECT_TRUE(TakeEvents().empty());
    // MIX still has its recorder from Bind, so the return change arrives as "mix on" with no "solo
    // off" before it.
    Click(m->Switches[21]);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"mix on"});
    EXPECT_FALSE(m->Switches[20]->BtnState());
    EXPECT_TRUE(m->Switches[20]->BtnEnabled());
    EXPECT_FALSE(m->Switches[21]->BtnEnabled());
}

TEST_F(MoniModuleTest, PflClearIsLitAndClickableOnlyWhileAPflIsOn) {
    TMoniModule* m = Put();
    m->SetLocked(0);  // its own enable follows the lock alone
    // Only the value 1 counts as a PFL being on; 2 is treated like 0. The list ends with 1 so that
    // the click after the loop meets a lit, enabled switch.
    for (int lit : {1, 0, 2, 1}) {
        m->SetChData(OldTable(), static_cast<unsigned char>(lit), 0, 0, 0);
        EXPECT_EQ(m->Switches[18]->BtnState(), lit == 1) << lit;
        // Enabled is checked here and not BtnEnabled: the first follows the PFL byte, the second
        // the lock.
        EXPECT_EQ(m->Switches[18]->Enabled(), lit == 1) << lit;
    }
    // The switch is lit, so the click toggles it off and the event carries the off state.
    Click(m->Switches[18]);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"pfl clear off"});
    m->SetChData(OldTable(), 0, 0, 0, 0);
    Click(m->Switches[18]);
    EXPECT_TRUE(TakeEvents().empty());
}

// In the older form a flag of 1 lights the monitor switch and disables it; with 0 or 2 it stays
// enabled and shows the table, so 7 with flag 2 is lit and 0 with flag 2 is dark. In the HV470
// form the switch shows the flag itself, dark at 0 and lit at 3, and is disabled both times
// although MoniMute is 1 in each table.
TEST_F(MoniModuleTest, TheMonitorSwitchFollowsTheForcedOnFlag) {
    struct Case {
        bool hv470;
        int moniOn;
        int forced;
        bool lit, enabled;
    };
    // In the HV470 rows moniOn is not put into the table; it appears only in the failure message.
    const Case cases[] = {
        {false, 0, 1, true, false}, {false, 0, 0, false, true}, {false, 7, 2, true, true},
        {false, 0, 2, false, true}, {true, 1, 0, false, false}, {true, 0, 3, true, false},
    };
    TMoniModule* older = Put();
    TMoniModule* hv = Put(3);
    for (const Case& c : cases) {
        TMoniModule* m = c.hv470 ? hv : older;
        // The two overloads take meter levels in different units: decibels for the HV470 and ready
        // data values for the older form. The checks after the loop read what the last refresh of
        // each module left behind.
        if (c.hv470) m->SetChData(85, Hv470Table(), 0, -10, -20, static_cast<unsigned char>(c.forced));
        else m->SetChData(OldTable(0, 0, c.moniOn), 0, 100, 200, static_cast<unsigned char>(c.forced));
        EXPECT_EQ(m->MoniMeterModule->CHSwitch->BtnState(), c.lit) << c.hv470 << c.moniOn << c.forced;
        EXPECT_EQ(m->MoniMeterModule->CHSwitch->Enabled(), c.enabled) << c.hv470 << c.moniOn << c.forced;
    }
    // Levels and meters: the older table's bytes, the HV470's words.
    EXPECT_EQ(older->MoniMeterModule->Fader->Fader()->Position(), 180);
    EXPECT_EQ(older->PflMeterModule->Fader->Fader()->Position(), 120);
    EXPECT_EQ(older->MoniMeterModule->Fader->LevelMeter()->Position(), 100);  // data values
    EXPECT_EQ(older->MoniMeterModule->Fader->LevelMeter()->Position2(), 200);
    // The range has to grow with the table, since a level of 900 needs a fader that reaches beyond
    // a byte's 255.
    EXPECT_EQ(hv->MoniMeterModule->Fader->Fader()->Max(), 1023);
    EXPECT_EQ(hv->MoniMeterModule->Fader->Fader()->Position(), 900);
    EXPECT_EQ(hv->PflMeterModule->Fader->Fader()->Position(), 700);
    // The -10 passed in is converted, while the older module's 100 above arrives unchanged.
    EXPECT_EQ(hv->MoniMeterModule->Fader->LevelMeter()->Position(), MeterDbToValue(-10));
    EXPECT_FLOAT_EQ(hv->PflMeterModule->Fader->Fader()->Response(), 0.118f);
    EXPECT_EQ(hv->PflMeterModule->Fader->Fader()->Ref(), 205);
}

TEST_F(MoniModuleTest, ThePflAndSafeSwitchesShowTheirBytes) {
    TMoniModule* m = Put();
    m->SetChData(OldTable(), 0, 0, 0, 0);
    EXPECT_TRUE(m->Switches[19]->BtnState());   // PFL mono mix
    EXPECT_FALSE(m->Switches[22]->BtnState());  // PFL safe
    EXPECT_TRUE(m->Switches[23]->BtnState());   // mono mix beside it
    TMoniModule* h = Put(3);
    h->SetChData(85, Hv470Table(), 0, 0, 0, 0);
    EXPECT_FALSE(h->Switches[19]->BtnState());
    EXPECT_TRUE(h->Switches[22]->BtnState());
    EXPECT_FALSE(h->Switches[23]->BtnState());
    // The module starts with 19 and 23 lit and 22 dark, so one click on each gives off, on, off in
    // the order of the loop.
    for (int i : {19, 22, 23}) Click(m->Switches[i]);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"pfl mono off", "safe on", "mono off"}));
}

// The same switch index means different sources in the two row sets: switch 0 reports bus1 in the
// older one and main in the HV470 one. The refresh before the clicks is needed twice over: it
// enables the switches, and its source of 0 makes them dark, so each click reports on.
TEST_F(MoniModuleTest, SourceEventsFollowTheSimpleModeAndNeverTheOtherEvent) {
    TMoniModule* older = Put();
    older->SetChData(OldTable(), 0, 0, 0, 0);
    for (int i : {0, 1, 2, 3, 4, 13, 14, 15, 16, 17}) Click(older->Switches[i]);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"bus1 on", "bus2 on", "bus3 on", "bus4 on", "bus5 on", "bus14 on",
                                                      "main on", "ext1 on", "ext2 on", "air on"}));
    TMoniModule* hv = Put(3);
    hv->SetChData(85, Hv470Table(), 0, 0, 0, 0);
    for (int i : {0, 1, 2, 3}) Click(hv->Switches[i]);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"main on", "in13/14 on", "in15/16 on", "monmix on"}));
    hv->OnMasterLRSelChange = nullptr;  // only the older event is bound: nothing is raised
    Click(hv->Switches[0]);
    EXPECT_TRUE(TakeEvents().empty());
}

// Before any data has come a switch would have nothing true to show or toggle, so all of them are
// lit but disabled and a click raises nothing.
TEST_F(MoniModuleTest, TheSwitchesWaitForTheFirstRefresh) {
    TMoniModule* m = Put();
    for (TSwitchBtnSmall* sw : m->Switches) {
        EXPECT_TRUE(sw->BtnState());
        EXPECT_FALSE(sw->BtnEnabled());
    }
    Click(m->Switches[0]);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(MoniModuleTest, TheFaderLockTakesThePflBoxAndUnlockingKeepsTheLitModeUnclickable) {
    TMoniModule* m = Put();
    // The PFL byte is 1 here, so switch 18 is lit as well and its state does not stand in the way
    // of the lock checks.
    m->SetChData(OldTable(0, 1), 1, 0, 0, 0);  // SOLO lit
    m->SetFaderLocked(1);
    // Switches 18 to 23 form the PFL box and are locked together with the monitor switch, while
    // the source switches stay usable.
    for (int i = 18; i <= 23; ++i) EXPECT_FALSE(m->Switches[i]->BtnEnabled()) << i;
    EXPECT_TRUE(m->Switches[0]->BtnEnabled());
    EXPECT_FALSE(m->MoniMeterModule->CHSwitch->BtnEnabled());
    m->SetFaderLocked(0);
    // Unlocking cannot simply enable the whole box. Switch 20 is the lit mode and has to stay
    // disabled, or a click could turn SOLO off without choosing MIX.
    for (int i : {18, 19, 21, 22, 23}) EXPECT_TRUE(m->Switches[i]->BtnEnabled()) << i;
    EXPECT_FALSE(m->Switches[20]->BtnEnabled());
    Click(m->Switches[20]);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(MoniModuleTest, ColoursActiveAndSquareColour) {
    TMoniModule* m = Put();
    EXPECT_EQ(m->BoundsRect(), Bounds(20, 10, 144, 748));
    EXPECT_EQ(m->Labels[0]->Color(), kSq);
    EXPECT_EQ(hvtest::PixelOf(m, 114, 166), kSq);  // the first square
    // PixelOf counts from the module's own corner, so the placement at (20, 10) plays no part.
    EXPECT_EQ(hvtest::PixelOf(m, 10, 160), 0x343431);
    m->SetColor(static_cast<TColor>(0x404040));  // no child takes it
    EXPECT_EQ(m->Labels[0]->Color(), kSq);
    EXPECT_EQ(m->PflMeterModule->Color(), 0x343431);
    EXPECT_EQ(hvtest::PixelOf(m, 10, 160), 0x404040);
    // The active colour is set before the module becomes active, so the labels and the meter block
    // change in one step.
    m->SetActColor(kActive);
    m->SetActive(true);
    EXPECT_EQ(m->Labels[3]->Color(), kActive);
    EXPECT_EQ(m->MoniMeterModule->Color(), kActive);
    EXPECT_EQ(hvtest::PixelOf(m, 114, 166), kSq);  // the squares keep SqColor
    m->SetActive(false);
    // Leaving the active state does not bring the first colour back: the labels began in kSq and
    // now have the 0x404040 given to SetColor earlier.
    EXPECT_EQ(m->Labels[3]->Color(), 0x404040);  // Color, not SqColor
    m->SetSqColor(static_cast<TColor>(0x202020));
    EXPECT_EQ(m->Labels[3]->Color(), 0x202020);
    for (int y : {526, 528}) EXPECT_EQ(hvtest::PixelOf(m, 130, y), clBlack);
    EXPECT_EQ(hvtest::PixelOf(m, 47, 400), clBlack);
}

// LabelSet picks the captions and positions, 0 for the older rows and 1 for the HV470 rows. Switch
// captions count from one, so switch 9 reads "10", while the HV470 switch checked here has no
// caption because the label names the source.
TEST_F(MoniModuleTest, EachRowSetHasItsLabelsAndPlaces) {
    TMoniModule* older = Put();
    TMoniModule* hv = Put(3);
    EXPECT_EQ(older->LabelSet, 0);
    EXPECT_EQ(hv->LabelSet, 1);
    EXPECT_EQ(older->Labels[1]->Caption(), "BUS");
    EXPECT_EQ(hv->Labels[1]->Caption(), "MAINLR");
    EXPECT_EQ(hv->Labels[4]->Caption(), "MONITOR MIX");
    EXPECT_FALSE(older->Labels[0]->Transparent());
    EXPECT_TRUE(hv->Labels[0]->Transparent());
    EXPECT_EQ(older->Switches[9]->BoundsRect(), Bounds(90, 229, 19, 13));
    EXPECT_EQ(older->Switches[9]->GetCaption(), "10");
    EXPECT_EQ(hv->Switches[1]->BoundsRect(), Bounds(80, 223, 19, 13));
    EXPECT_EQ(hv->Switches[1]->GetCaption(), "");
    EXPECT_EQ(older->MoniMeterModule->Left(), 49);
    // The older form shows a channel switch on the monitor fader alone, and its PFL fader has no
    // level meter; the HV470 form hides the monitor's switch and shows the PFL level.
    EXPECT_FALSE(older->PflMeterModule->CHSwitch->Visible());
    EXPECT_TRUE(older->MoniMeterModule->CHSwitch->Visible());
    EXPECT_FALSE(hv->MoniMeterModule->CHSwitch->Visible());
    EXPECT_FALSE(older->PflMeterModule->LevelVisible());
    EXPECT_TRUE(hv->PflMeterModule->LevelVisible());
}

TEST_F(MoniModuleTest, TheMergedStripShowsFourSourcesAndTheMonitorFader) {
    auto* older = Place(new TMoniMergeModule(form), 300, 10);
    auto* hv = Place(new TMoniMergeModule(form, 3), 400, 10);
    board->SetTickTime(1000);
    Bind(older);
    Bind(hv);
    EXPECT_EQ(older->Width(), 47);
    EXPECT_EQ(older->MeterModule->Width(), 47);
    EXPECT_FALSE(older->MeterModule->CHSwitch->Visible());
    // Bits 1 and 3 light switches 1 and 3, which gives "0101". Bit 17 is MAIN in the older table
    // and has no switch on this strip, so it must light none of the four. With the monitor off and
    // the flag at 0 the channel switch is dark but can be clicked.
    older->SetChData(OldTable(0b1010 | 1u << 17, 1, 0), 1, 10, 20, 0);
    EXPECT_EQ(Lit(older->Switches, 0, 3), "0101");
    EXPECT_FALSE(older->MeterModule->CHSwitch->BtnState());
    EXPECT_TRUE(older->MeterModule->CHSwitch->Enabled());
    EXPECT_EQ(older->MeterModule->Fader->Fader()->Position(), 180);
    // Bits 17 and 20 light the first and last switch, which gives "1001", the same mapping as in
    // the full module. The flag of 1 lights the channel switch and disables it.
    hv->SetChData(85, Hv470Table(1u << 17 | 1u << 20), 0, 0, 0, 1);
    EXPECT_EQ(Lit(hv->Switches, 0, 3), "1001");
    EXPECT_TRUE(hv->MeterModule->CHSwitch->BtnState());
    EXPECT_FALSE(hv->MeterModule->CHSwitch->Enabled());
    EXPECT_EQ(hv->MeterModule->Fader->Fader()->Max(), 1023);
    EXPECT_EQ(hv->Switches[3]->BoundsRect(), Bounds(20, 295, 19, 13));
    EXPECT_EQ(hv->Labels[1]->Caption(), "IN 13/14");
    // From "1001" each click toggles its own switch, so the outer two report off and the inner two
    // on; the sources do not exclude each other.
    for (int i = 0; i < 4; ++i) Click(hv->Switches[i]);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"main off", "in13/14 on", "in15/16 on", "monmix off"}));
    EXPECT_EQ(hvtest::PixelOf(hv, 45, 300), kSq);
}
