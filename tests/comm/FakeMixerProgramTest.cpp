// The fake_mixer program, driven as the console would drive a mixer: found
// by the device search, logged in with the real password material, and
// told on its input to move a fader and to drop the connection.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cstring>
#include <ctime>
#include <functional>

#include "ChildProgram.h"
#include "Chnumber.h"
#include "Chtopology.h"
#include "FakeMixer.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Hvcrypt.h"
#include "LinkTestSupport.h"
#include "Setdata.h"
#include "TestSupport.h"

using commtest::EventRecorder;
using commtest::FastSettings;

namespace {

// The password buffer of the login: the text at the start of 32 zero bytes.
std::array<BYTE, 32> PlainBuffer(const std::string& password) {
    std::array<BYTE, 32> b{};
    std::memcpy(b.data(), password.data(), std::min<size_t>(password.size(), 32));
    return b;
}

// The first-password block: the enciphered password at 32 and the CRC-32 of
// bytes 24..63 (taken over the plain buffer) at 64, in the PC's byte order.
std::vector<BYTE> InitPasswordBlock(const std::string& password) {
    std::vector<BYTE> block(68, 0);
    const auto plain = PlainBuffer(password);
    std::memcpy(block.data() + 32, plain.data(), 32);
    const DWORD crc = Crc32(block.data() + 24, 40);
    EXPECT_EQ(AesEncrypt(plain.data(), 32, block.data() + 32, nullptr, 32), 32);
    std::memcpy(block.data() + 64, &crc, 4);
    return block;
}

// The authentication block: the SHA-256 text of the plain buffer, ":" and
// the connect challenge, at 24.
std::vector<BYTE> AuthenticateBlock(const std::string& password) {
    std::vector<BYTE> block(88, 0);
    BYTE input[41];
    const auto plain = PlainBuffer(password);
    std::memcpy(input, plain.data(), 32);
    input[32] = ':';
    std::memcpy(input + 33, GetSysDataHv470()->ConnectResData, 8);
    EXPECT_EQ(Sha256Hex(input, sizeof input, reinterpret_cast<char*>(block.data() + 24)), 0);
    return block;
}

class FakeMixerProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        AllocGlobalData();
        commtest::MakeDefaultHv470Image();
    }
    void TearDown() override {
        link.reset();
        hvtest::Pump(0);
        if (program.Running()) {
            program.Write("quit\n");
            if (!program.WaitForExit(3000)) program.Kill();
            program.WaitForExit(1000);
        }
        FreeGlobalData();
    }

    // Starts the program on ports the system picks and reads them from its first line.
    void Start(const QStringList& options) {
        std::vector<std::string> args{"--port", "0", "--device-port", "0"};
        for (const QString& o : options) args.push_back(o.toStdString());
        ASSERT_TRUE(program.Start(HV_FAKE_MIXER, args));
        ASSERT_TRUE(Said("fake_mixer ready")) << said.toStdString();
        const auto m = QRegularExpression("on 127\\.0\\.0\\.1:(\\d+), device search on UDP (\\d+)").match(said);
        ASSERT_TRUE(m.hasMatch()) << said.toStdString();
        tcpPort = static_cast<WORD>(m.captured(1).toUInt());
        devicePort = static_cast<WORD>(m.captured(2).toUInt());

        THvCommSettings s = FastSettings();
        s.BroadcastAddress = "127.0.0.1";
        s.DeviceSearchLocalPort = 0;
        s.DeviceSearchRemotePort = devicePort;
        s.IpConf.SearchIntervalMs = 50;
        s.IpConf.SearchBudgetMs = 150;
        link = std::make_unique<THvMixerComm>(s);
        link->LocalIPAddr = 0x7F000001;
        log.Attach(*link);
        link->OnConnectResult = [this](GE_MIXER_CONN_EVENT_TYPE e) { login.Add(e); };
        link->OnMxrSearchResult = [this](DWORD r) { search.Add(r); };
        link->OnMxrSearchDevice = [this](WORD index) { found.Add(index); };
        link->OnMixerDisconnect = [this] { disconnects.Add(1); };
        link->OnModeStop = [this](USHORT mode, USHORT) { modeStops.Add(mode); };
    }

    // Waits for the program to say `text`.
    bool Said(const QString& text) {
        return hvtest::PumpUntil(
            [&] {
                said += QString::fromStdString(program.ReadAvailable());
                return said.contains(text);
            },
            5000);
    }

    void ConnectAndAsk(GE_MIXER_CONN_EVENT_TYPE expected) {
        ASSERT_EQ(link->Connect(hvtest::FakeMixer::kConnectAddress, tcpPort), 0);
        ASSERT_EQ(link->SendConnectReq(), 0u);
        ASSERT_TRUE(login.WaitFor(expected));
    }

    void Authenticate(const std::string& password, GE_MIXER_CONN_EVENT_TYPE expected, size_t times = 1) {
        const auto block = AuthenticateBlock(password);
        ASSERT_EQ(link->SendAuthenticateReq(block.data()), 0u);
        ASSERT_TRUE(login.WaitFor(expected, times));
    }

    // Connects, logs in with the password and synchronises (the `n`th time).
    void LoginAndSynchronise(const std::string& password, size_t n = 1) {
        ASSERT_EQ(link->Connect(hvtest::FakeMixer::kConnectAddress, tcpPort), 0);
        ASSERT_EQ(link->SendConnectReq(), 0u);
        ASSERT_TRUE(login.WaitFor(GE_MIXER_CONN_EVENT_PASSWORD_REQUEST, n));
        Authenticate(password, GE_MIXER_CONN_EVENT_AUTHENTICATE_OK, n);
        ASSERT_EQ(link->ModeChgConnect(), 0u);
        ASSERT_TRUE(modeStops.WaitFor(1, n, 10000)) << log.Text();
    }
    static WORD FaderLevel(int ch) {
        TDataCriticalSection scope(false);  // the analyzer thread writes it
        return GetCurDataHv470()->DspInfo[GetDspCh(ch)].FaderLevel;
    }

    hvtest::ChildProcess program;
    QString said;
    WORD tcpPort = 0, devicePort = 0;
    std::unique_ptr<THvMixerComm> link;
    EventRecorder<int> login, search, found, disconnects, modeStops;
    commtest::CommLogLines log;
};

