// The delay panel: the layout of every Type, the delay conversion that
// SimpleMode and Type choose, the record shown without events and the ON
// switch reported with the panel as Sender.
#include <gtest/gtest.h>

#include "Delayconv.h"
#include "Dlypanel.h"
#include "PanelEvents.h"

namespace {

using hvtest::Events;

using CountingDlyPanel = hvtest::Counting<TDlyPanel>;

// Make builds a panel with a chosen SimpleMode and logs its ON switch, Delay builds the record to
// feed it. The counting panel lets a test tell a full layout from a mere update of values.
class DlyPanelTest : public hvtest::PanelBoardTest {
protected:
    CountingDlyPanel* Make(unsigned char simpleMode) {
        auto* p = Place(new CountingDlyPanel(form, simpleMode), 10, 10);
        p->OnDelaySwitchChange = Log(p, "delay");
        return p;
    }
    // Fields other than the switch and the time stay zero. The switch is taken as a raw byte, so a
    // test can pass values besides 0 and 1.
    static GST_CMN_DSPCTL_DELAY_INFO Delay(unsigned char on, int time) {
        GST_CMN_DSPCTL_DELAY_INFO d{};
        d.DlySw = on;
        d.DlyTime = time;
        return d;
    }
};

// A single panel runs through all the Types, so each must set again whatever an earlier one
// changed. Type 8, for example, moves the delay knob to 5, 2.
TEST_F(DlyPanelTest, EveryTypeShowsItsKnobSwitchAndCaption) {
    struct Row {
        int type;
        bool delay;
        int left, top;
        const char* unit;
        int max;
        bool pan;
        const char* panCaption;
        bool switchAndCaption;
    };
    // Types 0 to 4 end the delay range at 28847, the later ones at 1440000. Types 2 and 3 show the
    // pan knob instead and differ only in its caption. Type 4 shows nothing, and Types 8 to 10
    // keep the delay knob alone.
    const Row rows[] = {
        {0, true, 16, 20, "ms", 28847, false, "PAN", true},   {1, true, 16, 20, "m", 28847, false, "PAN", true},
        {2, false, 16, 20, "ms", 28847, true, "PAN", false},  {3, false, 16, 20, "ms", 28847, true, "BAL", false},
        {4, false, 16, 20, "ms", 28847, false, "PAN", false}, {5, true, 16, 20, "ms", 1440000, false, "PAN", true},
        {6, true, 16, 20, "m", 1440000, false, "PAN", true},  {7, true, 16, 20, "f", 1440000, false, "PAN", true},
        {8, true, 5, 2, "ms", 1440000, false, "PAN", false},  {9, true, 5, 2, "m", 1440000, false, "PAN", false},
        {10, true, 5, 2, "f", 1440000, false, "PAN", false},
    };
    TDlyPanel* p = Make(3);
    GST_CMN_DSPCTL_DELAY_INFO d = Delay(1, 4800);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        p->SetChData(3, r.type, d, 16);
        TKnobEditEx* delay = p->KnobEx[0];
        EXPECT_EQ(delay->Visible(), r.delay);
        EXPECT_EQ(delay->Left(), r.left);
        EXPECT_EQ(delay->Top(), r.top);
        EXPECT_EQ(delay->Label(), "");
        EXPECT_EQ(delay->Unit(), r.unit);
        EXPECT_EQ(delay->Knob()->Max(), r.max);
        EXPECT_EQ(delay->Knob()->KnobImage(), TKnobImage::kGrayL);
        TKnobEditEx* pan = p->KnobEx[1];
        EXPECT_EQ(pan->Visible(), r.pan);
        // The pan knob has the same place, range and reference in every Type, even while hidden.
        EXPECT_EQ(pan->BoundsRect().TopLeft(), TPoint(16, 20));
        EXPECT_EQ(pan->Label(), r.panCaption);
        EXPECT_EQ(pan->Knob()->Min(), 0);
        EXPECT_EQ(pan->Knob()->Max(), 32);
        // The middle of 0 to 32, from which the text counts to both sides.
        EXPECT_EQ(pan->Knob()->Ref(), 16);
        EXPECT_EQ(pan->Knob()->KnobImage(), TKnobImage::kWhite);
        EXPECT_EQ(p->OnSwitch()->Visible(), r.switchAndCaption);
        EXPECT_EQ(p->CaptionLabel()->Visible(), r.switchAndCaption);
        EXPECT_EQ(p->OnSwitch()->BoundsRect(), Bounds(40, 114, 38, 23));
        EXPECT_EQ(p->OnSwitch()->GetCaption(), "ON");
        EXPECT_EQ(p->OnSwitch()->BtnCode(), csLOrange);
        EXPECT_EQ(p->CaptionLabel()->BoundsRect(), Bounds(25, 136, 65, 16));
        EXPECT_EQ(p->CaptionLabel()->Caption(), "DELAY");
    }
    EXPECT_EQ(p->Width(), 114);
    EXPECT_EQ(p->Height(), 170);
    // Only the delay time adjusts finely with Ctrl.
    EXPECT_TRUE(p->KnobEx[0]->Knob()->Adjustable);
    EXPECT_FALSE(p->KnobEx[1]->Knob()->Adjustable);
}

