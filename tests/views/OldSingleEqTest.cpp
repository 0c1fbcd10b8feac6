// The EQ area of the older family's single views on older data, one layout
// at a time (HV680 INPUT, BUS and MATRIX, HV180 INPUT, each EQ mode): the
// EQ panel shows the children of the Type its view passes, where that
// Type's rows put them, and the screen shows no control of another layout
// over the band knobs.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <set>
#include <string>

#include "OldViewTest.h"

using namespace hvtest;

namespace {

// What a Type row of the EQ panel shows: knobs, big switches (0 ON, 1 "1-4",
// 4-7 THRU, 8 "XOVER") and captions.
struct Shown {
    std::set<int> knobs, switches, labels;
};
const Shown kBands{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 4, 5, 6, 7}, {0, 1, 2, 3}};  // Type 0
const Shown kTwoBands{{0, 1, 2, 3, 4, 5}, {0, 1, 4, 5, 8}, {0, 1, 20}};                     // Type 1

// The switch panels' dark face (LIB, GEQ), as the screen shows it.
const QRgb kSwPanelFace = qRgb(0x48, 0x4C, 0x52);

int CountPixels(const QImage& shot, const QRect& area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((shot.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
    return n;
}

class OldSingleEqTest : public OldViewTest {
protected:
    // The panel's children against the rows: the ones of `shown` visible at
    // their rows' places, every other one hidden.
    static void ExpectLayout(TEqPanel* eq, const Shown& shown) {
        const int columns[4] = {35, 131, 227, 323};
        const int tops[3] = {117, 219, 320};
        for (int i = 0; i < TEqPanel::kKnobs; ++i) {
            EXPECT_EQ(eq->Knobs[i]->Visible(), shown.knobs.count(i) == 1) << "knob " << i;
            if (i < 12 && shown.knobs.count(i) == 1) {
                EXPECT_EQ(eq->Knobs[i]->BoundsRect().TopLeft(), TPoint(columns[i / 3], tops[i % 3])) << "knob " << i;
            }
        }
        for (int i = 0; i < TEqPanel::kSwitches; ++i)
            EXPECT_EQ(eq->Switches[i]->Visible(), shown.switches.count(i) == 1) << "switch " << i;
        for (int i = 0; i < TEqPanel::kLabels; ++i)
            EXPECT_EQ(eq->Labels[i]->Visible(), shown.labels.count(i) == 1) << "label " << i;
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(eq->Combos[i]->Visible()) << "combo " << i;
        EXPECT_FALSE(eq->SwPanels[0]->Visible());
        EXPECT_TRUE(eq->Graf->Visible());
        if (shown.labels.count(20) == 1) {
            EXPECT_EQ(eq->Labels[20]->BoundsRect().TopLeft(), TPoint(275, 269));
        }
        EXPECT_EQ(eq->Labels[0]->BoundsRect().TopLeft(), TPoint(35, 112));
    }
};

TEST_F(OldSingleEqTest, EachLayoutShowsTheRowsOfItsEqModeAndNothingOverTheBands) {
    auto* input = ShowSingle(new TSingleInputPanel(form));
    auto* bus = ShowSingle(new TSingleBusPanel(form));
    auto* matrix = ShowSingle(new TSingleMatrixPanel(form));
    TWinControl* views[3] = {input, bus, matrix};
    struct Case {
        const char* name;
        int model;  // 1 HV680, 2 HV180
        int view;   // 0 input, 1 bus, 2 matrix
        int ch;
        int eqMode;
        bool geq;  // a matrix in the graphic EQ mode keeps its GEQ switch
    } cases[] = {
        {"HV680 INPUT 3", 1, 0, 2, 0, false},         {"HV680 INPUT 3, mode 1", 1, 0, 2, 1, false},
        {"HV680 BUS 9", 1, 1, 40, 0, false},          {"HV680 TB/OSC, mode 1", 1, 1, 64, 1, false},
        {"HV680 MATRIX 5", 1, 2, 52, 0, false},       {"HV680 MATRIX 5, graphic EQ", 1, 2, 52, 1, true},
        {"HV180 ST IN 1", 2, 0, 9, 0, false},         {"HV180 MAIN1, mode 1", 2, 0, 68, 1, false},
        {"HV180 INPUT 1, mode 1", 2, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.model == 1) MakeOldViewImage(1);
        else MakeHv180ViewImage();
        std::memset(Sys2().DelaySource, 255, sizeof Sys2().DelaySource);
        Dsp(c.ch).Eq.EqMode = static_cast<uint8_t>(c.eqMode);
        input->SetVisible(false);
        bus->SetVisible(false);
        matrix->SetVisible(false);
        TEqPanel* eq = nullptr;
        if (c.view == 0) {
            input->SetSimpleMode(static_cast<unsigned char>(c.model));
            input->SetInputChData(c.ch, Cur(), Meter(), Sys(), Sys2());
            input->SetVisible(true);
            eq = input->EqPanel;
        } else if (c.view == 1) {
            bus->SetBusChData(c.ch, Cur(), Meter());
            bus->SetVisible(true);
            eq = bus->EqPanel;
        } else {
            matrix->SetMatrixChData(c.ch, Cur(), Meter(), Sys2());
            matrix->SetVisible(true);
            eq = matrix->EqPanel;
        }
        ASSERT_EQ(eq->Type(), c.eqMode);
        ExpectLayout(eq, c.eqMode == 0 ? kBands : kTwoBands);
        EXPECT_EQ(eq->SwPanels[1]->Visible(), c.geq);

        // On the screen: the switch panels' face shows in the EQ area only as
        // the GEQ switch of a graphic EQ, in its own place.
        Pump();
        const QImage shot = Grab(views[c.view]);
        const QRect area(eq->Left(), eq->Top(), eq->Width(), eq->Height());
        const QRect geq(eq->Left() + 230, eq->Top() + 280, 80, 20);
        const int outside = CountPixels(shot, area, kSwPanelFace) - CountPixels(shot, geq, kSwPanelFace);
        EXPECT_EQ(outside, 0);
        if (c.geq) EXPECT_GT(CountPixels(shot, geq, kSwPanelFace), 800);
        else EXPECT_EQ(CountPixels(shot, geq, kSwPanelFace), 0);
    }
}

}  // namespace
