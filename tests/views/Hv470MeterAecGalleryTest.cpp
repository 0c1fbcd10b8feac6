// Pictures of the HV470 meter and AEC views with a fixture image, saved
// under the build folder to be looked at.
#include <gtest/gtest.h>

#include "Getdata.h"
#include "Hv470aecpanel.h"
#include "Hv470meterpanel.h"
#include "ViewFixture.h"
#include "ViewImage.h"

using namespace hvtest;

namespace {

// Each test fills the records, draws one view and saves its picture. The checks only ask whether
// saving worked; what the picture shows is judged by eye.
class MeterAecGalleryTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        MakeHv470ViewImage(1);
    }
};

TEST_F(MeterAecGalleryTest, MeterView) {
    auto* view = new TFmHV470MeterPanel(form);
    view->SetTickTime(1000);
    view->SetLevelMeterData(GetMeterDataHv470());
    view->SetCurData(GetCurDataHv470());
    view->RefreshMeter();
    Show(view);
    // The tick moves on by 50 and the levels by one step before the meter cycle, so the picture
    // shows meters after a running cycle and not just the first repaint.
    view->SetTickTime(1050);
    StepMeters470(1);
    view->DrawLevelMeter(1);
    view->RefreshCmpImg(nullptr);
    view->Invalidate();
    EXPECT_TRUE(SavePicture(view, "views-470-meter.png"));
}

TEST_F(MeterAecGalleryTest, AecView) {
    // Units 0, 1 and 3 get channels while 2 is left alone, and only channel 5 has its switches on,
    // so the picture holds differing panels.
    GetCurDataHv470()->PatchUnit.AecAssign[0].InputCh = 0;
    GetCurDataHv470()->PatchUnit.AecAssign[1].InputCh = 5;
    GetCurDataHv470()->PatchUnit.AecAssign[3].InputCh = 12;
    Dsp470OfCh(5).AecSw = 1;
    Dsp470OfCh(5).AgcSw = 1;
    auto* view = new TFmHV470AecPanel(form);
    view->SetCurData(GetCurDataHv470());
    view->RefreshAec();
    Show(view);
    view->RefreshCmpImg(nullptr);
    view->Invalidate();
    EXPECT_TRUE(SavePicture(view, "views-470-aec.png"));
}

}  // namespace
