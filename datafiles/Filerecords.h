// The byte layouts of the record files: the mixer data file and the pattern
// and DSP export files, each a FILE_HEAD followed by its body.
#pragma once

#include <cstddef>

#include "Appcfg.h"
#include "Fileiocommon.h"
#include "Mixerdata.h"

#pragma pack(push, 1)

// ".vmx": a whole HV470 data image with the parts of the settings record that
// belong to it. The body is enciphered; the laid-out body runs one byte past
// the body length, into the round-up to 16 bytes.
struct FILE_MIXER_HV470 {
    FILE_HEAD Head;
    BYTE Hv470Block[kHv470BlockSize];  // system data .. second system data
    BYTE Reserved0;
    BYTE MixerNo;  // the registered mixer the data belongs to
    BYTE Reserved1[3];
    DEVICE_REGIST_DATA MixerRegist;
    BYTE Reserved2[720];
    char ProjectName[128];
    char ProjectDate[16];
    char ProjectComment[2000];
    GLOBAL_DAT_DATA GlobalDat;        // never read back
    DEVICE_REGIST_DATA ExtDevice[8];  // full form only
    EXT_COMMAND_DATA ExtCommand[16];  // full form only
};

// ".ptn" (one pattern) and ".pal" (all 32): plain. All 32 slots are always
// present; the flags say which of them the export is about.
struct FILE_EXPORT_PATTERN_HV470 {
    FILE_HEAD Head;
    BYTE Present[kPatternSlotCount];
    PATTERN_SLOT_HV470 Slot[kPatternSlotCount];
};

// ".eql" and ".dyn": one channel's DSP record, plain.
struct FILE_EXPORT_DSP_HV470 {
    FILE_HEAD Head;
    WORD ChNo;  // console channel the record was taken from
    GST_CMN_DSPCTL_DSP_INFO_HV470 Dsp;
    BYTE Reserved;
};

#pragma pack(pop)

// Body offsets are file offsets minus the header.
constexpr size_t MixerBodyOffset(size_t fileOffset) { return fileOffset - FILE_HEAD_SIZE; }
static_assert(MixerBodyOffset(offsetof(FILE_MIXER_HV470, MixerNo)) == 2453784);
static_assert(MixerBodyOffset(offsetof(FILE_MIXER_HV470, MixerRegist)) == 2453788);
static_assert(MixerBodyOffset(offsetof(FILE_MIXER_HV470, ProjectName)) == 2454688);
static_assert(MixerBodyOffset(offsetof(FILE_MIXER_HV470, GlobalDat)) == 2456832);
static_assert(MixerBodyOffset(offsetof(FILE_MIXER_HV470, ExtDevice)) == 2456896);
static_assert(MixerBodyOffset(offsetof(FILE_MIXER_HV470, ExtCommand)) == 2458336);
static_assert(sizeof(FILE_MIXER_HV470) == 2459472);
static_assert(sizeof(FILE_EXPORT_PATTERN_HV470) == 2322688);
static_assert(offsetof(FILE_EXPORT_PATTERN_HV470, Slot) == 128);
static_assert(sizeof(FILE_EXPORT_DSP_HV470) == 568);
static_assert(offsetof(FILE_EXPORT_DSP_HV470, Dsp) == 98);

// Plain body lengths written in the headers.
constexpr DWORD MIXER_FILE_BODY_LENGTH = 2459375;
constexpr DWORD MIXER_FILE_SHORT_BODY_LENGTH = 2456895;  // earlier versions: no device and command tables
constexpr DWORD PATTERN_EXPORT_BODY_LENGTH = 2322592;
constexpr DWORD DSP_EXPORT_BODY_LENGTH = 472;
static_assert(FILE_HEAD_SIZE + RaiseTo16(MIXER_FILE_BODY_LENGTH) == sizeof(FILE_MIXER_HV470));
static_assert(MIXER_FILE_SHORT_BODY_LENGTH == MIXER_FILE_BODY_LENGTH - 1440 - 1040);
static_assert(FILE_HEAD_SIZE + PATTERN_EXPORT_BODY_LENGTH == sizeof(FILE_EXPORT_PATTERN_HV470));
static_assert(FILE_HEAD_SIZE + DSP_EXPORT_BODY_LENGTH == sizeof(FILE_EXPORT_DSP_HV470));

// The pattern selection meaning all 32 patterns.
constexpr int PATTERN_ALL = 32;
