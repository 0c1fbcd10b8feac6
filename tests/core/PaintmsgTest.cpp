#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "CoreTestSupport.h"
#include "Gdataram.h"
#include "Mixerdata.h"
#include "Paintmsg.h"
#include "TestSupport.h"
#include "Windows.h"

using coretest::DataAreasTest;
using coretest::RepaintCounter;

using Paintmsg = DataAreasTest;

namespace {
DWORD SysMask() {
    PAINT_REQUEST_DATA* r = GetAppData4();
    return GetAppData()->ModelKind == MODEL_KIND_HV470 ? r->ReqMask_HV470[87] : r->ReqMask[78];
}
}  // namespace

TEST_F(Paintmsg, SlotRangeFollowsTheOpenModel) {
    RepaintCounter repaints;
    SetModel(MODEL_KIND_HV680);
    SetPaintMsg(PAINT_ALL, 87);  // beyond the older family's last slot
    SetPaintMsg(PAINT_ALL, -1);
    EXPECT_EQ(repaints.Count(), 0);
    SetPaintMsg(PAINT_ALL, 78);
    EXPECT_EQ(GetAppData4()->ReqMask[78], PAINT_ALL);
    EXPECT_EQ(repaints.Count(), 1);

    SetModel(MODEL_KIND_HV470);
    SetPaintMsg(PAINT_ALL, 87);
    EXPECT_EQ(GetAppData4()->ReqMask_HV470[87], PAINT_ALL);
    EXPECT_EQ(repaints.Count(), 2);
    SetPaintMsg(PAINT_ALL, 88);
    EXPECT_EQ(repaints.Count(), 2);
}

TEST_F(Paintmsg, ARequestOutsideAScopePostsUnlessOneIsOnItsWay) {
    RepaintCounter repaints;
    SetModel(MODEL_KIND_HV470);
    SetPaintMeter();  // two requests on the HV470: the second finds the first on its way
    EXPECT_EQ(repaints.Count(), 1);
    EXPECT_EQ(SysMask(), PAINT_METER | PAINT_AEC);
    SetModel(MODEL_KIND_HV180);
    SetPaintMeter();  // the first has arrived: this one posts again
    EXPECT_EQ(repaints.Count(), 2);
    EXPECT_EQ(SysMask(), PAINT_METER);
    for (int i = 0; i < 10; ++i) SetPaintChIndex(i);
    EXPECT_EQ(repaints.Count(), 3);
}

TEST_F(Paintmsg, TheChannelSlotsAreTakenTogether) {
    for (BYTE model : {MODEL_KIND_HV470, MODEL_KIND_HV680}) {
        SCOPED_TRACE(int(model));
        SetModel(model);
        SetPaintChIndex(0);
        SetPaintMsg(PAINT_FADER | PAINT_CH_SW, 40);
        SetPaintMsg(PAINT_METER, model == MODEL_KIND_HV470 ? 87 : 78);
        DWORD masks[PAINT_SLOTS_HV470];
        std::fill(std::begin(masks), std::end(masks), 0xFFFFFFFFu);
        TakePaintMasks(masks, PAINT_SLOTS_HV470);
        EXPECT_EQ(masks[0], PAINT_CH);
        EXPECT_EQ(masks[40], PAINT_FADER | PAINT_CH_SW);
        EXPECT_EQ(masks[model == MODEL_KIND_HV470 ? 87 : 78], PAINT_METER);
        EXPECT_EQ(std::count(std::begin(masks), std::end(masks), 0u), PAINT_SLOTS_HV470 - 3)
            << "every other slot reads 0, beyond the model's range too";
        TakePaintMasks(masks, PAINT_SLOTS_HV470);
        EXPECT_EQ(std::count(std::begin(masks), std::end(masks), 0u), PAINT_SLOTS_HV470) << "taken: cleared";
    }
}

