// Driving the real program on a virtual X display: start Xvfb, start
// HV470GUI on it with the X11 platform plugin, find the program's windows,
// type keys into them, move and close them, and take pictures of the screen.
#pragma once

#include <sys/types.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace xsession {

// How long the program may take for one step (a window to come or go, a
// picture to change, a line to reach its log) on a loaded machine: a
// sanitizer build, beside other builds and tests. A wait ends as soon as
// what it waits for holds, so a quick program never waits this long.
inline constexpr int kStepMs = 30000;

// Points of the start-up and offline choices, in their client areas (the
// dialogs' own layout): the second radio button and the OK button.
inline const QPoint kOfflineRadio(40, 91);
inline const QPoint kChoiceOk(189, 138);

// A top-level window of a program, as the X server sees it.
struct Window {
    unsigned long id = 0;
    QRect geometry;  // on the screen
    QString title;
};

class Display {
public:
    Display() = default;
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Starts Xvfb with one screen of the size given; false when it cannot.
    bool Start(int width, int height);
    // ":n"
    std::string Name() const { return name_; }
    // Starts a window manager (Debian's openbox) on the display, as an
    // operator's desktop has: it frames, places, raises and focuses the
    // windows. False when it cannot, or it has not taken the screen in time.
    bool StartWindowManager();

    // The mapped top-level windows of the process `pid` (inside their frames
    // when a window manager runs).
    std::vector<Window> WindowsOf(pid_t pid);
    // The window that `w` is transient for (its owner: WM_TRANSIENT_FOR), 0
    // when none.
    unsigned long TransientFor(const Window& w);
    // Whether `w` stands above `other` on the screen (their frames compared,
    // under a window manager).
    bool InFrontOf(const Window& w, const Window& other);
    // The window that has the keyboard now (0 when none).
    unsigned long Focused();
    // Waits until `pick` finds a window of the process; an empty window when
    // the time runs out.
    Window WaitForWindow(pid_t pid, const std::function<bool(const Window&)>& pick, int timeoutMs);

    // Gives the window the keyboard and types one key (an X keysym).
    void Key(const Window& w, unsigned long keysym);
    // The same key with a modifier held (XK_Control_L, XK_Alt_L...).
    void Key(const Window& w, unsigned long keysym, unsigned long modifier);
    // Types a text of ASCII letters, digits and spaces into the window.
    void Type(const Window& w, const std::string& text);
    // A left click at a point of the window (in its own coordinates).
    void Click(const Window& w, int x, int y);
    // Two left clicks there, as quickly as an operator's double click.
    void DoubleClick(const Window& w, int x, int y);
    // The pointer moved to a point of the window, no button pressed.
    void Point(const Window& w, int x, int y);
    // Presses the left button at (x0, y0) of `w`, moves to (x1, y1) in small
    // steps and releases it there.
    void Drag(const Window& w, int x0, int y0, int x1, int y1);
    // The parts of a drag, for one that is timed move by move: the pointer
    // moved to a point of the window and the left button pressed there and
    // held; one move of the pointer to a point of the window, sent at once
    // (flushed, not waited for), so that the caller's clock read just before
    // is the time the move left; the button released where the pointer is.
    void Press(const Window& w, int x, int y);
    void MoveNow(const Window& w, int x, int y);
    void Release();
    // Moves the window to a place of the screen.
    void Move(const Window& w, int x, int y);
    // Asks the window to close, as a window manager's close button does.
    void Close(const Window& w);
    // The screen, or one window of it.
    QImage Grab();
    QImage Grab(const Window& w);
    // A part of a window (in its own coordinates).
    QImage Grab(const Window& w, const QRect& part);

private:
    bool StartOnce(int width, int height);
    // The pointer moved to a point of the window, and a rest for the program
    // to take the move before a button goes down there.
    void PointBeforePress(const Window& w, int x, int y);
    // Closes the connection and ends the server.
    void Stop();

    void* display_ = nullptr;
    pid_t server_ = 0;
    pid_t manager_ = 0;
    std::string name_;
};

