/*
 * Translates console channels to protocol pairs and to names through constant tables built at
 * compile time, one pair table per model family and one name table per channel count.
 * ChIndexToTypeNo picks a table by kind and reads one row, and ChTypeOf takes its result from
 * there. The way back, ChTypeNoToIndex, does not search these tables but has its own switch per
 * kind, so a change of layout must be made in both places. Nothing here changes at run time, so
 * calls may come in any order.
 */
#include "Chmap.h"

#include <array>
#include <cstddef>

#include "Chnumber.h"

namespace {

struct TypeNo {
    int Type;
    int Number;
};

constexpr TypeNo kNone{kInvalidProtocolCh, kInvalidProtocolCh};

// Fills rows [first, first + count) with (type, firstNumber + i).
template <std::size_t N>
constexpr void Run(std::array<TypeNo, N>& t, int first, int count, int type, int firstNumber) {
    // The tables are constant expressions, so a run that passes the end of its array stops the
    // build.
    for (int i = 0; i < count; ++i) t[first + i] = {type, firstNumber + i};
}

constexpr std::array<TypeNo, 86> MakeHv470Table() {
    // A row that no run fills stays (0, 0), not kNone, so the runs must cover the whole table
    // without a gap.
    std::array<TypeNo, 86> t{};
    Run(t, 0, 32, 1, 0);     // INPUT 1-32
    // Numbers go on from 32 here, so channel 40 gives (17, 40), and the same number under type 1
    // leads back to channel 40.
    Run(t, 32, 16, 17, 32);  // INPUT 33-48
    Run(t, 48, 16, 2, 0);    // BUS 1-16
    Run(t, 64, 2, 14, 0);    // REV 1/2
    Run(t, 66, 1, 6, 0);     // TB/OSC
    Run(t, 67, 16, 7, 0);    // MATRIX 1-16
    Run(t, 83, 2, 3, 0);     // MAIN L/R
    Run(t, 85, 1, 16, 0);
    return t;
}

constexpr std::array<TypeNo, 77> MakeHv680Table() {
    std::array<TypeNo, 77> t{};
    Run(t, 0, 32, 1, 0);   // INPUT 1-32
    Run(t, 32, 14, 2, 0);  // BUS 1-14
    Run(t, 46, 2, 3, 0);   // MAIN L/R
    Run(t, 48, 16, 7, 0);  // MATRIX 1-16
    Run(t, 64, 1, 6, 0);   // TB/OSC
    Run(t, 65, 1, 5, 0);   // ANN
    Run(t, 66, 2, 4, 0);   // AIR L/R
    // The HV180's outputs.
    for (int i : OldCh::Hv180Output) t[i] = kNone;
    // Type 0 has no case in ChTypeNoToIndex, so this pair comes back as 127.
    t[76] = {0, 0};
    return t;
}

constexpr std::array<TypeNo, 77> MakeHv180Table() {
    std::array<TypeNo, 77> t{};
    Run(t, 0, 8, 1, 0);   // INPUT 1-8
    // Numbers run 0 to 3, one per channel, while the way back counts pairs: channel 10 gives (8,
    // 2), but it is (8, 1) that returns 10.
    Run(t, 8, 4, 8, 0);   // ST IN 1/2 (two channels each)
    Run(t, 12, 4, 9, 0);  // EXT IN 1-4
    for (int i = 16; i <= 67; ++i) t[i] = kNone;
    Run(t, 68, 2, 10, 0);  // MAIN1 L/R
    Run(t, 70, 1, 11, 0);  // MONO1
    Run(t, 71, 1, 15, 0);  // SUB
    Run(t, 72, 2, 12, 0);  // MAIN2 L/R
    Run(t, 74, 1, 13, 0);  // MONO2
    Run(t, 75, 1, 14, 0);  // REV
    t[76] = {0, 0};
    return t;
}

constexpr auto kHv470Table = MakeHv470Table();
constexpr auto kHv680Table = MakeHv680Table();
constexpr auto kHv180Table = MakeHv180Table();

// Channel names, built once.
template <std::size_t N>
struct NameTable {
    // Twelve bytes must hold the text and its final zero; the longest numbered name, MATRIX16,
    // takes nine.
    std::array<std::array<char, 12>, N> Name{};
};

template <std::size_t N>
constexpr void Names(NameTable<N>& t, int first, int count, const char* prefix) {
    for (int i = 0; i < count; ++i) {
        auto& out = t.Name[first + i];
        int n = 0;
        for (const char* p = prefix; *p; ++p) out[n++] = *p;
        int number = i + 1;
        // Two digits at most, so a run may not count past 99; 7 is written without a leading zero.
        if (number >= 10) out[n++] = static_cast<char>('0' + number / 10);
        out[n++] = static_cast<char>('0' + number % 10);
        out[n] = 0;
    }
}

template <std::size_t N>
constexpr void Name(NameTable<N>& t, int index, const char* text) {
    auto& out = t.Name[index];
    int n = 0;
    for (const char* p = text; *p; ++p) out[n++] = *p;
    out[n] = 0;
}

constexpr NameTable<77> MakeNames77() {
    // Both 77-channel kinds share these names, so a name does not show that the model has the
    // channel: row 68 is named here but is kNone in kHv680Table.
    NameTable<77> t{};
    Names(t, 0, 32, "INPUT");
    Names(t, 32, 14, "BUS");
    Name(t, 46, "MAIN L");
    Name(t, 47, "MAIN R");
    Names(t, 48, 16, "MATRIX");
    Name(t, 64, "TB/OSC");
    Name(t, 65, "ANN");
    Name(t, 66, "AIR L");
    Name(t, 67, "AIR R");
    Name(t, 68, "MAIN1 L");
    Name(t, 69, "MAIN1 R");
    Name(t, 70, "MONO1");
    Name(t, 71, "SUB");
    Name(t, 72, "MAIN2 L");
    Name(t, 73, "MAIN2 R");
    Name(t, 74, "MONO2");
    Name(t, 75, "REV");
    Name(t, 76, "");
    return t;
}

constexpr NameTable<86> MakeNames86() {
    NameTable<86> t{};
    Names(t, 0, 48, "INPUT");
    Names(t, 48, 16, "BUS");
    Name(t, 64, "REV1");
    Name(t, 65, "REV2");
    Name(t, 66, "TB/OSC");
    Names(t, 67, 16, "MATRIX");
    Name(t, 83, "MAIN L");
    Name(t, 84, "MAIN R");
    Name(t, 85, "");
    return t;
}

constexpr auto kNames77 = MakeNames77();
constexpr auto kNames86 = MakeNames86();
constexpr const char* kInvalidChannelName = "[Invalid channel]";

}  // namespace

