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

}  // namespace hvtest
