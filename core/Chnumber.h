// The five ways a channel is numbered, and the conversions between them that
// are plain tables.
//
//  - Console channel (`ch`): a strip position of the open model. HV470 0..85
//    (0-47 INPUT 1-48, 48-63 BUS 1-16, 64/65 REV 1/2, 66 TB/OSC, 67-82
//    MATRIX 1-16, 83/84 MAIN L/R, 85 unnamed); older family 0..76.
//  - DSP channel (`dsp`): the index of a per-DSP-channel record, 0..95. The
//    channel status table maps a console channel to it (`GetDspCh`) and back
//    (`FindChOfDspCh`); 96 or more means "no DSP record".
//  - Protocol pair (type, number): the model-independent name of a channel in
//    clipboard snapshots, appliers and views (`ChIndexToTypeNo`,
//    `ChTypeNoToIndex`, Chmap.h); 127 marks a channel the model lacks.
//  - Wire channel code: one byte in the synchronisation wire records (remote
//    unit faders, custom layers, contact inputs): 0 none, 1..32 INPUT 1-32,
//    33..48 BUS 1-16, 49 TB/OSC, 50..65 MATRIX 1-16
//    (`ConsoleChToWireChCode`, `WireChCodeToConsoleCh`).
//  - Channel key (key kind, column): how a channel parameter is addressed in
//    a parameter-change entry (`ChKeyOfConsoleCh`, `ChKeyOfDspCh`).
//
// Every conversion checks its argument's range: a number outside its range
// reads as "none" and never indexes a record.
#pragma once

#include <cassert>
#include <cstdint>

constexpr int kNoConsoleCh = -1;         // FindChOfDspCh: no row holds the DSP channel
constexpr uint8_t kNoChannel = 255;      // "none" in a stored console-channel byte
constexpr int kInvalidProtocolCh = 127;  // type and number of a channel the model lacks

// --- Console channel ranges ----------------------------------------------------
// Every test of a console channel against its kind goes through these, so
// that a range is written down once.

// A run of console channels, First to Last. A literal type of two ints, so
// that a table of a family's layout can hold its runs by value.
struct ChRange {
    int First;
    int Last;
    constexpr bool Holds(int ch) const { return ch >= First && ch <= Last; }
    constexpr int Count() const { return Last - First + 1; }
    // The position of `ch` in the run, unchecked.
    constexpr int IndexOf(int ch) const { return ch - First; }
    // The channel at position `i` of the run (0 is First): MATRIX m + 1 is
    // Hv470Ch::Matrix.At(m). `i` must lie in 0..Count() - 1 (asserted).
    constexpr int At(int i) const {
        assert(i >= 0 && i < Count());
        return First + i;
    }

    // Each channel of the run, First to Last: for (int ch : Hv470Ch::Bus).
    struct Iterator {
        int ch;
        constexpr int operator*() const { return ch; }
        constexpr Iterator& operator++() {
            ++ch;
            return *this;
        }
        friend constexpr bool operator==(Iterator, Iterator) = default;
    };
    constexpr Iterator begin() const { return {First}; }
    constexpr Iterator end() const { return {Last >= First ? Last + 1 : First}; }
};

// The HV470's layout (model kind 3), 86 console channels.
struct Hv470Ch {
    static constexpr int Count = 86;
    static constexpr ChRange Input{0, 47};       // INPUT 1-48
    static constexpr ChRange Input1To32{0, 31};  // the inputs with pair modes, keys and patches
    static constexpr ChRange Input33To48{32, 47};
    static constexpr ChRange InputAndBus{0, 63};  // the pairs (2k, 2k + 1)
    static constexpr ChRange Bus{48, 63};         // BUS 1-16
    static constexpr ChRange Rev{64, 65};         // the reverb returns REV 1/2
    static constexpr int Rev1 = 64;
    static constexpr int Rev2 = 65;
    static constexpr int TbOsc = 66;               // talkback and oscillator
    static constexpr ChRange Matrix{67, 82};       // MATRIX 1-16, paired (67, 68), (69, 70), ...
    static constexpr ChRange Matrix1To8{67, 74};   // twelve EQ bands
    static constexpr ChRange Matrix9To16{75, 82};  // four EQ bands and a crossover
    static constexpr ChRange Main{83, 84};         // MAIN L/R
    static constexpr int MainL = 83;
    static constexpr int MainR = 84;
    static constexpr int Ch85 = 85;  // unnamed
};

