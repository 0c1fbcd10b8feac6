#include "Clrdata.h"

#include <cstring>
#include <initializer_list>
#include <iterator>
#include <span>

#include "Appcfg.h"
#include "Chmap.h"
#include "Chnumber.h"
#include "Chtopology.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvclipboard.h"
#include "Hvfamily.h"
#include "Initdata.h"
#include "Log.h"
#include "Logcodes.h"
#include "Modechg.h"
#include "Paintmsg.h"
#include "Setdata.h"

namespace {

constexpr int kFlagsWrite = SETTER_WRITE;
constexpr int kFlagsReset = SETTER_WRITE | SETTER_PLAIN;  // 0x11: written only, as given
constexpr int kCur = SETTER_TARGET_CURRENT;
// The reverb index the HV470 clear gives with each DSP channel's reverb
// switch: the DSP channel less this (the HV470 setter reads no index).
constexpr int kRevIndexOrigin = 48;

MIXER_DATA_AREA& Def() { return *GetDefaultDataArea(); }
MIXER_DATA_AREA& Live() { return *GetAppData2(); }

// Copies `size` bytes at `offset` of a record from the default image's record.
template <typename Rec>
void CopyDefault(Rec& live, const Rec& def, size_t offset, size_t size) {
    std::memcpy(reinterpret_cast<BYTE*>(&live) + offset, reinterpret_cast<const BYTE*>(&def) + offset, size);
}

// The busy flag of the settings record is up while a block operation writes.
class TBusy {
public:
    TBusy() { GetAppData()->MuteFlag = 1; }
    ~TBusy() { GetAppData()->MuteFlag = 0; }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;
};

// A console channel's DSP channel in the live data; -1 when none.
int LiveDsp(int ch) {
    const int dsp = GetDspCh(ch);
    return IsValidDspCh(dsp) ? dsp : -1;
}

// The external command defaults: PJLink command lines ending in a carriage return.
struct DefaultCommand {
    const char* Label;
    const char* Command;
};
constexpr DefaultCommand kDefaultCommands[16] = {
    {"PowerOn", "%1POWR 1\r"},   {"PowerOff", "%1POWR 0\r"},  {"V MUTE", "%1AVMT 11\r"},  {"V ON", "%1AVMT 10\r"},
    {"V+S MUTE", "%1AVMT 31\r"}, {"V+S ON", "%1AVMT 30\r"},   {"RGB 11", "%1INPT 11\r"},  {"RGB 12", "%1INPT 12\r"},
    {"VIDEO 21", "%1INPT 21\r"}, {"VIDEO 22", "%1INPT 22\r"}, {"DIGI 31", "%1INPT 31\r"}, {"DIGI 32", "%1INPT 32\r"},
    {"DIGI 33", "%1INPT 33\r"},  {"DIGI 34", "%1INPT 34\r"},  {"NET 51", "%1INPT 51\r"},  {"NET 52", "%1INPT 52\r"},
};

// Empties the external device and command tables and writes the default
// commands, numbered 1..16 or left at 0.
void ResetExternalTables(bool numbered) {
    APP_CONFIG_DATA& app = *GetAppData();
    std::memset(app.ExtDevice, 0, sizeof app.ExtDevice);
    std::memset(app.ExtCommand, 0, sizeof app.ExtCommand);
    for (int i = 0; i < 16; ++i) {
        EXT_COMMAND_DATA& e = app.ExtCommand[i];
        e.No = numbered ? static_cast<BYTE>(i + 1) : 0;
        std::strncpy(e.Name, kDefaultCommands[i].Label, sizeof e.Name - 1);
        std::strncpy(e.Command, kDefaultCommands[i].Command, sizeof e.Command - 1);
    }
}

// Collects the non-zero result of a reset: the first one ends the operation.
#define RETURN_IF_FAILED(expr)            \
    do {                                  \
        if (int rc_ = (expr)) return rc_; \
    } while (0)

}  // namespace

// ===========================================================================
// Whole images
// ===========================================================================

void MakeDefaultData(MIXER_DATA_AREA* dst) {
    if (!dst) return;
    TDataCriticalSection lock(true);
    WithOpenRecords(TOnLayout{[dst](THv470Records) {
                                  // The connect response is the mixer's, not data: it survives.
                                  uint8_t kept[sizeof dst->SysDataHv470.ConnectResData];
                                  std::memcpy(kept, dst->SysDataHv470.ConnectResData, sizeof kept);
                                  std::memcpy(dst, &Def(), sizeof *dst);
                                  std::memcpy(dst->SysDataHv470.ConnectResData, kept, sizeof kept);
                                  ResetExternalTables(true);
                              },
                              [dst](TOldRecords) { std::memcpy(dst, &Def(), sizeof *dst); }});
}

void SetDefaultData() { MakeDefaultData(&Live()); }

// ===========================================================================
// Partial clears
// ===========================================================================

namespace {

// Runs a clear on the open family's current data, with its default image.
template <class Clear>
void ClearOpenCurrent(Clear clear) {
    WithOpenRecords([&](auto records) { clear(records.CurOf(Live()), records.CurOf(Def())); });
}

}  // namespace

void ClearMonitorData() {
    TDataCriticalSection lock(true);
    ClearOpenCurrent([](auto& cur, const auto& def) {
        const uint8_t keep = cur.MoniCtl.SysMoniMute;
        cur.MoniCtl = def.MoniCtl;
        cur.MoniCtl.SysMoniMute = keep;
    });
    SetPaintAll();
}

