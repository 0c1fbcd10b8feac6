// Modal forms and scroll boxes.
#include <gtest/gtest.h>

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
