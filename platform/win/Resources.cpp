// Module resources and private in-memory fonts.
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QThread>

#include <dlfcn.h>
#include <link.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Windows.h"

namespace {

char16_t Fold(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool EqualNoCase(LPCWSTR a, LPCWSTR b) {
    for (; *a && *b; ++a, ++b)
        if (Fold(*a) != Fold(*b)) return false;
    return *a == *b;
}

// Bytes of resources that are drawn on first use, kept for the whole run.
std::mutex renderedMutex;
std::map<const TResourceEntry*, std::string>& Rendered() {
    static std::map<const TResourceEntry*, std::string> rendered;
    return rendered;
}

const std::string* RenderedBytes(HRSRC res) {
    std::lock_guard<std::mutex> lock(renderedMutex);
    auto& map = Rendered();
    auto it = map.find(res);
    if (it == map.end()) {
        std::string bytes;
        res->render(bytes);
        it = map.emplace(res, std::move(bytes)).first;
    }
    return &it->second;
}

std::mutex modulesMutex;
std::set<const void*>& Modules() {
    static std::set<const void*> modules;
    return modules;
}

}  // namespace

HMODULE ModuleOfResources(const TResourceModule* module) {
    std::lock_guard<std::mutex> lock(modulesMutex);
    Modules().insert(module);
    return const_cast<TResourceModule*>(module);
}

HRSRC FindResource(HMODULE module, LPCWSTR name, LPCWSTR type) {
    {
        std::lock_guard<std::mutex> lock(modulesMutex);
        if (!Modules().count(module)) return nullptr;
    }
    auto* m = static_cast<const TResourceModule*>(module);
    if (!m || !name || !type) return nullptr;
    for (size_t i = 0; i < m->count; ++i) {
        const TResourceEntry& e = m->entries[i];
        if (EqualNoCase(e.name, name) && EqualNoCase(e.type, type)) return &e;
    }
    return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    if (!resource) return nullptr;
    if (resource->data) return resource->data;
    if (resource->render) return RenderedBytes(resource)->data();
    return nullptr;
}

const void* LockResource(HGLOBAL loaded) { return loaded; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
    if (!resource) return 0;
    if (resource->data) return static_cast<DWORD>(resource->size);
    if (resource->render) return static_cast<DWORD>(RenderedBytes(resource)->size());
    return 0;
}

BOOL FreeResource(HGLOBAL) { return FALSE; }

// --- In-memory fonts ------------------------------------------------------------------

namespace {

struct FontRegistration {
    QByteArray bytes;
    int id = -1;
};

std::mutex fontMutex;
std::vector<std::unique_ptr<FontRegistration>>& Registrations() {
    static std::vector<std::unique_ptr<FontRegistration>> list;
    return list;
}

bool GuiReady() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// Whether [data, data + size) lies in a read-only segment of a loaded module,
// which is then kept loaded for the rest of the run (a later FreeLibrary no
// longer unmaps it). A typeface compiled into a library is 6 MB; read in
// place, only the pages the font database touches are ever loaded, where a
// private copy would hold all of it twice.
bool StaysMapped(const void* data, DWORD size) {
    // The segment that holds the bytes, read-only or not, and its module's
    // file (empty for the program itself).
    struct Search {
        std::uintptr_t begin, end;
        bool readOnly = false;
        std::string path;
    } search{reinterpret_cast<std::uintptr_t>(data), reinterpret_cast<std::uintptr_t>(data) + size};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* arg) {
            auto* s = static_cast<Search*>(arg);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_LOAD) continue;
                const std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
                if (s->begin < start || s->end > start + ph.p_memsz) continue;
                s->readOnly = (ph.p_flags & PF_W) == 0;
                if (info->dlpi_name) s->path = info->dlpi_name;
                return 1;
            }
            return 0;
        },
        &search);
    if (!search.readOnly) return false;
    if (search.path.empty()) return true;  // the program: mapped until the process ends
    // Loaded already, so this only marks the module never to be unmapped;
    // the extra reference is given back at once.
    void* pinned = dlopen(search.path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    if (!pinned) return false;
    dlclose(pinned);
    return true;
}

// An sfnt file (TrueType, OpenType or a collection) by its first four bytes.
bool LooksLikeFont(const QByteArray& b) {
    if (b.size() < 12) return false;
    QByteArray tag = b.left(4);
    return tag == QByteArray("\x00\x01\x00\x00", 4) || tag == "OTTO" || tag == "true" || tag == "ttcf";
}

void RegisterWaiting() {
    std::lock_guard<std::mutex> lock(fontMutex);
    for (auto& r : Registrations())
        if (r->id < 0) r->id = QFontDatabase::addApplicationFontFromData(r->bytes);
}

// The faces that the layouts are measured in: a face with Tahoma's metrics
// from the Wine fonts, when fontconfig has no Tahoma of its own.
void RegisterLayoutFaces() {
    if (!GuiReady()) return;
    if (QFontDatabase::hasFamily("Tahoma")) return;
    for (const char* path : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
        if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
}
Q_COREAPP_STARTUP_FUNCTION(RegisterLayoutFaces)

}  // namespace

HANDLE AddFontMemResourceEx(const void* data, DWORD size, void*, DWORD* numFonts) {
    if (numFonts) *numFonts = 0;
    if (!data || size == 0) return nullptr;
    const QByteArray inPlace = QByteArray::fromRawData(static_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!LooksLikeFont(inPlace)) return nullptr;
    auto reg = std::make_unique<FontRegistration>();
    // Bytes that stay where they are for the whole run are read in place;
    // any other bytes are the caller's, to free or change once this returns.
    reg->bytes = StaysMapped(data, size) ? inPlace : QByteArray(inPlace.constData(), inPlace.size());
    bool now = GuiReady() && QCoreApplication::instance()->thread() == QThread::currentThread();
    if (now) {
        reg->id = QFontDatabase::addApplicationFontFromData(reg->bytes);
        if (reg->id < 0) return nullptr;
    }
    FontRegistration* handle = reg.get();
    {
        std::lock_guard<std::mutex> lock(fontMutex);
        Registrations().push_back(std::move(reg));
    }
    if (!now) {
        // Registered when the application starts (at once if it runs already).
        static std::once_flag once;
        std::call_once(once, [] { qAddPreRoutine(RegisterWaiting); });
    }
    if (numFonts) *numFonts = 1;
    return handle;
}
