/*
 * Looks up texts by id and fills them with arguments, and adds a checksum, text checks and trace
 * lines. LoadLanguageDll has to run before the first lookup that should see the language module,
 * because LoadResStr picks its table from the stored handle each time. Formatting goes through
 * VFormatResStr, which reduces a format to a string of argument kinds and calls vprintf only when
 * that string is acceptable.
 */
#include "Hvcommon.h"

#include <QDateTime>

#include <zlib.h>

#include <cstdarg>
#include <string>

#include "Dialogs.h"
#include "Gdataram.h"
#include "Library.h"
#include "StringTable.h"
#include "SysUtils.h"

namespace {

// One character per argument a format consumes: i int, l long, L long long,
// d double, D long double, p pointer, s string pointer, w wide string, n the
// forbidden %n. Empty when the format has no conversions.
std::string ArgumentKinds(const char* f) {
    // Flags, width and precision digits leave no trace in the result, but a '*' adds an int of its
    // own ahead of the value. So "%-5.*lld" gives "iL", and "%5d" and "%d" compare equal.
    std::string kinds;
    if (!f) return kinds;
    for (const char* p = f; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p && std::string_view("-+ #0'").find(*p) != std::string_view::npos) ++p;
        if (*p == '*') {
            kinds += 'i';
            ++p;
        }
        while (*p >= '0' && *p <= '9') ++p;
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                kinds += 'i';
                ++p;
            }
            while (*p >= '0' && *p <= '9') ++p;
        }
        int longs = 0;
        bool bigDouble = false;
        while (*p && std::string_view("hlLqjzt").find(*p) != std::string_view::npos) {
            // An 'h' is skipped because short and char arguments are promoted to int. The size
            // letters z, j, t and q count as one long each, so "%zu" gives 'l' just as "%ld" does.
            if (*p == 'l' || *p == 'q' || *p == 'j' || *p == 'z' || *p == 't') ++longs;
            if (*p == 'L') bigDouble = true;
            ++p;
        }
        switch (*p) {
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X':
            case 'o':
            case 'c': kinds += longs == 0 ? 'i' : longs == 1 ? 'l' : 'L'; break;
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
            case 'a':
            case 'A': kinds += bigDouble ? 'D' : 'd'; break;
            case 's': kinds += longs ? 'w' : 's'; break;
            case 'p': kinds += 'p'; break;
            case 'n': kinds += 'n'; break;
            // The text ended inside a conversion. Returning here keeps the loop's increment from
            // stepping past the terminator.
            case '\0': return kinds + '?';
            default: kinds += '?'; break;
        }
        if (!*p) break;
    }
    return kinds;
}

}  // namespace

void LoadLanguageDll() {
    UnicodeString program = UnicodeString(GetProgramPath());
    UnicodeString path = ExtractFilePath(program) + "Language.so";
    // With no program path the file name would stand without a folder, so no load is tried and the
    // handle becomes null.
    SetLanguageModule(program.IsEmpty() ? nullptr : LoadLibrary(path.ToUtf8().c_str()));
    SetStandardTextsLanguage(GetLanguageModule() ? UnicodeString() : UnicodeString(kProgramStringTableLanguage));
}

UnicodeString LoadResStr(int id) {
    if (HMODULE module = GetLanguageModule()) {
        const TStringResources* table = ModuleStringResources(module);
        return table ? table->Get(id) : UnicodeString();
    }
    return ProgramStringTable().Get(id);
}

bool SameFormatArguments(const char* a, const char* b) {
    std::string ka = ArgumentKinds(a);
    // A %n or an unrecognised conversion makes the result false even for two identical formats.
    return ka == ArgumentKinds(b) && ka.find_first_of("n?") == std::string::npos;
}

UnicodeString VFormatResStr(int id, va_list args) {
    UnicodeString text = LoadResStr(id);
    std::string format = text.ToUtf8();
    if (GetLanguageModule() && !SameFormatArguments(format.c_str(), ProgramStringTable().Get(id).ToUtf8().c_str()))
        return text;
    // This also covers the program's own texts, which the comparison above does not look at when
    // no module is loaded.
    if (ArgumentKinds(format.c_str()).find_first_of("n?") != std::string::npos) return text;
    UnicodeString out;
    out.vprintf(format.c_str(), args);
    return out;
}

UnicodeString FormatResStr(int id, ...) {
    va_list args;
    va_start(args, id);
    UnicodeString out = VFormatResStr(id, args);
    va_end(args);
    return out;
}

DWORD Crc32(const void* bytes, int count) {
    // A negative count would turn into a huge length in the cast to uInt below.
    if (count <= 0 || !bytes) return 0xFFFFFFFFu;
    return static_cast<DWORD>(crc32(0L, static_cast<const Bytef*>(bytes), static_cast<uInt>(count)));
}

bool IsAsciiText(const UnicodeString& text, bool strict) {
    for (int i = 1; i <= text.Length(); ++i) {
        char16_t c = text[i];
        if (c > 128) return false;
        if (strict && (c == u'~' || c == u'"')) return false;
    }
    return true;
}

AnsiString FloatTextWithPoint(const AnsiString& text) {
    double value;
    if (TryStrToFloat(UnicodeString(text), value) && text.Pos(".") == 0) return text + AnsiString(".0");
    return text;
}

void FuncTracerTime(AnsiString& text) {
    QTime now = QTime::currentTime();
    // At 14:05:07.042 this gives "307.042 ", from 5 * 60 + 7 seconds.
    text.sprintf("%u.%03u ", static_cast<unsigned>(now.minute() * 60 + now.second()),
                 static_cast<unsigned>(now.msec()));
}

AnsiString FuncTracerTime() {
    AnsiString text;
    FuncTracerTime(text);
    return text;
}

void FuncTracer::Write(const char* edge) const {
    AnsiString line = FuncTracerTime();
    line += name_;
    line += edge;
    OutputDebugString(line.c_str());
}