TEST_F(FakeMixerProgramTest, AnswersTheSearchAsOneMixerAtLoopback) {
    Start({"--model", "ZQ-HV470VOK", "--name", "Stage"});
    ASSERT_EQ(link->IpConfSearchStart(), 0u);
    ASSERT_TRUE(search.WaitFor(0));
    // The other program's answer may be read only after the search's short
    // budget on a loaded machine; the link lists it all the same.
    ASSERT_TRUE(found.WaitFor(0));
    CHvIpConfig::DeviceInfo d;
    link->GetFoundDevice(0, &d);
    EXPECT_STREQ(d.ModelName, "ZQ-HV470VOK");
    EXPECT_STREQ(d.DeviceName, "Stage");
    EXPECT_EQ(d.ClassB, 3) << "the model kind of an HV470";
    EXPECT_EQ(d.IpAddress, 0x7F000001u);
    EXPECT_EQ(d.Port[0] << 8 | d.Port[1], tcpPort);
    link->GetFoundDevice(1, &d);
    EXPECT_EQ(d.ModelName[0], 0) << "one device only";
}

// Without a password the mixer takes the first one; the console then
// reconnects and logs in with it, and a wrong one is refused.
TEST_F(FakeMixerProgramTest, TakesAFirstPasswordAndLogsInWithIt) {
    Start({});
    ConnectAndAsk(GE_MIXER_CONN_EVENT_FIRST_PASSWORD);
    const auto block = InitPasswordBlock("Abcdefg1");
    ASSERT_EQ(link->SendInitPassword(block.data()), 0u);
    ASSERT_TRUE(login.WaitFor(GE_MIXER_CONN_EVENT_INIT_PASSWORD_OK));
    ASSERT_EQ(link->SendConnectReq(), 0u);
    ASSERT_TRUE(login.WaitFor(GE_MIXER_CONN_EVENT_PASSWORD_REQUEST));
    Authenticate("Abcdefg2", GE_MIXER_CONN_EVENT_AUTHENTICATE_NG);
    Authenticate("Abcdefg1", GE_MIXER_CONN_EVENT_AUTHENTICATE_OK);
    EXPECT_TRUE(Said("first password set"));
}

