// Parameter notices (0x3010): each entry is checked, decoded into the
// channel, index and value its setter takes, and handed to the setter of the
// catalogue that owns its parameter id. Most rows differ only in how the
// channel and the value are read; the few with rules of their own (stereo
// link, fader groups, the send pair rule, the mute-group masters, the
// contact outputs, the fader of TB/OSC) are spelled out below.
#include "Hvparamnotify.h"

#include <atomic>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <unordered_map>

#include "Applydata.h"
#include "Chnumber.h"
#include "Chtopology.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvmixercomm.h"
#include "Paramid.h"
#include "Setcatalog.h"
#include "Setdata.h"
#include "Syncpacket.h"

namespace {

// The largest column of each key kind; -1: the kind is refused.
constexpr int kKeyColumnMax[] = {0, 31, 15, 15, 0, 7, 7, 7, 1, 15, 7, 31, 31, 29, 7, 13, 3};

std::atomic<DWORD> g_continuousFlag{0};
std::atomic<DWORD> g_continuousIndex{0};
std::atomic<DWORD> g_continuousValue{0};
std::atomic<DWORD> g_continuousSpare{0};

// --- decoding rules -------------------------------------------------------------------

// How the channel (or the index the column stands for) is read from the
// primary key pair (kind, column c).
enum class ChFrom : BYTE {
    None,
    Key,          // kind 1 INPUT c, 2 BUS 48 + c, 3 MATRIX 67 + c, 4 TB/OSC 66
    KeyDsp,       // the DSP channel of Key
    InputDsp,     // the DSP channel of INPUT c, whatever the kind
    BusDsp,       // of BUS 48 + c
    MatrixCh,     // MATRIX 67 + c
    MatrixDsp,    // the DSP channel of MATRIX 67 + c
    TbOscDsp,     // the DSP channel of TB/OSC
    AecDsp,       // the DSP channel feeding AEC unit c
    Column,       // c itself (a port, an input patch of INPUT c, a unit fader)
    BusMtxPatch,  // BUS 48 + c for c 0..15, MATRIX 51 + c for c 16..31
    ParamEntry,   // parameter patch entry: kind 6 c, 7 8 + c, 8 16 + c, 9 18 + c
    IndexColumn,  // c goes to the setter's index (contact outputs)
    IndexOutput,  // output c for c 0..11, c + 4 above, as the setter's index
};

enum class ValueOf : BYTE {
    Byte,
    Word,        // 16-bit, least significant byte first
    Text,        // up to the first zero byte or the value length
    WordX100,    // the 16-bit value x 100
    SixtyMinus,  // 60 - the 16-bit value
    OscSel,      // byte, 3 replaced by 2
    TypeSlope,   // crossover code split into slope (value) and type (extra)
    OutputCode,  // output patch source code
    UnitCh,      // wire channel code of a unit fader
    PatchPart,   // part 1 (the value) 16-bit x 100, parts 0 and 2 a byte
    Masters,     // four bytes, one per mute group
    TwoBytes,    // bytes 0 and 1
};

enum class Rule : BYTE { Plain, Link, FaderGrp, SendBus, SendMtx, Pan, Masters, ConOutput, Fader };

// A set of key kinds, one bit per kind 0..16.
constexpr DWORD Kinds(std::initializer_list<int> kinds) {
    DWORD m = 0;
    for (int k : kinds) m |= 1u << k;
    return m;
}
constexpr DWORD kAny = 0x1FFFF;
constexpr DWORD kK123 = Kinds({1, 2, 3});
constexpr DWORD kK13 = Kinds({1, 3});

struct NoticeRow {
    DWORD kinds = kAny;  // primary key kinds the row accepts
    ChFrom ch = ChFrom::None;
    ValueOf value = ValueOf::Byte;
    int extra = 0;  // SETTER_ARGS::Extra
    Rule rule = Rule::Plain;
    const char* setter = nullptr;  // the setter by name where no setter sends the id
};

struct Decoded {
    const NoticeRow* row;
    const SETTER_DEF* def;
    int index;
};

constexpr NoticeRow kConsoleText{kK123, ChFrom::Key, ValueOf::Text};
constexpr NoticeRow kConsoleByte{kK123, ChFrom::Key, ValueOf::Byte};
constexpr NoticeRow kKeyDspByte{kK123, ChFrom::KeyDsp, ValueOf::Byte};
constexpr NoticeRow kInputDspByte{kAny, ChFrom::InputDsp, ValueOf::Byte};
constexpr NoticeRow kInputDspWord{kAny, ChFrom::InputDsp, ValueOf::Word};
constexpr NoticeRow kDynByte{kK13, ChFrom::KeyDsp, ValueOf::Byte};
constexpr NoticeRow kDynSw{kK13, ChFrom::KeyDsp, ValueOf::Byte, 0};
constexpr NoticeRow kCompTh{kK13, ChFrom::KeyDsp, ValueOf::SixtyMinus};
constexpr NoticeRow kEqFreq{kK13, ChFrom::KeyDsp, ValueOf::Word, 1};
constexpr NoticeRow kEqQ{kK13, ChFrom::KeyDsp, ValueOf::Byte};
constexpr NoticeRow kEqGain{kK13, ChFrom::KeyDsp, ValueOf::Word};
constexpr NoticeRow kEqBandSw{kK13, ChFrom::KeyDsp, ValueOf::Byte, 1};
constexpr NoticeRow kTypeSlope{kAny, ChFrom::MatrixDsp, ValueOf::TypeSlope};
constexpr NoticeRow kDly{kAny, ChFrom::InputDsp, ValueOf::WordX100};
constexpr NoticeRow kFader{Kinds({1, 2, 3, 4}), ChFrom::None, ValueOf::Word, 0, Rule::Fader};
constexpr NoticeRow kLink{kK123, ChFrom::Key, ValueOf::Byte, 0, Rule::Link};
constexpr NoticeRow kPanBal{kAny, ChFrom::BusDsp, ValueOf::Byte};
constexpr NoticeRow kBusSendOn{Kinds({1, 2, 3, 4}), ChFrom::KeyDsp, ValueOf::Byte, 0, Rule::SendBus};
constexpr NoticeRow kBusSendLevel{Kinds({1, 4}), ChFrom::KeyDsp, ValueOf::Byte, 0, Rule::SendBus};
constexpr NoticeRow kBusSendPan{Kinds({1, 4}), ChFrom::KeyDsp, ValueOf::Byte, 0, Rule::Pan};
constexpr NoticeRow kMtxSendOn{Kinds({1, 2, 4}), ChFrom::KeyDsp, ValueOf::Byte, 0, Rule::SendMtx};
constexpr NoticeRow kMtxSendLevel{Kinds({1, 2, 4}), ChFrom::KeyDsp, ValueOf::Byte, 0, Rule::SendMtx};
constexpr NoticeRow kMtxSendPan{Kinds({1, 2, 4}), ChFrom::KeyDsp, ValueOf::Byte, 0, Rule::Pan};
constexpr NoticeRow kTbOscOn{kAny, ChFrom::TbOscDsp, ValueOf::Byte, 0, Rule::Plain, "SetChOn"};
constexpr NoticeRow kTbOscByte{kAny, ChFrom::TbOscDsp, ValueOf::Byte};
constexpr NoticeRow kOscSel{kAny, ChFrom::TbOscDsp, ValueOf::OscSel};
constexpr NoticeRow kManuSw{Kinds({1, 2, 3, 4}), ChFrom::Key, ValueOf::Byte};
constexpr NoticeRow kMatrixByte{kAny, ChFrom::MatrixCh, ValueOf::Byte};
constexpr NoticeRow kFaderGrp{kAny, ChFrom::MatrixCh, ValueOf::Byte, 0, Rule::FaderGrp};
constexpr NoticeRow kPortByte{kAny, ChFrom::Column, ValueOf::Byte};
constexpr NoticeRow kParamPatch{Kinds({6, 7, 8, 9}), ChFrom::ParamEntry, ValueOf::PatchPart};
constexpr NoticeRow kGlobalByte{kAny, ChFrom::None, ValueOf::Byte};
constexpr NoticeRow kAecByte{kAny, ChFrom::AecDsp, ValueOf::Byte};
constexpr NoticeRow kMasters{kAny, ChFrom::None, ValueOf::Masters, 0, Rule::Masters};
constexpr NoticeRow kInputPatch{kAny, ChFrom::Column, ValueOf::Byte};
constexpr NoticeRow kBusMtxPatch{kAny, ChFrom::BusMtxPatch, ValueOf::Byte};
constexpr NoticeRow kOutputPatch{kAny, ChFrom::IndexOutput, ValueOf::OutputCode};
constexpr NoticeRow kXoverMode{kAny, ChFrom::MatrixDsp, ValueOf::Byte, 1};
constexpr NoticeRow kUnitFader{kAny, ChFrom::Column, ValueOf::UnitCh};
constexpr NoticeRow kGlobalText{kAny, ChFrom::None, ValueOf::Text};
constexpr NoticeRow kConOutput{kAny, ChFrom::IndexColumn, ValueOf::TwoBytes, 0, Rule::ConOutput};

using RowMap = std::unordered_map<DWORD, Decoded>;

void Add(RowMap& map, DWORD id, const NoticeRow& row) {
    int index = 0;
    const SETTER_DEF* def = row.setter ? FindSetterByName(row.setter) : FindSetterByParamId(id, &index);
    map[id] = Decoded{&row, def, index};
}

template <class Ids>
void AddAll(RowMap& map, const Ids& ids, const NoticeRow& row) {
    for (DWORD id : ids) Add(map, id, row);
}

const RowMap& Rows() {
    static const RowMap rows = [] {
        RowMap m;
        Add(m, PARAM_CH_NAME, kConsoleText);
        Add(m, PARAM_CH_EDIT_NAME, kConsoleText);
        Add(m, PARAM_CH_MONO_ST, kLink);
        Add(m, PARAM_PHANTOM, kConsoleByte);
        Add(m, PARAM_GA_INS, kConsoleByte);
        Add(m, PARAM_GA_GAIN, kKeyDspByte);
        Add(m, PARAM_PHASE, kInputDspByte);
        Add(m, PARAM_HPF_FREQ, kInputDspByte);
        Add(m, PARAM_HPF_SW, kInputDspByte);
        Add(m, PARAM_GATE_SW, kInputDspByte);
        Add(m, PARAM_GATE_TH, kInputDspWord);
        Add(m, PARAM_GATE_ATT, kInputDspByte);
        Add(m, PARAM_GATE_RLS, kInputDspByte);
        Add(m, PARAM_COMP_SW, kDynSw);
        Add(m, PARAM_COMP_TH, kCompTh);
        for (DWORD id : {PARAM_COMP_RATIO, PARAM_COMP_ATT, PARAM_COMP_RLS, PARAM_COMP_GAIN}) Add(m, id, kDynByte);
        Add(m, PARAM_PNOTCH_SW, kMatrixByte);
        Add(m, PARAM_EQ_SW, kDynByte);
        AddAll(m, kEqBandFreqIds, kEqFreq);
        AddAll(m, kEqBandQIds, kEqQ);
        AddAll(m, kEqBandGainIds, kEqGain);
        AddAll(m, kEqBandSwIds, kEqBandSw);
        Add(m, PARAM_XOVER_HPF_TYPE, kTypeSlope);
        Add(m, PARAM_XOVER_LPF_TYPE, kTypeSlope);
        Add(m, PARAM_DLY_SW, kInputDspByte);
        Add(m, PARAM_DLY_TIME, kDly);
        Add(m, PARAM_DNOTCH_SW, kInputDspByte);
        Add(m, PARAM_FADER_LEVEL, kFader);
        Add(m, PARAM_CH_ON, kKeyDspByte);
        Add(m, PARAM_PAN_BAL, kPanBal);
        AddAll(m, kBusSendOnIds, kBusSendOn);
        AddAll(m, kBusSendLevelIds, kBusSendLevel);
        AddAll(m, kBusSendPanIds, kBusSendPan);
        Add(m, PARAM_TB_ON, kTbOscOn);
        Add(m, PARAM_TB_LEVEL, kTbOscByte);
        Add(m, PARAM_OSC_SEL, kOscSel);
        AddAll(m, kMtxSendOnIds, kMtxSendOn);
        AddAll(m, kMtxSendLevelIds, kMtxSendLevel);
        AddAll(m, kMtxSendPanIds, kMtxSendPan);
        Add(m, PARAM_OPT_MANU_SW, kManuSw);
        AddAll(m, kMuteGrpIds, kMatrixByte);
        AddAll(m, kFaderGrpIds, kFaderGrp);
        Add(m, PARAM_FADER_GRP_STATE, kMatrixByte);
        Add(m, PARAM_GRP_MUTE_STATE, kMatrixByte);
        Add(m, PARAM_PORT_PHANTOM, kPortByte);
        Add(m, PARAM_PORT_GA_INS, kPortByte);
        for (DWORD id : {0x06000000u, 0x06000001u, 0x06000002u}) Add(m, id, kParamPatch);
        Add(m, PARAM_AEC_RESET, kGlobalByte);
        for (DWORD id : {PARAM_AEC_IN, PARAM_AEC_REF, PARAM_AEC_AUTO, PARAM_AEC_EQ, PARAM_AEC_THRU, PARAM_AEC_SW,
                         PARAM_AEC_REDU, PARAM_DNR_SW, PARAM_AGC_SW})
            Add(m, id, kAecByte);
        Add(m, PARAM_MUTE_GRP_MASTER, kMasters);
        Add(m, 0x09000000, kInputPatch);
        Add(m, 0x09000001, kBusMtxPatch);
        Add(m, 0x09000002, kOutputPatch);
        for (DWORD id : {0x0A010000u, PARAM_TOOL_LOCK, 0x0B000000u, PARAM_MANUAL_ITEM_SEL, 0x0B020001u, 0x0B030002u,
                         0x0B030003u, 0x0B030004u, 0x0B040005u, 0x0B050000u, 0x0B070000u, 0x0B080000u})
            Add(m, id, kGlobalByte);
        Add(m, PARAM_EQ_XOVER_MODE, kXoverMode);
        for (DWORD u = 0; u < 8; ++u) Add(m, 0x0B0A0001 + u, kUnitFader);
        for (DWORD n = 0; n < 32; ++n) Add(m, 0x0C010001 + n, kGlobalText);
        AddAll(m, kFaderGrpNameIds, kGlobalText);
        AddAll(m, kMuteGrpNameIds, kGlobalText);
        Add(m, 0x0D000005, kConOutput);
        // A row whose setter the catalogue does not know changes nothing.
        for (auto it = m.begin(); it != m.end();) it = it->second.def ? std::next(it) : m.erase(it);
        return m;
    }();
    return rows;
}

// The console channel a key addresses; -1 for a kind that names none. The
// column is not checked here (the setter's channel range refuses one past
// the run).
int ChannelOfKey(WORD kind, WORD c) {
    switch (kind) {
        case 1: return c;
        case 2: return Hv470Ch::Bus.First + c;
        case 3: return Hv470Ch::Matrix.First + c;
        case 4: return Hv470Ch::TbOsc;
        default: return -1;
    }
}

int DspOf(int ch) {
    if (ch < 0) return -1;
    const int dsp = GetDspCh(ch);
    return IsValidDspCh(dsp) ? dsp : -1;
}

// The channel, or the index the column stands for; false when it names
// nothing that exists.
bool DecodeChannel(ChFrom how, WORD kind, WORD c, SETTER_ARGS& args) {
    int v = 0;
    switch (how) {
        case ChFrom::None: return true;
        case ChFrom::Key: v = ChannelOfKey(kind, c); break;
        case ChFrom::KeyDsp: v = DspOf(ChannelOfKey(kind, c)); break;
        case ChFrom::InputDsp: v = c < 48 ? DspOf(c) : -1; break;
        case ChFrom::BusDsp: v = c < 16 ? DspOf(Hv470Ch::Bus.At(c)) : -1; break;
        case ChFrom::MatrixCh: v = c < 16 ? Hv470Ch::Matrix.At(c) : -1; break;
        case ChFrom::MatrixDsp: v = c < 16 ? DspOf(Hv470Ch::Matrix.At(c)) : -1; break;
        case ChFrom::TbOscDsp: v = DspOf(Hv470Ch::TbOsc); break;
        case ChFrom::AecDsp: {
            const auto& rows = GetCurDataHv470()->PatchUnit.AecAssign;
            v = c < std::size(rows) ? DspOf(rows[c].InputCh) : -1;
            break;
        }
        case ChFrom::Column: v = c; break;
        case ChFrom::BusMtxPatch: v = c < 16 ? Hv470Ch::Bus.At(c) : c < 32 ? Hv470Ch::Matrix.At(c - 16) : -1; break;
        case ChFrom::ParamEntry:
            if (kind < 6 || kind > 9) return false;
            v = (kind == 6 ? 0 : kind == 7 ? 8 : kind == 8 ? 16 : 18) + c;
            break;
        case ChFrom::IndexColumn: args.Index = c; return true;
        case ChFrom::IndexOutput: args.Index = c < 12 ? c : c + 4; return true;
    }
    if (v < 0) return false;
    args.Ch = v;
    return true;
}

// The value of the entry as the setter takes it; false when the value bytes
// are too few for it, or name nothing that exists.
bool DecodeValue(ValueOf how, const BYTE* v, DWORD length, SETTER_ARGS& args, std::string& text) {
    auto need = [&](DWORD n) { return length >= n; };
    const auto word = [&] { return static_cast<int>(v[0] | v[1] << 8); };
    switch (how) {
        case ValueOf::Byte:
            if (!need(1)) return false;
            args.Value = v[0];
            return true;
        case ValueOf::Word:
            if (!need(2)) return false;
            args.Value = word();
            return true;
        case ValueOf::WordX100:
            if (!need(2)) return false;
            args.Value = word() * 100;
            return true;
        case ValueOf::SixtyMinus:
            if (!need(2)) return false;
            args.Value = 60 - word();
            return true;
        case ValueOf::OscSel:
            if (!need(1)) return false;
            args.Value = v[0] == 3 ? 2 : v[0];
            return true;
        case ValueOf::Text:
            text.assign(reinterpret_cast<const char*>(v), strnlen(reinterpret_cast<const char*>(v), length));
            args.Text = text.c_str();
            return true;
        case ValueOf::TypeSlope: {
            if (!need(1)) return false;
            const BYTE code = v[0];
            if (code <= 3) args.Value = 0, args.Extra = code;
            else if (code <= 7) args.Value = 1, args.Extra = code - 4;
            else if (code == 8) args.Value = 2, args.Extra = 1;
            else if (code == 9) args.Value = 2, args.Extra = 3;
            else args.Value = 0, args.Extra = 0;
            return true;
        }
        case ValueOf::OutputCode: {
            uint8_t source;
            if (!need(1) || !OutputPatchFromWire(v[0], &source)) return false;
            args.Value = source;
            return true;
        }
        case ValueOf::UnitCh: {
            // The channel codes of the units' wire records; a code that names no
            // channel leaves the assignment as it is.
            if (!need(1) || v[0] > 65) return false;
            args.Value = WireChCodeToConsoleCh(v[0]);
            return true;
        }
        case ValueOf::PatchPart:
            if (args.Index == 1) return DecodeValue(ValueOf::WordX100, v, length, args, text);
            return DecodeValue(ValueOf::Byte, v, length, args, text);
        case ValueOf::Masters: return need(4);
        case ValueOf::TwoBytes: return need(2);
    }
    return false;
}

// A send of a stereo source into a stereo destination pair reaches the
// setter only from the first channel of the source pair for the first
// destination: the setter writes both sides itself.
bool PassesSendPairRule(int dsp, int send, int destination) {
    if (!IsStereoCh(dsp) || !IsStereoCh(DspOf(destination))) return true;
    if (send % 2 != 0) return false;
    const int ch = FindChOfDspCh(dsp);
    return ch >= 0 && GetPairFirstCh(ch) == ch;
}

}  // namespace

