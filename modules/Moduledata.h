// The strip records: what a strip view hands a strip module for one strip.
//
// A module never reads the data image. For every strip it draws, a view
// builds a channel display record (a copy of the channel's DSP record, its
// I/O entry and its meter value) and a send record (per destination of the
// strip's send row: on, level, or the pan of a stereo destination pair) on
// the stack of its drawing call, with the builders below, and passes them to
// the module's SetChData. Nobody keeps them.
//
// The builders are pure functions of their arguments. A channel outside the
// model's layout, or whose status row names no DSP record (96 or more, as a
// damaged file can hold), gives a zeroed record instead of a read past the
// image.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Chnumber.h"
#include "Dspctl.h"
#include "Meterdata.h"
#include "Mixerdatahv470.h"
#include "Mixerdataold.h"

// HV470 channel display record. Not packed: the meter value sits on its
// natural boundary after the 469 + 8 bytes of copies.
struct TModuleCHData_HV470 {
    GST_CMN_DSPCTL_DSP_INFO_HV470 DspInfo;  // the channel's DSP record
    GST_CMN_IOCTL_IO_INFO IoInfo;           // the console channel's I/O entry
    std::int32_t MeterLevel;                // the DSP channel's meter value
};
static_assert(offsetof(TModuleCHData_HV470, DspInfo) == 0);
static_assert(offsetof(TModuleCHData_HV470, IoInfo) == 469);
static_assert(offsetof(TModuleCHData_HV470, MeterLevel) == 480);
static_assert(sizeof(TModuleCHData_HV470) == 484);

// Older-family channel display record.
struct TModuleCHData {
    GST_CMN_DSPCTL_DSP_INFO DspInfo;  // 156 bytes
    GST_CMN_IOCTL_IO_INFO IoInfo;
    std::int32_t MeterLevel;  // one meter word, zero-extended
};
static_assert(offsetof(TModuleCHData, DspInfo) == 0);
static_assert(offsetof(TModuleCHData, IoInfo) == 156);
static_assert(offsetof(TModuleCHData, MeterLevel) == 164);
static_assert(sizeof(TModuleCHData) == 168);

// HV470 send record over 19 destination slots; the builders fill slots 0-15.
struct TMatrixAssign_HV470 {
    // 1: the slot is the second member of a stereo destination pair and
    // Level carries the pair's pan or balance instead of a send level.
    std::uint8_t IsPan[19];
    std::uint8_t IsOn[19];    // 1: the send is on
    std::uint16_t Level[19];  // send level, or the pan when IsPan
};
static_assert(offsetof(TMatrixAssign_HV470, IsPan) == 0);
static_assert(offsetof(TMatrixAssign_HV470, IsOn) == 19);
static_assert(offsetof(TMatrixAssign_HV470, Level) == 38);
static_assert(sizeof(TMatrixAssign_HV470) == 76);

// Older-family send record over 16 slots.
struct TMatrixAssign {
    std::uint8_t IsPan[16];
    std::uint8_t IsOn[16];
    std::uint8_t Level[16];
};
static_assert(offsetof(TMatrixAssign, IsOn) == 16);
static_assert(offsetof(TMatrixAssign, Level) == 32);
static_assert(sizeof(TMatrixAssign) == 48);

// The destinations of an HV470 send row: the 16 buses (input strips and the
// oscillator) or the 16 matrices (bus strips).
enum class TSendDest { Bus, Matrix };

// The oscillator's console channel on the HV470.
constexpr int kOscCh = Hv470Ch::TbOsc;

// HV470 channel display record of console channel ch.
void MakeChData(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470& cur, const GST_PKT_METER_DISTRIBUTION_FMT_HV470& meter,
                TModuleCHData_HV470* out);
// Its meter value alone (what a meter repaint reads of it), without the copies.
std::int32_t ChMeterLevel(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470& cur,
                          const GST_PKT_METER_DISTRIBUTION_FMT_HV470& meter);

// The two records of the oscillator strip: both carry channel 66's DSP record
// and I/O entry; only the second carries a meter value, the oscillator meter
// of the meter record (the first's is 0).
void MakeTbOscData(const GST_CMN_CURRENT_DATA_FMT_HV470& cur, const GST_PKT_METER_DISTRIBUTION_FMT_HV470& meter,
                   TModuleCHData_HV470* first, TModuleCHData_HV470* second);

// HV470 send record of source channel ch to the 16 buses or matrices. The
// second slot of a stereo destination pair shows the pair's pan; when the
// source is stereo too, it shares the first slot's on state.
void MakeAssign(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470& cur, TMatrixAssign_HV470* out, TSendDest dest);

// The oscillator's sends to the 16 buses.
void MakeAssignForOsc(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470& cur, TMatrixAssign_HV470* out);

// Where the older current data keeps the meter-point byte (0: first meter
// word, otherwise the second) of a view's strips.
constexpr std::size_t kMeterPointInput = 19261;
constexpr std::size_t kMeterPointMatrix = 19264;

// Older channel display record of console channel ch; meterPoint names the
// meter-point byte that picks the meter word.
void MakeChData(int ch, const GST_CMN_CURRENT_DATA_FMT& cur, const GST_PKT_METER_DISTRIBUTION_FMT& meter,
                TModuleCHData* out, std::size_t meterPoint = kMeterPointInput);

// Older send record of an input channel: the 14 buses in slots 0-13 (buses
// 13 and 14 never a stereo pair while either reverb mode is on) and the main
// send in slot 14.
void MakeAssign(int ch, const GST_CMN_CURRENT_DATA_FMT& cur, TMatrixAssign* out);
