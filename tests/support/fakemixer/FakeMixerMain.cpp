// fake_mixer: one mixer on this machine, to try the console's online mode
// without hardware.
//
//   fake_mixer [--model ZQ-HV470|ZQ-HV470VOK|ZQ-HV680|ZQ-HV180]
//              [--password TEXT] [--port N] [--device-port N] [--name TEXT]
//              [--graphic-eq CH]... [--meters HZ] [--custom-layers] [--aec-card]
//              [--param-times]
//
// It answers the device search on UDP --device-port (default 10670, every
// local address, so the console's broadcast reaches it) as one device of the
// model at 127.0.0.1, and serves the mixer on TCP 127.0.0.1:--port (default
// 5000). A port of 0 lets the system pick; the first line it prints names
// both ports. The older models (ZQ-HV680, ZQ-HV180) answer the search as
// their family does, with no port in the answer: the console then connects
// to the default port 5000. Without --password the mixer has none yet and
// takes the first one the console sets; with it, the console has to log in
// with that password. Its memory is the default image with named input
// channels ("Mic1" ...) at distinct fader levels, served in the link's
// synchronisation records, which are the HV470's for every model: the
// older family has no records of its own on the wire. Each --graphic-eq
// names a MATRIX (console channel 67-82) whose EQ works as a graphic EQ.
// With --custom-layers its custom layers 1 and 2 hold 16 channels each
// (inputs, buses and matrices), named "LAYER1" and "LAYER2" (whether a layer
// is on is the console's own setting). With --aec-card its expansion slot
// holds the AEC card: AEC n works on INPUT n (1-8), AEC 1-4 cancel against
// AEC REF1, fed by BUS 1, and AEC 5-8 against AEC REF2, fed by BUS 2; without
// it the slot is empty and every AEC unit unassigned.
//
// Once the console starts the level meters, it distributes them --meters
// times a second (default 0: never) as datagrams to the console's UDP port
// 62002, every channel's level and every AEC unit's four meters moving, until
// the console stops them or the connection ends.
//
// Lines on standard input drive it:
//   fader CH LEVEL   sets console channel CH's fader (0..255) and sends the
//                    notice another console's move would send
//   flood RATE SECONDS
//                    sends RATE fader notices a second for SECONDS, in turn
//                    over INPUT 1-32, BUS and MATRIX, each at its time (the
//                    console may hold the connection back; the flood then
//                    waits and catches up), and reports what it sent, how
//                    far the console held it back and the keep-alives the
//                    console asked meanwhile; the last level of each channel
//                    stays in its memory
//   meters HZ        distributes the meters HZ times a second from now on
//                    (0 stops them)
//   drop             closes the console's connection
//   quit             ends the program (so do SIGINT and SIGTERM; the end of
//                    the input does not, so it can run in the background)
// It reports what happens on standard output, one line each, among them
// every parameter change the console sends, one line per entry:
//   param 0x040A0000 ch 2 value 180
// (id, console channel, value; "kind K column C" for an entry that names no
// channel); with --param-times each parameter-change packet's lines are
// followed by one more, the time its last bytes were read off the connection
// on CLOCK_MONOTONIC in nanoseconds (the clock another program on this
// machine reads with clock_gettime), so that it can time an edit from its
// own action to the mixer:
//   param change taken at 81234567890123 ns
// And each mode change and whole record the console sends:
//   mode change 9 option 0
//   record 0x1020
// It keeps each change in its memory, so that the next synchronisation,
// also after a reconnection, sends the new value.
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Applydata.h"
#include "Chnumber.h"
#include "Chtopology.h"
#include "FakeDevices.h"
#include "FakeMixer.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Hvcrypt.h"
#include "Hvmixercomm.h"
#include "LinkTestSupport.h"
#include "Paramid.h"
#include "Setdata.h"
#include "Setdataengine.h"
#include "ViewImage.h"