// The channel take visits only the slots requested since they were last
// taken; what each slot reads must stay what a take of every slot reads.
TEST_F(Paintmsg, AChannelTakeFindsEverySlotRequestedSinceItsLastTake) {
    SetModel(MODEL_KIND_HV470);
    const int chosen[] = {0, 1, 63, 64, 85};  // both ends of both words of marks
    for (int slot : chosen) SetPaintMsg(PAINT_FADER, slot);
    SetPaintChCur();
    SetPaintAll();
    DWORD masks[PAINT_SLOTS_HV470];
    TakePaintMasks(masks, PAINT_SLOT_CUR_HV470);
    for (int slot = 0; slot < PAINT_SLOT_CUR_HV470; ++slot)
        EXPECT_EQ(masks[slot], std::count(std::begin(chosen), std::end(chosen), slot) ? PAINT_FADER : 0u) << slot;
    // The current and system slots lie beyond the take: they keep their bits.
    EXPECT_EQ(TakePaintMask(PAINT_SLOT_CUR_HV470), PAINT_CH);
    EXPECT_EQ(TakePaintMask(PAINT_SLOT_SYS_HV470), PAINT_ALL);

    struct Case {
        const char* what;
        std::function<void()> before;  // between the request of slot 40 and the take
        int count;                     // slots the take covers
        DWORD slot40;                  // what the take reads in slot 40
    } cases[] = {
        {"a plain request", [] {}, 86, PAINT_FADER},
        {"taken on its own, then requested again",
         [] {
             EXPECT_EQ(TakePaintMask(40), PAINT_FADER);
             SetPaintMsg(PAINT_CH_SW, 40);
         },
         86, PAINT_CH_SW},
        {"taken on its own only", [] { TakePaintMask(40); }, 86, 0u},
        {"more bits after the first", [] { SetPaintMsg(PAINT_CH, 40); }, 86, PAINT_FADER | PAINT_CH},
        {"the other family's request meanwhile",
         [] {
             SetModel(MODEL_KIND_HV680);
             SetPaintMsg(PAINT_CH, 40);
             SetModel(MODEL_KIND_HV470);
         },
         86, PAINT_FADER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetPaintMsg(PAINT_FADER, 40);
        c.before();
        TakePaintMasks(masks, c.count);
        EXPECT_EQ(masks[40], c.slot40);
        TakePaintMasks(masks, c.count);
        EXPECT_EQ(masks[40], 0u) << "taken once";
    }
    // A take that stops short of a slot leaves it for the next that reaches it.
    SetPaintMsg(PAINT_CH, 5);
    SetPaintMsg(PAINT_FADER, 40);
    TakePaintMasks(masks, 10);
    EXPECT_EQ(masks[5], PAINT_CH);
    TakePaintMasks(masks, 86);
    EXPECT_EQ(masks[5], 0u);
    EXPECT_EQ(masks[40], PAINT_FADER);
    // The older family's request above waits in its own masks.
    SetModel(MODEL_KIND_HV680);
    TakePaintMasks(masks, PAINT_SLOTS_OLD);
    EXPECT_EQ(masks[40], PAINT_CH);
}

// Requests from another thread while the channel slots are taken again and
// again: no bit requested is lost.
TEST_F(Paintmsg, RequestsDuringChannelTakesAreNeverLost) {
    SetModel(MODEL_KIND_HV470);
    constexpr int kRounds = 100000;
    DWORD requested[PAINT_SLOTS_HV470] = {};
    for (int i = 0; i < kRounds; ++i) requested[i % 86] |= DWORD{1} << (i % 31);
    // A last bit that no round used: a slot whose requests went astray
    // during the rounds loses this one too.
    constexpr DWORD kLast = DWORD{1} << 31;
    for (DWORD& r : requested) r |= kLast;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < kRounds; ++i) SetPaintMsg(DWORD{1} << (i % 31), i % 86);
        for (int slot = 0; slot < 86; ++slot) SetPaintMsg(kLast, slot);
        done = true;
    });
    DWORD taken[PAINT_SLOTS_HV470] = {};
    DWORD masks[PAINT_SLOTS_HV470];
    auto takeAll = [&] {
        TakePaintMasks(masks, 86);
        for (int slot = 0; slot < 86; ++slot) taken[slot] |= masks[slot];
    };
    while (!done) takeAll();
    writer.join();
    takeAll();
    for (int slot = 0; slot < 86; ++slot) EXPECT_EQ(taken[slot], requested[slot]) << slot;
}

TEST_F(Paintmsg, WhileTheThrottleHoldsARequestOnlySetsItsBits) {
    RepaintCounter repaints;
    SetModel(MODEL_KIND_HV470);
    SetPaintMsgHeld(true);
    SetPaintChIndex(3);
    std::thread analyzer([] {
        TDataCriticalSection scope(true);
        SetPaintMeter();
    });
    analyzer.join();
    EXPECT_EQ(repaints.Count(), 0) << "the tick paints what came during the throttle";
    EXPECT_EQ(GetAppData4()->ReqMask_HV470[3], PAINT_CH);
    EXPECT_EQ(SysMask(), PAINT_METER | PAINT_AEC);

    // The tick releases the hold and runs the handler itself: no message.
    SetPaintMsgHeld(false, false);
    EXPECT_EQ(repaints.Count(), 0);
    SetPaintChIndex(4);
    EXPECT_EQ(repaints.Count(), 1) << "after the hold a request posts again";

    // A throttle stopped without its tick posts the request that waited, once.
    SetPaintMsgHeld(true);
    SetPaintChIndex(5);
    SetPaintChIndex(6);
    SetPaintMsgHeld(false);
    EXPECT_EQ(repaints.Count(), 2);
    SetPaintMsgHeld(true);
    SetPaintMsgHeld(false);
    EXPECT_EQ(repaints.Count(), 2) << "nothing waited: nothing to post";
}

