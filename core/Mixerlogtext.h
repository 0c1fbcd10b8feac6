// Texts of the mixer's own operation and error log: one downloaded entry
// becomes one line, "[<seconds>.<milliseconds>s] " and the text of its kind
// with the entry's code and data bytes filled in.
#pragma once

#include <cstdint>

#include "System.h"

#pragma pack(push, 1)
// One entry of the downloaded operation log.
struct MIXER_LOG_ENTRY {
    uint32_t Time;    // milliseconds
    uint32_t Code;    // event code; 0 ends the list
    uint8_t Data[8];  // event data
};
#pragma pack(pop)
static_assert(sizeof(MIXER_LOG_ENTRY) == 16);

// The line of one entry; empty when no text matches its code and data (or
// the text is missing from the language module).
UnicodeString FormatMixerLogText(uint32_t time, uint32_t code, const uint8_t* data);
// The same line in the 8-bit code page.
AnsiString FormatLogParamText(uint32_t time, uint32_t code, const uint8_t* data);

// Fills a template's fields "%<source><offset><count|s><printf rest>" from
// the code (source 0, its four bytes most significant first) or the eight
// data bytes (source 1). A count of 4 reads least significant byte first,
// other counts most significant first; "s" reads a text up to the first zero
// byte, never beyond the source, with each control character shown as '?'.
// Fields that do not read as one are copied as they are.
UnicodeString ExpandLogTemplate(const UnicodeString& tmpl, uint32_t code, const uint8_t* data);

// The string id of the first text whose key matches, 0 when none does.
int FindMixerLogTextId(uint32_t code, const uint8_t* data);