void ClearReverbData() {
    TDataCriticalSection lock(true);
    WithOpenRecords(TOnLayout{[](THv470Records) {
                                  for (int dsp : {48, 49}) {
                                      GST_CMN_DSPCTL_DSP_INFO_HV470& rec = Live().CurDataHv470.DspInfo[dsp];
                                      // Record bytes 308..422: the reverb's parameters, not its switch.
                                      CopyDefault(rec, Def().CurDataHv470.DspInfo[dsp], 308, 423 - 308);
                                      const int ch = FindChOfDspCh(dsp);
                                      if (ch >= 0) ResetOtherChToDefault(kFlagsWrite, ch);
                                  }
                              },
                              [](TOldRecords) {
                                  for (int dsp = 0; dsp < kDspChCount; ++dsp) {
                                      GST_CMN_DSPCTL_DSP_INFO& rec = Live().CurData.DspInfo[dsp];
                                      // The two reverb groups at 138 and 142, each keeping its switch.
                                      CopyDefault(rec, Def().CurData.DspInfo[dsp], 139, 3);
                                      CopyDefault(rec, Def().CurData.DspInfo[dsp], 143, 3);
                                  }
                                  ResetOtherChToDefault(kFlagsWrite, OldCh::Output);
                              }});
    SetPaintAll();
}

// Every console channel's groups and states, and each group's name (its
// first 8 characters) and switch: 4 groups on the HV470, 8 on the older family.
void ClearMuteGroupData() {
    TDataCriticalSection lock(true);
    ClearOpenCurrent([](auto& cur, const auto& def) {
        for (size_t ch = 0; ch < std::size(cur.ChStatus); ++ch) {
            std::memcpy(cur.ChStatus[ch].MuteGrp, def.ChStatus[ch].MuteGrp, sizeof cur.ChStatus[ch].MuteGrp);
            std::memcpy(cur.ChStatus[ch].MuteState, def.ChStatus[ch].MuteState, sizeof cur.ChStatus[ch].MuteState);
        }
        std::memcpy(cur.Console.MuteGrpMaster, def.Console.MuteGrpMaster, sizeof cur.Console.MuteGrpMaster);
        for (size_t g = 0; g < std::size(cur.MuteGrpOn); ++g) {
            std::memcpy(cur.MuteGrpName[g], def.MuteGrpName[g], 8);
            cur.MuteGrpOn[g] = def.MuteGrpOn[g];
        }
    });
    SetPaintMuteGrp();
}

void ClearFaderGroupData() {
    TDataCriticalSection lock(true);
    ClearOpenCurrent([](auto& cur, const auto& def) {
        for (size_t ch = 0; ch < std::size(cur.ChStatus); ++ch) {
            cur.ChStatus[ch].FaderGrp = def.ChStatus[ch].FaderGrp;
            cur.ChStatus[ch].FaderGrpState = def.ChStatus[ch].FaderGrpState;
        }
        for (size_t g = 0; g < std::size(cur.FaderGrpOn); ++g) {
            std::memcpy(cur.FaderGrpName[g], def.FaderGrpName[g], 8);
            cur.FaderGrpOn[g] = def.FaderGrpOn[g];
        }
    });
    SetPaintFaderGrp();
}

void ClearChNames() {
    TDataCriticalSection lock(true);
    ClearOpenCurrent([](auto& cur, const auto& def) { std::memcpy(cur.ChName, def.ChName, sizeof cur.ChName); });
    SetPaintAll();
}

namespace {
// The second system data's labels: the HV470's label record, the older
// family's pictures.
void CopyLabels(GST_CMN_SYSTEM_DATA_2_FMT_HV470& live, const GST_CMN_SYSTEM_DATA_2_FMT_HV470& def) {
    live.Label = def.Label;
}
void CopyLabels(GST_CMN_SYSTEM_DATA_2_FMT& live, const GST_CMN_SYSTEM_DATA_2_FMT& def) {
    std::memcpy(live.LabelImage, def.LabelImage, sizeof live.LabelImage);
}
}  // namespace

void ClearChLabels() {
    TDataCriticalSection lock(true);
    WithOpenRecords([](auto records) {
        std::memcpy(records.SysOf(Live()).LabelImage, records.SysOf(Def()).LabelImage,
                    sizeof records.SysOf(Live()).LabelImage);
        CopyLabels(records.Sys2Of(Live()), records.Sys2Of(Def()));
    });
    SetPaintAll();
}

namespace {
// Label slot `n` of channel type `type` back to its default; false for a
// label the layout lacks.
bool ClearLabelOf(THv470Records, int type, int n) {
    // 836-byte label slots; the first 324 bytes hold the label itself.
    constexpr size_t kSlot = 836, kLabel = 324;
    BYTE* live = nullptr;
    const BYTE* def = nullptr;
    int slot = -1;
    if (type == 7 && n >= 0 && n < 16) {  // MATRIX 1-16 in the system data
        live = Live().SysDataHv470.LabelImage;
        def = Def().SysDataHv470.LabelImage;
        slot = n;
    } else {
        // The second system data: INPUT 1-48, BUS 1-16, then MAIN.
        if (type == 1 && n >= 0 && n < 48) slot = n;
        if (type == 17 && n >= 0 && n < 16) slot = Hv470Ch::Input33To48.At(n);
        if (type == 2 && n >= 0 && n < 16) slot = Hv470Ch::Bus.At(n);
        if (type == 3 && n == 0) slot = 64;
        live = reinterpret_cast<BYTE*>(&Live().SysData2Hv470.Label);
        def = reinterpret_cast<const BYTE*>(&Def().SysData2Hv470.Label);
    }
    if (slot < 0) return false;
    std::memcpy(live + kSlot * slot, def + kSlot * slot, kLabel);
    return true;
}
bool ClearLabelOf(TOldRecords, int type, int n) {
    // 23,552-byte label records; the first 23,040 bytes hold the picture.
    constexpr size_t kSlot = 23552, kPicture = 23040;
    int slot = -1;
    BYTE* live = Live().SysData2.LabelImage;
    const BYTE* def = Def().SysData2.LabelImage;
    if (type == 1 && n >= 0 && n < 32) slot = n;
    if (type == 2 && n >= 0 && n < 14) slot = OldCh::Bus.At(n);
    if (type == 3 && n == 0) slot = OldCh::MainL;
    if (type == 7 && n >= 0 && n < 16) {
        slot = n;
        live = Live().SysData.LabelImage;
        def = Def().SysData.LabelImage;
    }
    if (slot < 0) return false;
    std::memcpy(live + kSlot * slot, def + kSlot * slot, kPicture);
    return true;
}
}  // namespace

