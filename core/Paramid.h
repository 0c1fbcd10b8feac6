// Parameter ids of the parameter-change entries.
//
// An id is 0xKKGGIIII: KK the block (0x04 channel processing, 0x05 head-amp
// port, 0x06 parameter patch, 0x07 echo cancelling, automatic gain and noise
// reduction, 0x08 mute, 0x09 input and output patch, 0x0A console-wide
// settings, 0x0B system and utility settings, 0x0C names of patterns and
// groups), GG the group inside the block, IIII the item, which counts bands,
// buses or groups where the parameter has them. Indexed parameters take their
// id from a constant table indexed by the setter's index argument; an index
// outside the table has no id (0).
#pragma once

#include <array>
#include <cstddef>

#include "Windows.h"

// --- Channel processing -------------------------------------------------------------
constexpr DWORD PARAM_CH_NAME = 0x04000000;
constexpr DWORD PARAM_CH_EDIT_NAME = 0x04000001;
constexpr DWORD PARAM_CH_MONO_ST = 0x04010000;
constexpr DWORD PARAM_PHANTOM = 0x04020000;
constexpr DWORD PARAM_GA_INS = 0x04020001;
constexpr DWORD PARAM_GA_GAIN = 0x04020002;
constexpr DWORD PARAM_PHASE = 0x04020003;
constexpr DWORD PARAM_HPF_FREQ = 0x04030001;
constexpr DWORD PARAM_HPF_SW = 0x04030002;
constexpr DWORD PARAM_GATE_SW = 0x04040000;
constexpr DWORD PARAM_GATE_TH = 0x04040001;
constexpr DWORD PARAM_GATE_ATT = 0x04040002;
constexpr DWORD PARAM_GATE_RLS = 0x04040003;
constexpr DWORD PARAM_COMP_SW = 0x04050000;
constexpr DWORD PARAM_COMP_TH = 0x04050001;
constexpr DWORD PARAM_COMP_RATIO = 0x04050002;
constexpr DWORD PARAM_COMP_ATT = 0x04050003;
constexpr DWORD PARAM_COMP_RLS = 0x04050004;
constexpr DWORD PARAM_COMP_GAIN = 0x04050005;
constexpr DWORD PARAM_PNOTCH_SW = 0x04060000;
constexpr DWORD PARAM_EQ_SW = 0x04070000;
constexpr DWORD PARAM_XOVER_HPF_TYPE = 0x04070032;
constexpr DWORD PARAM_XOVER_LPF_TYPE = 0x04070035;
constexpr DWORD PARAM_DLY_SW = 0x04080000;
constexpr DWORD PARAM_DLY_TIME = 0x04080001;
constexpr DWORD PARAM_DNOTCH_SW = 0x04090000;
constexpr DWORD PARAM_FADER_LEVEL = 0x040A0000;
constexpr DWORD PARAM_CH_ON = 0x040A0001;
constexpr DWORD PARAM_PAN_BAL = 0x040B0000;
constexpr DWORD PARAM_TB_ON = 0x040D0000;
constexpr DWORD PARAM_TB_LEVEL = 0x040D0001;
constexpr DWORD PARAM_OSC_SEL = 0x040D0003;
constexpr DWORD PARAM_OPT_MANU_SW = 0x040F0000;
constexpr DWORD PARAM_MUTE_GRP = 0x04100000;   // + group 0..3
constexpr DWORD PARAM_FADER_GRP = 0x04110000;  // + group - 1 (groups 1..4)
constexpr DWORD PARAM_FADER_GRP_STATE = 0x04120000;
constexpr DWORD PARAM_GRP_MUTE_STATE = 0x04130000;

// --- Other blocks -------------------------------------------------------------------------
constexpr DWORD PARAM_PORT_PHANTOM = 0x05000000;
constexpr DWORD PARAM_PORT_GA_INS = 0x05000001;
constexpr DWORD PARAM_AEC_RESET = 0x07000000;
constexpr DWORD PARAM_AEC_IN = 0x07010001;
constexpr DWORD PARAM_AEC_REF = 0x07010002;
constexpr DWORD PARAM_AEC_AUTO = 0x07010003;
constexpr DWORD PARAM_AEC_EQ = 0x07010004;
constexpr DWORD PARAM_AEC_THRU = 0x07010005;
constexpr DWORD PARAM_AEC_SW = 0x07010006;
constexpr DWORD PARAM_AEC_REDU = 0x07020007;
constexpr DWORD PARAM_DNR_SW = 0x07020008;
constexpr DWORD PARAM_AGC_SW = 0x07030009;
constexpr DWORD PARAM_MUTE_GRP_MASTER = 0x08000000;
constexpr DWORD PARAM_TOOL_LOCK = 0x0A020000;
constexpr DWORD PARAM_MANUAL_ITEM_SEL = 0x0B010000;
constexpr DWORD PARAM_EQ_XOVER_MODE = 0x0B090000;

