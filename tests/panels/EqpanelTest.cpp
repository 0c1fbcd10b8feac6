// The EQ panel: the layout of every Type, the band pages of the three kinds
// of channel, the record shown without events, the switch and combo events
// with their band and filter codes, GetBand, and the data handed to the graph.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "Eqpanel.h"
#include "Leveltable.h"
#include "PanelRecords.h"

namespace {

using hvtest::EqRecord;

// "0-3 6 9" -> {0, 1, 2, 3, 6, 9}; "-" -> {}.
std::set<int> Numbers(const std::string& text) {
    std::set<int> out;
    std::istringstream in(text);
    std::string item;
    while (in >> item) {
        // "-" alone means an empty set and has to be skipped before the search for a dash, as
        // std::stoi would throw on the empty text in front of it.
        if (item == "-") continue;
        auto dash = item.find('-');
        // Without a dash, substr(0, npos) is the whole item and from equals to, so "9" adds 9
        // alone; "4-7" gives from 4 and to 7 and adds four numbers.
        int from = std::stoi(item.substr(0, dash));
        int to = dash == std::string::npos ? from : std::stoi(item.substr(dash + 1));
        for (int i = from; i <= to; ++i) out.insert(i);
    }
    return out;
}

// Each test starts with one new panel in SimpleMode 3 on a board that holds its 435 by 477 pixels.
// The handlers write texts into one list, so a test compares names, arguments and order of the
// events together, and an empty list shows that feeding a record raised none.
class EqPanelTest : public hvtest::TypingBoardTest {
protected:
    void SetUp() override {
        TypingBoardTest::SetUp();
        form->SetBounds(0, 0, 460, 560);
        board->SetBounds(0, 0, 460, 500);
        other->SetTop(510);
        panel = Place(new TEqPanel(form, 3), 0, 0);
        IHvBase* self = panel;
        auto sw = [this, self](const char* name) {
            return [this, self, name](IHvBase* s, bool state) {
                EXPECT_EQ(s, self);
                events.push_back(std::string(name) + (state ? " on" : " off"));
            };
        };
        panel->OnEqSwitchChange = sw("eq");
        panel->OnEqBand1Change = sw("page1");
        panel->OnEqBand5Change = sw("page5");
        panel->OnEqBand9Change = sw("page9");
        panel->OnEqBandXoverChange = sw("xover");
        panel->OnGeqSwitchChange = sw("geq");
        // The LIB event differs from the others: its sender is the small switch panel itself,
        // passed as TObject*, and not the EQ panel.
        panel->OnLibSwitchChange = [this](TObject* s, bool state) {
            EXPECT_EQ(s, static_cast<TObject*>(panel->SwPanels[0]));
            events.push_back(std::string("lib") + (state ? " on" : " off"));
        };
        // The band counts from 0, so band 6 is logged as "thru 5"; 12 and 13 are the two crossover
        // filters.
        panel->OnEqBANDSwitchChange = [this, self](IHvBase* s, bool state, int band) {
            EXPECT_EQ(s, self);
            events.push_back("thru " + std::to_string(band) + (state ? " on" : " off"));
        };
        // The first number is the filter, 0 high-pass and 1 low-pass, then come the type and the
        // slope code of the record: "filter 0 2 3" is the high-pass at Linkwitz-Riley, -24.
        panel->OnEqTypeSlopeChange = [this, self](IHvBase* s, int filter, int type, int slope) {
            EXPECT_EQ(s, self);
            events.push_back("filter " + std::to_string(filter) + " " + std::to_string(type) + " " +
                             std::to_string(slope));
        };
    }

    void Click(TControl* c) { hvtest::MouseClick(c, c->Width() / 2, c->Height() / 2); }
    // Opens a combo's list and clicks an item.
    void Pick(TComboControl* combo, int item) {
        hvtest::MouseClick(combo->TextLabel(), 5, 5);
        auto* q = static_cast<QListWidget*>(combo->ListBox()->ClientWidget());
        // visualItemRect answers in viewport coordinates, so the click has to go to the viewport
        // and not to the list widget.
        QTest::mouseClick(q->viewport(), Qt::LeftButton, {}, q->visualItemRect(q->item(item)).center());
        hvtest::Pump();
    }
    std::vector<std::string> Items(TComboControl* combo) {
        std::vector<std::string> out;
        for (int i = 0; i < combo->Items()->Count(); ++i) out.push_back(combo->Items()->Strings(i).ToUtf8());
        return out;
    }
    std::string Value(int knob) { return panel->Knobs[knob]->ValueLabel()->Caption().ToUtf8(); }
    void OpenBox(int knob) { hvtest::MouseDoubleClick(panel->Knobs[knob]->ValueLabel(), 20, 10); }