TEST_F(FakeMixerProgramTest, RefusesAFirstPasswordBlockWithABadCheck) {
    Start({});
    ConnectAndAsk(GE_MIXER_CONN_EVENT_FIRST_PASSWORD);
    auto block = InitPasswordBlock("Abcdefg1");
    block[64] ^= 1;
    ASSERT_EQ(link->SendInitPassword(block.data()), 0u);
    ASSERT_TRUE(login.WaitFor(GE_MIXER_CONN_EVENT_INIT_PASSWORD_NG));
}

// With --password the mixer asks for it at once; after the login the
// synchronisation brings its named inputs, a fader command reaches the
// console as a notice, and "drop" ends the connection.
TEST_F(FakeMixerProgramTest, LogsInSynchronisesAndSendsNoticesOnCommand) {
    Start({"--password", "Secret#99"});
    ConnectAndAsk(GE_MIXER_CONN_EVENT_PASSWORD_REQUEST);
    Authenticate("Secret#99", GE_MIXER_CONN_EVENT_AUTHENTICATE_OK);
    ASSERT_EQ(link->ModeChgConnect(), 0u);
    ASSERT_TRUE(modeStops.WaitFor(1, 1, 10000)) << log.Text();

    const int dsp = GetDspCh(3);
    {
        TDataCriticalSection scope(false);
        EXPECT_STREQ(std::string(GetCurDataHv470()->ChName[3], 8).c_str(), "Mic4");
        EXPECT_EQ(+GetCurDataHv470()->DspInfo[dsp].FaderLevel, 40 + 4 * 3);
        EXPECT_EQ(GetSysDataHv470()->SlotCard, 0) << "no AEC card";
        for (const AEC_ASSIGN_HV470& row : GetCurDataHv470()->PatchUnit.AecAssign) EXPECT_EQ(row.InputCh, 255);
    }
    program.Write("fader 3 200\n");
    EXPECT_TRUE(hvtest::PumpUntil(
        [&] {
            TDataCriticalSection scope(false);  // the analyzer thread writes it
            return GetCurDataHv470()->DspInfo[dsp].FaderLevel == 200;
        },
        5000))
        << said.toStdString() << log.Text();

    program.Write("drop\n");
    EXPECT_TRUE(disconnects.WaitFor(1));
}

