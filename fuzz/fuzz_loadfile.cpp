// libFuzzer target of the record-file loaders (see FuzzLoadfile.h).
#include <cstdlib>
#include <string>

#include "FuzzLoadfile.h"
#include "Gdataram.h"

namespace {
std::string g_folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Files go to a folder of their own, in memory where the system has one.
    char tmpl[] = "/dev/shm/hv470-fuzz-XXXXXX";
    char tmplTmp[] = "/tmp/hv470-fuzz-XXXXXX";
    const char* root = mkdtemp(tmpl);
    if (!root) root = mkdtemp(tmplTmp);
    if (!root) std::abort();
    g_folder = root;
    setenv("PUBLIC", root, 1);
    AllocGlobalData();
    GetAppData()->ModelKind = MODEL_KIND_HV470;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hvfuzz::RunLoadInput(data, size, g_folder);
    return 0;
}
