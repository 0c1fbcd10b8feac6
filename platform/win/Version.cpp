/*
 * Answers version queries for a path from the resources of the module registered under it, without
 * opening the file. RegisterModuleFile has to come first; a caller then asks for the size, copies
 * the block into its own buffer and lets VerQueryValue point into that buffer. The map from path
 * to module is shared between threads under a mutex.
 */
#include "Version.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>

namespace {

std::mutex filesMutex;

std::map<std::string, HMODULE>& Files() {
    static std::map<std::string, HMODULE> files;
    return files;
}

// The version resource of the module registered for `path`.
HRSRC VersionResource(const std::string& path, HMODULE* module) {
    {
        // Held for the map lookup only; FindResource takes a lock of its own.
        std::lock_guard<std::mutex> lock(filesMutex);
        auto it = Files().find(path);
        if (it == Files().end()) return nullptr;
        *module = it->second;
    }
    return FindResource(*module, u"1", RT_VERSION);
}

}  // namespace

void RegisterModuleFile(HMODULE module, const std::string& path) {
    if (path.empty()) return;
    std::lock_guard<std::mutex> lock(filesMutex);
    // Paths match as exact strings, and registering one again replaces its module.
    Files()[path] = module;
}

DWORD GetFileVersionInfoSize(const std::string& path, DWORD* handle) {
    if (handle) *handle = 0;
    HMODULE module = nullptr;
    HRSRC res = VersionResource(path, &module);
    return res ? SizeofResource(module, res) : 0;
}

BOOL GetFileVersionInfo(const std::string& path, DWORD, DWORD size, void* data) {
    HMODULE module = nullptr;
    HRSRC res = VersionResource(path, &module);
    if (!res || !data) return FALSE;
    const void* bytes = LockResource(LoadResource(module, res));
    if (!bytes) return FALSE;
    // The smaller size wins: of a 52-byte block, a `size` of 40 copies 40 bytes.
    std::memcpy(data, bytes, std::min<DWORD>(size, SizeofResource(module, res)));
    return TRUE;
}

BOOL VerQueryValue(const void* block, const char16_t* subBlock, void** buffer, UINT* length) {
    if (length) *length = 0;
    if (!block || !subBlock || !buffer || std::u16string_view(subBlock) != u"\\") return FALSE;
    VS_FIXEDFILEINFO info;
    // Copied out, so `block` needs no particular alignment, but 52 bytes must be readable there.
    std::memcpy(&info, block, sizeof info);
    if (info.dwSignature != VS_FFI_SIGNATURE) return FALSE;
    *buffer = const_cast<void*>(block);
    if (length) *length = sizeof(VS_FIXEDFILEINFO);
    return TRUE;
}