    TEqPanel* panel = nullptr;
    std::vector<std::string> events;
};

TEST_F(EqPanelTest, EveryTypeShowsItsChildren) {
    struct Row {
        int type;
        // The four strings are in the notation of Numbers(): "0 4-7" are the switches 0, 4, 5, 6
        // and 7, "-" is none. Indices left out must be hidden, so a child too many fails as well.
        const char* knobs;
        const char* switches;
        const char* labels;
        const char* combos;
    };
    // Switches: 0 ON, 1 "1-4", 2 "5-8", 3 "9-12", 4-7 THRU, 8 "XOVER", 9 and 10 the crossover THRU.
    const Row rows[] = {
        {0, "0-11", "0 4-7", "0-3", "-"},
        {1, "0-5", "0 1 4 5 8", "0 1 20", "-"},
        {2, "6-11", "0 1 6 7 8", "2 3 18", "-"},
        {3, "-", "0 1 8", "19", "-"},
        {4, "0-11", "0-7", "6-9", "-"},
        {5, "0-5", "0-5 8", "6 7 20", "-"},
        {6, "6-11", "0-3 6 7 8", "8 9 18", "-"},
        {7, "-", "0-3 8", "19", "-"},
        {8, "0-11", "0-7", "10-13", "-"},
        {9, "0-11", "0-7", "14-17", "-"},
        {10, "13", "0 1 8 10", "5 23 24", "2 3"},
        {11, "12", "0 1 8 9", "4 21 22", "0 1"},
        {12, "12 13", "0 1 8 9 10", "4 5 21-24", "0-3"},
        {13, "13", "0-3 8 10", "5 23 24", "2 3"},
        {14, "12", "0-3 8 9", "4 21 22", "0 1"},
        {15, "12 13", "0-3 8 9 10", "4 5 21-24", "0-3"},
        {16, "0-11", "0-8", "10-13", "-"},
        {17, "0-11", "0-8", "14-17", "-"},
        {18, "-", "-", "-", "-"},
    };
    // The default record must not be in EQ mode 1: Type 5 on channel 70 would then show the GEQ
    // switch, which the loop expects to be hidden.
    const auto rec = EqRecord();
    for (const Row& r : rows) {
        // Channel 70 on page 0 keeps every page switch the Type row shows.
        panel->SetChData(70, r.type, rec, 0);
        ASSERT_EQ(panel->Type(), r.type);
        const auto knobs = Numbers(r.knobs), switches = Numbers(r.switches), labels = Numbers(r.labels),
                   combos = Numbers(r.combos);
        for (int i = 0; i < TEqPanel::kKnobs; ++i)
            EXPECT_EQ(panel->Knobs[i]->Visible(), knobs.count(i) == 1) << "Type " << r.type << " knob " << i;
        for (int i = 0; i < TEqPanel::kSwitches; ++i)
            EXPECT_EQ(panel->Switches[i]->Visible(), switches.count(i) == 1) << "Type " << r.type << " switch " << i;
        for (int i = 0; i < TEqPanel::kLabels; ++i)
            EXPECT_EQ(panel->Labels[i]->Visible(), labels.count(i) == 1) << "Type " << r.type << " label " << i;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(panel->Combos[i]->Visible(), combos.count(i) == 1) << "Type " << r.type << " combo " << i;
        EXPECT_FALSE(panel->SwPanels[0]->Visible());
        EXPECT_FALSE(panel->SwPanels[1]->Visible());
        EXPECT_EQ(panel->Graf->Visible(), r.type != 18);
    }
}

// The GEQ switch, which opens the graphic EQ window, shows only for a matrix
// whose EQ works as a graphic EQ (mode 1), and only on a page whose knobs
// leave the switch's place free; the LIB switch stays hidden.
TEST_F(EqPanelTest, TheGeqSwitchShowsOnAGraphicEqMatrixsFreeBandPage) {
    // The switch covers x 230 to 309 and y 280 to 299. Types 1 and 5 show knobs 0 to 5, whose
    // columns end at x 210, so the place is free; Type 16 shows knobs 6 to 11 too, and the column
    // at 227 stands over it. Channel, Type and mode all have to fit.
    struct Case {
        int ch, type, eqMode;
        bool geq;
    } cases[] = {
        {70, 5, 1, true},                       // MATRIX 4, bands 1-4 of two and the crossover
        {78, 1, 1, true},                       // MATRIX 12, the four-band form
        {70, 16, 1, false},                     // bands 5-8: their knobs stand there
        {70, 13, 1, false},                     // the crossover page
        {70, 18, 1, false},                     // no EQ shown
        {70, 5, 0, false},                      // not a graphic EQ
        {70, 4, 2, false},  {10, 3, 1, false},  // an input
    };
    for (const Case& c : cases) {
        auto rec = EqRecord();
        rec.EqMode = static_cast<uint8_t>(c.eqMode);
        panel->SetChData(c.ch, c.type, rec, 0);
        EXPECT_EQ(panel->SwPanels[1]->Visible(), c.geq) << "ch " << c.ch << " type " << c.type << " mode " << c.eqMode;
        EXPECT_FALSE(panel->SwPanels[0]->Visible()) << "ch " << c.ch << " type " << c.type;
    }
}

TEST_F(EqPanelTest, ChildrenStandInTheirPlacesWithTheirCaptions) {
    panel->SetChData(70, 4, EqRecord(), 0);
    EXPECT_EQ(panel->BoundsRect(), Bounds(0, 0, 435, 477));
    struct Sw {
        int left, top, height;
        const char* caption;
    };
    const Sw sw[] = {{297, 456, 16, "ON"},    {28, 456, 15, "1-4"},   {77, 456, 15, "5-8"},   {127, 456, 15, "9-12"},
                     {55, 432, 16, "THRU"},   {151, 432, 16, "THRU"}, {247, 432, 16, "THRU"}, {343, 432, 16, "THRU"},
                     {177, 456, 16, "XOVER"}, {100, 432, 16, "THRU"}, {325, 432, 16, "THRU"}};
    for (int i = 0; i < TEqPanel::kSwitches; ++i) {
        EXPECT_EQ(panel->Switches[i]->BoundsRect(), Bounds(sw[i].left, sw[i].top, 34, sw[i].height)) << i;
        EXPECT_EQ(panel->Switches[i]->GetCaption(), sw[i].caption) << i;
        EXPECT_EQ(panel->Switches[i]->BtnCode(), csLOrange) << i;
    }
    // The columns are 96 apart for knobs 80 wide, which leaves 16 pixels between them for the
    // rules at x 122, 218 and 314.
    const int columns[4] = {35, 131, 227, 323};
    const int tops[3] = {117, 219, 320};
    const char* captions[3] = {"Q", "FREQ", "GAIN"};
    const char* units[3] = {"", "Hz", "dB"};
    for (int k = 0; k < 4; ++k) {
        for (int part = 0; part < 3; ++part) {
            // Knobs run column by column: Q, FREQ and GAIN of one band, then the next band. Index
            // 7 is 3 * 2 + 1, the FREQ knob of the third column.
            TKnobEditEx* knob = panel->Knobs[3 * k + part];
            EXPECT_EQ(knob->BoundsRect(), Bounds(columns[k], tops[part], 80, 110));
            EXPECT_EQ(knob->Label(), captions[part]);
            EXPECT_EQ(knob->Unit(), units[part]);
        }
    }
    EXPECT_EQ(panel->Knobs[12]->BoundsRect().TopLeft(), TPoint(80, 219));
    EXPECT_EQ(panel->Knobs[13]->BoundsRect().TopLeft(), TPoint(305, 219));
    struct Lb {
        int index, left, top, size;
        const char* text;
    };
    // The caption sets share places: label 0 "LOW" and label 6 "1" both stand at (35, 112), labels
    // 3 and 17 at (323, 112). Only the Type rows keep them from lying over each other.
    const Lb labels[] = {{0, 35, 112, 10, "LOW"}, {3, 323, 112, 10, "HIGH"}, {5, 300, 112, 10, "LPF"},
                         {6, 35, 112, 8, "1"},    {17, 323, 112, 8, "12"},   {19, 180, 269, 8, "XOVER"},
                         {22, 5, 369, 8, "TYPE"}, {23, 235, 339, 8, "SLOPE"}};
    for (const Lb& l : labels) {
        EXPECT_EQ(panel->Labels[l.index]->BoundsRect(), Bounds(l.left, l.top, 80, 16)) << l.index;
        EXPECT_EQ(panel->Labels[l.index]->Caption(), l.text);
        EXPECT_EQ(panel->Labels[l.index]->Font()->Size(), l.size);
        EXPECT_EQ(panel->Labels[l.index]->Color(), static_cast<TColor>(0x402424));
    }
    EXPECT_EQ(panel->Graf->BoundsRect(), Bounds(0, 2, 435, 110));
    EXPECT_EQ(panel->Combos[TEqPanel::kHpfSlope]->BoundsRect(), Bounds(70, 339, 120, 20));
    EXPECT_EQ(panel->Combos[TEqPanel::kLpfType]->BoundsRect(), Bounds(300, 369, 120, 20));
    EXPECT_EQ(panel->SwPanels[0]->BoundsRect(), Bounds(280, 448, 45, 20));
    EXPECT_EQ(panel->SwPanels[0]->Label()->Caption(), "<<LIB");
    EXPECT_EQ(panel->SwPanels[1]->BoundsRect(), Bounds(230, 280, 80, 20));
    EXPECT_EQ(Items(panel->Combos[TEqPanel::kHpfType]),
              (std::vector<std::string>{"Butterworth", "Bessel", "Linkwitz-Riley"}));

    // The older family's form keeps the switches at their own size.
    auto* older = Place(new TEqPanel(form), 0, 0);
    EXPECT_EQ(older->SimpleMode, 1);
    EXPECT_EQ(older->Switches[TEqPanel::kPage1]->BoundsRect(), Bounds(28, 456, 38, 23));
}

TEST_F(EqPanelTest, DataInShowsTheRecordWithoutRaisingAnything) {
    auto rec = EqRecord(0, 0x0002 | 0x1000);  // band 2 and the crossover high-pass through
    panel->SetChData(12, 0, rec, 0);
    EXPECT_TRUE(panel->Switches[TEqPanel::kOn]->BtnState());
    // Bit 0 of the THRU mask is band 1 and bit 12 the crossover high-pass. The mask 0x1002 has
    // bits 1 and 12, so the second THRU and the high-pass THRU are on and the others checked here
    // are off.
    EXPECT_FALSE(panel->Switches[TEqPanel::kThru1]->BtnState());
    EXPECT_TRUE(panel->Switches[TEqPanel::kThru2]->BtnState());
    EXPECT_TRUE(panel->Switches[TEqPanel::kThruHpf]->BtnState());
    EXPECT_FALSE(panel->Switches[TEqPanel::kThruLpf]->BtnState());
    // Band 1: Q 11, frequency 40, gain 110; band 4: Q 14, frequency 160, gain 140.
    EXPECT_EQ(panel->Knobs[0]->KnobPos(), 11);
    EXPECT_EQ(panel->Knobs[1]->KnobPos(), 40);
    EXPECT_EQ(panel->Knobs[2]->KnobPos(), 110);
    EXPECT_EQ(panel->Knobs[9]->KnobPos(), 14);
    EXPECT_EQ(panel->Knobs[10]->KnobPos(), 160);
    EXPECT_EQ(panel->Knobs[12]->KnobPos(), 96);
    EXPECT_EQ(panel->Knobs[13]->KnobPos(), 400);
    // Position 0 is -15.0 dB and a step is 0.1 dB, so 110 gives -15 + 11 = -4.0, and 149 further
    // down gives -0.1.
    EXPECT_EQ(Value(2), "-4.0");  // a whole fine gain gets its ".0"
    rec.EqBand[0].Gain = 149;
    rec.EqSw = 0;
    panel->SetChData(12, 0, rec, 0);
    EXPECT_EQ(Value(2), "-0.1");
    EXPECT_FALSE(panel->Switches[TEqPanel::kOn]->BtnState());
    EXPECT_EQ(panel->ChNumber(), 12);
    EXPECT_EQ(panel->GetCH(), 12);  // the panel's own channel, for its children and receivers
    EXPECT_EQ(panel->Knobs[5]->GetCH(), 12);
    EXPECT_TRUE(events.empty());
}

TEST_F(EqPanelTest, TheKnobsTakeTheConversionsOfTheirBands) {
    auto rec = EqRecord(0);
    // On band 1 a Q code of 4 means a low shelf and on band 4 a code of 5 a high shelf, so the Q
    // knob shows "SHL" or "SHH" instead of a number.
    rec.EqBand[0].Q = 4;
    rec.EqBand[3].Q = 5;
    rec.EqBand[0].Freq = 0;
    panel->SetChData(12, 0, rec, 0);
    EXPECT_EQ(Value(0), "SHL");
    EXPECT_EQ(Value(9), "SHH");
    EXPECT_EQ(Value(1), EqFFineLevelToText(0).c_str());  // the fine frequency table on the HV470
    EXPECT_NE(Value(1), "err");
    EXPECT_EQ(Value(0), panel->TransEq1QLevelToString(4).c_str());
    EXPECT_EQ(panel->TransEqGainLevelToString(0), "-15.0");
    EXPECT_EQ(panel->TransEqGainLevelToString(1), "-14.9");
    // Text that is no number is answered with -1, which lies outside the levels; 0 would be a real
    // one, -15.0 dB.
    EXPECT_EQ(panel->TransEqGainStringToLevel("abc"), -1);
    EXPECT_EQ(panel->TransEqFStringToLevel("abc"), -1);
    // Twelve bands, page 1: the Q knobs of bands 5 and 8 are plain Q knobs.
    rec.EqBand[4].Q = 5;
    panel->SetChData(70, 8, rec, 1);
    // On page 1 the first knob uses the plain Q table, and its range starts at 6; the code 5 lies
    // below that and comes out as "err".
    EXPECT_EQ(Value(0), EqQLevelToText(5).c_str());
    EXPECT_EQ(Value(0), "err");

    // The older family's tables outside SimpleMode 3.
    auto* older = Place(new TEqPanel(form), 0, 0);
    EXPECT_EQ(older->TransEqFLevelToString(3), EqFLevelToText(3));
    EXPECT_EQ(older->TransEqGainLevelToString(30), EqGainLevelToText(30));
}

TEST_F(EqPanelTest, TwelveBandPagesSelectTheirBandsSetUpRowsAndComponentTypes) {
    // 0x00F0 & 0x0050 is 0x0050, bits 4 and 6. On page 1 THRU 1 shows bit 4 and THRU 3 bit 6,
    // while THRU 2 shows bit 5 and stays off.
    auto rec = EqRecord(0, 0x00F0 & 0x0050);  // bands 5 and 7 through
    panel->SetChData(70, 8, rec, 1);
    TSwitchBtnBig* p1 = panel->Switches[TEqPanel::kPage1];
    TSwitchBtnBig* p5 = panel->Switches[TEqPanel::kPage5];
    TSwitchBtnBig* p9 = panel->Switches[TEqPanel::kPage9];
    TSwitchBtnBig* px = panel->Switches[TEqPanel::kPageXover];
    EXPECT_TRUE(p5->BtnState());
    EXPECT_FALSE(p5->Enabled());
    for (auto* sw : {p1, p9, px}) {
        EXPECT_FALSE(sw->BtnState());
        EXPECT_TRUE(sw->Enabled());
    }
    // Bands 5 to 8 on the knobs, with the references of their page.
    EXPECT_EQ(panel->Knobs[0]->KnobPos(), 15);
    // In the values read here band n has a Q of 10 + n, a frequency of 40 * n and a gain of 100 +
    // 10 * n, so the number tells the band: 200 is the frequency of band 5, and 180 on knob 11 the
    // gain of band 8.
    EXPECT_EQ(panel->Knobs[1]->KnobPos(), 200);
    EXPECT_EQ(panel->Knobs[11]->KnobPos(), 180);
    const int refs[4] = {240, 320, 320, 320};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(panel->Knobs[3 * k + 1]->Knob()->Ref(), refs[k]);
    EXPECT_EQ(panel->Knobs[0]->Knob()->Min(), 6);
    EXPECT_EQ(panel->Knobs[2]->Knob()->Ref(), 150);
    EXPECT_EQ(panel->Knobs[2]->Knob()->StartColor(), static_cast<TColor>(0xFFFFFF));
    // The component type depends on the page as well as the knob: on page 1 the knobs carry 129 to
    // 140, on page 2 knob 0 carries 199, and the crossover knobs are 211 and 212.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(panel->Knobs[i]->GetCOMPENTTYPE(), 129 + i);
    EXPECT_TRUE(panel->Switches[TEqPanel::kThru1]->BtnState());
    EXPECT_FALSE(panel->Switches[TEqPanel::kThru2]->BtnState());
    EXPECT_TRUE(panel->Switches[TEqPanel::kThru3]->BtnState());
    // Knob 4 is in column 4 / 3 = 1, and page 1 adds 4, so the answer is 5, the sixth band.
    EXPECT_EQ(panel->GetBand(panel->Knobs[4]), 5);

    // Page 2 and the crossover page: their own component types; the
    // crossover page leaves the band knobs where they were.
    panel->SetChData(70, 9, rec, 2);
    EXPECT_EQ(panel->Knobs[0]->GetCOMPENTTYPE(), 199);
    EXPECT_EQ(panel->Knobs[9]->Knob()->Min(), 5);  // band 12 may be a high shelf
    EXPECT_EQ(panel->Knobs[0]->KnobPos(), 19);
    panel->SetChData(70, 15, rec, 3);
    EXPECT_TRUE(px->BtnState());
    EXPECT_EQ(panel->Knobs[12]->GetCOMPENTTYPE(), 211);
    EXPECT_EQ(panel->Knobs[13]->GetCOMPENTTYPE(), 212);
    EXPECT_EQ(panel->Knobs[0]->GetCOMPENTTYPE(), 199);
    EXPECT_EQ(panel->Knobs[0]->KnobPos(), 19);
    EXPECT_EQ(panel->Knobs[12]->Knob()->Ref(), 96);
    EXPECT_EQ(panel->Knobs[1]->Knob()->Ref(), 320);  // set 4
    EXPECT_TRUE(events.empty());
}

TEST_F(EqPanelTest, FourBandCrossoverChannelsSwitchBetweenTheirTwoPages) {
    auto rec = EqRecord(3);
    panel->SetChData(78, 12, rec, 3);
    EXPECT_TRUE(panel->Switches[TEqPanel::kPageXover]->BtnState());
    EXPECT_FALSE(panel->Switches[TEqPanel::kPage1]->BtnState());
    EXPECT_EQ(panel->Knobs[13]->Knob()->Ref(), 96);
    EXPECT_EQ(panel->Knobs[1]->Knob()->Ref(), 320);  // set 4
    // Going back to page 0 must also bring back the frequency references: knob 1 goes from 320 to
    // 80.
    panel->SetChData(78, 0, rec, 0);
    EXPECT_TRUE(panel->Switches[TEqPanel::kPage1]->BtnState());
    EXPECT_FALSE(panel->Switches[TEqPanel::kPageXover]->BtnState());
    EXPECT_EQ(panel->Knobs[1]->Knob()->Ref(), 80);  // set 0
    // A page the channel does not have changes no page switch.
    panel->SetChData(78, 0, rec, 2);
    EXPECT_TRUE(panel->Switches[TEqPanel::kPage1]->BtnState());
    EXPECT_FALSE(panel->Switches[TEqPanel::kPageXover]->BtnState());
}

TEST_F(EqPanelTest, ARefreshClosesAnOpenValueBoxOnTwelveBandChannelsAndElsewhereOnlyOnAPageChange) {
    const auto rec = EqRecord();
    panel->SetChData(70, 4, rec, 0);
    OpenBox(1);
    ASSERT_TRUE(panel->Knobs[1]->InputOpen());
    // The very same call is repeated, so it is not a change of Type, page or data that closes the
    // box. A refresh while the user types ends the typing on such a channel.
    panel->SetChData(70, 4, rec, 0);
    EXPECT_FALSE(panel->Knobs[1]->InputOpen());

    panel->SetChData(78, 0, rec, 0);
    OpenBox(1);
    panel->SetChData(78, 0, rec, 0);  // same page: the box stays
    EXPECT_TRUE(panel->Knobs[1]->InputOpen());
    panel->SetChData(78, 12, rec, 3);  // the page switch changes
    EXPECT_FALSE(panel->Knobs[1]->InputOpen());

    panel->SetChData(12, 0, rec, 0);
    OpenBox(4);
    panel->HideEditBox();
    EXPECT_FALSE(panel->Knobs[4]->InputOpen());
}

TEST_F(EqPanelTest, InputChannelsHideThePageSwitchesAndDrawTheirHighPass) {
    // The mask 0x0009 has bits 0 and 3, so BandOff is 1 for bands 1 and 4 and 0 for band 2 below.
    auto rec = EqRecord(2, 0x0009);
    rec.EqBand[0].Q = 4;
    rec.EqBand[3].Q = 5;
    panel->SetChData(12, 4, rec, 0);  // a Type that shows the page switches
    panel->SetChData(12, 4, rec, 0);  // and again, with nothing else to redraw
    for (int s : {TEqPanel::kPage1, TEqPanel::kPage5, TEqPanel::kPage9, TEqPanel::kPageXover}) {
        EXPECT_FALSE(panel->Switches[s]->Visible()) << s;
        // Nor are they left in the panel's picture.
        TSwitchBtnBig* sw = panel->Switches[s];
        // The middle of each hidden switch is read from the panel's picture: a switch that was
        // painted before it was hidden would leave its image there.
        EXPECT_EQ(hvtest::PixelOf(panel, sw->Left() + sw->Width() / 2, sw->Top() + sw->Height() / 2), panel->Color())
            << s;
    }
    const TEqGrafAcc& g = panel->Graf->EqData();
    EXPECT_EQ(g.EqOnFlag, 1);
    EXPECT_EQ(g.FilterKind, 1);
    EXPECT_EQ(g.BandCount, 4);
    // An input's high-pass comes from its own filter, position 30 here; the crossover frequencies
    // of the record stay out, so the low-pass position is 0.
    EXPECT_EQ(g.InputFilter, 1);
    EXPECT_EQ(g.HpfOnFlag, 1);
    EXPECT_EQ(g.HpfFreqPos, 30);
    EXPECT_EQ(g.LowShelf1, 1);
    EXPECT_EQ(g.HighShelf1, 2);
    EXPECT_EQ(g.LpfFreqPos, 0);
    EXPECT_EQ(g.BandOff[0], 1);
    EXPECT_EQ(g.BandOff[1], 0);
    EXPECT_EQ(g.BandOff[3], 1);
    EXPECT_EQ(g.BandType[0], 4);
    EXPECT_EQ(g.BandFreq[1], GetEqGrafValue(80));
    // Band 12 is filled in although BandCount is 4. The gain goes through GetEqGrafValue2 and the
    // frequency through GetEqGrafValue; the two must not be swapped.
    EXPECT_EQ(g.BandGain[11], GetEqGrafValue2(220));
    EXPECT_EQ(g.BandType[12], 0);
}

TEST_F(EqPanelTest, TheGraphGetsTheCurveKindShelvesAndCrossoverOfEachChannelAndMode) {
    struct Case {
        int ch, mode;
        // A filter takes the place of the shelf at its end: with the high-pass on, low1 is 0, with
        // the low-pass on, high1 is 0. Channel 70 has a second pair of shelves, on bands 5 and 12,
        // that no mode here takes away. Mode 7 gives channel 70 the same kind 5 as mode 3 gives
        // channel 78.
        int kind, bands, low1, high1, low2, high2;
        bool hpf, lpf;
    };
    const Case cases[] = {
        {78, 0, 2, 4, 1, 2, 0, 0, false, false},  {78, 1, 3, 4, 1, 0, 0, 0, false, true},
        {78, 2, 4, 4, 0, 2, 0, 0, true, false},   {78, 3, 5, 4, 0, 0, 0, 0, true, true},
        {70, 0, 2, 12, 1, 2, 1, 2, false, false}, {70, 1, 3, 12, 1, 0, 1, 2, false, true},
        {70, 2, 4, 12, 0, 2, 1, 2, true, false},  {70, 7, 5, 12, 0, 0, 1, 2, true, true},
        {50, 0, 0, 0, 0, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        auto rec = EqRecord(c.mode);
        // The four Q codes ask for both pairs of shelves in each case, so a 0 in the table comes
        // from channel or mode and not from the record.
        rec.EqBand[0].Q = 4;
        rec.EqBand[3].Q = 5;
        rec.EqBand[4].Q = 4;
        rec.EqBand[11].Q = 5;
        rec.HpfTypeEx = 2;  // Linkwitz-Riley -24
        rec.HpfType = 3;
        // The Type stays 0 throughout: the differences in the graph's data come from the channel
        // and the EQ mode.
        panel->SetChData(c.ch, 0, rec, 0);
        const TEqGrafAcc& g = panel->Graf->EqData();
        SCOPED_TRACE(std::to_string(c.ch) + " mode " + std::to_string(c.mode));
        EXPECT_EQ(g.FilterKind, c.kind);
        EXPECT_EQ(g.BandCount, c.bands);
        EXPECT_EQ(g.LowShelf1, c.low1);
        EXPECT_EQ(g.HighShelf1, c.high1);
        EXPECT_EQ(g.LowShelf2, c.low2);
        EXPECT_EQ(g.HighShelf2, c.high2);
        EXPECT_EQ(g.InputFilter, 0);
        EXPECT_EQ(g.HpfFreqPos, c.hpf ? GetEqGrafValue(96) : 0);
        // The curves are the codes of the filter mode functions: Linkwitz-Riley with slope 3 is 9,
        // Bessel with slope 3 is 4 + 3 = 7. A filter that is not in use gets 0 for both position
        // and curve.
        EXPECT_EQ(g.HpfCurve, c.hpf ? 9 : 0);
        EXPECT_EQ(g.LpfFreqPos, c.lpf ? GetEqGrafValue(400) : 0);
        EXPECT_EQ(g.LpfCurve, c.lpf ? 7 : 0);  // Bessel -24
    }
}

TEST_F(EqPanelTest, FilterModeCodes) {
    struct Case {
        int type, slope, mode;
    };
    // Butterworth codes are the slope itself, 0 to 3; Bessel adds 4, so slope 1 is 5.
    // Linkwitz-Riley has only slope 1 as 8 and slope 3 as 9. Another slope or type falls back to
    // 0, the same code as Butterworth with slope 0, so 0 does not mean "no filter".
    const Case cases[] = {{0, 0, 0}, {0, 3, 3}, {1, 0, 4}, {1, 1, 5}, {1, 3, 7}, {2, 1, 8},
                          {2, 3, 9}, {2, 0, 0}, {2, 2, 0}, {0, 4, 0}, {3, 1, 0}};
    for (const Case& c : cases) {
        auto rec = EqRecord();
        rec.HpfTypeEx = static_cast<uint8_t>(c.type);
        rec.HpfType = static_cast<uint8_t>(c.slope);
        rec.LpfTypeEx = static_cast<uint8_t>(c.type);
        rec.LpfType = static_cast<uint8_t>(c.slope);
        EXPECT_EQ(TEqPanel::GetHPFFileterMode(rec), c.mode) << c.type << "/" << c.slope;
        EXPECT_EQ(TEqPanel::GetLPFFileterMode(rec), c.mode) << c.type << "/" << c.slope;
    }
    // Each filter reads its own bytes.
    auto rec = EqRecord();
    // The high-pass slope is given another value, 3: a low-pass code built from it would be 7
    // instead of 5.
    rec.LpfTypeEx = 1;
    rec.LpfType = 1;
    rec.HpfType = 3;
    EXPECT_EQ(TEqPanel::GetLPFFileterMode(rec), 5);
}

TEST_F(EqPanelTest, TheFilterCombosShowTypeAndSlopeAndALinkwitzRileyFilterItsTwoSlopes) {
    auto rec = EqRecord(3);
    TComboControl* hpfType = panel->Combos[TEqPanel::kHpfType];
    TComboControl* hpfSlope = panel->Combos[TEqPanel::kHpfSlope];
    struct Case {
        int type, slope;
        std::vector<std::string> items;
        int shown;
    };
    const std::vector<std::string> four{"-6", "-12", "-18", "-24"}, two{"-12", "-24"};
    // The slope code of the record is not the index in the list. On the two-item list code 1 is
    // index 0 and the other codes tried, 0, 2 and 3, are index 1; on the four-item list code and
    // index agree.
    const Case cases[] = {{0, 2, four, 2}, {2, 1, two, 0}, {2, 0, two, 1},
                          {2, 2, two, 1},  {2, 3, two, 1}, {1, 0, four, 0}};
    for (const Case& c : cases) {
        rec.HpfTypeEx = static_cast<uint8_t>(c.type);
        rec.HpfType = static_cast<uint8_t>(c.slope);
        panel->SetChData(78, 12, rec, 3);
        EXPECT_EQ(hpfType->ItemIndex(), c.type);
        EXPECT_EQ(Items(hpfSlope), c.items) << c.type << "/" << c.slope;
        EXPECT_EQ(hpfSlope->ItemIndex(), c.shown) << c.type << "/" << c.slope;
    }
    EXPECT_EQ(panel->Combos[TEqPanel::kLpfType]->ItemIndex(), 1);
    EXPECT_EQ(panel->Combos[TEqPanel::kLpfSlope]->ItemIndex(), 3);
    EXPECT_TRUE(events.empty());

    // Codes beyond the lists show no item rather than the last one shown.
    rec.HpfTypeEx = 7;
    rec.HpfType = 9;
    panel->SetChData(78, 12, rec, 3);
    // Index and text are checked separately, as clearing the selection alone could leave the last
    // text in the label.
    EXPECT_EQ(hpfType->ItemIndex(), -1);
    EXPECT_EQ(hpfType->TextLabel()->Caption(), "");
    EXPECT_EQ(hpfSlope->ItemIndex(), -1);
    EXPECT_EQ(hpfSlope->TextLabel()->Caption(), "");
    rec.HpfTypeEx = 1;
    rec.HpfType = 2;
    panel->SetChData(78, 12, rec, 3);
    EXPECT_EQ(hpfType->TextLabel()->Caption(), "Bessel");
    EXPECT_EQ(hpfSlope->TextLabel()->Caption(), "-18");
}

TEST_F(EqPanelTest, ChoosingAFilterTypeOrSlopeRaisesTheFilterItsTypeAndTheSlopeCode) {
    auto rec = EqRecord(3);
    rec.HpfTypeEx = 0;
    rec.HpfType = 2;  // Butterworth -18
    panel->SetChData(78, 12, rec, 3);
    TComboControl* type = panel->Combos[TEqPanel::kHpfType];
    TComboControl* slope = panel->Combos[TEqPanel::kHpfSlope];

    Pick(type, 2);  // to Linkwitz-Riley: "-18" becomes "-12"
    // The event carries the slope code of the record, not the position in the list: "-12" is item
    // 0 of two but is reported as 1, and "-24", item 1, as 3.
    EXPECT_EQ(Items(slope), (std::vector<std::string>{"-12", "-24"}));
    EXPECT_EQ(slope->ItemIndex(), 0);
    Pick(slope, 1);  // "-24"
    Pick(type, 1);   // back to Bessel: "-24" stays "-24"
    EXPECT_EQ(Items(slope), (std::vector<std::string>{"-6", "-12", "-18", "-24"}));
    EXPECT_EQ(slope->ItemIndex(), 3);
    Pick(type, 2);
    Pick(slope, 0);
    Pick(type, 0);  // "-12" stays "-12"
    EXPECT_EQ(slope->ItemIndex(), 1);
    Pick(panel->Combos[TEqPanel::kLpfSlope], 0);
    Pick(panel->Combos[TEqPanel::kLpfType], 0);  // four items already: the slope stays
    // Eight picks give eight events. Refilling the slope list and moving its selection after a new
    // type must not raise an event of its own.
    EXPECT_EQ(events, (std::vector<std::string>{"filter 0 2 1", "filter 0 2 3", "filter 0 1 3", "filter 0 2 3",
                                                "filter 0 2 1", "filter 0 0 1", "filter 1 1 0", "filter 1 0 0"}));
}

TEST_F(EqPanelTest, SwitchClicksRaiseTheirEventsWithTheBandOfTheirPage) {
    auto rec = EqRecord(0, 0);
    panel->SetChData(70, 16, rec, 1);
    Click(panel->Switches[TEqPanel::kThru2]);  // band 6
    Click(panel->Switches[TEqPanel::kThru2]);
    Click(panel->Switches[TEqPanel::kOn]);
    Click(panel->Switches[TEqPanel::kPage5]);  // on and disabled: nothing
    Click(panel->Switches[TEqPanel::kPage9]);  // the radio group moves
    EXPECT_TRUE(panel->Switches[TEqPanel::kPage9]->BtnState());
    EXPECT_FALSE(panel->Switches[TEqPanel::kPage9]->Enabled());
    EXPECT_FALSE(panel->Switches[TEqPanel::kPage5]->BtnState());
    EXPECT_TRUE(panel->Switches[TEqPanel::kPage5]->Enabled());
    // The click on "9-12" moved the panel to page 2 without a new record, so the fourth THRU is
    // now 3 + 4 * 2 = 11.
    Click(panel->Switches[TEqPanel::kThru4]);  // the panel's page now: band 12
    EXPECT_EQ(panel->GetBand(panel->Knobs[11]), 11);
    Click(panel->Switches[TEqPanel::kPageXover]);
    EXPECT_EQ(events,
              (std::vector<std::string>{"thru 5 on", "thru 5 off", "eq off", "page9 on", "thru 11 on", "xover on"}));

    // Outside 67..82 the band is the switch's own; a page switch also
    // reports being clicked off.
    events.clear();
    panel->SetChData(12, 0, rec, 0);
    Click(panel->Switches[TEqPanel::kThru3]);
    panel->SetChData(78, 12, rec, 3);
    Click(panel->Switches[TEqPanel::kThruHpf]);
    Click(panel->Switches[TEqPanel::kThruLpf]);
    panel->SetChData(70, 8, rec, 1);
    // Sets the switch without a click, in a state that the radio group avoids, as the switch of
    // the shown page is otherwise disabled. Only so can a click turn it off and report "page1
    // off".
    panel->Switches[TEqPanel::kPage1]->SetBtnState(true);  // on and enabled
    Click(panel->Switches[TEqPanel::kPage1]);
    // LIB and GEQ are hidden in every Type; shown, they report too.
    panel->SwPanels[0]->SetVisible(true);
    panel->SwPanels[1]->SetVisible(true);
    hvtest::MouseClick(panel->SwPanels[0]->Label(), 10, 5);
    hvtest::MouseClick(panel->SwPanels[1]->Label(), 10, 5);
    EXPECT_EQ(events,
              (std::vector<std::string>{"thru 2 on", "thru 12 on", "thru 13 on", "page1 off", "lib on", "geq on"}));
}

TEST_F(EqPanelTest, GetBandAnswersTheBandOfAKnobOnThePage) {
    const auto rec = EqRecord();
    struct Case {
        int ch, type, page, knob, band;
    };
    // The band is the knob's column plus four per page: knob 11 on page 2 gives 11 / 3 + 8 = 11,
    // knob 10 on page 0 gives 3. Knobs 12 and 13 are bands 12 and 13 themselves and are not
    // counted in columns.
    const Case cases[] = {{70, 4, 0, 0, 0},    {70, 4, 0, 5, 1},    {70, 8, 1, 4, 5},  {70, 9, 2, 11, 11},
                          {70, 15, 3, 12, 12}, {70, 15, 3, 13, 13}, {78, 0, 0, 10, 3}, {12, 0, 0, 7, 2}};
    for (const Case& c : cases) {
        panel->SetChData(c.ch, c.type, rec, static_cast<unsigned char>(c.page));
        EXPECT_EQ(panel->GetBand(panel->Knobs[c.knob]), c.band) << c.ch << " page " << c.page << " knob " << c.knob;
    }
    // -1 answers a null pointer, a control that is no knob of the panel, and also a real knob of a
    // panel in SimpleMode 1, so callers must check before they use the result as an index.
    EXPECT_EQ(panel->GetBand(nullptr), -1);
    EXPECT_EQ(panel->GetBand(board), -1);
    auto* older = Place(new TEqPanel(form), 0, 0);
    EXPECT_EQ(older->GetBand(older->Knobs[0]), -1);
}

TEST_F(EqPanelTest, TheKnobsSitOnThePanelColour) {
    panel->SetChData(70, 8, EqRecord(), 1);
    for (int i : {0, 4, 11}) {
        TKnobEditEx* k = panel->Knobs[i];
        const int x = k->Left() + k->Knob()->Left(), y = k->Top() + k->Knob()->Top();
        // Both points lie one pixel inside the dial's top corners, where another colour would show
        // as a square around the knob.
        EXPECT_EQ(hvtest::PixelOf(panel, x + 1, y + 1), panel->Color()) << i;
        EXPECT_EQ(hvtest::PixelOf(panel, x + k->Knob()->Width() - 2, y + 1), panel->Color()) << i;
    }
}

TEST_F(EqPanelTest, TheBackgroundDrawsTheRulesOfTheType) {
    auto rule = [&](int x, int y) { return hvtest::PixelOf(panel, x, y) == clBlack; };
    // The rules are read at y 300 in the gaps between the knob columns: 122 lies between 115 and
    // 131, 218 between 211 and 227, 314 between 307 and 323. Type 1 fills the two left columns and
    // has the first two rules, Type 2 the two right ones and has the last two.
    struct Case {
        int type;
        bool left, middle, right;
    };
    const Case cases[] = {{0, true, true, true},    {1, true, true, false},   {2, false, true, true},
                          {3, false, false, false}, {10, false, true, false}, {16, true, true, true},
                          {18, false, false, false}};
    for (const Case& c : cases) {
        panel->SetChData(70, c.type, EqRecord(), 0);
        EXPECT_EQ(rule(122, 300), c.left) << c.type;
        EXPECT_EQ(rule(218, 300), c.middle) << c.type;
        EXPECT_EQ(rule(314, 300), c.right) << c.type;
    }
    EXPECT_FALSE(rule(122, 127));  // the rules start below the band captions
    EXPECT_EQ(hvtest::PixelOf(panel, 400, 300), static_cast<TColor>(0x402424));
}

// The older family's record lays the panel out by its Type row alone, as in
// the older views (the owner-only form, channels of the older numbering):
// no child lies on another where the construction put them all, and no
// value of the record is shown but its switches. The GEQ switch shows as on the HV470, for a
// matrix (48-63 there) whose EQ is graphic, on a row that leaves it room.
TEST_F(EqPanelTest, TheOlderRecordLaysThePanelOutByItsTypeRowAndShowsNoValue) {
    auto* older = Place(new TEqPanel(form), 0, 0);
    older->OnEqSwitchChange = [this](IHvBase*, bool) { events.push_back("eq"); };
    GST_CMN_DSPCTL_EQ_INFO rec;
    // Zeroes the whole record, padding included, so that fields the test does not set hold 0 and
    // not leftovers of the stack.
    std::memset(&rec, 0, sizeof rec);
    rec.EqSw = 1;
    rec.Peq.HpfFreq = 40;
    rec.Peq.HpfSw = 1;
    // Non-zero values in each band, so that knobs at 0 with no text prove that the panel passed
    // over them and not that the record was empty.
    for (auto& band : rec.EqBand) band = {60, 5, 40};
    // The switches show what the record holds: ON, the band page 5-8, and
    // no THRU, which the older record has not.
    const std::set<int> onSwitches = {TEqPanel::kOn, TEqPanel::kPage5};
    // The last two rows have Types outside the table. This record then hides the children checked
    // here, whereas the HV470 record leaves the layout as it was.
    struct Case {
        int ch, type, eqMode;
        const char *knobs, *switches, *labels;
        bool geq, graph;
    } cases[] = {
        {2, 0, 0, "0-11", "0 4-7", "0-3", false, true},         // an HV680 input
        {40, 1, 1, "0-5", "0 1 4 5 8", "0 1 20", false, true},  // a bus: the page switches as the row has them
        {52, 1, 1, "0-5", "0 1 4 5 8", "0 1 20", true, true},   // a matrix with the graphic EQ
        {52, 0, 0, "0-11", "0 4-7", "0-3", false, true},
        {68, 0, 0, "0-11", "0 4-7", "0-3", false, true},  // the HV180's MAIN1: no HV470 page rule
        {9, 18, 0, "-", "-", "-", false, false},
        {9, 40, 7, "-", "-", "-", false, false},  // a mode beyond the rows: nothing rather than everything
        {9, -1, 7, "-", "-", "-", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ch " + std::to_string(c.ch) + " type " + std::to_string(c.type));
        rec.EqMode = static_cast<uint8_t>(c.eqMode);
        // The page is 1 in each case, which lights "5-8" even where the row hides that switch:
        // visibility and state are independent.
        older->SetChData(c.ch, c.type, rec, 1);
        EXPECT_EQ(older->ChNumber(), c.ch);
        EXPECT_EQ(older->Type(), c.type);
        EXPECT_EQ(older->BandPage(), 1);
        const auto knobs = Numbers(c.knobs), switches = Numbers(c.switches), labels = Numbers(c.labels);
        for (int i = 0; i < TEqPanel::kKnobs; ++i) {
            EXPECT_EQ(older->Knobs[i]->Visible(), knobs.count(i) == 1) << "knob " << i;
            EXPECT_EQ(older->Knobs[i]->KnobPos(), 0) << "knob " << i;
            EXPECT_EQ(older->Knobs[i]->ValueLabel()->Caption().ToUtf8(), "") << "knob " << i;
        }
        for (int i = 0; i < TEqPanel::kSwitches; ++i) {
            EXPECT_EQ(older->Switches[i]->Visible(), switches.count(i) == 1) << "switch " << i;
            EXPECT_EQ(older->Switches[i]->BtnState(), onSwitches.count(i) == 1) << "switch " << i;
        }
        for (int i = 0; i < TEqPanel::kLabels; ++i)
            EXPECT_EQ(older->Labels[i]->Visible(), labels.count(i) == 1) << "label " << i;
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(older->Combos[i]->Visible()) << "combo " << i;
        EXPECT_FALSE(older->SwPanels[0]->Visible());
        EXPECT_EQ(older->SwPanels[1]->Visible(), c.geq);
        EXPECT_EQ(older->Graf->Visible(), c.graph);
    }
    // The places are the rows'.
    older->SetChData(2, 0, rec, 0);
    EXPECT_EQ(older->Knobs[7]->BoundsRect(), Bounds(227, 219, 80, 110));
    EXPECT_EQ(older->Labels[3]->BoundsRect(), Bounds(323, 112, 80, 16));
    EXPECT_EQ(older->Switches[TEqPanel::kThru4]->BoundsRect().TopLeft(), TPoint(343, 432));
    EXPECT_TRUE(events.empty());
}

// The older record has no THRU bits and two band pages: a click on a THRU,
// "9-12" or "XOVER" switch changes nothing and shows nothing new, while the
// EQ ON and the "1-4" / "5-8" switches go to their listeners.
TEST_F(EqPanelTest, TheOlderRecordsSwitchesShowOnlyWhatItCanHold) {
    auto* older = Place(new TEqPanel(form), 0, 0);
    older->OnEqSwitchChange = [this](IHvBase*, bool on) { events.push_back(on ? "eq on" : "eq off"); };
    older->OnEqBand1Change = [this](IHvBase*, bool on) { events.push_back(on ? "page 1 on" : "page 1 off"); };
    // This handler and the next must not run in the test: their switches are shown, but the record
    // has no place for their state.
    older->OnEqBandXoverChange = [this](IHvBase*, bool) { events.push_back("xover"); };
    older->OnEqBANDSwitchChange = [this](IHvBase*, bool, int) { events.push_back("thru"); };
    GST_CMN_DSPCTL_EQ_INFO rec;
    std::memset(&rec, 0, sizeof rec);
    rec.EqMode = 1;
    older->SetChData(40, 1, rec, 0);  // a bus in EQ mode 1: "1-4", "XOVER" and two THRU shown
    auto click = [this](TSwitchBtnBig* sw) { Click(sw); };
    for (int sw : {TEqPanel::kThru1, TEqPanel::kThru2, TEqPanel::kPageXover}) {
        SCOPED_TRACE("switch " + std::to_string(sw));
        ASSERT_TRUE(older->Switches[sw]->Visible());
        click(older->Switches[sw]);
        EXPECT_FALSE(older->Switches[sw]->BtnState());
        // If "XOVER" joined the radio group here, "1-4" would go off and no page would show as
        // chosen.
        EXPECT_TRUE(older->Switches[TEqPanel::kPage1]->BtnState()) << "still page 1-4";
        EXPECT_FALSE(older->Switches[TEqPanel::kOn]->BtnState());
    }
    EXPECT_TRUE(events.empty());
    click(older->Switches[TEqPanel::kOn]);
    EXPECT_EQ(events, std::vector<std::string>{"eq on"});
    // The page the owner stored comes back with the next feed.
    events.clear();
    rec.EqSw = 1;
    // Page 1 puts "1-4" off, so the click on it is again a change and gives "page 1 on".
    older->SetChData(40, 1, rec, 1);
    EXPECT_TRUE(older->Switches[TEqPanel::kOn]->BtnState());
    EXPECT_FALSE(older->Switches[TEqPanel::kPage1]->BtnState());
    click(older->Switches[TEqPanel::kPage1]);
    EXPECT_TRUE(older->Switches[TEqPanel::kPage1]->BtnState());
    EXPECT_EQ(events, std::vector<std::string>{"page 1 on"});
}

TEST_F(EqPanelTest, ATypeOutsideTheRowsLeavesTheLayout) {
    // Type 4 gives a known layout: label 6 is shown only by Types 4 and 5, so it tells whether the
    // later calls kept the row.
    panel->SetChData(70, 4, EqRecord(), 0);
    panel->SetChData(70, 40, EqRecord(), 0);
    EXPECT_TRUE(panel->Knobs[0]->Visible());
    EXPECT_TRUE(panel->Labels[6]->Visible());
    panel->SetChData(70, -1, EqRecord(), 0);
    EXPECT_TRUE(panel->Labels[6]->Visible());
}

}  // namespace
