// The parameter setters: the only way the data image changes.
//
// One free function per parameter kind. Every setter follows one contract:
// it checks the open model and its arguments, writes the value into the
// current data, a pattern slot or a library entry under a writing data scope,
// requests the repaint of what shows the value, sends the change to the mixer
// when asked (Paramsend.h), and repeats itself on the channel's stereo or
// linked partner. A setter never throws and writes no event-log line; the
// edit handlers log a non-zero result.
//
// Arguments, in this order: the flags, the target, the channel (a DSP channel
// 0..95, or a console channel where the declaration says so), further indexes
// (group, band, ...), the value.
#pragma once

#include <atomic>
#include <cstddef>

#include "Windows.h"

// --- Flags --------------------------------------------------------------------------------
constexpr int SETTER_WRITE = 0x01;           // store the value in the target
constexpr int SETTER_SEND = 0x02;            // send the change to the mixer
constexpr int SETTER_LINK_FOLLOWER = 0x04;   // the link follow-up of a leader: no further link follow-up
constexpr int SETTER_GROUP_FOLLOWER = 0x08;  // a fader-group follow-up: no group follow-up of its own
constexpr int SETTER_PLAIN = 0x10;           // store as given: no PC-side mute-group resolution,
                                             // exclusive PFL clearing or older-family group follow-up
constexpr int SETTER_PARTNER = 0x20;         // the partner is already handled: no partner or group
                                             // follow-up, no last-leader test
constexpr int SETTER_PARTNER_ADJUST = 0x40;  // with 0x20: the partner fits the value to its own side
// What the callers pass: the link state byte (1 offline, 19 online), and the
// flags of the mixer's notices.
constexpr int SETTER_FLAGS_OFFLINE = 0x01;
constexpr int SETTER_FLAGS_ONLINE = 0x13;
constexpr int SETTER_FLAGS_NOTICE = 0x31;
constexpr int SETTER_FLAGS_FADER_NOTICE = 0x3D;

// --- Targets ------------------------------------------------------------------------------
// The byte above the low byte selects the destination, the low byte is an
// index. Any other target stores nothing, but the send step still runs.
constexpr int SETTER_TARGET_CURRENT = 0x0000;      // 0x0000-0x00FF: the current data
constexpr int SETTER_TARGET_PATTERN = 0x1000;      // + slot 0..31
constexpr int SETTER_TARGET_EQ_LIBRARY = 0x2000;   // + entry 0..15 (EQ and filter setters)
constexpr int SETTER_TARGET_DYN_LIBRARY = 0x3000;  // + entry 0..15 (gate and compressor setters)

// --- Results ------------------------------------------------------------------------------
constexpr int SETTER_OK = 0;           // done; also when the channel lacks the parameter, and when a
                                       // follower meets the last leader
constexpr int SETTER_NO_MODEL = 1;     // the open model kind lacks the parameter
constexpr int SETTER_RANGE = 2;        // channel, index, value or target out of range; nothing changed
constexpr int SETTER_SEND_FAILED = 3;  // written, but the link refused the entry
constexpr int SETTER_NOT_SENT = 4;     // written, but this setter never sends its field

// --- Engine ---------------------------------------------------------------------------------

// The DSP channel of the last SetFader / SetChOn call that was neither a
// follower nor a partner call (both start at 0). A follower call for it
// returns 0 at once, so follow-up chains never come back to where they began.
extern std::atomic<int> LastFaderLeaderDsp;
extern std::atomic<int> LastOnLeaderDsp;

// Fader-group follow-ups (HV470): move, or switch, the other MATRIX channels
// of the leader's fader group. Called by SetFader / SetChOn (SetFaderOld for
// the older family's) inside their writing scope, which covers the members'
// setters too: the follow-ups open no scope of their own, since a drag calls
// SetFader for every mouse move and a nested scope costs it a lock and two
// counter changes for nothing.
void FollowFaderGroupLevel(int flags, int target, int dsp, WORD level);
void FollowFaderGroupOn(int flags, int target, int dsp, BYTE on);
// The older family's: moves the other INPUT 1-32 channels of the group.
void FollowFaderGroupLevelOld(int flags, int target, int dsp, BYTE level);

