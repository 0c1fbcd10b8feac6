// The HV470 custom layer redraws only the strips that changed: its
// background is drawn again when its size or its empty slots change, so the
// switch of the layer to its single view, and a layer whose slots changed,
// look as a rebuild of everything draws them.
#include <gtest/gtest.h>

#include <QImage>

#include <initializer_list>

#include "CustomLayerFixture.h"
#include "Hv470custompanel.h"
#include "Hv470singlecustompanel.h"
#include "Hvcontroller.h"

namespace {

using maintest::TScreenMain;

class CustomLayerRedraw : public maintest::CustomLayerTest {
protected:
    // The multi view of layer 1 on the screen.
    void ShowLayer() {
        face->MnView_MultiClick(nullptr);
        hvtest::Pump(20);
        face->ShowCustomView();
        hvtest::Pump(20);
    }
    // What the control shows equals what a rebuild of everything draws.
    static void ExpectAsRebuiltWhole(TWinControl* view, const char* what) {
        ASSERT_TRUE(view && view->Visible()) << what;
        const QImage screen = hvtest::Grab(view);
        THvController::SetRebuildAll(true);
        HvBaseOf(view)->RefreshCmpImg(nullptr);
        THvController::SetRebuildAll(false);
        EXPECT_TRUE(HvBaseOf(view)->GetDBuf()->Image() == screen) << what;
    }
};

TEST_F(CustomLayerRedraw, TheSwitchToTheSingleViewLeavesBothViewsAsARebuildOfEverythingDrawsThem) {
    ShowLayer();
    ASSERT_TRUE(Layer() && Layer()->Visible());
    face->MnView_SingleClick(nullptr);
    hvtest::Pump(20);
    auto* single = dynamic_cast<TFmHV470SingleCustomPanel*>(ViewsOf(*main)[TViewId::Hv470SingleCustomView]);
    ASSERT_TRUE(single && single->IsViewShown());
    ExpectAsRebuiltWhole(Layer(), "the layer under the single view");
    ExpectAsRebuiltWhole(single, "the single view");
}

TEST_F(CustomLayerRedraw, TheBackgroundFollowsTheSlotsThatComeAndGoEmpty) {
    // Slot 1 between a strip, MAIN L (a channel the layer shows no strip
    // for) and nothing: the background fills an empty slot only.
    constexpr int kNone = 255, kMainL = 83, kInput = 4;
    const struct {
        int before, after;
    } cases[] = {{kMainL, kNone}, {kNone, kMainL}, {kInput, kNone}, {kNone, kInput}, {kMainL, kInput}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " -> " << c.after);
        Start();
        hvtest::SetCustomLayer470(0, {50, c.before, 70});
        ShowLayer();
        ASSERT_TRUE(Layer());
        ExpectAsRebuiltWhole(Layer(), "before");
        hvtest::SetCustomLayer470(0, {50, c.after, 70});
        face->ShowCustomView();
        hvtest::Pump(20);
        ASSERT_EQ(Layer()->SlotChannels[1], c.after);
        ExpectAsRebuiltWhole(Layer(), "after");
    }
}

}  // namespace
