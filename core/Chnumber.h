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

#include <cstdint>

constexpr int kNoConsoleCh = -1;          // FindChOfDspCh: no row holds the DSP channel
constexpr uint8_t kNoChannel = 255;       // "none" in a stored console-channel byte
constexpr int kInvalidProtocolCh = 127;   // type and number of a channel the model lacks

constexpr bool IsValidDspCh(int dsp) { return dsp >= 0 && dsp < 96; }
// A console channel of the model kind's layout (3: 0..85, otherwise 0..76).
constexpr bool IsValidConsoleCh(int ch, int modelKind) {
    return ch >= 0 && ch < (modelKind == 3 ? 86 : 77);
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
    if (ch >= 0 && ch <= 31) return {1, ch};
    if (ch >= 48 && ch <= 63) return {2, ch - 48};
    if (ch >= 67 && ch <= 82) return {3, ch - 67};
    if (ch == 66) return {4, 0};
    return {0, 0};
}

// The key of the console channel that holds a DSP channel in the live
// image (`FindChOfDspCh`); (0, 0) when no channel holds it.
ChKey ChKeyOfDspCh(int dsp);

// Console channel -> wire channel code; channels without a code give 0.
constexpr uint8_t ConsoleChToWireChCode(int ch) {
    if (ch >= 0 && ch <= 31) return static_cast<uint8_t>(ch + 1);
    if (ch >= 48 && ch <= 63) return static_cast<uint8_t>(ch - 15);
    if (ch == 66) return 49;
    if (ch >= 67 && ch <= 82) return static_cast<uint8_t>(ch - 17);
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
