// Synchronise, push, synchronise again, without the link: an image that the
// mixer's records made gives, packed into the three records and applied to a
// fresh image, the same image. The records are made up byte by byte, so the
// appliers meet every value in every place, and random records besides.
#include <memory>
#include <string>

#include "Applydata.h"
#include "SyncImage.h"
#include "WireTestSupport.h"

using namespace wiretest;
using hvtest::RecordByteRule;

namespace {

// The records of one whole synchronisation: system, 32 patterns, current.
struct Records {
    std::unique_ptr<SYSDATA_PACKET_HV470> sys = std::make_unique<SYSDATA_PACKET_HV470>();
    std::unique_ptr<CURDATA_PACKET_HV470> cur = std::make_unique<CURDATA_PACKET_HV470>();
    std::unique_ptr<PATTERN_PACKET_HV470[]> pat = std::make_unique<PATTERN_PACKET_HV470[]>(kPatternSlotCount);
};

template <class Record>
void MakeUp(Record& r, int kind, const RecordByteRule& rule) {
    const auto bytes = hvtest::MadeUpRecord(sizeof r, kind, rule);
    std::memcpy(&r, bytes.data(), sizeof r);
}

// In the order a synchronisation from the mixer brings them.
void ApplyAll(const Records& r) {
    ASSERT_EQ(ApplySysDataPacket(0x11, r.sys.get(), sizeof *r.sys), 0);
    for (int s = 0; s < kPatternSlotCount; ++s)
        ASSERT_EQ(ApplyPatternPacket(0x11, s, &r.pat[s], sizeof r.pat[s]), 0) << "slot " << s;
    ASSERT_EQ(ApplyCurDataPacket(0x11, r.cur.get(), sizeof *r.cur), 0);
}

class RecordRoundTripTest : public WireRecordTest {
protected:
    void SetUp() override {
        WireRecordTest::SetUp();
        const APP_CONFIG_DATA& app = *GetAppData();
        std::memcpy(freshDevices_, app.ExtDevice, sizeof freshDevices_);
        std::memcpy(freshCommands_, app.ExtCommand, sizeof freshCommands_);
    }
    void MakeFresh() {
        std::memcpy(GetAppData2(), GetDefaultDataArea(), MIXER_DATA_AREA_SIZE);
        std::memcpy(GetAppData()->ExtDevice, freshDevices_, sizeof freshDevices_);
        std::memcpy(GetAppData()->ExtCommand, freshCommands_, sizeof freshCommands_);
    }
    // From a fresh image: the mixer's records, then the records built from
    // the image they made, applied to a fresh image again.
    void RoundTrip(const RecordByteRule& rule, const std::string& what) {
        MakeFresh();
        MakeUp(*records_.sys, 0, rule);
        MakeUp(*records_.cur, 1, rule);
        for (int s = 0; s < kPatternSlotCount; ++s) MakeUp(records_.pat[s], 2 + s, rule);
        ApplyAll(records_);
        const hvtest::SyncImage first = hvtest::TakeSyncImage();

        BuildSysDataPacket(records_.sys.get());
        for (int s = 0; s < kPatternSlotCount; ++s) BuildPatternPacket(s, &records_.pat[s]);
        BuildCurDataPacket(records_.cur.get());
        MakeFresh();
        ApplyAll(records_);
        const std::string difference = hvtest::SyncImageDifference(first, hvtest::TakeSyncImage());
        EXPECT_EQ(difference, "") << what;
    }

    Records records_;
    decltype(APP_CONFIG_DATA::ExtDevice) freshDevices_;
    decltype(APP_CONFIG_DATA::ExtCommand) freshCommands_;
};

}  // namespace

// 256 synchronisations in which every byte of every record takes each value
// once, so link bytes, codes, switches and levels meet each other in many
// ways across the 34 records.
TEST_F(RecordRoundTripTest, EveryByteValueInEveryPlace) {
    for (int k = 0; k < 256 && !HasFailure(); ++k) RoundTrip(hvtest::EveryValueRule(k), "rule " + std::to_string(k));
}

TEST_F(RecordRoundTripTest, RandomRecords) {
    for (unsigned seed = 1; seed <= 24 && !HasFailure(); ++seed)
        RoundTrip(hvtest::RandomRule(seed), "seed " + std::to_string(seed));
}
