/*
 * Holds the program's shared data blocks and hands out raw pointers to them. The log and packet
 * blocks live between AllocGlobalData and FreeGlobalData, while the default image is built on
 * request by an installed recipe and can be freed and built again. The getters do not take the
 * data lock: callers hold it through TDataCriticalSection, which when writing also pauses the
 * sender, or TDataTryScope, which does not wait.
 */
#include "Gdataram.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

#include "Pageblock.h"
#include "Paintmsg.h"
#include "SyncObjs.h"

namespace {

APP_CONFIG_DATA g_appData;
GLOBAL_DAT_DATA g_globalDat;
PAINT_REQUEST_DATA g_paintRequests;
alignas(16) unsigned char g_mixerData[MIXER_DATA_AREA_SIZE];
alignas(16) unsigned char g_meterData[METER_DATA_AREA_SIZE];

std::unique_ptr<BYTE[]> g_mixerLog;
std::unique_ptr<BYTE[]> g_patternPacket;
std::unique_ptr<BYTE[]> g_sysdataPacket;
std::unique_ptr<BYTE[]> g_curdataPacket;

// The default image, made when asked for: 4.6 MB that most of a run never
// reads, so the program frees it between the operations that do.
struct TDefaultImage {
    std::mutex m;
    // Non-null only while bytes holds a filled image, so readers can test it without taking m.
    std::atomic<MIXER_DATA_AREA*> area{nullptr};
    std::unique_ptr<TPageBlock> bytes;  // under m, as the rest
    std::function<void(MIXER_DATA_AREA&)> recipe;
    std::function<void()> made;
};

TDefaultImage& Defaults() {
    static TDefaultImage* image = new TDefaultImage;  // for the whole run, also past exit
    return *image;
}

std::atomic<HMODULE> g_languageModule{nullptr};
std::atomic<ISenderHold*> g_senderHold{nullptr};

// The data lock lives for the whole run, so a scope taken before start-up has
// finished or after shut-down has begun still finds it.
TCriticalSection& DataLock() {
    static TCriticalSection lock;
    return lock;
}

std::unique_ptr<BYTE[]> ClearedBlock(size_t size) { return std::unique_ptr<BYTE[]>(new BYTE[size]()); }

}  // namespace

static_assert(sizeof(PAINT_REQUEST_DATA) == PAINT_REQUEST_DATA_SIZE);

void AllocGlobalData() {
    std::memset(&g_appData, 0, sizeof g_appData);
    std::memset(g_mixerData, 0, sizeof g_mixerData);
    std::memset(g_meterData, 0, sizeof g_meterData);
    std::memset(&g_paintRequests, 0, sizeof g_paintRequests);
    g_mixerLog = ClearedBlock(MIXER_LOG_AREA_SIZE);
    g_patternPacket = ClearedBlock(PATTERN_PACKET_HV470_SIZE);
    g_sysdataPacket = ClearedBlock(SYSDATA_PACKET_HV470_SIZE);
    g_curdataPacket = ClearedBlock(CURDATA_PACKET_HV470_SIZE);
    g_languageModule.store(nullptr);
}

void FreeGlobalData() {
    g_mixerLog.reset();
    g_patternPacket.reset();
    g_sysdataPacket.reset();
    g_curdataPacket.reset();
}

