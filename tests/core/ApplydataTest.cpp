// The record appliers: refusal of bad records, pack/apply round trips, the
// conversions on the way in, meters and the small appliers.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "Applydata.h"
#include "Chtopology.h"
#include "Modechg.h"
#include "RecordingLink.h"
#include "WireTestSupport.h"

using namespace wiretest;

namespace {

// Holds one record of each kind for the tests below. A test builds a record from the live image,
// edits fields, calls ResealRecord so that the checksum fits again, and then applies it. Nothing
// here initialises the three records, so the build has to come first.
class ApplydataTest : public WireRecordTest {
protected:
    // Overwrites the whole live area with the defaults. Tests that loop over seeds or cases call
    // it at the top of a pass, since values left by the previous pass could hide a field that an
    // applier fails to write. It also runs between building and applying, so that a carried value
    // can only return through the record.
    void ResetLiveImage() { std::memcpy(GetAppData2(), GetDefaultDataArea(), MIXER_DATA_AREA_SIZE); }
    CURDATA_PACKET_HV470 cur_;
    SYSDATA_PACKET_HV470 sys_;
    PATTERN_PACKET_HV470 pat_;
};

// ---------------------------------------------------------------------------
// Random but valid contents of every field the records carry
// ---------------------------------------------------------------------------

class Filler {
public:
    // A fixed seed repeats the same sequence of draws, so a failing seed can be run again. The
    // order of the calls matters: a draw added in the middle of a fill function changes the values
    // that follow it.
    explicit Filler(unsigned seed) : rng_(seed) {}
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // The draw goes through int because std::uniform_int_distribution is not defined for 8-bit
    // types.
    uint8_t Byte() { return uint8_t(Int(0, 255)); }
    // Byte arrays and records (multi-byte fields are assigned one by one:
    // the records are packed).
    template <class T>
    void Bytes(T& field) {
        // Alignment 1 admits byte arrays and packed records and stops a plain int or short from
        // being filled by mistake. It matters because the loop writes raw bytes over whatever the
        // type holds.
        static_assert(alignof(T) == 1);
        for (size_t i = 0; i < sizeof field; ++i) reinterpret_cast<uint8_t*>(&field)[i] = Byte();
    }
    // Int takes int bounds and so can't cover the full unsigned 32-bit range in one draw. Two
    // 16-bit halves are joined instead: 0x1234 and 0x5678 give 0x12345678.
    uint32_t Word() { return uint32_t(Int(0, 0xFFFF)) << 16 | uint32_t(Int(0, 0xFFFF)); }
    // Writes exactly n printable characters, without a space and without a terminator. n is the
    // number of characters to be filled, which may be less than the field's size N; the bytes from
    // n on keep what they had.
    template <size_t N>
    void Text(char (&field)[N], size_t n) {
        for (size_t i = 0; i < n; ++i) field[i] = char(Int(0x21, 0x7E));
    }
    template <class T>
    T Pick(std::initializer_list<T> values) {
        // The list must not be empty, or the bounds would be 0 and -1. Its entries have equal
        // weight and are evaluated before the choice, so a nested f.Int draws a number even when
        // its entry isn't picked.
        return *(values.begin() + Int(0, int(values.size()) - 1));
    }
    // A console channel that a wire channel code can name, or none.
    uint8_t CodedCh() {
        // The ranges leave out 32 to 47, 64, 65 and everything from 83 to 254. The value 255
        // stands for no channel and comes up about once in five draws, so empty assignments get
        // exercised as well.
        return Pick<uint8_t>({255, uint8_t(Int(0, 31)), uint8_t(Int(48, 63)), 66, uint8_t(Int(67, 82))});
    }
    // This range is wider than that of CodedCh, as AEC sources have their own codes:
    // SystemDataIndexesAreCheckedOnTheWayIn receives 70 as channel 85 and turns 71 into 255.
    // Channel 85 is therefore the highest one used here.
    uint8_t AecCh() { return Pick<uint8_t>({255, uint8_t(Int(0, 31)), uint8_t(Int(48, 85))}); }

private:
    std::mt19937 rng_;
};

// Console channel numbers, not DSP indexes: 0 to 31 are inputs, 48 to 63 buses, 66 is TB/OSC and
// 67 to 82 are matrices. DSP indexes are denser, for example 48 is DSP 55 and 67 is DSP 71, so a
// channel number must pass through GetDspChHv470 before it indexes DspInfo.
const int kCarried[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                        22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59,
                        60, 61, 62, 63, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82};

// The channel part of a record: `rec` is the current data or a slot; DSP
// records are found through the live current data.
template <class Rec>
void FillChannelPart(Filler& f, Rec& rec) {
    const auto* cur = GetCurDataHv470();
    for (int ch : kCarried) {
        f.Text(rec.ChName[ch], 6);
        f.Text(rec.ChEditName[ch], 17);
        f.Bytes(rec.IoInfo[ch]);
        rec.ChOptManuSw[ch] = f.Byte();
        auto& st = rec.ChStatus[ch];
        f.Bytes(st.MuteGrp);
        // 0 means no group and 1 to 4 name a group. The record carries four flags instead of a
        // number, so a value above 4 would have no flag to travel in.
        st.FaderGrp = uint8_t(f.Int(0, 4));
        st.FaderGrpState = int16_t(f.Int(-32768, 32767));
        st.GrpMuteState = f.Byte();
        auto& d = rec.DspInfo[GetDspChHv470(ch, cur)];
        const uint8_t link = d.ChLink;  // kept: pairs are linked alike below
        f.Bytes(d);
        d.ChLink = link;
        // Low codes are rewritten on the way into the current data; a 3 in band 0 arrives as 4,
        // for instance. Values from 6 up pass unchanged in every band, which a byte-for-byte
        // comparison needs.
        for (auto& band : d.Eq.EqBand) band.Q = uint8_t(f.Int(6, 255));  // no shelving codes
        // Each entry is a TypeEx and Type pair. The two travel as a single code, as where HpfCode
        // 8 arrives as TypeEx 2 and Type 1, so two independent random bytes could form a pair that
        // no code stands for.
        const uint8_t filters[][2] = {{0, 0}, {0, 3}, {1, 2}, {2, 1}, {2, 3}};
        const auto& hpf = filters[f.Int(0, 4)];
        const auto& lpf = filters[f.Int(0, 4)];
        d.Eq.HpfTypeEx = hpf[0];
        d.Eq.HpfType = hpf[1];
        d.Eq.LpfTypeEx = lpf[0];
        d.Eq.LpfType = lpf[1];
        // The record holds the delay in 16 bits and the applier multiplies it by 100, so 12345
        // becomes 1234500. A value that is not a multiple of 100 would lose its remainder, and one
        // above 6553500 would not fit.
        d.Delay.DlyTime = f.Int(0, 65535) * 100;
    }
    // Pairs linked alike, in either pair mode.
    for (int first : kCarried) {
        // Each pair is handled once, from its first channel. Channel 66 is passed over and keeps
        // the link value it had before the random fill.
        if (first == 66 || GetPairFirstCh(first) != first) continue;
        const int second = GetPairSecondCh(first);
        // The two copies are drawn separately and may disagree, but both channels of a pair get
        // the same value in each. Halves of 1 and 0 would not survive: applying links both
        // channels as soon as the first one's byte is nonzero, and the rebuilt record would
        // differ.
        const uint8_t link = uint8_t(f.Int(0, 1)), flag = uint8_t(f.Int(0, 1));
        rec.DspInfo[GetDspChHv470(first, cur)].ChLink = rec.DspInfo[GetDspChHv470(second, cur)].ChLink = link;
        rec.ChStatus[first].LinkFlag = rec.ChStatus[second].LinkFlag = flag;
    }
    rec.Console.InputPairMode = uint8_t(f.Int(0, 1));
    rec.Console.SysBusPairMode = uint8_t(f.Int(0, 1));
    rec.Console.SysMatrixPairMode = uint8_t(f.Int(0, 1));
    f.Bytes(rec.PortPhantom);
    f.Bytes(rec.PortGaIns);
    auto& pu = rec.PatchUnit;
    for (auto& e : pu.ParamPatch) {
        e.Source = f.Byte();
        // The value is sent divided by 100, as the delay time is: a received 7 is stored as 700.
        e.Value = f.Int(0, 65535) * 100;
    }
    f.Bytes(pu.ParamPatchSel);
    // Entries 16 and 17 share one place in the record, ParamPatchSel[28], which is written to both
    // on arrival. Different values here could not both come back.
    pu.ParamPatchSel[16] = pu.ParamPatchSel[17];
    f.Bytes(pu.InputPatch);
    // Only sources that have a wire code are drawn. On an unknown code the applier leaves the
    // entry's source alone, so after the reset the default would stand there and the comparison
    // would fail.
    for (auto& o : pu.OutputPatch) o = f.Pick<uint8_t>({0, uint8_t(f.Int(48, 63)), uint8_t(f.Int(67, 82)), 204, 205});
    for (int g = 0; g < 4; ++g) {
        f.Text(rec.FaderGrpName[g], 9);
        f.Text(rec.MuteGrpName[g], 9);
    }
    // AEC units 1-8 fed by INPUT 17-24.
    for (int a = 0; a < 8; ++a) pu.AecAssign[a].InputCh = uint8_t(16 + a);
}

// A stereo channel sends alike into a stereo destination pair from both of
// its sides, as the send setters keep it: the second channel's send to the
// second destination is the first channel's send to the first. `rec` is the
// current data or a slot, stereo by its own links and pair modes.
template <class Rec>
void AlignStereoSends(Rec& rec) {
    const auto* cur = GetCurDataHv470();
    // Judges by the links and pair modes inside rec, because a slot can have other stereo pairs
    // than the live data. Only the mapping from channel to DSP index comes from the live data.
    auto stereo = [&](int ch) {
        return IsStereoChOfHv470(ch, rec.Console, rec.DspInfo[GetDspChHv470(ch, cur)].ChLink) != 0;
    };
    // Fields of packed records are read and written by name, never through
    // a reference or pointer to a 16-bit member.
    auto alignPair = [](GST_CMN_DSPCTL_ASSIGN_INFO_HV470& a, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& b, int i, bool bus) {
        // i is the even index of the first destination, so the mask covers that destination and
        // the next one: i = 12 gives 0x3000.
        const uint16_t bits = uint16_t(3u << i);
        if (bus) {
            // The first channel's switch for the first destination alone decides all four
            // switches. With i = 2, a mask of 0x0004 becomes 0x000C on both channels, while 0x0008
            // is cleared on both because bit 2 was off.
            const uint16_t on = (a.MixSwMask >> i) & 1 ? bits : 0;
            a.MixSwMask = uint16_t((a.MixSwMask & ~bits) | on);
            b.MixSwMask = uint16_t((b.MixSwMask & ~bits) | on);
            a.AuxSendLevel[i + 1] = b.AuxSendLevel[i] = b.AuxSendLevel[i + 1] = a.AuxSendLevel[i];
        } else {
            const uint16_t on = (a.MtxSwMask >> i) & 1 ? bits : 0;
            a.MtxSwMask = uint16_t((a.MtxSwMask & ~bits) | on);
            b.MtxSwMask = uint16_t((b.MtxSwMask & ~bits) | on);
            a.MtxSendLevel[i + 1] = b.MtxSendLevel[i] = b.MtxSendLevel[i + 1] = a.MtxSendLevel[i];
        }
    };
    auto align = [&](int src, int firstDest, bool bus) {
        auto& a = rec.DspInfo[GetDspChHv470(src, cur)].Assign;
        auto& b = rec.DspInfo[GetDspChHv470(src + 1, cur)].Assign;
        // Sixteen destinations are taken as eight pairs. Those that are not stereo keep their
        // independent random sends, so both kinds occur in one record.
        for (int p = 0; p < 8; ++p)
            if (stereo(firstDest + 2 * p)) alignPair(a, b, 2 * p, bus);
    };
    // Walks the even channels 0 to 30 and 48 to 62, the first sides of the input and bus pairs;
    // the step of 2 relies on pairs starting at even numbers. Inputs send to buses and matrices,
    // buses to matrices only.
    for (int src = 0; src < 64; src += 2) {
        if (src >= 32 && src < 48) continue;
        if (!stereo(src)) continue;
        if (src < 32) align(src, 48, true);
        align(src, 67, false);
    }
}

// The system blocks of a record.
template <class Rec, class Sys>
void FillSystemPart(Filler& f, Rec& rec, Sys& sys) {
    // Settings, patch and DSP fields go into rec, while the four bytes below go into sys. The
    // split lets one function serve the live data, whose system data is a separate record, and a
    // slot, which has its SysData inside.
    rec.Settings.LevelPeakHold = f.Byte();
    rec.Settings.LcdDelayUnit = f.Byte();
    rec.Settings.BackLightAuto = f.Byte();
    sys.StartPatternMem = f.Byte();
    sys.ReadFaderValue = f.Byte();
    sys.SysSetting63 = f.Byte();
    sys.SlotCard = f.Byte();
    auto& pu = rec.PatchUnit;
    for (int u = 0; u < 8; ++u) {
        for (int k = 0; k < 14; ++k) pu.UnitFaderCh[u][k] = f.CodedCh();
        auto& info = pu.UnitInfo[u];
        f.Text(info.Name, 17);
        f.Bytes(info.IpAddr);
        f.Bytes(info.Password);
        // The port is kept as text but travels as a number: 10000 in the record is stored as
        // "10000". Plain decimal digits without leading zeros are the form that comes back
        // identical.
        std::snprintf(info.PortText, sizeof info.PortText, "%d", f.Int(0, 65535));
        for (auto& key : pu.UnitKey[u]) {
            f.Bytes(key.Code);
            f.Text(key.Label, 33);
        }
    }
    for (int l = 0; l < 2; ++l) {
        for (auto& ch : rec.CustomLayerCh[l]) ch = f.CodedCh();
        f.Text(rec.Console.CustomLayerName[l], 9);
    }
    const auto* cur = GetCurDataHv470();
    // Pre/post of the buses and the EQ mode of the matrices sit in the DSP records but travel with
    // the system blocks, so they are filled here too. For a slot this replaces what
    // FillChannelPart drew.
    for (int b = 0; b < 16; ++b) rec.DspInfo[GetDspChHv470(48 + b, cur)].MixAssignPrePost = f.Byte();
    for (int m = 0; m < 16; ++m) rec.DspInfo[GetDspChHv470(67 + m, cur)].Eq.EqMode = f.Byte();
    // Units 1 to 8 only: the applier sets units 9 to 16 to none whatever the record holds. 255 is
    // none and 0 to 47 are INPUT 1 to 48.
    for (int u = 0; u < 8; ++u) pu.DnotchAssign[u] = f.Pick<uint8_t>({255, uint8_t(f.Int(0, 47))});
    for (auto& ch : pu.AutoMixerCh) ch = f.Pick<uint8_t>({255, uint8_t(f.Int(0, 85))});
    f.Bytes(pu.AutoMixerSel);
    for (int a = 0; a < 10; ++a) {
        pu.AecAssign[a].InputCh = f.AecCh();
        pu.AecAssign[a].RefSel = f.Pick<uint8_t>({204, 205});
    }
}

template <class Rec>
void FillContactsAndExternals(Filler& f, Rec& rec, APP_CONFIG_DATA& app) {
    for (auto& c : rec.PatchUnit.ConInput) {
        c.Function = f.Pick<uint8_t>({255, 0, 1, 2, 3});
        // With function 1 the setting is a console channel and travels as a wire code, so it must
        // be a channel that has one. For the other functions the byte is taken as it is.
        c.Setting = c.Function == 1 ? f.CodedCh() : f.Byte();
    }
    for (auto& c : rec.PatchUnit.ConOutput) f.Bytes(c);
    for (auto& d : app.ExtDevice) {
        f.Text(d.Name, 17);
        f.Bytes(d.PjLinkPassword);
        d.PjLink = f.Byte();
        // The field is a DWORD, but the draw stays within the 16-bit range of a TCP port.
        d.TcpPort = DWORD(f.Int(0, 65535));
        f.Bytes(d.IpAddr);
    }
    for (auto& c : app.ExtCommand) {
        f.Text(c.Command, 16);
        f.Text(c.Name, 17);
    }
}

// The record built again after `record` was applied is the same record.
template <class Record, class Build>
void ExpectRebuiltAlike(const Record& record, Build build, unsigned seed) {
    Record again;
    build(&again);
    for (size_t i = 0; i < sizeof record; ++i)
        if (Bytes(&record)[i] != Bytes(&again)[i]) {
            ADD_FAILURE() << "seed " << seed << ": first difference at byte " << i << ": " << int(Bytes(&record)[i])
                          << " sent, " << int(Bytes(&again)[i]) << " after applying";
            return;
        }
}

template <class Record>
void ResealRecord(Record& r) {
    // The checksum covers the bytes before the Crc field. This must be the last step after an
    // edit: a record changed later would be refused with 2 and its test would see nothing applied.
    r.Crc = ZlibCrc(&r, offsetof(Record, Crc));
}

}  // namespace

