// Per-channel records of the mixer data image: the channel status rows, the
// per-DSP-channel records with their sub-records, the I/O entries and the
// monitor control tables, for both model families.
//
// Every record here mirrors the mixer's memory byte for byte and is also a
// file format: byte-packed, little-endian, field order and sizes fixed.
// Bytes that no operation names are kept as `Reserved<offset>` arrays so
// they are stored and copied unchanged. Offsets in comments are from the
// start of the record named in the heading.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the data image is little-endian and is used in place");

#pragma pack(push, 1)

// ---------------------------------------------------------------------------
// Channel status rows (one per console channel)
// ---------------------------------------------------------------------------

// HV470 row, 28 bytes, at current data +212 + 28 x console channel.
struct GST_CMN_CSLSTS_TBL_HV470 {
    uint8_t ChKind;         // 0 INPUT, 1 BUS, 2 MAIN, 3 MATRIX, 4 TB/OSC, 5 REV, 6 channel 85
    uint8_t DspCh;          // DSP channel 0..95; 96 or more: the channel has no DSP record
    uint8_t MuteGrp[4];     // member of mute group g, 0/1
    uint8_t FaderGrp;       // fader group 0 none, 1..4
    uint8_t MuteState[3];   // state bytes of the mute-group handling ([2] one bit per group)
    int16_t FaderGrpState;  // fader-group reference level (parameter 0x04120000)
    uint8_t LinkFlag;       // linked with the pair partner 0/1
    uint8_t GrpMuteState;   // status byte of parameter notice 0x04130000
    uint8_t Reserved14[14];
};

// Older-family row, 28 bytes, at current data +144 + 28 x console channel.
struct GST_CMN_CSLSTS_TBL {
    uint8_t ChKind;         // 0 INPUT, 1 BUS, 2 MAIN, 3 MATRIX, 4 TB/OSC, 5 ANN, 6 AIR,
                            // 7 MONO, 8 SUB/REV, 9 channel 76
    uint8_t DspCh;          // DSP channel 0..95; 96 or more: none
    uint8_t MuteGrp[8];     // member of mute group g (0..7)
    uint8_t FaderGrp;       // older fader group, 0 none
    uint8_t MuteState[3];   // as the HV470 row's
    uint8_t FaderGrpState;  // older fader-group reference level
    uint8_t LinkFlag;       // older link flag
    uint8_t Reserved16[12];
};

// ---------------------------------------------------------------------------
// DSP sub-records
// ---------------------------------------------------------------------------

// Dynamics, 12 bytes, at DSP record +2 in both families (also the body of a
// dynamics library entry).
struct GST_CMN_DSPCTL_DYNAMICS_INFO {
    uint8_t DynGateSw;   // gate on 0/1
    uint8_t DynGateTh;   // gate threshold
    uint8_t DynGateAtt;  // gate attack
    uint8_t DynGateRls;  // gate release
    uint8_t DynCompTh;   // compressor threshold, stored as 60 - the knob level
    uint8_t DynCompRatio;
    uint8_t DynCompAtt;
    uint8_t DynCompRls;
    uint8_t DynCompDepth;  // PC-side only, never sent
    uint8_t DynCompGain;
    uint8_t DynCompSw;  // compressor on 0/1
    uint8_t Reserved11;
};

// High-pass filter of the input stage, 2 bytes, at DSP record +16 in both
// families (inside the EQ sub-record).
struct GST_CMN_DSPCTL_PEQ_INFO_HV470 {
    uint8_t HpfFreq;  // HPF frequency level
    uint8_t HpfSw;    // HPF on 0/1
};
struct GST_CMN_DSPCTL_PEQ_INFO {
    uint8_t HpfFreq;
    uint8_t HpfSw;
};

// One parametric EQ band of the HV470, 8 bytes.
struct GST_CMN_DSPCTL_EQ_BAND_HV470 {
    int16_t Freq;
    uint8_t Q;  // 5 and below are shelving codes
    uint8_t Reserved3;
    int16_t Gain;
    uint8_t Reserved6[2];
};