// The expected values come from the conversion functions themselves, so what is checked is which
// function the panel picks, not the numbers it gives.
TEST_F(DlyPanelTest, TheDelayTextAndTypedValueFollowTheVariantOfSimpleModeAndType) {
    using ToText = AnsiString (*)(int);
    using ToLevel = int (*)(const AnsiString&);
    struct Variant {
        ToText text;
        ToLevel level;
    };
    // Slot 0 is left empty so that the index equals the number in the function names.
    const Variant variants[6] = {{},
                                 {DelayLevelToText1, DelayTextToLevel1},
                                 {DelayLevelToText2, DelayTextToLevel2},
                                 {DelayLevelToText3, DelayTextToLevel3},
                                 {DelayLevelToText4, DelayTextToLevel4},
                                 {DelayLevelToText5, DelayTextToLevel5}};
    struct Case {
        unsigned char simpleMode;
        int type;
        int variant;
    };
    // One channel and one level throughout: each new Type alone must render
    // the text again with its own conversion, also where the unit stays.
    const Case cases[] = {
        {3, 5, 2}, {3, 0, 5}, {3, 8, 2}, {3, 6, 4}, {3, 7, 5}, {3, 9, 4}, {3, 10, 5},
        {3, 2, 5}, {1, 0, 1}, {1, 1, 3}, {1, 5, 1}, {1, 6, 1}, {2, 1, 3}, {2, 7, 1},
    };
    // Indexed by SimpleMode, so slot 0 is never used. The panels live through the whole loop,
    // which makes each case a change from the Type before it on the same panel.
    TDlyPanel* panels[4] = {nullptr, Make(1), Make(2), Make(3)};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "SimpleMode " << int(c.simpleMode) << " Type " << c.type);
        TDlyPanel* p = panels[c.simpleMode];
        GST_CMN_DSPCTL_DELAY_INFO d = Delay(1, 2403);
        p->SetChData(7, c.type, d, 16);
        const Variant& v = variants[c.variant];
        // Asked twice, of the knob and of the panel, because both must follow the same choice. In
        // SimpleMode 3, Types 5 and 0 both show ms but use variants 2 and 5, so the unit alone
        // can't decide.
        EXPECT_EQ(p->KnobEx[0]->KnobStrVal(), UnicodeString(v.text(2403)));
        EXPECT_EQ(p->TransDelayLevelToString(2403), v.text(2403));
        // A whole number, a fraction and text that is no number. Whatever the conversion makes of
        // the last one, the panel has to pass on.
        for (const char* typed : {"10", "3.5", "x"})
            EXPECT_EQ(p->TransDelayStringToLevel(typed), v.level(typed)) << typed;
    }
    // The older family's Type 5 keeps the HV470 range of its row.
    EXPECT_EQ(panels[1]->KnobEx[0]->Knob()->Max(), 1440000);
}

