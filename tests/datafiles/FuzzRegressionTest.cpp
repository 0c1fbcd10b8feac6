// Replays the inputs kept in fuzz/regressions for the file loaders and the
// settings reader, as their fuzz targets run them: none may crash or break
// a promise of its target.
#include <gtest/gtest.h>

#include "FileTestSupport.h"
#include "FuzzLoadfile.h"
#include "FuzzSettings.h"

using namespace filetest;

TEST_F(FileTest, KeptFuzzInputsLoadWithoutHarm) {
    const size_t kept = hvfuzz::ReplayFolder(HV_FUZZ_REGRESSIONS "/fuzz_loadfile",
                                             [&](const std::string& name, const uint8_t* data, size_t size) {
                                                 SCOPED_TRACE(name);
                                                 hvfuzz::RunLoadInput(data, size, Folder().ToUtf8());
                                             });
    EXPECT_GT(kept, 0u);
}

TEST_F(FileTest, KeptFuzzInputsOfTheSettingsFileReadAndSurviveASave) {
    const size_t kept = hvfuzz::ReplayFolder(HV_FUZZ_REGRESSIONS "/fuzz_settings",
                                             [](const std::string& name, const uint8_t* data, size_t size) {
                                                 SCOPED_TRACE(name);
                                                 hvfuzz::RunSettingsInput(data, size);
                                             });
    EXPECT_GT(kept, 0u);
}