// HV470 EQ, 144 bytes, DSP record bytes 14..157.
struct GST_CMN_DSPCTL_EQ_INFO_HV470 {
    uint8_t EqMode;                     // 0 "PEQ", 1 "PEQ+XOVER(LPF)", 2 "PEQ+XOVER(HPF)", 3 "PEQ+XOVER(LPF+HPF)"
    uint8_t EqSw;                       // EQ on 0/1
    GST_CMN_DSPCTL_PEQ_INFO_HV470 Peq;  // HpfFreq, HpfSw
    uint8_t HpfType;                    // crossover HPF slope code, 0..3 for -6..-24 dB/oct
    uint8_t HpfTypeEx;                  // crossover HPF filter kind: 0 Butterworth, 1 Bessel, 2 Linkwitz-Riley
    GST_CMN_DSPCTL_EQ_BAND_HV470 EqBand[12];
    int16_t XoverHpfFreq;
    uint8_t Reserved104[2];
    int16_t XoverLpfFreq;
    uint8_t LpfType;       // as HpfType, for the crossover LPF
    uint8_t LpfTypeEx;     // as HpfTypeEx
    uint8_t GeqLevel[32];  // graphic EQ band levels; 30 is the cleared position
    uint16_t EqBandSw;     // one bit per band (0..11), bit 12 crossover HPF, bit 13 crossover LPF;
                           // a set bit is the band's THRU switch (left out of the curve), so
                           // the cleared default has every band in
};

// One older-family EQ band, 3 bytes. The setters write only the frequency;
// the type and gain are stored as they are and read by the strip graphs.
struct GST_CMN_DSPCTL_EQ_BAND {
    uint8_t Freq;  // 3..123
    uint8_t Q;     // band type: 4 low shelf, 5 high shelf
    uint8_t Gain;  // gain code 0..60, 30 flat
};

// Older-family EQ, 64 bytes, DSP record bytes 14..77.
struct GST_CMN_DSPCTL_EQ_INFO {
    uint8_t EqMode;  // 0/1; the graphic EQ levels apply only in mode 1
    uint8_t EqSw;
    GST_CMN_DSPCTL_PEQ_INFO Peq;  // HpfFreq, HpfSw
    GST_CMN_DSPCTL_EQ_BAND EqBand[8];
    uint8_t Reserved28[2];
    uint8_t GeqLevel[32];  // 0..60
    uint8_t Reserved62[2];
};

// Delay, 8 bytes (HV470 DSP record +158, older +78).
struct GST_CMN_DSPCTL_DELAY_INFO {
    uint8_t DlySw;  // delay on 0/1
    uint8_t Reserved1[3];
    int32_t DlyTime;  // HV470: the wire carries it divided by 100
};

// D-NOTCH switches, 4 bytes (HV470 DSP record +171, older +90).
struct GST_CMN_DSPCTL_D_NOTCH_INFO {
    uint8_t DnotchSw;        // D-NOTCH on 0/1
    uint8_t DnotchResponse;  // 0 SLOW, 1 FAST
    uint8_t DnotchSense;     // 0 HIGH, 1 MID, 2 LOW
    uint8_t Reserved3;
};

// HV470 sends and assigns, 128 bytes, DSP record bytes 175..302.
struct GST_CMN_DSPCTL_ASSIGN_INFO_HV470 {
    uint16_t MixSwMask;  // bit i: send to BUS i+1 on
    int16_t AuxPrePost;  // pick-off point of the bus sends
    int16_t AuxSendLevel[16];
    uint8_t AuxSendPan[8];  // pan 0..32 of the sends to BUS pair 2p+1/2p+2
    uint8_t MainLAssign;
    uint8_t MainRAssign;
    uint8_t Reserved46[16];
    uint8_t TbMtxSw;  // TB/OSC record: talkback feeds the matrices (set by the defaults)
    uint8_t Reserved63[3];
    uint16_t RevSwMask;  // MIX 17/18: bit 0 send to REV 1, bit 1 send to REV 2
    int16_t RevSendLevel[2];
    uint8_t Reserved72[4];
    uint16_t MtxSwMask;  // bit j: send to MATRIX j+1 on
    int16_t MtxPrePost;  // pick-off point of the matrix sends
    int16_t MtxSendLevel[16];
    uint8_t MtxSendPan[8];  // pan 0..32 of the sends to MATRIX pair p
    uint8_t Reserved120[8];
};

