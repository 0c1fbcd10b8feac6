// The catalogue of the setters: every setter by its name and by the
// parameter ids it sends, callable with one argument record, together with
// what it accepts. It serves the lookup of a setter by parameter id and lets
// a caller walk the whole catalogue.
//
// Each setter family lists its entries next to its setters (a function
// returning its table); the catalogue gathers the families (Setcatalog.cpp).
// A new family adds its table and one line there; the engine stays as it is.
#pragma once

#include <cstddef>
#include <span>

#include "Windows.h"

// The arguments of a setter after the flags and the target, by role. A
// setter reads the members its declaration has, in this order.
struct SETTER_ARGS {
    int Ch = 0;     // the channel (DSP or console), or the first index of a setter without one
    int Index = 0;  // group, band, bus, send, unit ...
    int Value = 0;  // the value (byte, 16-bit or 32-bit as the setter takes it)
    int Extra = 0;  // an argument after the value: band test, reset, switch kind ...
    int Extra2 = 0;
    const char* Text = nullptr;  // names
    const void* Data = nullptr;  // whole records
};

using SetterCall = int (*)(int flags, int target, const SETTER_ARGS& args);

// An accepted argument range; an empty one (Lo > Hi) is not tested.
struct SETTER_ARG_RANGE {
    int Lo = 1;
    int Hi = 0;
    constexpr bool Tested() const { return Lo <= Hi; }
};

// What the channel argument is.
enum class SetterChannel : BYTE { None, Dsp, Console };

// The model families that have a setter.
constexpr BYTE SETTER_MODEL_HV470 = 0x1;
constexpr BYTE SETTER_MODEL_OLD = 0x2;
constexpr BYTE SETTER_MODEL_BOTH = SETTER_MODEL_HV470 | SETTER_MODEL_OLD;

// The targets a setter writes (any other target stores nothing).
constexpr BYTE SETTER_WRITES_CURRENT = 0x1;
constexpr BYTE SETTER_WRITES_PATTERN = 0x2;
constexpr BYTE SETTER_WRITES_EQ_LIBRARY = 0x4;
constexpr BYTE SETTER_WRITES_DYN_LIBRARY = 0x8;

struct SETTER_DEF {
    const char* Name;
    SetterCall Call;
    // The parameter id of what it sets (0: a PC-side value without one), or
    // the ids of an indexed parameter by index. Where several setters share
    // an id, the one listed first is the one a mixer notice of that id goes to.
    DWORD Id = 0;
    const DWORD* Ids = nullptr;
    int IdCount = 0;
    bool Sends = true;  // false: the id is only ever received, never sent
    BYTE Models = SETTER_MODEL_HV470;
    int ForeignResult = 1;  // the result on a family that lacks it
    BYTE Targets = SETTER_WRITES_CURRENT;
    SetterChannel Channel = SetterChannel::Dsp;
    SETTER_ARG_RANGE ChRange;     // accepted channels (else 2)
    SETTER_ARG_RANGE IndexRange;  // accepted indexes (else 2)
    SETTER_ARG_RANGE ValueRange;  // accepted values (else 2)

    // The id of an index (0 when the setter sends none for it).
    DWORD IdOf(int index) const {
        if (Ids) return (index >= 0 && index < IdCount) ? Ids[index] : 0;
        return Id;
    }
};

// Every setter of the catalogue, family by family.
std::span<const SETTER_DEF* const> GetSetterCatalog();
// The setter listed first for a parameter id, with the index that sends it;
// null when no setter sends the id.
const SETTER_DEF* FindSetterByParamId(DWORD id, int* index = nullptr);
const SETTER_DEF* FindSetterByName(const char* name);

// The families' tables (one per setter file).
std::span<const SETTER_DEF> FaderSetterDefs();
std::span<const SETTER_DEF> GroupSetterDefs();
std::span<const SETTER_DEF> DynamicsSetterDefs();
std::span<const SETTER_DEF> EqSetterDefs();
std::span<const SETTER_DEF> MuteSetterDefs();
std::span<const SETTER_DEF> AssignSetterDefs();
std::span<const SETTER_DEF> SendSetterDefs();
std::span<const SETTER_DEF> SourceSetterDefs();
std::span<const SETTER_DEF> LinkSetterDefs();
std::span<const SETTER_DEF> OptionSetterDefs();
std::span<const SETTER_DEF> MonitorSetterDefs();
std::span<const SETTER_DEF> SystemSetterDefs();
std::span<const SETTER_DEF> PatchSetterDefs();
std::span<const SETTER_DEF> PageSetterDefs();
