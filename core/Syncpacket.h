// The HV470 mixer's synchronisation wire records: its own forms of the system
// data, the current data and one pattern memory. They travel after the
// 24-byte common body head of their packets, both ways, and each ends in a
// CRC-32 of every byte before it.
//
// They are not copies of the PC's records: selected fields are re-packed,
// most levels as one byte, names as fixed byte counts without a terminator of
// their own, channels in the wire's own codes. Multi-byte fields are
// little-endian as built; the packet layer swaps only the trailing CRC-32.
// Offsets in comments are from the start of the record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Gdataram.h"
#include "Hvcommon.h"
#include "Windows.h"

#pragma pack(push, 1)

// ---------------------------------------------------------------------------
// Entries shared by the channel blocks
// ---------------------------------------------------------------------------

// One parametric EQ band, 8 bytes.
struct WIRE_EQ_BAND {
    int16_t Freq;
    int16_t Gain;
    uint8_t Q;
    uint8_t Sw;  // the band's bit of EqBandSw, 0/1
    uint8_t Zero6[2];
};

// The sends of one channel to one destination pair p (destinations 2p+1 and
// 2p+2), 8 bytes.
struct WIRE_SEND_PAIR {
    uint8_t OddSw;  // bit 2p of the send mask
    uint8_t OddLevel;
    uint8_t EvenSw;  // bit 2p+1
    uint8_t EvenLevel;
    uint8_t Pan;
    uint8_t Zero5[3];
};

// INPUT 1-32, 220 bytes per console channel 0..31.
struct WIRE_INPUT_BLOCK {
    char ChName[6];       // 0
    uint8_t Link;         // 6
    uint8_t Phantom;      // 7
    char ChEditName[17];  // 8
    uint8_t GaIns;        // 25
    uint8_t GaGain;       // 26
    uint8_t Phase;        // 27
    uint8_t FaderLevel;   // 28
    uint8_t ChOn;         // 29
    uint8_t ChOptManuSw;  // 30
    uint8_t Zero31;
    uint8_t Const244;  // 32 always 244 from the PC
    uint8_t HpfFreq;   // 33
    uint8_t HpfSw;     // 34
    uint8_t Zero35;
    uint8_t DynGateSw;  // 36
    uint8_t DynGateTh;
    uint8_t DynGateAtt;
    uint8_t DynGateRls;
    uint8_t DynCompSw;  // 40
    uint8_t DynCompTh;
    uint8_t DynCompRatio;
    uint8_t DynCompAtt;
    uint8_t DynCompRls;
    uint8_t DynCompGain;  // 45
    uint8_t Zero46[2];
    uint8_t EqSw;  // 48
    uint8_t Zero49[3];
    WIRE_EQ_BAND EqBand[4];  // 52
    uint8_t DlySw;           // 84
    uint8_t Zero85;
    uint16_t DlyTime;  // 86 delay time / 100
    uint8_t DnotchSw;  // 88
    uint8_t Zero89[3];
    WIRE_SEND_PAIR BusSend[8];  // 92
    WIRE_SEND_PAIR MtxSend[8];  // 156
};

// BUS 1-16, 96 bytes per console channel 48..63.
struct WIRE_BUS_BLOCK {
    char ChName[6];       // 0
    uint8_t Phantom;      // 6
    uint8_t GaIns;        // 7
    char ChEditName[17];  // 8
    uint8_t GaGain;       // 25
    uint8_t Link;         // 26
    uint8_t FaderLevel;   // 27
    uint8_t ChOn;         // 28
    uint8_t ChOptManuSw;  // 29
    uint8_t Zero30[2];
    WIRE_SEND_PAIR MtxSend[8];  // 32
};