// Older-family sends and assigns, 40 bytes, DSP record bytes 94..133.
struct GST_CMN_DSPCTL_ASSIGN_INFO {
    uint16_t MixSwMask;  // bit i: send to BUS i+1 (0..13); MATRIX record: buses feeding it
    int16_t AuxPrePost;
    uint8_t AuxSendLevel[14];  // 0..127
    uint8_t AuxSendPan[7];
    uint8_t MainLAssign;  // MATRIX record: MAIN L feeds this matrix
    uint8_t MainRAssign;
    uint8_t MainLMtxLevel;  // MATRIX record: level of MAIN L into this matrix 0..127
    uint8_t MainRMtxLevel;
    uint8_t MtxTbSw;  // MATRIX record: talkback feeds this matrix
    uint8_t MtxTbLevel;
    uint8_t MtxAnnSw;
    uint8_t MtxAnnLevel;
    uint8_t MtxAirLSw;
    uint8_t MtxAirLLevel;
    uint8_t MtxAirRSw;
    uint8_t MtxAirRLevel;
    uint8_t TbMtxSw;  // talkback-to-matrix switch of the record's channel
    uint8_t Reserved38[2];
};

// HV470 reverb, 4 bytes, at DSP record +307.
struct GST_CMN_DSPCTL_REVERB_INFO_HV470 {
    uint8_t RevSw;  // reverb on 0/1 (records of REV 1/2)
    uint8_t RevType;
    int16_t SngAuxLevel;  // level of the single-channel view's aux control
};

// Older-family reverb r, 4 bytes, at DSP record +138 + 4r.
struct GST_CMN_DSPCTL_REVERB_INFO {
    uint8_t RevSw;
    uint8_t RevType;  // 0 ECHO1, 1 ECHO2, 2 HALL, 3 ROOM, 4 PLATE, 5 none
    uint8_t Reserved2[2];
};

// ---------------------------------------------------------------------------
// Per-DSP-channel records
// ---------------------------------------------------------------------------

// HV470, 469 bytes, at current data +2,656 + 469 x DSP channel. Levels are
// indices into the parameter's value table, not decibels.
struct GST_CMN_DSPCTL_DSP_INFO_HV470 {
    uint8_t GaGain;                           // 0   head-amp gain level
    uint8_t Phase;                            // 1   phase invert 0/1
    GST_CMN_DSPCTL_DYNAMICS_INFO Dynamics;    // 2
    GST_CMN_DSPCTL_EQ_INFO_HV470 Eq;          // 14
    GST_CMN_DSPCTL_DELAY_INFO Delay;          // 158
    int16_t FaderLevel;                       // 166 0..255
    uint8_t ChOn;                             // 168
    uint8_t DlyPanBal;                        // 169 pan/balance 0..32
    uint8_t Pfl;                              // 170 PFL/AFL 0/1
    GST_CMN_DSPCTL_D_NOTCH_INFO DNotch;       // 171
    GST_CMN_DSPCTL_ASSIGN_INFO_HV470 Assign;  // 175
    uint8_t OscSel;                           // 303 oscillator signal 0..4 (TB/OSC record)
    uint8_t Reserved304;
    int16_t OscLevel;                         // 305
    GST_CMN_DSPCTL_REVERB_INFO_HV470 Reverb;  // 307
    uint8_t Reserved311[112];                 // reverb parameter block of REV 1/2
    uint8_t ChLink;                           // 423 1 stereo with the pair partner, 0 mono
    uint8_t InsSw;                            // 424
    uint8_t Reserved425;
    uint8_t InputSrcKind;  // 426 0 patch 1..16, 2 patch 17..80, 3 patch 0 or above 80
    uint8_t Reserved427[2];
    uint8_t MixAssignPrePost;  // 429 pre/post of the mix sends (BUS records)
    uint8_t Reserved430[7];
    uint8_t AecThru;  // 437
    uint8_t AecAuto;  // 438
    uint8_t AecEq;    // 439 0 low, 1 mid, 2 high
    uint8_t AecSw;    // 440
    uint8_t DnrSw;    // 441
    uint8_t AgcSw;    // 442
    uint8_t Reserved443[2];
    int32_t AecMeter[2];   // 445 AEC meter values 0 and 1
    int16_t AecInLevel;    // 453
    int16_t AecRefLevel;   // 455
    int32_t AecMeter2[2];  // 457 AEC meter values 2 and 3
    int16_t AecRedu;       // 465 32..60
    uint8_t Reserved467[2];

