// The oscillator panel: the mode byte on the PINK and 1K switches, both
// Types, the sizes of either constructor and the switches' events.
#include <gtest/gtest.h>

#include "Oscfreqpanel.h"
#include "PanelEvents.h"

namespace {

using hvtest::Events;

// Feeds oscillator records and mouse clicks to a TOscFreqPanel on a board and reads back switch
// states, child places, a pixel and the events raised. Make builds the panel by either constructor
// and ties both switch events to the log inherited from PanelBoardTest. Take empties that log, so
// a check on it covers what happened since the last Take. Data go in through SetChData with a
// zeroed record in which OscSel alone is set.
class OscFreqPanelTest : public hvtest::PanelBoardTest {
protected:
    TOscFreqPanel* Make(bool withSimpleMode) {
        auto* p = Place(withSimpleMode ? new TOscFreqPanel(form, 3) : new TOscFreqPanel(form), 10, 10);
        p->OnPinkSwitchChange = Log(p, "pink");
        p->OnOneKSwitchChange = Log(p, "1k");
        return p;
    }
};

TEST_F(OscFreqPanelTest, TheModeByteLightsAtMostOneSwitch) {
    TOscFreqPanel* p = Make(true);
    struct Case {
        unsigned char mode;
        bool pink, oneK;
    };
    GST_CMN_DSPCTL_DSP_INFO_HV470 dsp{};
    // 3 would light both switches if the byte were read as two bits, yet it lights neither. The
    // closing 1 shows that PINK comes back after modes that left both dark.
    for (Case c : {Case{1, true, false}, Case{0, false, false}, Case{2, false, true}, Case{3, false, false},
                   Case{4, false, false}, Case{1, true, false}}) {
        dsp.OscSel = c.mode;
        p->SetChData(66, 0, dsp);
        EXPECT_EQ(p->Switch(0)->BtnState(), c.pink) << int(c.mode);
        EXPECT_EQ(p->Switch(1)->BtnState(), c.oneK) << int(c.mode);
    }
    EXPECT_TRUE(Take().empty());
}

TEST_F(OscFreqPanelTest, TypeOneHidesEveryChildAndTheFirstLayoutSetsTheLabelSizes) {
    TOscFreqPanel* p = Make(true);
    // Made at 10 points, laid out at their rows' 9 for PINK and 1K.
    EXPECT_EQ(p->Label(1)->Font()->Size(), 10);
    GST_CMN_DSPCTL_DSP_INFO_HV470 dsp{};
    struct Row {
        int left, top;
        const char* text;
        int size;
    };
    const Row labels[3] = {{0, 0, "OSCILLATOR", 10}, {-3, 20, "PINK", 9}, {-3, 47, "1K", 9}};
    // Going back to 0 after 1 checks that hidden children are shown again with the same places,
    // captions and sizes.
    for (int type : {0, 1, 0}) {
        SCOPED_TRACE(type);
        p->SetChData(type == 0 ? 66 : 50, type, dsp);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(p->Switch(i)->Visible(), type == 0);
            EXPECT_EQ(p->Switch(i)->BoundsRect(), Bounds(70, i == 0 ? 20 : 48, 34, 21));
            EXPECT_EQ(p->Switch(i)->GetCaption(), "ON");
        }
        for (int i = 0; i < 3; ++i) {
            TLabel* l = p->Label(i);
            EXPECT_EQ(l->Visible(), type == 0);
            EXPECT_EQ(l->BoundsRect().TopLeft(), TPoint(labels[i].left, labels[i].top));
            EXPECT_EQ(l->Caption(), labels[i].text);
            EXPECT_EQ(l->Font()->Size(), labels[i].size);
            EXPECT_TRUE(l->Transparent());
        }
        // The caption fits its text; the others are 65 x 16.
        EXPECT_TRUE(p->Label(0)->AutoSize());
        EXPECT_EQ(p->Label(1)->Width(), 65);
    }
    // The pixel at (85, 30) lies inside PINK's rectangle, 70 to 103 by 20 to 40, so it would
    // betray a hidden switch still drawn in the panel's image.
    p->SetChData(50, 1, dsp);
    EXPECT_EQ(hvtest::PixelOf(p, 85, 30), static_cast<TColor>(0x343431));
}

TEST_F(OscFreqPanelTest, TheOwnerOnlyConstructorGivesSimpleModeThreeAndLeavesTheSwitchesTheirOwnSize) {
    TOscFreqPanel* p = Make(false);
    EXPECT_EQ(p->SimpleMode, 3);
    EXPECT_EQ(p->BoundsRect(), Bounds(10, 10, 114, 206));
    // The place is the same 70, 20 as in the other form; the size there is 34 x 21.
    EXPECT_EQ(p->Switch(0)->BoundsRect(), Bounds(70, 20, 38, 23));
}

TEST_F(OscFreqPanelTest, EachSwitchRaisesItsOwnEventAndTheyAreNotExclusive) {
    TOscFreqPanel* p = Make(true);
    GST_CMN_DSPCTL_DSP_INFO_HV470 dsp{};
    dsp.OscSel = 1;
    p->SetChData(66, 0, dsp);
    hvtest::MouseClick(p->Switch(1), 10, 10);
    // Both show on until the data come back.
    EXPECT_TRUE(p->Switch(0)->BtnState());
    EXPECT_TRUE(p->Switch(1)->BtnState());
    // Mode 1 had already lit PINK, so this click turns it off and logs "pink off" after "1k on".
    hvtest::MouseClick(p->Switch(0), 10, 10);
    EXPECT_EQ(Take(), (Events{"1k on", "pink off"}));
    dsp.OscSel = 2;
    p->SetChData(66, 0, dsp);
    EXPECT_FALSE(p->Switch(0)->BtnState());
    EXPECT_TRUE(p->Switch(1)->BtnState());
    EXPECT_TRUE(Take().empty());
}

}  // namespace