// MATRIX 1-16, 192 bytes per console channel 67..82.
struct WIRE_MATRIX_BLOCK {
    char ChName[6];           // 0
    uint8_t Phantom;          // 6
    uint8_t GaIns;            // 7
    char ChEditName[17];      // 8
    uint8_t XoverHpfSw;       // 25 bit 12 of EqBandSw
    uint8_t XoverLpfSw;       // 26 bit 13 of EqBandSw
    uint8_t GaGain;           // 27
    uint8_t Link;             // 28
    uint8_t FaderLevel;       // 29
    uint8_t FaderGrpState;    // 30
    uint8_t PnotchSw;         // 31
    uint8_t MuteGrp[4];       // 32
    uint8_t FaderGrpFlag[4];  // 36 one flag per fader group
    int16_t XoverHpfFreq;     // 40
    int16_t XoverLpfFreq;     // 42
    uint8_t ChOn;             // 44
    uint8_t GrpMuteState;     // 45
    uint8_t HpfCode;          // 46 filter code of HpfTypeEx/HpfType
    uint8_t LpfCode;          // 47 filter code of LpfTypeEx/LpfType
    uint8_t ChOptManuSw;      // 48
    uint8_t Zero49[3];
    uint8_t DynCompSw;  // 52
    uint8_t DynCompTh;
    uint8_t DynCompRatio;
    uint8_t DynCompAtt;
    uint8_t DynCompRls;
    uint8_t DynCompGain;  // 57
    uint8_t Zero58[2];
    uint8_t EqSw;  // 60
    uint8_t Zero61[3];
    WIRE_EQ_BAND EqBand[12];  // 64
    uint8_t Zero160[32];
};

struct WIRE_PORT {  // head-amp port, 4 bytes
    uint8_t Phantom;
    uint8_t GaIns;
    uint8_t Zero2[2];
};

struct WIRE_PARAM_PATCH {  // 4 bytes
    uint8_t Source;
    uint8_t Zero1;
    uint16_t Value;  // Value / 100
};

struct WIRE_AEC_1 {  // 8 bytes per AEC unit
    uint8_t AecInLevel;
    uint8_t AecRefLevel;
    uint8_t AecAuto;
    uint8_t AecEq;
    uint8_t AecThru;
    uint8_t AecSw;
    uint8_t Zero6[2];
};

struct WIRE_AEC_2 {  // 4 bytes per AEC unit
    uint8_t AecRedu;
    uint8_t DnrSw;
    uint8_t Zero2[2];
};

struct WIRE_AEC_3 {  // 4 bytes per AEC unit
    uint8_t AgcSw;
    uint8_t Zero1[3];
};

// Bytes 0..23 of the current data and pattern records.
struct WIRE_RECORD_HEAD {
    uint32_t HeaderWord[2];    // 0
    uint8_t MuteGrpMaster[4];  // 8
    uint8_t CurPatternNo;      // 12 + 1, 255 travels as 0
    uint8_t ToolLock;          // 13
    uint8_t Zero14[10];
};

// Bytes 24..12,575 of the current data record; the pattern record carries the
// same part at the same place.
struct WIRE_CHANNEL_PART {
    WIRE_INPUT_BLOCK Input[32];    // 24
    WIRE_BUS_BLOCK Bus[16];        // 7,064
    WIRE_MATRIX_BLOCK Matrix[16];  // 8,600
    uint8_t TbOscManuSw;           // 11,672
    uint8_t Zero11673[3];
    uint8_t OscSel;    // 11,676
    uint8_t OscLevel;  // 11,677
    uint8_t Zero11678[2];
    WIRE_SEND_PAIR TbOscBusSend[8];   // 11,680
    WIRE_SEND_PAIR TbOscMtxSend[8];   // 11,744
    WIRE_PORT Port[8];                // 11,808
    WIRE_PARAM_PATCH ParamPatch[30];  // 11,840
    uint8_t ParamPatchSel[29];        // 11,960
    uint8_t Zero11989[3];
    WIRE_AEC_1 Aec1[8];         // 11,992
    WIRE_AEC_2 Aec2[8];         // 12,056
    WIRE_AEC_3 Aec3[8];         // 12,088
    uint8_t InputPatch[32];     // 12,120
    uint8_t BusInputPatch[16];  // 12,152
    uint8_t MtxInputPatch[16];  // 12,168
    uint8_t OutputPatch[30];    // 12,184 output patch codes
    uint8_t Zero12214[2];
    char PatternName[32][9];  // 12,216
    char FaderGrpName[4][9];  // 12,504
    char MuteGrpName[4][9];   // 12,540
};