bool CheckKeyKind(WORD keyKind, WORD column) {
    return keyKind < std::size(kKeyColumnMax) && column <= kKeyColumnMax[keyKind];
}

bool IsContinuousParam(DWORD id) {
    const WORD item = static_cast<WORD>(id);
    switch (id >> 16) {
        case 0x0402: return item == 1 || item == 2;
        case 0x0403: return item == 1;
        case 0x0404: return item >= 1 && item <= 3;
        case 0x0405: return item >= 1 && item <= 5;
        case 0x0407:
            if (item >= 1 && item <= 48) return item % 4 != 0;  // frequency, Q and gain of bands 0..11
            return item == 0x31 || item == 0x32 || item == 0x34 || item == 0x35;
        case 0x0408: return item == 1;
        case 0x040A: return item == 0;
        case 0x040C:
        case 0x040E:
            if (item >= 40) return false;
            return item % 5 == 1 || item % 5 == 3 || item % 5 == 4;
        case 0x0500: return item == 1;
        case 0x0701: return item == 1 || item == 2;
        case 0x0702: return item == 7;
        default: return false;
    }
}

void SetContinuousFlag(BYTE value) { g_continuousFlag = value; }

void SetContinuousParam(DWORD index, DWORD value) {
    g_continuousIndex = index;
    g_continuousValue = value;
    g_continuousSpare = 0;
}