// ---------------------------------------------------------------------------
// Refusal of bad records
// ---------------------------------------------------------------------------

TEST_F(ApplydataTest, BadRecordsAreRefusedWholeAndLogged) {
    BuildSysDataPacket(&sys_);
    BuildCurDataPacket(&cur_);
    BuildPatternPacket(4, &pat_);
    // Records that differ from the image, so that applying them would show.
    sys_.Settings.LevelPeakHold = 2;
    cur_.Ch.Input[0].GaGain = 1;
    pat_.Ch.Input[0].GaGain = 1;
    ResealRecord(sys_);
    ResealRecord(cur_);
    ResealRecord(pat_);

    // Ties a record to its applier and to the text its refusal leaves in the log. Slot index 4 is
    // logged as No.5, since slots are counted from 1 there.
    struct Kind {
        const char* name;
        const char* logText;
        void* record;
        size_t size;
        std::function<int(const void*, size_t)> apply;
    } kinds[] = {
        {"system", "システムデータ", &sys_, sizeof sys_,
         [](const void* r, size_t n) { return ApplySysDataPacket(0x11, r, n); }},
        {"current", "カレントデータ", &cur_, sizeof cur_,
         [](const void* r, size_t n) { return ApplyCurDataPacket(0x11, r, n); }},
        {"pattern", "パターンデータ No.5", &pat_, sizeof pat_,
         [](const void* r, size_t n) { return ApplyPatternPacket(0x11, 4, r, n); }},
    };
    // A corrupt function changes the bytes of a copy, while shortBy leaves the bytes intact and
    // only lowers the size passed on. The two lead to different log texts, checksum error and size
    // error.
    struct Fault {
        const char* name;
        const char* logText;
        std::function<void(std::vector<uint8_t>&)> corrupt;
        size_t shortBy;
    } faults[] = {
        {"CRC bit", "CRCエラー", [](std::vector<uint8_t>& b) { b.back() ^= 0x01; }, 0},
        {"body byte", "CRCエラー", [](std::vector<uint8_t>& b) { b[100] ^= 0x80; }, 0},
        {"first byte", "CRCエラー", [](std::vector<uint8_t>& b) { b[0] ^= 0xFF; }, 0},
        {"CRC swapped", "CRCエラー", [](std::vector<uint8_t>& b) { std::reverse(b.end() - 4, b.end()); }, 0},
        {"one byte short", "データサイズ異常", [](std::vector<uint8_t>&) {}, 1},
        {"no CRC", "データサイズ異常", [](std::vector<uint8_t>&) {}, 4},
    };
    for (const auto& k : kinds) {
        for (const auto& fault : faults) {
            // A new copy for each fault keeps the faults from adding up and leaves the good record
            // usable for the last step.
            std::vector<uint8_t> bytes(Bytes(k.record), Bytes(k.record) + k.size);
            fault.corrupt(bytes);
            AreaSnapshot before;
            // Several faults log the same text, so the count before the call is passed to
            // EventLogged to tie the check to entries made by this call.
            const int pending = GetLog()->PendingCount();
            EXPECT_EQ(k.apply(bytes.data(), bytes.size() - fault.shortBy), 2) << k.name << " / " << fault.name;
            EXPECT_TRUE(before.Unchanged()) << k.name << " / " << fault.name;
            EXPECT_TRUE(EventLogged(std::string(k.logText) + " " + fault.logText, pending))
                << k.name << " / " << fault.name;
        }
        EXPECT_EQ(k.apply(nullptr, k.size), 2) << k.name;
        // The good record is applied; bytes beyond it are not looked at.
        std::vector<uint8_t> longer(Bytes(k.record), Bytes(k.record) + k.size);
        longer.resize(k.size + 16, 0xAA);
        AreaSnapshot before;
        EXPECT_EQ(k.apply(longer.data(), longer.size()), 0) << k.name;
        EXPECT_FALSE(before.Unchanged()) << k.name;
    }
    EXPECT_EQ(GetCurDataHv470()->Settings.LevelPeakHold, 2);
    EXPECT_EQ(GetCurDataHv470()->DspInfo[0].GaGain, 1);
    EXPECT_EQ(GetPatternDataHv470(4)->DspInfo[0].GaGain, 1);
}