// The console's own edits online reach the fake mixer, which says so (id,
// channel, value) and keeps each as the setter wrote it: after a
// reconnection the synchronisation brings the new values back to a console
// that had lost them. The fader levels go as one byte, the other values in
// the widths of their notices.
TEST_F(FakeMixerProgramTest, TellsAndKeepsEachParameterChangeOfTheConsole) {
    Start({"--password", "Secret#99"});
    LoginAndSynchronise("Secret#99");
    ASSERT_EQ(FaderLevel(3), 40 + 4 * 3);
    const auto dsp = [](int ch) { return &GetCurDataHv470()->DspInfo[GetDspCh(ch)]; };
    struct Edit {
        const char* what;
        std::function<int(int flags, int value)> set;
        std::function<int()> read;
        int value, lost;
        const char* told;
    } edits[] = {
        {"INPUT 4's fader", [](int f, int v) { return SetFader(f, 0, GetDspCh(3), static_cast<WORD>(v)); },
         [&] { return int(dsp(3)->FaderLevel); }, 123, 7, "param 0x040A0000 ch 3 value 123\n"},
        {"BUS 2's fader", [](int f, int v) { return SetFader(f, 0, GetDspCh(49), static_cast<WORD>(v)); },
         [&] { return int(dsp(49)->FaderLevel); }, 77, 7, "param 0x040A0000 ch 49 value 77\n"},
        {"MATRIX 5's fader", [](int f, int v) { return SetFader(f, 0, GetDspCh(71), static_cast<WORD>(v)); },
         [&] { return int(dsp(71)->FaderLevel); }, 30, 7, "param 0x040A0000 ch 71 value 30\n"},
        {"the oscillator's level",
         [](int f, int v) { return SetBusOscFader(f, 0, GetDspCh(66), static_cast<WORD>(v)); },
         [&] { return int(dsp(66)->OscLevel); }, 180, 7, "param 0x040A0000 ch 66 value 180\n"},
        {"BUS 1's on switch", [](int f, int v) { return SetChOn(f, 0, GetDspCh(48), static_cast<BYTE>(v)); },
         [&] { return int(dsp(48)->ChOn); }, 1, 0, "param 0x040A0001 ch 48 value 1\n"},
        {"MATRIX 2's band 3 gain, 16 bits",
         [](int f, int v) { return SetEqGain(f, 0, GetDspCh(68), 2, static_cast<WORD>(v)); },
         [&] { return int(dsp(68)->Eq.EqBand[2].Gain); }, 40, 7, "param 0x0407000B ch 68 value 40\n"},
    };
    for (const Edit& e : edits) {
        TDataCriticalSection scope(true);
        ASSERT_NE(e.read(), e.value) << e.what;
        ASSERT_EQ(e.set(SETTER_FLAGS_ONLINE, e.value), SETTER_OK) << e.what;
    }
    for (const Edit& e : edits) ASSERT_TRUE(Said(e.told)) << e.what << "\n" << said.toStdString();

    // The console loses them, and finds them again in the mixer.
    for (const Edit& e : edits) {
        TDataCriticalSection scope(true);
        e.set(SETTER_WRITE, e.lost);
    }
    program.Write("drop\n");
    ASSERT_TRUE(disconnects.WaitFor(1));
    ASSERT_TRUE(hvtest::PumpUntil([&] { return !link->IsTcpOpen() && link->Sender.load() == nullptr; }));
    LoginAndSynchronise("Secret#99", 2);
    for (const Edit& e : edits) {
        TDataCriticalSection scope(false);  // the analyzer thread wrote it
        EXPECT_EQ(e.read(), e.value) << e.what << "\n" << said.toStdString();
    }
    EXPECT_EQ(FaderLevel(4), 40 + 4 * 4) << "the rest of the memory as it was";
}

// With --aec-card the expansion slot holds the AEC card, AEC n works on
// INPUT n and AEC 1-4 cancel against AEC REF1 (BUS 1), AEC 5-8 against AEC
// REF2 (BUS 2); the synchronisation brings it all, each unit at the settings
// of a new one, and the console's edit of a unit is kept as any other.
TEST_F(FakeMixerProgramTest, FitsTheAecCardOnRequestAndKeepsAnEditOfAUnit) {
    Start({"--password", "Secret#99", "--aec-card"});
    LoginAndSynchronise("Secret#99");
    const auto unit = [](int u) { return GetCurDataHv470()->DspInfo[GetDspCh(u)]; };
    {
        TDataCriticalSection scope(false);
        const GST_CMN_PATCH_UNIT_DATA_HV470& pu = GetCurDataHv470()->PatchUnit;
        EXPECT_EQ(GetSysDataHv470()->SlotCard, 1);
        for (int u = 0; u < 8; ++u) {
            EXPECT_EQ(pu.AecAssign[u].InputCh, u) << "AEC " << u + 1;
            EXPECT_EQ(pu.AecAssign[u].RefSel, u < 4 ? 204 : 205) << "AEC " << u + 1;
            EXPECT_EQ(+unit(u).AecInLevel, 72) << "AEC " << u + 1;
            EXPECT_EQ(+unit(u).AecRefLevel, 72) << "AEC " << u + 1;
            EXPECT_EQ(+unit(u).AecRedu, 52) << "AEC " << u + 1;
        }
        EXPECT_EQ(pu.AecAssign[8].InputCh, 48);
        EXPECT_EQ(pu.AecAssign[9].InputCh, 49);
    }
    {
        TDataCriticalSection scope(true);
        ASSERT_EQ(SetAecIn(SETTER_FLAGS_ONLINE, 0, GetDspCh(2), 90), SETTER_OK);
    }
    ASSERT_TRUE(Said("param 0x07010001 kind 10 column 2 value 90\n")) << said.toStdString();
    {
        TDataCriticalSection scope(true);
        SetAecIn(SETTER_WRITE, 0, GetDspCh(2), 72);
    }
    program.Write("drop\n");
    ASSERT_TRUE(disconnects.WaitFor(1));
    ASSERT_TRUE(hvtest::PumpUntil([&] { return !link->IsTcpOpen() && link->Sender.load() == nullptr; }));
    LoginAndSynchronise("Secret#99", 2);
    TDataCriticalSection scope(false);
    EXPECT_EQ(+unit(2).AecInLevel, 90) << said.toStdString();
    EXPECT_EQ(GetSysDataHv470()->SlotCard, 1);
}

