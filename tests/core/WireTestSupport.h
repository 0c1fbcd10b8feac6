// Fixtures of the wire record tests: a live image holding the HV470 defaults,
// byte readers, and a reader of the event log's window lines.
#pragma once

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <memory>
#include <string>

#include "CoreTestSupport.h"
#include "Getdata.h"
#include "Initdata.h"
#include "Log.h"
#include "Logthread.h"
#include "Mixerdata.h"
#include "Syncpacket.h"

namespace wiretest {

// Little-endian readers of a record's bytes.
inline const uint8_t* Bytes(const void* p) { return static_cast<const uint8_t*>(p); }
inline unsigned U8(const void* rec, size_t off) { return Bytes(rec)[off]; }
inline unsigned U16(const void* rec, size_t off) { return Bytes(rec)[off] | (Bytes(rec)[off + 1] << 8); }
inline uint32_t U32(const void* rec, size_t off) { return U16(rec, off) | (uint32_t(U16(rec, off + 2)) << 16); }
inline std::string Str(const void* rec, size_t off, size_t n) {
    const char* p = reinterpret_cast<const char*>(Bytes(rec) + off);
    return std::string(p, strnlen(p, n));
}
// zlib's CRC-32 of the first `n` bytes, computed apart from the code under test.
inline uint32_t ZlibCrc(const void* rec, size_t n) {
    return static_cast<uint32_t>(crc32(0L, Bytes(rec), static_cast<uInt>(n)));
}

// A copy of the whole data area, to prove that something left it unchanged.
class AreaSnapshot {
public:
    AreaSnapshot() : bytes_(new uint8_t[MIXER_DATA_AREA_SIZE]) {
        std::memcpy(bytes_.get(), GetAppData2(), MIXER_DATA_AREA_SIZE);
    }
    bool Unchanged() const { return std::memcmp(bytes_.get(), GetAppData2(), MIXER_DATA_AREA_SIZE) == 0; }

private:
    std::unique_ptr<uint8_t[]> bytes_;
};

// The live image holds the HV470 defaults; the open model is the HV470.
class WireRecordTest : public coretest::DataAreasTest {
protected:
    void SetUp() override {
        coretest::DataAreasTest::SetUp();
        SetModel(MODEL_KIND_HV470);
        InitMixerData(MODEL_KIND_HV470, 1);
        std::memcpy(GetAppData2(), GetDefaultDataArea(), MIXER_DATA_AREA_SIZE);
    }
    GST_CMN_CURRENT_DATA_FMT_HV470& Cur() { return *GetCurDataHv470(); }
};

// The next event-log window line that holds `text`, waiting for the writer.
// When this process already stopped the writer, the event is only counted
// as waiting.
inline bool EventLogged(const std::string& text, int pendingBefore) {
    THvLog* log = GetLog();
    if (log->Finished()) return log->PendingCount() > pendingBefore;
    SetLogNotify([] {});
    if (!log->Started()) StartLog();
    bool found = false;
    hvtest::PumpUntil(
        [&] {
            while (auto line = TakeLogNotifyLine())
                if (line->Q().toStdString().find(text) != std::string::npos) found = true;
            return found;
        },
        2000);
    return found;
}

}  // namespace wiretest
