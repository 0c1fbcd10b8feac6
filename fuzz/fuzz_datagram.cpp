// libFuzzer target of the datagrams on the link's port: distributions and
// meters framed and dispatched (see FuzzLink.h).
#include <cstdint>

#include "FuzzLink.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hvfuzz::BuildLinkDefaults();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hvfuzz::RunDatagramInput(data, size);
    return 0;
}
