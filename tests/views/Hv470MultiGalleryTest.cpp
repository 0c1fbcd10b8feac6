// Pictures of the HV470 multi-strip views with a fixture image (stereo and
// linked pairs, meters lit), saved under the build folder to be looked at.
#include <gtest/gtest.h>

#include "MultiViewFixture.h"

using namespace hvtest;

namespace {

// Adds lit meters to the multi-strip fixture. The tests set pairs and patches before they make the
// view, which then draws them from the start.
class MultiGalleryTest : public MultiViewTest {
protected:
    // Runs three meter cycles at ticks 1040, 1080 and 1120 with new levels each time, then
    // rebuilds the picture. It is a template because the views are passed by their own types.
    template <class T>
    void LightMeters(T* v) {
        for (int tick = 1; tick <= 3; ++tick) {
            StepMeters470(tick);
            v->SetTickTime(1000 + 40 * tick);
            v->DrawLevelMeter(1);
        }
        v->RefreshCmpImg(nullptr);
        v->Invalidate();
    }
};

TEST_F(MultiGalleryTest, InputView) {
    Stereo(2);
    Linked(6);
    cur().PatchUnit.InputPatch[0] = 1;
    // D-NOTCH unit 0 goes to channel 4, so the switch and the state are set under the same channel
    // to make the unit show as working.
    cur().PatchUnit.DnotchAssign[0] = 4;
    Dsp470OfCh(4).DNotch.DnotchSw = 1;
    meter().DNotchData[4][1].DNotchState = 2;
    // Bits 0, 2 and 8 are set, so channel 1 sends to three buses.
    Dsp470OfCh(1).Assign.MixSwMask = 0x0105;
    auto* v = MakeInput(5);
    LightMeters(v);
    EXPECT_TRUE(SavePicture(v, "views-470-input.png"));
}

TEST_F(MultiGalleryTest, BusView) {
    Stereo(50);
    Linked(54);
    cur().PatchUnit.InputPatch[48] = 2;
    auto* v = MakeBus(66);
    LightMeters(v);
    EXPECT_TRUE(SavePicture(v, "views-470-bus.png"));
}

TEST_F(MultiGalleryTest, MatrixView) {
    Stereo(69);
    Linked(73);
    auto* v = MakeMatrix(67);
    LightMeters(v);
    EXPECT_TRUE(SavePicture(v, "views-470-matrix.png"));
}

TEST_F(MultiGalleryTest, CustomLayer) {
    Stereo(4);
    SetCustomLayer470(0, {0, 4, 5, 200, 48, 66, 70, 255, 12});
    // These three views stay hidden: they lend their strips to the custom view, which must get
    // them through InitPanel before SetChData and Refresh.
    auto* input = Hidden(new TFmHV470InputPanel(form));
    auto* bus = Hidden(new TFmHV470BusPanel(form));
    auto* matrix = Hidden(new TFmHV470MatrixPanel(form));
    auto* view = Hidden(new TFmHV470CustomPanel(form));
    view->InitPanel(input, bus, matrix);
    view->DisplayPart = 0;
    view->SetChData(48, cur(), meter(), sys(), sys2());
    view->Refresh();
    ShowNow(view);
    LightMeters(view);
    EXPECT_TRUE(SavePicture(view, "views-470-custom.png"));
}

}  // namespace