void ClearMtxLabel(int type, int number) {
    TDataCriticalSection lock(true);
    const int n = number - 1;
    if (!WithOpenRecords([&](auto records) { return ClearLabelOf(records, type, n); })) return;
    SetPaintAll();
}

// ===========================================================================
// Utility defaults
// ===========================================================================

namespace {

void UtilityDefaultHv470() {
    GST_CMN_CURRENT_DATA_FMT_HV470& cur = Live().CurDataHv470;
    const GST_CMN_CURRENT_DATA_FMT_HV470& def = Def().CurDataHv470;
    const GST_CMN_SYSTEM_DATA_FMT_HV470& defSys = Def().SysDataHv470;
    const auto& s = def.Settings;
    constexpr int f = kFlagsWrite;

    CopyDefault(cur, def, 49078, 2);
    CopyDefault(cur, def, 49082, 2);
    Live().SysDataHv470.SysDefault18 = defSys.SysDefault18;
    Live().SysDataHv470.SysDefault19 = defSys.SysDefault19;
    for (int dsp = 0; dsp < kDspChCount; ++dsp) {
        const GST_CMN_DSPCTL_DSP_INFO_HV470& d = def.DspInfo[dsp];
        SetEqXoverMode(f, kCur, dsp, d.Eq.EqMode, 1);
        SetAuxOptExitPrePost(f, kCur, dsp, d.Assign.AuxPrePost);
        SetDnotchResponse(f, kCur, dsp, d.DNotch.DnotchResponse);
        SetDnotchSense(f, kCur, dsp, d.DNotch.DnotchSense);
        SetChRevSw(f, kCur, dsp, dsp - kRevIndexOrigin, d.Reverb.RevSw);
    }
    SetCurDataFlag(f, def.CurDataFlag);
    SetSysMoniMute(f, def.MoniCtl.SysMoniMute);
    SetIoOutputItem(f, kCur, def.Console.IoOutputItem);
    SetSysLcdAutoDisp(f, s.LcdAutoDisp);
    SetSysLcdAutoHome(f, s.LcdAutoHome);
    SetSysLcdHomeDisp(f, s.LcdHomeDisp);
    SetSysLcdDelayUnit(f, s.LcdDelayUnit);
    SetSysAccSwMonoSt(f, s.AccSwMonoSt);
    SetInputPairMode(f, def.Console.InputPairMode);
    SetSysBusPairMode(f, kCur, def.Console.SysBusPairMode);
    SetSysMatrixPairMode(f, kCur, def.Console.SysMatrixPairMode);
    SetSysBackLightAuto(f, s.BackLightAuto);
    SetSysStartPatternMem(f, defSys.StartPatternMem);
    SetSysReadFaderValue(f, defSys.ReadFaderValue);
    for (int ch = 0; ch < 32; ++ch) {
        SetChMonoSt(f | SETTER_PARTNER, kCur, ch, def.ChStatus[ch].LinkFlag);
        PairStereoFromDefault(ch);
    }
    SetSysAccSwPcLink(f, s.AccSwPcLink);
    SetSysLevelPeakHold(f, s.LevelPeakHold);
    SetSysManualItemSel(f, s.ManualItemSel);
    for (int i = 0; i < 6; ++i) SetSysDimmerLevel(f, i, s.DimmerLevel[i]);
    SetSysRemoteIn8(f, s.RemoteIn8);
    for (int vca = 0; vca < 2; ++vca) SetSysRemoteVca(f, vca, 0);
    for (int item = 0; item < 3; ++item) SetSysUserSwitchNop(f, item, 0);
    for (int category = 0; category < 6; ++category) {
        SetSysUserCategoryNop(f, 0, category, s.UserRight1[category]);
        SetSysUserCategoryNop(f, 1, category, s.UserRight2[category]);
    }
    for (int bus : Hv470Ch::Bus) {
        const int dsp = GetDspChHv470(bus, &def);
        if (IsValidDspCh(dsp)) SetMixAssignPrePost(f, kCur, dsp, def.DspInfo[dsp].MixAssignPrePost);
    }
    // The automatic mixers: their two 8-channel tables and their selections.
    std::memcpy(cur.PatchUnit.AutoMixerCh, def.PatchUnit.AutoMixerCh, sizeof cur.PatchUnit.AutoMixerCh);
    SetAudioMixerSel(f, kCur, def.PatchUnit.AutoMixerSel[0], def.PatchUnit.AutoMixerSel[1]);
    for (int aec = 0; aec < 10; ++aec) {
        SetAecSource(f, kCur, aec, def.PatchUnit.AecAssign[aec].InputCh);
        if (aec < 8) SetAecRefSel(f, kCur, aec, def.PatchUnit.AecAssign[aec].RefSel);
    }
    for (int n = 0; n < 4; ++n) {
        SetConInput(f, kCur, n, def.PatchUnit.ConInput[n].Function);
        SetConInputSub(f, kCur, n, def.PatchUnit.ConInput[n].Setting);
        SetConOutput(f, kCur, n, def.PatchUnit.ConOutput[n].Function);
        SetConOutputSub(f, kCur, n, def.PatchUnit.ConOutput[n].Setting);
    }
    for (int unit = 0; unit < 8; ++unit) {
        for (int fader = 0; fader < 14; ++fader)
            SetUnitFaderAssign(f, kCur, unit, fader, def.PatchUnit.UnitFaderCh[unit][fader]);
        for (int key = 0; key < 8; ++key) SetUnitKeyAssign(f, kCur, unit, key, &def.PatchUnit.UnitKey[unit][key]);
    }
    SetAppBootItem(f, 0);
    std::memcpy(cur.CustomLayerCh, def.CustomLayerCh, sizeof cur.CustomLayerCh);
    std::memcpy(cur.Console.CustomLayerOn, def.Console.CustomLayerOn, sizeof cur.Console.CustomLayerOn);
    CopyDefault(cur, def, offsetof(GST_CMN_CURRENT_DATA_FMT_HV470, Console.CustomLayerName), 36);
    std::memcpy(Live().SysData2Hv470.DelayAssign, Def().SysData2Hv470.DelayAssign,
                sizeof Live().SysData2Hv470.DelayAssign);
    ResetExternalTables(false);
}

void UtilityDefaultOld() {
    GST_CMN_CURRENT_DATA_FMT& cur = Live().CurData;
    const GST_CMN_CURRENT_DATA_FMT& def = Def().CurData;
    const auto& s = def.Settings;
    constexpr int f = kFlagsWrite;
    for (int dsp = 0; dsp < kDspChCount; ++dsp) {
        const GST_CMN_DSPCTL_DSP_INFO& d = def.DspInfo[dsp];
        SetEqXoverMode(f, kCur, dsp, d.Eq.EqMode, 1);
        SetAuxOptExitPrePost(f, kCur, dsp, d.Assign.AuxPrePost);
        SetDnotchResponse(f, kCur, dsp, d.DNotch.DnotchResponse);
        SetDnotchSense(f, kCur, dsp, d.DNotch.DnotchSense);
        for (int rev = 0; rev < 2; ++rev) SetChRevSw(f, kCur, dsp, rev, d.Reverb[rev].RevSw);
    }
    SetCurDataFlag(f, def.CurDataFlag);
    SetSysMoniMute(f, def.MoniCtl.SysMoniMute);
    SetIoOutputItem(f, kCur, def.Console.IoOutputItem);
    SetSysLcdAutoDisp(f, s.LcdAutoDisp);
    SetSysLcdAutoHome(f, s.LcdAutoHome);
    SetSysLcdHomeDisp(f, s.LcdHomeDisp);
    SetSysAccSwMonoSt(f, s.AccSwMonoSt);
    SetInputPairMode(f, def.Console.InputPairMode);
    for (int ch = 0; ch < 24; ++ch) SetChMonoSt(f | SETTER_PARTNER, kCur, ch, def.ChStatus[ch].LinkFlag);
    SetSysAccSwPcLink(f, s.AccSwPcLink);
    SetSysManualItemSel(f, s.ManualItemSel);
    for (int i = 0; i < 6; ++i) SetSysDimmerLevel(f, i, s.DimmerLevel[i]);
    SetSysRemoteIn8(f, s.RemoteIn8);
    for (int vca = 0; vca < 2; ++vca) SetSysRemoteVca(f, vca, s.RemoteVca[vca]);
    for (int item = 0; item < 3; ++item) SetSysUserSwitchNop(f, item, 0);
    for (int category = 0; category < 6; ++category) {
        SetSysUserCategoryNop(f, 0, category, s.UserRight1[category]);
        SetSysUserCategoryNop(f, 1, category, s.UserRight2[category]);
    }
    std::memcpy(cur.CustomLayerCh, def.CustomLayerCh, sizeof cur.CustomLayerCh);
    cur.Console.CustomLayerOn = def.Console.CustomLayerOn;
    std::memcpy(cur.Console.CustomLayerName, def.Console.CustomLayerName, sizeof cur.Console.CustomLayerName);
    std::memcpy(Live().SysData2.DelaySource, Def().SysData2.DelaySource, sizeof Live().SysData2.DelaySource);
    ResetExternalTables(false);
}

}  // namespace