namespace {

using hvtest::Bytes;
using hvtest::FakeMixer;
using hvtest::FakePacket;
using hvtest::WireCommonBody;
using hvtest::WirePacket;

struct Options {
    std::string model = "ZQ-HV470";
    std::optional<std::string> password;
    int port = 5000;
    int devicePort = 10670;
    std::string name = "FAKE HV470";
    std::vector<int> graphicEq;  // MATRIX console channels
    int meterRate = 0;
    bool customLayers = false;
    bool aecCard = false;
    bool paramTimes = false;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: fake_mixer [--model ZQ-HV470|ZQ-HV470VOK|ZQ-HV680|ZQ-HV180] [--password TEXT]\n"
                 "                  [--port N] [--device-port N] [--name TEXT] [--graphic-eq CH]...\n"
                 "                  [--meters HZ] [--custom-layers] [--aec-card] [--param-times]\n");
}

// The model kind of a model name the fake plays; 0 for another.
BYTE ModelKindOf(const std::string& model) {
    if (model == "ZQ-HV470" || model == "ZQ-HV470VOK") return MODEL_KIND_HV470;
    if (model == "ZQ-HV680") return MODEL_KIND_HV680;
    if (model == "ZQ-HV180") return MODEL_KIND_HV180;
    return 0;
}

// A decimal number 0..65535 (a port, a channel).
bool ParseUnsigned(const char* text, int* value) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < 0 || v > 65535) return false;
    *value = static_cast<int>(v);
    return true;
}

bool ParseRate(const char* text, int* rate) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < 0 || v > 1000) return false;
    *rate = static_cast<int>(v);
    return true;
}

bool ParseOptions(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--custom-layers") {
            o->customLayers = true;
            continue;
        }
        if (a == "--aec-card") {
            o->aecCard = true;
            continue;
        }
        if (a == "--param-times") {
            o->paramTimes = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        if (a == "--model") {
            o->model = v;
            if (ModelKindOf(o->model) == 0) return false;
        } else if (a == "--password") {
            if (!*v || std::strlen(v) > 32) return false;
            o->password = v;
        } else if (a == "--port") {
            if (!ParseUnsigned(v, &o->port)) return false;
        } else if (a == "--device-port") {
            if (!ParseUnsigned(v, &o->devicePort)) return false;
        } else if (a == "--name") {
            o->name = v;
        } else if (a == "--graphic-eq") {
            int ch = 0;
            if (!ParseUnsigned(v, &ch) || ch < 67 || ch > 82) return false;
            o->graphicEq.push_back(ch);
        } else if (a == "--meters") {
            if (!ParseRate(v, &o->meterRate)) return false;
        } else {
            return false;
        }
    }
    return true;
}