// A program started with extra environment variables; its standard error
// goes to `logPath` when given.
class Process {
public:
    Process() = default;
    ~Process();
    bool Start(const std::string& path, const std::map<std::string, std::string>& env, const std::string& logPath = "");
    // The same with arguments after the program's name.
    bool Start(const std::string& path, const std::vector<std::string>& args,
               const std::map<std::string, std::string>& env, const std::string& logPath = "");
    pid_t Pid() const { return pid_; }
    // Waits for the end; false on timeout. `status` gets the exit code (or
    // 128 + signal).
    bool Wait(int timeoutMs, int* status);
    void Kill();
    // Stops the program where it is, and lets it run on: what is sent to it
    // meanwhile waits for it, as on a machine too busy to run it.
    void Pause();
    void Resume();

private:
    pid_t pid_ = 0;
};

// Measures how quickly a program's event loop answers: from a thread and an
// X connection of its own it pings a window of the program again and again
// with the window manager's ping, which Qt answers from its event loop, and
// keeps each round trip with the time the ping was sent. A ping that meets a
// busy event loop waits until the loop turns again, so the longest round
// trip of a stretch of time is the longest stall within it.
class PingProbe {
public:
    PingProbe() = default;
    ~PingProbe();
    PingProbe(const PingProbe&) = delete;
    PingProbe& operator=(const PingProbe&) = delete;

    // Starts pinging the window on the display; false when it cannot. After
    // each answer the next ping follows after a pause of `minGapMs` to
    // `maxGapMs` (drawn anew each time), so that the pings themselves cost
    // the program little.
    bool Start(const std::string& display, unsigned long window, int minGapMs = 2, int maxGapMs = 2);
    void Stop();
    // Milliseconds of the probe's clock (a steady one).
    static long long Now();
    // The longest round trip of the pings on their way at some moment from
    // `fromMs` to `toMs` (sent before `toMs`, answered after `fromMs`), a
    // ping still unanswered counting until now; -1 when there was none.
    int Longest(long long fromMs, long long toMs) const;
    // How many pings were answered from `fromMs` to `toMs`.
    int Answered(long long fromMs, long long toMs) const;
    // Leaves out of Longest the pings whose round trip met this stretch:
    // while the test itself holds the X server (a picture of the screen),
    // every answer waits for it.
    void Exclude(long long fromMs, long long toMs);

private:
    void Run(std::string display, unsigned long window, int minGapMs, int maxGapMs);
    struct Ping {
        long long sent;
        long long answered;  // -1 while waiting
    };
    mutable std::mutex m_;
    std::vector<Ping> pings_;
    std::vector<std::pair<long long, long long>> excluded_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The processor time a process has used so far, in nanoseconds, from the
// scheduler's own accounting in /proc: all its threads that are alive now,
// and its main thread alone (the UI thread of a Qt program). A thread that
// has ended no longer counts; zeros when the process is gone.
struct CpuTime {
    long long process = 0;
    long long main = 0;
};
CpuTime CpuOf(pid_t pid);
// The same per thread: (thread id, nanoseconds) of each live thread.
std::vector<std::pair<pid_t, long long>> ThreadCpuOf(pid_t pid);
// The same with the time each thread waited to run added: a program the
// machine's load keeps from running is busy too.
std::vector<std::pair<pid_t, long long>> ThreadBusyOf(pid_t pid);

// The processor time of a process over a stretch, threads that come and go
// within it included: Sample() as often as a thread may live (a thread's
// time after its last sample is lost); a thread that was not there at
// Start() counts from zero.
class CpuMeter {
public:
    void Start(pid_t pid);
    void Sample();
    // Nanoseconds since Start, up to the last Sample.
    CpuTime Used() const;
    // The same per thread: (thread id, nanoseconds) of each thread seen.
    std::vector<std::pair<pid_t, long long>> UsedByThread() const;

private:
    pid_t pid_ = 0;
    std::map<pid_t, std::pair<long long, long long>> threads_;  // first and last seen
};

// Counts the colours of an image (up to `limit`).
int DistinctColours(const QImage& image, int limit = 16);

}  // namespace xsession
