// The HV470 family's records of the mixer data image: system data, second
// system data, current data, pattern slots and the two libraries.
//
// Byte-packed and little-endian; every offset is fixed because the mixer data
// file stores the HV470 block verbatim. Reserved bytes are `Reserved<offset>`
// arrays and are copied as they are. Offsets in comments are from the start
// of the record.
#pragma once

#include "Chnumber.h"
#include "Dspctl.h"

constexpr int kHv470ConsoleChCount = Hv470Ch::Count;  // console channels 0..85
constexpr int kDspChCount = 96;                       // DSP channels 0..95
constexpr int kPatternSlotCount = 32;
constexpr int kLibraryEntryCount = 16;

#pragma pack(push, 1)

// ---------------------------------------------------------------------------
// System data
// ---------------------------------------------------------------------------

// HV470 system data, 14,424 bytes. Every byte from offset 8 on is also
// copied into each pattern slot.
struct GST_CMN_SYSTEM_DATA_FMT_HV470 {
    uint8_t SysHeader[8];  // 0  first 8 bytes of the received system wire record
    uint8_t SlotCard;      // 8  0 none, non-zero an AEC card
    uint8_t Reserved9[7];
    uint8_t RightsFlag;  // 16 must be 1 online for the rows that ask for it
    uint8_t Reserved17;
    uint8_t SysDefault18;  // 18
    uint8_t SysDefault19;  // 19
    uint8_t Reserved20;
    uint8_t ConnectResData[8];   // 21 bytes of the connect response, kept for the login
    uint8_t StoredPassword[32];  // 29 enciphered login password
    uint8_t StartPatternMem;     // 61 pattern recalled at start-up
    uint8_t ReadFaderValue;      // 62
    uint8_t SysSetting63;        // 63
    uint8_t Reserved64[213];
    uint8_t LabelImage[13376];  // 277 channel label images and texts
    uint8_t Reserved13653[771];
};

// The same bytes as a pattern slot holds them: system data bytes 8..14,423.
struct SYSTEM_DATA_COPY_HV470 {
    uint8_t SlotCard;
    uint8_t Reserved9[7];
    uint8_t RightsFlag;
    uint8_t Reserved17;
    uint8_t SysDefault18;
    uint8_t SysDefault19;
    uint8_t Reserved20;
    uint8_t ConnectResData[8];
    uint8_t StoredPassword[32];
    uint8_t StartPatternMem;
    uint8_t ReadFaderValue;
    uint8_t SysSetting63;
    uint8_t Reserved64[213];
    uint8_t LabelImage[13376];
    uint8_t Reserved13653[771];
};

// Second label block of the second system data, 54,340 bytes (record bytes
// 334..54,673); the matrix label clear restores only MatrixLabelText.
struct LABEL_BLOCK_2_HV470 {
    uint8_t LabelData[53504];      // record 334
    uint8_t MatrixLabelText[324];  // record 53,838
    uint8_t LabelTail[512];        // record 54,162
};

// HV470 second system data, 54,932 bytes.
struct GST_CMN_SYSTEM_DATA_2_FMT_HV470 {
    uint8_t Reserved0[8];
    uint8_t DelayAssign[86];  // 8  per console channel (byte 8 is reset by the utility defaults)
    uint8_t Reserved94[240];
    LABEL_BLOCK_2_HV470 Label;  // 334
    uint8_t Reserved54674[258];
};

// ---------------------------------------------------------------------------
// Current data blocks
// ---------------------------------------------------------------------------

