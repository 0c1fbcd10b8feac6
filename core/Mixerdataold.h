// The older family's records (HV680, model kind 1; HV180, model kind 2):
// system data, second system data, current data, pattern slots and the two
// libraries. They follow the design of the HV470 records with 77 console
// channels, 156-byte DSP records and 8 mute and fader groups. No wire record
// of this family exists; the records are stored and copied as they are.
#pragma once

#include "Mixerdatahv470.h"

constexpr int kOldConsoleChCount = OldCh::Count;  // console channels 0..76

#pragma pack(push, 1)

// Older system data, 377,880 bytes.
struct GST_CMN_SYSTEM_DATA_FMT {
    uint8_t Reserved0[8];
    uint8_t SlotCard[3];  // 8 card type of expansion slots 1..3: 1 the 8-channel line
                          //   input card, 3 the 16-channel network card, else none
    uint8_t ClockSource;  // 11 audio clock: 0 INT48K, 1 WCK IN, 2.. the slots
    uint8_t Reserved12[8];
    uint8_t RightsFlag;  // 20 must be 1 online for the rows that ask for it
    uint8_t Reserved21;
    uint8_t SysDefault22;  // 22 reset by the utility defaults
    uint8_t Reserved23[69];
    uint8_t LinkInfo92[4];  // 92 read by the channel link change
    uint8_t Reserved96[34];
    uint8_t LinkInfo130[4];  // 130 read by the channel link change
    uint8_t Reserved134[146];
    uint8_t LabelImage[376832];  // 280 channel label images
    uint8_t Reserved377112[768];
};

// Older second system data, 1,131,016 bytes.
struct GST_CMN_SYSTEM_DATA_2_FMT {
    uint8_t Reserved0[8];
    uint8_t DelaySource[16];  // 8 (byte 8 is reset by the utility defaults)
    uint8_t Reserved24[240];
    uint8_t LabelImage[1130496];  // 264 filled with 127 by the defaults
    uint8_t Reserved1130760[256];
};

// Console block, 128 bytes, current data 18,616..18,743.
struct GST_CMN_CONSOLE_DATA {
    uint8_t MuteGrpMaster[8];  // 18,616 groups 1..8
    uint8_t IoOutputItem;      // 18,624
    uint8_t CurPatternNo;      // 18,625
    uint8_t SlotFunc[3][2];    // 18,626 input and output function of expansion slots 1..3
    uint8_t Reserved16[6];
    uint8_t CustomLayerOn;    // 18,638 custom layer enable flag
    char CustomLayerName[8];  // 18,639 zero-terminated when shorter
    uint8_t InputPairMode;    // 18,647 1: INPUT 1-24 pairs are linked mono
    uint8_t Reserved32[96];
};

// Console settings, 1,425 bytes, current data 19,207..20,631.
struct GST_CMN_SETTING_DATA {
    uint8_t LcdAutoDisp;   // 19,207
    uint8_t LcdAutoHome;   // 19,208
    uint8_t LcdHomeDisp;   // 19,209
    uint8_t LcdDelayUnit;  // 19,210 0 SECOND, 1 METER
    uint8_t AccSwMonoSt;   // 19,211
    uint8_t AccSwPcLink;   // 19,212
    uint8_t Reserved6[2];
    uint8_t DimmerLevel[6];  // 19,215
    uint8_t Reserved14[2];
    uint8_t LevelPeakHold;  // 19,223 0 OFF, 1 2 s, 2 infinite
    uint8_t RemoteIn8;      // 19,224
    uint8_t RemoteVca[2];   // 19,225 control channel of VCA1/VCA2
    uint8_t ManualItemSel;  // 19,227
    uint8_t UserRight2[6];  // 19,228 rights of user level 2, the operator
    uint8_t Reserved27[2];
    uint8_t UserRight1[6];  // 19,236 rights of user level 1, the engineer
    uint8_t UserSwitch[3];  // 19,242 how the operator, engineer and administrator
                            //        log in: 0 OFF, 1..32 UTILITY+CH n, 33 UTILITY+MAIN
    uint8_t Reserved38[3];
    uint8_t SelectedCh;  // 19,248
    uint8_t ConsDisp;    // 19,249
    uint8_t Reserved43;
    uint8_t SngEqBandPage;  // 19,251
    uint8_t Reserved45[5];
    uint8_t UserLevel;    // 19,257
    uint8_t SetupItem33;  // 19,258
    uint8_t Reserved52[15];
    uint8_t SngDynPage;  // 19,274
    uint8_t Reserved68[1357];
};

