// The monitor panel: both Types, the monitor control table on its switches
// and lists, the SOLO/MIX and PRE/POST radio pairs, PFL clear following the
// owner's PFL byte, and the switch and list events.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "Auxmonipanel.h"
#include "PanelEvents.h"

namespace {

using hvtest::Events;

// Indexes for SmallSwitch and SmallLabel. The arrays of twelve in this fixture and its tests
// follow the same order, so a new or moved entry must change in all of them together.
enum { kMainLr, kInput1314, kInput1516, kMonitorMix, kPflClear, kModeMono, kSolo, kMix, kSafe, kMono, kPre, kPost };

// Holds one panel and the monitor table it is fed from. Tests write bytes into the table, call
// Feed and read the controls, or click the controls and read the log of events that SetUp
// connected.
class AuxMoniPanelTest : public hvtest::PanelBoardTest {
protected:
    void SetUp() override {
        PanelBoardTest::SetUp();
        Fit(870, 480);
        panel = Place(new TAuxMoniPanel(form), 5, 5);
        // Pointers to the event members, so that one loop can attach a separate handler to each.
        // The logged names count from 1: the switch at index 2 reports as mix3.
        TPanelSwitchEvent* mix[8] = {&panel->OnMixSel1SwitchChange, &panel->OnMixSel2SwitchChange,
                                     &panel->OnMixSel3SwitchChange, &panel->OnMixSel4SwitchChange,
                                     &panel->OnMixSel5SwitchChange, &panel->OnMixSel6SwitchChange,
                                     &panel->OnMixSel7SwitchChange, &panel->OnMixSel8SwitchChange};
        for (int k = 0; k < 8; ++k) *mix[k] = Log(panel, "mix" + std::to_string(k + 1));
        // Must stay in step with names below and with the enum, since the loop pairs the two
        // arrays by index alone.
        TPanelSwitchEvent* small[12] = {
            &panel->OnMasterLRSelChange,   &panel->OnInput1314SelChange, &panel->OnInput1516SelChange,
            &panel->OnMonitorMixSelChange, &panel->OnPflClearChange,     &panel->OnModeMonoChange,
            &panel->OnModeSoloChange,      &panel->OnModeMixChange,      &panel->OnSafeChange,
            &panel->OnMonoChange,          &panel->OnMeterPosiPreChange, &panel->OnMeterPosiPostChange};
        const char* names[12] = {"mainlr", "in1314", "in1516", "monmix", "pflclear", "modemono",
                                 "solo",   "mix",    "safe",   "mono",   "pre",      "post"};
        for (int i = 0; i < 12; ++i) *small[i] = Log(panel, names[i]);
        // The first number logged is the selector counted from 1, the second the item counted from
        // 0: item 13 in MixCombo(1) gives "source 2 13".
        panel->OnMixOptComboChange = [this](IHvBase* sender, int level, int mixNum) {
            EXPECT_EQ(sender, static_cast<IHvBase*>(panel));
            events.push_back("source " + std::to_string(level) + " " + std::to_string(mixNum));
        };
        panel->OnTbDimComboChange = [this](IHvBase* sender, int item) {
            EXPECT_EQ(sender, static_cast<IHvBase*>(panel));
            events.push_back("dimmer " + std::to_string(item));
        };
    }
    // Reaches the table by byte offset and returns a reference, so a test can write straight into
    // it. This ties the tests to the record's layout in memory: a field that moves breaks them
    // even if its name stays.
    unsigned char& Byte(int offset) { return reinterpret_cast<unsigned char*>(&table)[offset]; }
    // Shows the table as it stands on channel 0. Bytes set earlier stay set for later calls, while
    // the PFL byte travels outside the table and falls back to 0 unless given.
    void Feed(int type = 0, unsigned char pfl = 0) { panel->SetChData(0, type, table, pfl); }
    // Opens a list and clicks one of its items.
    static void Pick(TComboControl* combo, int item) {
        hvtest::MouseClick(combo->TextLabel(), 5, 5);
        auto* q = static_cast<QListWidget*>(combo->ListBox()->ClientWidget());
        // The click goes to the viewport because visualItemRect gives its rectangle in viewport
        // coordinates. The list has to be open by then, and item must be an index it holds.
        QTest::mouseClick(q->viewport(), Qt::LeftButton, {}, q->visualItemRect(q->item(item)).center());
        hvtest::Pump();
    }

