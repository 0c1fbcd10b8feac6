// The constrained-resize event of a control that several windows listen to:
// each listener holds its own subscription and removes only its own handler,
// in whatever order listeners and the control go.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Forms.h"
#include "TestSupport.h"

namespace {

// Appends its name to a shared log whenever the event is raised. The handler captures this, so a
// Listener must stay at its address while subscribed; the log is borrowed and must outlive it. The
// subscription is the last member and so is destroyed first, removing the handler while name and
// heard still exist.
struct Listener {
    std::string name;
    std::vector<std::string>* heard;
    TEventSubscription subscription;
    Listener(TControl* control, std::string n, std::vector<std::string>* log) : name(std::move(n)), heard(log) {
        // The four limits are left untouched, so listening alone never changes the size.
        subscription = control->OnConstrainedResize.Subscribe(
            [this](TObject*, int&, int&, int&, int&) { heard->push_back(name); });
    }
};

}  // namespace

TEST(ConstrainedResize, EveryListenerHearsTheClientAreaResizeWithTheForm) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    auto* area = new TScrollBox(&form);
    area->SetParent(&form);
    area->SetAlign(alClient);
    std::vector<std::string> heard;
    // Declared after the form, so both are destroyed before it and its box. They subscribe once
    // the box is aligned, which keeps the first layout out of the log.
    Listener bus(area, "bus", &heard), matrix(area, "matrix", &heard);

    form.SetBounds(0, 0, 500, 320);
    EXPECT_EQ(heard, (std::vector<std::string>{"bus", "matrix"})) << "the aligned box took a new size";

    heard.clear();
    area->SetBounds(area->Left() + 5, area->Top(), area->Width(), area->Height());
    EXPECT_TRUE(heard.empty()) << "a move alone asks no size";
}

TEST(ConstrainedResize, AListenerThatGoesRemovesItsOwnHandlerOnly) {
    // The send views swap: the new one subscribes before the old one goes.
    TForm form(nullptr);
    auto* area = new TScrollBox(&form);
    area->SetParent(&form);
    std::vector<std::string> heard;
    auto first = std::make_unique<Listener>(area, "first", &heard);
    auto second = std::make_unique<Listener>(area, "second", &heard);
    // Destroying the listener is enough to unsubscribe it, through its subscription member.
    first.reset();
    area->SetWidth(area->Width() + 10);
    EXPECT_EQ(heard, (std::vector<std::string>{"second"}));
    EXPECT_EQ(area->OnConstrainedResize.Count(), 1);

    second->subscription.Reset();
    second->subscription.Reset();  // a second reset removes nothing more
    EXPECT_TRUE(area->OnConstrainedResize.Empty());
}

TEST(ConstrainedResize, ASubscriptionMayOutliveItsControl) {
    std::vector<std::string> heard;
    std::unique_ptr<Listener> listener;
    {
        TForm form(nullptr);
        auto* area = new TScrollBox(&form);
        area->SetParent(&form);
        listener = std::make_unique<Listener>(area, "late", &heard);
    }
    // The subscription isn't told that its event has gone: it still counts as active, and letting
    // go of it must cope with that.
    EXPECT_TRUE(listener->subscription.Active());
    listener.reset();  // the box has gone: removing reaches nothing
    EXPECT_TRUE(heard.empty());
}

TEST(ConstrainedResize, TheLimitsOfTheHandlersHoldTheNewSize) {
    TForm form(nullptr);
    auto* box = new TScrollBox(&form);
    box->SetParent(&form);
    box->SetBounds(0, 0, 200, 100);
    // The subscription has to be kept in a variable: its destruction removes the handler, and with
    // it the limits.
    TEventSubscription limits =
        box->OnConstrainedResize.Subscribe([](TObject* sender, int& minW, int& minH, int& maxW, int&) {
            EXPECT_NE(sender, nullptr);
            minW = 150;
            minH = 80;
            maxW = 300;
        });
    // 100 by 50 is below both minimums and is raised to 150 by 80. Further down, a width of 400 is
    // cut to 300, while the height of 500 passes because the handler leaves its maximum alone.
    box->SetBounds(0, 0, 100, 50);
    EXPECT_EQ(box->Width(), 150);
    EXPECT_EQ(box->Height(), 80);
    box->SetBounds(0, 0, 400, 500);
    EXPECT_EQ(box->Width(), 300);
    EXPECT_EQ(box->Height(), 500) << "an open limit";
}

TEST(ConstrainedResize, AHandlerMayRemoveAnotherWhileTheEventIsRaised) {
    TForm form(nullptr);
    auto* box = new TScrollBox(&form);
    box->SetParent(&form);
    std::vector<std::string> heard;
    // Declared ahead of the first subscription because that handler refers to it; it is filled in
    // before the event is raised.
    TEventSubscription second;
    TEventSubscription first = box->OnConstrainedResize.Subscribe([&](TObject*, int&, int&, int&, int&) {
        heard.push_back("first");
        second.Reset();
    });
    second = box->OnConstrainedResize.Subscribe([&](TObject*, int&, int&, int&, int&) { heard.push_back("second"); });
    box->SetWidth(box->Width() + 1);
    // The second handler was still subscribed when the event began, yet it isn't called: a removal
    // takes effect within the same raise.
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
}