    // AEC meter value k (0..3), which the record keeps in two places.
    int32_t GetAecMeter(int k) const { return k < 2 ? AecMeter[k & 1] : AecMeter2[k & 1]; }
    void SetAecMeter(int k, int32_t v) { (k < 2 ? AecMeter[k & 1] : AecMeter2[k & 1]) = v; }
};

// Older family, 156 bytes, at current data +2,336 + 156 x DSP channel.
struct GST_CMN_DSPCTL_DSP_INFO {
    uint8_t GaGain;                         // 0
    uint8_t Phase;                          // 1
    GST_CMN_DSPCTL_DYNAMICS_INFO Dynamics;  // 2   DynCompDepth 2..22
    GST_CMN_DSPCTL_EQ_INFO Eq;              // 14
    GST_CMN_DSPCTL_DELAY_INFO Delay;        // 78
    uint8_t FaderLevel;                     // 86  0..255
    uint8_t ChOn;                           // 87
    uint8_t DlyPanBal;                      // 88
    uint8_t Pfl;                            // 89  kept on the PC only
    GST_CMN_DSPCTL_D_NOTCH_INFO DNotch;     // 90
    GST_CMN_DSPCTL_ASSIGN_INFO Assign;      // 94
    uint8_t OscSel;                         // 134
    uint8_t OscLevel;                       // 135
    uint8_t Reserved136[2];
    GST_CMN_DSPCTL_REVERB_INFO Reverb[2];  // 138
    uint8_t ChLink;                        // 146 non-zero: one side of a stereo pair
    uint8_t InsSw;                         // 147
    uint8_t Reserved148[8];
};

// ---------------------------------------------------------------------------
// I/O entries and monitor tables
// ---------------------------------------------------------------------------

// I/O entry, 8 bytes per console channel (HV470 current data +47,928, older
// +17,568). A strip's display record copies the DSP record followed by it.
struct GST_CMN_IOCTL_IO_INFO {
    uint8_t Phantom;       // 0/1
    uint8_t GaIns;         // head-amp insert 0..64
    uint8_t InputSrcKind;  // the same value as in the channel's DSP record
    uint8_t Reserved3[5];
};

// HV470 monitor control table: the whole 416-byte monitor block at current
// data +48,656 (written whole by the monitor-table setter).
struct GST_CMN_MTRCTL_TBL_HV470 {
    uint32_t MoniSel;  // bit i BUS i+1, 0x4000 EXT1, 0x8000 EXT2, 0x10000 AIR, 0x20000 MASTER LR
    uint8_t MoniMono;  // 4
    uint8_t MoniSafe;  // 5
    uint8_t MoniMute;  // 6
    uint8_t Reserved7;
    int16_t MoniFader;  // 8 monitor level
    uint8_t Reserved10[22];
    uint8_t BusMoniMode;   // 32 1: a PFL press first clears every other PFL
    uint8_t MoniModeMono;  // 33
    int16_t PflFader;      // 34
    uint8_t SysMoniMute;   // 36 0 "-20dB" .. 3 "-50dB", 4 "-inf"
    uint8_t Reserved37[379];
};

// Older-family monitor control table: the whole 392-byte monitor block at
// current data +18,224.
struct GST_CMN_MTRCTL_TBL {
    uint32_t MoniSel;      // bit i BUS i+1 (0..13), 0x4000 EXT1, 0x8000 EXT2, 0x10000 AIR, 0x20000 MASTER LR
    uint8_t MoniMono;      // 4
    uint8_t MoniSafe;      // 5
    uint8_t MoniMute;      // 6
    uint8_t MoniFader;     // 7
    uint8_t BusMoniMode;   // 8
    uint8_t MoniModeMono;  // 9
    uint8_t PflFader;      // 10
    uint8_t Reserved11;
    uint8_t SysMoniMute;  // 12
    uint8_t Reserved13[379];
};

#pragma pack(pop)

