// Pattern store and recall online, as the pattern windows start them: the
// real link's mode changes against the fake mixer's pattern memory, with the
// image and the mixer's memory checked at the request and after the mode has
// ended. The data files' pattern calls and the link meet first here.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Chtopology.h"
#include "Cngdata.h"
#include "Getdata.h"
#include "LinkTestSupport.h"
#include "Mixerdata.h"
#include "Setdata.h"

using namespace commtest;
using hvtest::Bytes;
using hvtest::FakePacket;

namespace {

constexpr int kPattern = SETTER_TARGET_PATTERN;
constexpr size_t kPatternNames = 12216;  // first 9 bytes of each slot's name, in every record
constexpr size_t kPatternCrc = 15920;

// Fader levels that tell the current data and every pattern apart.
WORD CurrentFader(int ch) { return WORD(100 + ch * 5); }
WORD PatternFader(int n) { return WORD(n * 7 + 3); }

WORD FaderOf(int target, int ch) {
    TDataCriticalSection scope(false);
    const int dsp = GetDspCh(ch);
    return target == SETTER_TARGET_CURRENT ? GetCurDataHv470()->DspInfo[dsp].FaderLevel
                                           : GetPatternDataHv470(target & 0xFF)->DspInfo[dsp].FaderLevel;
}

std::vector<BYTE> SlotBytes(int n) {
    TDataCriticalSection scope(false);
    const auto* slot = reinterpret_cast<const BYTE*>(GetPatternDataHv470(n));
    return std::vector<BYTE>(slot, slot + sizeof(PATTERN_SLOT_HV470));
}

// A pattern record without its CRC and with slot `n`'s name blanked.
Bytes WithoutName(Bytes record, int n) {
    std::memset(record.data() + kPatternNames + 9 * n, 0, 9);
    record.resize(kPatternCrc);
    return record;
}

class PatternMixerTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        MakeDefaultHv470Image();
        char name[16];
        for (int n = 0; n < 32; ++n) {
            std::snprintf(name, sizeof name, "PTN %d", n + 1);
            ASSERT_EQ(SetPatternName(SETTER_WRITE, kPattern + n, name), 0);
            ASSERT_EQ(SetFader(SETTER_WRITE, kPattern + n, GetDspCh(0), PatternFader(n)), 0);
        }
        for (int ch = 0; ch < 32; ++ch)
            ASSERT_EQ(SetFader(SETTER_WRITE, SETTER_TARGET_CURRENT, GetDspCh(ch), CurrentFader(ch)), 0);
        memory = BuildMixerMemory();
        LoadMixerMemory(*mixer, memory);
        // Online as after a login: the image is the mixer's.
        ConnectAndLogIn();
        ASSERT_EQ(link->ModeChgConnect(), 0u);
        ASSERT_TRUE(modeStops.WaitFor(DWORD{1} << 16 | link->TcpSocket.load()->GetLocalPort()));
        GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
        mixer->ClearReceived();
    }

    // The first time the mixer sees the mode-change start, `look` runs
    // there: what the PC's image held when the request went out.
    void AtModeStart(std::function<void()> look) {
        mixer->SetOnPacket([this, look](const FakePacket& p) {
            if (p.cmd == 0x2011 && !seenStart.exchange(true)) look();
        });
    }
    // The commands the mixer received, without the keep-alive.
    std::vector<FakePacket> Commands() const {
        std::vector<FakePacket> list;
        for (const FakePacket& p : mixer->Received())
            if (p.cmd != 0x2031) list.push_back(p);
        return list;
    }
    static std::vector<WORD> Codes(const std::vector<FakePacket>& list) {
        std::vector<WORD> codes;
        for (const FakePacket& p : list) codes.push_back(p.cmd);
        return codes;
    }

    MixerMemory memory;
    std::atomic<bool> seenStart{false};
};

}  // namespace

