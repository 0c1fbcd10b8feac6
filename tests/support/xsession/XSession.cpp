/*
 * Runs a virtual X display and programs on it, and measures how those programs behave. Display
 * starts the server, opens one connection that its queries, input and pictures share, and may add
 * a window manager. WindowsOf or WaitForWindow yields a Window whose geometry is a snapshot; the
 * pointer methods add their coordinates to it, so a moved window has to be looked up again.
 * Process spawns and reaps a program, and its pid is what the window search and the processor time
 * functions take. PingProbe works on a thread and connection of its own, with a mutex around its
 * results.
 */
#include "XSession.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <thread>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

extern char** environ;

namespace xsession {

namespace {

::Display* X(void* d) { return static_cast<::Display*>(d); }

// A window can go between the listing and a question about it: such errors
// are no reason to end the process, as Xlib's own handler would.
int IgnoreErrors(::Display*, XErrorEvent*) { return 0; }

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A steady clock, so that a change of the system time neither shortens nor stretches a wait, and
// so that times taken on different threads can be compared.
long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool WindowPid(::Display* d, ::Window w, pid_t* pid) {
    // Asked with only-if-exists: when no client has yet made this atom, no window can carry the
    // property.
    Atom prop = XInternAtom(d, "_NET_WM_PID", True);
    if (prop == None) return false;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, prop, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) != Success)
        return false;
    bool ok = data && count == 1 && format == 32;
    // Xlib hands over items of format 32 as unsigned long, whatever the size of long, so a read
    // through a 32-bit type would be wrong in principle.
    if (ok) *pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return ok;
}

// The length of 1024 counts units of four bytes, so up to 4096 bytes of title are read. A window
// without the property, or with one of another type, gives an empty title.
QString WindowTitle(::Display* d, ::Window w) {
    Atom prop = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    QString title;
    if (XGetWindowProperty(d, w, prop, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success && data)
        title = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(count));
    if (data) XFree(data);
    return title;
}

}  // namespace

Display::~Display() { Stop(); }

// The connection goes first, while its server still lives, then the window manager, then the
// server. Each handle is cleared once it is dealt with, so a second call, or one after a half-done
// start, does nothing for what is already gone. The waitpid calls reap the children and block
// until they have ended.
void Display::Stop() {
    if (display_) XCloseDisplay(X(display_));
    display_ = nullptr;
    if (manager_ > 0) {
        kill(manager_, SIGTERM);
        int status = 0;
        waitpid(manager_, &status, 0);
    }
    manager_ = 0;
    if (server_ > 0) {
        kill(server_, SIGTERM);
        int status = 0;
        waitpid(server_, &status, 0);
    }
    server_ = 0;
    name_.clear();
}

bool Display::Start(int width, int height) {
    // Servers started at the same moment (tests running side by side) can
    // pick the same display number; the one that loses ends at once.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Stop clears what a failed attempt left behind, so that the next one begins with empty
        // fields. The pauses grow from 100 to 500 ms, which moves apart two tests that started
        // together.
        if (StartOnce(width, height)) return true;
        Stop();
        Sleep(100 * (attempt + 1));
    }
    return false;
}

// Gets the display number from the server itself: the server is given the write end of a pipe,
// picks a free display and writes its number there. On failure the fields may be partly set; Start
// calls Stop to clear them.
bool Display::StartOnce(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    // Width, height and depth: 1280 by 800 gives "1280x800x24". ToImage counts on these 24 bits of
    // colour.
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(fds[1]);
    // With -noreset the server keeps its state when its last client leaves; otherwise it would
    // reset between one program and the next.
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must stay unchanged until the spawn is
    // done.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The server must hold the last write end: if it dies without writing, the read below then
    // meets the end of the pipe instead of blocking for good.
    close(fds[1]);
    if (rc != 0) {
        server_ = 0;
        close(fds[0]);
        return false;
    }
    // The server writes its display number once it accepts clients.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    // The pipe ended without a digit, so the server quit before it had a display.
    if (number.empty()) return false;
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    // The handler holds for the whole process, so it also covers the probe's connection. Calls on
    // a vanished window then report failure through their results.
    XSetErrorHandler(IgnoreErrors);
    return display_ != nullptr;
}

