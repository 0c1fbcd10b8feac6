/*
 * Fills the shared HV470 and older-family data images with predictable names, faders, CH switches
 * and meter levels. Each image maker builds the base image first, then reads the channel status
 * table to find which DSP entry belongs to a console channel. The small setters change single
 * items in the same shared data, so they belong after an image maker, which would overwrite their
 * values.
 */
#include "ViewImage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Chtopology.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Meterdata.h"
#include "Mixerdata.h"

namespace hvtest {

namespace {

// A zero-filled copy of a text into a fixed field, cut at its size.
template <std::size_t N>
void CopyField(char (&field)[N], const char* text) {
    // Clearing first removes the tail of a longer earlier name. A text of N or more characters
    // fills the field and leaves no terminating zero.
    std::memset(field, 0, N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

}  // namespace

// The factor 37 is odd, so channels 0-255 all get different levels: channel 0 gives 40, channel 6
// gives 262 % 256 = 6.
int FixtureFader(int ch) { return (ch * 37 + 40) % 256; }

// Stays within -70..20 for non-negative arguments: DSP channel 12 at tick 1 gives 95 % 91 = 4, so
// -66.
int FixtureMeter(int dsp, int tick) { return -70 + (dsp * 7 + tick * 11) % 91; }

// --- HV470 -----------------------------------------------------------------------------

void MakeHv470ViewImage(BYTE connectMode) {
    MakeHv470Image(connectMode);
    auto& cur = Cur470();
    for (int ch = 0; ch < kHv470ConsoleChCount; ++ch) {
        char shortName[16];
        char longName[32];
        std::snprintf(shortName, sizeof shortName, "C%d", ch);
        std::snprintf(longName, sizeof longName, "Channel %d", ch);
        SetChName470(ch, shortName, longName);
        int dsp = cur.ChStatus[ch].DspCh;
        // Written later in the loop, channel 85 would replace channel 0's fader of 40 with 113 and
        // switch it off. Its name is already set by then.
        if (!IsValidDspCh(dsp) || ch == 85) continue;  // 85 shares DSP channel 0 with input 1
        cur.DspInfo[dsp].FaderLevel = static_cast<int16_t>(FixtureFader(ch));
        cur.DspInfo[dsp].ChOn = ch % 2 == 0 ? 1 : 0;
    }
    for (auto& layer : cur.CustomLayerCh) std::memset(layer, 255, sizeof layer);
    std::memset(cur.PatchUnit.DnotchAssign, 255, sizeof cur.PatchUnit.DnotchAssign);
    StepMeters470(0);
}

void StepMeters470(int tick) {
    GST_PKT_METER_DISTRIBUTION_FMT_HV470* meter = GetMeterDataHv470();
    for (int dsp = 0; dsp < kDspChCount; ++dsp) meter->ChMeter[dsp].Level = FixtureMeter(dsp, tick);
    // The oscillator continues the pattern one index past the last DSP channel.
    meter->TbOscLevel = FixtureMeter(kDspChCount, tick);
}

void SetChName470(int ch, const char* shortName, const char* longName) {
    auto& cur = Cur470();
    CopyField(cur.ChName[ch], shortName);
    if (longName) CopyField(cur.ChEditName[ch], longName);
}

void SetMeter470(int ch, int level) { GetMeterDataHv470()->ChMeter[GetDspCh(ch)].Level = level; }

void SetCustomLayer470(int layer, std::initializer_list<int> codes) {
    uint8_t* slots = Cur470().CustomLayerCh[layer];
    std::memset(slots, 255, 16);
    int s = 0;
    for (int c : codes) {
        // Codes beyond the sixteenth are dropped, which keeps the write inside this layer.
        if (s == 16) break;
        slots[s++] = static_cast<uint8_t>(c);
    }
}

// --- HV680 and HV180 ------------------------------------------------------------------

void MakeOldViewImage(BYTE modelKind, BYTE connectMode) {
    MakeOldImage(modelKind, connectMode);
    auto& cur = CurOld();
    for (int ch = 0; ch < 77; ++ch) {
        char name[16];
        std::snprintf(name, sizeof name, "C%d", ch);
        SetChNameOld(ch, name);
        int dsp = cur.ChStatus[ch].DspCh;
        if (!IsValidDspCh(dsp)) continue;
        cur.DspInfo[dsp].FaderLevel = static_cast<uint8_t>(FixtureFader(ch));
        cur.DspInfo[dsp].ChOn = ch % 2 == 0 ? 1 : 0;
    }
    std::memset(cur.CustomLayerCh, 255, sizeof cur.CustomLayerCh);
    GST_PKT_METER_DISTRIBUTION_FMT* meter = GetMeterData();
    for (int dsp = 0; dsp < kDspChCount; ++dsp) {
        // The words are unsigned, so the range -70..20 is shifted to 0..90: DSP channel 1 gets 7
        // and 14.
        int level = FixtureMeter(dsp, 0) + 70;
        meter->ChMeter[dsp].Level[0] = static_cast<uint16_t>(level);
        meter->ChMeter[dsp].Level[1] = static_cast<uint16_t>(2 * level);
    }
}

void MakeHv180ViewImage(BYTE connectMode) {
    MakeOldViewImage(2, connectMode);
    auto& cur = CurOld();
    for (int ch = 0; ch < 77; ++ch) {
        auto& row = cur.ChStatus[ch];
        // Channels 16-67 lose their DSP channel here, after the base image was filled through the
        // earlier table.
        row.DspCh = ch <= 15 || ch >= 68 ? static_cast<uint8_t>(ch) : 255;
        // The outputs now point at DSP entries 68-75, so their values are written again at the new
        // place; channel 68 gets 252 and is on.
        if (ch >= 68 && ch <= 75) {
            cur.DspInfo[ch].FaderLevel = static_cast<uint8_t>(FixtureFader(ch));
            cur.DspInfo[ch].ChOn = ch % 2 == 0 ? 1 : 0;
        }
    }
}

void SetChNameOld(int ch, const char* name) {
    char* field = CurOld().ChName[ch];
    // A five-character name fills the field without a terminating zero.
    std::memset(field, 0, 5);
    std::memcpy(field, name, std::min<std::size_t>(5, std::strlen(name)));
}

void SetMeterOld(int ch, int first, int second) {
    METER_CH_ENTRY& e = GetMeterData()->ChMeter[GetDspCh(ch)];
    e.Level[0] = static_cast<uint16_t>(first);
    e.Level[1] = static_cast<uint16_t>(second);
}

void MakeStereoOld(int ch) {
    // Both halves carry the link flag, so either channel of the pair may be passed.
    CurOld().DspInfo[GetDspCh(ch)].ChLink = 1;
    CurOld().DspInfo[GetDspCh(GetPairCh(ch))].ChLink = 1;
}

void SetCustomLayerOld(std::initializer_list<int> codes) {
    uint8_t* slots = CurOld().CustomLayerCh;
    std::memset(slots, 255, 32);
    int s = 0;
    for (int c : codes) {
        if (s == 32) break;
        slots[s++] = static_cast<uint8_t>(c);
    }
}

}  // namespace hvtest
