// libFuzzer target of the device search's answers (see FuzzDeviceSearch.h).
#include <cstdint>

#include "FuzzDeviceSearch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hvfuzz::RunDeviceSearchInput(data, size);
    return 0;
}
