// Program-wide small services: texts by id, CRC-32, two text checks and the
// paint trace. The standard error boxes are in Errorbox.h.
#pragma once

#include <cstddef>

#include "System.h"
#include "Windows.h"

// Loads the optional language module "Language.so" from the program's folder
// and stores its handle (null when absent) with SetLanguageModule. Qt's own
// texts of the standard dialogs and message boxes then speak the language of
// the program's own table (Japanese) when its texts come from that table, or
// stay Qt's English with a language module, whose language the program does
// not know; without Qt's translations they stay English.
void LoadLanguageDll();

// The text of `id`: from the language module when one is loaded, else from the
// program's own table. An id the chosen table lacks gives an empty text; there
// is no fall-back from the language module to the program's table.
UnicodeString LoadResStr(int id);

// LoadResStr(id) filled in the manner of printf (%s takes UTF-8). A language
// text whose conversions differ from those of the program's own text for the
// id is shown as it is, unfilled, so a foreign table can never misread the
// arguments.
UnicodeString FormatResStr(int id, ...);
UnicodeString VFormatResStr(int id, va_list args);
// True when both formats take the same arguments in the same order.
bool SameFormatArguments(const char* a, const char* b);

// Standard CRC-32 (that of zlib and IEEE 802.3); 0xFFFFFFFF for a count of 0
// or less, without reading the bytes.
DWORD Crc32(const void* bytes, int count);

// True when every character's code is at most 128; with `strict` also false
// when the text holds '~' or '"'.
bool IsAsciiText(const UnicodeString& text, bool strict);
// A text that converts to a number and holds no '.' gets ".0" appended; any
// other text comes back unchanged.
AnsiString FloatTextWithPoint(const AnsiString& text);

// "%u.%03u ": seconds within the current hour of the local clock and the
// milliseconds; the prefix of every trace line.
void FuncTracerTime(AnsiString& text);
AnsiString FuncTracerTime();

// Writes "<time>name start" to the debugger output when made and
// "<time>name end" when its scope ends. The name must outlive the tracer (a
// string literal). While nothing takes the debugger output, no line is
// built.
class FuncTracer {
public:
    explicit FuncTracer(const char* name) : name_(name ? name : "") {
        if (IsDebugOutputTaken()) Write(" start");
    }
    ~FuncTracer() {
        if (IsDebugOutputTaken()) Write(" end");
    }
    FuncTracer(const FuncTracer&) = delete;
    FuncTracer& operator=(const FuncTracer&) = delete;

private:
    void Write(const char* edge) const;
    const char* name_;
};