// Console block, 151 bytes, current data 49,072..49,222.
struct GST_CMN_CONSOLE_DATA_HV470 {
    uint8_t MuteGrpMaster[4];  // 49,072 mute group masters (sent together as 0x08000000)
    uint8_t IoOutputItem;      // 49,076 0 "MATRIX OUT", 1 "BUS OUT"
    uint8_t CurPatternNo;      // 49,077 0..31, 255 none
    uint8_t Reserved6[8];
    uint8_t CustomLayerOn[4];    // 49,086
    char CustomLayerName[2][9];  // 49,090 custom layers 1 and 2, zero padded, no terminator
    uint8_t Reserved36[18];
    uint8_t InputPairMode;      // 49,126 INPUT 1-32: 0 "ST", 1 "FADER LINK"
    uint8_t SysBusPairMode;     // 49,127 BUS 1-16
    uint8_t SysMatrixPairMode;  // 49,128 MATRIX 1-16
    uint8_t Reserved57[94];
};

// Settings block, 120 bytes, current data 52,751..52,870. Two fields are
// per-console-channel tables that only MATRIX 1-16 use; they are stored as
// the 16 used bytes and reached through SngEqBandPage()/PnotchSw().
struct GST_CMN_SETTING_DATA_HV470 {
    uint8_t LcdAutoDisp;   // 52,751
    uint8_t LcdAutoHome;   // 52,752 0..2
    uint8_t LcdHomeDisp;   // 52,753
    uint8_t LcdDelayUnit;  // 52,754 0 SECOND, 1 METER, 2 FRAME
    uint8_t Reserved4;
    uint8_t BackLightAuto;  // 52,756
    uint8_t Reserved6[2];
    uint8_t AccSwMonoSt;  // 52,759
    uint8_t AccSwPcLink;  // 52,760
    uint8_t Reserved10[2];
    uint8_t DimmerLevel[6];  // 52,763 each 1..8
    uint8_t Reserved18[2];
    uint8_t LevelPeakHold;  // 52,771 0 OFF, 1 2 s, 2 infinite
    uint8_t RemoteIn8;      // 52,772
    uint8_t Reserved22[2];
    uint8_t ManualItemSel;  // 52,775 scope of the manual switch
    uint8_t Reserved25[3];
    uint8_t UserRight2[6];  // 52,779 category settings of user level 2
    uint8_t Reserved34[2];
    uint8_t UserRight1[6];  // 52,787 category settings of user level 1
    uint8_t Reserved42[6];
    uint8_t SelectedCh;  // 52,799
    uint8_t Reserved49[2];
    uint8_t CustomLayerSel;        // 52,802
    uint8_t SngEqBandPageMtx[16];  // 52,803 = 52,736 + console channel 67..82
    uint8_t Reserved68[5];
    uint8_t UserLevel;  // 52,824 logged-in user level 0..2
    uint8_t Reserved74;
    uint8_t ConsLayerSel;  // 52,826
    uint8_t Reserved76[17];
    uint8_t SngDynPage;  // 52,844 0 gate, 1 compressor
    uint8_t Reserved94[3];
    uint8_t SngSendFocus;  // 52,848 0 aux panel, 1 aux-mix panel
    uint8_t Reserved98[6];
    uint8_t PnotchSwMtx[16];  // 52,855 = 52,788 + console channel 67..82

    // The band page / P-NOTCH switch of a MATRIX console channel (67..82);
    // null for any other channel, so a bad channel never reaches another field.
    uint8_t* SngEqBandPage(int ch) { return IsMatrixCh(ch) ? &SngEqBandPageMtx[Hv470Ch::Matrix.IndexOf(ch)] : nullptr; }
    const uint8_t* SngEqBandPage(int ch) const {
        return IsMatrixCh(ch) ? &SngEqBandPageMtx[Hv470Ch::Matrix.IndexOf(ch)] : nullptr;
    }
    uint8_t* PnotchSw(int ch) { return IsMatrixCh(ch) ? &PnotchSwMtx[Hv470Ch::Matrix.IndexOf(ch)] : nullptr; }
    const uint8_t* PnotchSw(int ch) const {
        return IsMatrixCh(ch) ? &PnotchSwMtx[Hv470Ch::Matrix.IndexOf(ch)] : nullptr;
    }
};

// One parameter patch entry, 8 bytes.
struct PARAM_PATCH_ENTRY_HV470 {
    uint8_t Source;
    uint8_t Reserved1[3];
    int32_t Value;
};