TEST_F(ApplydataTest, PatternSlotOutOfRangeIsRefused) {
    BuildPatternPacket(0, &pat_);
    AreaSnapshot before;
    // 32 is the first index past the 32 slots. The record itself is good, so the slot number is
    // the sole ground for refusal.
    for (int slot : {32, 33, -1, 255}) EXPECT_EQ(ApplyPatternPacket(0x11, slot, &pat_, sizeof pat_), 2) << slot;
    EXPECT_TRUE(before.Unchanged());
}

TEST_F(ApplydataTest, FlagsWriteAndSendResults) {
    BuildCurDataPacket(&cur_);
    cur_.Ch.Input[3].GaGain = 7;
    ResealRecord(cur_);
    {
        AreaSnapshot before;
        // Bit 0x01 asks for writing and 0x02 for sending. 0x10 contains neither, so the call
        // succeeds with 0 and stores nothing.
        EXPECT_EQ(ApplyCurDataPacket(0x10, &cur_, sizeof cur_), 0);
        EXPECT_TRUE(before.Unchanged()) << "without the write bit nothing is stored";
    }
    // 0x13 contains both bits. The result 4 is no refusal: the data is stored, as the next check
    // shows.
    EXPECT_EQ(ApplyCurDataPacket(0x13, &cur_, sizeof cur_), 4) << "asked to send, it tells that nothing was sent";
    EXPECT_EQ(GetCurDataHv470()->DspInfo[3].GaGain, 7);
}

// ---------------------------------------------------------------------------
// Round trips: every carried field comes back
// ---------------------------------------------------------------------------

TEST_F(ApplydataTest, CurrentDataRoundTrip) {
    for (unsigned seed : {1u, 2u, 3u}) {
        ResetLiveImage();
        Filler f(seed);
        auto& cur = Cur();
        FillChannelPart(f, cur);
        cur.HeaderWord[0] = f.Word();
        cur.HeaderWord[1] = f.Word();
        f.Bytes(cur.Console.MuteGrpMaster);
        cur.Console.CurPatternNo = f.Pick<uint8_t>({255, uint8_t(f.Int(0, 31))});
        cur.ToolLock = f.Byte();
        for (int s = 0; s < 32; ++s) f.Text(GetPatternDataHv470(s)->PatternName, 9);
        // Has to follow FillChannelPart, whose links and pair modes decide which sends are stereo.
        // Without it the builder would thin unequal sends, applying would fill them from the first
        // channel, and the image would no longer hold what was drawn.
        AlignStereoSends(cur);
        BuildCurDataPacket(&cur_);
        // The AEC rows and the pair modes come with the system record.
        AEC_ASSIGN_HV470 aec[10];
        std::memcpy(aec, cur.PatchUnit.AecAssign, sizeof aec);
        // Both copies are taken before the reset wipes the live data. The whole console block is
        // saved, but only its three pair modes are put back, so the other console fields must come
        // from the record.
        const GST_CMN_CONSOLE_DATA_HV470 console = cur.Console;

        ResetLiveImage();
        std::memcpy(Cur().PatchUnit.AecAssign, aec, sizeof aec);
        Cur().Console.InputPairMode = console.InputPairMode;
        Cur().Console.SysBusPairMode = console.SysBusPairMode;
        Cur().Console.SysMatrixPairMode = console.SysMatrixPairMode;
        ASSERT_EQ(ApplyCurDataPacket(0x11, &cur_, sizeof cur_), 0);
        ExpectRebuiltAlike(cur_, BuildCurDataPacket, seed);
    }
}

TEST_F(ApplydataTest, SystemDataRoundTrip) {
    for (unsigned seed : {4u, 5u}) {
        ResetLiveImage();
        Filler f(seed);
        auto& cur = Cur();
        FillSystemPart(f, cur, *GetSysDataHv470());
        // FillChannelPart is not used in this test, and it is what draws the pair modes elsewhere,
        // so they are drawn here.
        cur.Console.InputPairMode = uint8_t(f.Int(0, 1));
        cur.Console.SysBusPairMode = uint8_t(f.Int(0, 1));
        cur.Console.SysMatrixPairMode = uint8_t(f.Int(0, 1));
        FillContactsAndExternals(f, cur, *GetAppData());
        BuildSysDataPacket(&sys_);

        ResetLiveImage();
        // ResetLiveImage writes only the GetAppData2 area, and these two tables belong to
        // GetAppData. Left uncleared, they would still hold the values that were sent and would
        // match even if the applier wrote nothing.
        std::memset(GetAppData()->ExtDevice, 0, sizeof GetAppData()->ExtDevice);
        std::memset(GetAppData()->ExtCommand, 0, sizeof GetAppData()->ExtCommand);
        ASSERT_EQ(ApplySysDataPacket(0x11, &sys_, sizeof sys_), 0);
        ExpectRebuiltAlike(sys_, BuildSysDataPacket, seed);
    }
}

