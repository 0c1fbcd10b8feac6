// How the older family's views read the records the main window hands them:
// a console channel's DSP number and DSP record, its I/O entry, its
// five-character name, the reverb-return modes, the stereo test by channel,
// the meter words, and the bytes that the views read by offset.
//
// A channel outside the 77-channel layout, or whose status row names no DSP
// record (96 or more, as a damaged file can hold), reads as a zeroed record,
// never past the image.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Chnumber.h"
#include "Meterdata.h"
#include "Mixerdataold.h"
#include "Moduledata.h"
#include "System.h"

constexpr int kOldChannels = OldCh::Count;

// Bytes of the older current data that the views read by offset.
constexpr std::size_t kSlotFunctionByte = 18626;  // + 4 x slot: 2 EXT IN / inserts 17-32, 3 inserts 1-16
constexpr std::size_t kDelayPanelByte = 19210;    // 1: delay panel type 1 for DELAY sources and HV180 outputs
constexpr std::size_t kPeakHoldByte = 19223;
constexpr std::size_t kAnnStandbyByte = 19224;
constexpr std::size_t kEqPageByte = 19251;   // handed to the EQ panel
constexpr std::size_t kDynPageByte = 19274;  // handed to the dynamics panel
// Meter points (0: the first meter word, else the second).
constexpr std::size_t kMeterPointInputs = 19261;
constexpr std::size_t kMeterPointMain = 19262;
constexpr std::size_t kMeterPointBuses = 19263;
constexpr std::size_t kMeterPointMatrices = 19264;
constexpr std::size_t kMeterPointTalkback = 19265;
constexpr std::size_t kMeterPointAnn = 19266;
constexpr std::size_t kMeterPointAir = 19267;
constexpr std::size_t kMeterPointMonitor = 19268;
// The network-audio card's kind in the system data's slot table.
constexpr std::uint8_t kNetworkAudioCard = 3;

// The meter point of a console channel's group: inputs, MAIN L/R, buses,
// matrices, talkback, announcement, AIR; past the record (the first word)
// for any other channel.
std::size_t OldMeterPoint(int ch);

// A byte of the current data.
inline std::uint8_t CurByte(const GST_CMN_CURRENT_DATA_FMT& cur, std::size_t offset) {
    return offset < sizeof cur ? reinterpret_cast<const std::uint8_t*>(&cur)[offset] : 0;
}

// The card kind of expansion slot s (0-2) in the system data.
inline std::uint8_t CardKind(const GST_CMN_SYSTEM_DATA_FMT& sys, int s) {
    return reinterpret_cast<const std::uint8_t*>(&sys)[8 + 4 * s];
}

// The function of expansion slot s (0-2) in the current data.
inline std::uint8_t SlotFunction(const GST_CMN_CURRENT_DATA_FMT& cur, int s) {
    return CurByte(cur, kSlotFunctionByte + 4 * static_cast<std::size_t>(s));
}

// The DSP number of console channel ch, -1 when it has none.
int OldDspNo(const GST_CMN_CURRENT_DATA_FMT& cur, int ch);
// The DSP record of console channel ch; a zeroed record when it has none.
const GST_CMN_DSPCTL_DSP_INFO& OldDspRecord(const GST_CMN_CURRENT_DATA_FMT& cur, int ch);
// The I/O entry of console channel ch; a zeroed entry outside the layout.
const GST_CMN_IOCTL_IO_INFO& OldIoInfo(const GST_CMN_CURRENT_DATA_FMT& cur, int ch);
// Whether console channel ch's DSP channel works as a stereo channel.
bool OldStereoCh(const GST_CMN_CURRENT_DATA_FMT& cur, int ch);
// Reverb 1 and 2 return on inputs 29-30 and 31-32 (the first byte of the
// reverb records of console channels 44 and 45 is 1).
bool OldReverb1(const GST_CMN_CURRENT_DATA_FMT& cur);
bool OldReverb2(const GST_CMN_CURRENT_DATA_FMT& cur);
// The five-character name of console channel ch, cut at its first zero
// byte; empty outside the layout.
AnsiString OldChName(const GST_CMN_CURRENT_DATA_FMT& cur, int ch);
// Meter word w (0-2) of console channel ch's DSP channel; 0 when it has none.
int OldMeterWord(const GST_CMN_CURRENT_DATA_FMT& cur, const GST_PKT_METER_DISTRIBUTION_FMT& meter, int ch, int w);
// The word that a meter-point byte picks: the first while it is 0, else the second.
int OldMeterAt(const GST_CMN_CURRENT_DATA_FMT& cur, const GST_PKT_METER_DISTRIBUTION_FMT& meter, int ch,
               std::size_t meterPoint);
// The four D-NOTCH detection entries of input channel ch (0-31); a zeroed
// block for any other channel.
const GST_CMN_D_NOTCH_DATA_INFO (&OldDNotchData(const GST_PKT_METER_DISTRIBUTION_FMT& meter, int ch))[4];
// Whether ch is one of the 16 DELAY sources of the second system data.
bool OldDelaySource(const GST_CMN_SYSTEM_DATA_2_FMT* sys2, int ch);

// Meter word w (0-2) of DSP channel dsp; 0 outside 0-95.
int OldDspMeterWord(const GST_PKT_METER_DISTRIBUTION_FMT& meter, int dsp, int w);

// The two records of the talkback strip of console channel 64, which holds
// the oscillator too: both carry the talkback's DSP record and I/O entry.
// The talkback meter is the first meter word while the talkback meter point
// is 0, else the second word while the talkback is on (0 while off); the
// oscillator meter is the second word while the oscillator is on, else 0.
void OldTbOscData(const GST_CMN_CURRENT_DATA_FMT& cur, const GST_PKT_METER_DISTRIBUTION_FMT& meter, TModuleCHData* tb,
                  TModuleCHData* osc);
// Whether any of the 96 DSP records has its PFL on.
bool OldPflAny(const GST_CMN_CURRENT_DATA_FMT& cur);
// Which pair of DSP channels the monitor meter shows: true 50-51, false
// 52-53. The first console channel with a DSP channel whose PFL is on
// decides: PFL safe on gives true; with no PFL on it is true.
bool OldCheckMoniPfl(const GST_CMN_CURRENT_DATA_FMT& cur);
// The monitor meter's two values: the pair that OldCheckMoniPfl picks, the
// word that the monitor meter point picks.
void OldMoniMeters(const GST_CMN_CURRENT_DATA_FMT& cur, const GST_PKT_METER_DISTRIBUTION_FMT& meter, int* first,
                   int* second);
