// The main window's steps for the program's idle time after its start
// (ShowPreparingStepsOf): they build the HV470 bus and matrix views with
// every strip and the single input view, hidden, and neither draw nor make
// a picture; the screens shown after them look, pixel for pixel, as their
// first shows without the steps; and on another model the steps build
// nothing.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Appcfg.h"
#include "CustomLayerFixture.h"
#include "Getdata.h"
#include "Hv470buspanel.h"
#include "Hv470matrixpanel.h"
#include "Mainform.h"
#include "Mainviewslots.h"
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
    TFmHV470BusPanel* Bus() { return dynamic_cast<TFmHV470BusPanel*>(ViewsOf(*main)[TViewId::Hv470BusView]); }
    TFmHV470MatrixPanel* Matrix() {
        return dynamic_cast<TFmHV470MatrixPanel*>(ViewsOf(*main)[TViewId::Hv470MatrixView]);
    }
    // The picture of each view on the screen (none for a view not shown):
    // the project frame beside some views shows the clock, so the window is
    // not compared whole.
    std::vector<QImage> Window() {
        hvtest::Pump(20);
        std::vector<QImage> pictures;
        for (TViewId field : kViews) {
            IHvView* v = ViewsOf(*main)[field];
            auto* c = v ? dynamic_cast<TWinControl*>(v->ViewControl()) : nullptr;
            pictures.push_back(c && c->Showing() ? hvtest::Grab(c) : QImage());
        }
        return pictures;
    }
    static std::string Differences(const std::vector<QImage>& a, const std::vector<QImage>& b) {
        std::string d;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].isNull() != b[i].isNull()) d += " view " + std::to_string(i) + " shown in one only";
            else if (!a[i].isNull() && ImageDifferences(a[i], b[i]) != "none")
                d += " view " + std::to_string(i) + ": " + ImageDifferences(a[i], b[i]);
        return d.empty() ? "none" : d;
    }
    static constexpr TViewId kViews[] = {TViewId::Hv470InputView,        TViewId::Hv470BusView,
                                         TViewId::Hv470MatrixView,       TViewId::Hv470CustomView,
                                         TViewId::Hv470SingleInputView,  TViewId::Hv470SingleBusView,
                                         TViewId::Hv470SingleMatrixView, TViewId::Hv470SingleCustomView};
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
    Start(0);
    const std::vector<QImage> before = Window();
    ASSERT_EQ(ViewsOf(*main)[TViewId::Hv470BusView], nullptr);
    ASSERT_EQ(ViewsOf(*main)[TViewId::Hv470SingleInputView], nullptr);
    TakeSteps();
    TFmHV470BusPanel* bus = Bus();
    ASSERT_NE(bus, nullptr);
    EXPECT_FALSE(bus->Visible());
    EXPECT_TRUE(bus->HandleAllocated());
    // The strips the data shows (the fixture's buses are mono, its matrices
    // mono and stereo) are made and in the view, without a picture; those it
    // hides wait for the view's first show, as without the steps.
    EXPECT_EQ(Made(bus->BusModules).size(), 16u);
    EXPECT_EQ(Made(bus->MixSTModules).size(), 0u);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(bus->BusModules.Made(i)->Parent(), bus) << "bus " << i;
        EXPECT_FALSE(bus->BusModules.Made(i)->HvController()->ImageMade()) << "bus " << i;
    }
    TFmHV470MatrixPanel* matrix = Matrix();
    ASSERT_NE(matrix, nullptr);
    EXPECT_FALSE(matrix->Visible());
    EXPECT_TRUE(matrix->HandleAllocated());
    const GST_CMN_CURRENT_DATA_FMT_HV470& cur = *GetCurDataHv470();
    std::set<int> monos, pairs;
    for (int i = 0; i < 16; ++i)
        if (matrix->Shows(cur, i, false)) monos.insert(i);
    for (int p = 0; p < 8; ++p)
        if (matrix->Shows(cur, p, true)) pairs.insert(p);
    EXPECT_FALSE(pairs.empty());
    EXPECT_LT(monos.size(), 16u);
    EXPECT_EQ(Made(matrix->MatrixModules), monos);
    EXPECT_EQ(Made(matrix->MatrixSTModules), pairs);
    for (int p : pairs) EXPECT_EQ(matrix->MatrixSTModules.Made(p)->Parent(), matrix) << "pair " << p;
    auto* single = ViewsOf(*main)[TViewId::Hv470SingleInputView];
    ASSERT_NE(single, nullptr);
    auto* singleControl = dynamic_cast<TWinControl*>(single->ViewControl());
    EXPECT_FALSE(singleControl->Visible());
    for (TWinControl* view : {static_cast<TWinControl*>(bus), static_cast<TWinControl*>(matrix), singleControl}) {
        EXPECT_FALSE(HvBaseOf(view)->HvController()->ImageMade());
        int visible = 0;
        for (int i = 0; i < view->ControlCount(); ++i) {
            TControl* c = view->Controls(i);
            IHvBase* base = HvBaseOf(c);
            if (!base || !c->Visible()) continue;
            EXPECT_FALSE(base->HvController()->ImageMade()) << "control " << i;
            ++visible;
        }
        EXPECT_GT(visible, 0);
    }
    EXPECT_EQ(Differences(Window(), before), "none");
    // Taken again (a second start of the steps), they change nothing.
    TakeSteps();
    EXPECT_EQ(Bus(), bus);
    EXPECT_EQ(Matrix(), matrix);
    EXPECT_EQ(Differences(Window(), before), "none");
    EXPECT_EQ(Made(bus->MixSTModules).size(), 0u);
    // Shown, the view makes the strips its data hides after the show.
    face->MnView_MixClick(nullptr);
    EXPECT_TRUE(hvtest::PumpUntil([&] { return Made(bus->MixSTModules).size() == 8u; }));
    EXPECT_EQ(Made(matrix->MatrixModules), monos) << "a view still hidden makes none";
}