APP_CONFIG_DATA* GetAppData() { return &g_appData; }
MIXER_DATA_AREA* GetAppData2() { return reinterpret_cast<MIXER_DATA_AREA*>(g_mixerData); }
GLOBAL_DAT_DATA* GetAppData3() { return &g_globalDat; }
PAINT_REQUEST_DATA* GetAppData4() { return &g_paintRequests; }
// This and the three packet getters return null before AllocGlobalData and after FreeGlobalData.
BYTE* GetAppData6() { return g_mixerLog.get(); }
PATTERN_PACKET_HV470* GetAppData7() { return reinterpret_cast<PATTERN_PACKET_HV470*>(g_patternPacket.get()); }
SYSDATA_PACKET_HV470* GetAppData8() { return reinterpret_cast<SYSDATA_PACKET_HV470*>(g_sysdataPacket.get()); }
CURDATA_PACKET_HV470* GetAppData9() { return reinterpret_cast<CURDATA_PACKET_HV470*>(g_curdataPacket.get()); }
MIXER_DATA_AREA* GetDefaultDataArea() {
    TDefaultImage& d = Defaults();
    if (MIXER_DATA_AREA* area = d.area.load(std::memory_order_acquire)) return area;
    MIXER_DATA_AREA* area;
    std::function<void()> made;
    {
        std::lock_guard<std::mutex> lock(d.m);
        if (MIXER_DATA_AREA* kept = d.area.load(std::memory_order_relaxed)) return kept;
        d.bytes = std::make_unique<TPageBlock>(MIXER_DATA_AREA_SIZE);  // cleared
        area = reinterpret_cast<MIXER_DATA_AREA*>(d.bytes->Bytes());
        // The recipe runs with m held, so it must work on the area it is given; calling
        // GetDefaultDataArea during a build would lock m a second time.
        if (d.recipe) d.recipe(*area);
        d.area.store(area, std::memory_order_release);
        // Copied under the lock but called after its release, so the hook may itself ask for the
        // default image.
        made = d.made;
    }
    if (made) made();
    return area;
}

void ReleaseDefaultDataArea() {
    TDefaultImage& d = Defaults();
    std::lock_guard<std::mutex> lock(d.m);
    // Pointers handed out earlier become invalid here. The null is stored before the block is
    // freed, and the next request builds a new image.
    d.area.store(nullptr, std::memory_order_release);
    d.bytes.reset();
}

void SetDefaultDataRecipe(std::function<void(MIXER_DATA_AREA&)> recipe) {
    TDefaultImage& d = Defaults();
    std::lock_guard<std::mutex> lock(d.m);
    d.recipe = std::move(recipe);
    // An image already built is refilled in place, so pointers to it stay valid; the made hook
    // does not run.
    if (MIXER_DATA_AREA* area = d.area.load(std::memory_order_relaxed); area && d.recipe) d.recipe(*area);
}

void SetDefaultDataMadeHook(std::function<void()> made) {
    TDefaultImage& d = Defaults();
    std::lock_guard<std::mutex> lock(d.m);
    d.made = std::move(made);
}
METER_DATA_AREA* GetMeterDataArea() { return reinterpret_cast<METER_DATA_AREA*>(g_meterData); }

void SetLanguageModule(HMODULE module) { g_languageModule.store(module); }
HMODULE GetLanguageModule() { return g_languageModule.load(); }

void SetSenderHold(ISenderHold* hold) {
    DataLock().Acquire();
    g_senderHold.store(hold);
    DataLock().Release();
}

void ClearSenderHold(ISenderHold* hold) {
    // Once the lock is obtained, no other thread's writing scope is still between pausing and
    // resuming this object.
    DataLock().Acquire();
    g_senderHold.compare_exchange_strong(hold, nullptr);
    DataLock().Release();
}

TDataCriticalSection::TDataCriticalSection(bool writing) : writing_(writing) {
    DataLock().Acquire();
    if (writing_) {
        DisablePaintMsg();
        // Kept in the scope so that the destructor resumes the same object that was paused,
        // whatever is installed by then.
        held_ = g_senderHold.load();
        if (held_) held_->PauseSender();
    }
}

TDataCriticalSection::~TDataCriticalSection() {
    // The steps are undone in reverse order, with the data lock released last.
    if (writing_) {
        if (held_) held_->ResumeSender();
        EnablePaintMsg();
    }
    DataLock().Release();
}

TDataTryScope::TDataTryScope() : held_(DataLock().TryEnter()) {}

TDataTryScope::~TDataTryScope() {
    // TryEnter may have failed, and a lock that was not obtained must not be released.
    if (held_) DataLock().Release();
}
