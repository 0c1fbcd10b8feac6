// Inputs of the record appliers, shared by the fuzz target and the test that
// replays the kept inputs: the mixer's whole system data, current data and
// pattern records and its level-meter bodies, as the synchronisation and the
// distributions hand them over (after the receive path's byte-order
// conversion).
//
// Input layout: byte 0 bits 0-1 choose the record (0 system data, 1 current
// data, 2 a pattern, 3 level meters); bit 6 writes without the plain-store
// flag; bit 7 seals the record with the CRC of its bytes when it has its
// full length, so that inputs reach the steps behind the CRC test. Byte 1
// less 4 is the pattern slot (-4 to 251). The rest is the record.
//
// A record is applied to the HV470 default image. When an applier refuses a
// record, neither the image nor the meter area has changed.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <zlib.h>

#include "Applydata.h"
#include "FuzzCommon.h"
#include "Gdataram.h"
#include "Initdata.h"
#include "Mixerdata.h"
#include "Syncpacket.h"

namespace hvfuzz {

// The HV470 default image, built once by whoever runs the inputs.
inline void BuildRecordDefaults() {
    if (!GetAppData6()) AllocGlobalData();
    GetAppData()->ModelKind = MODEL_KIND_HV470;
    InitMixerData(MODEL_KIND_HV470, 1);
}

inline void RunSyncRecordInput(const uint8_t* data, size_t size) {
    if (size < 2) return;
    if (!GetAppData6()) AllocGlobalData();
    GetAppData()->ModelKind = MODEL_KIND_HV470;
    std::memcpy(GetAppData2(), GetDefaultDataArea(), MIXER_DATA_AREA_SIZE);

    const int kind = data[0] & 3;
    const int flags = (data[0] & 0x40) ? 0x01 : 0x11;
    const int slot = static_cast<int>(data[1]) - 4;
    // The record in a block of exactly its length, so that a read past it shows.
    std::vector<uint8_t> record(data + 2, data + size);
    static const size_t kSizes[4] = {sizeof(SYSDATA_PACKET_HV470), sizeof(CURDATA_PACKET_HV470),
                                     sizeof(PATTERN_PACKET_HV470), METER_BODY_SIZE};
    if ((data[0] & 0x80) && kind != 3 && record.size() == kSizes[kind]) {
        const uLong crc = crc32(0, record.data(), static_cast<uInt>(record.size() - 4));
        const uint32_t sealed = static_cast<uint32_t>(crc);
        std::memcpy(record.data() + record.size() - 4, &sealed, 4);
    }

    static auto* imageBefore = new std::vector<uint8_t>(MIXER_DATA_AREA_SIZE);
    static auto* metersBefore = new std::vector<uint8_t>(METER_DATA_AREA_SIZE);
    std::memcpy(imageBefore->data(), GetAppData2(), MIXER_DATA_AREA_SIZE);
    std::memcpy(metersBefore->data(), GetMeterDataArea(), METER_DATA_AREA_SIZE);

    int r = 0;
    switch (kind) {
        case 0: r = ApplySysDataPacket(flags, record.data(), record.size()); break;
        case 1: r = ApplyCurDataPacket(flags, record.data(), record.size()); break;
        case 2: r = ApplyPatternPacket(flags, slot, record.data(), record.size()); break;
        default: r = ApplyMeterPacket(flags, record.data(), record.size()); break;
    }
    Check(r == 0 || r == 2);
    if (record.size() < kSizes[kind] || (kind == 2 && (slot < 0 || slot > 31))) Check(r == 2);
    if (r == 2) {
        Check(std::memcmp(imageBefore->data(), GetAppData2(), MIXER_DATA_AREA_SIZE) == 0);
        Check(std::memcmp(metersBefore->data(), GetMeterDataArea(), METER_DATA_AREA_SIZE) == 0);
    }
}

}  // namespace hvfuzz