// ---------------------------------------------------------------------------
// Blocks of the system record (also carried by the pattern record)
// ---------------------------------------------------------------------------

// The eleven settings of system record bytes 8..18.
struct WIRE_SYS_SETTINGS {
    uint8_t LevelPeakHold;
    uint8_t ManualItemSel;
    uint8_t LcdDelayUnit;
    uint8_t BackLightAuto;
    uint8_t StartPatternMem;
    uint8_t ReadFaderValue;
    uint8_t SysSetting63;
    uint8_t SlotCard;
    uint8_t InputPairMode;
    uint8_t SysBusPairMode;
    uint8_t SysMatrixPairMode;
};

struct WIRE_UNIT_KEY {   // 40 bytes
    char Label[33];      // KEY_ASSIGN_RECORD bytes 4..36
    uint8_t Code3;       // KEY_ASSIGN_RECORD byte 3
    uint8_t Code012[3];  // KEY_ASSIGN_RECORD bytes 0..2
    uint8_t Zero37[3];
};

// Remote operation unit, 396 bytes.
struct WIRE_UNIT_BLOCK {
    uint8_t FaderCh[14];  // 0 wire channel codes
    uint8_t Zero14[2];
    char Name[17];  // 16
    uint8_t Zero33[3];
    uint32_t IpAddr;       // 36 a.b.c.d as a x 2^24 + b x 2^16 + c x 2^8 + d
    uint8_t Password[32];  // 40
    uint16_t Port;         // 72
    uint8_t Zero74[2];
    WIRE_UNIT_KEY Key[8];  // 76
};

struct WIRE_CUSTOM_LAYER {  // 28 bytes
    uint8_t Ch[16];         // wire channel codes
    char Name[9];
    uint8_t Zero25[3];
};

struct WIRE_AEC_SOURCE {  // 4 bytes
    uint8_t Input;        // AEC source code
    uint8_t Ref;          // 0 REF1, 1 REF2
    uint8_t Zero2[2];
};

struct WIRE_CONTACT {  // 4 bytes
    uint8_t Function;
    uint8_t Setting;
    uint8_t Zero2[2];
};

// System record bytes 3,188..3,351.
struct WIRE_SYS_ASSIGN_BLOCK {
    WIRE_CUSTOM_LAYER CustomLayer[2];  // 3,188
    uint8_t MixAssignPrePost[16];      // 3,244
    uint8_t DnotchUnit[16];            // 3,260 DnotchAssign + 1, 255 travels as 0
    uint8_t MtxEqMode[16];             // 3,276
    uint8_t AutoMixerCh1[8];           // 3,292 + 1, 255 travels as 0
    uint8_t AutoMixerSel1;             // 3,300
    uint8_t Zero3301[3];
    uint8_t AutoMixerCh2[8];  // 3,304
    uint8_t AutoMixerSel2;    // 3,312
    uint8_t Zero3313[3];
    uint8_t AecRef1Src;  // 3,316 AEC source code
    uint8_t AecRef2Src;  // 3,317
    uint8_t Zero3318[2];
    WIRE_AEC_SOURCE Aec[8];  // 3,320
};

struct WIRE_EXT_DEVICE {  // 60 bytes
    char Name[17];
    uint8_t Zero17[3];
    uint8_t Password[33];  // 20 the PJLink password block
    uint8_t PjLink;        // 53
    uint16_t Port;         // 54
    uint32_t IpAddr;       // 56 first octet in the top byte
};

struct WIRE_EXT_COMMAND {  // 36 bytes
    char Command[16];
    char Name[17];  // 16 the command's label
    uint8_t Zero33[3];
};

// ---------------------------------------------------------------------------
// The three records
// ---------------------------------------------------------------------------

struct SYSDATA_PACKET_HV470 {    // 4,444 bytes
    uint8_t SysHeader[8];        // 0 zero from the PC
    WIRE_SYS_SETTINGS Settings;  // 8
    uint8_t Zero19;
    WIRE_UNIT_BLOCK Unit[8];          // 20
    WIRE_SYS_ASSIGN_BLOCK Assign;     // 3,188
    WIRE_CONTACT ConInput[4];         // 3,352
    WIRE_CONTACT ConOutput[4];        // 3,368
    WIRE_EXT_DEVICE ExtDevice[8];     // 3,384
    WIRE_EXT_COMMAND ExtCommand[16];  // 3,864
    uint32_t Crc;                     // 4,440
};

