// What the operator waits for, measured on the real program from outside:
// HV470GUI (the Release build) started on a virtual X display (Xvfb) with the
// X11 platform plugin, online against fake_mixer (a program of its own on
// loopback) or offline with new data, driven with synthetic input as an
// operator drives it, and measured by what another program can see:
//
// - the event loop's longest stall: the main window is pinged with the
//   window manager's ping every 10 to 20 ms (xsession::PingProbe), which Qt
//   answers from its event loop; the longest round trip from the operator's
//   action until the program is quiet again (every ping answered within
//   30 ms for half a second) is the longest time the window did not turn;
// - the processor time the program spent meanwhile, from the scheduler's
//   accounting in /proc: the whole program and its UI thread.
//
// Rows (each a benchmark of its own, counters in milliseconds or in percent
// of one core):
// - BM_FirstShow/<screen>: a fresh start of the program, online, then the
//   first show of one screen (BM_FirstShow/HV680/<screen> and .../HV180/...
//   against an older mixer), reached as the operator reaches it (a tab, a
//   tool bar button, a View menu item); "stall_ms" is the median over the
//   runs, "stall_min_ms" and "stall_max_ms" the shortest and the longest,
//   "cpu_ms" and "ui_cpu_ms" the medians; BM_FirstShow/CUSTOM1/meters20
//   with the fake mixer's meters at 20 Hz from the start, so the meter
//   cycles right after the layer's show count in its stall;
// - BM_FirstOpen/<window>: the first opening of a window from its menu
//   (keys, as the operator walks a menu) or by a click on the console (the
//   graphic EQ window from the single MATRIX view's GEQ switch, the
//   operation-log download from the project frame's button); a row named
//   after an older model (system_settings_HV680) starts online with that
//   model;
// - BM_FileOpen/<model>: offline with new data, File > Open of a data file
//   of that model (written by the data-file code), the Return in the file
//   dialog measured until the load has ended; .../HV470_after_HV680 and
//   ..._after_HV180 open an HV470 file after a file of the older model,
//   BM_FileOpen/HV470 one of the same family;
// - BM_Resident/<online|offline|floor>: the resident set once settled (no
//   change for two seconds) of the program online, offline with new data,
//   and of floor_empty_window (a plain Qt window of the main window's size);
// - BM_OnlineCost/<screen>/<idle|meters20>: one online start whose screens
//   are shown in turn; on each, ten seconds with nothing arriving and ten
//   seconds with the fake mixer's meters at 20 a second, the probe stopped
//   (its pings would cost the program too): "core_pct", "ui_core_pct";
// - BM_NoticeToScreen: online at rest, the fake mixer moves a fader: from
//   the line to fake_mixer to the fader's new picture on the screen;
// - BM_FloodCost/<rate>/program: online on INPUT, fake_mixer floods fader
//   notices at the rate (1,000 to 10,000 a second) over TCP: the program's
//   processor time, whole, of its UI thread and of its three busiest other
//   threads; BM_FloodCost/<rate>/floor, run just before it, the same of
//   floor_notice_worker (bench/floors/NoticeWorker.cpp), a plain TCP
//   receiver thread handing each notice to a worker thread, against a
//   fake_mixer of its own; the program's row also floods that floor in its
//   own seconds and reports it (floor_now_*);
// - BM_FaderDrag/program: online on INPUT (fake_mixer with --param-times),
//   the probe stopped, an operator's drag of INPUT 1's fader knob: the
//   button pressed on it, 90 moves of 3 pixels up and down (each changes the
//   level), each sent once the change before it has reached the mixer and
//   the sender's rest after it is over, then the release. Each move is timed
//   from just before its motion goes to the X server (XTest, flushed) until
//   fake_mixer read the parameter change it made, both on CLOCK_MONOTONIC:
//   "median_us", "p99_us", "max_us" over the moves of all runs; the
//   processor time over the drag by the changes fake_mixer took, of the UI
//   thread and the whole program ("ui_ms_per_change", "ms_per_change"), and
//   beside them what as long a rest just before costs ("ui_rest_ms_per_change",
//   "rest_ms_per_change"; the pauses between the moves are most of a
//   drag's length); BM_FaderDrag/floor, run just before it, the same drag
//   on floor_drag_slider (bench/floors/DragSlider.cpp), a plain Qt window
//   with one slider whose knob stands where INPUT 1's does, which repaints
//   it and sends each change as a small TCP packet from its UI thread to a
//   receiver process of its own that stamps each arrival as fake_mixer does;
// - BM_LinkDrop: the fake mixer drops the connection: to the message on the
//   screen, and from its OK to the console offline;
// - floors, which run none of the project's code (floor_meter_window, a plain
//   Qt program with one window of the main window's size): the longest ping
//   round trip of a window that does nothing (what the machine's load alone
//   makes of a stall), its processor time idle, and with 96 level bars
//   repainted 20 times a second.
//
// The device search and the console's UDP port need a network of their own:
// the program runs itself again inside a network namespace with nothing but
// the loopback device (unshare -rn), where no packet leaves the machine and
// no other run's port is in the way. Pictures of each row's screen go to
// build-bench/bench-program-*.png (a drag's at its first turn, the knob
// moved). HV_PROGRAM_BENCH_RUNS sets the runs per
// row (default 3). HV_PROGRAM_BENCH_PROGRAM names the program measured
// (default the HV470GUI of this build), so the same rows measure another
// build of it (an older one, for figures before a change) or a script that
// starts perf on itself and execs the program; HV_PROGRAM_BENCH_PERF_CTL
// names the control fifo of such a perf, enabled over each measured
// stretch. fake_mixer and the floor stay this build's own.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <X11/keysym.h>

#include "Appcfg.h"
#include "BenchMain.h"
#include "Chnumber.h"
#include "DayFile.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Gsave.h"
#include "Hvcommon.h"
#include "Hvcrypt.h"
#include "Mixerdata.h"
#include "Setdata.h"
#include "SetterImage.h"
#include "XSession.h"

namespace {

using xsession::Window;

constexpr const char* kPassword = "bench470";
// The quiet that ends a measured stretch: every ping answered within this
// many milliseconds, for this long.
constexpr int kQuietPingMs = 30;
constexpr int kQuietForMs = 500;

long long Now() { return xsession::PingProbe::Now(); }
void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

int Runs() {
    const char* v = std::getenv("HV_PROGRAM_BENCH_RUNS");
    const int n = v ? std::atoi(v) : 3;
    return n > 0 ? n : 3;
}

// The program measured: HV_PROGRAM_BENCH_PROGRAM when set, else this build's.
const char* ProgramPath() {
    const char* v = std::getenv("HV_PROGRAM_BENCH_PROGRAM");
    return v && *v ? v : HV_PROGRAM;
}

xsession::Display* display = nullptr;

bool StartDisplay() {
    if (display) return true;
    display = new xsession::Display;
    hvbench::BeforeAppEnds([] {
        delete display;
        display = nullptr;
    });
    return display->Start(1920, 1080);
}

bool IsMain(const Window& w) { return w.geometry.width() > 1000; }
bool IsChoice(const Window& w) { return w.geometry.width() < 500 && w.geometry.height() < 300; }

// Points of the main window (its own coordinates, as laid out at 1600 x
// 940): the tab bar's tabs from the left, the tool bar's buttons.
QPoint Tab(int i) { return {61 + 98 * i, 65}; }
const QPoint kToolPatch(512, 33), kToolSend(544, 33), kToolSingle(578, 33), kToolMulti(611, 33), kToolMeter(643, 33);

// --- one start of the program ------------------------------------------------------------------

// Starts fake_mixer with `args` (its device search on a port the system
// picks); the TCP port it serves, or 0 with `why` when it does not start.
int StartFakeMixer(QProcess& mixer, const QStringList& args, std::string* why) {
    mixer.setProcessChannelMode(QProcess::SeparateChannels);
    mixer.start(HV_FAKE_MIXER, QStringList{"--device-port", "0"} + args);
    if (!mixer.waitForStarted(5000)) {
        *why = "fake_mixer does not start";
        return 0;
    }
    const QRegularExpression ready("on 127\\.0\\.0\\.1:(\\d+)");
    QString said;
    for (int i = 0; i < 200 && !ready.match(said).hasMatch(); ++i) {
        mixer.waitForReadyRead(50);
        said += QString::fromUtf8(mixer.readAllStandardOutput());
    }
    const auto m = ready.match(said);
    if (!m.hasMatch()) {
        *why = "fake_mixer is not ready";
        return 0;
    }
    return m.captured(1).toInt();
}

// Waits up to `timeoutMs` for a line of fake_mixer's that `pattern` finds;
// the match, or an invalid one. What it said before is read and dropped.
QRegularExpressionMatch MixerSays(QProcess& mixer, const QRegularExpression& pattern, int timeoutMs = 10000) {
    QString said;
    const long long end = Now() + timeoutMs;
    for (;;) {
        const QRegularExpressionMatch m = pattern.match(said);
        if (m.hasMatch() || Now() > end) return m;
        mixer.waitForReadyRead(50);
        said += QString::fromUtf8(mixer.readAllStandardOutput());
    }
}

// A line to fake_mixer, and its answer.
bool MixerLine(QProcess& mixer, const char* line, const char* answer) {
    mixer.write(line);
    return MixerSays(mixer, QRegularExpression(QRegularExpression::escape(answer))).hasMatch();
}

// `why` set to `text`; false.
bool Fail(std::string* why, const char* text) {
    *why = text;
    return false;
}

class Program {
public:
    ~Program() { Stop(); }

