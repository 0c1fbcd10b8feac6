/*
 * Sets up a real link against the fake mixer and collects what the link reports. SetUp allocates
 * the global data before the log and the mixer start; Connect then creates the link, and
 * ConnectAndLogIn adds the password exchange. Log lines and events land in locked stores that a
 * test searches or waits on. BuildMixerMemory turns the PC's image into wire records, which
 * LoadMixerMemory gives to the mixer.
 */
#include "LinkTestSupport.h"

#include "Getdata.h"
#include "Initdata.h"
#include "Mixerdata.h"
#include "Paramid.h"
#include "Syncpacket.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace commtest {

// --- LineStore -----------------------------------------------------------------------

void LineStore::Add(std::string line) {
    std::lock_guard<std::mutex> lock(m_);
    lines_.push_back(std::move(line));
}

void LineStore::Clear() {
    std::lock_guard<std::mutex> lock(m_);
    lines_.clear();
}

size_t LineStore::Count(const std::string& text) {
    std::lock_guard<std::mutex> lock(m_);
    size_t n = 0;
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

size_t LineStore::CountEqual(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_);
    return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), line));
}

bool LineStore::WaitFor(const std::string& text, int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Each look takes the lock anew, so other threads can add lines during the sleep. Unlike
    // EventRecorder's wait, this one does not pump the main thread's queue.
    while (!Has(text)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string LineStore::Text() {
    std::lock_guard<std::mutex> lock(m_);
    std::string text;
    for (const auto& l : lines_) text += l + "\n";
    return text;
}

// --- EventLogLines / CommLogLines -------------------------------------------------------

EventLogLines& EventLogLines::Instance() {
    static EventLogLines lines;
    return lines;
}

void EventLogLines::Start() {
    Clear();
    // The callback keeps this, which stays valid because Instance holds the one object in a
    // static. It is set before StartLog so that it is in place when the log starts.
    SetLogNotify([this] {
        while (auto line = TakeLogNotifyLine()) Add(line->ToUtf8());
    });
    StartLog();
}

void CommLogLines::Attach(THvMixerComm& link) {
    link.OnCommLog = [this](const AnsiString& line) { Add(UnicodeString(line).ToUtf8()); };
}

// --- LinkTest --------------------------------------------------------------------------

hvtest::Bytes PasswordBlock(const std::string& password) {
    hvtest::Bytes b(68, 0);
    // The password is cut at 44 bytes, which ends at 24 + 44 = 68, the block's size. A shorter one
    // is followed by zeros.
    std::memcpy(b.data() + 24, password.data(), std::min<size_t>(password.size(), 44));
    return b;
}

hvtest::Bytes AuthenticateBlock(const std::string& password) {
    hvtest::Bytes b(88, 0);
    // The password sits where PasswordBlock puts it; here the last 20 of the 88 bytes stay zero.
    std::memcpy(b.data() + 24, password.data(), std::min<size_t>(password.size(), 44));
    return b;
}

hvtest::Bytes StoredPassword(const std::string& password) {
    const hvtest::Bytes block = PasswordBlock(password);
    return hvtest::Bytes(block.begin() + 24, block.end());
}

void MakeDefaultHv470Image() {
    GetAppData()->ModelKind = MODEL_KIND_HV470;
    InitMixerData(MODEL_KIND_HV470, 1);
    std::memcpy(GetAppData2(), GetDefaultDataArea(), MIXER_DATA_AREA_SIZE);
}

namespace {

// A record as it travels: its bytes, the CRC big-endian.
template <class Record>
hvtest::Bytes ToWire(const Record& r) {
    hvtest::Bytes b(reinterpret_cast<const BYTE*>(&r), reinterpret_cast<const BYTE*>(&r) + sizeof r);
    // Relies on the CRC being the record's last four bytes: 78 56 34 12 becomes 12 34 56 78. The
    // other fields keep the byte order they have in memory.
    std::reverse(b.end() - 4, b.end());
    return b;
}

}  // namespace

void KeepConsoleEntry(THvMixerComm& engine, const hvtest::WireParamEntry& entry) {
    if (entry.kind != 1) return;
    hvtest::Bytes value = entry.value;
    // A level byte of 64 (hex) becomes 64 00, the same number in 16 bits. The work is done on a
    // copy, so the entry itself stays as received.
    if (entry.id == PARAM_FADER_LEVEL && value.size() == 1) value.push_back(0);
    engine.ApplyParamNotify(entry.id, entry.key1, entry.key2, entry.key3, entry.key4, static_cast<DWORD>(value.size()),
                            value.data());
}

MixerMemory BuildMixerMemory() {
    // One scope spans the building of all 34 records: system, current and 32 patterns.
    TDataCriticalSection scope(false);
    MixerMemory m;
    auto sys = std::make_unique<SYSDATA_PACKET_HV470>();
    BuildSysDataPacket(sys.get());
    m.sys = ToWire(*sys);
    auto cur = std::make_unique<CURDATA_PACKET_HV470>();
    BuildCurDataPacket(cur.get());
    m.cur = ToWire(*cur);
    auto pat = std::make_unique<PATTERN_PACKET_HV470>();
    for (int n = 0; n < 32; ++n) {
        BuildPatternPacket(n, pat.get());
        // ToWire copies the bytes out, so the one packet buffer can be filled again for the next
        // pattern.
        m.patterns[n] = ToWire(*pat);
    }
    return m;
}

void LoadMixerMemory(hvtest::FakeMixer& mixer, const MixerMemory& memory) {
    mixer.SetSystemRecord(memory.sys);
    mixer.SetCurrentRecord(memory.cur);
    for (int n = 0; n < 32; ++n) mixer.SetPatternRecord(n, memory.patterns[n]);
}

void LinkTest::SetUp() {
    AllocGlobalData();
    EventLogLines::Instance().Start();
    mixer = std::make_unique<hvtest::FakeMixer>();
}

void LinkTest::TearDown() {
    // The link goes first, while the mixer and the recorders its callbacks write to still exist.
    // The global data is freed last, after the queued calls have run.
    link.reset();
    mixer.reset();
    hvtest::Pump(0);  // run what the link queued to the main thread
    FreeGlobalData();
}

void LinkTest::Connect(const THvCommSettings& settings) {
    link = std::make_unique<THvMixerComm>(settings);
    link->LocalIPAddr = 0x7F000001;  // bind to loopback
    // Attached before connecting, so that the lines of the connect itself are collected too.
    commLog.Attach(*link);
    link->OnMixerDisconnect = [this] { ++disconnects; };
    ASSERT_EQ(link->Connect(hvtest::FakeMixer::kConnectAddress, mixer->Port()), 0);
    // A TCP connect can succeed before the other side has accepted it, so the mixer's own count is
    // awaited as well.
    ASSERT_TRUE(mixer->WaitFor([&] { return mixer->Connections() >= 1; }));
}

bool LinkTest::WaitTornDown(int timeoutMs) {
    // The teardown runs from the main thread's queue, so waiting without pumping would never see
    // it finish.
    return hvtest::PumpUntil([&] { return !link->IsTcpOpen() && link->Sender.load() == nullptr; }, timeoutMs);
}

void LinkTest::RecordEvents() {
    link->OnConnectResult = [this](GE_MIXER_CONN_EVENT_TYPE e) { loginEvents.Add(e); };
    link->OnModeStart = [this](USHORT mode, USHORT option, BOOL other) {
        // Mode 3 with option 2 gives 0x00030002, and 0x80030002 when another PC started it.
        modeStarts.Add(DWORD{mode} << 16 | option | (other ? 0x80000000u : 0u));
    };
    link->OnModeStop = [this](USHORT mode, USHORT option) { modeStops.Add(DWORD{mode} << 16 | option); };
}

void LinkTest::ConnectAndLogIn(const THvCommSettings& settings, const std::string& password) {
    mixer->SetPassword(StoredPassword(password));
    Connect(settings);
    // The recorders must be in place before the request goes out, or a quick answer could be
    // missed.
    RecordEvents();
    ASSERT_EQ(link->SendConnectReq(), 0u);
    // The password is sent only after the mixer has asked for it.
    ASSERT_TRUE(loginEvents.WaitFor(GE_MIXER_CONN_EVENT_PASSWORD_REQUEST));
    const hvtest::Bytes block = AuthenticateBlock(password);
    ASSERT_EQ(link->SendAuthenticateReq(block.data()), 0u);
    ASSERT_TRUE(loginEvents.WaitFor(GE_MIXER_CONN_EVENT_AUTHENTICATE_OK));
}

bool LinkTest::SendDatagram(const hvtest::Bytes& wire, const std::string& from) {
    // The port is asked of the link, because a UdpPort of 0 in the settings lets the system choose
    // one.
    return mixer->SendUdp(link->UdpLocalPort(), wire, from);
}

}  // namespace commtest
