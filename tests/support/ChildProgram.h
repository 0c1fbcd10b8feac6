// Runs another program (a reference tool such as the openssl command line)
// from a test.
//
// The child is started with posix_spawn and talks through files, not pipes:
// no thread of the test process runs in the child, so the thread checker
// keeps a true picture of the test process (a child that Qt starts runs
// instrumented clean-up code in the parent's memory first), and nothing can
// stall on a full pipe.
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
// input, and waits for it to end.
ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const std::string& input = std::string());

// A program that runs beside the test and talks on its standard input and
// output (its errors go to the output too), started with posix_spawn as
// RunChild's are. The test reads its output often enough that the program
// never waits on a full pipe.
class InteractiveChild {
public:
    InteractiveChild() = default;
    ~InteractiveChild();  // kills the program when it still runs
    InteractiveChild(const InteractiveChild&) = delete;
    InteractiveChild& operator=(const InteractiveChild&) = delete;

    bool Start(const std::string& program, const std::vector<std::string>& args);
    bool Running() const { return pid_ > 0; }
    bool Write(const std::string& text);
    // What the program has written since the last call, waiting up to
    // `waitMs` for the first bytes; empty when nothing came.
    std::string Read(int waitMs);
    // Waits for the end, up to `timeoutMs`; false when it still runs.
    bool Wait(int timeoutMs);
    void Kill();

private:
    int pid_ = 0;
    int in_ = -1;   // the program's standard input, written here
    int out_ = -1;  // its standard output and errors, read here
};

}  // namespace hvtest