// ---------------------------------------------------------------------------
// Layout checks
// ---------------------------------------------------------------------------
static_assert(sizeof(GST_CMN_CSLSTS_TBL_HV470) == 28);
static_assert(offsetof(GST_CMN_CSLSTS_TBL_HV470, DspCh) == 1);
static_assert(offsetof(GST_CMN_CSLSTS_TBL_HV470, MuteGrp) == 2);
static_assert(offsetof(GST_CMN_CSLSTS_TBL_HV470, FaderGrp) == 6);
static_assert(offsetof(GST_CMN_CSLSTS_TBL_HV470, MuteState) == 7);
static_assert(offsetof(GST_CMN_CSLSTS_TBL_HV470, FaderGrpState) == 10);
static_assert(offsetof(GST_CMN_CSLSTS_TBL_HV470, LinkFlag) == 12);
static_assert(offsetof(GST_CMN_CSLSTS_TBL_HV470, GrpMuteState) == 13);

static_assert(sizeof(GST_CMN_CSLSTS_TBL) == 28);
static_assert(offsetof(GST_CMN_CSLSTS_TBL, DspCh) == 1);
static_assert(offsetof(GST_CMN_CSLSTS_TBL, MuteGrp) == 2);
static_assert(offsetof(GST_CMN_CSLSTS_TBL, FaderGrp) == 10);
static_assert(offsetof(GST_CMN_CSLSTS_TBL, MuteState) == 11);
static_assert(offsetof(GST_CMN_CSLSTS_TBL, FaderGrpState) == 14);
static_assert(offsetof(GST_CMN_CSLSTS_TBL, LinkFlag) == 15);

static_assert(sizeof(GST_CMN_DSPCTL_DYNAMICS_INFO) == 12);
static_assert(sizeof(GST_CMN_DSPCTL_PEQ_INFO_HV470) == 2);
static_assert(sizeof(GST_CMN_DSPCTL_PEQ_INFO) == 2);
static_assert(sizeof(GST_CMN_DSPCTL_EQ_BAND_HV470) == 8);
static_assert(sizeof(GST_CMN_DSPCTL_EQ_INFO_HV470) == 144);
static_assert(sizeof(GST_CMN_DSPCTL_EQ_BAND) == 3);
static_assert(sizeof(GST_CMN_DSPCTL_EQ_INFO) == 64);
static_assert(sizeof(GST_CMN_DSPCTL_DELAY_INFO) == 8);
static_assert(sizeof(GST_CMN_DSPCTL_D_NOTCH_INFO) == 4);
static_assert(sizeof(GST_CMN_DSPCTL_ASSIGN_INFO_HV470) == 128);
static_assert(sizeof(GST_CMN_DSPCTL_ASSIGN_INFO) == 40);
static_assert(sizeof(GST_CMN_DSPCTL_REVERB_INFO_HV470) == 4);
static_assert(sizeof(GST_CMN_DSPCTL_REVERB_INFO) == 4);

