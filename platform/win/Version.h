// The version information of a program file.
//
// A module's version is a resource of its own resource table (type
// RT_VERSION, name "1") holding a VS_FIXEDFILEINFO. The program registers its
// resource table for its file's path, so the version of that path is read
// from it, as the system reads the version block of an executable.
#pragma once

#include <string>

#include "Windows.h"

#define RT_VERSION u"#16"

constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;
constexpr DWORD VS_FFI_STRUCVERSION = 0x00010000;

struct VS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;  // major << 16 | minor
    DWORD dwFileVersionLS;  // release << 16 | build
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

// Makes `module`'s resources those of the file at `path` (UTF-8).
void RegisterModuleFile(HMODULE module, const std::string& path);

// The size of the file's version block; 0 when it has none (the file is
// unknown or its module carries no version resource).
DWORD GetFileVersionInfoSize(const std::string& path, DWORD* handle);
// Copies the version block (at most `size` bytes); FALSE when there is none.
BOOL GetFileVersionInfo(const std::string& path, DWORD handle, DWORD size, void* data);
// The root block "\\" of a version block: its VS_FIXEDFILEINFO. FALSE, with
// `length` 0, for another sub-block or a block without the signature.
BOOL VerQueryValue(const void* block, const char16_t* subBlock, void** buffer, UINT* length);
