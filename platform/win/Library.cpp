/*
 * Wraps the dynamic loader and keeps a parsed string table for each module asked about.
 * ModuleStringResources parses a module's exported bytes on the first request, stores the table in
 * a map guarded by a mutex and returns a pointer to it. FreeLibrary drops that table, so such a
 * pointer must not be used afterwards. The texts are copies and do not point into the module.
 */
#include "Library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <memory>
#include <mutex>

namespace {

struct ModuleTables {
    std::mutex m;
    std::unordered_map<HMODULE, std::unique_ptr<TStringResources>> tables;
};

ModuleTables& Tables() {
    static ModuleTables t;
    return t;
}

// Undoes the escapes of one table line's text.
UnicodeString Unescape(const char* b, const char* e) {
    std::string out;
    out.reserve(static_cast<size_t>(e - b));
    for (const char* p = b; p < e; ++p) {
        // An unknown escape or a backslash at the end of the text is kept as it stands.
        if (*p == '\\' && p + 1 < e) {
            char c = p[1];
            if (c == 'n') {
                out += '\n';
                ++p;
                continue;
            }
            if (c == 't') {
                out += '\t';
                ++p;
                continue;
            }
            if (c == '\\') {
                out += '\\';
                ++p;
                continue;
            }
        }
        out += *p;
    }
    return UnicodeString(out);
}

}  // namespace

HMODULE LoadLibrary(const char* path) {
    if (!path || !*path) return nullptr;
    // RTLD_NOW reports unresolved symbols here rather than at a later call; RTLD_LOCAL keeps the
    // equally named exports of several modules apart.
    return dlopen(path, RTLD_NOW | RTLD_LOCAL);
}

BOOL FreeLibrary(HMODULE module) {
    if (!module) return FALSE;
    {
        ModuleTables& t = Tables();
        std::lock_guard<std::mutex> lock(t.m);
        // Must go with the module: a later load may get the same handle value and would find the
        // old texts.
        t.tables.erase(module);
    }
    return dlclose(module) == 0 ? TRUE : FALSE;
}

void* GetProcAddress(HMODULE module, const char* name) {
    if (!module || !name) return nullptr;
    return dlsym(module, name);
}

std::string GetProgramPath() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    // readlink writes no terminating zero, so the length comes from `n`.
    return std::string(buf, static_cast<size_t>(n));
}

void TStringResources::Parse(const char* data, size_t size) {
    if (!data) return;
    const char* p = data;
    const char* end = data + size;
    while (p < end) {
        const char* eol = p;
        while (eol < end && *eol != '\n' && *eol != '\0') ++eol;
        const char* lineEnd = eol;
        if (lineEnd > p && lineEnd[-1] == '\r') --lineEnd;
        if (p < lineEnd && *p != '#') {
            const char* q = p;
            long id = 0;
            bool digits = false;
            // The bound keeps `id` from overflowing: at most seven digits are read. For "12345678"
            // the loop stops at the '8', which is no tab, so the line is skipped.
            while (q < lineEnd && *q >= '0' && *q <= '9' && id < 1000000) {
                id = id * 10 + (*q - '0');
                ++q;
                digits = true;
            }
            if (digits && q < lineEnd && *q == '\t') texts_[static_cast<int>(id)] = Unescape(q + 1, lineEnd);
        }
        // A zero byte ends the table even when `size` reaches further.
        if (eol < end && *eol == '\0') break;
        p = eol + 1;
    }
}

bool TStringResources::Find(int id, UnicodeString& text) const {
    auto it = texts_.find(id);
    if (it == texts_.end()) return false;
    text = it->second;
    return true;
}

UnicodeString TStringResources::Get(int id) const {
    auto it = texts_.find(id);
    return it == texts_.end() ? UnicodeString() : it->second;
}

const TStringResources* ModuleStringResources(HMODULE module) {
    if (!module) return nullptr;
    ModuleTables& t = Tables();
    std::lock_guard<std::mutex> lock(t.m);
    auto it = t.tables.find(module);
    if (it != t.tables.end()) return it->second.get();
    auto* data = static_cast<const char*>(dlsym(module, "hv_language_strings"));
    auto* size = static_cast<const unsigned long*>(dlsym(module, "hv_language_strings_size"));
    std::unique_ptr<TStringResources> table;
    if (data && size) table = std::make_unique<TStringResources>(data, static_cast<size_t>(*size));
    const TStringResources* result = table.get();
    // A null table is stored too, so a module without one is not searched for the symbols again.
    t.tables.emplace(module, std::move(table));
    return result;
}
