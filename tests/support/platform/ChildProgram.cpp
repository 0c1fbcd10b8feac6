/*
 * Runs other programs for tests in two ways that share Spawn. RunChild gives the child files in a
 * temporary folder as its three standard channels, waits for its end and reads the files back.
 * ChildProcess keeps two pipes to a child that runs on beside the test: Start opens them, Write
 * and ReadAvailable use them, and Running, which WaitForExit and the destructor call, collects the
 * child's end and its exit code.
 */
#include "ChildProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>
#include <signal.h>
#include <time.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

extern char** environ;

namespace hvtest {

namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder of its own under the system's temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/hv470-child-XXXXXX";
        // mkdtemp fills in the X's in place. On failure path_ stays empty, which RunChild takes as
        // its sign to give up.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        if (path_.empty()) return;
        // rmdir removes only an empty folder, so the files RunChild makes go first; a new file
        // there needs its name here.
        for (const char* name : {"/in", "/out", "/err"}) ::unlink((path_ + name).c_str());
        ::rmdir(path_.c_str());
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Starts the program with the standard channels the actions set up; the
// actions are destroyed either way. Gives posix_spawnp's result.
int Spawn(pid_t& pid, const std::string& program, const std::vector<std::string>& args,
          posix_spawn_file_actions_t& actions) {
    // The list starts with the program's own name and ends with a null: "openssl" with {"version"}
    // becomes {"openssl", "version", null}. The pointers borrow the caller's strings, which
    // outlive the call.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned;
}

}  // namespace

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args, const std::string& input) {
    ChildResult result;
    TempFolder folder;
    if (folder.Path().empty()) return result;
    const std::string in = folder.Path() + "/in", out = folder.Path() + "/out", err = folder.Path() + "/err";
    {
        // The block closes the stream, so the input is written out before the child opens the
        // file.
        std::ofstream f(in, std::ios::binary);
        f.write(input.data(), static_cast<std::streamsize>(input.size()));
        if (!f) return result;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = Spawn(pid, program, args, actions);
    if (spawned != 0) return result;

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return result;
    // A child ended by a signal keeps ExitCode at -1, yet its output is still returned.
    if (WIFEXITED(status)) result.ExitCode = WEXITSTATUS(status);
    result.Output = ReadWhole(out);
    result.Errors = ReadWhole(err);
    return result;
}

// --- a program beside the test ---------------------------------------------------

ChildProcess::~ChildProcess() {
    // The wait after the kill collects the dead child, so that it does not stay behind as a
    // zombie.
    if (Running()) {
        Kill();
        WaitForExit(5000);
    }
    CloseChannels();
}

void ChildProcess::CloseChannels() {
    for (int* fd : {&in_, &out_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args) {
    if (pid_ > 0) return false;
    int toChild[2], fromChild[2];
    // O_CLOEXEC keeps the pipe ends out of the child except for the copies dup2 makes as 0 and 1.
    // A child holding the write end of its own input would never see that input close.
    if (::pipe2(toChild, O_CLOEXEC) != 0) return false;
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    pid_t pid = 0;
    // Once the child has its copies, ours of its ends must close: while we hold the write end,
    // out_ would never report the end of the output.
    const int spawned = Spawn(pid, program, args, actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    if (spawned != 0) {
        ::close(toChild[1]);
        ::close(fromChild[0]);
        return false;
    }
    pid_ = pid;
    in_ = toChild[1];
    out_ = fromChild[0];
    ::fcntl(out_, F_SETFL, ::fcntl(out_, F_GETFL) | O_NONBLOCK);
    exitCode_ = -1;
    return true;
}

bool ChildProcess::Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    // Zero means the child still runs. Any other result ends the tracking, and exitCode_ is set
    // just for a normal exit, so ExitCode() stays -1 until this has seen the end.
    if (r == 0) return true;
    if (r == pid_ && WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
    pid_ = -1;
    return false;
}

bool ChildProcess::Write(const std::string& text) {
    if (in_ < 0) return false;
    // A child that has gone must not end the test with SIGPIPE.
    sigset_t pipe, old;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &old);
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // A write to a broken pipe leaves SIGPIPE pending on this thread; it is taken off here, since
    // unblocking with it pending would deliver it.
    const timespec none{0, 0};
    while (sigtimedwait(&pipe, nullptr, &none) > 0) {}
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return done == text.size();
}

std::string ChildProcess::ReadAvailable() {
    std::string text;
    if (out_ < 0) return text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;  // nothing more now, or the end
    }
    return text;
}

bool ChildProcess::WaitForExit(int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Running()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void ChildProcess::Kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
}

}  // namespace hvtest
