// Runs other programs from a test: a reference tool (the openssl command
// line) to its end, or a program that runs beside the test (the fake mixer).
//
// Children are started with posix_spawn: no code of the test process runs in
// the child, so the thread checker keeps a true picture of the test process
// (a child that QProcess starts runs instrumented code in the parent's memory
// first, after which the checker reports races that are none and refuses to
// start threads). Use these, never QProcess, in tests.
#pragma once

#include <string>
#include <vector>

namespace hvtest {

struct ChildResult {
    int ExitCode = -1;   // -1 when the program could not be started or did not end normally
    std::string Output;  // what it wrote to its standard output
    std::string Errors;  // what it wrote to its standard error
};

// Runs `program` (looked up in PATH) with `args` and `input` as its standard
// input, and waits for it to end. It talks through files, so nothing can
// stall on a full pipe.
ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const std::string& input = std::string());

// A program that runs beside the test, with pipes to its standard input and
// from its standard output (its standard error is the test's). It is killed
// when the object goes, if it still runs.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts `program` (a path, or a name looked up in PATH); false when it
    // cannot be started or one already runs.
    bool Start(const std::string& program, const std::vector<std::string>& args);
    bool Running();
    // Writes to its standard input; false when it cannot take the text.
    bool Write(const std::string& text);
    // What it has written to its standard output since the last call (never waits).
    std::string ReadAvailable();
    // Waits up to `timeoutMs` for its end; true when it has ended.
    bool WaitForExit(int timeoutMs);
    void Kill();
    // Its exit code once it has ended normally; -1 otherwise.
    int ExitCode() const { return exitCode_; }

private:
    void CloseChannels();
    int pid_ = -1;
    int in_ = -1;   // our end of its standard input
    int out_ = -1;  // our end of its standard output
    int exitCode_ = -1;
};

}  // namespace hvtest