void SetUtilityDefault() {
    TDataCriticalSection lock(true);
    TBusy busy;
    WithOpenRecords(TOnLayout{[](THv470Records) { UtilityDefaultHv470(); }, [](TOldRecords) { UtilityDefaultOld(); }});
    SetPaintAll();
}

// ===========================================================================
// Pattern and library clears
// ===========================================================================

namespace {

// The transfer of one cleared pattern or library entry, when online.
int SyncCleared(int flags, DWORD kinds, int number) {
    if (!(flags & SETTER_SEND)) return CLEAR_OK;
    return ModeChgSyncAll(SYNC_DIR_TO_MIXER, kinds, 0, 0, number) == MODECHG_OK ? CLEAR_OK : CLEAR_SEND_FAILED;
}

}  // namespace

int ClearPattern(int flags, int pattern, int log) {
    TDataCriticalSection lock(true);
    if (pattern < 0 || pattern >= kPatternSlotCount) return CLEAR_BAD_REQUEST;
    if (log) WriteLog(EV_PATTERN_CLEARED, LOG_CAT_DATA, unsigned(pattern + 1));
    WithOpenRecords(TOnLayout{
        [pattern](THv470Records records) {
            TBusy busy;
            records.PatternOf(Live(), pattern) = records.PatternOf(Def(), pattern);
        },
        [pattern](TOldRecords records) { records.PatternOf(Live(), pattern) = records.PatternOf(Def(), pattern); }});
    SetPaintPattern();
    return SyncCleared(flags, SYNC_KIND_PATTERN, pattern);
}

int ClearEqLibrary(int flags, int entry, int log) {
    const int n = entry & 0xFF;
    TDataCriticalSection lock(true);
    if (n >= kLibraryEntryCount) return CLEAR_BAD_REQUEST;
    if (log) WriteLog(EV_EQ_CLEARED, LOG_CAT_DATA, unsigned(n + 1));
    WithOpenRecords([n](auto records) { records.EqLibraryOf(Live()).Entry[n] = records.EqLibraryOf(Def()).Entry[n]; });
    SetPaintLibrary();
    return SyncCleared(flags, SYNC_KIND_EQ_LIBRARY, n);
}