TEST_F(ApplydataTest, PatternRoundTrip) {
    for (unsigned seed : {6u, 7u}) {
        ResetLiveImage();
        Filler f(seed);
        auto& slot = *GetPatternDataHv470(9);
        FillChannelPart(f, slot);
        FillSystemPart(f, slot, slot.SysData);
        AlignStereoSends(slot);
        // FillSystemPart has just drawn random channels for all ten units. Units 1 to 8 go back to
        // INPUT 17 to 24, as FillChannelPart had them; units 9 and 10 keep their random source.
        for (int a = 0; a < 8; ++a) slot.PatchUnit.AecAssign[a].InputCh = uint8_t(16 + a);
        f.Bytes(slot.Console.MuteGrpMaster);
        // Even in a pattern record the header words and the tool lock belong to the current data
        // and not to the slot, so they are set in the live image.
        Cur().HeaderWord[0] = f.Word();
        Cur().HeaderWord[1] = f.Word();
        Cur().ToolLock = f.Byte();
        BuildPatternPacket(9, &pat_);

        ResetLiveImage();
        ASSERT_EQ(ApplyPatternPacket(0x11, 9, &pat_, sizeof pat_), 0);
        ExpectRebuiltAlike(
            pat_, [](PATTERN_PACKET_HV470* r) { return BuildPatternPacket(9, r); }, seed);
        EXPECT_EQ(
            std::memcmp(GetPatternDataHv470(8), GetDefaultDataArea()->PatternDataHv470 + 8, sizeof(PATTERN_SLOT_HV470)),
            0)
            << "another slot is left alone";
    }
}

// ---------------------------------------------------------------------------
// Conversions on the way in
// ---------------------------------------------------------------------------

TEST_F(ApplydataTest, CurrentDataConversionsOnTheWayIn) {
    BuildCurDataPacket(&cur_);
    auto& in3 = cur_.Ch.Input[2];
    in3.Link = 1;         // with INPUT pair mode 0: both copies get it
    in3.EqBand[0].Q = 3;  // shelving code of band 0 -> 4
    in3.EqBand[1].Q = 3;  // not a shelving band
    in3.EqBand[3].Q = 2;  // band 3 -> 5
    in3.EqBand[2].Sw = 1;
    in3.DlyTime = 12345;
    // Pair 1 covers buses 3 and 4, which are indexes 2 and 3. The first is on at level 50, the
    // second off at level 60, with pan 3. The mask therefore becomes 1 << 2, or 0x0004, and both
    // levels are stored whatever the switches say.
    in3.BusSend[1] = {1, 50, 0, 60, 3, {}};
    in3.ChName[0] = 'Z';
    auto& mtx3 = cur_.Ch.Matrix[2];  // channel 69
    // A matrix has shelving codes at more bands than an input: band 4 turns 1 into 4 and band 3
    // turns 4 into 5. Band 10 is an inner band, so the same 4 stays a plain Q there.
    mtx3.EqBand[4].Q = 1;
    mtx3.EqBand[11].Q = 5;
    mtx3.EqBand[3].Q = 4;
    mtx3.EqBand[10].Q = 4;
    mtx3.FaderGrpFlag[0] = 0;
    // Flags 2 and 3 are both set. The scan takes the lowest one, and index 2 is stored as group 3.
    mtx3.FaderGrpFlag[2] = 1;
    mtx3.FaderGrpFlag[3] = 1;
    mtx3.HpfCode = 8;
    mtx3.LpfCode = 12;
    mtx3.XoverLpfSw = 1;
    mtx3.PnotchSw = 1;
    cur_.Head.CurPatternNo = 0;
    cur_.Ch.ParamPatch[12].Value = 7;  // entry 16
    cur_.Ch.ParamPatchSel[28] = 9;     // entries 16 and 17
    cur_.Ch.OutputPatch[28] = 35;      // no such code: entry 16 keeps its source
    cur_.Ch.OutputPatch[0] = 20;
    std::memcpy(cur_.Ch.PatternName[3], "ABCDEFGHI", 9);
    ResealRecord(cur_);

    auto& cur = Cur();
    // These starting values differ from the defaults or from what the record carries. Without them
    // the checks could not tell a field that was written from one that was deliberately left
    // alone.
    cur.Console.CurPatternNo = 5;
    cur.DspInfo[2].Eq.HpfType = 3;
    cur.DspInfo[2].Eq.EqBandSw = 0x0F00;
    cur.PatchUnit.OutputPatch[16] = 204;
    std::strcpy(GetPatternDataHv470(3)->PatternName, "0123456789ABCDE");
    ASSERT_EQ(ApplyCurDataPacket(0x11, &cur_, sizeof cur_), 0);

    const auto& d = cur.DspInfo[2];
    EXPECT_EQ(d.ChLink, 1);
    EXPECT_EQ(cur.ChStatus[2].LinkFlag, 1);
    EXPECT_EQ(cur.DspInfo[3].ChLink, 1) << "the partner is linked too";
    EXPECT_EQ(cur.ChStatus[3].LinkFlag, 1);
    EXPECT_EQ(d.Eq.EqBand[0].Q, 4);
    EXPECT_EQ(d.Eq.EqBand[1].Q, 3);
    EXPECT_EQ(d.Eq.EqBand[3].Q, 5);
    // An input record carries four bands, so bits 0 to 3 are replaced and bits 8 to 11 survive.
    // Band 2 is the one switched on, which adds 0x0004 to the preset 0x0F00.
    EXPECT_EQ(+d.Eq.EqBandSw, 0x0F04) << "only the carried band bits change";
    EXPECT_EQ(d.Eq.HpfType, 1) << "every input gets HPF type 1";
    EXPECT_EQ(+d.Delay.DlyTime, 1234500);
    EXPECT_EQ(d.Assign.MixSwMask, 0x0004) << "the mask is rebuilt from the 16 switches";
    EXPECT_EQ(d.Assign.AuxSendLevel[2], 50);
    EXPECT_EQ(d.Assign.AuxSendLevel[3], 60);
    EXPECT_EQ(d.Assign.AuxSendPan[1], 3);
    EXPECT_EQ(cur.ChName[2][0], 'Z');
    EXPECT_EQ(cur.ChName[2][6], ' ') << "bytes beyond the carried 6 stay";

    const auto& m = cur.DspInfo[73];
    EXPECT_EQ(m.Eq.EqBand[4].Q, 4);
    EXPECT_EQ(m.Eq.EqBand[11].Q, 5);
    EXPECT_EQ(m.Eq.EqBand[3].Q, 5);
    EXPECT_EQ(m.Eq.EqBand[10].Q, 4);
    EXPECT_EQ(cur.ChStatus[69].FaderGrp, 3) << "the first set flag";
    EXPECT_EQ(m.Eq.HpfTypeEx, 2);
    EXPECT_EQ(m.Eq.HpfType, 1);
    EXPECT_EQ(m.Eq.LpfTypeEx, 0);
    EXPECT_EQ(m.Eq.LpfType, 0);
    // Bit 13 is the crossover LPF switch, set by XoverLpfSw. The neighbouring bit 12 stays clear
    // because the HPF switch was not sent.
    EXPECT_EQ(m.Eq.EqBandSw & 0x3000, 0x2000);
    EXPECT_EQ(*cur.Settings.PnotchSw(69), 1);

    // The record counts patterns from 1, so 0 means none and is stored as 255, replacing the
    // preset 5.
    EXPECT_EQ(cur.Console.CurPatternNo, 255);
    EXPECT_EQ(cur.PatchUnit.ParamPatch[16].Value, 700);
    EXPECT_EQ(cur.PatchUnit.ParamPatchSel[16], 9);
    EXPECT_EQ(cur.PatchUnit.ParamPatchSel[17], 9);
    EXPECT_EQ(cur.PatchUnit.OutputPatch[16], 204);
    EXPECT_EQ(cur.PatchUnit.OutputPatch[0], 51);
    EXPECT_EQ(std::string(GetPatternDataHv470(3)->PatternName, 16), std::string("ABCDEFGHI9ABCDE\0", 16))
        << "only the first 9 bytes of a slot's name are replaced";
}

TEST_F(ApplydataTest, AnyLinkByteButZeroLinksThePair) {
    // INPUT 3 (DSP 2) of the current data and of slot 1 receives the byte;
    // its partner INPUT 4 receives 0. Both link copies of both channels
    // follow, so a pair is never left half linked.
    struct Case {
        uint8_t byte, linked;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {0x80, 1}, {255, 1}};
    for (const auto& c : cases) {
        ResetLiveImage();
        BuildCurDataPacket(&cur_);
        BuildPatternPacket(1, &pat_);
        for (WIRE_CHANNEL_PART* ch : {&cur_.Ch, &pat_.Ch}) {
            ch->Input[2].Link = c.byte;
            // Gives the two halves conflicting bytes on purpose. The first channel's byte must
            // win, even over a 0 that is read after it.
            ch->Input[3].Link = 0;
        }
        ResealRecord(cur_);
        ResealRecord(pat_);
        ASSERT_EQ(ApplyCurDataPacket(0x11, &cur_, sizeof cur_), 0);
        ASSERT_EQ(ApplyPatternPacket(0x11, 1, &pat_, sizeof pat_), 0);
        auto expectLinks = [&](const auto& rec, const char* what) {
            for (int ch : {2, 3}) {
                EXPECT_EQ(rec.DspInfo[ch].ChLink, c.linked) << what << " byte " << int(c.byte) << " ch " << ch;
                EXPECT_EQ(rec.ChStatus[ch].LinkFlag, c.linked) << what << " byte " << int(c.byte) << " ch " << ch;
            }
        };
        expectLinks(Cur(), "current");
        expectLinks(*GetPatternDataHv470(1), "slot");
        EXPECT_EQ(IsStereoCh(2), c.linked);
    }
}

