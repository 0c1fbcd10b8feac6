// Pictures of the HV470 single views with a fixture image, saved under the
// build folder to be looked at: input 3 with a D-NOTCH unit and a delay, a
// stereo bus, matrix 2 with its assignment panel, and the custom page on a
// bus of its layer.
#include <gtest/gtest.h>

#include "SingleViewFixture.h"

using namespace hvtest;

namespace {

class SingleGalleryTest : public SingleViewTest {
protected:
    template <class T>
    void ShowNow(T* v) {
        v->SetVisible(true);
        v->RefreshCmpImg(nullptr);
        v->Invalidate();
        Pump();
    }
};

TEST_F(SingleGalleryTest, SingleInputView) {
    cur().PatchUnit.InputPatch[2] = 3;
    cur().PatchUnit.DnotchAssign[0] = 2;
    Dsp470OfCh(2).DNotch.DnotchSw = 1;
    meter().DNotchData[2][1].DNotchState = 2;
    sys2().DelayAssign[0] = 2;
    Dsp470OfCh(2).Assign.MixSwMask = 0x0015;
    Dsp470OfCh(2).Dynamics.DynCompSw = 1;
    auto* v = Make<TFmHV470SingleInputPanel>();
    v->SetSimpleMode(3);
    v->SetDisplayPart(1);
    v->SetInputChData(2, cur(), meter(), sys(), sys2());
    v->SetChName(cur());
    ShowNow(v);
    EXPECT_TRUE(SavePicture(v, "views-470-single-input.png"));
}

TEST_F(SingleGalleryTest, SingleBusView) {
    MakeStereo470(50);
    cur().PatchUnit.OutputPatch[2] = 50;
    cur().PatchUnit.OutputPatch[19] = 50;
    cur().PatchUnit.InputPatch[50] = 20;
    auto* v = Make<TFmHV470SingleBusPanel>();
    v->SetBusChData(50, cur(), meter());
    v->SetChName(cur());
    ShowNow(v);
    EXPECT_TRUE(SavePicture(v, "views-470-single-bus.png"));
}

TEST_F(SingleGalleryTest, SingleMatrixView) {
    cur().PatchUnit.OutputPatch[4] = 68;
    auto* v = Make<TFmHV470SingleMatrixPanel>();
    v->SetMatrixChData(68, cur(), meter(), sys2());
    v->SetChName(cur());
    ShowNow(v);
    EXPECT_TRUE(SavePicture(v, "views-470-single-matrix.png"));
}

TEST_F(SingleGalleryTest, SingleCustomView) {
    SetCustomLayer470(1, {0, 1, 52, 66, 70});
    auto* input = Make<TFmHV470SingleInputPanel>();
    auto* bus = Make<TFmHV470SingleBusPanel>();
    auto* matrix = Make<TFmHV470SingleMatrixPanel>();
    auto* v = Make<TFmHV470SingleCustomPanel>();
    v->InitPanel(input, bus, matrix);
    v->DisplayPart = 1;
    input->SetSimpleMode(3);
    v->SetChData(52, cur(), meter(), sys(), sys2());
    v->SetChName(cur());
    ShowNow(v);
    EXPECT_TRUE(SavePicture(v, "views-470-single-custom.png"));
    v->DetachPanel();
}

}  // namespace
