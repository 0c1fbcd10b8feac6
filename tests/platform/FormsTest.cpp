// Modal forms and scroll boxes.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTimer>

#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiInput.h"
#include "StdCtrls.h"
#include "TestSupport.h"

namespace {

// A window that hands its application messages to the test.
class Sink : public TPanel {
public:
    using TPanel::TPanel;
    std::function<void(UINT)> seen;
    void WndProc(TMessage& m) override {
        if (m.Msg >= WM_APP && seen) seen(m.Msg);
        TPanel::WndProc(m);
    }
};

}  // namespace

TEST(Forms, ModalFormEndsWhenModalResultIsSetFromOutsideAndKeepsMessagesFlowing) {
    TForm owner(nullptr);
    owner.Show();
    auto* modal = new TForm(&owner);
    auto* sink = new Sink(&owner);
    sink->SetParent(&owner);
    HWND sinkHandle = sink->Handle();
    std::vector<UINT> during;
    sink->seen = [&](UINT msg) {
        during.push_back(msg);
        // A handler of another window ends the modal form.
        if (msg == WM_APP + 9) modal->SetModalResult(mrOk);
    };
    QTimer::singleShot(5, [&] {
        EXPECT_TRUE(modal->Modal());
        PostMessage(sinkHandle, WM_APP + 8, 0, 0);
        PostMessage(sinkHandle, WM_APP + 9, 0, 0);
    });
    EXPECT_EQ(modal->ShowModal(), mrOk);
    EXPECT_EQ(during, (std::vector<UINT>{WM_APP + 8, WM_APP + 9}));
    EXPECT_FALSE(modal->Visible());
    EXPECT_FALSE(modal->Modal());
}

TEST(Forms, CloseQueryCanKeepAModalFormOpen) {
    TForm form(nullptr);
    int asked = 0;
    form.OnCloseQuery = [&](TObject*, bool& canClose) {
        ++asked;
        canClose = asked > 1;
        // The second try comes only after the first was refused, however
        // late the timers fire on a loaded machine.
        if (!canClose) QTimer::singleShot(0, [&] { form.SetModalResult(mrYes); });
    };
    QTimer::singleShot(0, [&] { form.SetModalResult(mrCancel); });
    EXPECT_EQ(form.ShowModal(), mrYes);
    EXPECT_EQ(asked, 2);
}

TEST(Forms, ScrollBoxScrollsItsChildrenWithoutEvents) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 300);
    auto* box = new TScrollBox(&form);
    box->SetBounds(0, 0, 200, 100);
    box->SetParent(&form);
    auto* far = new TPanel(&form);
    far->SetBounds(10, 250, 50, 40);
    far->SetParent(box);
    int resizes = 0;
    far->OnResize = [&](TObject*) { ++resizes; };
    form.Show();
    EXPECT_EQ(box->VertScrollBar()->Range(), 290);
    EXPECT_TRUE(box->VertScrollBar()->IsScrollBarVisible());
    EXPECT_FALSE(box->HorzScrollBar()->IsScrollBarVisible());
    box->VertScrollBar()->SetPosition(100);
    EXPECT_EQ(box->VertScrollBar()->Position(), 100);
    EXPECT_EQ(far->Top(), 150);  // children keep client coordinates, so they move
    box->VertScrollBar()->SetPosition(100000);  // held to the end of the contents
    EXPECT_EQ(box->VertScrollBar()->Position(), 290 - box->ClientHeight());
    box->ScrollInView(far);
    EXPECT_EQ(resizes, 0);
    box->VertScrollBar()->SetPosition(0);
    EXPECT_EQ(far->Top(), 250);
}