// HV470 DSP record: every field at the offset of the record's table.
static_assert(sizeof(GST_CMN_DSPCTL_DSP_INFO_HV470) == 469);
#define HV_DSP470_AT(field, off) static_assert(offsetof(GST_CMN_DSPCTL_DSP_INFO_HV470, field) == (off), #field)
HV_DSP470_AT(Dynamics, 2);
HV_DSP470_AT(Dynamics.DynGateSw, 2);
HV_DSP470_AT(Dynamics.DynGateTh, 3);
HV_DSP470_AT(Dynamics.DynGateAtt, 4);
HV_DSP470_AT(Dynamics.DynGateRls, 5);
HV_DSP470_AT(Dynamics.DynCompTh, 6);
HV_DSP470_AT(Dynamics.DynCompRatio, 7);
HV_DSP470_AT(Dynamics.DynCompAtt, 8);
HV_DSP470_AT(Dynamics.DynCompRls, 9);
HV_DSP470_AT(Dynamics.DynCompDepth, 10);
HV_DSP470_AT(Dynamics.DynCompGain, 11);
HV_DSP470_AT(Dynamics.DynCompSw, 12);
HV_DSP470_AT(Eq, 14);
HV_DSP470_AT(Eq.EqMode, 14);
HV_DSP470_AT(Eq.EqSw, 15);
HV_DSP470_AT(Eq.Peq, 16);
HV_DSP470_AT(Eq.Peq.HpfFreq, 16);
HV_DSP470_AT(Eq.Peq.HpfSw, 17);
HV_DSP470_AT(Eq.HpfType, 18);
HV_DSP470_AT(Eq.HpfTypeEx, 19);
HV_DSP470_AT(Eq.EqBand, 20);
HV_DSP470_AT(Eq.EqBand[1].Freq, 28);
HV_DSP470_AT(Eq.EqBand[0].Q, 22);
HV_DSP470_AT(Eq.EqBand[0].Gain, 24);
HV_DSP470_AT(Eq.XoverHpfFreq, 116);
HV_DSP470_AT(Eq.XoverLpfFreq, 120);
HV_DSP470_AT(Eq.LpfType, 122);
HV_DSP470_AT(Eq.LpfTypeEx, 123);
HV_DSP470_AT(Eq.GeqLevel, 124);
HV_DSP470_AT(Eq.EqBandSw, 156);
HV_DSP470_AT(Delay, 158);
HV_DSP470_AT(Delay.DlySw, 158);
HV_DSP470_AT(Delay.DlyTime, 162);
HV_DSP470_AT(FaderLevel, 166);
HV_DSP470_AT(ChOn, 168);
HV_DSP470_AT(DlyPanBal, 169);
HV_DSP470_AT(Pfl, 170);
HV_DSP470_AT(DNotch, 171);
HV_DSP470_AT(DNotch.DnotchSw, 171);
HV_DSP470_AT(DNotch.DnotchResponse, 172);
HV_DSP470_AT(DNotch.DnotchSense, 173);
HV_DSP470_AT(Assign, 175);
HV_DSP470_AT(Assign.MixSwMask, 175);
HV_DSP470_AT(Assign.AuxPrePost, 177);
HV_DSP470_AT(Assign.AuxSendLevel, 179);
HV_DSP470_AT(Assign.AuxSendPan, 211);
HV_DSP470_AT(Assign.MainLAssign, 219);
HV_DSP470_AT(Assign.MainRAssign, 220);
HV_DSP470_AT(Assign.TbMtxSw, 237);
HV_DSP470_AT(Assign.RevSwMask, 241);
HV_DSP470_AT(Assign.RevSendLevel, 243);
HV_DSP470_AT(Assign.MtxSwMask, 251);
HV_DSP470_AT(Assign.MtxPrePost, 253);
HV_DSP470_AT(Assign.MtxSendLevel, 255);
HV_DSP470_AT(Assign.MtxSendPan, 287);
HV_DSP470_AT(OscSel, 303);
HV_DSP470_AT(OscLevel, 305);
HV_DSP470_AT(Reverb, 307);
HV_DSP470_AT(Reverb.RevSw, 307);
HV_DSP470_AT(Reverb.RevType, 308);
HV_DSP470_AT(Reverb.SngAuxLevel, 309);
HV_DSP470_AT(ChLink, 423);
HV_DSP470_AT(InsSw, 424);
HV_DSP470_AT(InputSrcKind, 426);
HV_DSP470_AT(MixAssignPrePost, 429);
HV_DSP470_AT(AecThru, 437);
HV_DSP470_AT(AecAuto, 438);
HV_DSP470_AT(AecEq, 439);
HV_DSP470_AT(AecSw, 440);
HV_DSP470_AT(DnrSw, 441);
HV_DSP470_AT(AgcSw, 442);
HV_DSP470_AT(AecMeter, 445);
HV_DSP470_AT(AecInLevel, 453);
HV_DSP470_AT(AecRefLevel, 455);
HV_DSP470_AT(AecMeter2, 457);
HV_DSP470_AT(AecRedu, 465);
#undef HV_DSP470_AT