// One key of a remote operation unit, 40 bytes.
struct KEY_ASSIGN_RECORD {
    uint8_t Code[4];  // key function codes
    char Label[33];   // 33-byte label
    uint8_t Reserved37[3];
};

// AEC assignment row: units AEC 1-8 (rows 0..7), AEC REF1/REF2 (rows 8, 9).
struct AEC_ASSIGN_HV470 {
    uint8_t InputCh;  // console channel that feeds the unit, 255 none
    uint8_t RefSel;   // 204 REF1, 205 REF2
    uint8_t Reserved2[2];
};

// Contact input or output.
struct CONTACT_IO_HV470 {
    uint8_t Function;
    uint8_t Setting;  // second setting
    uint8_t Reserved2[2];
};

// Remote operation unit, 168 bytes.
struct UNIT_INFO_HV470 {
    char ProductCode[16];  // 0 single-byte text, zero-filled
    uint8_t MacAddr[6];    // 16
    uint8_t UnitNo;        // 22 1..8, 0 none
    uint8_t Reserved23;
    uint8_t IpAddr[4];  // 24 in address order
    uint8_t Reserved28[4];
    char PortText[8];      // 32 port as decimal text
    uint8_t Password[32];  // 40 32-byte password block
    uint8_t Reserved72[32];
    char Name[17];            // 104 the part of the name the mixer keeps
    uint8_t Reserved121[47];  // 121 the rest of the 64-byte name field of the table
};

// Patch and unit block, 5,690 bytes, current data 52,871..58,560.
struct GST_CMN_PATCH_UNIT_DATA_HV470 {
    PARAM_PATCH_ENTRY_HV470 ParamPatch[80];  // 52,871
    uint8_t ParamPatchSel[80];               // 53,511
    uint8_t OutputPatch[50];                 // 53,591 source of output n as a console channel
                                             // (67..82 MATRIX, 48..63 BUS, 204/205 AEC REF1/REF2,
                                             // 0 none); entries 34..49 are the network outputs
    uint8_t Reserved800[30];
    uint8_t InputPatch[86];   // 53,671 per console channel
    uint8_t InsPatch[6][4];   // 53,757 six inserts of four settings
    uint8_t AutoMixerCh[16];  // 53,781 0..7 mixer 1, 8..15 mixer 2; 255 none
    uint8_t AutoMixerSel[2];  // 53,797
    uint8_t Reserved928[2];
    uint8_t DnotchAssign[16];  // 53,801 console channel of D-NOTCH unit u, 255 none
    uint8_t Reserved946[640];
    KEY_ASSIGN_RECORD UnitKey[8][8];  // 54,457 unit i, key k
    uint8_t UnitFaderCh[8][16];       // 57,017 unit i, fader f 0..13 (14, 15 reserved)
    AEC_ASSIGN_HV470 AecAssign[10];   // 57,145
    CONTACT_IO_HV470 ConInput[4];     // 57,185
    CONTACT_IO_HV470 ConOutput[4];    // 57,201
    UNIT_INFO_HV470 UnitInfo[8];      // 57,217
};

// ---------------------------------------------------------------------------
// Current data
// ---------------------------------------------------------------------------