uint64_t ChIndexToTypeNo(int index, unsigned char kind, int* type, int* number) {
    // An index outside the table leaves this value in place, so both out-parameters are still
    // written.
    TypeNo r = kNone;
    if (kind == 3) {
        if (index >= 0 && index < static_cast<int>(kHv470Table.size())) r = kHv470Table[index];
    } else {
        const auto& table = kind == 2 ? kHv180Table : kHv680Table;
        if (index >= 0 && index < static_cast<int>(table.size())) r = table[index];
    }
    if (type) *type = r.Type;
    if (number) *number = r.Number;
    // Each half passes through uint32_t so that no sign bits spread into the other; HV470 channel
    // 84, pair (3, 1), gives 0x300000001.
    return (static_cast<uint64_t>(static_cast<uint32_t>(r.Type)) << 32) | static_cast<uint32_t>(r.Number);
}

int ChTypeOf(int index, unsigned char kind) {
    int type = kInvalidProtocolCh;
    ChIndexToTypeNo(index, kind, &type, nullptr);
    return type;
}

bool ChTypeIn(int type, std::initializer_list<int> types) {
    for (int t : types)
        if (type == t) return true;
    return false;
}

int ChTypeNoToIndex(int type, int number, unsigned char kind) {
    // Both bounds are inclusive, and the test must come before At, which asserts its position.
    auto in = [number](int lo, int hi) { return number >= lo && number <= hi; };
    if (kind == 3) {
        switch (type) {
            case 1: return in(0, 47) ? number : kInvalidProtocolCh;
            case 2: return in(0, 15) ? Hv470Ch::Bus.At(number) : kInvalidProtocolCh;
            case 3: return in(0, 1) ? Hv470Ch::Main.At(number) : kInvalidProtocolCh;
            // The number is not looked at: with a single channel of this type, any number gives
            // 66.
            case 6: return Hv470Ch::TbOsc;
            case 7: return in(0, 15) ? Hv470Ch::Matrix.At(number) : kInvalidProtocolCh;
            case 14: return in(0, 1) ? Hv470Ch::Rev.At(number) : kInvalidProtocolCh;
            case 16: return number == 0 ? 85 : kInvalidProtocolCh;
            default: return kInvalidProtocolCh;
        }
    }
    if (kind == 2) {
        switch (type) {
            case 1: return in(0, 7) ? number : kInvalidProtocolCh;
            case 8: return number == 0 ? 8 : number == 1 ? 10 : kInvalidProtocolCh;
            case 9: return in(0, 3) ? 12 + number : kInvalidProtocolCh;
            // The numbers of types 10 to 15 are ignored, so (10, 1), the pair of channel 69, gives
            // 68.
            case 10: return 68;
            case 11: return 70;
            case 12: return 72;
            case 13: return 74;
            case 14: return 75;
            case 15: return 71;
            default: return kInvalidProtocolCh;
        }
    }
    switch (type) {
        case 1: return in(0, 31) ? number : kInvalidProtocolCh;
        case 2: return in(0, 13) ? OldCh::Bus.At(number) : kInvalidProtocolCh;
        // Unlike the HV470 case, which returns 84 for (3, 1), this one gives 46 for either side.
        case 3: return OldCh::MainL;
        case 4: return in(0, 1) ? OldCh::Air.At(number) : kInvalidProtocolCh;
        case 5: return OldCh::Ann;
        case 6: return OldCh::TbOsc;
        case 7: return in(0, 15) ? OldCh::Matrix.At(number) : kInvalidProtocolCh;
        default: return kInvalidProtocolCh;
    }
}

const char* GetChName(int index) {
    if (index < 0 || index >= static_cast<int>(kNames77.Name.size())) return kInvalidChannelName;
    return kNames77.Name[index].data();
}

const char* GetChNameByModel(int index, unsigned char kind) {
    // The same index can name different channels: 48 is BUS1 for kind 3 and MATRIX1 for the
    // others.
    if (kind != 3) return GetChName(index);
    if (index < 0 || index >= static_cast<int>(kNames86.Name.size())) return kInvalidChannelName;
    return kNames86.Name[index].data();
}
