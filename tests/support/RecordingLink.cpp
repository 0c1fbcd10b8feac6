/*
 * Stands in for the sender hold and the parameter sender and keeps the entries it accepts.
 * PauseSender and ResumeSender count nested holds, and SendParamChange takes an entry only while
 * that count is above zero. One mutex guards the entries and counters, and Entries hands out a
 * copy.
 */
#include "RecordingLink.h"

#include <cstdio>

namespace hvtest {

int ParamEntry::Number() const {
    int n = 0;
    // Goes from the last byte to the first: 34 12 (hex) gives 0x12, then 0x1234. No bytes give 0.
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

RecordingLink::RecordingLink() {
    SetSenderHold(this);
    SetParamSender(this);
}

RecordingLink::~RecordingLink() {
    SetParamSender(nullptr);
    SetSenderHold(nullptr);
}

void RecordingLink::PauseSender() {
    std::lock_guard<std::mutex> lock(m_);
    ++holds_;
}

void RecordingLink::ResumeSender() {
    std::lock_guard<std::mutex> lock(m_);
    // Only the outermost resume is a release: two pauses and two resumes add one. A resume without
    // a hold is ignored.
    if (holds_ > 0 && --holds_ == 0) ++releases_;
}

int RecordingLink::SendParamChange(DWORD id, WORD key1, WORD key2, WORD key3, WORD key4, DWORD length,
                                   const BYTE* value) {
    std::lock_guard<std::mutex> lock(m_);
    if (holds_ == 0) return 1;
    // Refused entries are numbered too, so with RefuseFrom at 2 the first two pass and all later
    // ones fail.
    const int n = offered_++;
    if (RefuseFrom >= 0 && n >= RefuseFrom) return RefuseCode;
    entries_.push_back({id, key1, key2, key3, key4, std::vector<BYTE>(value, value + length)});
    return 0;
}

std::vector<ParamEntry> RecordingLink::Entries() const {
    std::lock_guard<std::mutex> lock(m_);
    return entries_;
}

size_t RecordingLink::Count() const {
    std::lock_guard<std::mutex> lock(m_);
    return entries_.size();
}

void RecordingLink::Clear() {
    std::lock_guard<std::mutex> lock(m_);
    // holds_ is kept, since a scope still open will resume later.
    entries_.clear();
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
