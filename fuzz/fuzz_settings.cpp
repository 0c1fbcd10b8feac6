// libFuzzer target of the settings reader (see FuzzSettings.h).
#include <cstdint>

#include "FuzzSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hvfuzz::UsePrivatePublicFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hvfuzz::RunSettingsInput(data, size);
    return 0;
}