TEST_F(Paintmsg, ARequestFromAnotherThreadWhileTheMessageIsHandledIsPostedAgain) {
    // The handler marks the message arrived before it takes the masks: a
    // request that comes after that mark posts anew, so none waits unseen.
    SetModel(MODEL_KIND_HV470);
    std::vector<DWORD> taken;
    HWND hwnd = AllocateHWnd([&](TMessage& m) {
        if (m.Msg != WM_PAINT_REQUEST) return;
        PaintRequestArrived();
        if (taken.empty()) {
            std::thread analyzer([] { SetPaintChIndex(5); });
            analyzer.join();
        }
        taken.push_back(TakePaintMask(5));
    });
    SetPaintMsgWindow(hwnd);
    SetPaintChIndex(5);
    // The second message comes whenever the loop gets to it: wait for it,
    // not for a time.
    hvtest::PumpUntil([&] { return taken.size() >= 2; }, 5000);
    SetPaintMsgWindow(0);
    DeallocateHWnd(hwnd);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0], PAINT_CH);
    EXPECT_EQ(taken[1], 0u);  // taken by the first run; the second finds nothing, as a surplus message did
}

struct SystemRequest {
    const char* name;
    void (*fn)();
    DWORD bits;
    bool hv470;
    bool older;
};

TEST_F(Paintmsg, SystemRequestsSetTheirBitsOnlyForTheirFamily) {
    const SystemRequest cases[] = {
        {"All", SetPaintAll, PAINT_ALL, true, true},
        {"FaderPfl", SetPaintFaderPfl, PAINT_FADER_PFL, true, true},
        {"FaderMoni", SetPaintFaderMoni, PAINT_FADER_MONI, true, true},
        {"PflMoni", SetPaintPflMoni, PAINT_PFL_MONI, true, true},
        {"Reverb", SetPaintReverb, PAINT_REVERB | PAINT_ALL, false, true},
        {"SendBus", SetPaintSendBus, PAINT_SEND_BUS, true, false},
        {"SendMtx", SetPaintSendMtx, PAINT_SEND_MTX, true, false},
        {"Aec", SetPaintAec, PAINT_AEC, true, false},
        {"Menu", SetPaintMenu, PAINT_MENU, true, false},
        {"FaderUnit", SetPaintFaderUnit, PAINT_FADER_UNIT, true, false},
        {"Pattern", SetPaintPattern, PAINT_PATTERN, true, true},
        {"Library", SetPaintLibrary, PAINT_LIBRARY, true, true},
        {"MuteGrp", SetPaintMuteGrp, PAINT_MUTE_GRP, true, true},
        {"FaderGrp", SetPaintFaderGrp, PAINT_FADER_GRP, true, true},
        {"Permit", SetPaintPermit, PAINT_PERMIT, true, true},
        {"Version", SetPaintVersion, PAINT_VERSION, true, true},
        {"AccSwSel", SetPaintAccSwSel, PAINT_ACC_SW_SEL, true, true},
    };
    for (const SystemRequest& c : cases) {
        for (BYTE kind : {MODEL_KIND_HV680, MODEL_KIND_HV180, MODEL_KIND_HV470}) {
            AllocGlobalData();
            SetModel(kind);
            c.fn();
            bool served = kind == MODEL_KIND_HV470 ? c.hv470 : c.older;
            EXPECT_EQ(SysMask(), served ? c.bits : 0u) << c.name << " model " << int(kind);
        }
    }
}

TEST_F(Paintmsg, CurrentChannelRequestsUseTheCurrentSlot) {
    SetModel(MODEL_KIND_HV470);
    SetPaintChCur();
    SetPaintEqGrafCur();
    SetPaintDynGrafCur();
    EXPECT_EQ(GetAppData4()->ReqMask_HV470[86], PAINT_CH | PAINT_EQ_GRAF | PAINT_DYN_GRAF);
    SetModel(MODEL_KIND_HV680);
    SetPaintChCur();
    EXPECT_EQ(GetAppData4()->ReqMask[77], PAINT_CH);
    SetPaintChIndex(76);
    EXPECT_EQ(GetAppData4()->ReqMask[76], PAINT_CH);
    SetPaintChIndex(77 + 10);  // not a channel of this family
    EXPECT_EQ(GetAppData4()->ReqMask[78], 0u);
}