// Older current data, 20,633 bytes.
struct GST_CMN_CURRENT_DATA_FMT {
    uint32_t HeaderWord[2];  // 0
    uint8_t CurDataFlag;     // 8
    uint8_t CustomLayerSw;   // 9
    uint8_t Reserved10[6];
    uint8_t LayerTable[66];     // 16 table set by the record defaults
    uint8_t CustomLayerCh[32];  // 82 console channel, 255 empty
    uint8_t Reserved114[30];
    GST_CMN_CSLSTS_TBL ChStatus[77];  // 144
    uint8_t Reserved2300[36];
    GST_CMN_DSPCTL_DSP_INFO DspInfo[96];  // 2,336
    uint8_t Reserved17312[64];
    char MuteGrpName[8][8];   // 17,376
    uint8_t MuteGrpOn[8];     // 17,440
    char FaderGrpName[8][8];  // 17,448
    uint8_t FaderGrpOn[8];    // 17,512
    uint8_t Reserved17520[48];
    GST_CMN_IOCTL_IO_INFO IoInfo[77];  // 17,568 the block the defaults clear as
    uint8_t Reserved18184[40];         //        the meter setup (656 bytes)
    GST_CMN_MTRCTL_TBL MoniCtl;        // 18,224 monitor block
    GST_CMN_CONSOLE_DATA Console;      // 18,616
    uint8_t ChOptManuSw[77];           // 18,744
    uint8_t Reserved18821;
    char ChName[77][5];             // 18,822 five characters, no terminator
    GST_CMN_SETTING_DATA Settings;  // 19,207
    uint8_t LastByte;               // 20,632 copied separately by SetCurDataAll
};

// Older pattern slot, 18,356 bytes.
struct PATTERN_SLOT {
    uint32_t SlotWord[3];  // 0
    char PatternName[8];   // 12
    // current data 16..18,223 (slot = o + 4)
    uint8_t LayerTable[66];  // 20
    uint8_t CustomLayerCh[32];
    uint8_t Reserved114[30];
    GST_CMN_CSLSTS_TBL ChStatus[77];  // 148
    uint8_t Reserved2300[36];
    GST_CMN_DSPCTL_DSP_INFO DspInfo[96];  // 2,340
    uint8_t Reserved17312[64];
    char MuteGrpName[8][8];
    uint8_t MuteGrpOn[8];
    char FaderGrpName[8][8];
    uint8_t FaderGrpOn[8];
    uint8_t Reserved17520[48];
    GST_CMN_IOCTL_IO_INFO IoInfo[77];
    uint8_t Reserved18184[40];
    // current data 18,616..18,743 (slot = o - 388)
    GST_CMN_CONSOLE_DATA Console;  // 18,228
};

// Older EQ library entry, 96 bytes: DSP record offset x lies at x - 5.
struct EQ_LIBRARY_ENTRY {
    uint8_t SrcCh;
    char Name[8];
    GST_CMN_DSPCTL_EQ_INFO Eq;  // 9   DSP record 14..77
    uint8_t Reserved73[23];     // DSP record 78..100
};

struct EQ_LIBRARY {  // 1,544 bytes
    uint8_t Reserved0[8];
    EQ_LIBRARY_ENTRY Entry[16];
};

#pragma pack(pop)

// Slot offset of older current-data offset o; -1 when the byte has no copy.
constexpr long PatternSlotOffsetOld(long o) {
    if (o >= 16 && o <= 18223) return o + 4;
    if (o >= 18616 && o <= 18743) return o - 388;
    return -1;
}

// ---------------------------------------------------------------------------
// Layout checks
// ---------------------------------------------------------------------------
static_assert(sizeof(GST_CMN_SYSTEM_DATA_FMT) == 377880);
static_assert(offsetof(GST_CMN_SYSTEM_DATA_FMT, SlotCard) == 8);
static_assert(offsetof(GST_CMN_SYSTEM_DATA_FMT, ClockSource) == 11);
static_assert(offsetof(GST_CMN_SYSTEM_DATA_FMT, RightsFlag) == 20);
static_assert(offsetof(GST_CMN_SYSTEM_DATA_FMT, SysDefault22) == 22);
static_assert(offsetof(GST_CMN_SYSTEM_DATA_FMT, LinkInfo92) == 92);
static_assert(offsetof(GST_CMN_SYSTEM_DATA_FMT, LinkInfo130) == 130);
static_assert(offsetof(GST_CMN_SYSTEM_DATA_FMT, LabelImage) == 280);
static_assert(sizeof(GST_CMN_SYSTEM_DATA_2_FMT) == 1131016);
static_assert(offsetof(GST_CMN_SYSTEM_DATA_2_FMT, LabelImage) == 264);
static_assert(sizeof(GST_CMN_SYSTEM_DATA_2_FMT::LabelImage) == 0x114000);

static_assert(sizeof(GST_CMN_CONSOLE_DATA) == 128);
static_assert(sizeof(GST_CMN_SETTING_DATA) == 1425);