// HV470 current data, 58,564 bytes: the PC's mirror of the mixer's live
// parameter memory.
struct GST_CMN_CURRENT_DATA_FMT_HV470 {
    uint32_t HeaderWord[2];  // 0
    uint8_t CurDataFlag;     // 8
    uint8_t Reserved9[7];
    uint8_t LayerTable[6][17];     // 16  console channels, 255 empty
    uint8_t CustomLayerCh[4][16];  // 118 layer l, slot s; 255 empty
    uint8_t Reserved182[30];
    GST_CMN_CSLSTS_TBL_HV470 ChStatus[86];  // 212
    uint8_t Reserved2620[36];
    GST_CMN_DSPCTL_DSP_INFO_HV470 DspInfo[96];  // 2,656
    uint8_t AecResetReq;                        // 47,680
    uint8_t Reserved47681[63];
    char MuteGrpName[4][16];   // 47,744
    uint8_t MuteGrpOn[4];      // 47,808
    char FaderGrpName[4][16];  // 47,812
    uint8_t FaderGrpOn[4];     // 47,876
    uint8_t Reserved47880[48];
    GST_CMN_IOCTL_IO_INFO IoInfo[86];  // 47,928
    uint8_t PortPhantom[8];            // 48,616
    uint8_t PortGaIns[8];              // 48,624
    uint8_t Reserved48632[24];
    GST_CMN_MTRCTL_TBL_HV470 MoniCtl;    // 48,656 monitor block
    GST_CMN_CONSOLE_DATA_HV470 Console;  // 49,072
    uint8_t ChOptManuSw[86];             // 49,223
    uint8_t Reserved49309[2];
    char ChName[86][8];                       // 49,311 short names
    char ChEditName[86][32];                  // 49,999 long names
    GST_CMN_SETTING_DATA_HV470 Settings;      // 52,751
    GST_CMN_PATCH_UNIT_DATA_HV470 PatchUnit;  // 52,871
    uint8_t ToolLock;                         // 58,561
    uint8_t Reserved58562[2];
};

// ---------------------------------------------------------------------------
// Pattern slot
// ---------------------------------------------------------------------------

// HV470 pattern slot, 72,580 bytes. It holds copies of sections of the
// current data in an order of its own; the fields carry the current data's
// names so a setter can write `slot.X` as it writes `cur.X`. The monitor
// block, HeaderWord, CurDataFlag and ToolLock have no copy.
struct PATTERN_SLOT_HV470 {
    uint32_t SlotWord[3];  // 0
    char PatternName[16];  // 12 at most 15 characters and a terminator
    // current data 16..48,655 (slot = o + 12)
    uint8_t LayerTable[6][17];     // 28
    uint8_t CustomLayerCh[4][16];  // 130
    uint8_t Reserved182[30];
    GST_CMN_CSLSTS_TBL_HV470 ChStatus[86];  // 224
    uint8_t Reserved2620[36];
    GST_CMN_DSPCTL_DSP_INFO_HV470 DspInfo[96];  // 2,668
    uint8_t AecResetReq;
    uint8_t Reserved47681[63];
    char MuteGrpName[4][16];  // 47,756
    uint8_t MuteGrpOn[4];
    char FaderGrpName[4][16];
    uint8_t FaderGrpOn[4];
    uint8_t Reserved47880[48];
    GST_CMN_IOCTL_IO_INFO IoInfo[86];  // 47,940
    uint8_t PortPhantom[8];
    uint8_t PortGaIns[8];
    uint8_t Reserved48632[24];
    // current data 49,072..49,222 (slot = o - 404)
    GST_CMN_CONSOLE_DATA_HV470 Console;  // 48,668
    // current data 52,871..58,560 (slot = o - 4,052)
    GST_CMN_PATCH_UNIT_DATA_HV470 PatchUnit;  // 48,819
    // current data 49,223..52,870 (slot = o + 5,286)
    uint8_t ChOptManuSw[86];  // 54,509
    uint8_t Reserved49309[2];
    char ChName[86][8];
    char ChEditName[86][32];
    GST_CMN_SETTING_DATA_HV470 Settings;  // 57,037
    // system data 8..14,423 (slot = system offset + 58,149)
    SYSTEM_DATA_COPY_HV470 SysData;  // 58,157
    uint8_t Reserved72573[7];
};

// ---------------------------------------------------------------------------
// Libraries
// ---------------------------------------------------------------------------

// EQ library entry, 176 bytes: a source channel, a name and DSP record bytes
// 14..180 (a setter with target 0x2000 + e writes DSP offset x at x - 5).
struct EQ_LIBRARY_ENTRY_HV470 {
    uint8_t SrcCh;                    // console channel whose EQ was stored
    char Name[8];                     // at most 7 characters and a terminator
    GST_CMN_DSPCTL_EQ_INFO_HV470 Eq;  // 9   DSP record 14..157
    uint8_t Reserved153[23];          // DSP record 158..180
};