int ClearDynLibrary(int flags, int entry, int log) {
    const int n = entry & 0xFF;
    TDataCriticalSection lock(true);
    if (n >= kLibraryEntryCount) return CLEAR_BAD_REQUEST;
    if (log) WriteLog(EV_DYN_CLEARED, LOG_CAT_DATA, unsigned(n + 1));
    WithOpenRecords(
        [n](auto records) { records.DynLibraryOf(Live()).Entry[n] = records.DynLibraryOf(Def()).Entry[n]; });
    SetPaintLibrary();
    return SyncCleared(flags, SYNC_KIND_DYN_LIBRARY, n);
}

// ===========================================================================
// Channel reset
// ===========================================================================

namespace {

// A console channel's DSP channel in the default image; its fader set from
// the default image's level.
int DefaultDsp(THv470Records, int ch) { return GetDspChHv470(ch, &Def().CurDataHv470); }
int DefaultDsp(TOldRecords, int ch) { return GetDspChOld(ch, &Def().CurData); }
void SetDefaultFader(THv470Records, int dsp, int level) { SetFader(kFlagsReset, kCur, dsp, static_cast<WORD>(level)); }
void SetDefaultFader(TOldRecords, int dsp, int level) { SetFaderOld(kFlagsReset, kCur, dsp, static_cast<BYTE>(level)); }

// The linked partner's on switch and fader follow the channel's defaults.
void LinkedPartnerFromDefault(int ch) {
    if (!IsChLinked(ch)) return;
    const int pair = GetPairCh(ch);
    const int pairDsp = LiveDsp(pair);
    if (pairDsp < 0) return;
    WithOpenRecords([&](auto records) {
        const auto& def = records.CurOf(Def());
        const int defDsp = DefaultDsp(records, ch);
        if (!IsValidDspCh(defDsp)) return;
        SetChOn(kFlagsReset, kCur, pairDsp, def.DspInfo[defDsp].ChOn);
        SetDefaultFader(records, pairDsp, def.DspInfo[defDsp].FaderLevel);
    });
}

int ResetByRange(int ch) {
    if (Hv470Ch::Bus.Holds(ch)) return ResetBusChToDefault(kFlagsReset, ch);
    if (IsMatrixCh(ch)) return ResetMatrixChToDefault(kFlagsReset, ch);
    return ResetInputChToDefault(kFlagsReset, ch);
}

// The current data's synchronisation after a channel reset, when online.
int SyncChannelReset(int flags) {
    if (!((flags | SETTER_PLAIN) & SETTER_SEND)) return 0;
    return ModeChgSyncAll(SYNC_DIR_TO_MIXER, SYNC_KIND_CURRENT, 0, 0, 0) == MODECHG_OK ? 0 : 1;
}

int ClearChToDefaultOld(int ch) {
    if (!kHv680Family.HoldsCh(ch)) return CLEAR_BAD_REQUEST;
    for (int c : {ch, ch == 75 ? 76 : -1}) {
        if (c < 0) continue;
        const int dsp = LiveDsp(c);
        const bool stereo = dsp >= 0 && IsStereoCh(dsp);
        RETURN_IF_FAILED(ResetOtherChToDefault(kFlagsReset, c));
        if (stereo) RETURN_IF_FAILED(ResetOtherChToDefault(kFlagsReset, GetPairCh(c)));
        LinkedPartnerFromDefault(c);
    }
    SetSetupItem33Old(kFlagsReset, Def().CurData.Settings.SetupItem33);
    return 0;
}

int ClearChToDefaultHv470(int ch) {
    if (!kHv470Family.HoldsCh(ch)) return CLEAR_BAD_REQUEST;
    const int dsp = LiveDsp(ch);
    const bool stereo = dsp >= 0 && IsStereoCh(dsp);
    const int pair = GetPairCh(ch);
    RETURN_IF_FAILED(ResetByRange(ch));
    if (stereo) RETURN_IF_FAILED(ResetByRange(pair));
    RETURN_IF_FAILED(ResetInputChToDefault(kFlagsReset, ch));
    if (stereo) RETURN_IF_FAILED(ResetInputChToDefault(kFlagsReset, pair));
    LinkedPartnerFromDefault(ch);
    return 0;
}

}  // namespace

int ClearChToDefault(int flags, int ch) {
    if (!(flags & SETTER_WRITE)) return 0;
    TDataCriticalSection lock(true);
    constexpr TByLayout<int (*)(int)> kByLayout{ClearChToDefaultHv470, ClearChToDefaultOld};
    RETURN_IF_FAILED(OfOpenLayout(kByLayout)(ch));
    return SyncChannelReset(flags);
}

// ===========================================================================
// Popup defaults
// ===========================================================================

namespace {

// The default image's channel as a clipboard snapshot of each family.
bool DefaultSnapshotHv470(CH_SNAPSHOT_HV470& snap, int ch) {
    return CopyChSnapshotHv470(&snap, &Def().CurDataHv470, ch, Def().ModelKind) != 0;
}
bool DefaultSnapshotOld(CH_SNAPSHOT& snap, int ch) {
    return CopyChSnapshot(&snap, &Def().CurData, ch, Def().ModelKind) != 0;
}

// A guarded block paste from the default snapshot: 0 applied, 1 not
// applied (or a change not sent), 2 no snapshot.
int DefaultBlock(int flags, int ch, DWORD block) {
    TBlockResult r;
    const int applied = WithOpenRecords(TOnLayout{[&](THv470Records) {
                                                      CH_SNAPSHOT_HV470 snap;
                                                      if (!DefaultSnapshotHv470(snap, ch)) return -1;
                                                      TBusy busy;
                                                      return PasteBlockHv470(r, block, flags, ch, snap) ? 1 : 0;
                                                  },
                                                  [&](TOldRecords) {
                                                      CH_SNAPSHOT snap;
                                                      if (!DefaultSnapshotOld(snap, ch)) return -1;
                                                      return PasteBlock(r, block, flags, ch, snap) ? 1 : 0;
                                                  }});
    if (applied < 0) return 2;
    return applied && r.Result() == 0 ? 0 : 1;
}

}  // namespace