// With --param-times each parameter-change packet's lines are followed by
// the time it was taken on CLOCK_MONOTONIC, the clock a program timing an
// edit reads: two entries gathered in one packet get one time, the next
// packet its own, each between the edit's start and the line's reading.
TEST_F(FakeMixerProgramTest, WithParamTimesTellsWhenEachParameterChangeWasTaken) {
    Start({"--password", "Secret#99", "--param-times"});
    LoginAndSynchronise("Secret#99");
    const auto monotonicNs = [] {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
    };
    const QRegularExpression taken("param change taken at (\\d+) ns\n");
    std::vector<long long> before, after, times;
    for (const std::vector<int>& channels : std::vector<std::vector<int>>{{3, 4}, {5}}) {
        said.clear();
        before.push_back(monotonicNs());
        {
            TDataCriticalSection scope(true);  // the entries gather in one packet
            for (int ch : channels) ASSERT_EQ(SetFader(SETTER_FLAGS_ONLINE, 0, GetDspCh(ch), 99), SETTER_OK);
        }
        ASSERT_TRUE(Said("taken at")) << said.toStdString();
        ASSERT_TRUE(Said(" ns\n")) << said.toStdString();
        after.push_back(monotonicNs());
        // The packet's entries come first, then its one time.
        std::string lines;
        for (int ch : channels) lines += "param 0x040A0000 ch " + std::to_string(ch) + " value 99\n";
        const qsizetype at = said.indexOf(taken);
        ASSERT_GE(at, 0) << said.toStdString();
        EXPECT_TRUE(said.left(at).endsWith(QString::fromStdString(lines))) << said.toStdString();
        EXPECT_EQ(said.count("taken at"), 1) << said.toStdString();
        times.push_back(taken.match(said).captured(1).toLongLong());
    }
    for (size_t i = 0; i < times.size(); ++i) {
        EXPECT_GE(times[i], before[i]) << i;
        EXPECT_LE(times[i], after[i]) << i;
    }
}

// "flood RATE SECONDS" sends that many fader notices, in turn over INPUT
// 1-32, BUS and MATRIX; the console ends with the last level of each, and
// so does the mixer's memory.
TEST_F(FakeMixerProgramTest, FloodsFaderNoticesAndKeepsTheLastLevels) {
    Start({"--password", "Secret#99"});
    LoginAndSynchronise("Secret#99");
    std::vector<int> channels;
    for (int ch = 0; ch < 86; ++ch)
        if (const int kind = ChKeyOfConsoleCh(ch).KeyKind; kind >= 1 && kind <= 3) channels.push_back(ch);
    const size_t sent = 2000;
    program.Write("flood 2000 1\n");
    ASSERT_TRUE(Said("flood done: 2000 notices")) << said.toStdString();
    auto lastLevel = [&](size_t i) {  // of channels[i]: its last notice's level
        const size_t rounds = (sent - 1 - i) / channels.size();
        return static_cast<WORD>(rounds % 256);
    };
    EXPECT_TRUE(hvtest::PumpUntil(
        [&] {
            for (size_t i = 0; i < channels.size(); ++i)
                if (FaderLevel(channels[i]) != lastLevel(i)) return false;
            return true;
        },
        5000))
        << said.toStdString();

    {
        TDataCriticalSection scope(true);
        for (int ch : channels) SetFader(SETTER_WRITE, 0, GetDspCh(ch), 7);
    }
    program.Write("drop\n");
    ASSERT_TRUE(disconnects.WaitFor(1));
    ASSERT_TRUE(hvtest::PumpUntil([&] { return !link->IsTcpOpen() && link->Sender.load() == nullptr; }));
    LoginAndSynchronise("Secret#99", 2);
    for (size_t i = 0; i < channels.size(); ++i) EXPECT_EQ(FaderLevel(channels[i]), lastLevel(i)) << channels[i];
}

}  // namespace