// --- the notice -----------------------------------------------------------------------

void THvMixerComm::OnParamNotify(const BYTE* packet, WORD transno) {
    const auto* header = reinterpret_cast<const PKT_HEADER*>(packet);
    const BYTE* body = packet + PKT_HEADER_LENGTH;
    const DWORD size = header->BodyLength;
    if (size < PKT_PARAM_BODY_HEAD_SIZE) return;
    // One notice is applied whole: the window, which reads under the data
    // lock, never draws half of it, and it posts one repaint request.
    TDataCriticalSection whole(true);
    PKT_PARAM_BODY_HEAD head;
    std::memcpy(&head, body, sizeof head);
    DWORD words[2];
    std::memcpy(words, head.HeaderWords, sizeof words);
    SetCurDataHeader(SETTER_WRITE, words[0], words[1]);

    DWORD at = PKT_PARAM_BODY_HEAD_SIZE;
    for (unsigned i = 0; i < head.Count; ++i) {
        // The walk never reads past the body, whatever the count says.
        if (size - at < sizeof(PKT_PARAM_ENTRY)) break;
        PKT_PARAM_ENTRY e;
        std::memcpy(&e, body + at, sizeof e);
        const bool valueEntry = e.kind == PKT_PARAM_ENTRY_VALUE;
        const DWORD step = valueEntry ? sizeof e + ((e.length + 3u) & ~3u) : PKT_PARAM_BIT_ENTRY_SIZE;
        if (valueEntry ? (e.length > size - at - sizeof e || step > size - at) : step > size - at) break;
        const BYTE* tail = body + at + sizeof e;
        at += step;
        if (transno != 0 && IsContinuousParam(e.id)) {
            CommLog("[Error]!!!!Skip response for self req code=%08X", static_cast<unsigned>(e.id));
            continue;
        }
        if (valueEntry) {
            CommLog("[Recv]param[%u]=%08lX len=%lu", i, static_cast<unsigned long>(e.id),
                    static_cast<unsigned long>(e.length));
            ApplyParamNotify(e.id, e.key1, e.key2, e.key3, e.key4, e.length, tail);
        } else if (e.kind == PKT_PARAM_ENTRY_BIT) {
            DWORD bits[2];
            std::memcpy(bits, body + at - step + 20, sizeof bits);
            CommLog("[Recv]param[%u]=%08lX bit=%08lX", i, static_cast<unsigned long>(e.id),
                    static_cast<unsigned long>(bits[1]));
            ApplyParamBitNotify(e.id, e.key1, e.key2, e.key3, e.key4, bits[0], bits[1]);
        } else {
            break;  // an entry of no known kind has no size: the rest cannot be read
        }
    }
}