TEST_F(ApplydataTest, StereoSendsComeBackWhole) {
    // INPUT 9/10 (DSP 8/9), BUS 13/14 (DSP 67/68) and MATRIX 1/2 (DSP 71/72)
    // are stereo, and BUS 1/2 (DSP 55/56) is made stereo here, in the current
    // data and in slot 6. In the image both channels send alike into both
    // destinations of a stereo pair.
    auto stereoSends = [](auto& rec) {
        rec.DspInfo[55].ChLink = rec.DspInfo[56].ChLink = 1;
        for (int dsp : {8, 9}) {
            auto& a = rec.DspInfo[dsp].Assign;
            // Bits 0 and 1 are BUS 1/2, bits 12 and 13 are BUS 13/14. The same masks and levels go
            // to both channels, which is the form a stereo send has to have again after applying.
            a.MixSwMask = 0x3003;
            a.MtxSwMask = 0x0003;
            for (int i : {0, 1, 12, 13}) a.AuxSendLevel[i] = 100;
            a.MtxSendLevel[0] = a.MtxSendLevel[1] = 90;
        }
        for (int dsp : {67, 68}) {  // BUS 13/14 into MATRIX 1/2
            auto& a = rec.DspInfo[dsp].Assign;
            a.MtxSwMask = 0x0003;
            a.MtxSendLevel[0] = a.MtxSendLevel[1] = 80;
        }
    };
    // The send pairs that the stereo rule thins: INPUT 9/10 into BUS 1/2,
    // BUS 13/14 and MATRIX 1/2, BUS 13/14 into MATRIX 1/2.
    auto eachStereoPair = [](WIRE_CHANNEL_PART& ch, auto&& f) {
        // The index counts destination pairs: 0 is BUS 1/2 and 6 is BUS 13/14, whose first bus has
        // index 2 * 6 = 12.
        for (int p : {0, 6}) f(ch.Input[8].BusSend[p], ch.Input[9].BusSend[p]);
        f(ch.Input[8].MtxSend[0], ch.Input[9].MtxSend[0]);
        f(ch.Bus[12].MtxSend[0], ch.Bus[13].MtxSend[0]);
    };
    // What a mixer may send: the thinned form the builder makes; the whole
    // form; a whole form whose other three places differ from what the first
    // channel sends to the first destination, which then decides.
    enum Form { Thinned, Whole, Differing };
    auto reshape = [&](WIRE_CHANNEL_PART& ch, Form form) {
        eachStereoPair(ch, [&](WIRE_SEND_PAIR& first, WIRE_SEND_PAIR& second) {
            // In the thinned form the first channel sends to the odd destination only and the
            // second to the even one only. A failing ASSERT leaves just this lambda, so the test
            // goes on with the next pair.
            ASSERT_EQ(first.EvenSw, 0) << "the builder thins";
            ASSERT_EQ(second.OddSw, 0);
            if (form == Thinned) return;
            // The differing form switches the other three places off and sets level 50, while the
            // first place stays on at 100, 90 or 80. An applier that read any of the other three
            // would show a cleared bit or a 50.
            const uint8_t sw = form == Whole ? first.OddSw : 0, level = form == Whole ? first.OddLevel : 50;
            first.EvenSw = second.OddSw = second.EvenSw = sw;
            first.EvenLevel = second.OddLevel = second.EvenLevel = level;
        });
    };
    auto expectWhole = [](const auto& rec, const char* what) {
        for (int dsp : {8, 9}) {
            const auto& a = rec.DspInfo[dsp].Assign;
            EXPECT_EQ(a.MixSwMask, 0x3003) << what << " " << dsp;
            EXPECT_EQ(a.MtxSwMask & 0x0003, 0x0003) << what << " " << dsp;
            for (int i : {0, 1, 12, 13}) EXPECT_EQ(+a.AuxSendLevel[i], 100) << what << " " << dsp << "/" << i;
            EXPECT_EQ(+a.MtxSendLevel[0], 90) << what << " " << dsp;
            EXPECT_EQ(+a.MtxSendLevel[1], 90) << what << " " << dsp;
        }
        for (int dsp : {67, 68}) {
            EXPECT_EQ(+rec.DspInfo[dsp].Assign.MtxSwMask, 0x0003) << what << " " << dsp;
            EXPECT_EQ(+rec.DspInfo[dsp].Assign.MtxSendLevel[0], 80) << what << " " << dsp;
            EXPECT_EQ(+rec.DspInfo[dsp].Assign.MtxSendLevel[1], 80) << what << " " << dsp;
        }
    };
    struct Case {
        const char* what;
        Form form;
    } cases[] = {{"thinned", Thinned}, {"whole", Whole}, {"whole, right side differing", Differing}};
    for (const auto& c : cases) {
        ResetLiveImage();
        stereoSends(Cur());
        stereoSends(*GetPatternDataHv470(6));
        BuildCurDataPacket(&cur_);
        BuildPatternPacket(6, &pat_);
        reshape(cur_.Ch, c.form);
        reshape(pat_.Ch, c.form);
        ResealRecord(cur_);
        ResealRecord(pat_);

        // The fresh image learns the stereo pairs from the records' link bytes.
        ResetLiveImage();
        // The slot goes first, while the live data still has BUS 1/2 unlinked after the reset. Its
        // sends come out whole only if the applier judges stereo by the slot's own links. Swapping
        // the two calls would lose that check.
        ASSERT_EQ(ApplyPatternPacket(0x11, 6, &pat_, sizeof pat_), 0);
        ASSERT_EQ(ApplyCurDataPacket(0x11, &cur_, sizeof cur_), 0);
        expectWhole(Cur(), c.what);
        expectWhole(*GetPatternDataHv470(6), c.what);
    }
}

TEST_F(ApplydataTest, MatrixMuteStateFollowsTheReceivedOnSwitches) {
    BuildCurDataPacket(&cur_);
    cur_.Ch.Matrix[0].ChOn = 1;
    cur_.Ch.Matrix[3].ChOn = 0;
    ResealRecord(cur_);
    // Channel 70 starts with both states on, so the zeros expected below can only come from the
    // received switch. Matrix[3] is channel 67 + 3.
    Cur().ChStatus[70].MuteState[0] = Cur().ChStatus[70].MuteState[1] = 1;
    ASSERT_EQ(ApplyCurDataPacket(0x11, &cur_, sizeof cur_), 0);
    EXPECT_EQ(Cur().ChStatus[67].MuteState[0], 1);
    EXPECT_EQ(Cur().ChStatus[67].MuteState[1], 1);
    EXPECT_EQ(Cur().ChStatus[70].MuteState[0], 0);
    EXPECT_EQ(Cur().ChStatus[70].MuteState[1], 0);
    EXPECT_EQ(Cur().ChStatus[70].MuteState[2], 255) << "the pass mask is left";
}

TEST_F(ApplydataTest, PatternRecordKeepsItsQAndTheCurrentData) {
    BuildPatternPacket(2, &pat_);
    // The same code 3 in band 0 becomes 4 when it arrives with the current data. A slot stores it
    // unchanged.
    pat_.Ch.Input[0].EqBand[0].Q = 3;
    pat_.Ch.Input[0].ChOptManuSw = 1;
    pat_.Ch.OscLevel = 77;
    pat_.Head.CurPatternNo = 9;  // not used
    pat_.Head.MuteGrpMaster[0] = 1;
    pat_.Head.ToolLock = 1;
    pat_.Settings.ManualItemSel = 1;                     // not used
    std::memcpy(pat_.Ch.PatternName[2], "XXXXXXXX", 9);  // not used
    ResealRecord(pat_);
    // Taken after the build and before the apply, to prove that INPUT 1 of the live data keeps its
    // EQ and levels while the slot changes.
    const auto curBefore = Cur().DspInfo[0];
    ASSERT_EQ(ApplyPatternPacket(0x11, 2, &pat_, sizeof pat_), 0);
    const auto& slot = *GetPatternDataHv470(2);
    EXPECT_EQ(slot.DspInfo[0].Eq.EqBand[0].Q, 3);
    EXPECT_EQ(slot.ChOptManuSw[0], 1);
    // DSP record 54 belongs to TB/OSC, console channel 66, and holds the oscillator level.
    EXPECT_EQ(slot.DspInfo[54].OscLevel, 77);
    EXPECT_EQ(slot.Console.MuteGrpMaster[0], 1);
    EXPECT_EQ(slot.Settings.ManualItemSel, 0);
    EXPECT_EQ(std::string(slot.PatternName), "M-Room");
    EXPECT_EQ(Cur().ToolLock, 1);
    EXPECT_EQ(Cur().Console.CurPatternNo, 255);
    EXPECT_EQ(Cur().Console.MuteGrpMaster[0], 0);
    EXPECT_EQ(std::memcmp(&Cur().DspInfo[0], &curBefore, sizeof curBefore), 0);
}