    TAuxMoniPanel* panel = nullptr;
    // Zeroed for each test, as GoogleTest builds a new fixture every time. A byte that a test
    // doesn't set is therefore 0: switches off, lists on their first item, MIX and PRE lit.
    GST_CMN_MTRCTL_TBL_HV470 table{};
};

TEST_F(AuxMoniPanelTest, TypeZeroShowsTheMonitorAndTypeOneOnlyItsListsOnBlack) {
    EXPECT_EQ(panel->BoundsRect(), Bounds(5, 5, 863, 477));
    const TPoint smallAt[12] = {{380, 60},  {380, 100}, {380, 140}, {380, 180}, {330, 270}, {330, 310},
                                {330, 350}, {330, 380}, {450, 270}, {450, 310}, {450, 350}, {450, 380}};
    const char* smallText[12] = {"MAIN LR", "INPUT13/14", "INPUT15/16", "MONITOR MIX", "PFLClear", "MONO MIX",
                                 "SOLO",    "MIX",        "PFLSAFE",    "MONO MIX",    "PRE",      "POST"};
    // Goes back to Type 0 at the end, so that what Type 1 hid must also come back.
    for (int type : {0, 1, 0}) {
        SCOPED_TRACE(type);
        Feed(type);
        const bool shown = type == 0;
        for (int k = 0; k < 8; ++k) {
            // Rows are 25 apart, from 52 for the first selector to 227 for the eighth. Switch,
            // number and list share the same top, and a list 24 high leaves one pixel before the
            // next.
            const int top = 27 + 25 * (k + 1);
            EXPECT_EQ(panel->MixSwitch(k)->Visible(), shown);
            EXPECT_EQ(panel->MixSwitch(k)->BoundsRect().TopLeft(), TPoint(80, top));
            EXPECT_EQ(panel->MixSwitch(k)->GetCaption(), "ON");
            EXPECT_EQ(panel->MixLabel(k)->Visible(), shown);
            EXPECT_EQ(panel->MixLabel(k)->BoundsRect().TopLeft(), TPoint(50, top));
            EXPECT_EQ(panel->MixLabel(k)->Caption(), UnicodeString(AnsiString().sprintf("%d", k + 1)));
            TComboControl* list = panel->MixCombo(k);
            // The lists stay visible in both Types, unlike the switches and labels beside them.
            EXPECT_TRUE(list->Visible());
            EXPECT_EQ(list->BoundsRect(), Bounds(130, top, 102, 24));
            // Asserted rather than expected, because the reads below go up to index 19 and make no
            // sense on a shorter list.
            ASSERT_EQ(list->Items()->Count(), 20);
            EXPECT_EQ(list->Items()->Strings(0), "OFF");
            EXPECT_EQ(list->Items()->Strings(13), "MTX 3/4");
            EXPECT_EQ(list->Items()->Strings(19), "MTX 15/16");
        }
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(panel->SmallSwitch(i)->Visible(), shown) << i;
            EXPECT_EQ(panel->SmallSwitch(i)->BoundsRect().TopLeft(), smallAt[i]) << i;
            EXPECT_EQ(panel->SmallSwitch(i)->BtnCode(), csSOrange);
            EXPECT_EQ(panel->SmallLabel(i)->Visible(), shown) << i;
            EXPECT_EQ(panel->SmallLabel(i)->Caption(), smallText[i]) << i;
            EXPECT_TRUE(panel->SmallLabel(i)->AutoSize());
            EXPECT_EQ(panel->SmallLabel(i)->Font()->Size(), 8);
        }
        EXPECT_TRUE(panel->DimmerCombo()->Visible());
        EXPECT_EQ(panel->DimmerCombo()->BoundsRect(), Bounds(420, 415, 60, 24));
        ASSERT_EQ(panel->DimmerCombo()->Items()->Count(), 5);
        EXPECT_EQ(panel->DimmerCombo()->Items()->Strings(4), "inf");
        // Two points, since Type 0 paints two shades: one for the panel at large and a darker one
        // behind the selectors. Type 1 must turn both black.
        EXPECT_EQ(hvtest::PixelOf(panel, 600, 300), shown ? static_cast<TColor>(0x343431) : clBlack);
        EXPECT_EQ(hvtest::PixelOf(panel, 100, 100), shown ? static_cast<TColor>(0x252523) : clBlack);
    }
}

