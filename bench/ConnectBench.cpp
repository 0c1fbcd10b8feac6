// From the Connect command to the console: the main window with its views
// and the real link in this process, fake_mixer as a program of its own on
// loopback. Each run connects to the registered mixer with the password
// stored for it (as the automatic connection does), logs in, runs the
// initial synchronisation and stops once the input view is on screen with
// the synchronised image painted; then the window goes offline again.
//
// Reported once with the protocol's pacing (the sender's rest after each
// packet) and once with the rests at zero: the difference is the part the
// protocol's own waits take. Counter: the packets the link numbered in a
// run (each request and answer it sends takes the next transaction number).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Apppasswdinputwin.h"
#include "BenchMain.h"
#include "BenchWindow.h"
#include "BoxRecorder.h"
#include "Commmsg.h"
#include "Forms.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "Hvcrypt.h"
#include "Hvmixercomm.h"
#include "Mainviewslots.h"
#include "Offlinemsg.h"
#include "Paintmsg.h"
#include "Setdata.h"
#include "Startupmsg.h"
#include "TestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kPassword = "bench470";

// The program's windows, the link and fake_mixer, made on first use.
struct Console {
    QProcess mixer;
    std::unique_ptr<THvMixerComm> previousLink;
    std::unique_ptr<TFmCommMsg> notice;
    std::unique_ptr<TFmAppPasswdInputWin> password;
    TMainFormPtr main;
    hvtest::BoxRecorder boxes;
    THvMixerComm* link = nullptr;
    int port = 0;

    bool Start() {
        mixer.start(HV_FAKE_MIXER, {"--password", kPassword, "--port", "0", "--device-port", "0"});
        if (!mixer.waitForStarted(5000)) return false;
        QString said;
        const QRegularExpression ready("on 127\\.0\\.0\\.1:(\\d+)");
        for (int i = 0; i < 100 && !ready.match(said).hasMatch(); ++i) {
            mixer.waitForReadyRead(50);
            said += QString::fromUtf8(mixer.readAllStandardOutput());
        }
        const auto m = ready.match(said);
        if (!m.hasMatch()) return false;
        port = m.captured(1).toInt();

        AllocGlobalData();
        previousLink = InstallMixerComm(std::make_unique<THvMixerComm>(THvCommSettings{}));
        notice.reset(new TFmCommMsg(nullptr));
        password.reset(new TFmAppPasswdInputWin(nullptr));
        main = hvbench::NewBenchWindow();
        TForm& form = FormOf(*main);
        form.AfterConstruction();
        form.SetClientWidth(1600);
        form.SetClientHeight(880);
        // Shown as the program shows it: the start-up choice offline, new data.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            for (int i = 0; i < form.ComponentCount(); ++i) {
                if (auto* d = dynamic_cast<TFmStartupMsg*>(form.Components(i)); d && d->Modal()) {
                    d->CtrlRadioOnline->SetChecked(false);
                    d->CtlRadioOffline->SetChecked(true);
                    d->CtlBtnOk->Click();
                } else if (auto* o = dynamic_cast<TFmOfflineMsg*>(form.Components(i)); o && o->Modal()) {
                    o->CtlBtnOk->Click();
                }
            }
        });
        answer.start(5);
        form.Show();
        if (!hvtest::PumpUntil([&] { return hvbench::StartupDone(*main); }, 10000)) return false;
        answer.stop();

        // The registered mixer is fake_mixer, its password stored with its image.
        MIXER_REGIST_INFO& e = GetAppData()->MixerRegist;
        e.IpAddr[0] = 127;
        e.IpAddr[3] = 1;
        e.TcpPort = static_cast<DWORD>(port);
        e.RegistNo = 1;
        e.ModelKind = MODEL_KIND_HV470;
        BYTE plain[32] = {}, cipher[32] = {};
        std::memcpy(plain, kPassword, std::strlen(kPassword));
        if (AesEncrypt(plain, 32, cipher, nullptr, 32) != 32) return false;
        SetStoredPassword(SETTER_WRITE, cipher);
        hvbench::StoreMixerImage(*main, 1);
        return true;
    }

    // A link with the protocol's settings, its rests scaled.
    void UseLink(bool paced) {
        THvCommSettings s;
        s.UdpPort = 0;
        s.AddressCacheTool = "";
        if (!paced) s.CommandRestMs = s.ParamChangeRestMs = 0;
        auto fresh = std::make_unique<THvMixerComm>(s);
        link = fresh.get();
        InstallMixerComm(std::move(fresh));
    }

    ~Console() {
        if (main && GetAppData()->ConnectMode == CONNECT_MODE_ONLINE) hvbench::SetOffline(*main);
        main.reset();
        password.reset();
        notice.reset();
        hvtest::Pump();
        InstallMixerComm(std::move(previousLink));
        if (mixer.state() != QProcess::NotRunning) {
            mixer.write("quit\n");
            if (!mixer.waitForFinished(3000)) mixer.kill();
        }
    }
};

Console* console = nullptr;

IHvView* InputView() { return ViewsOf(*console->main)[TViewId::Hv470InputView]; }

bool ConsoleShown() {
    IHvView* v = InputView();
    return GetAppData()->ConnectMode == CONNECT_MODE_ONLINE && v && v->ViewControl()->Visible() &&
           GetAppData4()->PaintThreadId == 0;
}

void BM_ConnectToConsole(benchmark::State& state) {
    if (!console) {
        console = new Console;
        hvbench::BeforeAppEnds([] {
            delete console;
            console = nullptr;
        });
        if (!console->Start()) {
            state.SkipWithError("fake_mixer or the main window could not be started");
            return;
        }
    }
    const bool paced = state.range(0) != 0;
    console->UseLink(paced);
    double packets = 0;
    int runs = 0;
    for (auto _ : state) {
        const WORD numberedBefore = console->link->TransCounter.load();
        const auto t0 = Clock::now();
        if (hvbench::ConnectMixer(*console->main, 1, true) != 1 || !hvtest::PumpUntil(ConsoleShown, 30000)) {
            state.SkipWithError("the console did not come online");
            break;
        }
        // The input view painted with the synchronised image.
        hvtest::Pump();
        const QImage shown = hvtest::Grab(dynamic_cast<TWinControl*>(InputView()->ViewControl()));
        const auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        // The numbers run 1..0xFFFF and round.
        packets += static_cast<double>((console->link->TransCounter.load() + 0xFFFF - numberedBefore) % 0xFFFF);
        ++runs;
        if (std::strncmp(GetCurDataHv470()->ChName[0], "Mic1", 5) != 0 || shown.isNull()) {
            state.SkipWithError("the view does not show fake_mixer's image");
            break;
        }
        state.PauseTiming();
        hvbench::SetOffline(*console->main);
        hvtest::Pump(20);
        state.ResumeTiming();
    }
    if (runs > 0) state.counters["packets_numbered"] = packets / runs;
}
BENCHMARK(BM_ConnectToConsole)
    ->ArgName("paced")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The program's data folder: a temporary one, as the tests use.
    QTemporaryDir data(QDir::tempPath() + "/hv470-bench-XXXXXX");
    setenv("PUBLIC", data.path().toLocal8Bit().constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return RunBenchmarks<QApplication>(argc, argv);
}
