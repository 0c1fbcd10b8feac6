/*
 * Checks that debug output goes to an installed hook line by line and that removing the hook stops
 * it; the hook is process-wide, so each test puts back the one it found.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Windows.h"

namespace {
// What the debugger output is taken by when no hook is set: the environment
// variable, read once by the process.
bool TakenByEnvironment() { return std::getenv("HV_DEBUG_OUTPUT") != nullptr; }
}  // namespace

TEST(DebugOutput, TakenWhileAHookIsSetAndHandsItEachLine) {
    std::vector<std::string> lines;
    TDebugOutputHook previous = SetDebugOutputHook([&](const char* l) { lines.emplace_back(l); });
    EXPECT_TRUE(IsDebugOutputTaken());
    OutputDebugString("one");
    // A null line must not reach the hook: only two entries are expected below.
    OutputDebugString(nullptr);
    // UTF-16 arrives as UTF-8, so U+00E4 becomes the bytes C3 A4.
    OutputDebugStringW(u"zwei \u00e4");
    TDebugOutputHook mine = SetDebugOutputHook(previous);
    EXPECT_TRUE(static_cast<bool>(mine));
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "zwei \xc3\xa4"}));
}

TEST(DebugOutput, NotTakenOnceTheHookIsRemoved) {
    TDebugOutputHook previous = SetDebugOutputHook(nullptr);
    EXPECT_EQ(IsDebugOutputTaken(), TakenByEnvironment());
    std::vector<std::string> lines;
    SetDebugOutputHook([&](const char* l) { lines.emplace_back(l); });
    // The lambda refers to the local vector, so it must be gone before the test returns.
    SetDebugOutputHook(nullptr);
    OutputDebugString("after");
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(IsDebugOutputTaken(), TakenByEnvironment());
    SetDebugOutputHook(previous);
}