void Say(const std::string& line) {
    static std::mutex m;
    std::lock_guard<std::mutex> lock(m);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The mixer's side of the login, with the real password material: the
// first-password and change blocks carry the password enciphered with the
// program's password key and a CRC-32 over bytes 24..63 taken over the plain
// buffer; the authentication block carries the SHA-256 text of the plain
// 32-byte buffer, ":" and the connect challenge.
class Login {
public:
    explicit Login(const std::optional<std::string>& password) {
        if (password) {
            has_ = true;
            std::memcpy(plain_.data(), password->data(), password->size());
        }
        std::random_device rd;
        for (auto& b : session_) b = static_cast<std::uint8_t>(rd());
        for (auto& b : challenge_) b = static_cast<std::uint8_t>(rd());
    }
    bool HasPassword() const { return has_; }
    const std::uint8_t (&Challenge() const)[8] { return challenge_; }
    const std::uint8_t (&Session() const)[32] { return session_; }

    // Reads a 68-byte password block; false when its CRC does not match.
    static bool ReadPasswordBlock(const FakePacket& p, std::array<std::uint8_t, 32>* plain) {
        if (p.bodyLength < 68) return false;
        std::uint8_t buffer[40];
        std::memcpy(buffer, p.Body() + 24, 8);
        if (AesDecrypt(p.Body() + 32, 32, buffer + 8, nullptr, 32) != 32) return false;
        if (Crc32(buffer, 40) != hvtest::GetBE32(p.Body() + 64)) return false;
        std::memcpy(plain->data(), buffer + 8, 32);
        return true;
    }

    bool Answer(const FakePacket& p, FakeMixer& mixer) {
        switch (p.cmd) {
            case 0x4021: {
                std::array<std::uint8_t, 32> plain{};
                const bool ok = !has_ && ReadPasswordBlock(p, &plain);
                if (ok) {
                    plain_ = plain;
                    has_ = true;
                    mixer.SetPassword(Bytes(44, 1));  // the fake's own flag: a password is set
                    Say("first password set");
                } else {
                    Say("first password refused");
                }
                mixer.SendPacket(0x4022, p.transno, WireCommonBody(0, 0, 0, ok ? 0 : 0xFF));
                return true;
            }
            case 0x4031: {
                bool ok = false;
                if (has_ && p.bodyLength >= 88) {
                    std::uint8_t input[41];
                    std::memcpy(input, plain_.data(), 32);
                    input[32] = ':';
                    std::memcpy(input + 33, challenge_, 8);
                    char hex[64];
                    Sha256Hex(input, sizeof input, hex);
                    ok = std::memcmp(hex, p.Body() + 24, 64) == 0;
                }
                Say(ok ? "logged in" : "login refused");
                std::uint8_t session[32] = {};
                if (ok) std::memcpy(session, session_, 32);
                mixer.Send(WirePacket(0x4032, p.transno, WireCommonBody(0, 0, 0, ok ? 0 : 1), session));
                return true;
            }
            case 0x4041: {
                std::array<std::uint8_t, 32> plain{};
                const bool ok = has_ && ReadPasswordBlock(p, &plain);
                if (ok) plain_ = plain;
                Say(ok ? "password changed" : "password change refused");
                mixer.SendPacket(0x4042, p.transno, WireCommonBody(0, 0, 0, ok ? 0 : 1));
                return true;
            }
            default: return false;
        }
    }

private:
    bool has_ = false;
    std::array<std::uint8_t, 32> plain_{};
    std::uint8_t session_[32] = {};
    std::uint8_t challenge_[8] = {};
};

// The mixer's memory is the fake mixer's records; the data image of this
// process is where a change is worked in. Both change only under this lock.
std::mutex g_memory;

// A wire record (its CRC big-endian at the end) in the order the record
// appliers read, the link's conversion done.
Bytes FromWire(Bytes record) {
    if (record.size() >= 4) std::reverse(record.end() - 4, record.end());
    return record;
}

// The data image takes the system and current records the mixer holds now
// (also those the console sent whole), a change is worked in, and the
// records are built again from the image (under g_memory).
void ChangeMemory(FakeMixer& mixer, const std::function<void()>& change) {
    const Bytes sys = FromWire(mixer.SystemRecord());
    const Bytes cur = FromWire(mixer.CurrentRecord());
    ApplySysDataPacket(SETTER_WRITE | SETTER_PLAIN, sys.data(), sys.size());
    ApplyCurDataPacket(SETTER_WRITE | SETTER_PLAIN, cur.data(), cur.size());
    change();
    const commtest::MixerMemory memory = commtest::BuildMixerMemory();
    mixer.SetSystemRecord(memory.sys);
    mixer.SetCurrentRecord(memory.cur);
}

// The console channel a parameter entry's first key names; -1 for none.
int ChannelOfKey(std::uint16_t kind, std::uint16_t column) {
    switch (kind) {
        case 1: return column < 48 ? column : -1;
        case 2: return column < 16 ? 48 + column : -1;
        case 3: return column < 16 ? 67 + column : -1;
        case 4: return 66;
        default: return -1;
    }
}

// "param 0x040A0000 ch 2 value 180": a value of up to four bytes as the
// number it holds (low byte first), a longer one as its bytes.
std::string ParamLine(const hvtest::WireParamEntry& e) {
    char head[64];
    std::snprintf(head, sizeof head, "param 0x%08X ", static_cast<unsigned>(e.id));
    std::string line = head;
    const int ch = ChannelOfKey(e.key1, e.key2);
    line +=
        ch >= 0 ? "ch " + std::to_string(ch) : "kind " + std::to_string(e.key1) + " column " + std::to_string(e.key2);
    if (e.kind != 1) {
        char bits[48];
        std::snprintf(bits, sizeof bits, " bits 0x%08X 0x%08X", static_cast<unsigned>(e.bits[0]),
                      static_cast<unsigned>(e.bits[1]));
        return line + bits;
    }
    if (e.value.size() <= 4) {
        std::uint32_t v = 0;
        for (size_t i = 0; i < e.value.size(); ++i) v |= static_cast<std::uint32_t>(e.value[i]) << (8 * i);
        return line + " value " + std::to_string(v);
    }
    line += " value";
    for (std::uint8_t b : e.value) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02X", b);
        line += hex;
    }
    return line;
}

