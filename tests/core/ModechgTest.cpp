// The mode-change requests of the data operations: checked as the link
// checks them, answered "not connected" without a link.
#include <gtest/gtest.h>

#include "Modechg.h"
#include "RecordingLink.h"

namespace {

// A refused request returns MODECHG_BAD_ARGUMENT and leaves no call in the recording link; the
// accepted ones that follow are recorded in order, with their arguments.
TEST(ModechgTest, ArgumentsAreCheckedBeforeTheLinkIsAsked) {
    hvtest::RecordingLink link;
    // Pattern numbers run from 0 to 31, so one bad entry, 32, refuses the list although 3 is
    // valid.
    const WORD bad[] = {3, 32};
    EXPECT_EQ(ModeChgRemote(2, SYNC_KIND_CURRENT, 0, 0, 0, nullptr), MODECHG_BAD_ARGUMENT);
    EXPECT_EQ(ModeChgRemote(0, 0, 0, 0, 0, nullptr), MODECHG_BAD_ARGUMENT);
    EXPECT_EQ(ModeChgRemote(0, SYNC_KIND_PATTERN, 0, 0, 2, bad), MODECHG_BAD_ARGUMENT);
    EXPECT_EQ(ModeChgSyncAll(0, SYNC_KIND_CURRENT, 0, 0, 0xFFFF), MODECHG_BAD_ARGUMENT);
    EXPECT_EQ(ModeChgPtnWrite(32), MODECHG_BAD_ARGUMENT);
    EXPECT_EQ(ModeChgPtnRead(-1), MODECHG_BAD_ARGUMENT);
    EXPECT_TRUE(link.ModeChgCalls().empty());

    // SYNC_ALL_PATTERNS reaches the link as a list of 32 numbers ending in 31, while a single
    // number, 31 below, arrives as a list of one.
    EXPECT_EQ(ModeChgSyncAll(1, 0x07, 0, 1, SYNC_ALL_PATTERNS), MODECHG_OK);
    EXPECT_EQ(ModeChgSyncAll(0, SYNC_KIND_PATTERN, 1, 0, 31), MODECHG_OK);
    EXPECT_EQ(ModeChgPtnRead(0), MODECHG_OK);
    const auto calls = link.ModeChgCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].Direction, 1);
    EXPECT_EQ(calls[0].DropNotices, 1);
    ASSERT_EQ(calls[0].Patterns.size(), 32u);
    EXPECT_EQ(calls[0].Patterns[31], 31);
    EXPECT_EQ(calls[1].Patterns, std::vector<WORD>{31});
    EXPECT_EQ(calls[1].Keep, 1);
    EXPECT_EQ(calls[2].Kind, "ptn-read");
}

// The arguments here are valid, so the answer comes from the absent link and not from the argument
// check.
TEST(ModechgTest, WithoutALinkNothingIsConnected) {
    EXPECT_EQ(ModeChgSyncAll(0, SYNC_KIND_CURRENT, 0, 0, 0), MODECHG_NOT_CONNECTED);
    EXPECT_EQ(ModeChgPtnWrite(0), MODECHG_NOT_CONNECTED);
    EXPECT_EQ(ModeChgPtnRead(0), MODECHG_NOT_CONNECTED);
}

}  // namespace