struct CURDATA_PACKET_HV470 {  // 12,580 bytes
    WIRE_RECORD_HEAD Head;     // 0
    WIRE_CHANNEL_PART Ch;      // 24
    uint32_t Crc;              // 12,576
};

struct PATTERN_PACKET_HV470 {    // 15,924 bytes
    WIRE_RECORD_HEAD Head;       // 0
    WIRE_CHANNEL_PART Ch;        // 24
    WIRE_UNIT_BLOCK Unit[8];     // 12,576
    WIRE_SYS_SETTINGS Settings;  // 15,744
    uint8_t Zero15755;
    WIRE_SYS_ASSIGN_BLOCK Assign;  // 15,756
    uint32_t Crc;                  // 15,920
};

#pragma pack(pop)

// ---------------------------------------------------------------------------
// Builders
// ---------------------------------------------------------------------------

// Each fills its whole record from the data image (the system record also
// from the application settings record), ends it with the CRC-32 of every
// byte before the CRC field and returns that value. Bytes that carry nothing
// are zero, so one image always builds the same record. They take no lock:
// the caller holds a data scope.
DWORD BuildSysDataPacket(SYSDATA_PACKET_HV470* record);
DWORD BuildCurDataPacket(CURDATA_PACKET_HV470* record);
// Slot 0..31; any other slot builds nothing and returns 0.
DWORD BuildPatternPacket(int slot, PATTERN_PACKET_HV470* record);

// The CRC-32 of every byte of a record before its CRC field.
template <class Record>
DWORD WireRecordCrc(const Record& record) {
    return Crc32(&record, static_cast<int>(offsetof(Record, Crc)));
}

// ---------------------------------------------------------------------------
// Code conversions of the records
// ---------------------------------------------------------------------------

// A value that travels + 1, with 255 ("none") travelling as 0.
constexpr uint8_t ToWirePlusOne(uint8_t v) { return v == 255 ? 0 : static_cast<uint8_t>(v + 1); }
// Its way back; 0 gives 255.
constexpr uint8_t FromWirePlusOne(uint8_t w) { return w == 0 ? 255 : static_cast<uint8_t>(w - 1); }

// AEC source code (AEC inputs and the REF1/REF2 sources): console channels
// 0..31 travel as 1..32 and channels from 48 on as the channel - 15; none
// (255) travels as 0. INPUT 33-48 (32..47) have no code of their own (their
// codes would be those of INPUT 17-32) and travel as 0, as does any number
// outside the console.
uint8_t AecSourceToWire(uint8_t ch);
// From the wire: 0 gives 255; a code that names no console channel gives 255.
uint8_t AecSourceFromWire(uint8_t code);

// Output patch code: 0 none, 1..16 MATRIX 1-16, 17..32 BUS 1-16, 33 AEC REF1,
// 34 AEC REF2. A stored source without a code travels as 0 (none).
uint8_t OutputPatchToWire(uint8_t source);
// The stored source of a code; false for a code above 34 (no such source).
bool OutputPatchFromWire(uint8_t code, uint8_t* source);

// Filter code of a crossover filter: 4 x TypeEx + Type for TypeEx 0/1 and
// Type 0..3, (2, 1) as 8, (2, 3) as 9; any other pair travels as 0.
uint8_t FilterCodeToWire(uint8_t typeEx, uint8_t type);
// Its way back; a code above 9 gives (0, 0).
void FilterCodeFromWire(uint8_t code, uint8_t* typeEx, uint8_t* type);