// "param change taken at T ns": when the packet's last bytes were read, on
// CLOCK_MONOTONIC (libstdc++'s steady clock on Linux reads that clock).
std::string TakenLine(const FakePacket& p) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(p.arrived.time_since_epoch()).count();
    return "param change taken at " + std::to_string(ns) + " ns";
}

// A parameter change of the console: each entry is told and kept in the
// memory, as the mixer applies it (the notice path: the value stored as
// sent, no groups followed); with `times`, the time it was taken after its
// entries.
void TakeParamChange(const FakePacket& p, FakeMixer& mixer, THvMixerComm& engine, bool times) {
    const auto entries = p.ParamEntries();
    if (!entries) {
        Say("param: a parameter body whose entries do not fill it; nothing kept");
        return;
    }
    std::lock_guard<std::mutex> lock(g_memory);
    ChangeMemory(mixer, [&] {
        for (const hvtest::WireParamEntry& e : *entries) {
            Say(ParamLine(e));
            commtest::KeepConsoleEntry(engine, e);
        }
    });
    if (times) Say(TakenLine(p));
}

// The default image with named inputs at distinct fader levels and the
// graphic EQs asked for, as the fake mixer's memory. The synchronisation's
// records are the HV470's for every model (the older family has none of its
// own on the wire), so the memory of every model is the one they carry: the
// HV470 block of the defaults, worked on by the HV470 setters and appliers.
// A channel name holds five characters.
void LoadMemory(FakeMixer& mixer, const std::vector<int>& graphicEq, bool customLayers) {
    AllocGlobalData();
    commtest::MakeDefaultHv470Image();
    for (int ch = 0; ch < 48; ++ch) {
        char name[16];
        std::snprintf(name, sizeof name, "Mic%d", ch + 1);
        SetChName(SETTER_WRITE, ch, name);
        SetFader(SETTER_WRITE, 0, GetDspCh(ch), static_cast<WORD>(40 + 4 * ch));
    }
    for (int ch : graphicEq) GetCurDataHv470()->DspInfo[GetDspCh(ch)].Eq.EqMode = 1;
    if (customLayers) {
        GST_CMN_CURRENT_DATA_FMT_HV470& cur = *GetCurDataHv470();
        // Layer 1: eight inputs, four buses, four matrices; layer 2 the next ones.
        hvtest::SetCustomLayer470(0, {0, 1, 2, 3, 4, 5, 6, 7, 48, 49, 50, 51, 67, 68, 69, 70});
        hvtest::SetCustomLayer470(1, {8, 9, 10, 11, 12, 13, 14, 15, 52, 53, 54, 55, 71, 72, 73, 74});
        std::memset(cur.Console.CustomLayerName, 0, sizeof cur.Console.CustomLayerName);
        std::memcpy(cur.Console.CustomLayerName[0], "LAYER1", 6);
        std::memcpy(cur.Console.CustomLayerName[1], "LAYER2", 6);
    }
    commtest::LoadMixerMemory(mixer, commtest::BuildMixerMemory());
}