// A second call starts nothing and reports the manager that is already there. Otherwise the method
// returns once the manager has announced itself, so that windows opened afterwards are framed from
// the start.
bool Display::StartWindowManager() {
    if (!display_ || manager_ > 0) return manager_ > 0;
    std::vector<std::string> args = {"openbox", "--sm-disable"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The new DISPLAY takes the place of any inherited one, which would send the manager to the
    // developer's own desktop.
    std::vector<std::string> vars = {"DISPLAY=" + name_};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0) vars.push_back(*e);
    std::vector<char*> envp;
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawnp(&manager_, "openbox", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        manager_ = 0;
        return false;
    }
    // It has taken the screen once it names its check window on the root.
    ::Display* d = X(display_);
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    // The property is asked for every 50 ms until it holds one window or kStepMs has passed.
    const long long end = NowMs() + kStepMs;
    do {
        Atom type;
        int format;
        unsigned long count = 0, after;
        unsigned char* data = nullptr;
        const bool named = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                                              &count, &after, &data) == Success &&
                           data && count == 1;
        if (data) XFree(data);
        if (named) return true;
        Sleep(50);
    } while (NowMs() < end);
    return false;
}

namespace {

// The client window of a process inside a top-level window of the screen:
// the window itself, or under a window manager the one inside its frame.
::Window ClientOf(::Display* d, ::Window top, pid_t pid, int depth = 0) {
    // A window that names its process settles the search for its branch: it is the answer, or the
    // branch belongs to another program. Windows without a pid, such as frames, are searched
    // further, down to three levels below the top one.
    pid_t owner = 0;
    if (WindowPid(d, top, &owner)) return owner == pid ? top : 0;
    if (depth >= 3) return 0;
    ::Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, top, &root, &parent, &children, &count)) return 0;
    ::Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = ClientOf(d, children[i], pid, depth + 1);
    if (children) XFree(children);
    return found;
}

// The root's child that holds `w` (its frame under a window manager).
::Window TopOf(::Display* d, ::Window w) {
    // Climbs parent by parent until the next one up is the root. Gives 0 when a window on the way
    // has gone.
    for (;;) {
        ::Window root, parent, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &count)) return 0;
        // The list of children is not used, but Xlib allocates it with the answer, so it has to be
        // freed at each level.
        if (children) XFree(children);
        if (parent == root || parent == 0) return w;
        w = parent;
    }
}

}  // namespace

// Goes through the root's children, finds in each the client window of the process, and lists them
// in stacking order, bottom first. Windows that vanish during the walk are left out.
std::vector<Window> Display::WindowsOf(pid_t pid) {
    std::vector<Window> out;
    ::Display* d = X(display_);
    ::Window root = DefaultRootWindow(d), parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &count)) return out;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        // IsViewable means that the window and all its ancestors are mapped.
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
        const ::Window client = ClientOf(d, children[i], pid);
        // The attributes are read again for the client: from here on `a` holds its size, not that
        // of the frame around it.
        if (!client || !XGetWindowAttributes(d, client, &a) || a.map_state != IsViewable) continue;
        int x = 0, y = 0;
        ::Window child;
        // A framed client's own position is relative to its frame, so its corner is translated to
        // the root to get a place on the screen.
        XTranslateCoordinates(d, client, root, 0, 0, &x, &y, &child);
        out.push_back({client, QRect(x, y, a.width, a.height), WindowTitle(d, client)});
    }
    if (children) XFree(children);
    return out;
}

unsigned long Display::TransientFor(const Window& w) {
    ::Window owner = 0;
    if (!XGetTransientForHint(X(display_), w.id, &owner)) return 0;
    return owner;
}

