// Replays the inputs kept in fuzz/regressions for the record appliers, as
// their fuzz target runs them: none may crash, and a refused record changes
// nothing.
#include <gtest/gtest.h>

#include "FuzzSyncRecords.h"

namespace {

class KeptFuzzInputs : public ::testing::Test {
protected:
    void SetUp() override { hvfuzz::BuildRecordDefaults(); }
    void TearDown() override { FreeGlobalData(); }
};

TEST_F(KeptFuzzInputs, RecordsAreAppliedOrRefusedWhole) {
    const size_t kept = hvfuzz::ReplayFolder(HV_FUZZ_REGRESSIONS "/fuzz_syncrecords",
                                             [](const std::string& name, const uint8_t* data, size_t size) {
                                                 SCOPED_TRACE(name);
                                                 hvfuzz::RunSyncRecordInput(data, size);
                                             });
    EXPECT_GT(kept, 0u);
}

}  // namespace
