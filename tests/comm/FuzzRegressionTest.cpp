// Replays the inputs kept in fuzz/regressions for the link's way in and the
// device search, as their fuzz targets run them: none may crash, lose a
// receive buffer or break a promise of the device list.
#include <gtest/gtest.h>

#include "FuzzDeviceSearch.h"
#include "FuzzLink.h"

namespace {

class KeptFuzzInputs : public ::testing::Test {
protected:
    void SetUp() override { hvfuzz::BuildLinkDefaults(); }
    void TearDown() override { FreeGlobalData(); }

    template <class Run>
    static void Replay(const char* target, Run run) {
        const size_t kept = hvfuzz::ReplayFolder(std::string(HV_FUZZ_REGRESSIONS "/") + target,
                                                 [&](const std::string& name, const uint8_t* data, size_t size) {
                                                     SCOPED_TRACE(name);
                                                     run(data, size);
                                                 });
        EXPECT_GT(kept, 0u) << target;
    }
};

TEST_F(KeptFuzzInputs, TcpStreamsAreFramedAndDispatched) { Replay("fuzz_tcpstream", hvfuzz::RunTcpStreamInput); }

TEST_F(KeptFuzzInputs, DatagramsAreFramedAndDispatched) { Replay("fuzz_datagram", hvfuzz::RunDatagramInput); }

TEST_F(KeptFuzzInputs, DeviceSearchAnswersKeepTheListSound) {
    Replay("fuzz_devicesearch", hvfuzz::RunDeviceSearchInput);
}

}  // namespace