// Windows under a window manager are not siblings, but their frames are, so both are first traced
// up to the root's children. With those listed as panel, A, B, A has index 1 and B index 2: B is
// in front of A. A window is not in front of itself.
bool Display::InFrontOf(const Window& w, const Window& other) {
    ::Display* d = X(display_);
    const ::Window a = TopOf(d, w.id), b = TopOf(d, other.id);
    ::Window root = DefaultRootWindow(d), parent, *children = nullptr;
    unsigned int count = 0;
    if (!a || !b || !XQueryTree(d, root, &root, &parent, &children, &count)) return false;
    // The root's children come bottom first.
    int at = -1, otherAt = -1;
    for (unsigned i = 0; i < count; ++i) {
        if (children[i] == a) at = static_cast<int>(i);
        if (children[i] == b) otherAt = static_cast<int>(i);
    }
    if (children) XFree(children);
    return at >= 0 && otherAt >= 0 && at > otherAt;
}

unsigned long Display::Focused() {
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(X(display_), &focus, &revert);
    return focus;
}

// Looks at least once, even with a timeout of 0. The empty result has id 0, which is how a caller
// tells it from a window that was found.
Window Display::WaitForWindow(pid_t pid, const std::function<bool(const Window&)>& pick, int timeoutMs) {
    const long long end = NowMs() + timeoutMs;
    do {
        for (const Window& w : WindowsOf(pid))
            if (pick(w)) return w;
        Sleep(50);
    } while (NowMs() < end);
    return {};
}

void Display::Key(const Window& w, unsigned long keysym) {
    ::Display* d = X(display_);
    // Faked keys go to whatever has the focus, so the focus is set first. XSync only makes sure
    // that the server has handled the request; the pause gives the program time to take notice.
    XSetInputFocus(d, w.id, RevertToParent, CurrentTime);
    XSync(d, False);
    Sleep(100);
    const KeyCode code = XKeysymToKeycode(d, keysym);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XSync(d, False);
    Sleep(100);
}

void Display::Key(const Window& w, unsigned long keysym, unsigned long modifier) {
    ::Display* d = X(display_);
    XSetInputFocus(d, w.id, RevertToParent, CurrentTime);
    XSync(d, False);
    Sleep(100);
    const KeyCode held = XKeysymToKeycode(d, modifier);
    const KeyCode code = XKeysymToKeycode(d, keysym);
    // The modifier goes down before the key and up after it, so that both key events carry its
    // state. A modifier left down would colour all later input on the display.
    XTestFakeKeyEvent(d, held, True, CurrentTime);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XTestFakeKeyEvent(d, held, False, CurrentTime);
    XSync(d, False);
    Sleep(100);
}

void Display::Type(const Window& w, const std::string& text) {
    ::Display* d = X(display_);
    XSetInputFocus(d, w.id, RevertToParent, CurrentTime);
    XSync(d, False);
    Sleep(100);
    const KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
    for (const char c : text) {
        // A printable ASCII character is its own keysym; the key that gives
        // it shifted ('A', '_', ':') is pressed with Shift.
        const KeySym sym = static_cast<KeySym>(static_cast<unsigned char>(c));
        const KeyCode code = XKeysymToKeycode(d, sym);
        // Compares with what the key gives unshifted. For 'A' (0x41) the key gives 'a' (0x61), so
        // Shift is held; for 'a' both are equal and it is not.
        const bool shifted = XkbKeycodeToKeysym(d, code, 0, 0) != sym;
        if (shifted) XTestFakeKeyEvent(d, shift, True, CurrentTime);
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
        if (shifted) XTestFakeKeyEvent(d, shift, False, CurrentTime);
        XSync(d, False);
        Sleep(10);
    }
    Sleep(100);
}

void Display::Click(const Window& w, int x, int y) {
    ::Display* d = X(display_);
    PointBeforePress(w, x, y);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
    Sleep(100);
}

