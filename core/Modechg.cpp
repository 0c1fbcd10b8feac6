/*
 * Checks the arguments of each mode change request, then hands it to the installed link object and
 * returns that object's answer unchanged. The link is one atomic pointer, not owned here, which
 * every request reads once. Checks come first, so a bad argument answers 2 even when no link is
 * installed.
 */
#include "Modechg.h"

#include <atomic>

#include "Gdataram.h"

namespace {

constexpr int kPatternCount = 32;

std::atomic<IModeChgRequest*> g_link{nullptr};

IModeChgRequest* Link() { return g_link.load(std::memory_order_acquire); }

bool IsPattern(int n) { return n >= 0 && n < kPatternCount; }

}  // namespace

void SetModeChgRequest(IModeChgRequest* link) {
    // A reading scope waits for every operation that asks now.
    TDataCriticalSection lock(false);
    g_link.store(link);
}

void ClearModeChgRequest(IModeChgRequest* link) {
    TDataCriticalSection lock(false);
    // The exchange happens only while the pointer still equals `link`; otherwise it just
    // overwrites the local parameter with the installed pointer.
    g_link.compare_exchange_strong(link, nullptr);
}

int ModeChgRemote(int direction, DWORD kinds, int keep, int dropNotices, int count, const WORD* patterns) {
    // With a count of 0, null patterns are accepted and the loop below reads nothing.
    if (direction < 0 || direction > 1 || kinds == 0 || count < 0 || count > kPatternCount || (count > 0 && !patterns))
        return MODECHG_BAD_ARGUMENT;
    for (int i = 0; i < count; ++i)
        if (!IsPattern(patterns[i])) return MODECHG_BAD_ARGUMENT;
    IModeChgRequest* link = Link();
    return link ? link->ModeChgRemote(direction, kinds, keep, dropNotices, count, patterns) : MODECHG_NOT_CONNECTED;
}

int ModeChgSyncAll(int direction, DWORD kinds, int keep, int dropNotices, int pattern) {
    WORD list[kPatternCount];
    int count = 1;
    // Tested before the range check, which would refuse 0xFFFE as a pattern above 31.
    if (pattern == SYNC_ALL_PATTERNS) {
        for (int i = 0; i < kPatternCount; ++i) list[i] = static_cast<WORD>(i);
        count = kPatternCount;
    } else {
        if (!IsPattern(pattern)) return MODECHG_BAD_ARGUMENT;
        list[0] = static_cast<WORD>(pattern);
    }
    return ModeChgRemote(direction, kinds, keep, dropNotices, count, list);
}

int ModeChgPtnWrite(int pattern) {
    if (!IsPattern(pattern)) return MODECHG_BAD_ARGUMENT;
    IModeChgRequest* link = Link();
    return link ? link->ModeChgPtnWrite(pattern) : MODECHG_NOT_CONNECTED;
}

int ModeChgPtnRead(int pattern) {
    if (!IsPattern(pattern)) return MODECHG_BAD_ARGUMENT;
    IModeChgRequest* link = Link();
    return link ? link->ModeChgPtnRead(pattern) : MODECHG_NOT_CONNECTED;
}