TEST_F(AuxMoniPanelTest, TheTableShowsOnSwitchesAndListsWithoutEvents) {
    // Selector k has its switch byte at 15 + 2k and its source byte right after it at 16 + 2k, so
    // the eight pairs fill bytes 15 to 30. The source byte is the index of the list item: 13 shows
    // MTX 3/4.
    Byte(15 + 2 * 0) = 1;
    Byte(15 + 2 * 3) = 1;
    Byte(15 + 2 * 5) = 2;  // only 1 is on
    Byte(16 + 2 * 1) = 13;
    Byte(16 + 2 * 7) = 19;
    Byte(2) = 0b01010;  // MAIN LR and INPUT15/16
    Byte(4) = 1;
    Byte(5) = 0;
    // Index into the dimmer list of five, where 3 is -30dB and 4 is inf.
    Byte(10) = 3;
    Byte(33) = 1;
    // The PFL byte of 1 is what lights PFL clear and makes it clickable.
    Feed(0, 1);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(panel->MixSwitch(k)->BtnState(), k == 0 || k == 3) << k;
    EXPECT_EQ(panel->MixCombo(1)->Text(), "MTX 3/4");
    EXPECT_EQ(panel->MixCombo(7)->Text(), "MTX 15/16");
    EXPECT_EQ(panel->MixCombo(0)->Text(), "OFF");
    EXPECT_EQ(panel->DimmerCombo()->Text(), "-30dB");
    // In enum order. Bytes 7 and 32 are still 0 here, which gives PRE and MIX.
    const bool on[12] = {true, false, true, false, true, true, false, true, false, true, true, false};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(panel->SmallSwitch(i)->BtnState(), on[i]) << i;
    // Every switch clickable but the lit one of each radio pair; PFL clear
    // only while a PFL is on.
    const bool clickable[12] = {true, true, true, true, true, true, true, false, true, true, false, true};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(panel->SmallSwitch(i)->BtnEnabled(), clickable[i]) << i;

    struct Case {
        unsigned char mode, meter, pfl;
        bool solo, post, pflClear;
    };
    // The bytes are not read alike. Mode and PFL count only when they are exactly 1, so a mode of
    // 2 shows MIX and a PFL of 2 leaves PFL clear dark. The meter byte shows POST for 3 and for
    // 255, so there it is not a matter of being 1.
    for (Case c :
         {Case{1, 3, 0, true, true, false}, Case{0, 0, 1, false, false, true}, Case{2, 255, 2, false, true, false}}) {
        Byte(32) = c.mode;
        Byte(7) = c.meter;
        Feed(0, c.pfl);
        EXPECT_EQ(panel->SmallSwitch(kSolo)->BtnState(), c.solo);
        EXPECT_EQ(panel->SmallSwitch(kSolo)->BtnEnabled(), !c.solo);
        EXPECT_EQ(panel->SmallSwitch(kMix)->BtnState(), !c.solo);
        EXPECT_EQ(panel->SmallSwitch(kMix)->BtnEnabled(), c.solo);
        EXPECT_EQ(panel->SmallSwitch(kPost)->BtnState(), c.post);
        EXPECT_EQ(panel->SmallSwitch(kPost)->BtnEnabled(), !c.post);
        EXPECT_EQ(panel->SmallSwitch(kPre)->BtnState(), !c.post);
        EXPECT_EQ(panel->SmallSwitch(kPflClear)->BtnState(), c.pflClear);
        EXPECT_EQ(panel->SmallSwitch(kPflClear)->BtnEnabled(), c.pflClear);
    }
    // A new Type refills the lists; the selections come back with the data.
    Feed(1);
    Feed(0);
    EXPECT_EQ(panel->MixCombo(1)->Text(), "MTX 3/4");
    EXPECT_EQ(panel->DimmerCombo()->Text(), "-30dB");
    // A source or dimmer beyond its list (a damaged table) shows no item
    // rather than the one shown before.
    Byte(16 + 2 * 1) = 25;
    // The last valid index is 4 here and 19 in the source lists, so 9 and 25 both miss.
    Byte(10) = 9;
    Feed(0);
    EXPECT_EQ(panel->MixCombo(1)->ItemIndex(), -1);
    // The text is checked besides the index, because the label could still show the old item while
    // the index is already -1.
    EXPECT_EQ(panel->MixCombo(1)->TextLabel()->Caption().ToUtf8(), "");
    EXPECT_EQ(panel->DimmerCombo()->ItemIndex(), -1);
    EXPECT_EQ(panel->DimmerCombo()->TextLabel()->Caption().ToUtf8(), "");
    // A bad byte for one selector must leave the others alone.
    EXPECT_EQ(panel->MixCombo(7)->Text(), "MTX 15/16");
    EXPECT_TRUE(Take().empty());
}

