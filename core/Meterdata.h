// The meter area: level meters, AEC meters, the remote units' fader-unit
// state, the D-NOTCH detection status and the console's firmware version.
// None of it is part of the mixer's parameter memory or of any file; it is
// filled from the mixer's distributions while connected.
#pragma once

#include "Dspctl.h"
#include "Gdataram.h"

#pragma pack(push, 1)

// D-NOTCH detection data of one notch filter. A channel has four in a row.
struct GST_CMN_D_NOTCH_DATA_INFO_HV470 {  // 16 bytes
    uint8_t DNotchState;                  // 2 detected, 3 none (0 before any status)
    uint8_t Reserved1[3];
    int32_t Value[3];  // the detected values (stored in the order b, c, a)
};
struct GST_CMN_D_NOTCH_DATA_INFO {  // 4 bytes, older family
    uint8_t DNotchState;
    uint8_t Reserved1[3];
};

// Level meter of one DSP channel.
struct METER_CH_ENTRY_HV470 {  // 12 bytes
    int32_t Level;             // -70..+20
    int32_t Dyn1;              // -255..0
    int32_t Dyn2;              // -40..0
};
struct METER_CH_ENTRY {  // 6 bytes, older family
    uint16_t Level[3];
};

// One remote unit in the fader-unit state.
struct FADER_UNIT_ENTRY {  // 8 bytes
    uint32_t Connected;    // non-zero while the unit is connected
    uint8_t Reserved4[3];
    uint8_t AuthState;  // authentication state
};

// The body of distribution 0x3080 as received.
struct FADER_UNIT_STATE {  // 68 bytes
    uint32_t Head;
    FADER_UNIT_ENTRY Unit[8];  // remote units 1..8
};

// HV470 meter record, 4,452 bytes.
struct GST_PKT_METER_DISTRIBUTION_FMT_HV470 {
    uint8_t MeterHead;  // 0 byte 0 of the last meter body
    uint8_t Reserved1[3];
    METER_CH_ENTRY_HV470 ChMeter[96];  // 4 per DSP channel
    uint8_t Reserved1156[24];
    GST_CMN_D_NOTCH_DATA_INFO_HV470 DNotchData[48][4];  // 1,180 INPUT 1-48, four notches each
    int32_t TbOscLevel;                                 // 4,252 -70..+24
    int32_t AecMeterGrp[8][4];                          // 4,256 AEC i: four values -48..+20
    FADER_UNIT_STATE FaderUnitState;                    // 4,384
};

// Older meter record, 1,148 bytes; no operation of this system fills its
// level fields.
struct GST_PKT_METER_DISTRIBUTION_FMT {
    uint8_t MeterHead;
    uint8_t Reserved1[3];
    METER_CH_ENTRY ChMeter[96];  // 4 per DSP channel
    uint8_t Reserved580[24];
    GST_CMN_D_NOTCH_DATA_INFO DNotchData[32][4];  // 604 input channel ch, four notches each
    uint8_t ConsoleVersion[32];                   // 1,116 console version block of this family
};

// 7,104 bytes.
struct METER_DATA_AREA {
    GST_PKT_METER_DISTRIBUTION_FMT MeterData;             // 0
    uint32_t MeterFlag;                                   // 1,148 written by SetMeterActive
    GST_PKT_METER_DISTRIBUTION_FMT_HV470 MeterDataHv470;  // 1,152
    uint8_t ConsoleVersionHv470[32];                      // 5,604 as the firmware-version answer carries it
    uint8_t ChFlag[86];                                   // 5,636 per console channel 0/1
    uint8_t Reserved5722[1382];
};

#pragma pack(pop)

static_assert(sizeof(GST_CMN_D_NOTCH_DATA_INFO_HV470) == 16);
static_assert(sizeof(GST_CMN_D_NOTCH_DATA_INFO) == 4);
static_assert(sizeof(METER_CH_ENTRY_HV470) == 12);
static_assert(sizeof(METER_CH_ENTRY) == 6);
static_assert(sizeof(FADER_UNIT_ENTRY) == 8);
static_assert(offsetof(FADER_UNIT_ENTRY, AuthState) == 7);
static_assert(sizeof(FADER_UNIT_STATE) == 68);

static_assert(sizeof(GST_PKT_METER_DISTRIBUTION_FMT_HV470) == 4452);
static_assert(offsetof(GST_PKT_METER_DISTRIBUTION_FMT_HV470, ChMeter) == 4);
static_assert(offsetof(GST_PKT_METER_DISTRIBUTION_FMT_HV470, Reserved1156) == 1156);
static_assert(offsetof(GST_PKT_METER_DISTRIBUTION_FMT_HV470, DNotchData) == 1180);
static_assert(offsetof(GST_PKT_METER_DISTRIBUTION_FMT_HV470, TbOscLevel) == 4252);
static_assert(offsetof(GST_PKT_METER_DISTRIBUTION_FMT_HV470, AecMeterGrp) == 4256);
static_assert(offsetof(GST_PKT_METER_DISTRIBUTION_FMT_HV470, FaderUnitState) == 4384);

static_assert(sizeof(GST_PKT_METER_DISTRIBUTION_FMT) == 1148);
static_assert(offsetof(GST_PKT_METER_DISTRIBUTION_FMT, DNotchData) == 604);
static_assert(offsetof(GST_PKT_METER_DISTRIBUTION_FMT, ConsoleVersion) == 1116);

static_assert(sizeof(METER_DATA_AREA) == 7104);
static_assert(sizeof(METER_DATA_AREA) == METER_DATA_AREA_SIZE, "the area the data store allocates");
static_assert(offsetof(METER_DATA_AREA, MeterFlag) == 1148);
static_assert(offsetof(METER_DATA_AREA, MeterDataHv470) == 1152);
static_assert(offsetof(METER_DATA_AREA, ConsoleVersionHv470) == 5604);
static_assert(offsetof(METER_DATA_AREA, ChFlag) == 5636);
static_assert(offsetof(METER_DATA_AREA, Reserved5722) == 5722);