// The AEC card of --aec-card: AEC n on INPUT n, AEC 1-4 against AEC REF1 (BUS
// 1), AEC 5-8 against AEC REF2 (BUS 2).
hvtest::FakeMixer::AecCard AecCardOfOption() {
    hvtest::FakeMixer::AecCard card;
    for (std::uint8_t u = 0; u < 8; ++u) {
        card.unitCh[u] = u;
        card.unitRef[u] = u < 4 ? 0 : 1;
    }
    card.ref1Ch = 48;
    card.ref2Ch = 49;
    return card;
}

// The console's UDP port, where the mixer distributes its meters.
constexpr std::uint16_t kConsoleUdpPort = 62002;

// Distributes the meters while the console has them started, `rate` times
// a second, from a thread of its own.
class MeterStream {
public:
    explicit MeterStream(int rate) : rate_(rate) {
        thread_ = std::thread([this] { Run(); });
        thread_.detach();
    }
    void SetRate(int rate) {
        std::lock_guard<std::mutex> lock(m_);
        rate_ = rate;
        cv_.notify_all();
    }
    void SetStarted(bool started) {
        std::lock_guard<std::mutex> lock(m_);
        started_ = started;
        cv_.notify_all();
    }
    void SetMixer(FakeMixer* mixer) { mixer_ = mixer; }

private:
    void Run() {
        using Clock = std::chrono::steady_clock;
        unsigned n = 0;
        Clock::time_point next = Clock::now();
        std::unique_lock<std::mutex> lock(m_);
        for (;;) {
            cv_.wait(lock, [&] { return started_ && rate_ > 0 && mixer_; });
            const auto period = std::chrono::microseconds(1000000 / rate_);
            next = std::max(next + period, Clock::now());
            if (cv_.wait_until(lock, next, [&] { return !started_ || rate_ <= 0; })) continue;
            const Bytes packet = FakeMixer::MeterPacket(n++);
            lock.unlock();
            FakeMixer* mixer = mixer_.load();
            if (mixer->Connected()) mixer->SendUdp(kConsoleUdpPort, packet);
            lock.lock();
        }
    }
    std::mutex m_;
    std::condition_variable cv_;
    int rate_ = 0;
    bool started_ = false;
    std::atomic<FakeMixer*> mixer_{nullptr};
    std::thread thread_;
};

// The mode changes and whole records the console sends, one line each.
void TellRequest(const FakePacket& p) {
    char line[64];
    switch (p.cmd) {
        case 0x2011:
        case 0x2021:
            if (p.bodyLength < 24) return;
            std::snprintf(line, sizeof line, "mode change%s %u option %u", p.cmd == 0x2021 ? " end" : "",
                          unsigned{p.Identifier()}, unsigned{p.Option1()});
            break;
        case 0x1020:
        case 0x1040:
        case 0x1050: std::snprintf(line, sizeof line, "record 0x%04X", unsigned{p.cmd}); break;
        default: return;
    }
    Say(line);
}

// The channels whose fader a notice can name: INPUT 1-32, BUS and MATRIX
// (the TB/OSC key's level is the oscillator's, kept elsewhere).
std::vector<int> FaderChannels() {
    std::vector<int> channels;
    for (int ch = 0; ch < 86; ++ch)
        if (const int kind = ChKeyOfConsoleCh(ch).KeyKind; kind >= 1 && kind <= 3) channels.push_back(ch);
    return channels;
}