// The table is fed once only, so every change seen after that is made by the panel itself in
// answer to a click, without waiting for new data.
TEST_F(AuxMoniPanelTest, TheRadioPairsSwapOnAClickBeforeTheEvent) {
    Byte(32) = 1;  // SOLO
    Feed();
    bool swappedAtEvent = false;
    // Replaces the logging handler from SetUp, so it has to add its own entry. It looks at the
    // partner switch while the event runs, since a check after the click could not tell which came
    // first.
    panel->OnModeMixChange = [&](IHvBase*, bool state) {
        EXPECT_TRUE(state);
        swappedAtEvent = !panel->SmallSwitch(kSolo)->BtnState() && panel->SmallSwitch(kSolo)->BtnEnabled() &&
                         !panel->SmallSwitch(kMix)->BtnEnabled();
        events.push_back("mix on");
    };
    hvtest::MouseClick(panel->SmallSwitch(kSolo), 8, 6);  // lit: not clickable
    hvtest::MouseClick(panel->SmallSwitch(kMix), 8, 6);
    EXPECT_TRUE(swappedAtEvent);
    hvtest::MouseClick(panel->SmallSwitch(kPost), 8, 6);
    EXPECT_FALSE(panel->SmallSwitch(kPre)->BtnState());
    EXPECT_TRUE(panel->SmallSwitch(kPre)->BtnEnabled());
    EXPECT_FALSE(panel->SmallSwitch(kPost)->BtnEnabled());
    // The others only report.
    hvtest::MouseClick(panel->SmallSwitch(kSafe), 8, 6);
    hvtest::MouseClick(panel->SmallSwitch(kMainLr), 8, 6);
    hvtest::MouseClick(panel->MixSwitch(2), 10, 10);
    // The list begins with MIX, which proves that the click on the lit SOLO raised nothing.
    EXPECT_EQ(Take(), (Events{"mix on", "post on", "safe on", "mainlr on", "mix3 on"}));
}

TEST_F(AuxMoniPanelTest, AChosenSourceOrDimmerReportsTheSelectorAndTheItem) {
    Feed();
    Pick(panel->MixCombo(1), 13);
    // The zeroed table already shows OFF here, so choosing the item that is shown must still
    // report.
    Pick(panel->MixCombo(7), 0);
    Pick(panel->DimmerCombo(), 4);
    EXPECT_EQ(Take(), (Events{"source 2 13", "source 8 0", "dimmer 4"}));
}

}  // namespace
