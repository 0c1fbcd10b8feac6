#include "EditTestSupport.h"

#include "Log.h"
#include "Logthread.h"
#include "TestSupport.h"

namespace edittest {

namespace {

const std::string kSetNgHead = " 93010101 UI   SET系関数戻り値NG ";

bool Drained() {
    THvLog* log = GetLog();
    return log->PendingCount() == 0 && log->FreeCount() == THvLog::kPoolSize;
}

}  // namespace

LogTexts::LogTexts(std::string head) : head_(std::move(head)) {
    StartLog();
    seen_ = All().size();
}

std::vector<std::string> LogTexts::All() const {
    std::vector<std::string> out;
    for (const QString& line : hvtest::DayFileLines()) {
        const std::string text = line.toStdString();
        const size_t at = text.find(head_);
        if (at != std::string::npos) out.push_back(text.substr(at + head_.size()));
    }
    return out;
}

SetNgTraces::SetNgTraces() : LogTexts(kSetNgHead) {}

std::vector<std::string> LogTexts::Take() {
    hvtest::PumpUntil(Drained);
    std::vector<std::string> all = All();
    std::vector<std::string> fresh(all.begin() + std::min(seen_, all.size()), all.end());
    seen_ = all.size();
    return fresh;
}

}  // namespace edittest