namespace {

int SetChDefaultAllOld(int flags, int ch) {
    if (!kHv680Family.HoldsCh(ch)) return CLEAR_BAD_REQUEST;
    for (int c : {ch, ch == 75 ? 76 : -1}) {
        if (c < 0) continue;
        const int dsp = LiveDsp(c);
        RETURN_IF_FAILED(ResetOtherChToDefault(flags | SETTER_PLAIN, c));
        if (dsp >= 0 && IsStereoCh(dsp)) RETURN_IF_FAILED(ResetOtherChToDefault(flags | SETTER_PLAIN, GetPairCh(c)));
        LinkedPartnerFromDefault(c);
    }
    return 0;
}

int SetChDefaultAllHv470(int flags, int ch) {
    if (!kHv470Family.HoldsCh(ch)) return CLEAR_BAD_REQUEST;
    TBusy busy;
    const int dsp = LiveDsp(ch);
    RETURN_IF_FAILED(ResetOtherChToDefault(kFlagsReset, ch));
    if (dsp >= 0 && IsStereoCh(dsp)) RETURN_IF_FAILED(ResetOtherChToDefault(kFlagsReset, GetPairCh(ch)));
    LinkedPartnerFromDefault(ch);
    if (IsMatrixCh(ch)) RETURN_IF_FAILED(DefaultBlock(kFlagsReset, ch, PASTE_MTX_MIXING));
    return SyncChannelReset(flags);
}

// The HV470 keeps a matrix's crossover mode, its EQ band page and its band
// switches; the older family's filter and EQ default is the block alone.
int SetChDefaultFltEqHv470(int flags, int ch) {
    CH_SNAPSHOT_HV470 snap;
    const int dsp = kHv470Family.HoldsCh(ch) ? LiveDsp(ch) : -1;
    if (dsp < 0 || !DefaultSnapshotHv470(snap, ch)) return 2;
    const int defDsp = GetDspChHv470(ch, &Def().CurDataHv470);
    const int srcDsp = GetDspChHv470(static_cast<int>(snap.Ch), GetCurDataHv470());
    if (!IsValidDspCh(defDsp) || !IsValidDspCh(srcDsp)) return 2;
    TBusy busy;
    // The default keeps the channel's own crossover mode.
    const BYTE mode = GetCurDataHv470()->DspInfo[dsp].Eq.EqMode;
    if (mode >= 1 && mode <= 3) snap.DspInfo[srcDsp].Eq.EqMode = mode;
    TBlockResult r;
    const bool applied = PasteBlockHv470(r, PASTE_FLT_EQ, flags, ch, snap);
    bool ok = applied && r.Result() == 0;
    if (applied && IsMatrixCh(ch))
        ok = SetSngEqBandPage(flags, ch, *Def().CurDataHv470.Settings.SngEqBandPage(ch)) == 0 && ok;
    const WORD bandSw = Def().CurDataHv470.DspInfo[defDsp].Eq.EqBandSw;
    for (int band = 0; band < 14; ++band)
        if (SetEqBandSw(flags, kCur, dsp, static_cast<BYTE>((bandSw >> band) & 1), band, 1) != 0) return 1;
    return ok ? 0 : 1;
}
int SetChDefaultFltEqOld(int flags, int ch) { return DefaultBlock(flags, ch, PASTE_FLT_EQ); }

}  // namespace

int SetChDefaultAll(int flags, int ch) {
    if (!(flags & SETTER_WRITE)) return 0;
    TDataCriticalSection lock(true);
    constexpr TByLayout<int (*)(int, int)> kByLayout{SetChDefaultAllHv470, SetChDefaultAllOld};
    return OfOpenLayout(kByLayout)(flags, ch);
}

int SetChDefaultFltEq(int flags, int ch) {
    TDataCriticalSection lock(true);
    constexpr TByLayout<int (*)(int, int)> kByLayout{SetChDefaultFltEqHv470, SetChDefaultFltEqOld};
    return OfOpenLayout(kByLayout)(flags, ch);
}

int SetChDefaultDyn(int flags, int ch) {
    TDataCriticalSection lock(true);
    const int rc = DefaultBlock(flags, ch, PASTE_DYN);
    if (rc != 0) return rc;
    const int page = WithOpenRecords(
        TOnLayout{[flags](THv470Records) { return SetSngDynPage(flags, 0, Def().CurDataHv470.Settings.SngDynPage); },
                  [flags](TOldRecords) { return SetSngDynPageOld(flags, Def().CurData.Settings.SngDynPage); }});
    return page == 0 ? 0 : 1;
}

int SetChDefaultMix(int flags, int ch) {
    TDataCriticalSection lock(true);
    return DefaultBlock(flags, ch, PASTE_BUS_SEND);
}

int SetChDefaultMtrs(int flags, int ch) {
    TDataCriticalSection lock(true);
    // The older family has no MATRIX Send block to reset.
    if (!OpenHvFamily().Serves(SETTER_MODEL_HV470)) return CLEAR_BAD_REQUEST;
    return DefaultBlock(flags, ch, PASTE_MTX_SEND);
}

int SetChDefaultMtrx(int flags, int ch) {
    TDataCriticalSection lock(true);
    return DefaultBlock(flags, ch, PASTE_MTX_MIXING);
}

int SetChDefaultOutput(int, int) { return 0; }