    // Online: fake_mixer on loopback playing `model` (1 HV680, 2 HV180, 3
    // HV470), registered as mixer 1 in the unit data file with its password
    // stored, and the automatic connection on, so the program connects, logs
    // in and synchronises by itself. An HV470's custom layers 1 and 2 are
    // on. The older family's mixers take the connection on the default port.
    // `mixerArgs` go to fake_mixer besides (a row's own memory content).
    bool StartOnline(std::string* why, BYTE model = MODEL_KIND_HV470, const QStringList& mixerArgs = {}) {
        if (!Prepare(why)) return false;
        const bool older = model != MODEL_KIND_HV470;
        const int port = StartFakeMixer(
            mixer_,
            QStringList{"--model", older ? (model == MODEL_KIND_HV680 ? "ZQ-HV680" : "ZQ-HV180") : "ZQ-HV470",
                        "--password", kPassword, "--port", older ? "5000" : "0", "--custom-layers"} +
                mixerArgs,
            why);
        if (port <= 0) return false;
        if (!WriteUnitData(port, model)) return Fail(why, "the unit data file cannot be written");
        WriteSettings(1);
        if (!Launch(why)) return false;
        // Online once the level meters are started (the end of the initial
        // synchronisation).
        const long long end = Now() + 60000;
        while (hvtest::DayFileLines(folder_).filter("11220301").isEmpty()) {
            if (Now() > end) return Fail(why, "the program did not come online");
            SleepMs(50);
        }
        // The line is written as the console view begins to show: the quiet
        // must come after it, or a row would begin inside that first show.
        return Settle(why, Now());
    }

    // Offline with new data, chosen in the start-up dialogs.
    bool StartOffline(std::string* why) {
        if (!Prepare(why)) return false;
        WriteSettings(0);
        if (!Launch(why)) return false;
        const Window choice = display->WaitForWindow(process_.Pid(), IsChoice, 20000);
        if (!choice.id) return Fail(why, "no start-up choice");
        display->Click(choice, xsession::kOfflineRadio.x(), xsession::kOfflineRadio.y());
        display->Click(choice, xsession::kChoiceOk.x(), xsession::kChoiceOk.y());
        const Window offline = display->WaitForWindow(
            process_.Pid(), [&](const Window& w) { return IsChoice(w) && w.id != choice.id; }, 10000);
        if (!offline.id) return Fail(why, "no offline choice");
        display->Click(offline, xsession::kChoiceOk.x(), xsession::kChoiceOk.y());
        const long long end = Now() + 10000;
        while (Others().size() > 0) {
            if (Now() > end) return Fail(why, "the offline choice does not close");
            SleepMs(50);
        }
        return Settle(why);
    }

    void Stop() {
        probe_.Stop();
        process_.Kill();
        if (mixer_.state() != QProcess::NotRunning) {
            mixer_.write("quit\n");
            if (!mixer_.waitForFinished(3000)) mixer_.kill();
        }
    }

    // A line to fake_mixer, and its answer.
    bool Mixer(const char* line, const char* answer) { return MixerLine(mixer_, line, answer); }
    QProcess& FakeMixerProcess() { return mixer_; }

    pid_t Pid() const { return process_.Pid(); }
    const Window& Main() const { return main_; }
    // The data folder, and the lines of the program's event log there.
    const QString& Folder() const { return folder_; }
    QStringList LogLines() const { return hvtest::DayFileLines(folder_); }
    xsession::PingProbe& Probe() { return probe_; }

    // The program's windows but the main one.
    std::vector<Window> Others() const {
        std::vector<Window> found;
        for (const Window& w : display->WindowsOf(process_.Pid()))
            if (w.id != main_.id) found.push_back(w);
        return found;
    }

    // Waits until the event loop is quiet: every ping answered within
    // kQuietPingMs for kQuietForMs, from `since` on at the earliest. The
    // start of that quiet, or -1 when it does not come by `timeoutMs`.
    long long WaitQuiet(int timeoutMs, long long since = 0) const {
        const long long end = Now() + timeoutMs;
        while (Now() < end) {
            if (Quiet(since)) return Now() - kQuietForMs;
            SleepMs(10);
        }
        return -1;
    }
    bool Quiet(long long since) const {
        const long long now = Now(), from = now - kQuietForMs;
        return from >= since && probe_.Answered(from, now) > 0 && probe_.Longest(from, now) <= kQuietPingMs;
    }

    void Save(const char* name) {
        display->Grab().save(QString(HV_BUILD_DIR) + "/bench-program-" + name + ".png", "PNG");
    }

private:
    bool Prepare(std::string* why) {
        if (!StartDisplay()) return Fail(why, "Xvfb cannot be started");
        if (!data_.isValid() || !runtime_.isValid()) return Fail(why, "no temporary folders");
        folder_ = data_.path() + "/Documents/Quellorix/ZQ-HV470";
        if (!QDir().mkpath(folder_)) return Fail(why, "no data folder");
        return true;
    }

    void WriteSettings(int autoConnect) {
        QFile f(folder_ + "/HV470GUI.ini");
        if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return;
        QTextStream(&f) << "[Utility]\nAutoConnect=" << autoConnect
                        << "\nDebugFlag=0\n[MainWnd]\nLeft=0\nTop=0\nWidth=1600\nHeight=940\nState=0\n";
    }

    // The PC's memory of mixer 1, as a first connection leaves it: the
    // mixer's model, address and port, and its password stored enciphered.
    // The image is the HV470 default, as the file holds only that family's
    // data: an older mixer's image is built anew at the connection.
    bool WriteUnitData(int port, BYTE model) {
        const QByteArray previous = qgetenv("PUBLIC");
        qputenv("PUBLIC", data_.path().toUtf8());
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        APP_CONFIG_DATA* cfg = GetAppData();
        MIXER_REGIST_INFO& e = cfg->MixerRegist;
        e.IpAddr[0] = 127;
        e.IpAddr[1] = 0;
        e.IpAddr[2] = 0;
        e.IpAddr[3] = 1;
        e.TcpPort = static_cast<DWORD>(port);
        e.RegistNo = 1;
        e.ModelKind = model;
        cfg->ConnectNo = 1;
        // Whether a custom layer is on is the PC's own setting, kept in its
        // memory of the mixer; the layers' channels come from the mixer.
        if (model == MODEL_KIND_HV470)
            GetCurDataHv470()->Console.CustomLayerOn[0] = GetCurDataHv470()->Console.CustomLayerOn[1] = 1;
        BYTE plain[32] = {}, cipher[32] = {};
        std::memcpy(plain, kPassword, std::strlen(kPassword));
        bool ok = AesEncrypt(plain, 32, cipher, nullptr, 32) == 32 && SetStoredPassword(SETTER_WRITE, cipher) == 0;
        ok = ok && SaveUnitData(cfg, GetAppData2(), 1) == 0;
        qputenv("PUBLIC", previous);
        return ok;
    }

    bool Launch(std::string* why) {
        if (!process_.Start(ProgramPath(),
                            {{"DISPLAY", display->Name()},
                             {"QT_QPA_PLATFORM", "xcb"},
                             {"PUBLIC", data_.path().toStdString()},
                             {"XDG_RUNTIME_DIR", runtime_.path().toStdString()}},
                            (data_.path() + "/stderr.txt").toStdString()))
            return Fail(why, "the program cannot be started");
        main_ = display->WaitForWindow(process_.Pid(), IsMain, 20000);
        if (!main_.id) return Fail(why, "no main window");
        if (!probe_.Start(display->Name(), main_.id, 10, 20)) return Fail(why, "the probe cannot start");
        return true;
    }

    bool Settle(std::string* why, long long since = 0) {
        if (WaitQuiet(20000, since) < 0) return Fail(why, "the program does not settle");
        return true;
    }

