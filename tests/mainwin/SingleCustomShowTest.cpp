// The HV470 single custom view in the real main window, before the single
// input, bus and matrix views have been seen: it makes the view of the kind
// of the channel it shows, and only that one; each one it makes later, when
// a channel of that kind comes, shows what a view made before it shows.
#include <gtest/gtest.h>

#include <QImage>

#include <initializer_list>
#include <memory>
#include <string>

#include "Getdata.h"
#include "GuiInput.h"
#include "Hv470singlebuspanel.h"
#include "Hv470singlecustompanel.h"
#include "Hv470singleinputpanel.h"
#include "Hv470singlematrixpanel.h"
#include "MainWindowFixture.h"
#include "Mainviewslots.h"
#include "ScreenMain.h"
#include "TestSupport.h"
#include "ViewImage.h"

namespace {

using hvtest::ImageDifferences;

using maintest::TScreenMain;

// Channels of custom layer 1: INPUT 5, BUS 3 and MATRIX 4.
constexpr int kInput = 4;
constexpr int kBus = 50;
constexpr int kMatrix = 70;

class SingleCustomShow : public hvtest::MainFormTest<> {
protected:
    void SetUp() override { Start(); }
    // A fresh window on INPUT, offline, with custom layer 1 in use.
    void Start() {
        face.reset();
        main.reset();
        main = maintest::NewShownMainForm();
        face = std::make_unique<TScreenMain>(*main);
        hvtest::SetCustomLayer470(0, {kInput, kBus, kMatrix});
        GetCurDataHv470()->Console.CustomLayerOn[0] = 1;
        face->ShowInputView(0);
        hvtest::Pump();
    }
    // The single custom screen of layer 1, on its first used slot.
    void ShowLayer() {
        face->ShowCustomView();
        face->MnView_SingleClick(nullptr);
        hvtest::Pump(20);
    }
    // The picture of the single custom view showing channel ch.
    QImage Shot(int ch) {
        face->SetSingleChData(ch);
        hvtest::Pump(20);
        auto* c = Panel() ? dynamic_cast<TWinControl*>(Panel()->ViewControl()) : nullptr;
        return c ? hvtest::Grab(c) : QImage();
    }
    TFmHV470SingleCustomPanel* Panel() {
        return dynamic_cast<TFmHV470SingleCustomPanel*>(ViewsOf(*main)[TViewId::Hv470SingleCustomView]);
    }
    std::unique_ptr<TScreenMain> face;
};

TEST_F(SingleCustomShow, EachBorrowedViewIsMadeWhenItsKindFirstShowsAndLooksAsWhenMadeFirst) {
    TConsoleViews& views = ViewsOf(*main);
    ShowLayer();
    ASSERT_TRUE(Panel());
    ASSERT_TRUE(Panel()->IsViewShown());
    ASSERT_EQ(Panel()->GetCH(), kInput);
    EXPECT_TRUE(views[TViewId::Hv470SingleInputView]) << "the view of the channel shown";
    EXPECT_FALSE(views[TViewId::Hv470SingleBusView]) << "no bus channel shown yet";
    EXPECT_FALSE(views[TViewId::Hv470SingleMatrixView]) << "no matrix channel shown yet";

    const struct {
        int ch;
        TViewId view;
    } steps[] = {{kInput, TViewId::Hv470SingleInputView},
                 {kBus, TViewId::Hv470SingleBusView},
                 {kMatrix, TViewId::Hv470SingleMatrixView},
                 {kInput, TViewId::Hv470SingleInputView}};
    QImage first[4];
    for (int i = 0; i < 4; ++i) {
        first[i] = Shot(steps[i].ch);
        IHvView* v = views[steps[i].view];
        ASSERT_TRUE(v) << steps[i].ch;
        EXPECT_EQ(v->ViewControl()->Parent(), Panel()) << steps[i].ch << " is shown inside the custom view";
        EXPECT_TRUE(v->ViewControl()->Visible()) << steps[i].ch;
        EXPECT_EQ(Panel()->ActPnl, v->ViewControl()) << steps[i].ch;
    }
    EXPECT_FALSE(views[TViewId::Hv470SingleBusView]->ViewControl()->Visible()) << "parked again";
    EXPECT_FALSE(views[TViewId::Hv470SingleMatrixView]->ViewControl()->Visible()) << "parked again";

    // A fresh window whose single views are made before the custom view.
    Start();
    for (IHvView* v :
         {face->Hv470SingleInputViewBuilt(), face->Hv470SingleBusViewBuilt(), face->Hv470SingleMatrixViewBuilt()})
        ASSERT_TRUE(v);
    ShowLayer();
    for (int i = 0; i < 4; ++i) {
        const QImage want = Shot(steps[i].ch);
        EXPECT_EQ(ImageDifferences(first[i], want), "none") << steps[i].ch;
        EXPECT_TRUE(first[i].save(hvtest::BuildFilePath(("single-custom-" + std::to_string(i) + ".png").c_str())));
    }
}

// A view made for the single custom view goes into it at once, and back to
// the client area when its own single screen shows: there it stands where,
// and looks as, one made for that screen does.
TEST_F(SingleCustomShow, AViewMadeForTheLayerGoesBackToTheClientAreaAsOneMadeThere) {
    // Start() makes a new window: its views are looked up afresh each time.
    const auto views = [&]() -> TConsoleViews& { return ViewsOf(*main); };
    const auto busScreen = [&] {
        face->MnView_MixClick(nullptr);
        hvtest::Pump(20);
        face->SetSingleChData(kBus);
        hvtest::Pump(20);
        IHvView* v = views()[TViewId::Hv470SingleBusView];
        auto* c = v ? dynamic_cast<TWinControl*>(v->ViewControl()) : nullptr;
        return c && c->Visible() ? hvtest::Grab(c) : QImage();
    };
    ShowLayer();
    Shot(kBus);
    ASSERT_TRUE(views()[TViewId::Hv470SingleBusView]);
    TControl* lent = views()[TViewId::Hv470SingleBusView]->ViewControl();
    ASSERT_EQ(lent->Parent(), Panel());
    const QImage afterLayer = busScreen();
    ASSERT_FALSE(afterLayer.isNull());
    EXPECT_EQ(lent->Parent(), Panel()->Parent());
    EXPECT_EQ(lent->Left(), Panel()->Left());
    EXPECT_EQ(lent->Top(), Panel()->Top());
    const TPoint at(lent->Left(), lent->Top());

    // A fresh window that shows the single BUS screen first.
    Start();
    const QImage first = busScreen();
    ASSERT_TRUE(views()[TViewId::Hv470SingleBusView]);
    TControl* own = views()[TViewId::Hv470SingleBusView]->ViewControl();
    ASSERT_TRUE(Panel() == nullptr || own->Parent() != Panel());
    EXPECT_EQ(own->Left(), at.X);
    EXPECT_EQ(own->Top(), at.Y);
    EXPECT_EQ(ImageDifferences(afterLayer, first), "none");
}

}  // namespace
