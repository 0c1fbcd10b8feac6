// Channel topology and pairing: the console channel <-> DSP channel mapping
// of the channel status table, the stereo and link tests, the pairs, the
// pair-aware assignment masks, the custom layers and the recall flag.
//
// Everything reads the live data image without taking the data lock; callers
// hold a data scope where they need a consistent view. The forms that take a
// record read that record instead (the resets use them on the default image).
//
// GetDspCh and FindChOfDspCh pick the family by the image's own model kind
// word (byte 0 of the data area); the other tests by the model kind of the
// application settings record. Every channel number is range-checked: a
// number outside its layout reads as "no channel" and indexes nothing.
#pragma once

#include <cstdint>

#include "Chnumber.h"

struct GST_CMN_CURRENT_DATA_FMT_HV470;
struct GST_CMN_CURRENT_DATA_FMT;
struct GST_CMN_CONSOLE_DATA_HV470;

// --- Console channel <-> DSP channel -----------------------------------------

// The first console channel (row order) whose status row holds `dsp`;
// -1 when none does or `dsp` is outside 0..95.
int FindChOfDspCh(int dsp);
int FindChOfDspChHv470(int dsp, const GST_CMN_CURRENT_DATA_FMT_HV470* cur);
int FindChOfDspChOld(int dsp, const GST_CMN_CURRENT_DATA_FMT* cur);

// The DSP channel byte of console channel `ch`'s status row (96 or more:
// none). A channel outside the layout gives 255.
int GetDspCh(int ch);
int GetDspChHv470(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470* cur);
int GetDspChOld(int ch, const GST_CMN_CURRENT_DATA_FMT* cur);

// --- Stereo and link -----------------------------------------------------------

// 1 when the DSP channel runs as one side of a stereo pair. HV470: never for
// REV 1/2, TB/OSC and channel 85; never for INPUT 1-32, BUS or MATRIX while
// their pair mode is "FADER LINK"; otherwise the record's ChLink.
int IsStereoCh(int dsp);
int IsStereoChHv470(int dsp, const GST_CMN_CURRENT_DATA_FMT_HV470* cur);
// The same rule for console channel `ch` of any record that holds a console
// block and DSP records (the current data or a pattern slot's copies):
// `chLink` is the ChLink of the channel's DSP record in that record.
int IsStereoChOfHv470(int ch, const GST_CMN_CONSOLE_DATA_HV470& console, uint8_t chLink);
int IsStereoChOld(int dsp, const GST_CMN_CURRENT_DATA_FMT* cur);
// IsStereoCh for a caller that has found the console channel carrying `dsp`
// already (`ch` is FindChOfDspCh(dsp)): the same answer without searching
// the channel map again.
int IsStereoChCarriedBy(int dsp, int ch);
// The same for a valid `dsp` on each layout's live records (the family
// descriptors' tests, Hvfamily.h).
int IsStereoChCarriedByHv470(int dsp, int ch);
int IsStereoChCarriedByOld(int dsp, int ch);

// 1 when the console channel is a linked mono channel of its pair (only in
// "FADER LINK" pair mode; older family INPUT 1-24).
int IsChLinked(int ch);
int IsChLinkedHv470(int ch);
int IsChLinkedOld(int ch);

// --- Pairs ------------------------------------------------------------------------

// HV470: 0-63 pair (2k, 2k+1), MATRIX (67+2k, 68+2k); REV, TB/OSC, MAIN and
// 85 have no partner (GetPairSecondCh gives 65 for REV and 84 for MAIN).
// Older family: c pairs with c xor 1. A channel outside the layout, or whose
// partner would be, gives itself.
int GetPairCh(int ch);
int GetPairFirstCh(int ch);
int GetPairSecondCh(int ch);

// --- Pair-aware assignment masks --------------------------------------------------

// Each takes the console channel and its new mask and returns the mask fitted
// to stereo destinations. The "OnChange" forms copy each changed bit of a
// stereo destination pair to its partner bit; the others copy every set bit
// (on the HV470 data both work as the change form). On the older data a
// stereo channel keeps only the bit of its own side of a stereo pair.
uint16_t AdjustAssignMaskForPairs(int ch, uint16_t mask);  // bus sends (MixSwMask)
uint16_t AdjustBusAssignOnChange(int ch, uint16_t mask);
uint16_t AdjustMatrixAssignMask(int ch, uint16_t mask);  // matrix sends (MtxSwMask)
uint16_t AdjustMatrixAssignOnChange(int ch, uint16_t mask);
uint16_t AdjustRevAssignMask(int ch, uint16_t mask);  // reverb sends (RevSwMask)
uint16_t AdjustRevAssignOnChange(int ch, uint16_t mask);

// The bus monitor selection reduced to its lowest selected bus, plus that
// bus's partner when it is stereo; unchanged when no bus is selected.
uint32_t GetBusMoniAssignMask();

// --- Custom layers ------------------------------------------------------------------

// 1 when custom layer 1 is enabled and holds a channel (then *firstSlot, if
// given, is the first slot that holds one), else 0. Both families.
int GetCustomLayerState(int* firstSlot = nullptr);
// The same for HV470 custom layers 2 to 4.
int GetCustomLayer2State();
int GetCustomLayer3State();
int GetCustomLayer4State();

// HV470: 1 when layer N is enabled and one of its slots holds `ch` or, when
// `ch` is stereo, its partner.
int IsChInCustomLayer1(int ch);
int IsChInCustomLayer2(int ch);
int IsChInCustomLayer3(int ch);
int IsChInCustomLayer4(int ch);
// View kinds 4..7 are custom layers 1..4; any other kind gives 0.
int IsChInCustomLayer(int kind, int ch);
// The older family's one 32-slot custom layer.
int IsChInCustomLayerOld(int ch);
// The console channel in the first used slot of custom layer 1; 0 when the
// layer is off or empty.
int GetCustomLayerSlot();

// --- Pattern recall -------------------------------------------------------------------

// 1 when the channel keeps its settings on a pattern recall: HV470 TB/OSC or
// a channel whose manual switch is on; older family 64..67 or manual switch.
int IsChRecallFlag(int ch);