// Dynamics library entry, 29 bytes (the same in both families): a setter
// with target 0x3000 + e writes DSP offset x (2..13) at x + 7.
struct DYN_LIBRARY_ENTRY {
    uint8_t SrcCh;
    char Name[8];
    GST_CMN_DSPCTL_DYNAMICS_INFO Dynamics;  // 9   DSP record 2..13
    uint8_t Reserved21[8];
};

struct EQ_LIBRARY_HV470 {  // 2,831 bytes
    uint8_t Reserved0[8];
    EQ_LIBRARY_ENTRY_HV470 Entry[16];
    uint8_t Reserved2824[7];
};

struct DYN_LIBRARY {  // 472 bytes, both families
    uint8_t Reserved0[8];
    DYN_LIBRARY_ENTRY Entry[16];
};

#pragma pack(pop)

// ---------------------------------------------------------------------------
// Where a current-data or system-data byte lies in a pattern slot
// ---------------------------------------------------------------------------

// Slot offset of current-data offset o; -1 when the byte has no copy in a
// slot (HeaderWord and its block, the monitor block, ToolLock).
constexpr long PatternSlotOffsetHv470(long o) {
    if (o >= 16 && o <= 48655) return o + 12;
    if (o >= 49072 && o <= 49222) return o - 404;
    if (o >= 49223 && o <= 52870) return o + 5286;
    if (o >= 52871 && o <= 58560) return o - 4052;
    return -1;
}

// Slot offset of system-data offset o; -1 for the header bytes 0..7.
constexpr long PatternSlotOffsetOfSysHv470(long o) { return (o >= 8 && o <= 14423) ? o + 58149 : -1; }

// ---------------------------------------------------------------------------
// Layout checks
// ---------------------------------------------------------------------------
static_assert(sizeof(GST_CMN_SYSTEM_DATA_FMT_HV470) == 14424);
static_assert(offsetof(GST_CMN_SYSTEM_DATA_FMT_HV470, SlotCard) == 8);
static_assert(offsetof(GST_CMN_SYSTEM_DATA_FMT_HV470, RightsFlag) == 16);
static_assert(offsetof(GST_CMN_SYSTEM_DATA_FMT_HV470, SysDefault18) == 18);
static_assert(offsetof(GST_CMN_SYSTEM_DATA_FMT_HV470, SysDefault19) == 19);
static_assert(offsetof(GST_CMN_SYSTEM_DATA_FMT_HV470, ConnectResData) == 21);
static_assert(offsetof(GST_CMN_SYSTEM_DATA_FMT_HV470, StoredPassword) == 29);
static_assert(offsetof(GST_CMN_SYSTEM_DATA_FMT_HV470, StartPatternMem) == 61);
static_assert(offsetof(GST_CMN_SYSTEM_DATA_FMT_HV470, ReadFaderValue) == 62);
static_assert(offsetof(GST_CMN_SYSTEM_DATA_FMT_HV470, SysSetting63) == 63);
static_assert(offsetof(GST_CMN_SYSTEM_DATA_FMT_HV470, LabelImage) == 277);
static_assert(offsetof(GST_CMN_SYSTEM_DATA_FMT_HV470, Reserved13653) == 13653);
static_assert(sizeof(SYSTEM_DATA_COPY_HV470) == 14416);

static_assert(sizeof(LABEL_BLOCK_2_HV470) == 54340);
static_assert(sizeof(GST_CMN_SYSTEM_DATA_2_FMT_HV470) == 54932);
static_assert(offsetof(GST_CMN_SYSTEM_DATA_2_FMT_HV470, DelayAssign) == 8);
static_assert(offsetof(GST_CMN_SYSTEM_DATA_2_FMT_HV470, Label) == 334);
static_assert(offsetof(GST_CMN_SYSTEM_DATA_2_FMT_HV470, Label.MatrixLabelText) == 53838);

