// Dynamic libraries and the string tables they carry.
//
// A language module is a shared library that exports its texts as one string
// table, under the symbols `hv_language_strings` (the bytes) and
// `hv_language_strings_size` (their count). The table has the same form as the
// program's own one in resources/strings.tsv: UTF-8 lines "id<TAB>text",
// lines starting with '#' ignored, "\t", "\n" and "\\" standing for a tab, a
// line end and a backslash.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "System.h"
#include "Windows.h"

// Loads a shared library (UTF-8 path); null when it cannot be loaded.
HMODULE LoadLibrary(const char* path);
BOOL FreeLibrary(HMODULE module);
void* GetProcAddress(HMODULE module, const char* name);
// Full path of the running program (UTF-8); empty when it cannot be found.
std::string GetProgramPath();

// Texts by numeric id.
class TStringResources {
public:
    TStringResources() = default;
    TStringResources(const char* data, size_t size) { Parse(data, size); }
    // Adds the lines of `data`; a later line for an id replaces an earlier one.
    void Parse(const char* data, size_t size);
    // False (and `text` untouched) when the table has no such id.
    bool Find(int id, UnicodeString& text) const;
    // The text of `id`, empty when the table lacks it.
    UnicodeString Get(int id) const;
    int Count() const { return static_cast<int>(texts_.size()); }

private:
    std::unordered_map<int, UnicodeString> texts_;
};

// The string table a loaded module exports; null when it exports none. The
// table lives until FreeLibrary of the module.
const TStringResources* ModuleStringResources(HMODULE module);