TEST_F(ApplydataTest, SystemDataIndexesAreCheckedOnTheWayIn) {
    BuildSysDataPacket(&sys_);
    // Numbers in the record start at 1 and 0 means none, so 48 is stored as 47. Anything above the
    // last valid number is stored as 255 and never used as an index.
    sys_.Assign.DnotchUnit[0] = 48;  // INPUT 48: kept
    sys_.Assign.DnotchUnit[1] = 49;  // no input 49: none
    sys_.Assign.DnotchUnit[2] = 200;
    sys_.Assign.DnotchUnit[9] = 5;          // units 9-16: none
    sys_.Assign.AutoMixerCh1[0] = 86;       // channel 85
    sys_.Assign.AutoMixerCh1[1] = 87;       // no channel 86
    sys_.Assign.AecRef1Src = 70;            // channel 85
    sys_.Assign.AecRef2Src = 71;            // no channel 86
    sys_.Assign.CustomLayer[0].Ch[0] = 66;  // no such wire code
    sys_.Unit[2].FaderCh[0] = 49;
    // Function bytes are one higher than the stored function, so 2 becomes 1. That function takes
    // a channel, so code 50 is translated to channel 67.
    sys_.ConInput[0] = {2, 50, {}};
    sys_.ConInput[1] = {0, 7, {}};
    // The highest byte of the address is the first octet: 0x0A000009 is 10.0.0.9.
    sys_.Unit[2].IpAddr = 0x0A000009;
    sys_.Unit[2].Port = 10000;
    sys_.ExtDevice[4].Port = 4352;
    std::memcpy(sys_.ExtCommand[5].Name, "Off", 3);
    std::memcpy(sys_.SysHeader, "\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    ResealRecord(sys_);
    auto& pu = Cur().PatchUnit;
    // Nonzero starting values show the difference between a field set to none, which turns from 3
    // into 255, and a field left alone, which keeps its 99.
    pu.DnotchAssign[9] = 3;
    pu.ConInput[1].Setting = 99;
    ASSERT_EQ(ApplySysDataPacket(0x11, &sys_, sizeof sys_), 0);
    EXPECT_EQ(pu.DnotchAssign[0], 47);
    EXPECT_EQ(pu.DnotchAssign[1], 255);
    EXPECT_EQ(pu.DnotchAssign[2], 255);
    EXPECT_EQ(pu.DnotchAssign[9], 255);
    EXPECT_EQ(pu.AutoMixerCh[0], 85);
    EXPECT_EQ(pu.AutoMixerCh[1], 255);
    EXPECT_EQ(pu.AecAssign[8].InputCh, 85);
    EXPECT_EQ(pu.AecAssign[9].InputCh, 255);
    EXPECT_EQ(Cur().CustomLayerCh[0][0], 255);
    EXPECT_EQ(pu.UnitFaderCh[2][0], 66);
    EXPECT_EQ(pu.ConInput[0].Function, 1);
    EXPECT_EQ(pu.ConInput[0].Setting, 67) << "a VCA channel from its wire code";
    EXPECT_EQ(pu.ConInput[1].Function, 255) << "function byte 0 is off";
    EXPECT_EQ(pu.ConInput[1].Setting, 99) << "and leaves the setting";
    // The unit number is the index plus one and is given here to the unit that has an address. The
    // external device and command filled above are numbered the same way, 5 and 6.
    EXPECT_EQ(pu.UnitInfo[2].UnitNo, 3);
    EXPECT_EQ(pu.UnitInfo[1].UnitNo, 0) << "a unit without an address keeps its number";
    EXPECT_EQ(std::string(pu.UnitInfo[2].PortText), "10000");
    EXPECT_EQ(pu.UnitInfo[2].IpAddr[0], 10);
    EXPECT_EQ(pu.UnitInfo[2].IpAddr[3], 9);
    EXPECT_EQ(GetAppData()->ExtDevice[4].RegistNo, 5);
    EXPECT_EQ(GetAppData()->ExtDevice[3].RegistNo, 0);
    EXPECT_EQ(GetAppData()->ExtCommand[5].No, 6);
    EXPECT_EQ(GetAppData()->ExtCommand[4].No, 0);
    EXPECT_EQ(GetSysDataHv470()->SysHeader[7], 8);
}

// ---------------------------------------------------------------------------
// Meters
// ---------------------------------------------------------------------------

namespace {
// Copies the float in the host's byte order, without any demand on the alignment of off. There is
// no bounds check, so off + 4 must lie within the body.
void PutFloat(std::vector<uint8_t>& body, size_t off, float v) { std::memcpy(body.data() + off, &v, 4); }
}  // namespace

TEST_F(ApplydataTest, MeterValuesAreClamped) {
    // The expected values give the range of each meter: level -70 to 20, Dyn1 -255 to 0, Dyn2 -40
    // to 0, TB/OSC -70 to 24 and AEC -48 to 20. Fractions are cut toward zero, so 23.9 gives 23
    // and -12.7 gives -12. NaN counts as the lowest value.
    struct Case {
        float v;
        int32_t level, dyn1, dyn2, tb, aec;
    } cases[] = {
        {30.0f, 20, 0, 0, 24, 20},           {-80.0f, -70, -80, -40, -70, -48},
        {-12.7f, -12, -12, -12, -12, -12},   {23.9f, 20, 0, 0, 23, 20},
        {-300.0f, -70, -255, -40, -70, -48}, {std::numeric_limits<float>::quiet_NaN(), -70, -255, -40, -70, -48},
    };
    // Feeds AEC unit 2 from INPUT 6. The unit's four meters must then appear in DSP record 5 as
    // well, while record 6, which no unit uses, stays at the floor of -48.
    Cur().PatchUnit.AecAssign[1].InputCh = 5;
    for (const auto& c : cases) {
        std::vector<uint8_t> body(METER_BODY_SIZE, 0);
        body[0] = 0x5C;
        for (size_t off = 4; off + 4 <= METER_BODY_SIZE; off += 4) PutFloat(body, off, c.v);
        ASSERT_EQ(ApplyMeterPacket(0x11, body.data(), body.size()), 0);
        const auto& meter = *GetMeterDataHv470();
        EXPECT_EQ(meter.MeterHead, 0x5C);
        for (int dsp : {0, 31, 55, 70, 71, 86}) {  // INPUT 1, 32, BUS 1, 16, MATRIX 1, 16
            EXPECT_EQ(meter.ChMeter[dsp].Level, c.level) << c.v << " dsp " << dsp;
            EXPECT_EQ(meter.ChMeter[dsp].Dyn1, c.dyn1) << c.v;
            EXPECT_EQ(meter.ChMeter[dsp].Dyn2, c.dyn2) << c.v;
        }
        EXPECT_EQ(meter.TbOscLevel, c.tb) << c.v;
        EXPECT_EQ(meter.ChMeter[54].Level, c.tb) << "TB/OSC's own entry";
        EXPECT_EQ(meter.AecMeterGrp[7][3], c.aec) << c.v;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(Cur().DspInfo[5].GetAecMeter(k), c.aec) << "AEC 2's channel";
        EXPECT_EQ(Cur().DspInfo[6].GetAecMeter(0), -48) << "no AEC unit here";
    }
    EXPECT_EQ(GetMeterDataHv470()->ChMeter[40].Level, -70) << "INPUT 41 gets no meter";
}

TEST_F(ApplydataTest, MeterTriplesLandOnTheirChannels) {
    std::vector<uint8_t> body(METER_BODY_SIZE, 0);
    // After 4 head bytes come 64 entries of three floats, 12 bytes each. Only the first float, the
    // level, is set, to minus the entry number. Entries 0 to 31 are inputs, 32 to 47 buses and 48
    // to 63 matrices; even -63 is above the floor of -70, so no value is clamped.
    for (int e = 0; e < 64; ++e) PutFloat(body, 4 + 12 * e, -float(e));
    ASSERT_EQ(ApplyMeterPacket(0x01, body.data(), body.size()), 0);
    const auto& meter = *GetMeterDataHv470();
    EXPECT_EQ(meter.ChMeter[GetDspChHv470(31, &Cur())].Level, -31);
    EXPECT_EQ(meter.ChMeter[GetDspChHv470(48, &Cur())].Level, -32);
    EXPECT_EQ(meter.ChMeter[GetDspChHv470(63, &Cur())].Level, -47);
    EXPECT_EQ(meter.ChMeter[GetDspChHv470(67, &Cur())].Level, -48);
    EXPECT_EQ(meter.ChMeter[GetDspChHv470(82, &Cur())].Level, -63);
}

TEST_F(ApplydataTest, MeterBodiesOfOtherModelsOrTooShortAreRefused) {
    std::vector<uint8_t> body(METER_BODY_SIZE, 0);
    // The body is all zeros, so a meter written by mistake would turn this 5 into 0.
    GetMeterDataHv470()->ChMeter[0].Level = 5;
    SetModel(MODEL_KIND_HV680);
    EXPECT_EQ(ApplyMeterPacket(0x11, body.data(), body.size()), 1);
    SetModel(MODEL_KIND_HV470);
    EXPECT_EQ(ApplyMeterPacket(0x11, body.data(), body.size() - 1), 2);
    EXPECT_EQ(ApplyMeterPacket(0x11, nullptr, body.size()), 2);
    EXPECT_EQ(GetMeterDataHv470()->ChMeter[0].Level, 5);
}

// ---------------------------------------------------------------------------
// Small appliers
// ---------------------------------------------------------------------------

TEST_F(ApplydataTest, CurrentDataHeaderWords) {
    Cur().HeaderWord[0] = 1;
    Cur().HeaderWord[1] = 2;
    // Two zero words are refused with 2 and change nothing, while a single zero is accepted.
    // Clearing both needs ClearCurDataHeader, which returns 4 below because its flags also ask for
    // sending.
    EXPECT_EQ(SetCurDataHeader(0x01, 0, 0), 2);
    EXPECT_EQ(+Cur().HeaderWord[0], 1u);
    EXPECT_EQ(SetCurDataHeader(0x01, 0, 9), 0);
    EXPECT_EQ(+Cur().HeaderWord[0], 0u);
    EXPECT_EQ(+Cur().HeaderWord[1], 9u);
    EXPECT_EQ(ClearCurDataHeader(0x03), 4);
    EXPECT_EQ(+Cur().HeaderWord[1], 0u);
    // With this model the same call writes to the older current data record and leaves the HV470
    // one alone.
    SetModel(MODEL_KIND_HV180);
    EXPECT_EQ(SetCurDataHeader(0x01, 5, 6), 0);
    EXPECT_EQ(GetCurData()->HeaderWord[0], 5u);
    EXPECT_EQ(+Cur().HeaderWord[0], 0u);
}

TEST_F(ApplydataTest, ConsoleVersionOfTheOpenFamily) {
    uint8_t block[32];
    for (int i = 0; i < 32; ++i) block[i] = uint8_t(i + 1);
    EXPECT_EQ(SetConsoleVersion(0x01, block), 0);
    EXPECT_EQ(GetConsoleVersion()[31], 32);
    // For this model the block is stored in the meter data, and the earlier copy keeps its 1 in
    // the first byte. The two models do not share one store.
    SetModel(MODEL_KIND_HV680);
    block[0] = 99;
    EXPECT_EQ(SetConsoleVersion(0x01, block), 0);
    EXPECT_EQ(GetMeterData()->ConsoleVersion[0], 99);
    EXPECT_EQ(GetConsoleVersion()[0], 1);
}

TEST_F(ApplydataTest, WholeRecordCopies) {
    auto sys2 = std::make_unique<GST_CMN_SYSTEM_DATA_2_FMT>();
    std::memset(sys2.get(), 0x42, sizeof *sys2);
    // The last argument selects the extent: 0 copies the head and leaves the label images, 1
    // copies the record to its end, as the last reserved byte shows.
    EXPECT_EQ(SetSysData2All(0x01, sys2.get(), 0), 0);
    EXPECT_EQ(GetSysData2()->DelaySource[0], 0x42);
    EXPECT_EQ(GetSysData2()->LabelImage[0], 127) << "only the head";
    EXPECT_EQ(SetSysData2All(0x01, sys2.get(), 1), 0);
    EXPECT_EQ(GetSysData2()->Reserved1130760[255], 0x42);

    auto sys = std::make_unique<GST_CMN_SYSTEM_DATA_FMT_HV470>(*GetSysDataHv470());
    sys->SlotCard = 1;
    // Flags 0x00 report success without storing, and 0x03 stores although it returns 4. The result
    // alone doesn't tell whether the data was written.
    EXPECT_EQ(SetSysDataAllHv470(0x00, sys.get()), 0);
    EXPECT_EQ(GetSysDataHv470()->SlotCard, 0);
    EXPECT_EQ(SetSysDataAllHv470(0x03, sys.get()), 4);
    EXPECT_EQ(GetSysDataHv470()->SlotCard, 1);
}

TEST_F(ApplydataTest, MeterActiveRequestsThePermissionRepaintOnChange) {
    auto* paint = GetAppData4();
    EXPECT_EQ(SetMeterActive(1), 0);
    EXPECT_TRUE(IsMeterActive());
    EXPECT_NE(paint->ReqMask_HV470[PAINT_SLOT_SYS_HV470] & PAINT_PERMIT, 0u);
    // The first call has set the repaint bit. It must be cleared by hand here, or the check after
    // the second, unchanged call would see the old request.
    paint->ReqMask_HV470[PAINT_SLOT_SYS_HV470] = 0;
    SetMeterActive(1);
    EXPECT_EQ(paint->ReqMask_HV470[PAINT_SLOT_SYS_HV470] & PAINT_PERMIT, 0u);
    SetMeterActive(0);
    EXPECT_FALSE(IsMeterActive());
}

TEST_F(ApplydataTest, SetAllDataAsksTheLinkForEverything) {
    EXPECT_EQ(SetAllData(), 3) << "no link";
    // Creating the object is enough to make it the link in use, and destroying it at the end takes
    // the link away again. The calls in between therefore depend on its lifetime.
    auto link = std::make_unique<hvtest::RecordingLink>();
    EXPECT_EQ(SetAllData(), 0);
    ASSERT_EQ(link->ModeChgCalls().size(), 1u);
    const hvtest::ModeChgCall call = link->ModeChgCalls()[0];
    EXPECT_EQ(call.Kind, "remote");
    EXPECT_EQ(call.Direction, SYNC_DIR_TO_MIXER);
    EXPECT_EQ(call.Kinds, 0x07u);
    EXPECT_EQ(call.Keep, 0);
    EXPECT_EQ(call.DropNotices, 1);
    std::vector<WORD> all(32);
    for (WORD n = 0; n < 32; ++n) all[n] = n;
    EXPECT_EQ(call.Patterns, all);
    // A busy link gives the same result as no link at all, so callers of SetAllData can't tell the
    // two apart.
    link->ModeChgResult = MODECHG_BUSY;
    EXPECT_EQ(SetAllData(), 3);
    link.reset();
    EXPECT_EQ(SetAllData(), 3);
}

// ---------------------------------------------------------------------------
// Appliers through the setters
// ---------------------------------------------------------------------------

TEST_F(ApplydataTest, SystemDataScopeGoesThroughItsSetter) {
    BuildSysDataPacket(&sys_);
    sys_.Settings.ManualItemSel = 1;
    ResealRecord(sys_);
    ASSERT_EQ(ApplySysDataPacket(0x11, &sys_, sizeof sys_), 0);
    EXPECT_EQ(Cur().Settings.ManualItemSel, 1);
    // A value refused by the setter doesn't fail the whole record: the apply still returns 0 and
    // the earlier scope 1 remains.
    sys_.Settings.ManualItemSel = 5;  // no such scope: the setter refuses it
    ResealRecord(sys_);
    ASSERT_EQ(ApplySysDataPacket(0x11, &sys_, sizeof sys_), 0);
    EXPECT_EQ(Cur().Settings.ManualItemSel, 1);
}

TEST_F(ApplydataTest, WholeCurrentDataRecords) {
    auto record = std::make_unique<GST_CMN_CURRENT_DATA_FMT_HV470>(Cur());
    record->DspInfo[20].FaderLevel = 77;
    record->Settings.ManualItemSel = 1;
    record->ToolLock = 1;
    // Bit 0x02 alone asks only for sending, so the result is 4 and the image stays as it was.
    EXPECT_EQ(SetCurDataAllHv470(0x02, record.get()), 4);
    EXPECT_EQ(+Cur().DspInfo[20].FaderLevel, 0) << "nothing written without the write bit";
    EXPECT_EQ(SetCurDataAllHv470(0x01, record.get()), 0);
    // Comparing every byte makes sure that the setters called on the way leave nothing in the
    // image that differs from the record.
    EXPECT_EQ(std::memcmp(&Cur(), record.get(), sizeof *record), 0);

    SetModel(MODEL_KIND_HV680);
    // The model is switched first, as the older current data is a record of its own type with its
    // own applier.
    auto old = std::make_unique<GST_CMN_CURRENT_DATA_FMT>(*GetCurData());
    old->DspInfo[3].FaderLevel = 66;
    old->LastByte = 9;
    EXPECT_EQ(SetCurDataAll(0x11, old.get()), 0);
    EXPECT_EQ(std::memcmp(GetCurData(), old.get(), sizeof *old), 0);
}

TEST_F(ApplydataTest, FilterEqBlockOfAnInput) {
    // INPUT 3's EQ block onto INPUT 5 and into EQ library entry 2.
    auto& from = Cur().DspInfo[2].Eq;
    from.EqSw = 0;
    from.Peq.HpfFreq = 40;
    from.Peq.HpfSw = 1;
    for (int n = 0; n < 4; ++n) {
        from.EqBand[n].Freq = int16_t(100 + n);
        from.EqBand[n].Q = uint8_t(10 + n);
        from.EqBand[n].Gain = int16_t(120 + n);
    }
    // The block is a raw piece of a DSP record that starts 14 bytes in. The 14 is tied to the
    // packed layout, so a field added before the EQ part would shift it.
    const auto* block = reinterpret_cast<const uint8_t*>(&Cur().DspInfo[2]) + 14;
    EXPECT_EQ(ApplyFltEqBlockHv470(0x01, 0, 4, block), 0);
    // With 0 in the second argument the block goes to the channel. 0x2002 sends it to EQ library
    // entry 2 instead: the low digits are the entry.
    EXPECT_EQ(ApplyFltEqBlockHv470(0x01, 0x2002, 4, block), 0);
    for (const GST_CMN_DSPCTL_EQ_INFO_HV470* to : {&Cur().DspInfo[4].Eq, &GetLibraryDataHv470()->Entry[2].Eq}) {
        EXPECT_EQ(to->EqSw, 0);
        EXPECT_EQ(to->Peq.HpfFreq, 40);
        EXPECT_EQ(to->Peq.HpfSw, 1);
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(+to->EqBand[n].Freq, 100 + n);
            EXPECT_EQ(to->EqBand[n].Q, 10 + n);
            EXPECT_EQ(+to->EqBand[n].Gain, 120 + n);
        }
    }
    for (int ch : {-1, 86, 200}) EXPECT_EQ(ApplyFltEqBlockHv470(0x01, 0, ch, block), 2) << ch;
    // The channel number 10 is valid, but it now maps to an index without a DSP record. The mapped
    // index must be checked as well as the channel, or the write would land outside the records.
    Cur().ChStatus[10].DspCh = 96;  // a channel without a DSP record
    EXPECT_EQ(ApplyFltEqBlockHv470(0x01, 0, 10, block), 2);
    EXPECT_EQ(ApplyFltEqBlockHv470(0x01, 0, 4, nullptr), 2);
}

