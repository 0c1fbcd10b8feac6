/*
 * Runs other programs for tests in two ways. RunChild puts the input in a file, spawns the program
 * with its three standard streams on files in a temporary folder, waits for its end and reads the
 * files back. InteractiveChild keeps a pipe to and from a running program instead: Start opens
 * them, Write and Read move the bytes, and Wait or Kill reaps the process. Its pid_ is above zero
 * from a successful Start until the process is reaped; the pipe ends stay open after that, so
 * leftover output can still be read.
 */
#include "ChildProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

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
        // An empty TMPDIR counts as unset. mkdtemp overwrites the six X in place, so it works on
        // the string's own buffer; when it fails, path_ stays empty and RunChild gives up.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/hv470-child-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        if (path_.empty()) return;
        // rmdir takes only an empty folder, so this list has to name every file that RunChild
        // makes there. Unlinking one that was never made just fails.
        for (const char* name : {"/in", "/out", "/err"}) ::unlink((path_ + name).c_str());
        ::rmdir(path_.c_str());
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args, const std::string& input) {
    ChildResult result;
    TempFolder folder;
    if (folder.Path().empty()) return result;
    const std::string in = folder.Path() + "/in", out = folder.Path() + "/out", err = folder.Path() + "/err";
    {
        // The block closes the stream before the child is spawned, so the buffered input is in the
        // file by the time the child opens it.
        std::ofstream f(in, std::ios::binary);
        f.write(input.data(), static_cast<std::streamsize>(input.size()));
        if (!f) return result;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These opens are carried out in the child, so the test's own descriptors 0, 1 and 2 stay as
    // they are.
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The pointers borrow from program and args, which outlive the spawn call. The null at the end
    // marks the end of the list.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, and ExitCode is still -1 here.
    if (spawned != 0) return result;

    int status = 0;
    // A signal to the test can interrupt the wait, which is then taken up again.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return result;
    // A child ended by a signal keeps ExitCode at -1, yet what it wrote until then is still read
    // below.
    if (WIFEXITED(status)) result.ExitCode = WEXITSTATUS(status);
    result.Output = ReadWhole(out);
    result.Errors = ReadWhole(err);
    return result;
}

InteractiveChild::~InteractiveChild() {
    Kill();
    if (in_ >= 0) ::close(in_);
    if (out_ >= 0) ::close(out_);
}

bool InteractiveChild::Start(const std::string& program, const std::vector<std::string>& args) {
    if (pid_ > 0) return false;
    int toChild[2], fromChild[2];
    // Without close-on-exec the child would inherit toChild[1], hold its own input open and never
    // see the end of it.
    if (::pipe2(toChild, O_CLOEXEC) != 0) return false;
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies onto 0, 1 and 2 stay open across the program's start; every
    // other end of the pipes closes there.
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 2);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    if (spawned != 0) {
        ::close(toChild[1]);
        ::close(fromChild[0]);
        return false;
    }
    // The members change only once the program runs, so a failed Start leaves Running false. The
    // child's pipe ends are already closed on this side, which lets Read see the end of the output
    // when the child's copies are gone.
    pid_ = pid;
    in_ = toChild[1];
    out_ = fromChild[0];
    return true;
}

// A pipe may take only part of the text, so the loop goes on from the first unsent byte. Without a
// started program the result is false, even for an empty text.
bool InteractiveChild::Write(const std::string& text) {
    size_t done = 0;
    while (in_ >= 0 && done < text.size()) {
        const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return in_ >= 0;
}

std::string InteractiveChild::Read(int waitMs) {
    std::string got;
    if (out_ < 0) return got;
    pollfd p{out_, POLLIN, 0};
    // Only the first poll waits; later ones just collect what is already there. With 5000 bytes
    // pending, one read takes 4096, the next 904, and the following poll finds nothing and
    // returns.
    for (int timeout = waitMs;; timeout = 0) {
        const int ready = ::poll(&p, 1, timeout);
        if (ready < 0 && errno == EINTR) continue;
        // POLLHUP alone must also lead to a read: it reports the closed end, and the read then
        // returns 0 and ends the loop.
        if (ready <= 0 || !(p.revents & (POLLIN | POLLHUP))) return got;
        char buffer[4096];
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n <= 0) return got;
        got.append(buffer, static_cast<size_t>(n));
    }
}

bool InteractiveChild::Wait(int timeoutMs) {
    if (pid_ <= 0) return true;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        // The child is looked at before the clock, so a timeout of 0 still makes one check.
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        // An error other than an interruption means there is no such child left to wait for, which
        // counts as ended.
        if (r == pid_ || (r < 0 && errno != EINTR)) {
            pid_ = 0;
            return true;
        }
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void InteractiveChild::Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    // SIGKILL cannot be caught, so this wait has no time limit. It reaps the process, and clearing
    // pid_ keeps a later Kill from hitting a reused process number.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = 0;
}

}  // namespace hvtest