void THvMixerComm::ApplyParamBitNotify(DWORD, WORD key1, WORD key2, WORD key3, WORD key4, DWORD, DWORD) {
    if (!CheckKeyKind(key1, key2)) {
        CommLog("[Error]parameter notify keykindvalue1 check failed!!! keykind1=%d value=%d", key1, key2);
        return;
    }
    (void)CheckKeyKind(key3, key4);  // no bit parameter is applied
}

void THvMixerComm::ApplyParamNotify(DWORD id, WORD key1, WORD key2, WORD key3, WORD key4, DWORD length,
                                    const BYTE* value) {
    if (!CheckKeyKind(key1, key2)) {
        CommLog("[Error]parameter notify keykindvalue1 check failed!!! keykind1=%d value=%d", key1, key2);
        return;
    }
    if (!CheckKeyKind(key3, key4)) return;
    const auto found = Rows().find(id);
    if (found == Rows().end()) return;
    const Decoded& d = found->second;
    const NoticeRow& row = *d.row;
    if (key1 > 16 || !(row.kinds & (1u << key1))) return;

    constexpr int flags = SETTER_FLAGS_NOTICE;
    SETTER_ARGS args;
    args.Index = d.index;
    args.Extra = row.extra;
    std::string text;
    if (!DecodeChannel(row.ch, key1, key2, args)) return;
    if (!DecodeValue(row.value, value, length, args, text)) {
        CommLog("[Error]parameter notify value not usable id=%08lX len=%lu", static_cast<unsigned long>(id),
                static_cast<unsigned long>(length));
        return;
    }
    auto call = [&](int f) { d.def->Call(f, SETTER_TARGET_CURRENT, args); };

    switch (row.rule) {
        case Rule::Plain: call(flags); return;
        case Rule::Fader:
            if (key1 == 4) {
                const int dsp = DspOf(66);
                if (dsp >= 0) SetBusOscFader(flags, SETTER_TARGET_CURRENT, dsp, static_cast<WORD>(args.Value));
                return;
            }
            args.Ch = DspOf(ChannelOfKey(key1, key2));
            if (args.Ch >= 0) call(SETTER_FLAGS_FADER_NOTICE);
            return;
        case Rule::Link: {
            const auto& console = GetCurDataHv470()->Console;
            const BYTE mode = key1 == 1   ? console.InputPairMode
                              : key1 == 2 ? console.SysBusPairMode
                                          : console.SysMatrixPairMode;
            if (mode == 0) {
                const int dsp = DspOf(args.Ch);
                if (dsp >= 0) ChangeChLink(flags, SETTER_TARGET_CURRENT, dsp, static_cast<BYTE>(args.Value));
            } else if (mode == 1) {
                SetChMonoSt(flags, SETTER_TARGET_CURRENT, args.Ch, static_cast<BYTE>(args.Value));
            }
            return;
        }
        case Rule::FaderGrp: {
            const BYTE group = static_cast<BYTE>(d.index + 1);
            if (args.Value != 0) SetFaderGrp(flags, SETTER_TARGET_CURRENT, args.Ch, group);
            else if (GetCurDataHv470()->ChStatus[args.Ch].FaderGrp == group)
                SetFaderGrp(flags, SETTER_TARGET_CURRENT, args.Ch, 0);
            return;
        }
        case Rule::SendBus:
            if (PassesSendPairRule(args.Ch, d.index, Hv470Ch::Bus.At(d.index))) call(flags);
            return;
        case Rule::SendMtx:
            if (PassesSendPairRule(args.Ch, d.index, Hv470Ch::Matrix.At(d.index))) call(flags);
            return;
        case Rule::Pan:
            args.Index = d.index | 1;  // the pair's second destination names the pair
            args.Extra = 0;
            call(flags);
            return;
        case Rule::Masters:
            for (int g = 0; g < 4; ++g) SetMuteGrpMaster(flags, SETTER_TARGET_CURRENT, g, value[g]);
            return;
        case Rule::ConOutput:
            SetConOutput(flags, SETTER_TARGET_CURRENT, args.Index, value[0]);
            SetConOutputSub(flags, SETTER_TARGET_CURRENT, args.Index, value[1]);
            return;
    }
}