TEST_F(ApplydataTest, FilterEqBlockOfAMatrixTakesTheBandsOfItsMode) {
    // MATRIX 1 (DSP 71) in each mode gets from a block of the same mode the
    // crossover frequencies and bands that mode has; the others stay.
    struct Case {
        uint8_t mode;
        bool hpf, lpf;
        bool bands01, bands23;
    } cases[] = {
        {0, false, false, true, true},
        {1, false, true, true, false},
        {2, true, false, false, true},
        {3, true, true, false, false},
    };
    for (const auto& c : cases) {
        ResetLiveImage();
        // A copy serves as the source, so the block's values never stand in the live record. 55,
        // 66 and gains from 100 up differ from the defaults 96 and 150, which makes each field
        // that was skipped visible.
        GST_CMN_DSPCTL_DSP_INFO_HV470 src = Cur().DspInfo[71];
        src.Eq.EqMode = c.mode;
        src.Eq.XoverHpfFreq = 55;
        src.Eq.XoverLpfFreq = 66;
        for (int n = 0; n < 12; ++n) src.Eq.EqBand[n].Gain = int16_t(100 + n);
        Cur().DspInfo[71].Eq.EqMode = c.mode;
        Cur().DspInfo[79].Eq.EqMode = c.mode;  // MATRIX 9
        const auto* block = reinterpret_cast<const uint8_t*>(&src) + 14;
        ASSERT_EQ(ApplyFltEqBlockHv470(0x01, 0, 67, block), 0);
        ASSERT_EQ(ApplyFltEqBlockHv470(0x01, 0, 75, block), 0);
        const auto& m1 = Cur().DspInfo[71].Eq;
        const auto& m9 = Cur().DspInfo[79].Eq;
        EXPECT_EQ(m1.XoverHpfFreq, c.hpf ? 55 : 96) << int(c.mode);
        EXPECT_EQ(m1.XoverLpfFreq, c.lpf ? 66 : 96) << int(c.mode);
        EXPECT_EQ(m1.EqBand[1].Gain, c.bands01 ? 101 : 150) << int(c.mode);
        EXPECT_EQ(m1.EqBand[2].Gain, c.bands23 ? 102 : 150) << int(c.mode);
        EXPECT_EQ(m1.EqBand[7].Gain, 107) << "MATRIX 1-8: bands 4-11 in every mode";
        EXPECT_EQ(m1.EqBand[11].Gain, 111);
        EXPECT_EQ(m9.XoverHpfFreq, c.hpf ? 55 : 96) << int(c.mode);
        EXPECT_EQ(m9.EqBand[3].Gain, c.bands23 ? 103 : 150) << int(c.mode);
        EXPECT_EQ(m9.EqBand[7].Gain, 150) << "MATRIX 9-16 have no band 4-11 from a block";
        EXPECT_EQ(m1.EqMode, c.mode) << "the block's mode is not applied";
    }
}