static_assert(sizeof(GST_CMN_CONSOLE_DATA_HV470) == 151);
static_assert(sizeof(GST_CMN_SETTING_DATA_HV470) == 120);
static_assert(sizeof(PARAM_PATCH_ENTRY_HV470) == 8);
static_assert(sizeof(KEY_ASSIGN_RECORD) == 40);
static_assert(sizeof(AEC_ASSIGN_HV470) == 4);
static_assert(sizeof(CONTACT_IO_HV470) == 4);
static_assert(sizeof(UNIT_INFO_HV470) == 168);
static_assert(offsetof(UNIT_INFO_HV470, MacAddr) == 16);
static_assert(offsetof(UNIT_INFO_HV470, UnitNo) == 22);
static_assert(offsetof(UNIT_INFO_HV470, Reserved121) == 121);
static_assert(offsetof(UNIT_INFO_HV470, IpAddr) == 24);
static_assert(offsetof(UNIT_INFO_HV470, PortText) == 32);
static_assert(offsetof(UNIT_INFO_HV470, Password) == 40);
static_assert(offsetof(UNIT_INFO_HV470, Name) == 104);
static_assert(sizeof(GST_CMN_PATCH_UNIT_DATA_HV470) == 5690);

// Current data: the offsets of the record's tables.
static_assert(sizeof(GST_CMN_CURRENT_DATA_FMT_HV470) == 58564);
#define HV_CUR470_AT(field, off) static_assert(offsetof(GST_CMN_CURRENT_DATA_FMT_HV470, field) == (off), #field)
HV_CUR470_AT(CurDataFlag, 8);
HV_CUR470_AT(LayerTable, 16);
HV_CUR470_AT(CustomLayerCh, 118);
HV_CUR470_AT(ChStatus, 212);
HV_CUR470_AT(DspInfo, 2656);
HV_CUR470_AT(AecResetReq, 47680);
HV_CUR470_AT(MuteGrpName, 47744);
HV_CUR470_AT(MuteGrpOn, 47808);
HV_CUR470_AT(FaderGrpName, 47812);
HV_CUR470_AT(FaderGrpOn, 47876);
HV_CUR470_AT(IoInfo, 47928);
HV_CUR470_AT(PortPhantom, 48616);
HV_CUR470_AT(PortGaIns, 48624);
HV_CUR470_AT(MoniCtl, 48656);
HV_CUR470_AT(MoniCtl.MoniMono, 48660);
HV_CUR470_AT(MoniCtl.MoniSafe, 48661);
HV_CUR470_AT(MoniCtl.MoniMute, 48662);
HV_CUR470_AT(MoniCtl.MoniFader, 48664);
HV_CUR470_AT(MoniCtl.BusMoniMode, 48688);
HV_CUR470_AT(MoniCtl.MoniModeMono, 48689);
HV_CUR470_AT(MoniCtl.PflFader, 48690);
HV_CUR470_AT(MoniCtl.SysMoniMute, 48692);
HV_CUR470_AT(Console, 49072);
HV_CUR470_AT(Console.MuteGrpMaster, 49072);
HV_CUR470_AT(Console.IoOutputItem, 49076);
HV_CUR470_AT(Console.CurPatternNo, 49077);
HV_CUR470_AT(Console.CustomLayerOn, 49086);
HV_CUR470_AT(Console.CustomLayerName, 49090);
HV_CUR470_AT(Console.InputPairMode, 49126);
HV_CUR470_AT(Console.SysBusPairMode, 49127);
HV_CUR470_AT(Console.SysMatrixPairMode, 49128);
HV_CUR470_AT(ChOptManuSw, 49223);
HV_CUR470_AT(ChName, 49311);
HV_CUR470_AT(ChEditName, 49999);
HV_CUR470_AT(Settings, 52751);
HV_CUR470_AT(Settings.LcdAutoDisp, 52751);
HV_CUR470_AT(Settings.LcdAutoHome, 52752);
HV_CUR470_AT(Settings.LcdHomeDisp, 52753);
HV_CUR470_AT(Settings.LcdDelayUnit, 52754);
HV_CUR470_AT(Settings.BackLightAuto, 52756);
HV_CUR470_AT(Settings.AccSwMonoSt, 52759);
HV_CUR470_AT(Settings.AccSwPcLink, 52760);
HV_CUR470_AT(Settings.DimmerLevel, 52763);
HV_CUR470_AT(Settings.LevelPeakHold, 52771);
HV_CUR470_AT(Settings.RemoteIn8, 52772);
HV_CUR470_AT(Settings.ManualItemSel, 52775);
HV_CUR470_AT(Settings.UserRight2, 52779);
HV_CUR470_AT(Settings.UserRight1, 52787);
HV_CUR470_AT(Settings.SelectedCh, 52799);
HV_CUR470_AT(Settings.CustomLayerSel, 52802);
HV_CUR470_AT(Settings.SngEqBandPageMtx, 52736 + 67);
HV_CUR470_AT(Settings.UserLevel, 52824);
HV_CUR470_AT(Settings.ConsLayerSel, 52826);
HV_CUR470_AT(Settings.SngDynPage, 52844);
HV_CUR470_AT(Settings.SngSendFocus, 52848);
HV_CUR470_AT(Settings.PnotchSwMtx, 52788 + 67);
HV_CUR470_AT(PatchUnit, 52871);
HV_CUR470_AT(PatchUnit.ParamPatch, 52871);
HV_CUR470_AT(PatchUnit.ParamPatchSel, 53511);
HV_CUR470_AT(PatchUnit.OutputPatch, 53591);
HV_CUR470_AT(PatchUnit.InputPatch, 53671);
HV_CUR470_AT(PatchUnit.InsPatch, 53757);
HV_CUR470_AT(PatchUnit.AutoMixerCh, 53781);
HV_CUR470_AT(PatchUnit.AutoMixerSel, 53797);
HV_CUR470_AT(PatchUnit.DnotchAssign, 53801);
HV_CUR470_AT(PatchUnit.UnitKey, 54457);
HV_CUR470_AT(PatchUnit.UnitFaderCh, 57017);
HV_CUR470_AT(PatchUnit.AecAssign, 57145);
HV_CUR470_AT(PatchUnit.ConInput, 57185);
HV_CUR470_AT(PatchUnit.ConOutput, 57201);
HV_CUR470_AT(PatchUnit.UnitInfo, 57217);
HV_CUR470_AT(ToolLock, 58561);
#undef HV_CUR470_AT

