// The real program online against the fake_mixer program, on a virtual X
// display with the X11 platform plugin: the mixer found by the device
// search, registered, connected, logged in and synchronised; its fader
// levels and names on screen; a notice moving a fader; the connection
// dropped with the image kept. The event loop's longest stall is measured
// during each network wait, and a connection attempt to a silent address is
// measured in a second run.
//
// The device search broadcasts, so the test runs in a network namespace of
// its own that has nothing but the loopback device: no packet leaves it.
// There, 10.9.0.0/16 is routed to the loopback device but is nobody's
// address: an echo request to it goes unanswered, as to a free address.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Appcfg.h"
#include "Chtopology.h"
#include "ConsolePlaces.h"
#include "DayFile.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Gload.h"
#include "Gsave.h"
#include "Hvcommon.h"
#include "LinkTestSupport.h"
#include "Mainmenu.h"
#include "Mixerdata.h"
#include "Paramid.h"
#include "PrivateNetwork.h"
#include "Setdata.h"
#include "TestSupport.h"
#include "XSession.h"

namespace {

using xsession::Window;

constexpr const char* kPassword = "hv470pass";

// The centre line of the fader knob of a strip of the input view: the one
// row of the strip's fader column that is bright across the knob's width;
// -1 when none is found.
int KnobLine(const QImage& window, int strip) {
    const int left = 10 + 49 * strip + 18;
    for (int y = 560; y < window.height(); ++y) {
        int run = 0, best = 0;
        for (int x = left; x < left + 28 && x < window.width(); ++x) {
            const QRgb p = window.pixel(x, y);
            run = qRed(p) > 230 && qGreen(p) > 230 && qBlue(p) > 230 ? run + 1 : 0;
            best = std::max(best, run);
        }
        if (best >= 15) return y;
    }
    return -1;
}

// A name field's text: up to its first zero byte, without trailing spaces.
std::string Name(const char (&field)[8]) {
    std::string n(field, strnlen(field, sizeof field));
    while (!n.empty() && n.back() == ' ') n.pop_back();
    return n;
}

// A loopback port whose listener takes no more connections: its accept
// queue is full, so a new connection request is left without an answer.
class SilentPort {
public:
    explicit SilentPort(std::uint16_t port) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a = Address(port);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener_, 0) != 0) return;
        for (int i = 0; i < 4; ++i) {
            const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
            clients_.push_back(c);
            usleep(20000);
        }
        port_ = port;
    }
    ~SilentPort() {
        for (int c : clients_) ::close(c);
        if (listener_ >= 0) ::close(listener_);
    }
    // Whether a new connection request stays unanswered for a while.
    bool Silent() const {
        if (!port_) return false;
        const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in a = Address(port_);
        ::connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
        pollfd p{c, POLLOUT, 0};
        const int r = ::poll(&p, 1, 500);
        ::close(c);
        return r == 0;
    }

private:
    static sockaddr_in Address(std::uint16_t port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::vector<int> clients_;
};

// The windows of the program by their sizes.
bool IsMain(const Window& w) { return w.geometry.width() > 1000; }
bool IsChoice(const Window& w) { return w.geometry.width() < 500 && w.geometry.height() < 300; }
bool IsRegistWindow(const Window& w) { return w.geometry.width() == 670 && w.geometry.height() == 310; }
bool IsPasswordWindow(const Window& w) { return w.geometry.width() == 485 && w.geometry.height() == 214; }
bool IsSettingsWindow(const Window& w) { return w.geometry.width() == 380 && w.geometry.height() == 318; }

// Points of the search window and of the network settings window.
const QPoint kFirstRow(100, 61), kSettingsButton(450, 275), kConnectButton(534, 275), kSaveButton(217, 289);
// The settings window's Save button (inside its frame) and its column of
// labels.
const QRect kSaveArea(176, 280, 82, 19), kSettingsLabels(16, 16, 150, 240);
// The centre of octet `i` of the settings window's IP address.
QPoint IpOctet(int i) { return {172 + 46 * i + 17, 146}; }

class OnlineProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!InPrivateNetwork()) return;
        ASSERT_TRUE(data.isValid());
        ASSERT_TRUE(runtime.isValid());
        folder = data.path() + "/Documents/Quellorix/ZQ-HV470";
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(display.Start(1600, 1000)) << "Xvfb";
    }
    void TearDown() override {
        if (mixer.state() != QProcess::NotRunning) {
            mixer.write("quit\n");
            if (!mixer.waitForFinished(3000)) mixer.kill();
        }
    }

    void WriteSettings(int autoConnect) {
        QFile f(folder + "/HV470GUI.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream(&f) << "[Utility]\nAutoConnect=" << autoConnect
                        << "\nDebugFlag=0\n[MainWnd]\nLeft=0\nTop=0\nWidth=1600\nHeight=940\nState=0\n";
    }
    bool Start(xsession::Process& p) {
        // A runtime folder of the test's own: the one-instance guard there
        // sees only this test's programs, not one that another run of the
        // program on this machine has open.
        return p.Start(HV_PROGRAM,
                       {{"DISPLAY", display.Name()},
                        {"QT_QPA_PLATFORM", "xcb"},
                        {"PUBLIC", data.path().toStdString()},
                        {"XDG_RUNTIME_DIR", runtime.path().toStdString()}},
                       (data.path() + "/stderr.txt").toStdString());
    }
    // The fake mixer's lines so far.
    bool MixerSaid(const QString& text, int timeoutMs = xsession::kStepMs) {
        QElapsedTimerLite t;
        while (!said.contains(text)) {
            if (t.Elapsed() > timeoutMs) return false;
            mixer.waitForReadyRead(50);
            said += QString::fromUtf8(mixer.readAllStandardOutput());
        }
        return true;
    }
    QStringList DayLog() const { return hvtest::DayFileLines(folder); }
    // The centres of the menu bar's titles, left to right: runs of the text's
    // dark pixels, apart by more than a blank, at least as wide as a word.
    std::vector<QPoint> MenuTitles(const Window& main) {
        const QImage bar = display.Grab(main, QRect(0, 0, 800, 20));
        std::vector<QPoint> titles;
        int first = -1, last = -1;
        const auto close = [&] {
            if (first >= 0 && last - first >= 20) titles.push_back(QPoint((first + last) / 2, 10));
            first = -1;
        };
        for (int x = 0; x < bar.width(); ++x) {
            bool ink = false;
            for (int y = 2; y < 18 && !ink; ++y) ink = qGray(bar.pixel(x, y)) < 110;
            if (!ink) {
                if (first >= 0 && x - last > 10) close();
                continue;
            }
            if (first < 0) first = x;
            last = x;
        }
        close();
        return titles;
    }
    // How many lines of the event log carry `code` (both starts of the
    // program write to the same day's log).
    int LogCount(const char* code) const { return static_cast<int>(DayLog().filter(code).size()); }
    bool LogReaches(const char* code, int count, int timeoutMs) {
        QElapsedTimerLite t;
        while (LogCount(code) < count) {
            if (t.Elapsed() > timeoutMs) return false;
            usleep(50000);
        }
        return true;
    }
    bool LogHas(const char* code, int timeoutMs) { return LogReaches(code, 1, timeoutMs); }
    // The first window of the program that `pick` finds once it has been
    // drawn (its labels show dark text) and shows the same picture at the
    // same place twice in a row; an empty window when that does not come in
    // time.
    Window WaitUntilDrawn(xsession::Process& p, bool (*pick)(const Window&), const QRect& labels, int timeoutMs) {
        QElapsedTimerLite t;
        QImage last;
        QRect lastPlace;
        while (t.Elapsed() < timeoutMs) {
            const std::vector<Window> found = WindowsOf(p, pick);
            if (!found.empty()) {
                const QImage image = display.Grab(found[0]);
                if (!last.isNull() && image == last && found[0].geometry == lastPlace && DarkPixels(image, labels) > 50)
                    return found[0];
                last = image;
                lastPlace = found[0].geometry;
            }
            usleep(100000);
        }
        return {};
    }
    static int DarkPixels(const QImage& image, const QRect& part) {
        int n = 0;
        for (int y = part.top(); y <= part.bottom() && y < image.height(); ++y)
            for (int x = part.left(); x <= part.right() && x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                n += std::max({qRed(c), qGreen(c), qBlue(c)}) < 60;
            }
        return n;
    }
    // Waits until the search window's search has ended, `before` being the
    // number of ended searches in the log before it began: only then are
    // its rows and buttons open to the operator.
    void WaitForSearchEnd(int before) {
        ASSERT_TRUE(LogReaches("11170203", before + 1, xsession::kStepMs)) << "the search ended\n"
                                                                           << DayLog().join("\n").toStdString();
    }
    // Waits until the input view shows the faders of its first eight strips,
    // one above the other from strip to strip: the console is on screen.
    QImage WaitForFaders(const Window& main, std::vector<int>* knobs) {
        QElapsedTimerLite t;
        for (;;) {
            const QImage shown = display.Grab(main);
            knobs->clear();
            for (int strip = 0; strip < 8; ++strip) knobs->push_back(KnobLine(shown, strip));
            bool rising = (*knobs)[0] > 0;
            for (int strip = 1; strip < 8; ++strip)
                rising = rising && (*knobs)[strip] > 0 && (*knobs)[strip] < (*knobs)[strip - 1];
            if (rising || t.Elapsed() > xsession::kStepMs) return shown;
            usleep(100000);
        }
    }
    // Starts the program and takes it online as the operator does: the
    // start-up choice online, the fake mixer found by the search and chosen,
    // its password typed; returns the main window once the console is on
    // screen (an empty window on a failure, which is reported).
    Window StartOnline(xsession::Process& p) {
        EXPECT_TRUE(Start(p));
        const Window main = display.WaitForWindow(p.Pid(), IsMain, xsession::kStepMs);
        EXPECT_NE(main.id, 0u) << "the main window";
        const Window choice = display.WaitForWindow(p.Pid(), IsChoice, xsession::kStepMs);
        EXPECT_NE(choice.id, 0u) << "the start-up choice";
        if (!main.id || !choice.id) return {};
        const int searches = LogCount("11170203");
        display.Click(choice, xsession::kChoiceOk.x(), xsession::kChoiceOk.y());
        const Window regist = display.WaitForWindow(p.Pid(), IsRegistWindow, xsession::kStepMs);
        EXPECT_NE(regist.id, 0u) << "the mixer search";
        if (!regist.id) return {};
        WaitForSearchEnd(searches);
        if (HasFailure()) return {};
        display.Click(regist, kFirstRow.x(), kFirstRow.y());
        display.Click(regist, kConnectButton.x(), kConnectButton.y());
        const Window password = display.WaitForWindow(p.Pid(), IsPasswordWindow, xsession::kStepMs);
        EXPECT_NE(password.id, 0u) << "the password prompt";
        if (!password.id) return {};
        const int logins = LogCount("11220301");
        display.Type(password, kPassword);
        display.Key(password, 0xff0d);  // Return
        const bool online = LogReaches("11220301", logins + 1, xsession::kStepMs);
        EXPECT_TRUE(online) << "online\n" << DayLog().join("\n").toStdString();
        if (!online) return {};
        std::vector<int> knobs;
        WaitForFaders(main, &knobs);
        return main;
    }
    // The unit data file holds the fake mixer's image: its names and fader
    // levels as the fake mixer made them, INPUT 1 at the level of the notice.
    void ExpectUnitImage() {
        auto cfg = std::make_unique<APP_CONFIG_DATA>();
        std::vector<BYTE> block(kHv470BlockSize);
        const QByteArray previous = qgetenv("PUBLIC");
        qputenv("PUBLIC", data.path().toUtf8());
        const int r = LoadUnitData(cfg.get(), block.data(), 1);
        qputenv("PUBLIC", previous);
        ASSERT_EQ(r, 0);
        auto* unit = reinterpret_cast<const GST_CMN_CURRENT_DATA_FMT_HV470*>(
            block.data() + offsetof(MIXER_DATA_AREA, CurDataHv470) - kHv470BlockOffset);
        // The fake mixer's memory, made the same way.
        AllocGlobalData();
        commtest::MakeDefaultHv470Image();
        for (int ch = 0; ch < 48; ++ch) {
            SetChName(SETTER_WRITE, ch, ("Mic" + std::to_string(ch + 1)).c_str());
            SetFader(SETTER_WRITE, 0, GetDspCh(ch), static_cast<WORD>(40 + 4 * ch));
        }
        SetFader(SETTER_WRITE, 0, GetDspCh(0), 200);
        const GST_CMN_CURRENT_DATA_FMT_HV470& fake = *GetCurDataHv470();
        // INPUT 1-32, the input view's first page.
        for (int ch = 0; ch < 32; ++ch) {
            SCOPED_TRACE(ch);
            EXPECT_EQ(Name(unit->ChName[ch]), Name(fake.ChName[ch]));
            const int dsp = GetDspCh(ch);
            ASSERT_LT(dsp, 96);
            EXPECT_EQ(+unit->DspInfo[dsp].FaderLevel, +fake.DspInfo[dsp].FaderLevel);
        }
        EXPECT_EQ(+unit->DspInfo[GetDspCh(0)].FaderLevel, 200);
        EXPECT_EQ(Name(unit->ChName[0]), "Mic1");
    }
    std::vector<Window> WindowsOf(xsession::Process& p, bool (*pick)(const Window&)) {
        std::vector<Window> found;
        for (const Window& w : display.WindowsOf(p.Pid()))
            if (pick(w)) found.push_back(w);
        return found;
    }
    // A picture of the screen taken inside a measured stretch: the probe
    // leaves out what met it.
    void SaveUnmeasured(xsession::PingProbe& probe, const char* name) {
        const long long from = xsession::PingProbe::Now();
        const QImage screen = display.Grab();
        probe.Exclude(from, xsession::PingProbe::Now());
        Save(screen, name);
    }
    void Save(const QImage& image, const char* name) {
        EXPECT_TRUE(image.save(QString(HV_BUILD_DIR) + "/" + name, "PNG")) << name;
    }

    // A steady stopwatch without Qt's event loop.
    struct QElapsedTimerLite {
        long long start = xsession::PingProbe::Now();
        long long Elapsed() const { return xsession::PingProbe::Now() - start; }
    };

    QTemporaryDir data;
    QTemporaryDir runtime;  // made private to the user, as a runtime folder must be
    QString folder;
    xsession::Display display;
    QProcess mixer;
    QString said;
};

}  // namespace