TEST_F(PatternMixerTest, StoreKeepsTheCurrentDataLocallyThenTheMixerStoresItsOwnAndTheSlotComesBack) {
    constexpr int n = 5;
    ASSERT_NE(FaderOf(kPattern + n, 0), CurrentFader(0));
    std::optional<WORD> slotFader;
    std::string slotName;
    AtModeStart([&] {
        TDataCriticalSection scope(false);
        slotFader = +GetPatternDataHv470(n)->DspInfo[GetDspCh(0)].FaderLevel;
        slotName = GetPatternDataHv470(n)->PatternName;
    });

    ASSERT_EQ(WritePatternToMixer(SETTER_FLAGS_ONLINE, kPattern + n, "STORED"), 1);
    ASSERT_TRUE(modeStops.WaitFor(DWORD{3} << 16 | (n + 1)));

    // The local store came first, with its name.
    EXPECT_EQ(slotFader, CurrentFader(0));
    EXPECT_EQ(slotName, "STORED");
    // The name as a parameter, then the pattern write, the fetch of the
    // written pattern and the end of the mode.
    const auto commands = Commands();
    ASSERT_EQ(Codes(commands), (std::vector<WORD>{0x1010, 0x2011, 0x2061, 0x2021}));
    const auto entries = commands[0].ParamEntries();
    ASSERT_TRUE(entries && entries->size() == 1u);
    EXPECT_EQ((*entries)[0].id, 0x0C010001u + n);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>((*entries)[0].value.data())), "STORED");
    EXPECT_EQ(commands[1].Identifier(), 3);
    EXPECT_EQ(commands[1].Option1(), n + 1);
    EXPECT_EQ(commands[2].Identifier(), n + 1);

    // The mixer's pattern now holds its current data; nothing else of its
    // memory changed.
    const Bytes stored = mixer->PatternRecord(n);
    EXPECT_NE(stored, memory.patterns[n]);
    EXPECT_EQ(mixer->CurrentRecord(), memory.cur);
    EXPECT_EQ(mixer->SystemRecord(), memory.sys);
    for (int other : {0, n - 1, n + 1, 31}) EXPECT_EQ(mixer->PatternRecord(other), memory.patterns[other]) << other;
    // The PC's slot is the one it fetched (the name stays the PC's: the
    // record's names are not taken), and the current data is untouched.
    const MixerMemory pc = BuildMixerMemory();
    EXPECT_EQ(WithoutName(pc.patterns[n], n), WithoutName(stored, n));
    EXPECT_EQ(FaderOf(kPattern + n, 0), CurrentFader(0));
    EXPECT_EQ(FaderOf(SETTER_TARGET_CURRENT, 0), CurrentFader(0));
    EXPECT_EQ(disconnects.load(), 0);
    EXPECT_TRUE(mixer->HeaderErrors().empty()) << mixer->HeaderErrors()[0];
}

TEST_F(PatternMixerTest, RecallMarksThePatternThenTheMixerRecallsItAndTheCurrentDataComesBack) {
    constexpr int n = 9;
    const std::vector<BYTE> slotBefore = SlotBytes(n);
    std::optional<int> patternNo;
    std::optional<WORD> currentFader;
    AtModeStart([&] {
        TDataCriticalSection scope(false);
        patternNo = GetCurDataHv470()->Console.CurPatternNo;
        currentFader = +GetCurDataHv470()->DspInfo[GetDspCh(0)].FaderLevel;
    });

    ASSERT_EQ(ReadPatternFromMixer(SETTER_FLAGS_ONLINE, kPattern + n), 1);
    ASSERT_TRUE(modeStops.WaitFor(DWORD{2} << 16 | (n + 1)));

    // The number was marked first; the PC recalled nothing itself.
    EXPECT_EQ(patternNo, n);
    EXPECT_EQ(currentFader, CurrentFader(0));
    // The pattern read, the fetch of the system and current data, the end.
    const auto commands = Commands();
    ASSERT_EQ(Codes(commands), (std::vector<WORD>{0x2011, 0x2041, 0x2071, 0x2021}));
    EXPECT_EQ(commands[0].Identifier(), 2);
    EXPECT_EQ(commands[0].Option1(), n + 1);

    // The mixer recalled the pattern into its current data, and the PC holds
    // what it fetched: the pattern's channels and its number.
    EXPECT_NE(mixer->CurrentRecord(), memory.cur);
    EXPECT_EQ(mixer->PatternRecord(n), memory.patterns[n]);
    const MixerMemory pc = BuildMixerMemory();
    EXPECT_EQ(pc.cur, mixer->CurrentRecord());
    EXPECT_EQ(pc.sys, mixer->SystemRecord());
    EXPECT_EQ(SlotBytes(n), slotBefore) << "the PC's pattern memory stays";
    EXPECT_EQ(FaderOf(SETTER_TARGET_CURRENT, 0), PatternFader(n));
    EXPECT_EQ(FaderOf(SETTER_TARGET_CURRENT, 1), FaderOf(kPattern + n, 1));
    {
        TDataCriticalSection scope(false);
        EXPECT_EQ(GetCurDataHv470()->Console.CurPatternNo, n);
    }
    EXPECT_EQ(disconnects.load(), 0);
    EXPECT_TRUE(mixer->HeaderErrors().empty()) << mixer->HeaderErrors()[0];
}