TEST_F(ShowPreparingSteps, AScreenShownAfterTheStepsLooksAsItsFirstShowWithout) {
    // The screen's first show, and the screen shown again from INPUT.
    const auto shows = [&](const TPreparedScreen& s, bool prepared) {
        Start(0);
        if (prepared) TakeSteps();
        s.show(*face);
        const std::vector<QImage> first = Window();
        face->MnView_MultiClick(nullptr);
        face->MnView_InputClick(nullptr);
        s.show(*face);
        return std::make_pair(first, Window());
    };
    for (const TPreparedScreen& s : kScreens) {
        SCOPED_TRACE(s.name);
        const auto plain = shows(s, false);
        const auto prepared = shows(s, true);
        EXPECT_EQ(Differences(prepared.first, plain.first), "none") << "the first show";
        EXPECT_EQ(Differences(prepared.second, plain.second), "none") << "shown again";
    }
}

TEST_F(ShowPreparingSteps, OnAnotherModelTheStepsBuildNothing) {
    Start(0);
    std::vector<std::function<void()>> steps = ShowPreparingStepsOf(*main);
    IHvView* single = ViewsOf(*main)[TViewId::Hv470SingleInputView];
    const BYTE kind = GetAppData()->ModelKind;
    GetAppData()->ModelKind = MODEL_KIND_HV680;
    for (const std::function<void()>& step : steps) step();
    GetAppData()->ModelKind = kind;
    EXPECT_EQ(ViewsOf(*main)[TViewId::Hv470BusView], nullptr);
    EXPECT_EQ(ViewsOf(*main)[TViewId::Hv470MatrixView], nullptr);
    EXPECT_EQ(ViewsOf(*main)[TViewId::Hv470SingleInputView], single);
}

}  // namespace
