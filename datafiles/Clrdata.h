// Clears and defaults: parts of the data image put back to the factory
// defaults of the default data image (GetDefaultDataArea), which the data
// store keeps beside the live image.
//
// The data clear (all data, areas of the current data, ranges of pattern
// memories and library entries), the reset of one channel, the strip popups'
// block defaults with their enable tests, the clear of one pattern memory or
// library entry, a whole default image, the partial clears and the utility
// (system) defaults. Online, the cleared data reaches the mixer by one
// remote synchronisation after the local change (Modechg.h), or through the
// setters themselves where a Part says so. Every operation writes under a
// writing data scope. The PFL clear is the setter ClearPflAll (Setdata.h).
#pragma once

#include "Mixerdata.h"
#include "Windows.h"

#pragma pack(push, 1)

// What the data clear dialog asks for; each field 0 or 1 unless noted.
struct CLEAR_DATA_REQUEST {
    INT All;      // clear all data
    INT Current;  // clear the areas below
    INT AreaInput;
    INT AreaBus;
    INT AreaMatrix;
    INT AreaOutput;
    INT AreaOsc;
    INT AreaAnnounce;
    INT AreaAir;
    INT Unused[2];
    INT AreaMonitor;
    INT AreaReverb;
    INT AreaMuteGroup;
    INT AreaFaderGroup;
    INT AreaNamesLabels;  // "チャンネル名称/ラベル"
    INT AreaNames;        // "チャンネル名称"
    INT AreaUtility;
    INT Patterns;      // clear patterns PatternFirst..PatternLast
    INT EqLibrary;     // clear EQ library entries EqFirst..EqLast
    INT DynLibrary;    // clear dynamics library entries DynFirst..DynLast
    INT PatternFirst;  // 0..31
    INT PatternLast;
    INT EqFirst;  // 0..15
    INT EqLast;
    INT DynFirst;  // 0..15
    INT DynLast;
};
static_assert(sizeof(CLEAR_DATA_REQUEST) == 27 * 4);
// The name the clear dialog knows the request by.
using DATA_CLEAR_REQUEST = CLEAR_DATA_REQUEST;

#pragma pack(pop)

// Results of the clears.
constexpr int CLEAR_OK = 0;
constexpr int CLEAR_NOTHING_TO_SEND = 1;  // online, but no data kind was cleared
constexpr int CLEAR_BAD_REQUEST = 2;
constexpr int CLEAR_SEND_FAILED = 3;  // cleared here, the transfer request failed

// The data clear, under one writing data scope including the transfer
// request. A marked range outside its bounds refuses the whole request with
// 2 before anything is cleared or logged. A first entry above the last clears
// nothing of that range and is accepted.
int ClearData(int flags, const CLEAR_DATA_REQUEST& request);

// Resets console channel `ch` (and its stereo partner) to the defaults,
// written only; online (flags with 0x02) followed by a synchronisation of the
// current data. 0; 2 for a channel out of range; a reset's non-zero result;
// 1 when the transfer request failed.
int ClearChToDefault(int flags, int ch);

// The strip popups' block defaults of one channel (the main window takes an
// undo snapshot first). See each result in the source; 0 means done.
int SetChDefaultAll(int flags, int ch);
int SetChDefaultFltEq(int flags, int ch);
int SetChDefaultDyn(int flags, int ch);
int SetChDefaultMix(int flags, int ch);
int SetChDefaultMtrs(int flags, int ch);
int SetChDefaultMtrx(int flags, int ch);
int SetChDefaultOutput(int flags, int ch);
// Their enable tests, by console channel and model kind.
bool CanDefaultFltEq(int ch, int modelKind);
bool CanDefaultDyn(int ch, int modelKind);
bool CanDefaultMix(int ch, int modelKind);
bool CanDefaultMtrs(int ch, int modelKind);
bool CanDefaultMtrx(int ch, int modelKind);
bool CanDefaultOutput(int ch, int modelKind);

// One pattern memory (0..31) or library entry (0..15 in the low byte of
// `entry`) back to its default; with `log` non-zero an event is written.
// Online followed by a synchronisation of that pattern or library.
// 0; 2 out of range; 3 the transfer request failed.
int ClearPattern(int flags, int pattern, int log);
int ClearEqLibrary(int flags, int entry, int log);
int ClearDynLibrary(int flags, int entry, int log);

// The whole default image into `dst` (HV470: keeping dst's connect-response
// bytes, and with the default external commands in the settings record).
void MakeDefaultData(MIXER_DATA_AREA* dst);
// MakeDefaultData of the live image.
void SetDefaultData();

// Partial clears of the open family, written only.
void ClearMonitorData();
void ClearReverbData();
void ClearMuteGroupData();
void ClearFaderGroupData();
void ClearChNames();
void ClearChLabels();
// The utility (system) settings back to their defaults, and the default
// external commands (entry numbers 0).
void SetUtilityDefault();

// The label of one channel (type as ChIndexToTypeNo gives it, number from
// 1) back to its default text; another type or number does nothing.
void ClearMtxLabel(int type, int number);
