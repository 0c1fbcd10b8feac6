// Pieces shared by the setters of console-wide fields: a field of the open
// family's current data (or of the system data) written by flags and a
// value, and the copy of a name into a fixed field.
//
// Internal to the setter files, next to Setdataengine.h.
#pragma once

#include <cstring>

#include "Setdataengine.h"

namespace setdata {

// Copies `text` into a field of `size` bytes: the field is cleared first,
// then takes the text's bytes up to its end or the field's size, whichever
// comes first. A text as long as the field keeps no terminator; nothing
// outside the field is written and the text is never read past `size`
// bytes. A null text leaves the field empty.
inline void CopyName(char* field, size_t size, const char* text) {
    std::memset(field, 0, size);
    if (text) std::memcpy(field, text, strnlen(text, size));
}

// One console-wide field of the current data (or the system data), stored
// with 0x01, never sent. The accessor of a family that lacks the field is
// null: the setter returns Foreign there before it takes the lock.
struct PlainField {
    void* (*Hv470)() = nullptr;
    void* (*Old)() = nullptr;
    uint8_t Size = 1;            // 1 or 2 bytes
    Range Value470 = kAnyValue;  // else 2
    Range ValueOld = kAnyValue;
    int Foreign = SETTER_NO_MODEL;  // the result on a family without the field
    void (*Repaint)() = nullptr;    // after the store
    bool OnChange = false;          // an equal value is neither stored nor repainted
};

inline int RunPlainField(const PlainField& p, int flags, int value) {
    const THvFamily& family = OpenHvFamily();
    void* (*at)() = TByLayout<void* (*)()>{p.Hv470, p.Old}.Of(family);
    if (!at) return p.Foreign;
    TDataCriticalSection lock(true);
    if (!TByLayout<Range>{p.Value470, p.ValueOld}.Of(family).Holds(value)) return SETTER_RANGE;
    if (!(flags & SETTER_WRITE)) return SETTER_OK;
    BYTE* field = static_cast<BYTE*>(at());
    BYTE bytes[2] = {static_cast<BYTE>(value), static_cast<BYTE>(static_cast<unsigned>(value) >> 8)};
    if (p.OnChange && std::memcmp(field, bytes, p.Size) == 0) return SETTER_OK;
    std::memcpy(field, bytes, p.Size);
    if (p.Repaint) p.Repaint();
    return SETTER_OK;
}

// The field of a current-data record by its path, as a PlainField accessor.
#define CUR470_FIELD(path) [] { return static_cast<void*>(&Cur470().path); }
#define CUROLD_FIELD(path) [] { return static_cast<void*>(&CurOld().path); }
#define SYS470_FIELD(path) [] { return static_cast<void*>(&GetAppData2()->SysDataHv470.path); }

// The catalogue entry of a setter that runs one PlainField. `id` names the
// parameter of a setter that only ever receives it.
constexpr SETTER_DEF PlainSetterDef(const char* name, SetterCall call, const PlainField& p, DWORD id = 0) {
    SETTER_DEF d{name, call};
    d.Id = id;
    d.Sends = false;
    d.Models = BYTE((p.Hv470 ? SETTER_MODEL_HV470 : 0) | (p.Old ? SETTER_MODEL_OLD : 0));
    d.ForeignResult = p.Foreign;
    d.Channel = SetterChannel::None;
    const Range r = p.Hv470 ? p.Value470 : p.ValueOld;
    if (r.Lo != kAnyValue.Lo || r.Hi != kAnyValue.Hi) d.ValueRange = {r.Lo, r.Hi};
    return d;
}

}  // namespace setdata