// 1 when the console channel's manual switch is on and its scope (the manual
// item selection) is 0: it neither leads nor follows a fader group.
int IsChManualForGroups(int ch);
// 1 for the channels whose on switch the PC-side mute groups govern: HV470
// MATRIX 1-16 (67-82), older family INPUT 1-32 (0-31).
int IsMuteGroupCh(int ch);
// 1 when the console channels differ, both are MATRIX channels (67-82) and
// both carry the same non-zero fader group.
int IsSameMatrixFaderGroup(int ch, int pairCh);

// --- Delay, faders, echo canceller and channel switches ---------------------------------
int SetDlySw(int flags, int target, int dsp, BYTE value);
int SetDly(int flags, int target, int dsp, int time);  // hundredths of the wire unit
int SetFader(int flags, int target, int dsp, WORD level);
int SetFaderOld(int flags, int target, int dsp, BYTE level);
int SetChOn(int flags, int target, int dsp, BYTE value);
int SetPfl(int flags, int target, int dsp, BYTE value);
int SetDlyPanBal(int flags, int target, int dsp, BYTE position);
int SetDnotch(int flags, int target, int dsp, BYTE value);
int SetAecIn(int flags, int target, int dsp, WORD level);
int SetAecRef(int flags, int target, int dsp, WORD level);
int SetAecRedu(int flags, int target, int dsp, int value);
int SetAecAuto(int flags, int target, int dsp, BYTE value);
int SetAecEq(int flags, int target, int dsp, BYTE choice);
int SetAecThru(int flags, int target, int dsp, BYTE value);
int SetAecSw(int flags, int target, int dsp, BYTE value);
int SetDnrSw(int flags, int target, int dsp, BYTE value);
int SetAgcSw(int flags, int target, int dsp, BYTE value);
int SetAecReset(int flags, int target, BYTE value);
// Switches every PFL that is on back off (the exclusive monitor mode).
int ClearPflAll(int flags);

// --- Groups, stereo link and DSP record (console channels unless named) ---------------
int SetMuteGrp(int flags, int target, int ch, int group, BYTE value);
int SetFaderGrp(int flags, int target, int ch, BYTE group);
int SetChMuteState0(int flags, int target, int ch, BYTE value);
int SetChMuteState1(int flags, int target, int ch, BYTE value);
int SetChMuteState2(int flags, int target, int ch, BYTE mask);
int SetChGrpMuteState(int flags, int target, int ch, BYTE value);
int SetChFaderGrpStateHv470(int flags, int target, int ch, WORD level);
int SetChFaderGrpState(int flags, int target, int ch, BYTE level);
int SetChMonoSt(int flags, int target, int ch, BYTE value);
// A whole 469-byte HV470 DSP record, and the 416-byte monitor control table.
int SetChDspData(int flags, int target, int dsp, const void* record);
int SetMoniCtlData(int flags, int target, int dsp, const void* table);

// --- Head amp and dynamics --------------------------------------------------------------
int SetGaGain(int flags, int target, int dsp, BYTE gain);
int SetPhase(int flags, int target, int dsp, BYTE value);
int SetDynGateTh(int flags, int target, int dsp, WORD threshold);
int SetDynGateAtt(int flags, int target, int dsp, BYTE attack);
int SetDynGateRls(int flags, int target, int dsp, BYTE release);
int SetDynCompTh(int flags, int target, int dsp, WORD level);  // stored as 60 - level
int SetDynCompRatio(int flags, int target, int dsp, BYTE ratio);
int SetDynCompAtt(int flags, int target, int dsp, BYTE attack);
int SetDynCompRls(int flags, int target, int dsp, BYTE release);
int SetDynCompGain(int flags, int target, int dsp, BYTE gain);
int SetDynCompDepth(int flags, int target, int dsp, BYTE depth);
int SetDynCompOn(int flags, int target, int dsp, BYTE value);
int SetDynOn(int flags, int target, int dsp, BYTE value);
int SetDyn(int flags, int target, int dsp, BYTE value);
// Older family: the DYN switch of a strip, which the older strips show from
// the gate or the compressor switch: both take the value. Stored and
// repainted, never sent; 1 on the HV470.
int SetDynOnOld(int flags, int target, int dsp, BYTE value);
// Switch kind: 1 or 3 the gate; 0, 2, 14, 15 or 16 the compressor.
int SetDynSw(int flags, int target, int dsp, BYTE value, int kind);

