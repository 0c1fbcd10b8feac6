/*
 * Builds named mutexes from flock locks, and a window search across processes from Unix sockets,
 * both kept in a folder that PrivateFolder has checked. A mutex name becomes a lock file, and a
 * handle is a MutexHandle pointer that counts only while it is in `handles`. FindWindowW searches
 * topWindows, then asks the other processes' sockets one by one; there the Publisher thread reads
 * the request line and Answer looks in that process's own list. SetForegroundWindow goes the same
 * way, led by the process id packed into the handle. The handle set, the window list and the
 * publisher each have their own mutex.
 */
#include "Instance.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Per thread, so a call on one thread cannot overwrite the code another thread is about to read.
thread_local DWORD lastError = 0;

// --- The user's runtime folder ------------------------------------------------------------

// A folder of ours that no one else can enter: made when missing, refused
// when it is a link, another user's, or open to others.
bool PrivateFolder(const std::string& path, bool create) {
    // A folder that exists already is no failure here; the checks below decide whether it will do.
    if (create && mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    // lstat does not follow a link, so a link to a proper folder still fails S_ISDIR.
    if (lstat(path.c_str(), &st) != 0) return false;
    // The mask covers the group and other bits: 0700 & 077 is 0 and passes, 0750 & 077 is 050 and
    // is refused.
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

std::optional<std::string> RuntimeFolder() {
    std::string base;
    // An unset, missing or too open XDG folder leads to /tmp. Programs find each other's mutexes
    // and windows only when they arrive at the same folder.
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg && PrivateFolder(xdg, false)) {
        base = std::string(xdg) + "/hv470";
    } else {
        base = "/tmp/hv470-" + std::to_string(getuid());
    }
    if (!PrivateFolder(base, true)) return std::nullopt;
    return base;
}

// A mutex name as a file name: letters, digits, '.', '_' and '-' stay, every
// other byte of its UTF-8 is written "%XX" (so "..", "/" and "\" cannot
// lead anywhere). Empty for an empty name.
std::string FileNameOf(LPCWSTR name) {
    if (!name || !*name) return std::string();
    std::string utf8 = QString::fromUtf16(name).toStdString();
    std::string out;
    for (unsigned char c : utf8) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        // A dot is plain only after the first character, so ".." becomes "%2E." and "a/b" becomes
        // "a%2Fb". '%' is escaped too, which keeps a name that contains "%2F" apart from one that
        // contains "/".
        if (plain || (c == '.' && !out.empty())) {
            out += static_cast<char>(c);
        } else {
            static const char hex[] = "0123456789ABCDEF";
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// --- Mutex handles ------------------------------------------------------------------------

struct MutexHandle {
    int fd = -1;
    bool locks = false;  // this handle holds the lock: the mutex lives as long as it
    // Ownership is only this flag, apart from the file lock: giving it up leaves the lock, and so
    // the mutex, in place.
    bool owned = false;
};

std::mutex handlesMutex;
std::set<MutexHandle*> handles;

// Looks the pointer up without dereferencing it, so a closed or foreign handle gives null.
MutexHandle* Checked(HANDLE h) {
    std::lock_guard<std::mutex> lock(handlesMutex);
    auto* m = static_cast<MutexHandle*>(h);
    return handles.count(m) ? m : nullptr;
}

HANDLE Keep(MutexHandle* m) {
    std::lock_guard<std::mutex> lock(handlesMutex);
    handles.insert(m);
    return m;
}

// Opens the lock file of a name, creating it when asked; -1 on failure.
int OpenLockFile(LPCWSTR name, bool create) {
    std::string file = FileNameOf(name);
    std::optional<std::string> folder = RuntimeFolder();
    // A null or empty name ends here as well: there are no unnamed mutexes.
    if (file.empty() || !folder) {
        lastError = ERROR_ACCESS_DENIED;
        return -1;
    }
    std::string path = *folder + "/" + file + ".lock";
    // O_CLOEXEC keeps a started program from inheriting the descriptor, which would hold the lock
    // after this process closed it. O_NOFOLLOW makes the open fail when the lock file is a link.
    int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0);
    int fd = open(path.c_str(), flags, 0600);
    if (fd < 0) lastError = errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
    return fd;
}

// True when some handle (of any program) holds the lock on the file.
bool Held(int fd) {
    // Tests by taking the lock for a moment. flock locks belong to the open file, not the process,
    // so a lock made through another handle of this same program is noticed too.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        flock(fd, LOCK_UN);
        return false;
    }
    return errno == EWOULDBLOCK;
}

// --- The window directory -----------------------------------------------------------------

struct TopWindow {
    HWND hwnd;
    std::u16string className;
    std::u16string caption;
};

// Needed because the publisher thread reads the list, through Answer, while other threads may
// change it.
std::mutex windowsMutex;
std::vector<TopWindow> topWindows;

// Returns the first match in order of registration; with both arguments null that is the first
// window in the list.
HWND FindLocal(const std::u16string* className, const std::u16string* caption) {
    std::lock_guard<std::mutex> lock(windowsMutex);
    for (const TopWindow& w : topWindows)
        if ((!className || w.className == *className) && (!caption || w.caption == *caption)) return w.hwnd;
    return 0;
}

bool IsTopWindow(HWND hwnd) {
    std::lock_guard<std::mutex> lock(windowsMutex);
    for (const TopWindow& w : topWindows)
        if (w.hwnd == hwnd) return true;
    return false;
}

// Another program's window: its process id and its handle there, marked by
// the top bit.
constexpr HWND kRemote = HWND(1) << 63;
// Bit 63 is the mark, bits 32 to 62 hold the process id, the low 32 bits the window's own handle.
// Process 4321 (0x10E1) with window 7 gives 0x800010E100000007.
HWND RemoteHandle(pid_t pid, HWND local) {
    return kRemote | (HWND(static_cast<uint32_t>(pid)) << 32) | (local & 0xFFFFFFFF);
}
// The mark must go before the shift, or it would end up as the top bit of the process id.
pid_t RemotePid(HWND h) { return static_cast<pid_t>((h & ~kRemote) >> 32); }
HWND RemoteLocal(HWND h) { return h & 0xFFFFFFFF; }

// FindWindowW recognises these names when it scans the folder, so its pattern has to change
// together with this one.
std::string SocketPath(const std::string& folder, pid_t pid) {
    return folder + "/windows-" + std::to_string(pid) + ".sock";
}

// Requests are one line of fields separated by tabs; a text field is "-" for
// none, else "+" and the text, with '%', tab and line end written as %XX.
std::string Field(const std::u16string* text) {
    // The sign keeps "any" apart from real text: null is "-", an empty caption "+", and the
    // caption "-" is sent as "+-".
    if (!text) return "-";
    std::string out = "+";
    for (unsigned char c : QString::fromStdU16String(*text).toStdString()) {
        // A raw tab or line end would break the request apart: "A<tab>B" travels as "+A%09B". '%'
        // is escaped so that Unfield can reverse it.
        if (c == '%' || c == '\t' || c == '\n' || c == '\r') {
            static const char hex[] = "0123456789ABCDEF";
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::optional<std::u16string> Unfield(const std::string& field, bool& ok) {
    // An empty result can mean "any" or a malformed field; only `ok` tells the two apart.
    ok = true;
    if (field == "-") return std::nullopt;
    if (field.empty() || field[0] != '+') {
        ok = false;
        return std::nullopt;
    }
    std::string bytes;
    for (size_t i = 1; i < field.size(); ++i) {
        if (field[i] != '%') {
            bytes += field[i];
            continue;
        }
        // Both digits must be there: "+%4" has size 3, and at i = 1 the test 3 >= 3 refuses it,
        // while "+%41" passes and yields 'A'.
        if (i + 2 >= field.size()) {
            ok = false;
            return std::nullopt;
        }
        auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
        int hi = digit(field[i + 1]), lo = digit(field[i + 2]);
        if (hi < 0 || lo < 0) {
            ok = false;
            return std::nullopt;
        }
        bytes += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return QString::fromStdString(bytes).toStdU16String();
}

// Empty fields are kept and there is at least one part, so callers can check the form of a line by
// the count alone.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return parts;
        start = tab + 1;
    }
}

constexpr size_t kMaxLine = 4096;
constexpr int kTimeoutMs = 1000;

// Reads one line (without its end) within the timeout; false on anything else.
bool ReadLine(int fd, std::string& line) {
    line.clear();
    for (;;) {
        // The timeout starts anew for each wait, so a line that comes in pieces may take longer in
        // total.
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, kTimeoutMs) <= 0) return false;
        char buf[512];
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        for (ssize_t i = 0; i < n; ++i) {
            // Whatever follows the line end in this chunk is dropped, which fits the protocol of
            // one request and one answer per connection.
            if (buf[i] == '\n') return true;
            line += buf[i];
        }
        // Checked after each chunk of up to 512 bytes, so a line that ends within its chunk may
        // come out slightly longer than kMaxLine.
        if (line.size() > kMaxLine) return false;
    }
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a peer that hung
        // up into an error return instead of a SIGPIPE that could end the process.
        ssize_t n = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The peer is a program of this user.
bool SameUser(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
}

// Runs on the publisher thread. A malformed request gives ERROR, a proper one without a match
// NONE.
std::string Answer(const std::string& request) {
    std::vector<std::string> parts = SplitTabs(request);
    if (parts.size() == 3 && parts[0] == "FIND") {
        bool ok1, ok2;
        std::optional<std::u16string> cls = Unfield(parts[1], ok1);
        std::optional<std::u16string> caption = Unfield(parts[2], ok2);
        if (!ok1 || !ok2) return "ERROR\n";
        HWND h = FindLocal(cls ? &*cls : nullptr, caption ? &*caption : nullptr);
        return h ? "HWND\t" + std::to_string(h) + "\n" : "NONE\n";
    }
    if (parts.size() == 2 && parts[0] == "FOREGROUND") {
        char* end = nullptr;
        unsigned long long h = std::strtoull(parts[1].c_str(), &end, 10);
        // The whole field must be a number: "12x" stops at the 'x' and is refused.
        if (!end || *end || parts[1].empty()) return "ERROR\n";
        // Only a top window of this program that it publishes.
        if (!IsTopWindow(static_cast<HWND>(h)) || !PostMessage(static_cast<HWND>(h), CM_FOREGROUND, 0, 0))
            return "NONE\n";
        // PostMessage only queues the notice, so OK means posted, not that the window is in front
        // yet.
        return "OK\n";
    }
    return "ERROR\n";
}

// Asks the program behind a socket; the answer line, or nothing.
std::optional<std::string> Ask(const std::string& socketPath, const std::string& request) {
    struct stat st {};
    if (lstat(socketPath.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != getuid()) return std::nullopt;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The path must fit with its terminating zero, which the copy below includes.
    if (socketPath.size() >= sizeof addr.sun_path) return std::nullopt;
    std::memcpy(addr.sun_path, socketPath.c_str(), socketPath.size() + 1);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> answer;
    std::string line;
    // The order matters: the peer's user is checked before the request goes out. If a step fails
    // the answer stays empty, and the socket is closed either way.
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && SameUser(fd) &&
        WriteAll(fd, request + "\n") && ReadLine(fd, line))
        answer = line;
    close(fd);
    return answer;
}

// Answers searches on a thread of its own between Start and Stop. `m_` covers only those two;
// Serve does not take it, so Stop can hold it while joining. `listen_` >= 0 means running.
class Publisher {
public:
    // Destroying a std::thread that is still joinable ends the process, so the thread is joined
    // first.
    ~Publisher() { Stop(); }

    void Start() {
        std::lock_guard<std::mutex> lock(m_);
        if (listen_ >= 0) return;
        std::optional<std::string> folder = RuntimeFolder();
        if (!folder) return;
        path_ = SocketPath(*folder, getpid());
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        if (path_.size() >= sizeof addr.sun_path) return;
        std::memcpy(addr.sun_path, path_.c_str(), path_.size() + 1);
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return;
        unlink(path_.c_str());  // left by an earlier process of this id
        if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 8) != 0 ||
            pipe2(wake_, O_CLOEXEC) != 0) {
            close(fd);
            return;
        }
        // Set before the thread starts, because Serve reads it without a lock.
        listen_ = fd;
        thread_ = std::thread([this] { Serve(); });
    }

    void Stop() {
        std::lock_guard<std::mutex> lock(m_);
        if (listen_ < 0) return;
        // The byte makes the pipe readable and so ends Serve's endless poll. The descriptors are
        // closed only after the join, since Serve uses them until it returns.
        char b = 0;
        (void)!write(wake_[1], &b, 1);
        thread_.join();
        close(listen_);
        close(wake_[0]);
        close(wake_[1]);
        listen_ = -1;
        unlink(path_.c_str());
    }

private:
    void Serve() {
        for (;;) {
            pollfd p[2] = {{listen_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
            if (poll(p, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            // Looked at before the socket, so a stop goes ahead of waiting clients.
            if (p[1].revents) return;
            if (!(p[0].revents & POLLIN)) continue;
            // Clients are served one at a time; a silent one holds up the rest until ReadLine
            // times out.
            int c = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            std::string request;
            if (SameUser(c) && ReadLine(c, request)) WriteAll(c, Answer(request));
            close(c);
        }
    }

    std::mutex m_;
    int listen_ = -1;
    int wake_[2] = {-1, -1};
    std::string path_;
    std::thread thread_;
};

Publisher& ThePublisher() {
    static Publisher publisher;
    return publisher;
}

}  // namespace

DWORD GetLastError() { return lastError; }
void SetLastError(DWORD error) { lastError = error; }

// --- Mutexes ---------------------------------------------------------------------------------

HANDLE CreateMutexW(void*, BOOL initialOwner, LPCWSTR name) {
    lastError = 0;
    int fd = OpenLockFile(name, true);
    if (fd < 0) return nullptr;
    auto* m = new MutexHandle;
    m->fd = fd;
    // Taking the lock decides who makes the mutex: when two programs start at once, both open the
    // file but only one gets the lock. `initialOwner` counts for that one alone.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m->locks = true;
        m->owned = initialOwner != FALSE;
    } else if (errno == EWOULDBLOCK) {
        lastError = ERROR_ALREADY_EXISTS;
    } else {
        close(fd);
        delete m;
        lastError = ERROR_ACCESS_DENIED;
        return nullptr;
    }
    return Keep(m);
}

HANDLE OpenMutexW(DWORD, BOOL, LPCWSTR name) {
    lastError = 0;
    int fd = OpenLockFile(name, false);
    if (fd < 0) return nullptr;
    // Lock files stay on disk after their mutex has ended, so an existing file proves nothing;
    // only a held lock does.
    if (!Held(fd)) {
        close(fd);
        lastError = ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    auto* m = new MutexHandle;
    m->fd = fd;
    return Keep(m);
}

BOOL ReleaseMutex(HANDLE mutex) {
    MutexHandle* m = Checked(mutex);
    if (!m || !m->owned) {
        lastError = m ? ERROR_NOT_OWNER : ERROR_INVALID_HANDLE;
        return FALSE;
    }
    // The file lock stays until CloseHandle, so other programs still find the mutex after this.
    m->owned = false;
    return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
    MutexHandle* m;
    {
        std::lock_guard<std::mutex> lock(handlesMutex);
        m = static_cast<MutexHandle*>(handle);
        // Erasing under the lock lets just one of two closes of the same handle go on to the
        // delete.
        if (!handles.erase(m)) {
            lastError = ERROR_INVALID_HANDLE;
            return FALSE;
        }
    }
    close(m->fd);  // ends the lock, and with it the mutex, when this handle made it
    delete m;
    return TRUE;
}

// --- Windows ----------------------------------------------------------------------------------

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    std::optional<std::u16string> cls, caption;
    if (className) cls = std::u16string(className);
    if (windowName) caption = std::u16string(windowName);
    if (HWND h = FindLocal(cls ? &*cls : nullptr, caption ? &*caption : nullptr)) return h;
    std::optional<std::string> folder = RuntimeFolder();
    if (!folder) return 0;
    std::string request = "FIND\t" + Field(cls ? &*cls : nullptr) + "\t" + Field(caption ? &*caption : nullptr);
    DIR* dir = opendir(folder->c_str());
    if (!dir) return 0;
    std::vector<pid_t> pids;
    while (dirent* e = readdir(dir)) {
        int pid = 0;
        char tail = 0;
        // Text after ".sock" fills `tail` and makes the count 2, which is refused. Only the number
        // is used: the path is rebuilt from it, and Ask checks that a socket is there. This
        // process was already searched by FindLocal.
        if (std::sscanf(e->d_name, "windows-%d.sock%c", &pid, &tail) == 1 && pid > 0 && pid != getpid())
            pids.push_back(pid);
    }
    closedir(dir);
    for (pid_t pid : pids) {
        std::optional<std::string> answer = Ask(SocketPath(*folder, pid), request);
        // A socket file left by a dead process refuses the connection and is passed over here.
        if (!answer) continue;
        std::vector<std::string> parts = SplitTabs(*answer);
        if (parts.size() != 2 || parts[0] != "HWND") continue;
        char* end = nullptr;
        unsigned long long local = std::strtoull(parts[1].c_str(), &end, 10);
        // RemoteHandle keeps just 32 bits of the handle, so a larger one would come back as a
        // different window.
        if (end && !*end && local != 0 && local <= 0xFFFFFFFFull) return RemoteHandle(pid, local);
    }
    return 0;
}

BOOL SetForegroundWindow(HWND hwnd) {
    if (!(hwnd & kRemote)) {
        if (!IsTopWindow(hwnd)) return FALSE;
        return PostMessage(hwnd, CM_FOREGROUND, 0, 0) ? TRUE : FALSE;
    }
    std::optional<std::string> folder = RuntimeFolder();
    if (!folder) return FALSE;
    std::optional<std::string> answer =
        Ask(SocketPath(*folder, RemotePid(hwnd)), "FOREGROUND\t" + std::to_string(RemoteLocal(hwnd)));
    // ReadLine has taken off the line end, so the comparison is with the bare "OK".
    return answer && *answer == "OK" ? TRUE : FALSE;
}

void PublishWindows() { ThePublisher().Start(); }
void StopPublishingWindows() { ThePublisher().Stop(); }

void RegisterTopWindow(HWND hwnd, const std::u16string& className, const std::u16string& caption) {
    std::lock_guard<std::mutex> lock(windowsMutex);
    for (TopWindow& w : topWindows) {
        // A known handle is updated in place, so it is not listed twice and keeps its place in the
        // search order.
        if (w.hwnd == hwnd) {
            w.className = className;
            w.caption = caption;
            return;
        }
    }
    topWindows.push_back({hwnd, className, caption});
}

void UnregisterTopWindow(HWND hwnd) {
    std::lock_guard<std::mutex> lock(windowsMutex);
    std::erase_if(topWindows, [&](const TopWindow& w) { return w.hwnd == hwnd; });
}
