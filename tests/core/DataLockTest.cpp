/*
 * Checks the life of the global data areas and the scope object that guards them. A writing scope
 * takes the lock, pauses the command sender and raises SuspendCount; repaint requests made
 * meanwhile are gathered and posted once when the outermost scope ends. A reading scope takes only
 * the lock. The fixture allocates the areas before each test and releases them afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "Appcfg.h"
#include "CoreTestSupport.h"
#include "Gdataram.h"
#include "Paintmsg.h"

using coretest::DataAreasTest;
using coretest::RecordingSender;
using coretest::RepaintCounter;

using DataLock = DataAreasTest;

TEST_F(DataLock, AllocClearsTheAreasAndTheModelKindReadsZero) {
    GetAppData()->ModelKind = 3;
    GetAppData()->MuteFlag = 1;
    std::memset(GetAppData2(), 0x5A, MIXER_DATA_AREA_SIZE);
    std::memset(GetMeterDataArea(), 0x5A, METER_DATA_AREA_SIZE);
    GetAppData4()->ReqMask_HV470[87] = 1;
    std::memset(GetAppData3(), 'a', GLOBAL_DAT_DATA_SIZE);
    // The fixture has allocated once already, so this second call has to clear areas that are in
    // use and now hold non-zero bytes.
    AllocGlobalData();

    EXPECT_EQ(GetAppData()->ModelKind, 0);
    EXPECT_EQ(GetAppData()->MuteFlag, 0);
    auto allZero = [](const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i)
            if (b[i]) return false;
        return true;
    };
    EXPECT_TRUE(allZero(GetAppData2(), MIXER_DATA_AREA_SIZE));
    EXPECT_TRUE(allZero(GetMeterDataArea(), METER_DATA_AREA_SIZE));
    EXPECT_TRUE(allZero(GetAppData4(), PAINT_REQUEST_DATA_SIZE));
    EXPECT_TRUE(allZero(GetAppData6(), MIXER_LOG_AREA_SIZE));
    EXPECT_TRUE(allZero(GetAppData9(), CURDATA_PACKET_HV470_SIZE));
    // global.dat's content survives: it is read from its file, not reset.
    EXPECT_EQ(GetAppData3()->PasswordDigest[0], 'a');
    EXPECT_EQ(GetLanguageModule(), nullptr);
}

TEST_F(DataLock, FreeReleasesTheWorkAreasOnly) {
    // The fixture's TearDown calls this again, so a second release has to be harmless.
    FreeGlobalData();
    EXPECT_EQ(GetAppData6(), nullptr);
    EXPECT_EQ(GetAppData7(), nullptr);
    EXPECT_EQ(GetAppData8(), nullptr);
    EXPECT_EQ(GetAppData9(), nullptr);
    EXPECT_NE(GetAppData(), nullptr);
    EXPECT_NE(GetAppData2(), nullptr);
    TDataCriticalSection scope(false);  // the lock outlives the areas
}

TEST_F(DataLock, NestedWritingScopesPostOneRepaintAndHoldTheSenderThroughout) {
    SetModel(MODEL_KIND_HV470);
    RepaintCounter repaints;
    RecordingSender sender;
    SetSenderHold(&sender);
    {
        TDataCriticalSection outer(true);
        SetPaintAll();
        {
            TDataCriticalSection inner(true);
            SetPaintChIndex(5);
            {
                TDataCriticalSection innermost(true);
                // The sender is paused once per scope, not once per thread, so three nested scopes
                // give three holds, and each needs its own resume.
                EXPECT_EQ(sender.holds, 3);
            }
            // Two scopes are still open here, so the requests made so far stay pending.
            EXPECT_EQ(repaints.Count(), 0);
            EXPECT_EQ(sender.holds, 2);
        }
        EXPECT_EQ(repaints.Count(), 0);
        EXPECT_EQ(sender.holds, 1);
        EXPECT_EQ(GetAppData4()->SuspendCount, 1);
    }
    EXPECT_EQ(repaints.Count(), 1);
    EXPECT_EQ(sender.holds, 0);
    EXPECT_EQ(GetAppData4()->SuspendCount, 0);
    EXPECT_EQ(sender.log, (std::vector<std::string>{"pause", "pause", "pause", "resume", "resume", "resume"}));
    // Posting the repaint does not clear the masks; both requests are still recorded, each in its
    // own slot.
    EXPECT_EQ(GetAppData4()->ReqMask_HV470[PAINT_SLOT_SYS_HV470], PAINT_ALL);
    EXPECT_EQ(GetAppData4()->ReqMask_HV470[5], PAINT_CH);
}

TEST_F(DataLock, ClearingASenderHoldThatIsNoLongerInstalledLeavesTheNewOne) {
    RecordingSender older, newer;
    SetSenderHold(&older);
    SetSenderHold(&newer);
    // Clearing works only for the sender that is installed, so an older owner that goes away late
    // cannot remove its successor.
    ClearSenderHold(&older);
    { TDataCriticalSection scope(true); }
    ClearSenderHold(&newer);
    { TDataCriticalSection scope(true); }
    EXPECT_TRUE(older.log.empty());
    // A single pair: the first scope reached the newer sender, and the second ran after it had
    // been cleared.
    EXPECT_EQ(newer.log, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(DataLock, ReadingScopeNeitherHoldsTheSenderNorPosts) {
    RepaintCounter repaints;
    RecordingSender sender;
    SetSenderHold(&sender);
    {
        TDataCriticalSection reading(false);
        EXPECT_EQ(GetAppData4()->SuspendCount, 0);
    }
    EXPECT_TRUE(sender.log.empty());
    EXPECT_EQ(repaints.Count(), 0);
}

TEST_F(DataLock, WritingScopeWithoutSenderStillSuspendsAndPostsOnce) {
    RepaintCounter repaints;
    {
        TDataCriticalSection w(true);
        // Ten requests within one scope collapse into a single post at its end.
        for (int i = 0; i < 10; ++i) SetPaintPattern();
        EXPECT_EQ(repaints.Count(), 0);
    }
    EXPECT_EQ(repaints.Count(), 1);
}

TEST_F(DataLock, ScopeExcludesOtherThreadsUntilItEnds) {
    std::atomic<bool> entered{false};
    // Declared outside the block because the join must wait until the scope has ended; joining
    // inside would deadlock, with the thread waiting for the lock held here.
    std::thread other;
    {
        TDataCriticalSection w(true);
        other = std::thread([&] {
            TDataCriticalSection r(false);
            entered = true;
        });
        // Gives the other thread time to reach the lock. If it starts late, entered is still
        // false, so a slow machine cannot make the check fail.
        Sleep(50);
        EXPECT_FALSE(entered.load());
    }
    other.join();
    EXPECT_TRUE(entered.load());
}