// ---------------------------------------------------------------------------
// Layout checks
// ---------------------------------------------------------------------------
static_assert(sizeof(WIRE_EQ_BAND) == 8);
static_assert(offsetof(WIRE_EQ_BAND, Q) == 4);
static_assert(sizeof(WIRE_SEND_PAIR) == 8);
static_assert(sizeof(WIRE_INPUT_BLOCK) == 220);
static_assert(offsetof(WIRE_INPUT_BLOCK, Phantom) == 7);
static_assert(offsetof(WIRE_INPUT_BLOCK, GaIns) == 25);
static_assert(offsetof(WIRE_INPUT_BLOCK, ChOptManuSw) == 30);
static_assert(offsetof(WIRE_INPUT_BLOCK, Const244) == 32);
static_assert(offsetof(WIRE_INPUT_BLOCK, DynGateSw) == 36);
static_assert(offsetof(WIRE_INPUT_BLOCK, DynCompSw) == 40);
static_assert(offsetof(WIRE_INPUT_BLOCK, DynCompGain) == 45);
static_assert(offsetof(WIRE_INPUT_BLOCK, EqSw) == 48);
static_assert(offsetof(WIRE_INPUT_BLOCK, EqBand) == 52);
static_assert(offsetof(WIRE_INPUT_BLOCK, DlySw) == 84);
static_assert(offsetof(WIRE_INPUT_BLOCK, DlyTime) == 86);
static_assert(offsetof(WIRE_INPUT_BLOCK, DnotchSw) == 88);
static_assert(offsetof(WIRE_INPUT_BLOCK, BusSend) == 92);
static_assert(offsetof(WIRE_INPUT_BLOCK, MtxSend) == 156);
static_assert(sizeof(WIRE_BUS_BLOCK) == 96);
static_assert(offsetof(WIRE_BUS_BLOCK, GaGain) == 25);
static_assert(offsetof(WIRE_BUS_BLOCK, ChOptManuSw) == 29);
static_assert(offsetof(WIRE_BUS_BLOCK, MtxSend) == 32);
static_assert(sizeof(WIRE_MATRIX_BLOCK) == 192);
static_assert(offsetof(WIRE_MATRIX_BLOCK, XoverHpfSw) == 25);
static_assert(offsetof(WIRE_MATRIX_BLOCK, PnotchSw) == 31);
static_assert(offsetof(WIRE_MATRIX_BLOCK, MuteGrp) == 32);
static_assert(offsetof(WIRE_MATRIX_BLOCK, FaderGrpFlag) == 36);
static_assert(offsetof(WIRE_MATRIX_BLOCK, XoverHpfFreq) == 40);
static_assert(offsetof(WIRE_MATRIX_BLOCK, ChOn) == 44);
static_assert(offsetof(WIRE_MATRIX_BLOCK, HpfCode) == 46);
static_assert(offsetof(WIRE_MATRIX_BLOCK, ChOptManuSw) == 48);
static_assert(offsetof(WIRE_MATRIX_BLOCK, DynCompSw) == 52);
static_assert(offsetof(WIRE_MATRIX_BLOCK, DynCompGain) == 57);
static_assert(offsetof(WIRE_MATRIX_BLOCK, EqSw) == 60);
static_assert(offsetof(WIRE_MATRIX_BLOCK, EqBand) == 64);
static_assert(offsetof(WIRE_MATRIX_BLOCK, Zero160) == 160);
static_assert(sizeof(WIRE_RECORD_HEAD) == 24);

#define HV_WIRE_CH_AT(field, off) static_assert(24 + offsetof(WIRE_CHANNEL_PART, field) == (off), #field)
HV_WIRE_CH_AT(Bus, 7064);
HV_WIRE_CH_AT(Matrix, 8600);
HV_WIRE_CH_AT(TbOscManuSw, 11672);
HV_WIRE_CH_AT(OscSel, 11676);
HV_WIRE_CH_AT(OscLevel, 11677);
HV_WIRE_CH_AT(TbOscBusSend, 11680);
HV_WIRE_CH_AT(TbOscMtxSend, 11744);
HV_WIRE_CH_AT(Port, 11808);
HV_WIRE_CH_AT(ParamPatch, 11840);
HV_WIRE_CH_AT(ParamPatchSel, 11960);
HV_WIRE_CH_AT(Aec1, 11992);
HV_WIRE_CH_AT(Aec2, 12056);
HV_WIRE_CH_AT(Aec3, 12088);
HV_WIRE_CH_AT(InputPatch, 12120);
HV_WIRE_CH_AT(BusInputPatch, 12152);
HV_WIRE_CH_AT(MtxInputPatch, 12168);
HV_WIRE_CH_AT(OutputPatch, 12184);
HV_WIRE_CH_AT(PatternName, 12216);
HV_WIRE_CH_AT(FaderGrpName, 12504);
HV_WIRE_CH_AT(MuteGrpName, 12540);
#undef HV_WIRE_CH_AT
static_assert(sizeof(WIRE_CHANNEL_PART) == 12552);