// The move is cut into ten steps, 20 ms apart, so the program sees a path rather than a jump.
void Display::Drag(const Window& w, int x0, int y0, int x1, int y1) {
    ::Display* d = X(display_);
    Press(w, x0, y0);
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i) {
        // Multiplying before dividing keeps the steps even and the last one exact: from 10 to 35
        // the first step is at 12 and the tenth at 35.
        MoveNow(w, x0 + (x1 - x0) * i / kSteps, y0 + (y1 - y0) * i / kSteps);
        XSync(d, False);
        Sleep(20);
    }
    Release();
}

void Display::Press(const Window& w, int x, int y) {
    ::Display* d = X(display_);
    PointBeforePress(w, x, y);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XSync(d, False);
    Sleep(50);
}

void Display::PointBeforePress(const Window& w, int x, int y) {
    MoveNow(w, x, y);
    XSync(X(display_), False);
    Sleep(50);
}

// The window's place on the screen comes from the snapshot in `w`, not from the server.
void Display::MoveNow(const Window& w, int x, int y) {
    ::Display* d = X(display_);
    XTestFakeMotionEvent(d, DefaultScreen(d), w.geometry.left() + x, w.geometry.top() + y, CurrentTime);
    // A flush sends the request without waiting for a reply; XSync would add a round trip to the
    // caller's timing.
    XFlush(d);
}

void Display::Release() {
    ::Display* d = X(display_);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
    Sleep(100);
}

// The pointer is placed once and stays put between the clicks. Their gap of about 30 ms has to
// remain below the program's double-click time, or they count as two single clicks.
void Display::DoubleClick(const Window& w, int x, int y) {
    ::Display* d = X(display_);
    PointBeforePress(w, x, y);
    for (int i = 0; i < 2; ++i) {
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
        XSync(d, False);
        Sleep(30);
    }
    Sleep(100);
}

// The first step ends one pixel up and left of the target, so there is a real motion even when the
// pointer already stands on the target.
void Display::Point(const Window& w, int x, int y) {
    ::Display* d = X(display_);
    // Two steps, so the window sees the pointer move within it.
    XTestFakeMotionEvent(d, DefaultScreen(d), w.geometry.left() + x - 1, w.geometry.top() + y - 1, CurrentTime);
    XSync(d, False);
    Sleep(30);
    XTestFakeMotionEvent(d, DefaultScreen(d), w.geometry.left() + x, w.geometry.top() + y, CurrentTime);
    XSync(d, False);
    Sleep(100);
}

// Under a window manager this is a request that the manager carries out, perhaps after the return.
// The geometry in `w` keeps the old place.
void Display::Move(const Window& w, int x, int y) {
    XMoveWindow(X(display_), w.id, x, y);
    XSync(X(display_), False);
}

// Sends the program a WM_DELETE_WINDOW message, which it may answer with a question or ignore.
// Nothing is waited for: the caller has to watch for the window or the process to go.
void Display::Close(const Window& w) {
    ::Display* d = X(display_);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w.id;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w.id, False, NoEventMask, &e);
    XSync(d, False);
}

namespace {

// Takes ownership of the XImage and destroys it; a failed capture (null) becomes a null QImage.
QImage ToImage(XImage* x) {
    if (!x) return {};
    QImage img(x->width, x->height, QImage::Format_RGB32);
    // XGetPixel takes care of the server's byte order and row padding. The low 24 bits are the
    // colour, and the top byte is set to opaque.
    for (int y = 0; y < x->height; ++y)
        for (int i = 0; i < x->width; ++i) img.setPixel(i, y, 0xFF000000u | (XGetPixel(x, i, y) & 0xFFFFFFu));
    XDestroyImage(x);
    return img;
}

}  // namespace

QImage Display::Grab() {
    ::Display* d = X(display_);
    ::Window root = DefaultRootWindow(d);
    XWindowAttributes a;
    XGetWindowAttributes(d, root, &a);
    return ToImage(XGetImage(d, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap));
}