// --- Indexed parameters --------------------------------------------------------------------

// Channel and index keys of the parameter-change entries (key kinds).
constexpr WORD KEY_GLOBAL = 0;
constexpr WORD KEY_INPUT = 1;
constexpr WORD KEY_BUS = 2;
constexpr WORD KEY_MATRIX = 3;
constexpr WORD KEY_TB_OSC = 4;
constexpr WORD KEY_PORT = 5;
constexpr WORD KEY_AEC = 10;

namespace paramid_detail {

template <size_t N, class F>
constexpr std::array<DWORD, N> MakeIds(F idOf) {
    std::array<DWORD, N> ids{};
    for (size_t i = 0; i < N; ++i) ids[i] = idOf(static_cast<int>(i));
    return ids;
}

// Bus and matrix sends: pair k carries +5k the switch of its first
// destination, +5k+1 that level, +5k+2 and +5k+3 the second destination's,
// +5k+4 the pan.
constexpr DWORD SendItem(int b, int item) { return DWORD(5 * (b / 2) + 2 * (b % 2) + item); }

}  // namespace paramid_detail

// Mute-group membership, group g 0..3.
constexpr auto kMuteGrpIds = paramid_detail::MakeIds<4>([](int g) { return PARAM_MUTE_GRP + g; });
// Fader-group membership, group g 1..4 at index g - 1.
constexpr auto kFaderGrpIds = paramid_detail::MakeIds<4>([](int i) { return PARAM_FADER_GRP + i; });
// EQ band switch and band frequency, bands 0..13 (12 the crossover HPF, 13
// the crossover LPF); Q and gain, bands 0..11.
constexpr auto kEqBandSwIds = paramid_detail::MakeIds<14>([](int b) {
    return b < 12 ? 0x04070004 + 4 * b : b == 12 ? 0x04070033 : 0x04070036;
});
constexpr auto kEqBandFreqIds = paramid_detail::MakeIds<14>([](int b) {
    return b < 12 ? 0x04070001 + 4 * b : b == 12 ? 0x04070031 : 0x04070034;
});
constexpr auto kEqBandQIds = paramid_detail::MakeIds<12>([](int b) { return 0x04070002 + 4 * b; });
constexpr auto kEqBandGainIds = paramid_detail::MakeIds<12>([](int b) { return 0x04070003 + 4 * b; });
// Bus sends: on and level per bus b 0..15, pan per bus pair p 0..7.
constexpr auto kBusSendOnIds =
    paramid_detail::MakeIds<16>([](int b) { return 0x040C0000 + paramid_detail::SendItem(b, 0); });
constexpr auto kBusSendLevelIds =
    paramid_detail::MakeIds<16>([](int b) { return 0x040C0000 + paramid_detail::SendItem(b, 1); });
constexpr auto kBusSendPanIds = paramid_detail::MakeIds<8>([](int p) { return 0x040C0004 + 5 * p; });
// Matrix sends, as the bus sends.
constexpr auto kMtxSendOnIds =
    paramid_detail::MakeIds<16>([](int b) { return 0x040E0000 + paramid_detail::SendItem(b, 0); });
constexpr auto kMtxSendLevelIds =
    paramid_detail::MakeIds<16>([](int b) { return 0x040E0000 + paramid_detail::SendItem(b, 1); });
constexpr auto kMtxSendPanIds = paramid_detail::MakeIds<8>([](int p) { return 0x040E0004 + 5 * p; });
// Names of the fader groups and mute groups, group g 0..3.
constexpr auto kFaderGrpNameIds = paramid_detail::MakeIds<4>([](int g) { return 0x0C020001 + g; });
constexpr auto kMuteGrpNameIds = paramid_detail::MakeIds<4>([](int g) { return 0x0C030001 + g; });

// The id of index i of a table; 0 for an index outside it.
template <size_t N>
constexpr DWORD ParamIdAt(const std::array<DWORD, N>& ids, int i) {
    return (i >= 0 && static_cast<size_t>(i) < N) ? ids[static_cast<size_t>(i)] : 0;
}

static_assert(kEqBandSwIds[0] == 0x04070004 && kEqBandSwIds[11] == 0x04070030);
static_assert(kEqBandFreqIds[12] == 0x04070031 && kEqBandFreqIds[13] == 0x04070034);
static_assert(kBusSendOnIds[1] == 0x040C0002 && kBusSendLevelIds[3] == 0x040C0008);
static_assert(kMtxSendPanIds[7] == 0x040E0027);
