// The HV470 bus and matrix views built without their strips (to lend them to
// a custom layer): every call of the main window goes through them making no
// strip, a meter cycle makes the strips it gives a level they show, and the
// view's own refresh makes the rest and shows what a view built whole shows.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "MultiViewFixture.h"
#include "ViewImage.h"

using namespace hvtest;

namespace {

class LenderViewTest : public MultiViewTest {};

TEST_F(LenderViewTest, AViewWithoutItsStripsMakesOnlyWhatAMeterShowsUntilItIsRefreshedWhole) {
    Stereo(50);
    Linked(52);
    Stereo(69);
    Linked(73);
    struct Case {
        const char* name;
        int first;
        // A view with its records, built whole or not.
        std::function<TPairedStripView*(bool whole)> make;
        // Its mono and stereo strips made.
        std::function<std::set<int>(TPairedStripView*, bool stereo)> made;
        std::function<void(TPairedStripView*)> refresh;
    } cases[] = {
        {"BUS", 48,
         [&](bool whole) {
             auto* v = Hidden(new TFmHV470BusPanel(form, whole));
             v->SetLevelMeterData(&meter());
             v->SetSystemData(&sys());
             v->SetCurData(&cur(), 49);
             return v;
         },
         [](TPairedStripView* view, bool stereo) {
             auto* v = static_cast<TFmHV470BusPanel*>(view);
             std::set<int> made;
             for (int i = 0; i < (stereo ? 8 : 16); ++i)
                 if (stereo ? static_cast<void*>(v->MixSTModules.Made(i)) : v->BusModules.Made(i)) made.insert(i);
             return made;
         },
         [](TPairedStripView* v) { static_cast<TFmHV470BusPanel*>(v)->RefreshBus(); }},
        {"MATRIX", 67,
         [&](bool whole) {
             auto* v = Hidden(new TFmHV470MatrixPanel(form, whole));
             v->SetLevelMeterData(&meter());
             v->SetSystemData(&sys2());
             v->SetCurData(&cur(), 68);
             return v;
         },
         [](TPairedStripView* view, bool stereo) {
             auto* v = static_cast<TFmHV470MatrixPanel*>(view);
             std::set<int> made;
             for (int i = 0; i < (stereo ? 8 : 16); ++i)
                 if (stereo ? static_cast<void*>(v->MatrixSTModules.Made(i)) : v->MatrixModules.Made(i)) made.insert(i);
             return made;
         },
         [](TPairedStripView* v) { static_cast<TFmHV470MatrixPanel*>(v)->RefreshMatrix(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every channel's meter below the scale.
        for (int ch = 48; ch <= 82; ++ch) SetMeter470(ch, -70);
        meter().TbOscLevel = -70;
        // What the main window asks of a view it does not show, in turn on
        // one built without strips and one built whole.
        auto calls = [&](TPairedStripView* v) {
            v->SetActChNum(c.first + 3);
            for (int ch : {c.first + 2, c.first + 4, c.first + 7}) {
                v->DrawModule(ch, -1);
                v->DrawFader(ch);
                v->DrawEqGraph(ch);
                v->DrawDynGraph(ch);
            }
            v->ExitEdit();
            v->ExitMouseDrag();
            v->RefreshMono();
            v->AttachModule();
            v->DrawLevelMeter(2);
        };
        TPairedStripView* lazy = c.make(false);
        calls(lazy);
        EXPECT_EQ(c.made(lazy, false), std::set<int>{});
        EXPECT_EQ(c.made(lazy, true), std::set<int>{});

        // A level on the scale makes its strip; the others wait.
        SetMeter470(c.first + 10, -20);
        lazy->DrawLevelMeter(2);
        EXPECT_EQ(c.made(lazy, false), std::set<int>{10});
        EXPECT_EQ(c.made(lazy, true), std::set<int>{});
        SetMeter470(c.first + 10, -70);
        lazy->DrawLevelMeter(2);

        // Refreshed and shown, it shows what a view built whole and given
        // the same calls shows, its strips all made.
        TPairedStripView* whole = c.make(true);
        calls(whole);
        SetMeter470(c.first + 10, -20);
        whole->DrawLevelMeter(2);
        SetMeter470(c.first + 10, -70);
        whole->DrawLevelMeter(2);
        for (TPairedStripView* v : {lazy, whole}) {
            c.refresh(v);
            ShowNow(v);
        }
        EXPECT_EQ(c.made(lazy, false).size(), 16u);
        EXPECT_EQ(c.made(lazy, true).size(), 8u);
        EXPECT_TRUE(lazy->GetDBuf()->Image() == whole->GetDBuf()->Image());
        ExpectRefreshedPicture(lazy);
        lazy->SetVisible(false);
        whole->SetVisible(false);
    }
}

}  // namespace