// The server refuses a window that is not viewable or that reaches beyond the screen; the result
// is then a null image.
QImage Display::Grab(const Window& w) {
    return ToImage(XGetImage(X(display_), w.id, 0, 0, w.geometry.width(), w.geometry.height(), AllPlanes, ZPixmap));
}

QImage Display::Grab(const Window& w, const QRect& part) {
    // A part reaching over the edge is cut to the window: in one of 200 by 100, the part at (150,
    // 80) of size 100 by 50 becomes 50 by 20. A part wholly outside gives a null image.
    const QRect r = part.intersected(QRect(0, 0, w.geometry.width(), w.geometry.height()));
    if (r.isEmpty()) return {};
    return ToImage(XGetImage(X(display_), w.id, r.x(), r.y(), r.width(), r.height(), AllPlanes, ZPixmap));
}

Process::~Process() { Kill(); }

bool Process::Start(const std::string& path, const std::map<std::string, std::string>& env,
                    const std::string& logPath) {
    return Start(path, std::vector<std::string>{}, env, logPath);
}

bool Process::Start(const std::string& path, const std::vector<std::string>& args,
                    const std::map<std::string, std::string>& env, const std::string& logPath) {
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        std::string v(*e);
        // An inherited variable that `env` sets anew is dropped, so the program does not find the
        // same name twice.
        if (!env.count(v.substr(0, v.find('=')))) vars.push_back(v);
    }
    for (const auto& [k, v] : env) vars.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> words = {path};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers are taken once `words` is complete, since adding to the vector could move its
    // strings. `words` and `vars` have to outlive the spawn.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The log is opened for appending, so what an earlier start wrote to it stays. Without a path
    // the program shares the standard error of the test.
    if (!logPath.empty())
        posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const int rc = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) pid_ = 0;
    return rc == 0;
}

// Polls without blocking, at least once. On a timeout the program runs on and can be waited for
// again.
bool Process::Wait(int timeoutMs, int* status) {
    if (pid_ <= 0) return false;
    const long long end = NowMs() + timeoutMs;
    do {
        int s = 0;
        const pid_t r = waitpid(pid_, &s, WNOHANG);
        if (r == pid_) {
            // The process is reaped, and the system may give its pid to another one, so it is
            // forgotten here: a later Kill or Pause must not reach a stranger.
            pid_ = 0;
            // An exit with code 3 gives 3; an end by SIGKILL (9) gives 137.
            if (status) *status = WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
            return true;
        }
        Sleep(20);
    } while (NowMs() < end);
    return false;
}

void Process::Kill() {
    if (pid_ <= 0) return;
    // SIGKILL also ends a program that Pause has stopped, so the wait that follows does not hang
    // on it.
    kill(pid_, SIGKILL);
    int s = 0;
    waitpid(pid_, &s, 0);
    pid_ = 0;
}

void Process::Pause() {
    if (pid_ > 0) kill(pid_, SIGSTOP);
}

void Process::Resume() {
    if (pid_ > 0) kill(pid_, SIGCONT);
}

// The thread uses this object's members and has to be joined first; destroying a joinable
// std::thread would end the process.
PingProbe::~PingProbe() { Stop(); }

long long PingProbe::Now() { return NowMs(); }

bool PingProbe::Start(const std::string& display, unsigned long window, int minGapMs, int maxGapMs) {
    Stop();
    ::Display* probe = XOpenDisplay(display.c_str());
    // A trial connection, because a failure inside the thread could not be reported to the caller.
    if (!probe) return false;
    XCloseDisplay(probe);
    // Stop has just set the flag, so it is cleared before the new thread reads it. Pings from an
    // earlier run are kept.
    stop_ = false;
    // A maximum below the minimum is raised to it, which keeps the range that Run divides by at
    // one or more.
    thread_ = std::thread(&PingProbe::Run, this, display, window, minGapMs, std::max(minGapMs, maxGapMs));
    return true;
}

// Returns once the thread has ended. The results stay and can still be read.
void PingProbe::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