// The older family's layout (HV680 model kind 1, HV180 model kind 2), 77
// console channels. The HV180 uses INPUT 1-16 and its own outputs 68..75.
struct OldCh {
    static constexpr int Count = 77;
    static constexpr ChRange Input{0, 31};         // INPUT 1-32
    static constexpr ChRange MonoInput{0, 23};     // INPUT 1-24, which the pair mode can link
    static constexpr ChRange StereoInput{24, 31};  // INPUT 25-32, stereo inputs
    static constexpr ChRange Rev1Return{28, 29};   // INPUT 29-30 while reverb 1 returns there
    static constexpr ChRange Rev2Return{30, 31};   // INPUT 31-32 while reverb 2 returns there
    static constexpr ChRange Bus{32, 45};          // BUS 1-14
    static constexpr int Rev1Bus = 44;             // BUS 13 and 14 feed the reverbs
    static constexpr int Rev2Bus = 45;
    static constexpr ChRange Main{46, 47};  // MAIN L/R
    static constexpr int MainL = 46;
    static constexpr int MainR = 47;
    static constexpr ChRange Matrix{48, 63};  // MATRIX 1-16
    static constexpr int TbOsc = 64;
    static constexpr int Ann = 65;
    static constexpr ChRange Air{66, 67};  // AIR L/R
    static constexpr int AirL = 66;
    static constexpr ChRange TbAnnAir{64, 67};  // TB/OSC, ANN and AIR L/R
    static constexpr ChRange Hv180Input{0, 7};  // the HV180's inputs with D-NOTCH data
    static constexpr ChRange Hv180St1{8, 9};    // the HV180's stereo inputs ST1 and ST2
    static constexpr ChRange Hv180St2{10, 11};
    static constexpr ChRange Hv180Ext{12, 15};     // the HV180's EXT inputs 1-4
    static constexpr ChRange Hv180Output{68, 75};  // MAIN1 L/R, MONO1, SUB, MAIN2 L/R, MONO2, REV
    static constexpr ChRange Main1{68, 69};
    static constexpr int Mono1 = 70;
    static constexpr ChRange Main2{72, 73};
    static constexpr int Sub = 71;
    static constexpr int Mono2 = 74;
    static constexpr int Rev = 75;     // the HV180's reverb
    static constexpr int Output = 76;  // unnamed: the HV180's output assigns
};

// MATRIX 1-16 of the HV470.
constexpr bool IsMatrixCh(int ch) { return Hv470Ch::Matrix.Holds(ch); }
// REV 1 or 2 of the HV470.
constexpr bool IsRevCh(int ch) { return Hv470Ch::Rev.Holds(ch); }

constexpr bool IsValidDspCh(int dsp) { return dsp >= 0 && dsp < 96; }
// A console channel of the model kind's layout (3: 0..85, otherwise 0..76).
constexpr bool IsValidConsoleCh(int ch, int modelKind) {
    return ch >= 0 && ch < (modelKind == 3 ? Hv470Ch::Count : OldCh::Count);
}

// Key kind and column of a channel parameter (HV470).
struct ChKey {
    int KeyKind;
    int Column;
    friend bool operator==(const ChKey&, const ChKey&) = default;
};

// The key of a console channel: INPUT 1-32 (1, ch), BUS (2, ch - 48),
// MATRIX (3, ch - 67), TB/OSC (4, 0); INPUT 33-48, REV, MAIN, 85 and any
// other number (0, 0).
constexpr ChKey ChKeyOfConsoleCh(int ch) {
    if (Hv470Ch::Input1To32.Holds(ch)) return {1, ch};
    if (Hv470Ch::Bus.Holds(ch)) return {2, Hv470Ch::Bus.IndexOf(ch)};
    if (Hv470Ch::Matrix.Holds(ch)) return {3, Hv470Ch::Matrix.IndexOf(ch)};
    if (ch == Hv470Ch::TbOsc) return {4, 0};
    return {0, 0};
}

// The key of the console channel that holds a DSP channel in the live
// image (`FindChOfDspCh`); (0, 0) when no channel holds it.
ChKey ChKeyOfDspCh(int dsp);

// Console channel -> wire channel code; channels without a code give 0.
constexpr uint8_t ConsoleChToWireChCode(int ch) {
    if (Hv470Ch::Input1To32.Holds(ch)) return static_cast<uint8_t>(ch + 1);
    if (Hv470Ch::Bus.Holds(ch)) return static_cast<uint8_t>(ch - 15);
    if (ch == Hv470Ch::TbOsc) return 49;
    if (Hv470Ch::Matrix.Holds(ch)) return static_cast<uint8_t>(ch - 17);
    return 0;
}

// Wire channel code -> console channel; 0 and codes above 65 give 255.
constexpr uint8_t WireChCodeToConsoleCh(uint8_t code) {
    if (code >= 1 && code <= 32) return static_cast<uint8_t>(code - 1);
    if (code >= 33 && code <= 48) return static_cast<uint8_t>(code + 15);
    if (code == 49) return 66;
    if (code >= 50 && code <= 65) return static_cast<uint8_t>(code + 17);
    return kNoChannel;
}