namespace {

// Which channels each popup Default has, per layout, by channel type: the
// filter and EQ and the dynamics (every channel of the older family's
// layout; the HV470's but its buses and TB/OSC), the bus sends, the matrix
// sends (the HV470's alone) and the output assigns.
bool TypeIn(int type, std::span<const int> types) {
    for (int t : types)
        if (t == type) return true;
    return false;
}
constexpr int kMixTypes470[] = {1, 6, 8, 9, 17}, kMixTypesOld[] = {1, 2, 6, 8, 9};
constexpr int kMtrsTypes470[] = {1, 2, 6};
constexpr int kOutputTypes470[] = {1, 8, 9, 14, 17}, kOutputTypesOld[] = {1, 8, 9, 14};
struct TDefaults {
    bool (*fltEq)(int ch);
    std::span<const int> mix, mtrs, output;
};
constexpr TByLayout<TDefaults> kDefaults{
    {[](int ch) { return kHv470Family.HoldsCh(ch) && !Hv470Ch::Bus.Holds(ch) && ch != Hv470Ch::TbOsc; }, kMixTypes470,
     kMtrsTypes470, kOutputTypes470},
    {[](int ch) { return kHv680Family.HoldsCh(ch); }, kMixTypesOld, {}, kOutputTypesOld}};
const TDefaults& DefaultsOf(int modelKind) { return kDefaults.Of(HvFamilyOf(static_cast<BYTE>(modelKind))); }

}  // namespace

bool CanDefaultFltEq(int ch, int modelKind) { return DefaultsOf(modelKind).fltEq(ch); }
bool CanDefaultDyn(int ch, int modelKind) { return CanDefaultFltEq(ch, modelKind); }
bool CanDefaultMix(int ch, int modelKind) { return TypeIn(ChTypeOf(ch, modelKind), DefaultsOf(modelKind).mix); }
bool CanDefaultMtrs(int ch, int modelKind) { return TypeIn(ChTypeOf(ch, modelKind), DefaultsOf(modelKind).mtrs); }
bool CanDefaultMtrx(int ch, int modelKind) { return ChTypeOf(ch, modelKind) == 7; }
bool CanDefaultOutput(int ch, int modelKind) { return TypeIn(ChTypeOf(ch, modelKind), DefaultsOf(modelKind).output); }

// ===========================================================================
// The data clear
// ===========================================================================

namespace {

bool RangeOk(INT first, INT last, int count) { return first >= 0 && first < count && last >= 0 && last < count; }

struct AreaEvent {
    INT CLEAR_DATA_REQUEST::*Field;
    TEventCode Code;
};
constexpr AreaEvent kAreaEvents[] = {
    {&CLEAR_DATA_REQUEST::AreaInput, EV_CLEAR_INPUT},
    {&CLEAR_DATA_REQUEST::AreaBus, EV_CLEAR_BUS},
    {&CLEAR_DATA_REQUEST::AreaMatrix, EV_CLEAR_MATRIX},
    {&CLEAR_DATA_REQUEST::AreaOutput, EV_CLEAR_OUTPUT},
    {&CLEAR_DATA_REQUEST::AreaOsc, EV_CLEAR_OSC},
    {&CLEAR_DATA_REQUEST::AreaAnnounce, EV_CLEAR_ANNOUNCE},
    {&CLEAR_DATA_REQUEST::AreaAir, EV_CLEAR_AIR},
    {&CLEAR_DATA_REQUEST::AreaMonitor, EV_CLEAR_MONITOR},
    {&CLEAR_DATA_REQUEST::AreaReverb, EV_CLEAR_REVERB},
    {&CLEAR_DATA_REQUEST::AreaMuteGroup, EV_CLEAR_MUTE_GROUP},
    {&CLEAR_DATA_REQUEST::AreaFaderGroup, EV_CLEAR_FADER_GROUP},
    {&CLEAR_DATA_REQUEST::AreaNamesLabels, EV_CLEAR_NAMES},
    {&CLEAR_DATA_REQUEST::AreaNames, EV_CLEAR_NAMES},
    {&CLEAR_DATA_REQUEST::AreaUtility, EV_CLEAR_UTILITY},
};

void LogRequest(const CLEAR_DATA_REQUEST& q) {
    if (q.All) {
        WriteLog(EV_DEFAULT_ALL, LOG_CAT_DATA);
    } else if (q.Current) {
        for (const AreaEvent& e : kAreaEvents)
            if (q.*e.Field) WriteLog(e.Code, LOG_CAT_DATA);
    }
    if (q.Patterns)
        WriteLog(EV_CLEAR_PATTERNS, LOG_CAT_DATA, unsigned(q.PatternFirst + 1), unsigned(q.PatternLast + 1));
    if (q.EqLibrary) WriteLog(EV_CLEAR_EQ_RANGE, LOG_CAT_DATA, unsigned(q.EqFirst + 1), unsigned(q.EqLast + 1));
    if (q.DynLibrary) WriteLog(EV_CLEAR_DYN_RANGE, LOG_CAT_DATA, unsigned(q.DynFirst + 1), unsigned(q.DynLast + 1));
}

void ResetChannels(std::initializer_list<int> channels) {
    for (int ch : channels) ClearChToDefault(kFlagsWrite, ch);
}
void ResetChannels(std::span<const int> channels) {
    for (int ch : channels) ClearChToDefault(kFlagsWrite, ch);
}
void ResetChannels(ChRange channels) {
    for (int ch : channels) ClearChToDefault(kFlagsWrite, ch);
}

// What each area of a data clear resets on each layout, and the data kinds
// the labels and the utility settings travel in. An area without channels
// is one the layout lacks: it resets and sends nothing.
struct TClearAreas {
    ChRange Input, Bus, Matrix;
    std::span<const int> Output, Announce, Air;
    int Osc;
    DWORD LabelKinds, UtilityKinds;
};
constexpr int kOldOutputs[] = {OldCh::Main1.First, OldCh::Mono1, OldCh::Sub,
                               OldCh::Main2.First, OldCh::Mono2, OldCh::Rev};
constexpr int kOldAnnounce[] = {OldCh::Ann};
constexpr int kOldAir[] = {OldCh::Air.First, OldCh::Air.Last};
constexpr TByLayout<TClearAreas> kClearAreas{
    {Hv470Ch::Input, Hv470Ch::Bus, Hv470Ch::Matrix, {}, {}, {}, Hv470Ch::TbOsc, SYNC_KIND_SYSTEM, SYNC_KIND_SYSTEM},
    {OldCh::Input, OldCh::Bus, OldCh::Matrix, kOldOutputs, kOldAnnounce, kOldAir, OldCh::TbOsc,
     SYNC_KIND_SYSTEM | SYNC_KIND_SYSTEM_2, SYNC_KIND_SYSTEM | SYNC_KIND_CURRENT}};

// The marked areas of the current data, in their order; the data kinds to
// transfer.
DWORD ClearAreas(const CLEAR_DATA_REQUEST& q) {
    const TClearAreas& a = OfOpenLayout(kClearAreas);
    DWORD kinds = 0;
    if (q.AreaInput) {
        ResetChannels(a.Input);
        kinds |= SYNC_KIND_CURRENT;
    }
    if (q.AreaBus) {
        ResetChannels(a.Bus);
        kinds |= SYNC_KIND_CURRENT;
    }
    if (q.AreaMatrix) {
        ResetChannels(a.Matrix);
        kinds |= SYNC_KIND_SYSTEM | SYNC_KIND_CURRENT;
    }
    if (q.AreaOutput && !a.Output.empty()) {
        ResetChannels(a.Output);
        kinds |= SYNC_KIND_CURRENT;
    }
    if (q.AreaOsc) {
        ResetChannels({a.Osc});
        kinds |= SYNC_KIND_CURRENT;
    }
    if (q.AreaAnnounce && !a.Announce.empty()) {
        ResetChannels(a.Announce);
        kinds |= SYNC_KIND_CURRENT;
    }
    if (q.AreaAir && !a.Air.empty()) {
        ResetChannels(a.Air);
        kinds |= SYNC_KIND_CURRENT;
    }
    if (q.AreaMonitor) {
        ClearMonitorData();
        kinds |= SYNC_KIND_CURRENT;
    }
    if (q.AreaReverb) {
        ClearReverbData();
        kinds |= SYNC_KIND_CURRENT;
    }
    if (q.AreaMuteGroup) {
        ClearMuteGroupData();
        kinds |= SYNC_KIND_CURRENT;
    }
    if (q.AreaFaderGroup) {
        ClearFaderGroupData();
        kinds |= SYNC_KIND_CURRENT;
    }
    if (q.AreaNamesLabels || q.AreaNames) {
        ClearChNames();
        kinds |= SYNC_KIND_CURRENT;
    }
    if (q.AreaNamesLabels) {
        ClearChLabels();
        kinds |= a.LabelKinds;
    }
    if (q.AreaUtility) {
        SetUtilityDefault();
        kinds |= a.UtilityKinds;
    }
    return kinds;
}

}  // namespace