// --- Filters, EQ and graphic EQ --------------------------------------------------------
int SetEqXoverMode(int flags, int target, int dsp, BYTE mode, int reset);
int SetHpf(int flags, int target, int dsp, BYTE freq);
int SetHpfSw(int flags, int target, int dsp, BYTE value);
int SetEqSw(int flags, int target, int dsp, BYTE value);
// Older family: the EQ switch, stored and repainted, never sent; 1 on the
// HV470.
int SetEqSwOld(int flags, int target, int dsp, BYTE value);
// Band 0..13 (12, 13 the crossover filters); with `bandTest` 0 a MATRIX
// channel takes every band whatever its EQ mode.
int SetEqBandSw(int flags, int target, int dsp, BYTE value, int band, int bandTest);
int SetEqFHv470(int flags, int target, int dsp, int band, WORD freq, int bandTest);
int SetEqQ(int flags, int target, int dsp, int band, BYTE q);
int SetEqGain(int flags, int target, int dsp, int band, WORD gain);
// Filter 0 the crossover HPF, any other the LPF.
int SetEqTypeSlope(int flags, int target, int dsp, int filter, int typeEx, int type);
int SetEqF(int flags, int target, int dsp, int band, BYTE freq);  // older family
int SetGeqFader(int flags, int target, int dsp, int band, BYTE position);
int GeqClearFader(int flags, int target, int dsp);

// --- Mute-group companions ----------------------------------------------------------------
// The setters through which the mute groups store their results (and which
// hand their own offline changes to the mute groups).
int SetChOptManuSw(int flags, int ch, BYTE value);
int SetMuteGrpMaster(int flags, int target, int group, BYTE value);
int SetSysManualItemSel(int flags, BYTE value);
int RefreshMuteGroups();

// --- Bus, matrix and main assigns ------------------------------------------------------
// The send-switch masks of a DSP channel: bit i sends to BUS i+1 (MATRIX
// i+1). On the older family SetMixSwMask stores the older bus mask only.
int SetMixSwMask(int flags, int target, int dsp, WORD mask);
int SetMtxSwMask(int flags, int target, int dsp, WORD mask);
// One send switch: bus (matrix) 0..15, value 0/1.
int SetMixCh(int flags, int target, int dsp, int bus, BYTE value);
int SetBusMxtAssHv470(int flags, int target, int dsp, int matrix, BYTE value);
int SetMixChMask(int flags, int target, int dsp, WORD mask);  // MIX 17/18 (REV 1/2)
int SetAuxOptExitPrePost(int flags, int target, int dsp, int value);
int SetMtxOptExitPrePost(int flags, int target, int dsp, int value);
int SetMixLRCh(int flags, int target, int dsp, BYTE value);
// MAIN L (MAIN R): the DSP channel of MAIN L (R) and the matrix 0..15.
int SetBusMxtMainLRAssHv470(int flags, int target, int dsp, BYTE value, int matrix);
int SetBusRMxtMainLRAssHv470(int flags, int target, int dsp, BYTE value, int matrix);
// Older family: MAIN L (R) into the matrix whose DSP channel is given.
int SetBusMxtMainLRAss(int flags, int target, int dsp, BYTE value);
int SetBusRMxtMainLRAss(int flags, int target, int dsp, BYTE value);

// --- Aux and matrix sends ---------------------------------------------------------------
int SetSendAux(int flags, int target, int dsp, int bus, int level);
int SetSendAuxOld(int flags, int target, int dsp, int bus, int level);
int SetAuxSendLevelHv470(int flags, int target, int dsp, int send, int level);  // MIX 17/18
int SetSngAuxLevel(int flags, int target, int dsp, int level);
int SetSendMtx(int flags, int target, int dsp, int matrix, int level);
int SetSngMatrixAux(int flags, int target, int dsp, int matrix, int level);
// The pan of the pair that send `bus` (`matrix`) 0..15 belongs to, 0..32;
// with `force` non-zero it is sent also when unchanged.
int SetSendAuxPan(int flags, int target, int dsp, int bus, BYTE pan, int force);
int SetSendMtxPan(int flags, int target, int dsp, int matrix, BYTE pan, int force);
// MAIN L (R), by its DSP channel, into matrix 0..15.
int SetSngMtxLevel(int flags, int target, int dsp, int matrix, int level);
int SetSngMtxAuxLevel(int flags, int target, int dsp, int matrix, int level);
// Older family: MAIN L (R) into the matrix whose DSP channel is given.
int SetMatrixAuxMainL(int flags, int target, int dsp, BYTE level);
int SetMatrixAuxMainR(int flags, int target, int dsp, BYTE level);