static_assert(sizeof(GST_CMN_CURRENT_DATA_FMT) == 20633);
#define HV_CUROLD_AT(field, off) static_assert(offsetof(GST_CMN_CURRENT_DATA_FMT, field) == (off), #field)
HV_CUROLD_AT(CurDataFlag, 8);
HV_CUROLD_AT(CustomLayerSw, 9);
HV_CUROLD_AT(LayerTable, 16);
HV_CUROLD_AT(CustomLayerCh, 82);
HV_CUROLD_AT(ChStatus, 144);
HV_CUROLD_AT(DspInfo, 2336);
HV_CUROLD_AT(MuteGrpName, 17376);
HV_CUROLD_AT(MuteGrpOn, 17440);
HV_CUROLD_AT(FaderGrpName, 17448);
HV_CUROLD_AT(FaderGrpOn, 17512);
HV_CUROLD_AT(IoInfo, 17568);
HV_CUROLD_AT(MoniCtl, 18224);
HV_CUROLD_AT(MoniCtl.MoniMono, 18228);
HV_CUROLD_AT(MoniCtl.MoniSafe, 18229);
HV_CUROLD_AT(MoniCtl.MoniMute, 18230);
HV_CUROLD_AT(MoniCtl.MoniFader, 18231);
HV_CUROLD_AT(MoniCtl.BusMoniMode, 18232);
HV_CUROLD_AT(MoniCtl.MoniModeMono, 18233);
HV_CUROLD_AT(MoniCtl.PflFader, 18234);
HV_CUROLD_AT(MoniCtl.SysMoniMute, 18236);
HV_CUROLD_AT(Console, 18616);
HV_CUROLD_AT(Console.IoOutputItem, 18624);
HV_CUROLD_AT(Console.CurPatternNo, 18625);
HV_CUROLD_AT(Console.SlotFunc, 18626);
HV_CUROLD_AT(Console.CustomLayerOn, 18638);
HV_CUROLD_AT(Console.CustomLayerName, 18639);
HV_CUROLD_AT(Console.InputPairMode, 18647);
HV_CUROLD_AT(ChOptManuSw, 18744);
HV_CUROLD_AT(ChName, 18822);
HV_CUROLD_AT(Settings, 19207);
HV_CUROLD_AT(Settings.LcdAutoDisp, 19207);
HV_CUROLD_AT(Settings.LcdAutoHome, 19208);
HV_CUROLD_AT(Settings.LcdHomeDisp, 19209);
HV_CUROLD_AT(Settings.LcdDelayUnit, 19210);
HV_CUROLD_AT(Settings.AccSwMonoSt, 19211);
HV_CUROLD_AT(Settings.AccSwPcLink, 19212);
HV_CUROLD_AT(Settings.DimmerLevel, 19215);
HV_CUROLD_AT(Settings.LevelPeakHold, 19223);
HV_CUROLD_AT(Settings.RemoteIn8, 19224);
HV_CUROLD_AT(Settings.RemoteVca, 19225);
HV_CUROLD_AT(Settings.ManualItemSel, 19227);
HV_CUROLD_AT(Settings.UserRight2, 19228);
HV_CUROLD_AT(Settings.UserRight1, 19236);
HV_CUROLD_AT(Settings.UserSwitch, 19242);
HV_CUROLD_AT(Settings.SelectedCh, 19248);
HV_CUROLD_AT(Settings.ConsDisp, 19249);
HV_CUROLD_AT(Settings.SngEqBandPage, 19251);
HV_CUROLD_AT(Settings.UserLevel, 19257);
HV_CUROLD_AT(Settings.SetupItem33, 19258);
HV_CUROLD_AT(Settings.SngDynPage, 19274);
HV_CUROLD_AT(LastByte, 20632);
#undef HV_CUROLD_AT

static_assert(sizeof(PATTERN_SLOT) == 18356);
#define HV_SLOTOLD_MAPS(field)                                                                                      \
    static_assert(offsetof(PATTERN_SLOT, field) == PatternSlotOffsetOld(offsetof(GST_CMN_CURRENT_DATA_FMT, field)), \
                  #field)
HV_SLOTOLD_MAPS(LayerTable);
HV_SLOTOLD_MAPS(CustomLayerCh);
HV_SLOTOLD_MAPS(ChStatus);
HV_SLOTOLD_MAPS(DspInfo);
HV_SLOTOLD_MAPS(MuteGrpName);
HV_SLOTOLD_MAPS(FaderGrpOn);
HV_SLOTOLD_MAPS(IoInfo);
HV_SLOTOLD_MAPS(Console);
#undef HV_SLOTOLD_MAPS
static_assert(offsetof(PATTERN_SLOT, PatternName) == 12);
static_assert(offsetof(PATTERN_SLOT, LayerTable) == 20);
static_assert(offsetof(PATTERN_SLOT, Console) == 18228);
// The fader level of DSP channel d lands at 2,336 + 156 d + 86 + 4.
static_assert(offsetof(PATTERN_SLOT, DspInfo[7].FaderLevel) == 2336 + 156 * 7 + 86 + 4);

static_assert(sizeof(EQ_LIBRARY_ENTRY) == 96);
static_assert(offsetof(EQ_LIBRARY_ENTRY, Eq.GeqLevel) == 39);
static_assert(sizeof(EQ_LIBRARY) == 1544);