TEST_F(Paintmsg, ScopeEndingOnAnotherThreadThanThePaintOwnerPostsNothing) {
    RepaintCounter repaints;
    SetModel(MODEL_KIND_HV470);
    SetPaintMsgThread(GetCurrentThreadId());  // the UI thread drags a fader
    std::thread analyzer([] {
        TDataCriticalSection w(true);
        SetPaintChIndex(3);
    });
    analyzer.join();
    EXPECT_EQ(repaints.Count(), 0);
    EXPECT_EQ(GetAppData4()->ReqMask_HV470[3], PAINT_CH);  // the bits wait

    {  // the owner's own edit posts, and its repaint carries the waiting bits
        TDataCriticalSection w(true);
        SetPaintChIndex(4);
    }
    EXPECT_EQ(repaints.Count(), 1);

    SetPaintMsgThread(0);  // the drag ends
    EXPECT_EQ(repaints.Count(), 2);
}

TEST_F(Paintmsg, RequestOutsideAScopePostsWhateverThePaintOwner) {
    RepaintCounter repaints;
    SetPaintMsgThread(GetCurrentThreadId());
    std::thread other([] { SetPaintAll(); });
    other.join();
    EXPECT_EQ(repaints.Count(), 1);
}

TEST_F(Paintmsg, ClearingTheOwnerInsideAScopePostsAtTheScopeEndOnly) {
    RepaintCounter repaints;
    SetPaintMsgThread(GetCurrentThreadId());
    {
        TDataCriticalSection w(true);
        SetPaintMsgThread(0);
        EXPECT_EQ(repaints.Count(), 0);
    }
    EXPECT_EQ(repaints.Count(), 1);
}

TEST_F(Paintmsg, EnableAtZeroStaysAtZeroAndPosts) {
    RepaintCounter repaints;
    EnablePaintMsg();
    EXPECT_EQ(GetAppData4()->SuspendCount, 0);
    EXPECT_EQ(repaints.Count(), 1);
}

TEST_F(Paintmsg, TakeMaskReadsAndClearsOneSlot) {
    SetModel(MODEL_KIND_HV470);
    SetPaintChIndex(10);
    SetPaintMsg(PAINT_FADER, 10);
    EXPECT_EQ(TakePaintMask(10), PAINT_CH | PAINT_FADER);
    EXPECT_EQ(TakePaintMask(10), 0u);
    EXPECT_EQ(TakePaintMask(200), 0u);
}

TEST_F(Paintmsg, NoWindowRegisteredOnlySetsBits) {
    SetPaintMsgWindow(0);
    SetModel(MODEL_KIND_HV470);
    SetPaintAll();
    EXPECT_EQ(SysMask(), PAINT_ALL);
}

namespace {
// Console channel 5 carries DSP channel 40; no channel carries DSP channel 90.
void MapDsp40ToChannel5(BYTE kind) {
    GetAppData()->ModelKind = kind;
    GetAppData2()->ModelKind = kind;
    if (kind == MODEL_KIND_HV470) GetAppData2()->CurDataHv470.ChStatus[5].DspCh = 40;
    else GetAppData2()->CurData.ChStatus[5].DspCh = 40;
}
DWORD ChannelMask(int ch) {
    PAINT_REQUEST_DATA* r = GetAppData4();
    return GetAppData()->ModelKind == MODEL_KIND_HV470 ? r->ReqMask_HV470[ch] : r->ReqMask[ch];
}
}  // namespace

TEST_F(Paintmsg, DspChannelRequestsGoToTheSlotOfTheirConsoleChannel) {
    struct Case {
        const char* name;
        void (*fn)(int);
        DWORD bits;
        bool older;
    };
    const Case cases[] = {
        {"Ch", SetPaintCh, PAINT_CH, true},
        {"Fader", SetPaintFader, PAINT_FADER, true},
        {"EqGraf", SetPaintEqGraf, PAINT_EQ_GRAF, true},
        {"DynGraf", SetPaintDynGraf, PAINT_DYN_GRAF, true},
        {"ChSw", SetPaintChSw, PAINT_CH_SW, true},
        {"PflSw", SetPaintPflSw, PAINT_PFL_SW, true},
        {"Depth", SetPaintDepth, PAINT_DEPTH, true},
        {"ReverbCh", SetPaintReverbCh, PAINT_REVERB, false},
    };
    for (const Case& c : cases) {
        for (BYTE kind : {MODEL_KIND_HV680, MODEL_KIND_HV470}) {
            AllocGlobalData();
            MapDsp40ToChannel5(kind);
            RepaintCounter repaints;
            c.fn(90);
            EXPECT_EQ(repaints.Count(), 0) << c.name << " no console channel: nothing set, nothing posted";
            c.fn(40);
            bool served = kind == MODEL_KIND_HV470 || c.older;
            EXPECT_EQ(ChannelMask(5), served ? c.bits : 0u) << c.name << " model " << int(kind);
            EXPECT_EQ(repaints.Count(), served ? 1 : 0) << c.name;
        }
    }
}