int ClearData(int flags, const CLEAR_DATA_REQUEST& q) {
    TDataCriticalSection lock(true);
    if ((q.Patterns && !RangeOk(q.PatternFirst, q.PatternLast, kPatternSlotCount)) ||
        (q.EqLibrary && !RangeOk(q.EqFirst, q.EqLast, kLibraryEntryCount)) ||
        (q.DynLibrary && !RangeOk(q.DynFirst, q.DynLast, kLibraryEntryCount)))
        return CLEAR_BAD_REQUEST;
    LogRequest(q);

    DWORD kinds = 0;
    // Each cleared pattern is listed once, also when "all" and a pattern
    // range are both asked for.
    WORD patterns[kPatternSlotCount];
    bool listed[kPatternSlotCount] = {};
    int patternCount = 0;
    auto listPattern = [&](int n) {
        if (listed[n]) return;
        listed[n] = true;
        patterns[patternCount++] = static_cast<WORD>(n);
    };
    if (q.All) {
        SetDefaultData();
        for (int n = 0; n < kPatternSlotCount; ++n) listPattern(n);
        kinds = SYNC_KIND_SYSTEM | SYNC_KIND_CURRENT | SYNC_KIND_PATTERN;
    } else if (q.Current) {
        kinds = ClearAreas(q);
    }
    if (q.Patterns) {
        for (int n = q.PatternFirst; n <= q.PatternLast; ++n) {
            ClearPattern(kFlagsWrite, n, 0);
            listPattern(n);
        }
        kinds |= SYNC_KIND_PATTERN;
    }
    if (q.EqLibrary) {
        for (int n = q.EqFirst; n <= q.EqLast; ++n) ClearEqLibrary(kFlagsWrite, SETTER_TARGET_EQ_LIBRARY + n, 0);
        kinds |= SYNC_KIND_EQ_LIBRARY;
    }
    if (q.DynLibrary) {
        for (int n = q.DynFirst; n <= q.DynLast; ++n) ClearDynLibrary(kFlagsWrite, SETTER_TARGET_DYN_LIBRARY + n, 0);
        kinds |= SYNC_KIND_DYN_LIBRARY;
    }
    SetPaintAll();

    if (!(flags & SETTER_SEND)) return CLEAR_OK;
    if (kinds == 0) return CLEAR_NOTHING_TO_SEND;
    bool failed = false;
    if (OpenHvFamily().SettersSend) {
        // The mixer takes a pattern's name as a parameter of its own.
        for (int i = 0; i < patternCount; ++i) {
            char name[16];
            std::memcpy(name, Live().PatternDataHv470[patterns[i]].PatternName, sizeof name);
            name[sizeof name - 1] = 0;
            failed = SetPatternName(SETTER_SEND, SETTER_TARGET_PATTERN + patterns[i], name) != 0 || failed;
        }
    }
    // A range whose first entry lies above its last lists no pattern; the
    // mixer is then asked for the other kinds only.
    if (patternCount == 0) kinds &= ~SYNC_KIND_PATTERN;
    if (kinds == 0) return failed ? CLEAR_SEND_FAILED : CLEAR_NOTHING_TO_SEND;
    if (ModeChgRemote(SYNC_DIR_TO_MIXER, kinds, q.All ? 1 : 0, 0, patternCount, patterns) != MODECHG_OK) failed = true;
    return failed ? CLEAR_SEND_FAILED : CLEAR_OK;
}
