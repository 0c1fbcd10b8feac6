// The reverb type selector and the meter position block: their layout, the
// reverb types' exclusivity and data refresh, the caption rules, and the
// meter points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Meterposimodule.h"
#include "ModuleFixture.h"
#include "Reverbmodule.h"

namespace {

constexpr TColor kSelector = static_cast<TColor>(0x252523);

// RevSw stays at 1, so the type is the only thing that varies between the tests.
GST_CMN_DSPCTL_REVERB_INFO Reverb(int type) {
    GST_CMN_DSPCTL_REVERB_INFO r{};
    r.RevSw = 1;
    r.RevType = static_cast<uint8_t>(type);
    return r;
}

class ReverbModuleTest : public hvtest::ModuleBoardTest {
protected:
    // Names and events are listed in switch order, so entry i belongs to Switches[i] and the
    // recorded texts can be read against the strings from Lit. The array holds addresses of the
    // module's own event members, so each assignment binds the module directly.
    TReverbModule* Put() {
        auto* m = Place(new TReverbModule(form), 20, 20);
        const char* names[5] = {"echo1", "echo2", "hall", "room", "plate"};
        TModuleSwitchEvent* events[5] = {&m->OnEcho1Change, &m->OnEcho2Change, &m->OnHallChange, &m->OnRoomChange,
                                         &m->OnPlateChange};
        for (int i = 0; i < 5; ++i) *events[i] = Record(m, names[i]);
        return m;
    }
    // One character for each type switch, in the order echo1, echo2, hall, room, plate.
    static std::string Lit(TReverbModule* m) {
        std::string s;
        for (TSwitchBtnSmall* sw : m->Switches) s += sw->BtnState() ? '1' : '0';
        return s;
    }
    void Click(TControl* sw) { hvtest::MouseClick(sw, 9, 6); }
};

}  // namespace

TEST_F(ReverbModuleTest, FiveTypeSwitchesUnderTheirNamesAndACaptionAtTheFoot) {
    TReverbModule* m = Put();
    EXPECT_EQ(m->BoundsRect(), Bounds(20, 20, 47, 217));
    EXPECT_EQ(m->Color(), kSelector);
    EXPECT_EQ(m->SimpleMode, 1);
    // The rows are 29 apart, and each name label sits 14 above its switch: ECHO1 at 26 over the
    // switch at 40.
    const int tops[5] = {40, 69, 98, 127, 156};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m->Switches[i]->BoundsRect(), Bounds(13, tops[i], 19, 13)) << i;
        EXPECT_EQ(m->Switches[i]->BtnCode(), csSOrange) << i;
        EXPECT_TRUE(m->Switches[i]->BtnEnabled()) << i;
    }
    const char* texts[6] = {"TYPE", "ECHO1", "ECHO2", "HALL", "ROOM", "PLATE"};
    const int labelTops[6] = {10, 26, 55, 84, 113, 142};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m->Labels[i]->Caption(), texts[i]) << i;
        EXPECT_EQ(m->Labels[i]->Top(), labelTops[i]) << i;
        EXPECT_EQ(m->Labels[i]->Color(), kSelector) << i;
    }
    EXPECT_EQ(m->CaptionLabel->BoundsRect(), Bounds(2, 204, 42, 14));
    EXPECT_EQ(m->CaptionLabel->Font()->Size(), 10);
    EXPECT_EQ((new TReverbModule(form, 3))->SimpleMode, 3);
}

// Type 0 lights ECHO1, so the first click has a lit neighbour to turn off. HALL then reports "hall
// on" alone: the switch that goes dark raises nothing. A second click on PLATE leaves no type lit
// and reports "plate off".
TEST_F(ReverbModuleTest, AClickLightsItsTypeAloneAndAClickOnTheLitTypeTurnsAllOff) {
    TReverbModule* m = Put();
    m->SetReverbData(Reverb(0));
    Click(m->Switches[2]);
    EXPECT_EQ(Lit(m), "00100");
    Click(m->Switches[4]);
    EXPECT_EQ(Lit(m), "00001");
    Click(m->Switches[4]);
    EXPECT_EQ(Lit(m), "00000");
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"hall on", "plate on", "plate off"}));
}