static_assert(sizeof(WIRE_SYS_SETTINGS) == 11);
static_assert(sizeof(WIRE_UNIT_KEY) == 40);
static_assert(sizeof(WIRE_UNIT_BLOCK) == 396);
static_assert(offsetof(WIRE_UNIT_BLOCK, Name) == 16);
static_assert(offsetof(WIRE_UNIT_BLOCK, IpAddr) == 36);
static_assert(offsetof(WIRE_UNIT_BLOCK, Password) == 40);
static_assert(offsetof(WIRE_UNIT_BLOCK, Port) == 72);
static_assert(offsetof(WIRE_UNIT_BLOCK, Key) == 76);
static_assert(sizeof(WIRE_CUSTOM_LAYER) == 28);
static_assert(sizeof(WIRE_SYS_ASSIGN_BLOCK) == 164);
static_assert(sizeof(WIRE_EXT_DEVICE) == 60);
static_assert(offsetof(WIRE_EXT_DEVICE, Password) == 20);
static_assert(offsetof(WIRE_EXT_DEVICE, PjLink) == 53);
static_assert(offsetof(WIRE_EXT_DEVICE, Port) == 54);
static_assert(offsetof(WIRE_EXT_DEVICE, IpAddr) == 56);
static_assert(sizeof(WIRE_EXT_COMMAND) == 36);

static_assert(sizeof(SYSDATA_PACKET_HV470) == SYSDATA_PACKET_HV470_SIZE);
#define HV_WIRE_SYS_AT(field, off) static_assert(offsetof(SYSDATA_PACKET_HV470, field) == (off), #field)
HV_WIRE_SYS_AT(Settings, 8);
HV_WIRE_SYS_AT(Settings.SlotCard, 15);
HV_WIRE_SYS_AT(Settings.SysMatrixPairMode, 18);
HV_WIRE_SYS_AT(Unit, 20);
HV_WIRE_SYS_AT(Assign, 3188);
HV_WIRE_SYS_AT(Assign.MixAssignPrePost, 3244);
HV_WIRE_SYS_AT(Assign.DnotchUnit, 3260);
HV_WIRE_SYS_AT(Assign.MtxEqMode, 3276);
HV_WIRE_SYS_AT(Assign.AutoMixerCh1, 3292);
HV_WIRE_SYS_AT(Assign.AutoMixerSel1, 3300);
HV_WIRE_SYS_AT(Assign.AutoMixerCh2, 3304);
HV_WIRE_SYS_AT(Assign.AutoMixerSel2, 3312);
HV_WIRE_SYS_AT(Assign.AecRef1Src, 3316);
HV_WIRE_SYS_AT(Assign.AecRef2Src, 3317);
HV_WIRE_SYS_AT(Assign.Aec, 3320);
HV_WIRE_SYS_AT(ConInput, 3352);
HV_WIRE_SYS_AT(ConOutput, 3368);
HV_WIRE_SYS_AT(ExtDevice, 3384);
HV_WIRE_SYS_AT(ExtCommand, 3864);
HV_WIRE_SYS_AT(Crc, 4440);
#undef HV_WIRE_SYS_AT

static_assert(sizeof(CURDATA_PACKET_HV470) == CURDATA_PACKET_HV470_SIZE);
static_assert(offsetof(CURDATA_PACKET_HV470, Crc) == 12576);

static_assert(sizeof(PATTERN_PACKET_HV470) == PATTERN_PACKET_HV470_SIZE);
static_assert(offsetof(PATTERN_PACKET_HV470, Unit) == 12576);
static_assert(offsetof(PATTERN_PACKET_HV470, Settings) == 15744);
static_assert(offsetof(PATTERN_PACKET_HV470, Assign) == 15756);
static_assert(offsetof(PATTERN_PACKET_HV470, Crc) == 15920);
