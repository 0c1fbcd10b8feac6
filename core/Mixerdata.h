// The mixer data area: the program-wide image of one mixer's parameter
// memory, holding the records of both model families side by side. Only the
// family selected by the model kind is live; the other keeps its defaults.
//
// The HV470 block (system data to second system data) is one contiguous run
// that the mixer data file stores byte for byte.
#pragma once

#include "Gdataram.h"
#include "Mixerdataold.h"

#pragma pack(push, 1)

// 4,572,724 bytes. The default data image has the same layout.
struct MIXER_DATA_AREA {
    uint8_t ModelKind;                                       // 0 model kind (1, 2 or 3) the image was built for
    uint8_t ModelKindPad[3];                                 //   the rest of the model kind word, zero
    GST_CMN_SYSTEM_DATA_FMT SysData;                         // 4
    GST_CMN_CURRENT_DATA_FMT CurData;                        // 377,884
    PATTERN_SLOT PatternData[kPatternSlotCount];             // 398,517
    EQ_LIBRARY LibraryData;                                  // 985,909
    DYN_LIBRARY DspLibrary;                                  // 987,453
    GST_CMN_SYSTEM_DATA_2_FMT SysData2;                      // 987,925
    GST_CMN_SYSTEM_DATA_FMT_HV470 SysDataHv470;              // 2,118,941 start of the HV470 block
    GST_CMN_CURRENT_DATA_FMT_HV470 CurDataHv470;             // 2,133,365
    PATTERN_SLOT_HV470 PatternDataHv470[kPatternSlotCount];  // 2,191,929
    EQ_LIBRARY_HV470 LibraryDataHv470;                       // 4,514,489
    DYN_LIBRARY DspLibraryHv470;                             // 4,517,320
    GST_CMN_SYSTEM_DATA_2_FMT_HV470 SysData2Hv470;           // 4,517,792
};

#pragma pack(pop)

// The HV470 block as the mixer data file stores it.
constexpr size_t kHv470BlockOffset = 2118941;
constexpr size_t kHv470BlockSize = 2453783;

static_assert(sizeof(MIXER_DATA_AREA) == 4572724);
static_assert(sizeof(MIXER_DATA_AREA) == MIXER_DATA_AREA_SIZE, "the area the data store allocates");
static_assert(offsetof(MIXER_DATA_AREA, SysData) == 4);
static_assert(offsetof(MIXER_DATA_AREA, CurData) == 377884);
static_assert(offsetof(MIXER_DATA_AREA, PatternData) == 398517);
static_assert(offsetof(MIXER_DATA_AREA, LibraryData) == 985909);
static_assert(offsetof(MIXER_DATA_AREA, DspLibrary) == 987453);
static_assert(offsetof(MIXER_DATA_AREA, SysData2) == 987925);
static_assert(offsetof(MIXER_DATA_AREA, SysDataHv470) == kHv470BlockOffset);
static_assert(offsetof(MIXER_DATA_AREA, CurDataHv470) == 2133365);
static_assert(offsetof(MIXER_DATA_AREA, PatternDataHv470) == 2191929);
static_assert(offsetof(MIXER_DATA_AREA, LibraryDataHv470) == 4514489);
static_assert(offsetof(MIXER_DATA_AREA, DspLibraryHv470) == 4517320);
static_assert(offsetof(MIXER_DATA_AREA, SysData2Hv470) == 4517792);
static_assert(kHv470BlockOffset + kHv470BlockSize == sizeof(MIXER_DATA_AREA));
