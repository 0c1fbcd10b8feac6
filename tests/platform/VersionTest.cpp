// The version block of a program file, read from the resources its module
// registered for the file's path.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Version.h"
#include "Windows.h"

namespace {

// The two version words pack two 16-bit numbers each: (2u << 16) | 7u gives 2 in the high half and
// 7 in the low. All four numbers differ, so a swapped half or word shows up in the checks.
const VS_FIXEDFILEINFO kInfo = {VS_FFI_SIGNATURE, VS_FFI_STRUCVERSION, (2u << 16) | 7u, (5u << 16) | 11u};
const TResourceEntry kEntries[] = {{RT_VERSION, u"1", &kInfo, sizeof kInfo, nullptr}};
const TResourceModule kModule{kEntries, 1};
// Same name and bytes as the entry above, filed under another type, so a lookup that ignores the
// resource type would wrongly find a version here.
const TResourceEntry kNoVersion[] = {{RT_RCDATA, u"1", &kInfo, sizeof kInfo, nullptr}};
const TResourceModule kModuleWithout{kNoVersion, 1};

}  // namespace

TEST(VersionInfo, ReadsTheRootBlockOfARegisteredFile) {
    RegisterModuleFile(ModuleOfResources(&kModule), "/opt/hv/program-a");
    // Starts nonzero so that the 0 expected below can only come from the call.
    DWORD handle = 1;
    const DWORD size = GetFileVersionInfoSize("/opt/hv/program-a", &handle);
    EXPECT_EQ(handle, 0u);
    ASSERT_EQ(size, sizeof(VS_FIXEDFILEINFO));
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfo("/opt/hv/program-a", handle, size, block.data()));
    void* root = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValue(block.data(), u"\\", &root, &length));
    EXPECT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(root);
    EXPECT_EQ(HIWORD(info->dwFileVersionMS), 2);
    EXPECT_EQ(LOWORD(info->dwFileVersionMS), 7);
    EXPECT_EQ(HIWORD(info->dwFileVersionLS), 5);
    EXPECT_EQ(LOWORD(info->dwFileVersionLS), 11);
}

TEST(VersionInfo, FilesWithoutAVersionBlockHaveNone) {
    RegisterModuleFile(ModuleOfResources(&kModuleWithout), "/opt/hv/program-b");
    DWORD handle = 0;
    EXPECT_EQ(GetFileVersionInfoSize("/opt/hv/program-b", &handle), 0u);
    // Unlike program-b, this path is never registered here, so there is no module to search.
    EXPECT_EQ(GetFileVersionInfoSize("/opt/hv/unknown", &handle), 0u);
    BYTE buffer[64] = {};
    EXPECT_FALSE(GetFileVersionInfo("/opt/hv/unknown", 0, sizeof buffer, buffer));
}

TEST(VersionInfo, OnlyTheRootBlockOfAValidBlockIsAnswered) {
    VS_FIXEDFILEINFO block = kInfo;
    void* root = nullptr;
    UINT length = 7;
    EXPECT_FALSE(VerQueryValue(&block, u"\\StringFileInfo", &root, &length));
    EXPECT_EQ(length, 0u);
    block.dwSignature = 0;
    // Set again because the failed call above left 0, which would hide a missing write.
    length = 7;
    EXPECT_FALSE(VerQueryValue(&block, u"\\", &root, &length));
    EXPECT_EQ(length, 0u);
}