TEST_F(DlyPanelTest, TheRecordShowsWithoutEventsAndTheSwitchReportsEveryClick) {
    CountingDlyPanel* p = Make(3);
    // No step uses channel 255, so the first call always counts as a new channel and lays out.
    EXPECT_EQ(p->ChNumber(), 255);
    struct Step {
        int ch, type;
        unsigned char on;
        int time;
        char pan;
        int layouts;  // after the call
        bool switchOn;
        const char* panText;
    };
    // The pan text counts from 16: level 0 is L16, 32 is R16 and 20 is R4. The layouts column is a
    // running total, so a number that repeats means the step changed values only.
    const Step steps[] = {
        {4, 5, 1, 48000, 16, 1, true, "C"},                        // the first call lays out
        {4, 5, 0, 48000, 0, 1, false, "L16"},                      // same channel and Type: values only
        {4, 5, 2, 96000, 32, 1, false, "R16"},                     // only 1 is on
        {4, 3, 1, 96000, static_cast<char>(200), 2, true, "err"},  // a new Type; a pan byte above 127
        {9, 3, 1, 0, 20, 3, true, "R4"},                           // a new channel
    };
    for (const Step& s : steps) {
        GST_CMN_DSPCTL_DELAY_INFO d = Delay(s.on, s.time);
        p->SetChData(s.ch, s.type, d, s.pan);
        EXPECT_EQ(p->layouts, s.layouts) << s.ch << "/" << s.type;
        EXPECT_EQ(p->OnSwitch()->BtnState(), s.switchOn);
        // KnobPos gives back the time as it was fed, even beyond the knob's range: the fourth step
        // expects 96000 although Type 3 ends at 28847.
        EXPECT_EQ(p->KnobEx[0]->KnobPos(), s.time);
        EXPECT_EQ(p->KnobEx[1]->KnobStrVal(), s.panText);
    }
    // A negative pan level puts the knob at its minimum.
    GST_CMN_DSPCTL_DELAY_INFO d = Delay(1, 0);
    // Where plain char is signed, 255 arrives as -1. The position is held at 0, but the text still
    // follows the level and reads err.
    p->SetChData(9, 3, d, static_cast<char>(255));
    EXPECT_EQ(p->KnobEx[1]->Knob()->Position(), 0);
    EXPECT_EQ(p->KnobEx[1]->KnobStrVal(), "err");
    EXPECT_TRUE(Take().empty());

    // Back to a Type that shows the switch, as Type 3 hides it. The record has it on, so the first
    // click reports off.
    p->SetChData(9, 5, d, 16);
    hvtest::MouseClick(p->OnSwitch(), 10, 10);
    hvtest::MouseClick(p->OnSwitch(), 10, 10);
    EXPECT_EQ(Take(), (Events{"delay off", "delay on"}));
    // The knobs answer the component type the owner gave the panel.
    p->SetCOMPENTTYPE(142);
    EXPECT_EQ(p->KnobEx[0]->GetCOMPENTTYPE(), 142);
    EXPECT_EQ(p->KnobEx[1]->GetCOMPENTTYPE(), 142);
}

TEST_F(DlyPanelTest, TheOwnerOnlyConstructorGivesTheOlderFamilysKnobs) {
    auto* p = Place(new TDlyPanel(form), 10, 10);
    EXPECT_EQ(p->SimpleMode, 1);
    // The panel must hand its SimpleMode on to its knobs.
    EXPECT_EQ(p->KnobEx[0]->SimpleMode, 1);
    GST_CMN_DSPCTL_DELAY_INFO d = Delay(1, 48);
    p->SetChData(0, 1, d, 16);
    // SimpleMode 1 with Type 1 takes the third variant, as in the cases above.
    EXPECT_EQ(p->KnobEx[0]->KnobStrVal(), UnicodeString(DelayLevelToText3(48)));
    // Type 4: background only.
    p->SetChData(0, 4, d, 16);
    // The casts give the list one element type, which the loop needs because the controls are of
    // different classes.
    for (TControl* c : {static_cast<TControl*>(p->KnobEx[0]), static_cast<TControl*>(p->KnobEx[1]),
                        static_cast<TControl*>(p->OnSwitch()), static_cast<TControl*>(p->CaptionLabel())})
        EXPECT_FALSE(c->Visible());
    // The point lies inside the switch's place, 40 to 78 across and 114 to 137 down, so seeing the
    // background there shows that the switch is really gone.
    EXPECT_EQ(hvtest::PixelOf(p, 57, 125), static_cast<TColor>(0x343431));
}

}  // namespace