TEST_F(ApplydataTest, DynamicsBlockReproducesTheStoredBytes) {
    auto& from = Cur().DspInfo[6].Dynamics;
    from.DynGateSw = 1;
    from.DynGateTh = 30;
    from.DynGateAtt = 7;
    from.DynGateRls = 15;
    from.DynCompTh = 44;
    from.DynCompRatio = 9;
    from.DynCompAtt = 3;
    from.DynCompRls = 12;
    from.DynCompDepth = 4;
    from.DynCompGain = 8;
    // The dynamics block starts 2 bytes into the DSP record, and this offset too depends on the
    // packed layout.
    const auto* block = reinterpret_cast<const uint8_t*>(&Cur().DspInfo[6]) + 2;
    EXPECT_EQ(ApplyDynBlock(0x01, 0, 1, block), 0);
    const auto& to = Cur().DspInfo[1].Dynamics;
    EXPECT_EQ(to.DynGateSw, 1);
    EXPECT_EQ(to.DynGateTh, 30);
    EXPECT_EQ(to.DynGateAtt, 7);
    EXPECT_EQ(to.DynGateRls, 15);
    EXPECT_EQ(to.DynCompTh, 44) << "stored threshold reproduced";
    EXPECT_EQ(to.DynCompRatio, 9);
    EXPECT_EQ(to.DynCompAtt, 3);
    EXPECT_EQ(to.DynCompRls, 12);
    EXPECT_EQ(to.DynCompDepth, 4);
    EXPECT_EQ(to.DynCompGain, 8);
    // Into a dynamics library entry.
    EXPECT_EQ(ApplyDynBlock(0x01, 0x3005, 1, block), 0);
    EXPECT_EQ(GetDspLibraryHv470()->Entry[5].Dynamics.DynCompTh, 44);
    // A MATRIX takes no gate values.
    EXPECT_EQ(ApplyDynBlock(0x01, 0, 67, block), 0);
    EXPECT_EQ(Cur().DspInfo[71].Dynamics.DynGateTh, 0);
    EXPECT_EQ(Cur().DspInfo[71].Dynamics.DynCompRatio, 9);
    EXPECT_EQ(ApplyDynBlock(0x01, 0, 86, block), 2);
}

TEST_F(ApplydataTest, OlderFilterEqBlockTakesTheGraphicEqInGraphicMode) {
    SetModel(MODEL_KIND_HV680);
    auto& old = *GetCurData();
    GST_CMN_DSPCTL_DSP_INFO src = old.DspInfo[3];
    src.Eq.EqMode = 1;
    src.Eq.Peq.HpfSw = 1;
    // Band 31 is the one to check: its value 31 differs from the default 30, whereas band 30 would
    // look the same whether it was written or not.
    for (int b = 0; b < 32; ++b) src.Eq.GeqLevel[b] = uint8_t(b);
    const auto* block = reinterpret_cast<const uint8_t*>(&src) + 14;
    ASSERT_EQ(ApplyFltEqBlock(0x01, 0, 5, block), 0);
    EXPECT_EQ(old.DspInfo[5].Eq.Peq.HpfSw, 1);
    EXPECT_EQ(old.DspInfo[5].Eq.GeqLevel[31], 30) << "the channel is not in graphic mode";
    // The target's own mode decides whether the graphic levels are taken, so it is set by hand
    // before the same block is applied again. The block's mode 1 did not switch the channel the
    // first time.
    old.DspInfo[5].Eq.EqMode = 1;
    ASSERT_EQ(ApplyFltEqBlock(0x01, 0, 5, block), 0);
    EXPECT_EQ(old.DspInfo[5].Eq.GeqLevel[31], 31);
    // A library entry takes the block's mode.
    ASSERT_EQ(ApplyFltEqBlock(0x01, 0x2001, 5, block), 0);
    EXPECT_EQ(GetLibraryData()->Entry[1].Eq.EqMode, 1);
    EXPECT_EQ(ApplyFltEqBlock(0x01, 0, 76, block), 2);
}