// Pattern slot: the slot's fields lie where the offset mapping puts them.
static_assert(sizeof(PATTERN_SLOT_HV470) == 72580);
#define HV_SLOT470_MAPS(field)                                                                 \
    static_assert(offsetof(PATTERN_SLOT_HV470, field) ==                                       \
                      PatternSlotOffsetHv470(offsetof(GST_CMN_CURRENT_DATA_FMT_HV470, field)), \
                  #field)
HV_SLOT470_MAPS(LayerTable);
HV_SLOT470_MAPS(CustomLayerCh);
HV_SLOT470_MAPS(ChStatus);
HV_SLOT470_MAPS(DspInfo);
HV_SLOT470_MAPS(AecResetReq);
HV_SLOT470_MAPS(MuteGrpName);
HV_SLOT470_MAPS(MuteGrpOn);
HV_SLOT470_MAPS(FaderGrpName);
HV_SLOT470_MAPS(FaderGrpOn);
HV_SLOT470_MAPS(IoInfo);
HV_SLOT470_MAPS(PortPhantom);
HV_SLOT470_MAPS(PortGaIns);
HV_SLOT470_MAPS(Reserved48632);
HV_SLOT470_MAPS(Console);
HV_SLOT470_MAPS(PatchUnit);
HV_SLOT470_MAPS(ChOptManuSw);
HV_SLOT470_MAPS(ChName);
HV_SLOT470_MAPS(ChEditName);
HV_SLOT470_MAPS(Settings);
#undef HV_SLOT470_MAPS
static_assert(offsetof(PATTERN_SLOT_HV470, PatternName) == 12);
static_assert(offsetof(PATTERN_SLOT_HV470, LayerTable) == 28);
static_assert(offsetof(PATTERN_SLOT_HV470, ChStatus) == 224);
static_assert(offsetof(PATTERN_SLOT_HV470, DspInfo) == 2668);
static_assert(offsetof(PATTERN_SLOT_HV470, MuteGrpName) == 47756);
static_assert(offsetof(PATTERN_SLOT_HV470, IoInfo) == 47940);
static_assert(offsetof(PATTERN_SLOT_HV470, Console) == 48668);
static_assert(offsetof(PATTERN_SLOT_HV470, Console.CurPatternNo) == 48673);
static_assert(offsetof(PATTERN_SLOT_HV470, Console.SysBusPairMode) == 48723);
static_assert(offsetof(PATTERN_SLOT_HV470, Console.SysMatrixPairMode) == 48724);
static_assert(offsetof(PATTERN_SLOT_HV470, PatchUnit) == 48819);
static_assert(offsetof(PATTERN_SLOT_HV470, ChOptManuSw) == 54509);
static_assert(offsetof(PATTERN_SLOT_HV470, SysData) == 58157);
static_assert(offsetof(PATTERN_SLOT_HV470, SysData) ==
              PatternSlotOffsetOfSysHv470(offsetof(GST_CMN_SYSTEM_DATA_FMT_HV470, SlotCard)));
static_assert(offsetof(PATTERN_SLOT_HV470, SysData.StartPatternMem) ==
              PatternSlotOffsetOfSysHv470(offsetof(GST_CMN_SYSTEM_DATA_FMT_HV470, StartPatternMem)));
static_assert(offsetof(PATTERN_SLOT_HV470, SysData.LabelImage) ==
              PatternSlotOffsetOfSysHv470(offsetof(GST_CMN_SYSTEM_DATA_FMT_HV470, LabelImage)));
static_assert(offsetof(PATTERN_SLOT_HV470, Reserved72573) == 72573);
// The fader level of DSP channel d lands at 2,656 + 469 d + 166 + 12.
static_assert(offsetof(PATTERN_SLOT_HV470, DspInfo[5].FaderLevel) == 2656 + 469 * 5 + 166 + 12);

static_assert(sizeof(EQ_LIBRARY_ENTRY_HV470) == 176);
static_assert(offsetof(EQ_LIBRARY_ENTRY_HV470, Eq.EqMode) == 14 - 5);
static_assert(offsetof(EQ_LIBRARY_ENTRY_HV470, Eq.EqBand) == 15);
static_assert(offsetof(EQ_LIBRARY_ENTRY_HV470, Eq.XoverHpfFreq) == 111);
static_assert(offsetof(EQ_LIBRARY_ENTRY_HV470, Eq.XoverLpfFreq) == 115);
static_assert(offsetof(EQ_LIBRARY_ENTRY_HV470, Eq.LpfType) == 117);
static_assert(offsetof(EQ_LIBRARY_ENTRY_HV470, Eq.GeqLevel) == 119);
static_assert(offsetof(EQ_LIBRARY_ENTRY_HV470, Eq.EqBandSw) == 151);
static_assert(sizeof(DYN_LIBRARY_ENTRY) == 29);
static_assert(offsetof(DYN_LIBRARY_ENTRY, Dynamics) == 2 + 7);
static_assert(sizeof(EQ_LIBRARY_HV470) == 2831);
static_assert(offsetof(EQ_LIBRARY_HV470, Entry) == 8);
static_assert(sizeof(DYN_LIBRARY) == 472);