// Older DSP record.
static_assert(sizeof(GST_CMN_DSPCTL_DSP_INFO) == 156);
#define HV_DSPOLD_AT(field, off) static_assert(offsetof(GST_CMN_DSPCTL_DSP_INFO, field) == (off), #field)
HV_DSPOLD_AT(Dynamics, 2);
HV_DSPOLD_AT(Dynamics.DynCompDepth, 10);
HV_DSPOLD_AT(Eq, 14);
HV_DSPOLD_AT(Eq.EqMode, 14);
HV_DSPOLD_AT(Eq.Peq.HpfFreq, 16);
HV_DSPOLD_AT(Eq.Peq.HpfSw, 17);
HV_DSPOLD_AT(Eq.EqBand, 18);
HV_DSPOLD_AT(Eq.EqBand[7].Freq, 39);
HV_DSPOLD_AT(Eq.GeqLevel, 44);
HV_DSPOLD_AT(Delay, 78);
HV_DSPOLD_AT(Delay.DlyTime, 82);
HV_DSPOLD_AT(FaderLevel, 86);
HV_DSPOLD_AT(ChOn, 87);
HV_DSPOLD_AT(DlyPanBal, 88);
HV_DSPOLD_AT(Pfl, 89);
HV_DSPOLD_AT(DNotch.DnotchSw, 90);
HV_DSPOLD_AT(DNotch.DnotchResponse, 91);
HV_DSPOLD_AT(DNotch.DnotchSense, 92);
HV_DSPOLD_AT(Assign, 94);
HV_DSPOLD_AT(Assign.MixSwMask, 94);
HV_DSPOLD_AT(Assign.AuxPrePost, 96);
HV_DSPOLD_AT(Assign.AuxSendLevel, 98);
HV_DSPOLD_AT(Assign.AuxSendPan, 112);
HV_DSPOLD_AT(Assign.MainLAssign, 119);
HV_DSPOLD_AT(Assign.MainRAssign, 120);
HV_DSPOLD_AT(Assign.MainLMtxLevel, 121);
HV_DSPOLD_AT(Assign.MainRMtxLevel, 122);
HV_DSPOLD_AT(Assign.MtxTbSw, 123);
HV_DSPOLD_AT(Assign.MtxTbLevel, 124);
HV_DSPOLD_AT(Assign.MtxAnnSw, 125);
HV_DSPOLD_AT(Assign.MtxAnnLevel, 126);
HV_DSPOLD_AT(Assign.MtxAirLSw, 127);
HV_DSPOLD_AT(Assign.MtxAirLLevel, 128);
HV_DSPOLD_AT(Assign.MtxAirRSw, 129);
HV_DSPOLD_AT(Assign.MtxAirRLevel, 130);
HV_DSPOLD_AT(Assign.TbMtxSw, 131);
HV_DSPOLD_AT(OscSel, 134);
HV_DSPOLD_AT(OscLevel, 135);
HV_DSPOLD_AT(Reverb[0].RevSw, 138);
HV_DSPOLD_AT(Reverb[0].RevType, 139);
HV_DSPOLD_AT(Reverb[1].RevSw, 142);
HV_DSPOLD_AT(Reverb[1].RevType, 143);
HV_DSPOLD_AT(ChLink, 146);
HV_DSPOLD_AT(InsSw, 147);
#undef HV_DSPOLD_AT

static_assert(sizeof(GST_CMN_IOCTL_IO_INFO) == 8);
static_assert(offsetof(GST_CMN_IOCTL_IO_INFO, InputSrcKind) == 2);

static_assert(sizeof(GST_CMN_MTRCTL_TBL_HV470) == 416);
static_assert(offsetof(GST_CMN_MTRCTL_TBL_HV470, MoniMono) == 4);
static_assert(offsetof(GST_CMN_MTRCTL_TBL_HV470, MoniSafe) == 5);
static_assert(offsetof(GST_CMN_MTRCTL_TBL_HV470, MoniMute) == 6);
static_assert(offsetof(GST_CMN_MTRCTL_TBL_HV470, MoniFader) == 8);
static_assert(offsetof(GST_CMN_MTRCTL_TBL_HV470, BusMoniMode) == 32);
static_assert(offsetof(GST_CMN_MTRCTL_TBL_HV470, MoniModeMono) == 33);
static_assert(offsetof(GST_CMN_MTRCTL_TBL_HV470, PflFader) == 34);
static_assert(offsetof(GST_CMN_MTRCTL_TBL_HV470, SysMoniMute) == 36);

static_assert(sizeof(GST_CMN_MTRCTL_TBL) == 392);
static_assert(offsetof(GST_CMN_MTRCTL_TBL, MoniFader) == 7);
static_assert(offsetof(GST_CMN_MTRCTL_TBL, BusMoniMode) == 8);
static_assert(offsetof(GST_CMN_MTRCTL_TBL, PflFader) == 10);
static_assert(offsetof(GST_CMN_MTRCTL_TBL, SysMoniMute) == 12);