// --- Matrix sources, oscillator, reverb and D-NOTCH detection ------------------------
int SetDnotchResponse(int flags, int target, int dsp, BYTE value);
int SetDnotchSense(int flags, int target, int dsp, BYTE value);
int SetMatrixTbMask(int flags, int target, int dsp, BYTE value, int matrix);  // dsp of TB/OSC
// Older family, the DSP channel of the matrix.
int SetMatrixTb(int flags, int target, int dsp, BYTE value);
int SetMatrixTbLevel(int flags, int target, int dsp, BYTE level);
int SetMatrixAnn(int flags, int target, int dsp, BYTE value);
int SetMatrixAnnLevel(int flags, int target, int dsp, BYTE level);
int SetMatrixAirL(int flags, int target, int dsp, BYTE value);
int SetMatrixAirLLevel(int flags, int target, int dsp, BYTE level);
int SetMatrixAirR(int flags, int target, int dsp, BYTE value);
int SetMatrixAirRLevel(int flags, int target, int dsp, BYTE level);
int SetBusTbMatrix(int flags, int target, int dsp, BYTE value);
int SetBusTbFreqSel(int flags, int target, int dsp, BYTE value);
int SetBusOscFader(int flags, int target, int dsp, WORD level);
int SetBusOscFaderOld(int flags, int target, int dsp, int level);
int SetChRevSw(int flags, int target, int dsp, int reverb, BYTE value);
int SetBusRev(int flags, int target, int dsp, int reverb, int type);

// --- Channel link change --------------------------------------------------------------
// Links (1) or unlinks (0) the DSP channel with its pair partner, and brings
// every send the pair takes part in into the form the new state needs.
int ChangeChLink(int flags, int target, int dsp, BYTE value);

// --- Channel options, group names, insert, phantom and monitor assign ---------------
int SetChOptHpfType(int flags, int target, int dsp, BYTE value);
int SetChOptLpfType(int flags, int target, int dsp, BYTE value);
int SetChOptHpfTypeEx(int flags, int target, int dsp, BYTE value);
int SetChOptLpfTypeEx(int flags, int target, int dsp, BYTE value);
// Group g (HV470 0..3, older 0..7) of the current data; a name is cut to
// its field and never read past it.
int SetMuteGrpName(int flags, int group, const char* name);
int SetFaderGrpName(int flags, int group, const char* name);
int SetMuteGrpOn(int flags, int group, BYTE value);
int SetFaderGrpOn(int flags, int group, BYTE value);
int SetIns(int flags, int target, int dsp, BYTE value);
// Console channel 0..85, port 0..7 (head-amp port 1..8).
int SetPhantom(int flags, int target, int ch, BYTE value);
int SetPhantomCh(int flags, int target, int ch, BYTE value);
int SetPortPhantom(int flags, int target, int port, BYTE value);
int SetGaIns(int flags, int target, int ch, BYTE value);
int SetGaInsCh(int flags, int target, int ch, BYTE value);
int SetPortGaIns(int flags, int target, int port, BYTE value);
int SetBusMoniAss(int flags, DWORD selection);

// --- Monitor, pattern number, custom layer names and pair modes ----------------------
int SetBusMoniMono(int flags, BYTE value);
int SetBusMoniSafe(int flags, BYTE value);
int SetBusMoniMute(int flags, BYTE value);
int SetBusMoniFader(int flags, WORD level);
int SetBusMoniFaderOld(int flags, BYTE level);
int SetBusMoniMode(int flags, BYTE value);
int SetBusMoniModeMono(int flags, BYTE value);
int SetBusPflFader(int flags, WORD level);
int SetBusPflFaderOld(int flags, BYTE level);
int SetSysMoniMute(int flags, BYTE value);
int SetIoOutputItem(int flags, int target, BYTE value);
int SetCurPatternNo(int flags, int target, BYTE number);
int SetCustomLayerName(int flags, int layer, const char* name);
int SetInputPairMode(int flags, BYTE value);
int SetSysBusPairMode(int flags, int target, BYTE value);
int SetSysMatrixPairMode(int flags, int target, BYTE value);