// Keeps one ping on its way at a time: records it, sends it, polls for its answer every
// millisecond, then rests for the gap.
void PingProbe::Run(std::string display, unsigned long window, int minGapMs, int maxGapMs) {
    ::Display* d = XOpenDisplay(display.c_str());
    if (!d) return;
    const ::Window root = DefaultRootWindow(d);
    // The answer goes to the root window, to whoever listens there (Qt
    // sends it to the root window's structure listeners).
    XSelectInput(d, root, StructureNotifyMask | SubstructureNotifyMask);
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(d, "_NET_WM_PING", False);
    long serial = 0;
    // Seeded with the window's id, so the same id gives the same series of gaps.
    std::minstd_rand gaps(static_cast<unsigned>(window));
    while (!stop_) {
        // The number comes back in the answer, so a late reply to a ping already given up is not
        // taken for the current one.
        ++serial;
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(ping);
        e.xclient.data.l[1] = serial;
        e.xclient.data.l[2] = static_cast<long>(window);
        // Read before the sending, so the round trip includes the whole way out.
        const long long sent = NowMs();
        {
            std::lock_guard<std::mutex> lock(m_);
            pings_.push_back({sent, -1});
        }
        XSendEvent(d, window, False, NoEventMask, &e);
        XFlush(d);
        // The wait ends with the answer, with Stop, or after 10 seconds. A ping given up this way
        // keeps its -1, and Longest goes on counting it as unanswered.
        bool answered = false;
        // A window that has gone answers no more: the next ping follows after a while.
        while (!stop_ && !answered && NowMs() - sent < 10000) {
            while (XPending(d)) {
                XEvent r;
                XNextEvent(d, &r);
                if (r.type == ClientMessage && r.xclient.message_type == protocols &&
                    static_cast<Atom>(r.xclient.data.l[0]) == ping && r.xclient.data.l[1] == serial)
                    answered = true;
            }
            if (!answered) Sleep(1);
        }
        if (answered) {
            std::lock_guard<std::mutex> lock(m_);
            // The last entry is still this ping, since no other thread adds to the list.
            pings_.back().answered = NowMs();
        }
        // Both ends are included: for 2 to 5 ms the remainder by 4 is 0 to 3, which gives gaps of
        // 2 to 5.
        Sleep(minGapMs + static_cast<int>(gaps() % static_cast<unsigned>(maxGapMs - minGapMs + 1)));
    }
    // A ping left on its way by the stop was never waited for: it measured
    // nothing, and it would count as a stall lasting until now.
    {
        std::lock_guard<std::mutex> lock(m_);
        if (!pings_.empty() && pings_.back().answered < 0) pings_.pop_back();
    }
    XCloseDisplay(d);
}

// For the stretch from 1000 to 2000, a ping sent at 950 and answered at 1300 counts with its full
// 350 ms, not just the 300 that lie within.
int PingProbe::Longest(long long fromMs, long long toMs) const {
    std::lock_guard<std::mutex> lock(m_);
    int longest = -1;
    const long long now = NowMs();
    for (const Ping& p : pings_) {
        const long long end = p.answered < 0 ? now : p.answered;
        // A ping on its way when the stretch began counts too: a stall that
        // begins just after a ping was sent holds that ping's answer.
        if (p.sent >= toMs || end < fromMs) continue;
        // An overlap of any length rules the ping out; merely touching an end of the excluded
        // stretch does not.
        const bool met = std::any_of(excluded_.begin(), excluded_.end(),
                                     [&](const auto& x) { return p.sent < x.second && end > x.first; });
        if (!met) longest = std::max(longest, static_cast<int>(end - p.sent));
    }
    return longest;
}

void PingProbe::Exclude(long long fromMs, long long toMs) {
    std::lock_guard<std::mutex> lock(m_);
    excluded_.push_back({fromMs, toMs});
}

