// The program-wide data areas and the data lock.
//
// The areas exist from start-up to exit. The mixer image and the meter area
// are plain storage here, handed out as typed pointers; their records are laid
// out (and their sizes checked against the constants below) with the records.
#pragma once

#include <cstddef>
#include <functional>

#include "Appcfg.h"
#include "Windows.h"

struct MIXER_DATA_AREA;
struct METER_DATA_AREA;
struct PAINT_REQUEST_DATA;
struct PATTERN_PACKET_HV470;
struct SYSDATA_PACKET_HV470;
struct CURDATA_PACKET_HV470;

// Sizes of the areas, in bytes.
constexpr size_t APP_CONFIG_DATA_SIZE = 19156;
constexpr size_t MIXER_DATA_AREA_SIZE = 4572724;  // also the default data image
constexpr size_t METER_DATA_AREA_SIZE = 7104;
constexpr size_t PAINT_REQUEST_DATA_SIZE = 676;
constexpr size_t GLOBAL_DAT_DATA_SIZE = 64;
constexpr size_t MIXER_LOG_AREA_SIZE = 11200;  // 700 operation-log entries of 16 bytes
constexpr size_t MIXER_LOG_ENTRY_COUNT = 700;
constexpr size_t PATTERN_PACKET_HV470_SIZE = 15924;
constexpr size_t SYSDATA_PACKET_HV470_SIZE = 4444;
constexpr size_t CURDATA_PACKET_HV470_SIZE = 12580;
static_assert(sizeof(APP_CONFIG_DATA) == APP_CONFIG_DATA_SIZE);
static_assert(sizeof(GLOBAL_DAT_DATA) == GLOBAL_DAT_DATA_SIZE);

// Clears the settings record, the mixer image, the meter area and the repaint
// requests, allocates and clears the heap work areas and forgets the language
// module. Called once at start-up, before any other service.
void AllocGlobalData();
// Frees the heap work areas (their accessors then return null). Called once at
// shut-down, after the link object is gone.
void FreeGlobalData();

// Accessors: no lock, no check.
APP_CONFIG_DATA* GetAppData();
MIXER_DATA_AREA* GetAppData2();
GLOBAL_DAT_DATA* GetAppData3();
PAINT_REQUEST_DATA* GetAppData4();
BYTE* GetAppData6();                  // the downloaded mixer operation log
PATTERN_PACKET_HV470* GetAppData7();  // work area of the pattern wire record
SYSDATA_PACKET_HV470* GetAppData8();  // work area of the system data wire record
CURDATA_PACKET_HV470* GetAppData9();  // work area of the current data wire record
// The factory defaults of both families, same layout as the live image: made
// when asked for, by the recipe InitMixerData last gave (all zeros before
// any), and kept until ReleaseDefaultDataArea. Its address holds while it is
// kept; a new recipe remakes a kept image in place.
MIXER_DATA_AREA* GetDefaultDataArea();
// Frees the default image; the next GetDefaultDataArea makes it again, alike.
// Only where nothing can still hold a pointer into it: the program does so
// from its event loop once the image has rested (SetDefaultDataMadeHook),
// and no data operation turns the event loop while it reads the defaults.
void ReleaseDefaultDataArea();
// How the default image is made (InitMixerData gives it); a kept image is
// made again with it at once.
void SetDefaultDataRecipe(std::function<void(MIXER_DATA_AREA&)> recipe);
// Called, on the thread that asked, each time the default image has been
// made (null: nothing is called).
void SetDefaultDataMadeHook(std::function<void()> made);
METER_DATA_AREA* GetMeterDataArea();

void SetLanguageModule(HMODULE module);
HMODULE GetLanguageModule();

// What a writing scope holds besides the lock: the command sender of the
// mixer link. The link object installs itself; without one (offline, tests
// that install nothing) a writing scope only locks and suspends repaints.
class ISenderHold {
public:
    // Raises the sender's hold count: it takes nothing from its queue.
    virtual void PauseSender() = 0;
    // Lowers it; at zero the sender is woken.
    virtual void ResumeSender() = 0;

protected:
    ~ISenderHold() = default;
};

// Installs (or with null removes) the sender hold. It takes the data lock, so
// it never changes while a scope is open on another thread; do not call it
// inside a scope.
void SetSenderHold(ISenderHold* hold);
// Removes the sender hold only while it is still `hold`, so that the end of
// an older owner leaves a newer one's hold in place. Locks as SetSenderHold.
void ClearSenderHold(ISenderHold* hold);

// The scoped data lock. Every reader and writer of the mixer image takes it.
// A writing scope also suspends repaint posting and holds the command sender;
// scopes nest on one thread, and the end of the outermost writing scope
// releases the sender and posts one repaint request.
class TDataCriticalSection {
public:
    explicit TDataCriticalSection(bool writing);
    ~TDataCriticalSection();
    TDataCriticalSection(const TDataCriticalSection&) = delete;
    TDataCriticalSection& operator=(const TDataCriticalSection&) = delete;

private:
    bool writing_;
    ISenderHold* held_ = nullptr;
};

// A reading scope taken only when the data lock is free at once, for a thread
// that must not wait for it (Held tells whether it was taken). Scopes of
// either kind nest inside it as inside any other.
class TDataTryScope {
public:
    TDataTryScope();
    ~TDataTryScope();
    TDataTryScope(const TDataTryScope&) = delete;
    TDataTryScope& operator=(const TDataTryScope&) = delete;
    bool Held() const { return held_; }

private:
    bool held_;
};