    QTemporaryDir data_;
    QTemporaryDir runtime_;  // private to the user, as a runtime folder must be
    QString folder_;
    xsession::Process process_;
    QProcess mixer_;
    Window main_;
    xsession::PingProbe probe_;
};

// --- measuring a stretch -------------------------------------------------------------------------

struct Stretch {
    int stallMs = -1;
    double cpuMs = 0, uiCpuMs = 0;
};

// A command to the control fifo of a perf record started disabled (-D -1)
// on the program, named by HV_PROGRAM_BENCH_PERF_CTL: the profile then holds
// the measured stretches only.
void PerfControl(const char* command) {
    const char* fifo = std::getenv("HV_PROGRAM_BENCH_PERF_CTL");
    if (!fifo || !*fifo) return;
    if (FILE* f = std::fopen(fifo, "w")) {
        std::fprintf(f, "%s\n", command);
        std::fclose(f);
    }
}

// Runs the operator's action, then waits until `done` holds and the event
// loop is quiet again. The stall is the longest ping round trip from just
// before the action to the end; the processor time is taken up to the start
// of the quiet (from samples every 10 ms, so the quiet half second, in which
// the program does next to nothing, is left out).
bool Measure(Program& p, const std::function<void()>& action, const std::function<bool()>& done, Stretch* out,
             std::string* why, int timeoutMs = 30000) {
    struct Sample {
        long long at;
        xsession::CpuTime used;
    };
    std::vector<Sample> samples;
    xsession::CpuMeter cpu;
    const long long t0 = Now();
    cpu.Start(p.Pid());
    PerfControl("enable");
    action();
    const long long end = Now() + timeoutMs;
    long long quiet = -1;
    while (Now() < end) {
        cpu.Sample();
        samples.push_back({Now(), cpu.Used()});
        if (done() && p.Quiet(t0)) {
            quiet = Now() - kQuietForMs;
            break;
        }
        SleepMs(10);
    }
    PerfControl("disable");
    if (quiet < 0) {
        *why = "the action did not end in quiet";
        return false;
    }
    out->stallMs = p.Probe().Longest(t0, Now());
    xsession::CpuTime used = samples.back().used;
    for (const Sample& s : samples)
        if (s.at >= quiet) {
            used = s.used;
            break;
        }
    out->cpuMs = static_cast<double>(used.process) / 1e6;
    out->uiCpuMs = static_cast<double>(used.main) / 1e6;
    return true;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs a row `Runs()` times, each on a fresh start, and reports its figures.
using RowSetUp = std::function<bool(Program&, std::string*)>;
using RowAction = std::function<bool(Program&, Stretch*, std::string*)>;

void RunRow(benchmark::State& state, bool online, const char* picture, const RowSetUp& setUp, const RowAction& act,
            BYTE model = MODEL_KIND_HV470, const QStringList& mixerArgs = {}) {
    std::vector<double> stalls, cpu, ui;
    for (auto _ : state) {
        Program p;
        std::string why;
        Stretch s;
        const bool ok = (online ? p.StartOnline(&why, model, mixerArgs) : p.StartOffline(&why)) &&
                        (!setUp || setUp(p, &why)) && act(p, &s, &why);
        if (!ok) {
            p.Save(picture);
            state.SkipWithError(why.c_str());
            return;
        }
        if (stalls.empty()) p.Save(picture);
        state.SetIterationTime(s.stallMs / 1000.0);
        stalls.push_back(s.stallMs);
        cpu.push_back(s.cpuMs);
        ui.push_back(s.uiCpuMs);
    }
    state.counters["stall_ms"] = Median(stalls);
    state.counters["stall_min_ms"] = stalls.empty() ? 0 : *std::min_element(stalls.begin(), stalls.end());
    state.counters["stall_max_ms"] = stalls.empty() ? 0 : *std::max_element(stalls.begin(), stalls.end());
    state.counters["cpu_ms"] = Median(cpu);
    state.counters["ui_cpu_ms"] = Median(ui);
}

// --- the operator's actions ------------------------------------------------------------------------

// A click on the main window that changes what it shows, then quiet.
bool ClickAndSettle(Program& p, QPoint at, std::string* why) {
    const QImage before = display->Grab(p.Main());
    const long long clicked = Now();
    display->Click(p.Main(), at.x(), at.y());
    const long long end = Now() + 10000;
    while (display->Grab(p.Main()) == before) {
        if (Now() > end) {
            *why = "a click changed nothing";
            return false;
        }
        SleepMs(50);
    }
    if (p.WaitQuiet(30000, clicked) < 0) {
        *why = "no quiet after a click";
        return false;
    }
    return true;
}

// The click that shows a screen, measured: the pointer rests on the button
// first, as the operator's does, and the screen must have changed.
RowAction ClickMeasured(QPoint at) {
    return [at](Program& p, Stretch* s, std::string* why) {
        display->Point(p.Main(), at.x(), at.y());
        if (p.WaitQuiet(10000, Now()) < 0) {
            *why = "no quiet with the pointer on the button";
            return false;
        }
        const QImage before = display->Grab(p.Main());
        if (!Measure(
                p, [&] { display->Click(p.Main(), at.x(), at.y()); }, [] { return true; }, s, why))
            return false;
        if (display->Grab(p.Main()) == before) {
            *why = "the click changed nothing";
            return false;
        }
        return true;
    };
}

// A small window of the program that was not there before: an open menu.
Window NewPopup(Program& p, const std::vector<unsigned long>& before, int timeoutMs) {
    return display->WaitForWindow(
        p.Pid(),
        [&](const Window& w) {
            return w.id != p.Main().id && std::find(before.begin(), before.end(), w.id) == before.end() &&
                   w.geometry.width() < 600;
        },
        timeoutMs);
}

std::vector<unsigned long> Ids(const std::vector<Window>& windows) {
    std::vector<unsigned long> ids;
    for (const Window& w : windows) ids.push_back(w.id);
    return ids;
}

// A step of a walk through a menu: a click on a title of the menu bar (at
// `title` of the main window), or a key (an X keysym) pressed in the menu
// open last.
struct Key {
    unsigned long sym;
    QPoint title = {};
};

// A click on a menu title opens its menu; a press that comes as the pointer
// first enters the window can go unseen, so the click is tried again while
// no menu shows.
void Press(Program& p, const Window& menu, const Key& k) {
    if (k.title.isNull()) return display->Key(menu, k.sym);
    display->Point(p.Main(), k.title.x(), k.title.y());
    const size_t before = p.Others().size();
    for (int attempt = 0; attempt < 3; ++attempt) {
        display->Click(p.Main(), k.title.x(), k.title.y());
        const long long end = Now() + 1500;
        while (Now() < end) {
            if (p.Others().size() > before) return;
            SleepMs(20);
        }
    }
}

// The operator's action, measured until a window that was not there before
// shows (at least 200 x 100, not a menu) and the loop is quiet.
bool MeasureOpening(Program& p, const std::function<void()>& action, Stretch* s, std::string* why) {
    const std::vector<unsigned long> before = Ids(p.Others());
    const auto isNew = [&](const Window& w) {
        return w.id != p.Main().id && std::find(before.begin(), before.end(), w.id) == before.end() &&
               w.geometry.width() >= 200 && w.geometry.height() >= 100;
    };
    const bool ok = Measure(
        p, action,
        [&] {
            for (const Window& w : display->WindowsOf(p.Pid()))
                if (isNew(w)) return true;
            return false;
        },
        s, why);
    if (!ok) *why = "the window did not open";
    return ok;
}

// Walks a menu by keys; the last key is the operator's choice, measured,
// and the row is done once a window that was not there before shows (a
// window of at least 200 x 100, not a menu) and the loop is quiet.
RowAction MenuWindow(std::vector<Key> keys) {
    return [keys](Program& p, Stretch* s, std::string* why) {
        Window target = p.Main();
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            const std::vector<unsigned long> before = Ids(p.Others());
            Press(p, target, keys[i]);
            const Window popup = NewPopup(p, before, 3000);
            if (popup.id) target = popup;
        }
        const Key last = keys.back();
        return MeasureOpening(
            p, [&] { Press(p, target, last); }, s, why);
    };
}

// A click on the main window that opens a window, measured as a menu's
// choice is; the pointer rests on the place first.
RowAction ClickOpens(QPoint at) {
    return [at](Program& p, Stretch* s, std::string* why) {
        display->Point(p.Main(), at.x(), at.y());
        if (p.WaitQuiet(10000, Now()) < 0) {
            *why = "no quiet with the pointer on the button";
            return false;
        }
        return MeasureOpening(
            p, [&] { display->Click(p.Main(), at.x(), at.y()); }, s, why);
    };
}

// The menus' titles on the bar.
const Key kFile{0, {41, 8}}, kEdit{0, {108, 8}}, kView{0, {164, 8}}, kPattern{0, {305, 8}}, kTool{0, {379, 8}},
    kHelp{0, {447, 8}};
const Key kDown{XK_Down}, kUp{XK_Up}, kReturn{XK_Return};

// --- the rows ----------------------------------------------------------------------------------------

struct ScreenRow {
    const char* name;
    RowSetUp setUp;  // what comes before, not measured; may be empty
    RowAction act;
    QStringList mixerArgs = {};  // the fake mixer's own options for the row
};

RowSetUp Clicks(std::vector<QPoint> points) {
    return [points](Program& p, std::string* why) {
        for (const QPoint& at : points)
            if (!ClickAndSettle(p, at, why)) return false;
        return true;
    };
}

// The View menu's AEC item (its mnemonic A), measured.
RowAction ViewAec() {
    return [](Program& p, Stretch* s, std::string* why) {
        const std::vector<unsigned long> before = Ids(p.Others());
        Press(p, p.Main(), kView);
        const Window menu = NewPopup(p, before, 3000);
        if (!menu.id) {
            *why = "the View menu does not open";
            return false;
        }
        return Measure(
            p, [&] { display->Key(menu, XK_a); }, [] { return true; }, s, why);
    };
}

const std::vector<ScreenRow>& ScreenRows() {
    static const std::vector<ScreenRow> rows = {
        {"BUS", nullptr, ClickMeasured(Tab(1))},
        {"MATRIX", nullptr, ClickMeasured(Tab(2))},
        {"CUSTOM1", nullptr, ClickMeasured(Tab(3))},
        {"CUSTOM2", nullptr, ClickMeasured(Tab(4))},
        // The meters running as the layer first shows: the meter cycles
        // that follow give levels to the lenders' strips not yet made.
        {"CUSTOM1/meters20", nullptr, ClickMeasured(Tab(3)), {"--meters", "20"}},
        {"single_INPUT", nullptr, ClickMeasured(kToolSingle)},
        {"single_BUS", Clicks({Tab(1)}), ClickMeasured(kToolSingle)},
        {"single_MATRIX", Clicks({Tab(2)}), ClickMeasured(kToolSingle)},
        {"single_CUSTOM1", Clicks({Tab(3)}), ClickMeasured(kToolSingle)},
        {"METER", nullptr, ClickMeasured(kToolMeter)},
        {"AEC", nullptr, ViewAec()},
        {"IN_PATCH", nullptr, ClickMeasured(kToolPatch)},
        {"OUT_PATCH", Clicks({kToolPatch}), ClickMeasured(Tab(1))},
        {"SEND_BUS", nullptr, ClickMeasured(kToolSend)},
        {"SEND_MATRIX", Clicks({kToolSend}), ClickMeasured(Tab(1))},
    };
    return rows;
}

// The HV680's screens: the same tabs and single view button; no meter, AEC,
// patch or send screens, and its custom layer tab stays off (the fake
// mixer serves the older family no layer).
const std::vector<ScreenRow>& Hv680ScreenRows() {
    static const std::vector<ScreenRow> rows = {
        {"BUS", nullptr, ClickMeasured(Tab(1))},
        {"MATRIX", nullptr, ClickMeasured(Tab(2))},
        {"single_INPUT", nullptr, ClickMeasured(kToolSingle)},
        {"single_BUS", Clicks({Tab(1)}), ClickMeasured(kToolSingle)},
        {"single_MATRIX", Clicks({Tab(2)}), ClickMeasured(kToolSingle)},
    };
    return rows;
}

// The HV180's console is one page, without tabs: its single view.
const std::vector<ScreenRow>& Hv180ScreenRows() {
    static const std::vector<ScreenRow> rows = {{"single_INPUT", nullptr, ClickMeasured(kToolSingle)}};
    return rows;
}

struct WindowRow {
    const char* name;
    bool online;
    std::vector<Key> keys;
    BYTE model = MODEL_KIND_HV470;  // online against a mixer of this model
};

// The windows the menus open, each walked to by its menu's mnemonic letters
// (Down and Return where an item has none).
const std::vector<WindowRow>& WindowRows() {
    static const std::vector<WindowRow> rows = {
        {"system_settings", true, {kTool, {XK_l}}},
        {"mixer_selection", true, {kTool, {XK_d}, kReturn}},
        {"unit_registration", true, {kTool, {XK_d}, kDown, kReturn}},
        {"external_devices", true, {kTool, {XK_d}, kDown, kDown, kReturn}},
        {"program_list", true, {kTool, {XK_a}}},
        // The last item, which has no letter: Up from the first item.
        {"firmware_update", true, {kTool, kUp, kReturn}},
        {"adapter_choice", false, {kTool, {XK_n}}},
        {"data_clear", true, {kEdit, {XK_l}}},
        {"pattern_read", true, {kPattern, {XK_r}}},
        {"pattern_write", true, {kPattern, {XK_w}}},
        {"pattern_export", true, {kFile, {XK_e}, kReturn}},
        {"pattern_import", true, {kFile, {XK_i}, kReturn}},
        {"file_open", false, {kFile, {XK_o}}},
        {"file_save_as", false, {kFile, {XK_a}}},
        {"version", true, {kHelp, {XK_a}}},
        // The older family's settings window: the Tool menu's second item.
        {"system_settings_HV680", true, {kTool, kDown, kDown, kReturn}, MODEL_KIND_HV680},
        {"system_settings_HV180", true, {kTool, kDown, kDown, kReturn}, MODEL_KIND_HV180},
    };
    return rows;
}

// The windows a click on the console opens, after the clicks that lead
// there: the graphic EQ window from the single MATRIX view's GEQ switch (the
// fake mixer gives MATRIX 1 a graphic EQ), the operation-log download from
// the Download button of the project frame beside the MATRIX view.
struct ClickWindowRow {
    const char* name;
    std::vector<QPoint> leadingClicks;
    QPoint at;
    QStringList mixerArgs;
};

// Places on the main window, read off its pictures at 1600 x 940.
const QPoint kGeqSwitch(724, 415), kLogDownload(861, 564);

const std::vector<ClickWindowRow>& ClickWindowRows() {
    static const std::vector<ClickWindowRow> rows = {
        {"graphic_eq", {Tab(2), kToolSingle}, kGeqSwitch, {"--graphic-eq", QString::number(Hv470Ch::Matrix.First)}},
        {"log_download", {Tab(2)}, kLogDownload, {}},
    };
    return rows;
}

// --- opening a data file ------------------------------------------------------------------------

// The data file `name`.vmx in the program's data folder, written by the
// program's own data-file code from an image of this process (the HV470
// default) under the model kind `model`: a file of an older model keeps the
// same block, and the program builds that model's image anew as it loads it.
bool WriteDataFile(Program& p, const char* name, BYTE model) {
    hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
    // The HV470 stays open here (a file is written only then); the file
    // names the model.
    auto cfg = std::make_unique<APP_CONFIG_DATA>(*GetAppData());
    cfg->ModelKind = model;
    cfg->ConnectNo = 1;
    return SaveMixerFile(p.Folder(), name, cfg.get(), GetAppData2()) == 0;
}

// File > Open as the operator opens a file: the File menu, its Open item,
// the file's name typed into the file dialog; the Return that loads it is
// measured, until the load has ended and the loop is quiet.
bool OpenDataFile(Program& p, const char* name, Stretch* s, std::string* why) {
    const std::vector<unsigned long> before = Ids(p.Others());
    Press(p, p.Main(), kFile);
    const Window menu = NewPopup(p, before, 3000);
    if (!menu.id) {
        *why = "the File menu does not open";
        return false;
    }
    Stretch opening;
    if (!MeasureOpening(
            p, [&] { display->Key(menu, XK_o); }, &opening, why)) {
        *why = "the file dialog does not open";
        return false;
    }
    Window dialog;
    for (const Window& w : p.Others())
        if (std::find(before.begin(), before.end(), w.id) == before.end() && w.geometry.width() >= 200) dialog = w;
    if (!dialog.id) {
        *why = "no file dialog";
        return false;
    }
    display->Type(dialog, (p.Folder() + "/" + name + ".vmx").toStdString());
    if (p.WaitQuiet(10000, Now()) < 0) {
        *why = "no quiet with the name typed";
        return false;
    }
    const auto loads = [&] { return p.LogLines().filter(" 11150103 ").size(); };
    const qsizetype loaded = loads();
    if (!Measure(
            p, [&] { display->Key(dialog, XK_Return); }, [&] { return loads() > loaded && p.Others().empty(); }, s,
            why)) {
        *why = "the file does not load";
        return false;
    }
    return true;
}

struct FileOpenRow {
    const char* name;
    BYTE before;  // the model of a file opened first, not measured (0: none)
    BYTE model;   // the model of the file opened, measured
};

// Offline with new data (an HV470's): a file of each older model, back to
// an HV470 file from each, and an HV470 file again (the same family).
const std::vector<FileOpenRow>& FileOpenRows() {
    static const std::vector<FileOpenRow> rows = {
        {"HV680", 0, MODEL_KIND_HV680},
        {"HV180", 0, MODEL_KIND_HV180},
        {"HV470_after_HV680", MODEL_KIND_HV680, MODEL_KIND_HV470},
        {"HV470_after_HV180", MODEL_KIND_HV180, MODEL_KIND_HV470},
        {"HV470", 0, MODEL_KIND_HV470},
    };
    return rows;
}

RowSetUp FileOpenSetUp(const FileOpenRow& r) {
    return [r](Program& p, std::string* why) {
        if (!WriteDataFile(p, "measured", r.model) || (r.before && !WriteDataFile(p, "first", r.before))) {
            *why = "a data file cannot be written";
            return false;
        }
        Stretch unmeasured;
        return !r.before || OpenDataFile(p, "first", &unmeasured, why);
    };
}

// --- online costs ---------------------------------------------------------------------------------

// One online start shared by the cost rows, which show its screens in turn.
Program* costSession = nullptr;
int costScreen = -1;

struct CostScreen {
    const char* name;
    std::vector<QPoint> clicks;  // from INPUT
};

const std::vector<CostScreen>& CostScreens() {
    static const std::vector<CostScreen> screens = {
        {"INPUT", {}},           {"BUS", {Tab(1)}}, {"CUSTOM1", {Tab(3)}}, {"single_INPUT", {Tab(0), kToolSingle}},
        {"METER", {kToolMeter}},
    };
    return screens;
}

// An online start kept in `session` for the rows that share it, made by the
// first of them and freed before the application ends.
bool SharedOnline(Program*& session, std::string* why) {
    if (!session) {
        session = new Program;
        hvbench::BeforeAppEnds([&session] {
            delete session;
            session = nullptr;
        });
        if (!session->StartOnline(why)) return false;
    }
    return true;
}

bool CostSession(std::string* why) { return SharedOnline(costSession, why); }

// Samples the processor time of a process every 100 ms over `seconds`
// (threads that come and go included), and with `beside` that of a second
// process over the same seconds; the wall time it took, in seconds.
double SampleCpu(pid_t pid, int seconds, xsession::CpuMeter& cpu, pid_t besidePid = 0,
                 xsession::CpuMeter* beside = nullptr) {
    cpu.Start(pid);
    if (beside) beside->Start(besidePid);
    const auto t0 = std::chrono::steady_clock::now();
    const auto end = t0 + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        SleepMs(100);
        cpu.Sample();
        if (beside) beside->Sample();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Processor time of a process over `seconds`, as a share of one core.
void CoreShare(pid_t pid, benchmark::State& state, int seconds) {
    xsession::CpuMeter cpu;
    const double wall = SampleCpu(pid, seconds, cpu);
    const xsession::CpuTime used = cpu.Used();
    state.SetIterationTime(wall);
    state.counters["core_pct"] = static_cast<double>(used.process) / 1e9 / wall * 100;
    state.counters["ui_core_pct"] = static_cast<double>(used.main) / 1e9 / wall * 100;
}

// Processor time over `seconds` with the probe stopped, as a share of one core.
void MeasureCore(Program& p, benchmark::State& state, int seconds) {
    p.Probe().Stop();
    SleepMs(500);
    PerfControl("enable");
    CoreShare(p.Pid(), state, seconds);
    PerfControl("disable");
}

void OnlineCost(benchmark::State& state, int screen, bool meters) {
    std::string why;
    if (!CostSession(&why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    Program& p = *costSession;
    if (costScreen != screen) {
        p.Probe().Start(display->Name(), p.Main().id, 10, 20);
        for (const QPoint& at : CostScreens()[static_cast<size_t>(screen)].clicks)
            if (!ClickAndSettle(p, at, &why)) {
                state.SkipWithError(why.c_str());
                return;
            }
        costScreen = screen;
        p.Save((std::string("cost-") + CostScreens()[static_cast<size_t>(screen)].name).c_str());
    }
    if (!p.Mixer(meters ? "meters 20\n" : "meters 0\n", "meters at")) {
        state.SkipWithError("fake_mixer does not answer");
        return;
    }
    for (auto _ : state) MeasureCore(p, state, 10);
    if (meters) p.Mixer("meters 0\n", "meters at");
}

// --- notices from the mixer -----------------------------------------------------------------------

// One online start shared by the notice rows (the time to the screen, then
// the floods), on INPUT.
Program* noticeSession = nullptr;

bool NoticeSession(std::string* why) { return SharedOnline(noticeSession, why); }

using MicroClock = std::chrono::steady_clock;

// The part of `before` and `after` (pictures of one size) that differs; empty
// when nothing does.
QRect Changed(const QImage& before, const QImage& after) {
    QRect r;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) r |= QRect(x, y, 1, 1);
    return r;
}

// The time from a fader notice of the mixer to its change on the screen:
// online at rest on INPUT, the fake mixer moves INPUT 1's fader (console
// channel 0) every 300 ms, between two levels; each move is timed from the
// line to fake_mixer until the fader's part of the window shows it (grabbed
// again and again), so fake_mixer's own handling of the line (it keeps the
// level in its records before it sends the notice) counts too, alike before
// and after a change of the program. Median, 90th percentile and longest.
void BM_NoticeToScreen(benchmark::State& state) {
    std::string why;
    if (!NoticeSession(&why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    Program& p = *noticeSession;
    p.Probe().Stop();
    // Where the fader shows a move: the part that a first move changes.
    const QImage before = display->Grab(p.Main());
    if (!p.Mixer("fader 0 220\n", "fader notice sent")) {
        state.SkipWithError("fake_mixer sends no notice");
        return;
    }
    QRect part;
    for (const long long end = Now() + 5000; part.isEmpty() && Now() < end; SleepMs(20)) {
        SleepMs(200);  // the whole move drawn
        part = Changed(before, display->Grab(p.Main()));
    }
    if (part.isEmpty()) {
        state.SkipWithError("a fader notice changes nothing on the screen");
        return;
    }
    p.Save("notice-to-screen");
    constexpr int kMoves = 30;
    std::vector<double> ms;
    for (auto _ : state) {
        for (int i = 0; i < kMoves; ++i) {
            SleepMs(300);
            const QImage shown = display->Grab(p.Main(), part);
            const char* line = i % 2 ? "fader 0 220\n" : "fader 0 120\n";
            const auto t0 = MicroClock::now();
            p.FakeMixerProcess().write(line);
            p.FakeMixerProcess().waitForBytesWritten(1000);  // a QProcess writes only when waited on
            bool changed = false;
            while (!(changed = display->Grab(p.Main(), part) != shown) &&
                   MicroClock::now() - t0 < std::chrono::seconds(5))
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            const double took = std::chrono::duration<double, std::milli>(MicroClock::now() - t0).count();
            p.FakeMixerProcess().readAllStandardOutput();
            if (!changed) {
                state.SkipWithError("a fader notice did not reach the screen within 5 s");
                return;
            }
            ms.push_back(took);
        }
        state.SetIterationTime(Median(ms) / 1000);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = Median(ms);
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["max_ms"] = ms.back();
}

// The flood rows: notices a second, how long each flood lasts, and the
// stretch of it measured (from a second after its start).
constexpr int kFloodRates[] = {1000, 2000, 3000, 5000, 10000};
constexpr int kFloodSeconds = 12;
constexpr int kFloodMeasuredS = 10;

// Processor time of a process over `seconds`, whole, of its main thread and
// of its three busiest other threads, as shares of one core; with
// `floorPid`, also the plain floor's over the same seconds ("floor_now_*":
// its receiver is its main thread, its worker the other one).
void ThreadShares(pid_t pid, benchmark::State& state, int seconds, pid_t floorPid = 0) {
    xsession::CpuMeter cpu, floorCpu;
    const double wall = SampleCpu(pid, seconds, cpu, floorPid, floorPid ? &floorCpu : nullptr);
    const auto pct = [wall](long long ns) { return static_cast<double>(ns) / 1e9 / wall * 100; };
    state.SetIterationTime(wall);
    if (floorPid) {
        const xsession::CpuTime used = floorCpu.Used();
        state.counters["floor_now_pct"] = pct(used.process);
        state.counters["floor_now_receiver_pct"] = pct(used.main);
        state.counters["floor_now_worker_pct"] = pct(used.process - used.main);
    }
    std::vector<double> others;
    double whole = 0, main = 0;
    for (const auto& [tid, ns] : cpu.UsedByThread()) {
        whole += pct(ns);
        if (tid == pid) main = pct(ns);
        else others.push_back(pct(ns));
    }
    std::sort(others.rbegin(), others.rend());
    others.resize(std::max<size_t>(others.size(), 3));
    state.counters["core_pct"] = whole;
    state.counters["ui_core_pct"] = main;
    for (int i = 0; i < 3; ++i) state.counters["thread" + std::to_string(i + 1) + "_pct"] = others[i];
}

// A flood of `rate` notices a second from `mixer`, `pid` measured over it
// (with the profile enabled, when one is asked for); false with `why` when
// the flood did not run its course. "held_back_ms": how late the flood's
// latest notice was written, the receiver holding the connection back.
//
// With `floorMixer`, the plain floor (`floorPid`) takes the same flood from
// its own mixer in the same seconds: at a low rate a receiver's cost is mostly the kernel's
// waking it for each notice, which swings with what else the machine does
// (an idle processor wakes dearer than a busy one), so a floor measured a
// minute apart can be half or twice the one the program met.
bool FloodMeasured(QProcess& mixer, pid_t pid, int rate, benchmark::State& state, std::string* why,
                   QProcess* floorMixer = nullptr, pid_t floorPid = 0) {
    const std::string line = "flood " + std::to_string(rate) + " " + std::to_string(kFloodSeconds) + "\n";
    if (!MixerLine(mixer, line.c_str(), "flood started") ||
        (floorMixer && !MixerLine(*floorMixer, line.c_str(), "flood started"))) {
        *why = "fake_mixer starts no flood";
        return false;
    }
    SleepMs(1000);
    PerfControl("enable");
    ThreadShares(pid, state, kFloodMeasuredS, floorPid);
    PerfControl("disable");
    const QRegularExpression ended("flood (done|broken off)[^\n]*held back at most (\\d+) ms");
    const auto done = MixerSays(mixer, ended, 60000);
    const bool floorDone = !floorMixer || MixerSays(*floorMixer, ended, 60000).captured(1) == "done";
    if (!done.hasMatch() || done.captured(1) != "done" || !floorDone) {
        *why = "the flood did not run its course";
        return false;
    }
    state.counters["held_back_ms"] = done.captured(2).toDouble();
    return true;
}

// The floors of a flood: floor_notice_worker connected to a fake_mixer of
// its own. The worker alone, one pair shared by the rows; and with its
// window on the display, which shows the input faders' levels as the
// program's INPUT screen does, started for its row and gone before the
// program's row, so that neither window lies over the other while it is
// measured.
struct FloodFloor {
    QProcess mixer, worker;
    ~FloodFloor() {
        worker.kill();
        worker.waitForFinished(3000);
        mixer.write("quit\n");
        if (!mixer.waitForFinished(3000)) mixer.kill();
    }
};
FloodFloor* floodFloor = nullptr;

bool StartFloodFloor(FloodFloor& floor, bool window, std::string* why) {
    if (window && !StartDisplay()) {
        *why = "Xvfb cannot be started";
        return false;
    }
    const int port = StartFakeMixer(floor.mixer, {"--port", "0"}, why);
    if (port <= 0) return false;
    QStringList args{QString::number(port)};
    if (window) {
        args << "window";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromStdString(display->Name()));
        env.insert("QT_QPA_PLATFORM", "xcb");
        floor.worker.setProcessEnvironment(env);
    }
    floor.worker.start(HV_FLOOR_NOTICE_WORKER, args);
    if (!floor.worker.waitForStarted(5000) || !floor.worker.waitForReadyRead(5000) ||
        !floor.worker.readAllStandardOutput().contains("connected")) {
        *why = "the notice worker floor does not connect";
        return false;
    }
    if (window && !display->WaitForWindow(static_cast<pid_t>(floor.worker.processId()), IsMain, 20000).id) {
        *why = "the notice worker floor shows no window";
        return false;
    }
    // The fake mixer has taken the connection once a notice goes to it.
    for (int i = 0; i < 100; ++i) {
        if (MixerLine(floor.mixer, "fader 0 1\n", "fader notice sent")) return true;
        SleepMs(50);
    }
    *why = "fake_mixer does not take the floor's connection";
    return false;
}

bool SharedFloodFloor(std::string* why) {
    if (floodFloor) return true;
    floodFloor = new FloodFloor;
    hvbench::BeforeAppEnds([] {
        delete floodFloor;
        floodFloor = nullptr;
    });
    return StartFloodFloor(*floodFloor, false, why);
}

enum class FloodSide { Floor, FloorWindow, Program };

// A flood row: the real program online on INPUT (the flood goes over INPUT
// 1-32, BUS and MATRIX, so the screen shows the input faders moving), or a
// floor.
void BM_Flood(benchmark::State& state, int rate, FloodSide side) {
    std::string why;
    std::unique_ptr<FloodFloor> own;
    bool ready = false;
    switch (side) {
        case FloodSide::Floor: ready = SharedFloodFloor(&why); break;
        case FloodSide::FloorWindow:
            own = std::make_unique<FloodFloor>();
            ready = StartFloodFloor(*own, true, &why);
            break;
        case FloodSide::Program: ready = NoticeSession(&why) && SharedFloodFloor(&why); break;
    }
    if (!ready) {
        state.SkipWithError(why.c_str());
        return;
    }
    FloodFloor* floor = side == FloodSide::Floor ? floodFloor : own.get();
    if (!floor) noticeSession->Probe().Stop();
    QProcess& mixer = floor ? floor->mixer : noticeSession->FakeMixerProcess();
    const pid_t pid = floor ? static_cast<pid_t>(floor->worker.processId()) : noticeSession->Pid();
    // The program's row also measures the plain floor in its seconds.
    QProcess* floorMixer = side == FloodSide::Program ? &floodFloor->mixer : nullptr;
    const pid_t floorPid = side == FloodSide::Program ? static_cast<pid_t>(floodFloor->worker.processId()) : 0;
    for (auto _ : state)
        if (!FloodMeasured(mixer, pid, rate, state, &why, floorMixer, floorPid)) {
            state.SkipWithError(why.c_str());
            return;
        }
    if (side == FloodSide::FloorWindow)
        display->Grab().save(QString(HV_BUILD_DIR) + "/bench-program-flood-floor-window.png", "PNG");
}

// --- an operator's fader drag ---------------------------------------------------------------------

// INPUT 1's fader knob on the INPUT screen (main window coordinates at 1600 x
// 940) at the level the fake mixer gives INPUT 1: the middle of its bright
// centre line, read off the screen's picture.
const QPoint kInput1Knob(43, 759);
// The drag: moves of a few pixels each (every one changes the level), up
// kDragSwing moves and back down, three times over, so that the knob stays
// well inside its travel.
constexpr int kDragSwing = 15;
constexpr int kDragMoves = 6 * kDragSwing;
constexpr int kDragStepPx = 3;
// The pause after a move's change has reached the mixer before the next
// move: the program's sender rests 100 ms after each parameter-change packet
// (the protocol's pace), and a move within that rest would wait for it.
constexpr int kDragGapMs = 150;

// CLOCK_MONOTONIC in nanoseconds: the clock of fake_mixer's and the floor's
// arrival stamps.
long long MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Reads what `stamps` has said and adds the time of each "taken at T ns"
// line to `taken` (a line not yet whole stays in `pending`).
void ReadStamps(QProcess& stamps, QByteArray& pending, std::vector<long long>& taken) {
    static const QRegularExpression line("taken at (\\d+) ns");
    pending += stamps.readAllStandardOutput();
    const qsizetype end = pending.lastIndexOf('\n');
    if (end < 0) return;
    for (const QByteArray& l : pending.left(end).split('\n'))
        if (const auto m = line.match(QString::fromUtf8(l)); m.hasMatch()) taken.push_back(m.captured(1).toLongLong());
    pending.remove(0, end + 1);
}

// Whether a fader knob's bright centre line crosses `at` (within two rows):
// the drag presses on the knob, not beside it.
bool KnobAt(const QImage& window, QPoint at) {
    for (int y = at.y() - 2; y <= at.y() + 2; ++y) {
        int run = 0;
        for (int x = at.x() - 12; x <= at.x() + 12; ++x) {
            const QRgb c = window.pixel(x, y);
            run = qRed(c) > 230 && qGreen(c) > 230 && qBlue(c) > 230 ? run + 1 : 0;
            if (run >= 15) return true;
        }
    }
    return false;
}

struct DragFigures {
    std::vector<double> us;  // each move to its change at the receiver
    size_t changes = 0;      // changes the receiver took over the drag
    double cpuMs = 0, uiCpuMs = 0;
    // The same processor time at rest over as long as the drag took.
    double restCpuMs = 0, restUiCpuMs = 0;
};

// How long the rest before a drag is measured.
constexpr int kDragRestMs = 3000;

// The operator's drag of the knob at `knob` of `w` (a window of `pid`): the
// button pressed on the knob, kDragMoves moves, each timed from just before
// its motion is sent to the X server until `stamps` (fake_mixer with
// --param-times, or the floor's receiver) took the change it made, and the
// button released; the processor time of `pid` from the press to the end.
// The picture at the drag's first turn shows the knob moved. Most of a drag's
// length is the pauses between the moves, so the processor time of a rest
// with the pointer on the knob just before, taken to the drag's length, is
// told beside: what the drag's time holds of the process's cost at rest.
// With `profiled` (the program's drag) a profile asked for is enabled over
// the drag.
bool DragMeasured(pid_t pid, const Window& w, QPoint knob, QProcess& stamps, const char* picture, bool profiled,
                  DragFigures* out, std::string* why) {
    display->Point(w, knob.x(), knob.y());
    SleepMs(500);
    const QImage before = display->Grab(w);
    if (!KnobAt(before, knob)) {
        display->Grab().save(QString(HV_BUILD_DIR) + "/bench-program-" + picture + ".png", "PNG");
        *why = "no fader knob where the drag presses";
        return false;
    }
    const QRect part(knob.x() - 20, knob.y() - kDragSwing * kDragStepPx - 20, 40, kDragSwing * kDragStepPx + 40);
    QByteArray pending;
    std::vector<long long> taken;
    xsession::CpuMeter rest;
    rest.Start(pid);
    const long long restFrom = MonotonicNs();
    SleepMs(kDragRestMs);
    rest.Sample();
    const double restNs = static_cast<double>(MonotonicNs() - restFrom);
    stamps.readAllStandardOutput();  // what came before the drag
    xsession::CpuMeter cpu;
    cpu.Start(pid);
    const long long dragFrom = MonotonicNs();
    if (profiled) PerfControl("enable");
    display->Press(w, knob.x(), knob.y());
    const auto giveUp = [&](const char* text) {
        display->Release();
        if (profiled) PerfControl("disable");
        return Fail(why, text);
    };
    SleepMs(kDragGapMs);
    ReadStamps(stamps, pending, taken);  // a change the press made, if any
    for (int k = 0; k < kDragMoves; ++k) {
        const int turn = (k + 1) % (2 * kDragSwing);
        const int steps = turn <= kDragSwing ? turn : 2 * kDragSwing - turn;
        const size_t had = taken.size();
        const long long sent = MonotonicNs();
        display->MoveNow(w, knob.x(), knob.y() - steps * kDragStepPx);
        for (const long long end = Now() + 2000; taken.size() == had && Now() < end;) {
            stamps.waitForReadyRead(20);
            ReadStamps(stamps, pending, taken);
        }
        if (taken.size() == had) return giveUp("a move's change did not reach the receiver within 2 s");
        out->us.push_back(static_cast<double>(taken[had] - sent) / 1000);
        cpu.Sample();
        if (k == kDragSwing - 1) {
            if (display->Grab(w, part) == before.copy(part)) return giveUp("the knob did not move");
            display->Grab().save(QString(HV_BUILD_DIR) + "/bench-program-" + picture + ".png", "PNG");
        }
        SleepMs(kDragGapMs);
        ReadStamps(stamps, pending, taken);
    }
    display->Release();
    ReadStamps(stamps, pending, taken);
    cpu.Sample();
    if (profiled) PerfControl("disable");
    const xsession::CpuTime used = cpu.Used();
    out->changes = taken.size();
    out->cpuMs = static_cast<double>(used.process) / 1e6;
    out->uiCpuMs = static_cast<double>(used.main) / 1e6;
    const double share = static_cast<double>(MonotonicNs() - dragFrom) / restNs;
    out->restCpuMs = static_cast<double>(rest.Used().process) / 1e6 * share;
    out->restUiCpuMs = static_cast<double>(rest.Used().main) / 1e6 * share;
    return true;
}

// The floor's two processes: its receiver and its window.
struct DragFloor {
    QProcess receiver;
    xsession::Process window;
    QTemporaryDir runtime;
    ~DragFloor() {
        window.Kill();
        receiver.kill();
        receiver.waitForFinished(3000);
    }
};

bool StartDragFloor(DragFloor& f, Window* w, std::string* why) {
    if (!StartDisplay()) return Fail(why, "Xvfb cannot be started");
    f.receiver.start(HV_FLOOR_DRAG_SLIDER, {"receive"});
    const auto port = MixerSays(f.receiver, QRegularExpression("listening on (\\d+)"), 5000);
    if (!port.hasMatch()) return Fail(why, "the drag floor's receiver does not listen");
    if (!f.window.Start(
            HV_FLOOR_DRAG_SLIDER,
            {port.captured(1).toStdString(), std::to_string(kInput1Knob.x()), std::to_string(kInput1Knob.y())},
            {{"DISPLAY", display->Name()},
             {"QT_QPA_PLATFORM", "xcb"},
             {"XDG_RUNTIME_DIR", f.runtime.path().toStdString()}},
            "/dev/null"))
        return Fail(why, "the drag floor cannot be started");
    *w = display->WaitForWindow(f.window.Pid(), IsMain, 20000);
    if (!w->id) return Fail(why, "the drag floor shows no window");
    SleepMs(1000);
    return true;
}

// An operator's fader drag on INPUT 1, online on INPUT against fake_mixer
// (each run a fresh start, the probe stopped: its pings would cost the UI
// thread), or on the floor (floor_drag_slider, run just before): the moves of
// every run timed to the wire, "median_us", "p99_us", "max_us"; the processor
// time over each run's drag by the changes the receiver took, the median of
// the runs: "ui_ms_per_change" (the UI thread), "ms_per_change" (the whole
// program), and of that what the same length at rest costs,
// "ui_rest_ms_per_change" and "rest_ms_per_change"; "changes", those of all
// runs.
void BM_FaderDrag(benchmark::State& state, bool floor) {
    std::vector<double> us, ui, whole, uiRest, wholeRest;
    size_t changes = 0;
    for (auto _ : state) {
        std::string why;
        DragFigures f;
        bool ok = false;
        if (floor) {
            DragFloor d;
            Window w;
            ok = StartDragFloor(d, &w, &why) &&
                 DragMeasured(d.window.Pid(), w, kInput1Knob, d.receiver, "fader-drag-floor", false, &f, &why);
        } else {
            Program p;
            ok = p.StartOnline(&why, MODEL_KIND_HV470, {"--param-times"});
            if (ok) {
                p.Probe().Stop();
                ok = DragMeasured(p.Pid(), p.Main(), kInput1Knob, p.FakeMixerProcess(), "fader-drag", true, &f, &why);
            }
        }
        if (!ok || f.changes == 0) {
            state.SkipWithError(ok ? "the receiver took no change" : why.c_str());
            return;
        }
        state.SetIterationTime(Median(f.us) / 1e6);
        us.insert(us.end(), f.us.begin(), f.us.end());
        ui.push_back(f.uiCpuMs / static_cast<double>(f.changes));
        whole.push_back(f.cpuMs / static_cast<double>(f.changes));
        uiRest.push_back(f.restUiCpuMs / static_cast<double>(f.changes));
        wholeRest.push_back(f.restCpuMs / static_cast<double>(f.changes));
        changes += f.changes;
    }
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = Median(us);
    state.counters["p99_us"] = us[(us.size() - 1) * 99 / 100];
    state.counters["max_us"] = us.back();
    state.counters["ui_ms_per_change"] = Median(ui);
    state.counters["ms_per_change"] = Median(whole);
    state.counters["ui_rest_ms_per_change"] = Median(uiRest);
    state.counters["rest_ms_per_change"] = Median(wholeRest);
    state.counters["changes"] = static_cast<double>(changes);
}

// --- the link drop --------------------------------------------------------------------------------

void BM_LinkDrop(benchmark::State& state) {
    std::vector<double> toMessage, toOffline, cpu, ui, cpuOffline;
    for (auto _ : state) {
        Program p;
        std::string why;
        if (!p.StartOnline(&why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        Window box;
        Stretch s, o;
        const std::vector<unsigned long> before = Ids(p.Others());
        bool ok = Measure(
            p, [&] { p.Mixer("drop\n", "connection dropped"); },
            [&] {
                for (const Window& w : p.Others())
                    if (std::find(before.begin(), before.end(), w.id) == before.end() && w.geometry.height() > 60) {
                        box = w;
                        return true;
                    }
                return false;
            },
            &s, &why);
        if (ok) {
            p.Save("link-drop");
            ok = Measure(
                p, [&] { display->Key(box, XK_Return); }, [&] { return p.Others().empty(); }, &o, &why);
        }
        if (!ok) {
            p.Save("link-drop");
            state.SkipWithError(why.c_str());
            return;
        }
        state.SetIterationTime(s.stallMs / 1000.0);
        toMessage.push_back(s.stallMs);
        toOffline.push_back(o.stallMs);
        cpu.push_back(s.cpuMs);
        ui.push_back(s.uiCpuMs);
        cpuOffline.push_back(o.cpuMs);
    }
    state.counters["stall_ms"] = Median(toMessage);
    state.counters["stall_min_ms"] = *std::min_element(toMessage.begin(), toMessage.end());
    state.counters["stall_max_ms"] = *std::max_element(toMessage.begin(), toMessage.end());
    state.counters["cpu_ms"] = Median(cpu);
    state.counters["ui_cpu_ms"] = Median(ui);
    state.counters["offline_stall_ms"] = Median(toOffline);
    state.counters["offline_stall_min_ms"] = *std::min_element(toOffline.begin(), toOffline.end());
    state.counters["offline_stall_max_ms"] = *std::max_element(toOffline.begin(), toOffline.end());
    state.counters["offline_cpu_ms"] = Median(cpuOffline);
}

// --- resident memory ------------------------------------------------------------------------------

// The resident set of a process in MB, from /proc; 0 when it cannot be read.
double ResidentMB(pid_t pid) {
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) return 0;
    for (const QString& line : QString::fromUtf8(status.readAll()).split('\n'))
        if (line.startsWith("VmRSS:")) return line.section(' ', 1, 1, QString::SectionSkipEmpty).toDouble() / 1024;
    return 0;
}

// The resident set once settled: read every 250 ms until eight readings in
// a row (two seconds) agree within 0.1 MB, so that the idle steps after the
// start are done; the last reading after 30 s otherwise.
double SettledMB(pid_t pid) {
    std::vector<double> readings;
    const long long end = Now() + 30000;
    while (Now() < end) {
        readings.push_back(ResidentMB(pid));
        if (readings.size() >= 8) {
            const auto last = readings.end() - 8;
            const auto [low, high] = std::minmax_element(last, readings.end());
            if (*high - *low <= 0.1) break;
        }
        SleepMs(250);
    }
    return readings.empty() ? 0 : readings.back();
}

enum class ResidentOf { Online, Offline, Floor };

// The settled resident set of the program online (started as the first-show
// rows start it) or offline with new data (its INPUT screen), and of
// floor_empty_window, a plain Qt window of the main window's size: "rss_MB",
// the median of the runs.
void Resident(benchmark::State& state, ResidentOf of) {
    std::vector<double> rss;
    for (auto _ : state) {
        double mb = 0;
        if (of == ResidentOf::Floor) {
            if (!StartDisplay()) return state.SkipWithError("Xvfb cannot be started");
            QTemporaryDir runtime;
            xsession::Process floor;
            if (!floor.Start(HV_FLOOR_EMPTY_WINDOW,
                             {{"DISPLAY", display->Name()},
                              {"QT_QPA_PLATFORM", "xcb"},
                              {"XDG_RUNTIME_DIR", runtime.path().toStdString()}},
                             "/dev/null"))
                return state.SkipWithError("the floor cannot be started");
            if (!display->WaitForWindow(floor.Pid(), IsMain, 20000).id) return state.SkipWithError("no floor window");
            mb = SettledMB(floor.Pid());
            floor.Kill();
        } else {
            Program p;
            std::string why;
            if (!(of == ResidentOf::Online ? p.StartOnline(&why) : p.StartOffline(&why)))
                return state.SkipWithError(why.c_str());
            mb = SettledMB(p.Pid());
        }
        state.SetIterationTime(1);
        rss.push_back(mb);
    }
    state.counters["rss_MB"] = Median(rss);
}

// --- floors ---------------------------------------------------------------------------------------

// floor_meter_window, with or without its meters.
void Floor(benchmark::State& state, bool meters) {
    if (!StartDisplay()) {
        state.SkipWithError("Xvfb cannot be started");
        return;
    }
    xsession::Process floor;
    std::vector<std::string> args;
    if (meters) args.push_back("meters");
    if (!floor.Start(HV_FLOOR_METER_WINDOW, args, {{"DISPLAY", display->Name()}, {"QT_QPA_PLATFORM", "xcb"}},
                     "/dev/null")) {
        state.SkipWithError("the floor cannot be started");
        return;
    }
    const Window w = display->WaitForWindow(floor.Pid(), IsMain, 20000);
    if (!w.id) {
        state.SkipWithError("no floor window");
        return;
    }
    SleepMs(1000);
    for (auto _ : state) {
        xsession::PingProbe probe;
        probe.Start(display->Name(), w.id, 10, 20);
        const long long t0 = Now();
        SleepMs(5000);
        const int longest = probe.Longest(t0, Now());
        probe.Stop();
        state.counters["stall_ms"] = longest;
        SleepMs(500);
        CoreShare(floor.Pid(), state, 10);
    }
    floor.Kill();
}

void RegisterAll() {
    struct Family {
        const char* prefix;
        BYTE model;
        const std::vector<ScreenRow>& rows;
    };
    for (const Family& f :
         {Family{"", MODEL_KIND_HV470, ScreenRows()}, Family{"HV680/", MODEL_KIND_HV680, Hv680ScreenRows()},
          Family{"HV180/", MODEL_KIND_HV180, Hv180ScreenRows()}})
        for (const ScreenRow& r : f.rows) {
            const std::string name = f.prefix + std::string(r.name);
            std::string picture = "show-" + name;
            std::replace(picture.begin(), picture.end(), '/', '-');
            const BYTE model = f.model;
            benchmark::RegisterBenchmark(("BM_FirstShow/" + name).c_str(),
                                         [r, picture, model](benchmark::State& s) {
                                             RunRow(s, true, picture.c_str(), r.setUp, r.act, model, r.mixerArgs);
                                         })
                ->Iterations(Runs())
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    for (const WindowRow& r : WindowRows()) {
        const std::string picture = std::string("open-") + r.name;
        benchmark::RegisterBenchmark(("BM_FirstOpen/" + std::string(r.name)).c_str(),
                                     [r, picture](benchmark::State& s) {
                                         RunRow(s, r.online, picture.c_str(), nullptr, MenuWindow(r.keys), r.model);
                                     })
            ->Iterations(Runs())
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (const ClickWindowRow& r : ClickWindowRows()) {
        const std::string picture = std::string("open-") + r.name;
        benchmark::RegisterBenchmark(("BM_FirstOpen/" + std::string(r.name)).c_str(),
                                     [r, picture](benchmark::State& s) {
                                         RunRow(s, true, picture.c_str(), Clicks(r.leadingClicks), ClickOpens(r.at),
                                                MODEL_KIND_HV470, r.mixerArgs);
                                     })
            ->Iterations(Runs())
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (const FileOpenRow& r : FileOpenRows()) {
        const std::string picture = std::string("file-open-") + r.name;
        benchmark::RegisterBenchmark(
            ("BM_FileOpen/" + std::string(r.name)).c_str(),
            [r, picture](benchmark::State& s) {
                RunRow(s, false, picture.c_str(), FileOpenSetUp(r),
                       [](Program& p, Stretch* st, std::string* why) { return OpenDataFile(p, "measured", st, why); });
            })
            ->Iterations(Runs())
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    const auto& screens = CostScreens();
    for (size_t i = 0; i < screens.size(); ++i)
        for (bool meters : {false, true})
            benchmark::RegisterBenchmark(
                ("BM_OnlineCost/" + std::string(screens[i].name) + (meters ? "/meters20" : "/idle")).c_str(),
                [i, meters](benchmark::State& s) { OnlineCost(s, static_cast<int>(i), meters); })
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_NoticeToScreen", BM_NoticeToScreen)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    // Each rate's floors just before the program's, so that all meet the
    // same minutes of the machine's load.
    for (int rate : kFloodRates)
        for (const auto& [name, side] :
             {std::pair{"floor", FloodSide::Floor}, std::pair{"floor_window", FloodSide::FloorWindow},
              std::pair{"program", FloodSide::Program}})
            benchmark::RegisterBenchmark(("BM_FloodCost/" + std::to_string(rate) + "/" + name).c_str(),
                                         [rate, side = side](benchmark::State& s) { BM_Flood(s, rate, side); })
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    // The floor just before the program, so that both meet the same minutes
    // of the machine's load.
    for (const auto& [name, floor] : {std::pair{"floor", true}, std::pair{"program", false}})
        benchmark::RegisterBenchmark(("BM_FaderDrag/" + std::string(name)).c_str(),
                                     [floor = floor](benchmark::State& s) { BM_FaderDrag(s, floor); })
            ->Iterations(Runs())
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LinkDrop", BM_LinkDrop)
        ->Iterations(Runs())
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    for (const auto& [name, of] : {std::pair{"online", ResidentOf::Online}, std::pair{"offline", ResidentOf::Offline},
                                   std::pair{"floor", ResidentOf::Floor}})
        benchmark::RegisterBenchmark(("BM_Resident/" + std::string(name)).c_str(),
                                     [of = of](benchmark::State& s) { Resident(s, of); })
            ->Iterations(Runs())
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FloorWindow/idle", [](benchmark::State& s) { Floor(s, false); })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FloorWindow/meters20", [](benchmark::State& s) { Floor(s, true); })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

// Runs this program again inside a network namespace of its own with only
// the loopback device; false when the system gives no namespace to an
// ordinary user (the rows then run here).
bool RunInPrivateNetwork(int argc, char** argv, int* status) {
    if (std::getenv("HV_PRIVATE_NETWORK")) return false;
    if (std::system("unshare -rn true >/dev/null 2>&1") != 0) return false;
    std::string command =
        "HV_PRIVATE_NETWORK=1 unshare -rn sh -c 'ip=/usr/sbin/ip; [ -x $ip ] || ip=/sbin/ip; "
        "$ip link set lo up && $ip route add 255.255.255.255/32 dev lo && exec \"$0\" \"$@\"'";
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return false;
    self[n] = 0;
    const auto quote = [](const std::string& s) {
        std::string q = "'";
        for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    };
    command += " " + quote(self);
    for (int i = 1; i < argc; ++i) command += " " + quote(argv[i]);
    const int r = std::system(command.c_str());
    *status = WIFEXITED(r) ? WEXITSTATUS(r) : 1;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    if (RunInPrivateNetwork(argc, argv, &status)) return status;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The output names the program measured, since it can be another build.
    benchmark::AddCustomContext("program", ProgramPath());
    RegisterAll();
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
