/*
 * Keeps parameter entries and mode-change requests in two lists, tied together by the number of
 * entries present when each request came. PauseSender and ResumeSender keep a nesting count that
 * decides whether SendParamChange takes an entry, while mode-change requests are recorded with or
 * without a hold. One mutex guards lists and counters, and the getters return copies, so a test
 * can look at them while calls go on.
 */
#include "RecordingLink.h"

#include <cstdio>

namespace hvtest {

int ParamEntry::Number() const {
    int n = 0;
    // Starts at the last byte so that the first ends up lowest: bytes 0x34, 0x12 give 0x12, then
    // 0x1234. No bytes give 0.
    for (size_t i = Value.size(); i-- > 0;) n = (n << 8) | Value[i];
    return n;
}

std::string ParamEntry::Describe() const {
    char head[64];
    std::snprintf(head, sizeof head, "%08X key %u/%u value", unsigned(Id), unsigned(Key1), unsigned(Key2));
    std::string s = head;
    for (BYTE b : Value) s += " " + std::to_string(b);
    return s;
}

std::string ModeChgCall::Describe() const {
    char head[96];
    std::snprintf(head, sizeof head, "%s dir %d kinds %02X keep %d drop %d after %zu:", Kind.c_str(), Direction,
                  unsigned(Kinds), Keep, DropNotices, EntriesBefore);
    std::string s = head;
    for (WORD p : Patterns) s += " " + std::to_string(p);
    return s;
}

RecordingLink::RecordingLink() {
    SetSenderHold(this);
    SetParamSender(this);
    SetModeChgRequest(this);
}

RecordingLink::~RecordingLink() {
    ClearModeChgRequest(this);
    ClearParamSender(this);
    ClearSenderHold(this);
}

void RecordingLink::PauseSender() {
    std::lock_guard<std::mutex> lock(m_);
    ++holds_;
}

void RecordingLink::ResumeSender() {
    std::lock_guard<std::mutex> lock(m_);
    // Two nested pauses need two resumes before one release is counted. A resume without a hold
    // changes nothing, so the count never goes negative.
    if (holds_ > 0 && --holds_ == 0) ++releases_;
}

int RecordingLink::SendParamChange(DWORD id, WORD key1, WORD key2, WORD key3, WORD key4, DWORD length,
                                   const BYTE* value) {
    std::lock_guard<std::mutex> lock(m_);
    if (holds_ == 0) return 1;
    // Refused entries use up a number too: with RefuseFrom 2, entries 0 and 1 are kept and every
    // later one is refused until Clear. A call made without a hold has returned above and uses
    // none.
    const int n = offered_++;
    if (RefuseFrom >= 0 && n >= RefuseFrom) return RefuseCode;
    entries_.push_back({id, key1, key2, key3, key4, std::vector<BYTE>(value, value + length)});
    return 0;
}

int RecordingLink::ModeChgRemote(int direction, DWORD kinds, int keep, int dropNotices, int count,
                                 const WORD* patterns) {
    std::lock_guard<std::mutex> lock(m_);
    modeChgs_.push_back({"remote", direction, kinds, keep, dropNotices, std::vector<WORD>(patterns, patterns + count),
                         entries_.size(), holds_ > 0});
    return ModeChgResult;
}

int RecordingLink::ModeChgPtnWrite(int pattern) {
    std::lock_guard<std::mutex> lock(m_);
    modeChgs_.push_back({"ptn-write", 0, 0, 0, 0, {WORD(pattern)}, entries_.size(), holds_ > 0});
    return ModeChgResult;
}

int RecordingLink::ModeChgPtnRead(int pattern) {
    std::lock_guard<std::mutex> lock(m_);
    modeChgs_.push_back({"ptn-read", 0, 0, 0, 0, {WORD(pattern)}, entries_.size(), holds_ > 0});
    return ModeChgResult;
}

std::vector<ModeChgCall> RecordingLink::ModeChgCalls() const {
    std::lock_guard<std::mutex> lock(m_);
    return modeChgs_;
}

std::vector<ParamEntry> RecordingLink::Entries() const {
    std::lock_guard<std::mutex> lock(m_);
    return entries_;
}

size_t RecordingLink::Count() const {
    std::lock_guard<std::mutex> lock(m_);
    return entries_.size();
}

// The hold count stays, since a scope still open will call ResumeSender later. Resetting offered_
// makes RefuseFrom count from 0 again.
void RecordingLink::Clear() {
    std::lock_guard<std::mutex> lock(m_);
    entries_.clear();
    modeChgs_.clear();
    releases_ = 0;
    offered_ = 0;
}

int RecordingLink::HoldCount() const {
    std::lock_guard<std::mutex> lock(m_);
    return holds_;
}

int RecordingLink::Releases() const {
    std::lock_guard<std::mutex> lock(m_);
    return releases_;
}

}  // namespace hvtest
