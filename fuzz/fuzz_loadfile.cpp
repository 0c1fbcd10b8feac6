// libFuzzer target of the record-file loaders (see FuzzLoadfile.h).
#include <cstdlib>
#include <string>

#include "FuzzLoadfile.h"
#include "Gdataram.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Files go to a folder of their own, in memory where the system has one.
    hvfuzz::UsePrivatePublicFolder();
    AllocGlobalData();
    GetAppData()->ModelKind = MODEL_KIND_HV470;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = std::getenv("PUBLIC");
    hvfuzz::RunLoadInput(data, size, folder);
    return 0;
}
