#include "Shell.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include <QString>

extern char** environ;

std::vector<UnicodeString> SplitArgumentText(const UnicodeString& text) {
    const QString t = text.Q();
    const qsizetype n = t.size();
    std::vector<UnicodeString> args;
    QString arg;
    bool inArg = false;  // an argument has begun (also an empty quoted one)
    bool quoted = false;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = t.at(i);
        if (!quoted && (c == u' ' || c == u'\t')) {
            if (inArg) args.emplace_back(arg);
            arg.clear();
            inArg = false;
            ++i;
            continue;
        }
        inArg = true;
        if (c == u'\\') {
            qsizetype slashes = 0;
            while (i < n && t.at(i) == u'\\') {
                ++slashes;
                ++i;
            }
            if (i < n && t.at(i) == u'"') {
                arg.append(QString(slashes / 2, u'\\'));
                if (slashes % 2) {
                    arg.append(u'"');
                    ++i;
                }
                // An even run leaves the quote to the next turn.
            } else {
                arg.append(QString(slashes, u'\\'));
            }
            continue;
        }
        if (c == u'"') {
            if (quoted && i + 1 < n && t.at(i + 1) == u'"') {
                arg.append(u'"');
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        arg.append(c);
        ++i;
    }
    if (inArg) args.emplace_back(arg);
    return args;
}

namespace {

std::string Native(const UnicodeString& s) { return s.ToUtf8(); }

// The program as exec takes it: a name without "/" found in PATH.
int ResolveProgram(const std::string& program, std::string& path) {
    if (program.empty()) return ENOENT;
    if (program.find('/') != std::string::npos) {
        path = program;
        return 0;
    }
    const char* search = std::getenv("PATH");
    std::string dirs = search && *search ? search : "/usr/local/bin:/usr/bin:/bin";
    int failure = ENOENT;
    size_t from = 0;
    for (;;) {
        const size_t to = dirs.find(':', from);
        const std::string dir = dirs.substr(from, to == std::string::npos ? std::string::npos : to - from);
        // Only absolute folders: the program starts in another folder than ours.
        if (!dir.empty() && dir[0] == '/') {
            const std::string candidate = dir + "/" + program;
            if (::access(candidate.c_str(), X_OK) == 0) {
                path = candidate;
                return 0;
            }
            if (errno == EACCES) failure = EACCES;
        }
        if (to == std::string::npos) break;
        from = to + 1;
    }
    return failure;
}

// The steps of the started program's own process, between fork and exec.
// Only calls that are safe after a fork of a threaded process.
[[noreturn]] void RunProgram(const char* path, char* const* argv, const char* folder, int report, int fdLimit) {
    if (*folder && ::chdir(folder) != 0) {
        const int e = errno;
        (void)!::write(report, &e, sizeof e);
        ::_exit(127);
    }
    // Our open files (sockets to the mixer among them) end at the exec; the
    // report pipe also, so that an exec that works says nothing.
    if (::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
        for (int fd = 3; fd < fdLimit; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    const int in = ::open("/dev/null", O_RDONLY);
    if (in >= 0 && in != 0) {
        ::dup2(in, 0);
        ::close(in);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, &plain, nullptr);
    ::execve(path, argv, environ);
    const int e = errno;
    (void)!::write(report, &e, sizeof e);
    ::_exit(127);
}

}  // namespace

int StartDetached(const UnicodeString& program, const UnicodeString& folder, const std::vector<UnicodeString>& args) {
    std::string path;
    if (const int e = ResolveProgram(Native(program), path)) return e;
    // Everything the children use is made here, before the fork.
    std::vector<std::string> strings;
    strings.reserve(args.size() + 1);
    strings.push_back(Native(program));
    for (const UnicodeString& a : args) strings.push_back(Native(a));
    std::vector<char*> argv;
    for (std::string& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    const std::string dir = Native(folder);
    rlimit files{};
    const int fdLimit =
        ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < 65536 ? static_cast<int>(files.rlim_cur) : 65536;

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return errno;
    const pid_t middle = ::fork();
    if (middle < 0) {
        const int e = errno;
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return e;
    }
    if (middle == 0) {
        // The intermediate process: a session of its own, the program's
        // process, and away, so that the program is nobody's child here.
        ::close(pipeFds[0]);
        ::setsid();
        const pid_t program = ::_Fork();
        if (program == 0) RunProgram(path.c_str(), argv.data(), dir.c_str(), pipeFds[1], fdLimit);
        if (program < 0) {
            const int e = errno;
            (void)!::write(pipeFds[1], &e, sizeof e);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {}
    // The program's report: nothing once its exec has worked (the pipe closes).
    int failure = 0;
    ssize_t got;
    while ((got = ::read(pipeFds[0], &failure, sizeof failure)) < 0 && errno == EINTR) {}
    ::close(pipeFds[0]);
    if (got == static_cast<ssize_t>(sizeof failure)) return failure ? failure : EIO;
    return 0;
}

int OpenWithDesktopViewer(const UnicodeString& path, const UnicodeString& folder) {
    return StartDetached("xdg-open", folder, {path});
}