// Notice k of a flood: channel k mod n of the fader channels at level
// (k / n) mod 256, so the levels change every round.
hvtest::WireParamEntry FloodEntry(const std::vector<int>& channels, std::uint64_t k) {
    const int ch = channels[k % channels.size()];
    const ChKey key = ChKeyOfConsoleCh(ch);
    hvtest::WireParamEntry e;
    e.id = PARAM_FADER_LEVEL;
    e.key1 = static_cast<std::uint16_t>(key.KeyKind);
    e.key2 = static_cast<std::uint16_t>(key.Column);
    e.value = {static_cast<std::uint8_t>(k / channels.size() % 256), 0};
    return e;
}

void Flood(double rate, double seconds, FakeMixer& mixer) {
    const std::vector<int> channels = FaderChannels();
    const auto count = static_cast<std::uint64_t>(rate * seconds);
    const size_t before = mixer.ReceivedOf(0x2031).size();
    mixer.StartFlood(rate, count, [channels](std::uint64_t k) { return std::vector{FloodEntry(channels, k)}; });
    Say("flood started: " + std::to_string(count) + " notices at " + std::to_string(static_cast<long>(rate)) + "/s");
    std::thread([&mixer, channels, before] {
        while (!mixer.WaitFloodEnd(1000)) {}
        const FakeMixer::FloodState f = mixer.Flood();
        // The keep-alives asked during the flood; one asked again (the
        // same transaction number) found its answer late.
        const auto asked = mixer.ReceivedOf(0x2031);
        std::set<std::uint16_t> numbers;
        for (size_t i = before; i < asked.size(); ++i) numbers.insert(asked[i].transno);
        const size_t requests = asked.size() - before;
        {
            std::lock_guard<std::mutex> lock(g_memory);
            ChangeMemory(mixer, [&] {
                const std::uint64_t from = f.sent > channels.size() ? f.sent - channels.size() : 0;
                for (std::uint64_t k = from; k < f.sent; ++k) {
                    const hvtest::WireParamEntry e = FloodEntry(channels, k);
                    SetFader(SETTER_WRITE | SETTER_PARTNER, 0, GetDspCh(channels[k % channels.size()]), e.value[0]);
                }
            });
        }
        char line[256];
        std::snprintf(line, sizeof line,
                      "flood %s: %llu notices in %.1f s, held back at most %.0f ms, keep-alives %zu (asked again %zu)",
                      f.failed ? "broken off, connection gone" : "done", static_cast<unsigned long long>(f.sent),
                      f.seconds, f.maxBehindMs, requests, requests - numbers.size());
        Say(line);
    }).detach();
}