TEST_F(OnlineProgram, MirrorsTheFakeMixerAndKeepsItsImageWhenTheConnectionDrops) {
    if (!InPrivateNetwork()) {
        QString output;
        int status = 0;
        if (!RunInPrivateNetwork("OnlineProgram.MirrorsTheFakeMixerAndKeepsItsImageWhenTheConnectionDrops", &output,
                                 &status))
            GTEST_SKIP() << "no network namespace for an ordinary user on this system";
        EXPECT_EQ(status, 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        std::printf("%s", output.section("[ RUN      ]", 1).toStdString().c_str());
        return;
    }

    mixer.start(HV_FAKE_MIXER, {"--password", kPassword});
    ASSERT_TRUE(mixer.waitForStarted(5000));
    ASSERT_TRUE(MixerSaid("fake_mixer ready")) << said.toStdString();

    WriteSettings(0);
    xsession::Process program;
    ASSERT_TRUE(Start(program));
    const Window main = display.WaitForWindow(program.Pid(), IsMain, xsession::kStepMs);
    ASSERT_NE(main.id, 0u) << "the main window";
    xsession::PingProbe probe;
    ASSERT_TRUE(probe.Start(display.Name(), main.id));

    // The start-up choice: online (chosen at first).
    const Window choice = display.WaitForWindow(program.Pid(), IsChoice, xsession::kStepMs);
    ASSERT_NE(choice.id, 0u) << "the start-up choice";
    const int searches = LogCount("11170203");
    display.Click(choice, xsession::kChoiceOk.x(), xsession::kChoiceOk.y());

    // The search finds the fake mixer; it is chosen for the connection.
    const Window regist = display.WaitForWindow(program.Pid(), IsRegistWindow, xsession::kStepMs);
    ASSERT_NE(regist.id, 0u) << "the mixer search";
    WaitForSearchEnd(searches);
    if (HasFatalFailure()) return;
    Save(display.Grab(), "program-online-search.png");
    display.Click(regist, kFirstRow.x(), kFirstRow.y());
    // Each stretch measured starts before the operator's action that starts
    // the wait (the synthetic input waits a little after each key and click).
    const long long connectStart = xsession::PingProbe::Now();
    display.Click(regist, kConnectButton.x(), kConnectButton.y());

    // The mixer asks for its password, which the operator types.
    const Window password = display.WaitForWindow(program.Pid(), IsPasswordWindow, xsession::kStepMs);
    ASSERT_NE(password.id, 0u) << "the password prompt";
    const long long connected = xsession::PingProbe::Now();
    Save(display.Grab(), "program-online-password.png");
    display.Type(password, kPassword);
    const long long syncStart = xsession::PingProbe::Now();
    display.Key(password, 0xff0d);  // Return
    ASSERT_TRUE(LogHas("11220301", xsession::kStepMs)) << "online: the level meters started\n"
                                                       << DayLog().join("\n").toStdString();
    const long long online = xsession::PingProbe::Now();
    // The console comes up once the synchronisation has ended: the wait
    // includes it. The fake mixer's fader levels rise from channel to
    // channel (40, 44, 48 ...): so do the faders on screen.
    std::vector<int> knobs;
    const QImage shown = WaitForFaders(main, &knobs);
    const long long settled = xsession::PingProbe::Now();
    Save(shown, "program-online.png");
    for (int strip = 0; strip < 8; ++strip) {
        ASSERT_GT(knobs[strip], 0) << "fader of strip " << strip + 1;
        if (strip > 0) {
            EXPECT_LT(knobs[strip], knobs[strip - 1]) << "strip " << strip + 1 << " stands higher";
        }
    }

    // Another console moves INPUT 1's fader: the notice moves it on screen.
    mixer.write("fader 0 200\n");
    ASSERT_TRUE(MixerSaid("fader notice sent")) << said.toStdString();
    QElapsedTimerLite noticeWait;
    int moved = knobs[0];
    while (noticeWait.Elapsed() < xsession::kStepMs && moved >= knobs[0] - 20) {
        usleep(20000);
        moved = KnobLine(display.Grab(main), 0);
    }
    EXPECT_LT(moved, knobs[0] - 20) << "INPUT 1's fader moved up";
    const QImage noticed = display.Grab(main);
    Save(noticed, "program-notice.png");

    // The pointer over a fader: the status bar names its channel in the
    // first panel and its level in the second. The panels are read as
    // pictures: text appears in both, and another fader at another level
    // shows another level text beside another channel.
    const QRect panel0(2, main.geometry.height() - 17, 196, 15), panel1(202, main.geometry.height() - 17, 296, 15);
    auto pointAtFader = [&](int strip, int knob) {
        display.Point(main, 10 + 49 * strip + 32, knob);
        QElapsedTimerLite wait;
        QImage bar;
        do {
            usleep(20000);
            bar = display.Grab(main);
        } while (wait.Elapsed() < xsession::kStepMs && DarkPixels(bar, panel1) < 20);
        return bar;
    };
    const QImage overFirst = pointAtFader(0, moved);
    Save(overFirst, "program-status-fader.png");
    EXPECT_GT(DarkPixels(overFirst, panel0), 20) << "the channel's name in the first panel";
    EXPECT_GT(DarkPixels(overFirst, panel1), 20) << "the fader's level in the second panel";
    const QImage overFourth = pointAtFader(3, knobs[3]);
    EXPECT_NE(overFourth.copy(panel1), overFirst.copy(panel1)) << "another level";
    EXPECT_NE(overFourth.copy(panel0), overFirst.copy(panel0)) << "another channel";
    Save(overFourth.copy(0, main.geometry.height() - 19, 700, 19), "program-status-fader-4.png");

    // The fake mixer drops the connection: the operator is told, the window
    // goes offline and keeps the image on screen.
    const long long dropped = xsession::PingProbe::Now();
    mixer.write("drop\n");
    ASSERT_TRUE(MixerSaid("connection dropped")) << said.toStdString();
    const Window box = display.WaitForWindow(
        program.Pid(), [&](const Window& w) { return w.id != main.id && w.geometry.width() < 800; }, xsession::kStepMs);
    ASSERT_NE(box.id, 0u) << "the message of the lost connection";
    const long long told = xsession::PingProbe::Now();
    SaveUnmeasured(probe, "program-dropped.png");
    const long long confirmed = xsession::PingProbe::Now();
    display.Key(box, 0xff0d);  // Return: OK
    EXPECT_TRUE(LogHas("12220104", xsession::kStepMs)) << "the loss is in the event log";
    QElapsedTimerLite boxWait;
    while (boxWait.Elapsed() < xsession::kStepMs &&
           !WindowsOf(program, [](const Window& w) { return !IsMain(w); }).empty())
        usleep(20000);
    const long long droppedSettled = xsession::PingProbe::Now();
    const QImage offline = display.Grab(main);
    Save(offline, "program-offline-after-drop.png");
    for (int strip = 0; strip < 8; ++strip)
        EXPECT_EQ(KnobLine(offline, strip), KnobLine(noticed, strip)) << "strip " << strip + 1 << " kept its fader";

    std::printf("connect: %lld ms, longest event-loop stall %d ms\n", connected - connectStart,
                probe.Longest(connectStart, connected));
    std::printf("login and synchronisation: %lld ms, longest stall %d ms (to the console on screen)\n",
                online - syncStart, probe.Longest(syncStart, settled));
    std::printf(
        "dropped connection: %lld ms to the message, longest stall %d ms; from its OK to the console "
        "offline, longest stall %d ms\n",
        told - dropped, probe.Longest(dropped, told), probe.Longest(confirmed, droppedSettled));
    EXPECT_GT(probe.Answered(connectStart, told), 50) << "the probe measured";

    // Closed, the window leaves the mixer's image in the unit data file.
    display.Close(main);
    int status = -1;
    ASSERT_TRUE(program.Wait(xsession::kStepMs, &status));
    probe.Stop();
    ExpectUnitImage();

    // A second start connects by itself to the registered mixer, which has
    // gone silent: its address takes the connection request and never answers.
    mixer.write("quit\n");
    ASSERT_TRUE(mixer.waitForFinished(5000));
    SilentPort silent(5000);
    ASSERT_TRUE(silent.Silent()) << "a port that leaves a connection request unanswered";
    WriteSettings(1);
    xsession::Process second;
    ASSERT_TRUE(Start(second));
    const Window main2 = display.WaitForWindow(second.Pid(), IsMain, xsession::kStepMs);
    ASSERT_NE(main2.id, 0u);
    xsession::PingProbe probe2;
    ASSERT_TRUE(probe2.Start(display.Name(), main2.id));
    const long long started = xsession::PingProbe::Now();
    // After the attempt the start-up choice comes, as for any failed connection.
    const Window choice2 = display.WaitForWindow(second.Pid(), IsChoice, xsession::kStepMs);
    ASSERT_NE(choice2.id, 0u) << "the start-up choice after the failed connection";
    const long long failed = xsession::PingProbe::Now();
    Save(display.Grab(), "program-silent-mixer.png");
    EXPECT_GE(failed - started, 2000) << "the attempt waited for the silent address";
    std::printf("connection attempt to a silent address: %lld ms, longest stall %d ms\n", failed - started,
                probe2.Longest(started, failed));

    // The network settings of the found mixer get a new address, which
    // nobody answers: the address check waits for its echoes before the
    // change goes out, and the window keeps turning meanwhile.
    said.clear();
    mixer.start(HV_FAKE_MIXER, {"--password", kPassword, "--port", "5001"});
    ASSERT_TRUE(mixer.waitForStarted(5000));
    ASSERT_TRUE(MixerSaid("fake_mixer ready")) << said.toStdString();
    const int searches2 = LogCount("11170203");
    display.Click(choice2, xsession::kChoiceOk.x(), xsession::kChoiceOk.y());
    const Window regist2 = display.WaitForWindow(second.Pid(), IsRegistWindow, xsession::kStepMs);
    ASSERT_NE(regist2.id, 0u) << "the mixer search";
    WaitForSearchEnd(searches2);
    if (HasFatalFailure()) return;
    display.Click(regist2, kFirstRow.x(), kFirstRow.y());
    display.Click(regist2, kSettingsButton.x(), kSettingsButton.y());
    // Typed into only once it is on screen as the operator sees it.
    const Window settings = WaitUntilDrawn(second, IsSettingsWindow, kSettingsLabels, xsession::kStepMs);
    if (settings.id == 0) Save(display.Grab(), "program-ip-settings-missing.png");
    ASSERT_NE(settings.id, 0u) << "the network settings";
    const QImage saveDisabled = display.Grab(settings, kSaveArea);
    // 127.0.0.1 becomes 10.9.0.5: each octet emptied and typed anew (a
    // further BackSpace in an empty octet would go on in the one before).
    const std::tuple<int, int, const char*> octets[] = {{0, 3, "10"}, {1, 1, "9"}, {3, 1, "5"}};
    for (auto [i, length, text] : octets) {
        display.Click(settings, IpOctet(i).x(), IpOctet(i).y());
        display.Key(settings, 0xff57);                                   // End
        for (int n = 0; n < length; ++n) display.Key(settings, 0xff08);  // BackSpace
        display.Type(settings, text);
    }
    // The edits took: Save turns from its disabled look to its enabled one.
    QElapsedTimerLite enableWait;
    while (enableWait.Elapsed() < xsession::kStepMs && display.Grab(settings, kSaveArea) == saveDisabled) usleep(50000);
    Save(display.Grab(), "program-ip-settings.png");
    ASSERT_NE(display.Grab(settings, kSaveArea), saveDisabled) << "Save enabled by the new address";
    const int changeStarts = LogCount("11170301");
    const long long saved = xsession::PingProbe::Now();
    display.Click(settings, kSaveButton.x(), kSaveButton.y());
    ASSERT_TRUE(LogReaches("11170301", changeStarts + 1, xsession::kStepMs)) << "the change began\n"
                                                                             << DayLog().join("\n").toStdString();
    SaveUnmeasured(probe2, "program-ip-check.png");
    QElapsedTimerLite changeWait;
    while (changeWait.Elapsed() < xsession::kStepMs && !WindowsOf(second, IsSettingsWindow).empty()) usleep(20000);
    const long long changed = xsession::PingProbe::Now();
    EXPECT_TRUE(WindowsOf(second, IsSettingsWindow).empty()) << "the change ended";
    EXPECT_GE(changed - saved, 2000) << "the check waited for the echoes";
    EXPECT_TRUE(LogHas("11170303", xsession::kStepMs)) << "the change succeeded\n" << DayLog().join("\n").toStdString();
    Save(display.Grab(), "program-ip-changed.png");
    std::printf("address check and IP change: %lld ms, longest stall %d ms\n", changed - saved,
                probe2.Longest(saved, changed));
    probe2.Stop();
    second.Kill();
}

// The operator opens each window of the Tool menu from the menu: the
// operation unit registration (which searches the network, here only the
// loopback), the external device registration and the program list, and
// starts a registered program, which runs in its folder with its
// arguments. Each window is saved as a picture.
TEST_F(OnlineProgram, TheOperatorOpensTheToolWindowsAndStartsARegisteredProgram) {
    if (!InPrivateNetwork()) {
        QString output;
        int status = 0;
        if (!RunInPrivateNetwork("OnlineProgram.TheOperatorOpensTheToolWindowsAndStartsARegisteredProgram", &output,
                                 &status))
            GTEST_SKIP() << "no network namespace for an ordinary user on this system";
        EXPECT_EQ(status, 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }
    const QString work = data.path() + "/work";
    ASSERT_TRUE(QDir().mkpath(work));
    const QString tool = data.path() + "/record.sh";
    {
        QFile f(tool);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > ran.tmp\nmv ran.tmp ran.txt\n");
        f.close();
        QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    mixer.start(HV_FAKE_MIXER, {"--password", kPassword});
    ASSERT_TRUE(mixer.waitForStarted(5000));
    ASSERT_TRUE(MixerSaid("fake_mixer ready")) << said.toStdString();
    WriteSettings(0);
    {
        QFile f(folder + "/HV470GUI.ini");
        ASSERT_TRUE(f.open(QIODevice::Append | QIODevice::Text));
        QTextStream(&f) << "[ExtApp1]\nTitle=Recorder\nApp=" << tool << "\nDir=" << work
                        << "\nArgs=one \"two words\"\n";
    }
    // Online with the fake mixer: the registrations are commands of an
    // online console.
    xsession::Process p;
    const Window main = StartOnline(p);
    ASSERT_NE(main.id, 0u);
    // The Tool title: its menu's place on the bar, as the program builds it.
    const auto bar = MenuBarRows();
    const auto toolAt = std::find_if(bar.begin(), bar.end(), [](const auto& rows) {
        return !rows.empty() && std::string(rows.front().name) == "UIMenuTool";
    });
    ASSERT_NE(toolAt, bar.end());
    const auto titles = MenuTitles(main);
    ASSERT_EQ(titles.size(), bar.size()) << "a title per menu";
    const QPoint toolTitle = titles[static_cast<size_t>(toolAt - bar.begin())];
    const auto isPopup = [&](const Window& w) { return w.id != main.id && w.geometry.width() < 400; };
    // Opens the Tool menu and walks it by keys: `downs` Down presses, and
    // then Right into the submenu when `submenuDowns` is not negative.
    const auto choose = [&](int downs, int submenuDowns) {
        display.Click(main, toolTitle.x(), toolTitle.y());
        const Window menu = display.WaitForWindow(p.Pid(), isPopup, xsession::kStepMs);
        ASSERT_NE(menu.id, 0u) << "the Tool menu";
        hvtest::Pump(300);
        display.Grab().save(HV_BUILD_DIR "/program-tool-menu.png", "PNG");
        for (int i = 0; i < downs; ++i) display.Key(menu, 0xff54);  // Down
        if (submenuDowns >= 0) {
            display.Key(menu, 0xff53);  // Right
            const Window sub = display.WaitForWindow(
                p.Pid(), [&](const Window& w) { return isPopup(w) && w.id != menu.id; }, xsession::kStepMs);
            if (!sub.id) display.Grab().save(HV_BUILD_DIR "/program-tool-menu.png", "PNG");
            ASSERT_NE(sub.id, 0u) << "the registration submenu (see program-tool-menu.png)";
            for (int i = 0; i < submenuDowns; ++i) display.Key(sub, 0xff54);
            display.Key(sub, 0xff0d);  // Return
        } else {
            display.Key(menu, 0xff0d);
        }
    };
    const struct {
        int downs, submenuDowns;
        int caption;
        const char* picture;
    } windows[] = {
        // Online the menu reads: the registrations (mixer, units, devices),
        // the settings, the panel lock, the program list, the programs; the
        // adapter choice, an offline command, is passed over.
        {1, 1, 3319, "/program-tool-units.png"},
        {1, 2, 3430, "/program-tool-devices.png"},
        {4, -1, 3200, "/program-tool-apps.png"},
    };
    for (const auto& w : windows) {
        choose(w.downs, w.submenuDowns);
        const QString caption = LoadResStr(w.caption).Q();
        const Window shown = display.WaitForWindow(
            p.Pid(), [&](const Window& x) { return x.title == caption; }, xsession::kStepMs);
        if (!shown.id) display.Grab().save(QString(HV_BUILD_DIR) + w.picture, "PNG");
        ASSERT_NE(shown.id, 0u) << caption.toStdString() << " (see " << w.picture << ")";
        hvtest::PumpUntil([&] { return xsession::DistinctColours(display.Grab(shown)) > 4; }, xsession::kStepMs);
        hvtest::Pump(300);
        display.Grab().save(QString(HV_BUILD_DIR) + w.picture, "PNG");
        display.Close(shown);
        ASSERT_TRUE(hvtest::PumpUntil(
            [&] {
                for (const Window& x : display.WindowsOf(p.Pid()))
                    if (x.id == shown.id) return false;
                return true;
            },
            xsession::kStepMs))
            << caption.toStdString() << " closed";
    }

    // The program item: Down to it past the commands, then Return; the
    // confirmation shows the command line and Return takes its Yes.
    choose(5, -1);
    // The box is taller than the menu was.
    const Window ask = display.WaitForWindow(
        p.Pid(), [&](const Window& w) { return w.id != main.id && w.geometry.height() > 120; }, xsession::kStepMs);
    if (!ask.id) display.Grab().save(HV_BUILD_DIR "/program-tool-run.png", "PNG");
    ASSERT_NE(ask.id, 0u) << "the confirmation (see program-tool-run.png)";
    hvtest::Pump(300);
    display.Grab().save(HV_BUILD_DIR "/program-tool-run.png", "PNG");
    display.Key(ask, 0xff0d);
    const QString ran = work + "/ran.txt";
    ASSERT_TRUE(hvtest::PumpUntil([&] { return QFile::exists(ran); }, xsession::kStepMs)) << "the program ran";
    QFile f(ran);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts),
              (QStringList{work, "[one]", "[two words]"}));
    p.Kill();
}

namespace {

// An older model the fake mixer plays, and where its console shows INPUT 1's
// fader column and EQ switch (main window coordinates).
struct OlderModel {
    const char* model;
    const char* picture;  // stem of the pictures
    int faderLeft;        // the left of INPUT 1's fader knob column
    int knobTop;          // where the search for the knob starts
    QPoint eqSwitch;      // INPUT 1's EQ switch
};
const OlderModel kOlderModels[] = {
    {"ZQ-HV680", "program-online-hv680", 28, 560, QPoint(43, 252)},
    {"ZQ-HV180", "program-online-hv180", 28, 560, QPoint(43, 249)},
};

// The centre line of a fader knob in the column at `left`: the one row that
// is bright across the knob's width; -1 when none is found.
int KnobLineAt(const QImage& window, int left, int top) {
    for (int y = top; y < window.height(); ++y) {
        int run = 0, best = 0;
        for (int x = left; x < left + 28 && x < window.width(); ++x) {
            const QRgb p = window.pixel(x, y);
            run = qRed(p) > 230 && qGreen(p) > 230 && qBlue(p) > 230 ? run + 1 : 0;
            best = std::max(best, run);
        }
        if (best >= 15) return y;
    }
    return -1;
}

}  // namespace

// The older consoles online: the fake mixer plays an HV680, then an HV180.
// The operator finds it in the mixer selection, connects and logs in, and
// the console of that model comes up on the PC-side image. A fader moved
// and the EQ switch pressed stay on screen and reach no mixer (the older
// family's settings never travel as parameter changes); a setting changed
// in the settings window goes over with OK as a synchronisation of the
// system and current data; a dropped connection leaves the console as the
// operator left it, with no unit data file written and no message but the
// lost connection's.
TEST_F(OnlineProgram, TheOlderConsolesGoOnlineWithTheFakeMixer) {
    if (!InPrivateNetwork()) {
        QString output;
        int status = 0;
        if (!RunInPrivateNetwork("OnlineProgram.TheOlderConsolesGoOnlineWithTheFakeMixer", &output, &status))
            GTEST_SKIP() << "no network namespace for an ordinary user on this system";
        EXPECT_EQ(status, 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }
    for (const OlderModel& m : kOlderModels) {
        SCOPED_TRACE(m.model);
        const std::string stem = m.picture;
        said.clear();
        mixer.start(HV_FAKE_MIXER, {"--model", m.model, "--password", kPassword});
        ASSERT_TRUE(mixer.waitForStarted(5000));
        ASSERT_TRUE(MixerSaid("fake_mixer ready")) << said.toStdString();
        WriteSettings(0);
        xsession::Process program;
        ASSERT_TRUE(Start(program));
        const Window main = display.WaitForWindow(program.Pid(), IsMain, xsession::kStepMs);
        ASSERT_NE(main.id, 0u) << "the main window";
        const Window choice = display.WaitForWindow(program.Pid(), IsChoice, xsession::kStepMs);
        ASSERT_NE(choice.id, 0u) << "the start-up choice";
        const int searches = LogCount("11170203");
        display.Click(choice, xsession::kChoiceOk.x(), xsession::kChoiceOk.y());

        // The search lists the older mixer; the operator connects to it.
        const Window regist = display.WaitForWindow(program.Pid(), IsRegistWindow, xsession::kStepMs);
        ASSERT_NE(regist.id, 0u) << "the mixer search";
        WaitForSearchEnd(searches);
        if (HasFatalFailure()) return;
        Save(display.Grab(), (stem + "-search.png").c_str());
        display.Click(regist, kFirstRow.x(), kFirstRow.y());
        display.Click(regist, kConnectButton.x(), kConnectButton.y());
        const Window password = display.WaitForWindow(program.Pid(), IsPasswordWindow, xsession::kStepMs);
        if (!password.id) Save(display.Grab(), (stem + "-no-password.png").c_str());
        ASSERT_NE(password.id, 0u) << "the password prompt";
        const int meterStarts = LogCount("11220301");
        display.Type(password, kPassword);
        display.Key(password, 0xff0d);  // Return
        ASSERT_TRUE(LogReaches("11220301", meterStarts + 1, xsession::kStepMs)) << "online\n"
                                                                                << DayLog().join("\n").toStdString();
        ASSERT_TRUE(MixerSaid("logged in")) << said.toStdString();
        ASSERT_TRUE(MixerSaid("mode change end 1")) << "the synchronisation ended\n" << said.toStdString();
        // The mixer's image reaches the screen after the synchronisation has
        // ended on the wire: a slow run can still show new data's fader for a
        // while. The knob is taken once it has stayed on one line for a second.
        QElapsedTimerLite drawn;
        int knob = -1;
        int steady = 0;
        QImage shown;
        while (drawn.Elapsed() < xsession::kStepMs && (knob < 0 || steady < 5)) {
            usleep(200000);
            shown = display.Grab(main);
            const int line = KnobLineAt(shown, m.faderLeft, m.knobTop);
            steady = line == knob ? steady + 1 : 0;
            knob = line;
        }
        Save(shown, (stem + ".png").c_str());
        ASSERT_GT(knob, 0) << "INPUT 1's fader on screen (see " << stem << ".png)";
        // The operator drags once the console answers again: on a slow run
        // the program can still be taking in the mixer's image after it is
        // on screen, and would draw the fader back from it.
        {
            xsession::PingProbe quiet;
            ASSERT_TRUE(quiet.Start(display.Name(), main.id, 20, 20));
            const long long from = xsession::PingProbe::Now();
            QElapsedTimerLite wait;
            for (;;) {
                usleep(100000);
                const long long now = xsession::PingProbe::Now();
                const int longest = quiet.Longest(now - 1000, now);
                if (now - from >= 1000 && longest >= 0 && longest < 50) break;
                ASSERT_LT(wait.Elapsed(), xsession::kStepMs) << "the console answers again";
            }
        }

        // INPUT 1's fader dragged up and its EQ switch pressed: on screen,
        // never on the wire.
        display.Drag(main, m.faderLeft + 14, knob, m.faderLeft + 14, knob - 60);
        QElapsedTimerLite moved;
        int after = knob;
        while (moved.Elapsed() < xsession::kStepMs && after > knob - 30) {
            usleep(50000);
            after = KnobLineAt(display.Grab(main), m.faderLeft, m.knobTop - 200);
        }
        EXPECT_LT(after, knob - 30) << "the fader moved up";
        const QImage beforeEq = display.Grab(main, QRect(m.eqSwitch - QPoint(12, 8), QSize(24, 16)));
        display.Click(main, m.eqSwitch.x(), m.eqSwitch.y());
        QElapsedTimerLite pressed;
        while (pressed.Elapsed() < xsession::kStepMs &&
               display.Grab(main, QRect(m.eqSwitch - QPoint(12, 8), QSize(24, 16))) == beforeEq)
            usleep(50000);
        const QImage edited = display.Grab(main);
        Save(edited, (stem + "-edited.png").c_str());
        EXPECT_NE(edited.copy(QRect(m.eqSwitch - QPoint(12, 8), QSize(24, 16))), beforeEq) << "the EQ switch turned";

        // The settings window: its first box (the clock) one down, then OK.
        const auto bar = MenuBarRows();
        const auto toolAt = std::find_if(bar.begin(), bar.end(), [](const auto& rows) {
            return !rows.empty() && std::string(rows.front().name) == "UIMenuTool";
        });
        ASSERT_NE(toolAt, bar.end());
        const auto titles = MenuTitles(main);
        ASSERT_EQ(titles.size(), bar.size()) << "a title per menu";
        const QPoint toolTitle = titles[static_cast<size_t>(toolAt - bar.begin())];
        display.Click(main, toolTitle.x(), toolTitle.y());
        const Window menu = display.WaitForWindow(
            program.Pid(), [&](const Window& w) { return w.id != main.id && w.geometry.width() < 400; }, 5000);
        ASSERT_NE(menu.id, 0u) << "the Tool menu";
        hvtest::Pump(300);
        display.Key(menu, 0xff54);  // Down: the registrations
        display.Key(menu, 0xff54);  // Down: the settings
        display.Key(menu, 0xff0d);  // Return
        const QString caption = LoadResStr(3500).Q();
        const Window settings = display.WaitForWindow(
            program.Pid(), [&](const Window& w) { return w.title == caption; }, 10000);
        if (!settings.id) Save(display.Grab(), (stem + "-no-settings.png").c_str());
        ASSERT_NE(settings.id, 0u) << "the settings window";
        hvtest::Pump(500);
        display.Key(settings, 0xff09);  // Tab: the clock box
        display.Key(settings, 0xff54);  // Down: the next clock
        Save(display.Grab(), (stem + "-settings.png").c_str());
        display.Key(settings, 0xff0d);  // Return: OK
        EXPECT_TRUE(MixerSaid("mode change 9 option 0")) << "a synchronisation from the PC\n" << said.toStdString();
        EXPECT_TRUE(MixerSaid("record 0x1020")) << said.toStdString();
        EXPECT_TRUE(MixerSaid("record 0x1050")) << said.toStdString();
        EXPECT_TRUE(MixerSaid("mode change end 9 option 0")) << said.toStdString();
        EXPECT_FALSE(said.contains("param ")) << "no parameter change\n" << said.toStdString();
        // The operator waits for the transfer's wait window and the settings
        // window to close before anything else happens.
        QElapsedTimerLite transferWait;
        while (transferWait.Elapsed() < xsession::kStepMs &&
               !WindowsOf(program, [](const Window& w) { return !IsMain(w); }).empty())
            usleep(50000);
        ASSERT_TRUE(WindowsOf(program, [](const Window& w) { return !IsMain(w); }).empty())
            << "the settings window closed after its transfer";

        // The connection drops: the lost connection's message alone, and the
        // console keeps what the operator made of it.
        mixer.write("drop\n");
        ASSERT_TRUE(MixerSaid("connection dropped")) << said.toStdString();
        const Window box = display.WaitForWindow(
            program.Pid(), [&](const Window& w) { return w.id != main.id && w.geometry.width() < 800; },
            xsession::kStepMs);
        ASSERT_NE(box.id, 0u) << "the message of the lost connection";
        Save(display.Grab(), (stem + "-dropped.png").c_str());
        display.Key(box, 0xff0d);  // Return: OK
        QElapsedTimerLite boxWait;
        while (boxWait.Elapsed() < xsession::kStepMs &&
               !WindowsOf(program, [](const Window& w) { return !IsMain(w); }).empty())
            usleep(20000);
        hvtest::Pump(1000);
        EXPECT_TRUE(WindowsOf(program, [](const Window& w) { return !IsMain(w); }).empty()) << "no further message";
        // Where the message stood is drawn again: the picture is taken once
        // two grabs in a row agree.
        QImage offline = display.Grab(main);
        QElapsedTimerLite settle;
        for (QImage next; settle.Elapsed() < xsession::kStepMs; offline = next) {
            usleep(300000);
            next = display.Grab(main);
            if (next == offline) break;
        }
        Save(offline, (stem + "-offline.png").c_str());
        EXPECT_EQ(KnobLineAt(offline, m.faderLeft, m.knobTop - 200), after) << "the fader stays where it was moved";
        const QRect eqArea(m.eqSwitch - QPoint(12, 8), QSize(24, 16));
        EXPECT_EQ(offline.copy(eqArea), edited.copy(eqArea)) << "the EQ switch stays as it was pressed";
        EXPECT_TRUE(QDir(folder + "/UnitData").entryList({"*.vmx"}, QDir::Files).isEmpty())
            << "no unit data file of an older mixer";

        program.Kill();
        mixer.write("quit\n");
        ASSERT_TRUE(mixer.waitForFinished(5000));
    }
}

// The console's selection, linked to the PC, followed at the login: the PC's
// memory of the mixer (its unit data file) has the console on MATRIX 2,
// whose EQ works as a graphic EQ on the fake mixer. The program connects by
// itself and shows MATRIX 2's single view; the GEQ switch there opens the
// graphic EQ window on MATRIX 2, and the window's ON switch reaches the
// mixer as MATRIX 2's EQ switch (and its linked partner's).
TEST_F(OnlineProgram, TheGraphicEqWindowOpensOnTheMatrixTheConsoleSelectedAndItsEditsReachIt) {
    if (!InPrivateNetwork()) {
        QString output;
        int status = 0;
        if (!RunInPrivateNetwork("OnlineProgram.TheGraphicEqWindowOpensOnTheMatrixTheConsoleSelectedAndItsEditsReachIt",
                                 &output, &status))
            GTEST_SKIP() << "no network namespace for an ordinary user on this system";
        EXPECT_EQ(status, 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }
    const int matrix2 = Hv470Ch::Matrix.First + 1;
    mixer.start(HV_FAKE_MIXER, {"--password", kPassword, "--graphic-eq", QString::number(matrix2)});
    ASSERT_TRUE(mixer.waitForStarted(5000));
    ASSERT_TRUE(MixerSaid("fake_mixer ready")) << said.toStdString();
    WriteSettings(0);
    {
        // Registered and connected once; closing leaves the unit data file.
        xsession::Process first;
        const Window main = StartOnline(first);
        ASSERT_NE(main.id, 0u);
        display.Close(main);
        int status = -1;
        ASSERT_TRUE(first.Wait(15000, &status));
    }
    {
        auto cfg = std::make_unique<APP_CONFIG_DATA>();
        auto image = std::make_unique<BYTE[]>(MIXER_DATA_AREA_SIZE);
        const QByteArray previous = qgetenv("PUBLIC");
        qputenv("PUBLIC", data.path().toUtf8());
        ASSERT_EQ(LoadUnitData(cfg.get(), image.get() + kHv470BlockOffset, 1), 0);
        image[0] = MODEL_KIND_HV470;
        auto* area = reinterpret_cast<MIXER_DATA_AREA*>(image.get());
        area->CurDataHv470.Settings.AccSwPcLink = 1;
        area->CurDataHv470.Settings.SelectedCh = static_cast<uint8_t>(matrix2);
        // The file is written for the open data's model, as the program's own save.
        AllocGlobalData();
        GetAppData()->ModelKind = MODEL_KIND_HV470;
        const int saved = SaveUnitData(cfg.get(), area, 1);
        qputenv("PUBLIC", previous);
        ASSERT_EQ(saved, 0);
    }
    WriteSettings(1);
    xsession::Process p;
    const int logins = LogCount("11220301");
    ASSERT_TRUE(Start(p));
    const Window main = display.WaitForWindow(p.Pid(), IsMain, xsession::kStepMs);
    ASSERT_NE(main.id, 0u) << "the main window";
    // The stored password logs in; should the mixer ask, it is typed.
    QElapsedTimerLite loginWait;
    while (LogCount("11220301") <= logins && loginWait.Elapsed() < 30000) {
        const std::vector<Window> asked = WindowsOf(p, IsPasswordWindow);
        if (!asked.empty()) {
            display.Type(asked[0], kPassword);
            display.Key(asked[0], 0xff0d);
        }
        usleep(100000);
    }
    ASSERT_GT(LogCount("11220301"), logins) << "online\n" << DayLog().join("\n").toStdString();
    const int top = consoleplaces::ClientTop(display, main);
    ASSERT_GE(top, 0) << "the tool bar";
    const QPoint geqSwitch = consoleplaces::GeqSwitch(top);
    const QRect around(geqSwitch - QPoint(30, 8), QSize(60, 16));
    // The single view of MATRIX 2 comes with its GEQ switch.
    const bool drawn =
        hvtest::PumpUntil([&] { return consoleplaces::ShowsGeqSwitch(display.Grab(main, around)); }, xsession::kStepMs);
    Save(display.Grab(), "program-online-geq-switch.png");
    ASSERT_TRUE(drawn) << "the GEQ switch of the single MATRIX view (see program-online-geq-switch.png)";
    display.Click(main, geqSwitch.x(), geqSwitch.y());
    const Window geq = display.WaitForWindow(p.Pid(), consoleplaces::IsGeqWindow, xsession::kStepMs);
    Save(display.Grab(), "program-online-geq.png");
    ASSERT_NE(geq.id, 0u) << "the graphic EQ window (see program-online-geq.png)";
    hvtest::PumpUntil([&] { return xsession::DistinctColours(display.Grab(geq)) > 4; }, xsession::kStepMs);
    // The window shows MATRIX 2's EQ on (the fake mixer's memory has it on):
    // a click turns it off.
    const QPoint on = consoleplaces::GeqOnSwitch();
    display.Click(geq, on.x(), on.y());
    char sent[64];
    std::snprintf(sent, sizeof sent, "param 0x%08X ch %d value 0", static_cast<unsigned>(PARAM_EQ_SW), matrix2);
    EXPECT_TRUE(MixerSaid(sent)) << "the EQ switch of MATRIX 2\n" << said.toStdString();
    p.Kill();
}