// --- Console system settings -----------------------------------------------------------
int SetSysBackLightAuto(int flags, BYTE value);
int SetSysStartPatternMem(int flags, BYTE value);
int SetSysReadFaderValue(int flags, BYTE value);
int SetSysLcdAutoDisp(int flags, BYTE value);
int SetSysLcdAutoHome(int flags, BYTE value);
int SetSysLcdHomeDisp(int flags, BYTE value);
int SetSysLcdDelayUnit(int flags, BYTE value);
int SetSysAccSwMonoSt(int flags, BYTE value);
int SetSysAccSwPcLink(int flags, BYTE value);
int SetSysDimmerLevel(int flags, int item, BYTE level);
int SetSysLevelPeakHold(int flags, BYTE value);
int SetSysRemoteIn8(int flags, BYTE value);
int SetSysRemoteVca(int flags, int vca, BYTE index);
int SetSysUserCategoryNop(int flags, int userGroup, int category, BYTE value);
int SetSysUserSwitchNop(int flags, int item, BYTE value);

// --- Names, patches, D-NOTCH assign, operation lock, selection and view pages ----------
// Console channel 0..85; a name is cut to its field and never read past it.
int SetChName(int flags, int ch, const char* name);
int SetCheditName(int flags, int ch, const char* name);
int SetInputPatch(int flags, int ch, BYTE value);
int SetOutputPatch(int flags, int output, BYTE source);        // output 0..49
int SetInsPatch(int flags, int insert, int item, BYTE value);  // insert 0..5, item 0..3
int SetParamPatch(int flags, int entry, int part, int value);  // entry 0..79, part 0..2
int SetDnotchAssign(int flags, int unit, BYTE ch);             // unit 0..15
int SetToolLock(int flags, BYTE value);
int SetCustomLayerSwDataHv470(int flags, int ch, int ignored1, BYTE page, int ignored2, int ignored3, int ignored4);
int SetSelectedCh(int flags, int ch);
int SetConsDisp(int flags, BYTE value);
int SetSngEqBandPage(int flags, int ch, BYTE page);  // MATRIX 67..82
int SetSngEqBandPageOld(int flags, BYTE page);
int SetSetupItem33Old(int flags, BYTE value);
int SetSngDynPage(int flags, int ignored, BYTE page);
int SetSngSendFocus(int flags, int ignored, BYTE value);
int SetSngDynPageOld(int flags, BYTE page);

// --- Settings pages and distributions (HV470) ------------------------------------------
int SetAllChEqBandSw(int flags, BYTE value);
int SetFaderUnitState(int flags, const void* body);  // the 68-byte body
// System data byte 8, through the whole-record applier of the system data.
int SetSysDataField8(int flags, BYTE value);
// The D-NOTCH detection status body of `length` bytes; entries past the
// body's end are not read.
int ApplyDnotchStatus(int flags, const void* body, size_t length);
// Remote unit 0..7, fader 0..13, console channel (255: none).
int SetUnitFaderAssign(int flags, int target, int unit, int fader, int ch);
int SetUnitKeyAssign(int flags, int target, int unit, int key, const void* record);  // 40 bytes
int SetMixAssignPrePost(int flags, int target, int dsp, BYTE value);
int SetAudioMixerSel(int flags, int target, BYTE selection1, BYTE selection2);
int SetAutoMixerAssign(int flags, int slot, BYTE value);       // slot 0..15
int SetAecSource(int flags, int target, int row, BYTE value);  // row 0..9
int SetAecRefSel(int flags, int target, int row, BYTE value);
int SetConInput(int flags, int target, int n, BYTE value);  // n 0..3
int SetConInputSub(int flags, int target, int n, BYTE value);
int SetConOutput(int flags, int target, int n, BYTE value);
int SetConOutputSub(int flags, int target, int n, BYTE value);
int SetAppBootItem(int flags, BYTE value);
int SetPnotchSw(int flags, int ch, BYTE value);  // MATRIX 67..82
// Target 0x1000 + slot: the name is stored there (at most 15 characters);
// the mixer gets the slot's stored name.
int SetPatternName(int flags, int target, const char* name);
int SetCurDataFlag(int flags, BYTE value);
int SetCustomLayerSwData(int flags, BYTE value);                                   // older family
int SetCustomLayerChList(int flags, int target, int layer, const void* channels);  // 16 bytes
int SetConnectResData(int flags, const void* bytes);                               // 8 bytes
int SetStoredPassword(int flags, const void* block);                               // 32 bytes
