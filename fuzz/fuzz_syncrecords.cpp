// libFuzzer target of the record appliers (see FuzzSyncRecords.h).
#include <cstdint>

#include "FuzzSyncRecords.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hvfuzz::BuildRecordDefaults();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hvfuzz::RunSyncRecordInput(data, size);
    return 0;
}