// A ping belongs to the stretch in which it was sent, `toMs` not included; its answer may have
// come later.
int PingProbe::Answered(long long fromMs, long long toMs) const {
    std::lock_guard<std::mutex> lock(m_);
    int n = 0;
    for (const Ping& p : pings_) n += p.sent >= fromMs && p.sent < toMs && p.answered >= 0;
    return n;
}

namespace {

// The first field of a schedstat file: nanoseconds on a processor; with
// `waiting`, the second added: nanoseconds waiting for one.
long long ScheduledNs(const std::string& path, bool waiting) {
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return 0;
    long long ns = 0, waited = 0;
    const int read = std::fscanf(f, "%lld %lld", &ns, &waited);
    std::fclose(f);
    // A thread can end between the listing and the reading. A missing or short file then counts as
    // 0 instead of failing the whole measurement.
    if (read < (waiting ? 2 : 1)) return 0;
    return waiting ? ns + waited : ns;
}

// The entries of the task directory are the thread ids. A process that has gone gives an empty
// list.
std::vector<std::pair<pid_t, long long>> ThreadsScheduled(pid_t pid, bool waiting) {
    std::vector<std::pair<pid_t, long long>> threads;
    const std::string base = "/proc/" + std::to_string(pid) + "/task";
    DIR* tasks = opendir(base.c_str());
    if (!tasks) return threads;
    while (dirent* e = readdir(tasks)) {
        // Skips the entries "." and "..", which are no threads.
        if (e->d_name[0] == '.') continue;
        threads.push_back({std::atoi(e->d_name), ScheduledNs(base + "/" + e->d_name + "/schedstat", waiting)});
    }
    closedir(tasks);
    return threads;
}

}  // namespace

std::vector<std::pair<pid_t, long long>> ThreadCpuOf(pid_t pid) { return ThreadsScheduled(pid, false); }

std::vector<std::pair<pid_t, long long>> ThreadBusyOf(pid_t pid) { return ThreadsScheduled(pid, true); }

CpuTime CpuOf(pid_t pid) {
    CpuTime t;
    for (const auto& [tid, ns] : ThreadCpuOf(pid)) {
        t.process += ns;
        // On Linux the main thread's id equals the process id.
        if (tid == pid) t.main = ns;
    }
    return t;
}

// First and last reading begin equal, so time used before this moment cancels out in Used.
void CpuMeter::Start(pid_t pid) {
    pid_ = pid;
    threads_.clear();
    for (const auto& [tid, ns] : ThreadCpuOf(pid)) threads_[tid] = {ns, ns};
}

// Threads that have ended are no longer listed, but their entries stay, so their time up to the
// last sample still counts.
void CpuMeter::Sample() {
    for (const auto& [tid, ns] : ThreadCpuOf(pid_)) {
        auto it = threads_.find(tid);
        // A thread first seen now began after Start, so all its time belongs to the stretch. For
        // known threads the larger reading is kept: after 500 at the start and 800 later, a failed
        // reading of 0 leaves 800, and 300 as used.
        if (it == threads_.end()) threads_[tid] = {0, ns};
        else it->second.second = std::max(it->second.second, ns);
    }
}

CpuTime CpuMeter::Used() const {
    CpuTime t;
    for (const auto& [tid, seen] : threads_) {
        t.process += seen.second - seen.first;
        if (tid == pid_) t.main = seen.second - seen.first;
    }
    return t;
}

// Threads that have ended, and those that used no time, are in the list too.
std::vector<std::pair<pid_t, long long>> CpuMeter::UsedByThread() const {
    std::vector<std::pair<pid_t, long long>> used;
    for (const auto& [tid, seen] : threads_) used.push_back({tid, seen.second - seen.first});
    return used;
}

// Looks at every second pixel of every second row, a quarter of the image, so a detail one pixel
// wide can be missed. It stops as soon as `limit` is reached; a null image gives 0.
int DistinctColours(const QImage& image, int limit) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            colours.insert(image.pixel(x, y));
            if (static_cast<int>(colours.size()) >= limit) return limit;
        }
    return static_cast<int>(colours.size());
}

}  // namespace xsession
