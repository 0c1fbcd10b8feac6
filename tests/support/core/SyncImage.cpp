/*
 * Makes up records with a valid checksum, takes a copy of the data area and the external settings,
 * and tells where two such copies first differ. A record's bytes come from a rule, either a fixed
 * formula or a seeded generator, so a run can be repeated. The copy has some fields blanked before
 * it is compared, and a differing offset is turned into a record, slot and DSP position.
 */
#include "SyncImage.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "Gdataram.h"
#include "Getdata.h"
#include "Mixerdata.h"

namespace hvtest {

RecordByteRule EveryValueRule(int k) {
    // The sum is cut to a byte. As 131 is odd, each aligned block of 256 bytes holds every value
    // once; i >> 8 shifts the next block, so with k and kind 0, byte 0 is 0 and byte 256 is 1.
    return [k](int kind, size_t i) { return std::uint8_t(k + 37 * kind + i * 131 + (i >> 8)); };
}

RecordByteRule RandomRule(unsigned seed) {
    // Copies of the rule share one generator through the pointer and continue a single sequence,
    // so the bytes depend on the order of calls.
    auto rng = std::make_shared<std::mt19937>(seed);
    return [rng](int, size_t) { return std::uint8_t((*rng)()); };
}

std::vector<std::uint8_t> MadeUpRecord(size_t size, int kind, const RecordByteRule& rule) {
    std::vector<std::uint8_t> r(size);
    // The last four bytes are left for the CRC of all those before them, stored in the machine's
    // byte order. The size must be at least 4, or size - 4 wraps round.
    for (size_t i = 0; i + 4 < size; ++i) r[i] = rule(kind, i);
    const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0L, r.data(), static_cast<uInt>(size - 4)));
    std::memcpy(r.data() + size - 4, &crc, 4);
    return r;
}

SyncImage TakeSyncImage() {
    TDataCriticalSection scope(false);
    SyncImage image;
    const auto* area = reinterpret_cast<const std::uint8_t*>(GetAppData2());
    image.area.assign(area, area + MIXER_DATA_AREA_SIZE);
    auto at = [&](const void* field) { return static_cast<const std::uint8_t*>(field) - area; };
    // Blanked in the copy, not in the live data: images that differ only in the system header, or
    // in these bytes of channels 67 to 82, compare equal.
    std::memset(image.area.data() + at(GetSysDataHv470()->SysHeader), 0, sizeof GetSysDataHv470()->SysHeader);
    for (int ch = 67; ch <= 82; ++ch) image.area[at(GetCurDataHv470()->Settings.PnotchSw(ch))] = 0;
    const APP_CONFIG_DATA& app = *GetAppData();
    const auto* devices = reinterpret_cast<const std::uint8_t*>(&app.ExtDevice);
    const auto* commands = reinterpret_cast<const std::uint8_t*>(&app.ExtCommand);
    image.externals.assign(devices, devices + sizeof app.ExtDevice);
    image.externals.insert(image.externals.end(), commands, commands + sizeof app.ExtCommand);
    return image;
}

namespace {

// Where byte `off` of the data area lies.
std::string PlaceInArea(size_t off) {
    char text[96];
    constexpr size_t sys = offsetof(MIXER_DATA_AREA, SysDataHv470), cur = offsetof(MIXER_DATA_AREA, CurDataHv470),
                     pat = offsetof(MIXER_DATA_AREA, PatternDataHv470),
                     patEnd = pat + kPatternSlotCount * sizeof(PATTERN_SLOT_HV470),
                     slotSize = sizeof(PATTERN_SLOT_HV470), dspSize = sizeof(GST_CMN_DSPCTL_DSP_INFO_HV470);
    // dspAt is where the record's 96 DSP entries begin; size_t(-1) stands for none, as no offset
    // reaches it. An offset of dspAt + 2 * dspSize + 5 reads "DSP 2 +5".
    auto describe = [&](const char* record, size_t o, size_t dspAt) {
        if (o >= dspAt && o < dspAt + 96 * dspSize)
            std::snprintf(text, sizeof text, "%s +%zu (DSP %zu +%zu)", record, o, (o - dspAt) / dspSize,
                          (o - dspAt) % dspSize);
        else std::snprintf(text, sizeof text, "%s +%zu", record, o);
    };
    if (off >= sys && off < cur) {
        describe("system data", off - sys, size_t(-1));
    } else if (off >= cur && off < pat) {
        describe("current data", off - cur, offsetof(GST_CMN_CURRENT_DATA_FMT_HV470, DspInfo));
    } else if (off >= pat && off < patEnd) {
        const std::string slot = "pattern slot " + std::to_string((off - pat) / slotSize);
        describe(slot.c_str(), (off - pat) % slotSize, offsetof(PATTERN_SLOT_HV470, DspInfo));
    } else {
        describe("data area", off, size_t(-1));
    }
    return text;
}

}  // namespace

std::string SyncImageDifference(const SyncImage& first, const SyncImage& second) {
    // Stops at the first differing byte, so the externals are compared only when the areas agree.
    // An empty result means no difference.
    for (size_t i = 0; i < first.area.size() && i < second.area.size(); ++i)
        if (first.area[i] != second.area[i])
            return "first difference at " + PlaceInArea(i) + ": " + std::to_string(first.area[i]) + ", then " +
                   std::to_string(second.area[i]);
    if (first.externals != second.externals) return "the external devices or commands differ";
    return {};
}

}  // namespace hvtest