void Command(const std::string& line, FakeMixer& mixer, MeterStream& meters) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    if (verb.empty()) return;
    if (verb == "fader") {
        int ch = -1, level = -1;
        in >> ch >> level;
        const ChKey key = ChKeyOfConsoleCh(ch);
        if (!in || key.KeyKind == 0 || level < 0 || level > 255) {
            Say("fader: give a channel with a fader key (0-31, 48-63, 66, 67-82) and a level 0-255");
            return;
        }
        {
            std::lock_guard<std::mutex> lock(g_memory);
            ChangeMemory(mixer, [&] { SetFader(SETTER_WRITE, 0, GetDspCh(ch), static_cast<WORD>(level)); });
        }
        hvtest::WireParamEntry e;
        e.id = PARAM_FADER_LEVEL;
        e.key1 = static_cast<std::uint16_t>(key.KeyKind);
        e.key2 = static_cast<std::uint16_t>(key.Column);
        e.value = {static_cast<std::uint8_t>(level), 0};  // a 16-bit level, low byte first
        Say(mixer.SendNotice({e}) ? "fader notice sent" : "fader set; no console connected");
    } else if (verb == "flood") {
        double rate = 0, seconds = 0;
        in >> rate >> seconds;
        if (!in || rate < 1 || rate > 100000 || seconds < 1 || seconds > 3600) {
            Say("flood: give a rate of 1-100000 notices a second and a length of 1-3600 s");
            return;
        }
        Flood(rate, seconds, mixer);
    } else if (verb == "meters") {
        int rate = -1;
        in >> rate;
        if (!in || rate < 0 || rate > 1000) {
            Say("meters: give a rate of 0-1000 a second");
            return;
        }
        meters.SetRate(rate);
        Say("meters at " + std::to_string(rate) + " a second");
    } else if (verb == "drop") {
        mixer.CloseConnection();
        Say("connection dropped");
    } else if (verb == "quit") {
        ::kill(::getpid(), SIGTERM);
    } else {
        Say("commands: fader CH LEVEL | flood RATE SECONDS | meters HZ | drop | quit");
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        Usage();
        std::fprintf(stderr,
                     "input lines: fader CH LEVEL | flood RATE SECONDS | meters HZ | drop | quit\n"
                     "it prints each parameter change of the console (\"param ID ch N value V\") and keeps it\n"
                     "--param-times: after each parameter-change packet's lines, \"param change taken at T ns\",\n"
                     "  the time its bytes were read, on CLOCK_MONOTONIC\n");
        return 0;
    }
    if (!ParseOptions(argc, argv, &o)) {
        Usage();
        return 2;
    }
    // The worker threads leave the ending signals to the main thread.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);

    try {
        FakeMixer mixer(static_cast<std::uint16_t>(o.port));
        LoadMemory(mixer, o.graphicEq, o.customLayers);
        if (o.aecCard && !mixer.FitAecCard(AecCardOfOption())) throw std::runtime_error("the AEC card does not fit");
        MeterStream meters(o.meterRate);
        meters.SetMixer(&mixer);
        Login login(o.password);
        if (login.HasPassword()) mixer.SetPassword(Bytes(44, 1));
        mixer.SetChallenge(login.Challenge());
        mixer.SetSessionBlock(login.Session());
        std::mutex loginMutex;
        mixer.SetResponder([&](const FakePacket& p, FakeMixer& m) {
            std::lock_guard<std::mutex> lock(loginMutex);
            return login.Answer(p, m);
        });
        // The notice path of the console's own link object works a change into
        // the image; it is never connected.
        THvMixerComm engine;
        mixer.SetOnPacket([&](const FakePacket& p) {
            if (p.cmd == 0x1010) TakeParamChange(p, mixer, engine, o.paramTimes);
            else TellRequest(p);
            // A new connection has its meters started anew.
            if (p.cmd == 0x2081 || p.cmd == 0x2091 || p.cmd == 0x4011) meters.SetStarted(p.cmd == 0x2081);
        });

        hvtest::FakeDeviceNet devices(static_cast<std::uint16_t>(o.devicePort), true);
        hvtest::FakeDevice d;
        d.model = o.model;
        d.name = o.name;
        d.address = 0x7F000001;
        d.mask = 0xFF000000;
        d.gateway = 0x7F000001;
        d.port[0] = static_cast<std::uint8_t>(mixer.Port() >> 8);
        d.port[1] = static_cast<std::uint8_t>(mixer.Port());
        d.connectMode = 3;
        devices.Add(d);

        Say("fake_mixer ready: " + o.model + " \"" + o.name + "\" on 127.0.0.1:" + std::to_string(mixer.Port()) +
            ", device search on UDP " + std::to_string(devices.Port()) +
            (o.password ? ", password set" : ", no password yet"));

        std::thread reader([&] {
            std::string line;
            while (std::getline(std::cin, line)) Command(line, mixer, meters);
        });
        reader.detach();
        int signal = 0;
        sigwait(&ending, &signal);
        Say("fake_mixer ends");
        // The reader may be inside a command or blocked in a read: end here,
        // the system closes the sockets.
        std::_Exit(0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fake_mixer: %s\n", e.what());
        return 1;
    }
}
