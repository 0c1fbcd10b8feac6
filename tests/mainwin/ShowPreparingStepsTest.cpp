// The main window's steps for the program's idle time after its start
// (ShowPreparingStepsOf): they build the HV470 bus and matrix views with
// every strip and the single input view, hidden, and draw nothing; the
// screens shown after them look, pixel for pixel, as their first shows
// without the steps; and on another model the steps build nothing.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Appcfg.h"
#include "CustomLayerFixture.h"
#include "Forms.h"
#include "Getdata.h"
#include "Hv470buspanel.h"
#include "Hv470matrixpanel.h"
#include "Mainform.h"
#include "Mainviews.h"
#include "Mainviewstate.h"
#include "ScreenMain.h"
#include "TestSupport.h"

namespace {

using hvtest::ImageDifferences;

class ShowPreparingSteps : public maintest::CustomLayerTest {
protected:
    void TakeSteps() {
        for (const std::function<void()>& step : ShowPreparingStepsOf(*main)) step();
    }
    TFmHV470BusPanel* Bus() { return dynamic_cast<TFmHV470BusPanel*>(ViewsOf(*main).Hv470BusView); }
    TFmHV470MatrixPanel* Matrix() { return dynamic_cast<TFmHV470MatrixPanel*>(ViewsOf(*main).Hv470MatrixView); }
    QImage Window() {
        hvtest::Pump(20);
        return hvtest::Grab(&FormOf(*main));
    }
};

// The screens whose first shows the steps prepare, each reached by its
// command; the single INPUT view follows an input strip the operator chose.
struct TPreparedScreen {
    const char* name;
    std::function<void(maintest::TScreenMain&)> show;
};

const TPreparedScreen kScreens[] = {
    {"BUS", [](maintest::TScreenMain& f) { f.MnView_MixClick(nullptr); }},
    {"single INPUT", [](maintest::TScreenMain& f) { f.MnView_SingleClick(nullptr); }},
    {"single INPUT of INPUT 9-10",
     [](maintest::TScreenMain& f) {
         ViewStateOf(f.Window()).SetTabActChNum(0, 8);
         f.MnView_SingleClick(nullptr);
     }},
    {"BUS, then its single view",
     [](maintest::TScreenMain& f) {
         f.MnView_MixClick(nullptr);
         f.MnView_SingleClick(nullptr);
     }},
    {"MATRIX", [](maintest::TScreenMain& f) { f.MnView_MatrixClick(nullptr); }},
    {"the custom layer", [](maintest::TScreenMain& f) { f.MnView_CustomClick(nullptr); }},
};

TEST_F(ShowPreparingSteps, TheStepsBuildTheViewsHiddenAndDrawNothing) {
    const QImage before = Window();
    ASSERT_EQ(ViewsOf(*main).Hv470BusView, nullptr);
    TakeSteps();
    TFmHV470BusPanel* bus = Bus();
    ASSERT_NE(bus, nullptr);
    EXPECT_FALSE(bus->Visible());
    EXPECT_EQ(Made(bus->BusModules).size(), 16u);
    EXPECT_EQ(Made(bus->MixSTModules).size(), 8u);
    TFmHV470MatrixPanel* matrix = Matrix();
    ASSERT_NE(matrix, nullptr);
    EXPECT_FALSE(matrix->Visible());
    EXPECT_EQ(Made(matrix->MatrixModules).size(), 16u);
    EXPECT_EQ(Made(matrix->MatrixSTModules).size(), 8u);
    ASSERT_NE(ViewsOf(*main).Hv470SingleInputView, nullptr);
    EXPECT_EQ(ImageDifferences(Window(), before), "none");
    // Taken again (a second start of the steps), they change nothing.
    TakeSteps();
    EXPECT_EQ(Bus(), bus);
    EXPECT_EQ(Matrix(), matrix);
    EXPECT_EQ(ImageDifferences(Window(), before), "none");
}

TEST_F(ShowPreparingSteps, AScreenShownAfterTheStepsLooksAsItsFirstShowWithout) {
    // The screen's first show, and the screen shown again from INPUT.
    const auto shows = [&](const TPreparedScreen& s, bool prepared) {
        Start();
        if (prepared) TakeSteps();
        s.show(*face);
        const QImage first = Window();
        face->MnView_MultiClick(nullptr);
        face->MnView_InputClick(nullptr);
        s.show(*face);
        return std::make_pair(first, Window());
    };
    for (const TPreparedScreen& s : kScreens) {
        SCOPED_TRACE(s.name);
        const auto plain = shows(s, false);
        const auto prepared = shows(s, true);
        EXPECT_EQ(ImageDifferences(prepared.first, plain.first), "none") << "the first show";
        EXPECT_EQ(ImageDifferences(prepared.second, plain.second), "none") << "shown again";
    }
}

TEST_F(ShowPreparingSteps, OnAnotherModelTheStepsBuildNothing) {
    std::vector<std::function<void()>> steps = ShowPreparingStepsOf(*main);
    IHvView* single = ViewsOf(*main).Hv470SingleInputView;
    const BYTE kind = GetAppData()->ModelKind;
    GetAppData()->ModelKind = MODEL_KIND_HV680;
    for (const std::function<void()>& step : steps) step();
    GetAppData()->ModelKind = kind;
    EXPECT_EQ(ViewsOf(*main).Hv470BusView, nullptr);
    EXPECT_EQ(ViewsOf(*main).Hv470MatrixView, nullptr);
    EXPECT_EQ(ViewsOf(*main).Hv470SingleInputView, single);
}

}  // namespace
