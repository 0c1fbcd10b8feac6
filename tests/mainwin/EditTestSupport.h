// What the tests of the main window's edit handlers share: the trace lines
// that refused setter calls leave in the event log.
#pragma once

#include <string>
#include <vector>

namespace edittest {

// Starts the event log's writer; Take gives the texts that follow `head` in
// the lines of the day's log file written since the last Take, waiting until
// the writer has written everything recorded so far.
class LogTexts {
public:
    explicit LogTexts(std::string head);
    std::vector<std::string> Take();

private:
    std::vector<std::string> All() const;
    std::string head_;
    size_t seen_ = 0;
};

// The texts of the handler trace lines (event 0x93010101, after
// "SET系関数戻り値NG ").
class SetNgTraces : public LogTexts {
public:
    SetNgTraces();
};

}  // namespace edittest
