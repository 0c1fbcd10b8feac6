// Steps taken while idle: one a turn of the event loop, in their order; a
// new start replaces the steps still to take; and those still to take when
// the instance goes are dropped, never taken on a freed instance.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "IdleSteps.h"
#include "TestSupport.h"

namespace {

std::vector<std::function<void()>> Recording(std::vector<int>& taken, std::vector<int> numbers) {
    std::vector<std::function<void()>> steps;
    for (int n : numbers) steps.push_back([&taken, n] { taken.push_back(n); });
    return steps;
}

TEST(IdleSteps, AreTakenInTheirOrderOneATurn) {
    TIdleSteps steps;
    std::vector<int> taken;
    // Each step sees the ones before it taken and none after it.
    std::vector<std::function<void()>> list;
    for (int n = 0; n < 3; ++n)
        list.push_back([&taken, n] {
            EXPECT_EQ(taken.size(), static_cast<size_t>(n));
            taken.push_back(n);
        });
    steps.Start(std::move(list));
    EXPECT_TRUE(taken.empty()) << "none before the loop turns";
    EXPECT_FALSE(steps.Done());
    ASSERT_TRUE(hvtest::PumpUntil([&] { return steps.Done(); }));
    EXPECT_EQ(taken, (std::vector<int>{0, 1, 2}));
}

TEST(IdleSteps, ANewStartReplacesTheStepsStillToTake) {
    TIdleSteps steps;
    std::vector<int> taken;
    std::vector<std::function<void()>> first = Recording(taken, {1, 2, 3});
    // The first step starts the others in its place.
    first[0] = [&] {
        taken.push_back(1);
        steps.Start(Recording(taken, {7, 8}));
    };
    steps.Start(std::move(first));
    ASSERT_TRUE(hvtest::PumpUntil([&] { return steps.Done(); }));
    EXPECT_EQ(taken, (std::vector<int>{1, 7, 8}));
}

TEST(IdleSteps, TheStepsOfAnInstanceThatWentAreDropped) {
    std::vector<int> taken;
    auto steps = std::make_unique<TIdleSteps>();
    steps->Start(Recording(taken, {1, 2}));
    steps.reset();
    // Another instance's steps, started after, run past the moment the
    // first instance's first step was due.
    TIdleSteps later;
    later.Start(Recording(taken, {5}));
    ASSERT_TRUE(hvtest::PumpUntil([&] { return later.Done(); }));
    hvtest::Pump(30);
    EXPECT_EQ(taken, (std::vector<int>{5}));
}

}  // namespace

// Work that waits for the program's idle work asks whether any instance
// still has steps to take: counted from the start to the last step, and no
// longer once an instance with steps has gone.
TEST(IdleSteps, TellWhetherAnyAreUnderWay) {
    ASSERT_TRUE(hvtest::PumpUntil([] { return !TIdleSteps::AnyUnderWay(); }, 10000)) << "an earlier test's steps end";
    TIdleSteps steps;
    bool duringTheLast = false;
    steps.Start({[] {}, [&] { duringTheLast = TIdleSteps::AnyUnderWay(); }});
    EXPECT_TRUE(TIdleSteps::AnyUnderWay());
    ASSERT_TRUE(hvtest::PumpUntil([&] { return steps.Done(); }));
    EXPECT_TRUE(duringTheLast);
    EXPECT_FALSE(TIdleSteps::AnyUnderWay());

    auto going = std::make_unique<TIdleSteps>();
    going->Start({[] {}});
    EXPECT_TRUE(TIdleSteps::AnyUnderWay());
    going.reset();
    EXPECT_FALSE(TIdleSteps::AnyUnderWay());
}