TEST(Forms, AClientAreaScrollBoxKeepsItsExplicitRangesWhateverItHolds) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 1097, 575);
    auto* status = new TPanel(&form);  // a bar at the bottom, as the status bar is
    status->SetHeight(19);
    status->SetAlign(alBottom);
    status->SetParent(&form);
    auto* area = new TScrollBox(&form);
    area->SetAutoScroll(false);
    area->SetBorderStyle(bsNone);
    area->SetAlign(alClient);
    area->SetParent(&form);
    area->VertScrollBar()->SetRange(841 - status->Height());
    area->HorzScrollBar()->SetRange(1584);
    form.Show();
    EXPECT_TRUE(area->VertScrollBar()->IsScrollBarVisible());
    EXPECT_TRUE(area->HorzScrollBar()->IsScrollBarVisible());
    EXPECT_EQ(area->ClientWidth(), 1097 - 17);
    EXPECT_EQ(area->ClientHeight(), 575 - 19 - 17);
    // Positions are held to the range less the page.
    area->VertScrollBar()->SetPosition(10000);
    area->HorzScrollBar()->SetPosition(100);
    EXPECT_EQ(area->VertScrollBar()->Position(), 822 - area->ClientHeight());
    EXPECT_EQ(area->HorzScrollBar()->Position(), 100);
    // A view placed at its logical place less the positions, as the main window does.
    auto* view = new TPanel(&form);
    view->SetBounds(10 - 100, 63 - area->VertScrollBar()->Position(), 2000, 3000);
    view->SetParent(area);
    EXPECT_EQ(area->VertScrollBar()->Range(), 822);  // contents beyond it change nothing
    EXPECT_EQ(area->HorzScrollBar()->Range(), 1584);
    area->HorzScrollBar()->SetPosition(0);
    area->VertScrollBar()->SetPosition(0);
    EXPECT_EQ(view->BoundsRect().TopLeft(), TPoint(10, 63));
}

TEST(Forms, AScrollBoxWithoutTrackingFollowsTheThumbWhenItIsLetGo) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 300);
    auto* box = new TScrollBox(&form);
    box->SetBounds(0, 0, 200, 100);
    box->SetAutoScroll(false);
    box->VertScrollBar()->SetRange(1000);
    box->SetParent(&form);
    auto* child = new TPanel(&form);
    child->SetBounds(0, 0, 50, 50);
    child->SetParent(box);
    form.Show();
    QScrollBar* bar = nullptr;
    for (QScrollBar* b : box->Widget()->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
        if (b->orientation() == Qt::Vertical) bar = b;
    ASSERT_NE(bar, nullptr);
    for (bool tracking : {true, false}) {
        box->VertScrollBar()->SetPosition(0);
        box->VertScrollBar()->Tracking = tracking;
        box->VertScrollBar()->SetRange(1000);  // takes the setting to the bar
        bar->setSliderDown(true);
        bar->setSliderPosition(300);
        EXPECT_EQ(child->Top(), tracking ? -300 : 0) << tracking;
        bar->setSliderDown(false);
        EXPECT_EQ(child->Top(), -300) << tracking;
        EXPECT_EQ(box->VertScrollBar()->Position(), 300);
    }
}

TEST(Forms, AFrameKeepsItsDesignSizeAcrossParentsWithItsPaddingAndMargins) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 600, 400);
    auto* host = new TPanel(&form);
    host->SetBounds(0, 0, 500, 300);
    host->SetBevelOuter(bvNone);
    host->SetParent(&form);
    auto* other = new TPanel(&form);
    other->SetBounds(0, 310, 200, 80);
    other->SetParent(&form);
    auto* frame = new TFrame(host);  // owned by the host, placed elsewhere
    frame->SetBounds(0, 0, 1565, 748);
    frame->Padding()->SetLeft(30);
    auto* grid = new TPanel(frame);
    grid->SetBounds(5, 22, 100, 50);
    grid->SetParent(frame);
    auto* filler = new TPanel(frame);
    filler->SetAlign(alClient);
    filler->SetParent(frame);
    frame->SetParent(other);
    form.Show();
    EXPECT_EQ(frame->BoundsRect(), TRect(0, 0, 1565, 748));
    EXPECT_EQ(grid->BoundsRect(), TRect(5, 22, 105, 72));       // placed children are not moved
    EXPECT_EQ(filler->BoundsRect(), TRect(30, 0, 1565, 748));  // aligned ones keep off the padding
    frame->SetParent(host);
    EXPECT_EQ(frame->BoundsRect(), TRect(0, 0, 1565, 748));
    EXPECT_TRUE(frame->Showing());
    // Aligned in its host with margins, it keeps them free.
    frame->Margins()->SetLeft(20);
    frame->SetAlignWithMargins(true);
    frame->SetAlign(alClient);
    EXPECT_EQ(frame->BoundsRect(), TRect(20, 3, 497, 297));
    frame->Margins()->SetBounds(0, 0, 0, 0);
    EXPECT_EQ(frame->BoundsRect(), TRect(0, 0, 500, 300));
    frame->SetAlignWithMargins(false);
    frame->SetParent(other);
    delete host;  // the owner frees it wherever it is
    EXPECT_EQ(other->ControlCount(), 0);
}
