/*
 * Runs a program through posix_spawn with its standard streams on /dev/null, then polls for its
 * end until a deadline on the monotonic clock. Each started program is waited for, after a kill if
 * need be, so that it does not stay behind as a zombie.
 */
#include "Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

int RunSystemTool(const std::string& path, const std::vector<std::string>& args, DWORD waitMs) {
    if (path.empty() || path[0] != '/' || ::access(path.c_str(), X_OK) != 0) return -1;

    std::vector<char*> argv;
    // The program sees its own path as argv[0]. The pointers borrow from `path` and `args`, which
    // outlive the spawn.
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;

    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    int status = 0;
    for (;;) {
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        // Death by a signal leaves no exit status, so it gives -2 just as a timeout does.
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        if (done < 0) return -1;
        // Tested after waitpid, so even a waitMs of 0 looks once for a program that has already
        // ended.
        if (std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -2;
}