// Types 0 to 4 light the switch of the same index and 5 lights none. Any other value tried keeps
// what is shown, so the rows depend on their order: 6 and 255 follow 4 and keep "00001", while the
// last 6 follows 2 and keeps "00100".
TEST_F(ReverbModuleTest, ARefreshShowsTheStoredTypeAndKeepsTheSwitchesForAnUnknownOne) {
    struct Case {
        int type;
        const char* lit;
    };
    const Case cases[] = {{0, "10000"}, {3, "00010"}, {4, "00001"}, {6, "00001"}, {255, "00001"},
                          {5, "00000"}, {1, "01000"}, {2, "00100"}, {6, "00100"}};
    TReverbModule* m = Put();
    for (const Case& c : cases) {
        m->SetChData(Reverb(c.type));
        EXPECT_EQ(Lit(m), c.lit) << c.type;
    }
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(ReverbModuleTest, TheCaptionBringsTwoRulesAboveItAtTheNextBackground) {
    TReverbModule* m = Put();
    EXPECT_EQ(hvtest::PixelOf(m, 20, 202), kSelector);
    m->SetCaption("REV1");
    EXPECT_EQ(m->CaptionLabel->Caption(), "REV1");
    // The rules belong to the background picture, so setting the caption is not enough; the
    // rebuild draws them in rows 202 and 203, directly above the label at 204.
    m->RefreshCmpImg(nullptr);
    EXPECT_EQ(hvtest::PixelOf(m, 20, 202), clBlack);
    EXPECT_EQ(hvtest::PixelOf(m, 20, 203), clBlack);
    EXPECT_EQ(hvtest::PixelOf(m, 20, 201), kSelector);
    // An empty caption removes the rules again, but likewise at the next rebuild.
    m->SetCaption("");
    m->RefreshCmpImg(nullptr);
    EXPECT_EQ(hvtest::PixelOf(m, 20, 202), kSelector);
}

TEST_F(ReverbModuleTest, ANewCaptionIsShownAtOnceOnThePage) {
    TReverbModule* m = Put();
    // Reads the board's buffer and not the module's own, because that is what appears on the page.
    // The module lies at (20, 20) and its label at (2, 204). The copy takes 13 rows although the
    // label is 14 high, since the module ends at row 217.
    auto captionOnBoard = [&] { return board->GetDBuf()->Image().copy(20 + 2, 20 + 204, 42, 13); };
    const QImage empty = captionOnBoard();
    m->SetCaption("REV1");  // as the bus page does on each repaint, after the first show
    const QImage shown = captionOnBoard();
    EXPECT_NE(shown, empty);
    m->RefreshCmpImg(nullptr);
    // The direct repaint must give the same picture as a rebuild, or the caption would change its
    // look at the next background refresh.
    EXPECT_EQ(captionOnBoard(), shown);  // what a whole rebuild shows
}

TEST_F(ReverbModuleTest, ActiveChangesNothingOnScreenAndTheColourReachesTheLabelsOnly) {
    TReverbModule* m = Put();
    // The selector has no active look: background and labels stay as they were.
    m->SetActive(true);
    EXPECT_EQ(hvtest::PixelOf(m, 2, 2), kSelector);
    EXPECT_EQ(m->Labels[0]->Color(), kSelector);
    const TColor blue = static_cast<TColor>(0x800000);
    m->SetColor(blue);  // shown at once, Active or not
    EXPECT_EQ(hvtest::PixelOf(m, 2, 2), blue);
    EXPECT_EQ(m->Labels[5]->Color(), blue);
    EXPECT_EQ(m->CaptionLabel->Color(), blue);
    // The channel number is handed on to the switches, so they answer with the same channel as the
    // module.
    m->SetChNumber(44);
    EXPECT_EQ(m->Switches[0]->GetCH(), 44);
}

// --- Meter position ---------------------------------------------------------------------------

TEST_F(ReverbModuleTest, MeterPointsLightPreOrPostAndClicksAreOnlyReported) {
    // Switches 0 and 1 are input pre and post, 2 and 3 output pre and post. Within a pair 0 means
    // pre and the other values tried mean post, so input 0 with output 2 gives "1001", and 255
    // with 7 gives "0101".
    auto* m = Place(new TMeterPOSIModule(form), 200, 20);
    EXPECT_EQ(m->SimpleMode, 0);
    EXPECT_EQ(m->BoundsRect(), Bounds(200, 20, 95, 219));
    auto lit = [m] {
        std::string s;
        for (TSwitchBtnBig* sw : m->PointSwitches) s += sw->BtnState() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(lit(), "1111");  // until the first refresh
    struct Case {
        unsigned char in, out;
        const char* lit;
    };
    // The last case leaves "1010", the state from which the clicks further down start.
    for (const Case& c : {Case{0, 2, "1001"}, Case{1, 0, "0110"}, Case{255, 7, "0101"}, Case{0, 0, "1010"}}) {
        m->SetChData(c.in, c.out);
        EXPECT_EQ(lit(), c.lit) << int(c.in) << " " << int(c.out);
    }
    const TRect at[4] = {Bounds(55, 60, 30, 20), Bounds(55, 90, 30, 20), Bounds(55, 150, 30, 20),
                         Bounds(55, 180, 30, 20)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m->PointSwitches[i]->BoundsRect(), at[i]) << i;
        EXPECT_EQ(m->PointSwitches[i]->BtnCode(), csLOrange) << i;
        EXPECT_EQ(m->PointSwitches[i]->GetCaption(), "ON") << i;
    }
    m->OnInputPreChange = Record(m, "in pre");
    m->OnInputPostChange = Record(m, "in post");
    m->OnOutputPreChange = Record(m, "out pre");
    m->OnOutputPostChange = Record(m, "out post");
    // The point (15, 10) is the middle of a 30 by 20 button.
    for (TSwitchBtnBig* sw : m->PointSwitches) hvtest::MouseClick(sw, 15, 10);
    // From "1010" each click toggles its own switch: the pairs do not exclude each other.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"in pre off", "in post on", "out pre off", "out post on"}));
    // Both switches of a pair have changed, because each was clicked once. Correct pairs come back
    // with the next refresh, which sets both switches from one value.
    EXPECT_EQ(lit(), "0101");
    EXPECT_EQ(m->Labels[5]->Caption(), "OUTPUT");
    EXPECT_EQ(m->Labels[5]->BoundsRect(), Bounds(3, 125, 50, 16));
    EXPECT_EQ(hvtest::PixelOf(m, 60, 40), clBlack);
    EXPECT_EQ(hvtest::PixelOf(m, 60, 38), 0x343431);
}
