#include "Hvutilapi.h"

#ifndef HVUTIL_WITHOUT_TYPEFACE
// The bytes of the font file, compiled in.
extern const unsigned char hv_typeface_data[];
extern const unsigned long hv_typeface_data_size;
#endif

namespace {

// The family that the embedded font file declares.
const char16_t kTypefaceFamily[] = u"IPAGothic";

// The library's resources. Made on first use: the load notification runs
// before the library's other static data is set up.
HINSTANCE Module() {
#ifndef HVUTIL_WITHOUT_TYPEFACE
    static const TResourceEntry resources[] = {
        {u"RT_FONT", u"MyFont", hv_typeface_data, hv_typeface_data_size, nullptr},
    };
    static const TResourceModule module{resources, std::size(resources)};
#else
    // A build without the typeface, to see the library load and draw without it.
    static const TResourceModule module{nullptr, 0};
#endif
    return ModuleOfResources(&module);
}

HINSTANCE moduleInstance = nullptr;

__attribute__((constructor)) void OnLoad() { HvutilEntryPoint(Module(), DLL_PROCESS_ATTACH, nullptr); }

__attribute__((destructor)) void OnUnload() { HvutilEntryPoint(Module(), DLL_PROCESS_DETACH, nullptr); }

}  // namespace

BOOL HvutilEntryPoint(HINSTANCE instance, DWORD reason, void*) {
    moduleInstance = instance;
    if (reason == DLL_PROCESS_ATTACH) HvutilInitialize();  // the result is not needed here
    return 1;
}

HANDLE HvutilInitialize() {
    // Each step goes on after a failure, so that every failing one is told.
    HRSRC found = FindResource(moduleInstance, u"MyFont", u"RT_FONT");
    if (!found) OutputDebugStringW(u"hFontResource is ERROR");
    HGLOBAL loaded = LoadResource(moduleInstance, found);
    if (!loaded) OutputDebugStringW(u"hRes is ERROR");
    const void* bytes = LockResource(loaded);
    if (!bytes) OutputDebugStringW(u"lpFontImage is ERROR");
    DWORD size = SizeofResource(moduleInstance, found);
    DWORD fonts = 0;
    HANDLE registration = AddFontMemResourceEx(bytes, size, nullptr, &fonts);
    if (!registration) OutputDebugStringW(u"hFontResource2 is ERROR");
    if (loaded) FreeResource(loaded);
    return registration;
}

void HvutilTextOut(TBitmap* bitmap, UnicodeString text, int size, TColor color, int mode) {
    if (!bitmap || text.Length() == 0) return;
    TCanvas* canvas = bitmap->Canvas();
    TFont* font = canvas->Font();
    font->SetColor(color);
    font->SetSize(size);
    font->SetStyle(TFontStyles{fsBold});
    font->SetName(kTypefaceFamily);
    if (mode != 3 && size >= 8) {
        UnicodeString probe = UnicodeString::StringOfChar(u'W', text.Length());
        for (int s = size; s >= 8; --s) {
            font->SetSize(s);
            if (bitmap->Width() > canvas->TextWidth(probe) + 8) break;
        }
    }
    TSize extent = canvas->TextExtent(text);
    int x = bitmap->Width() / 2 - extent.cx / 2;
    int y = bitmap->Height() / 2 - extent.cy / 2;
    canvas->TextOut(x, y, text);
}
