// libFuzzer target of the command connection: the TCP byte stream framed and
// every packet dispatched (see FuzzLink.h).
#include <cstdint>

#include "FuzzLink.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hvfuzz::BuildLinkDefaults();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hvfuzz::RunTcpStreamInput(data, size);
    return 0;
}
