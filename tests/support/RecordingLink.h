// A stand-in for the mixer link that records what the setters would put on
// the wire: every parameter-change entry in order, and the hold of the
// command sender that the writing data scopes take. It installs itself as
// the sender hold and the parameter sender while it lives.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "Gdataram.h"
#include "Paramsend.h"

namespace hvtest {

struct ParamEntry {
    DWORD Id = 0;
    WORD Key1 = 0;   // key kind
    WORD Key2 = 0;   // column
    WORD Key3 = 0;
    WORD Key4 = 0;
    std::vector<BYTE> Value;

    // The value bytes read as a little-endian number.
    int Number() const;
    std::string Describe() const;
};

class RecordingLink : public ISenderHold, public IParamSender {
public:
    RecordingLink();
    ~RecordingLink();
    RecordingLink(const RecordingLink&) = delete;
    RecordingLink& operator=(const RecordingLink&) = delete;

    void PauseSender() override;
    void ResumeSender() override;
    // As the real link: an entry is taken only while a writing scope holds
    // the sender (1 otherwise), and refused with RefuseCode from the
    // RefuseFrom-th entry on (counting from 0; -1 never).
    int SendParamChange(DWORD id, WORD key1, WORD key2, WORD key3, WORD key4, DWORD length,
                        const BYTE* value) override;

    std::vector<ParamEntry> Entries() const;
    size_t Count() const;
    void Clear();
    int HoldCount() const;
    // How often the hold came back to zero, that is, the sender was woken.
    int Releases() const;

    int RefuseFrom = -1;
    int RefuseCode = 3;

private:
    mutable std::mutex m_;
    std::vector<ParamEntry> entries_;
    int holds_ = 0;
    int releases_ = 0;
    int offered_ = 0;
};

}  // namespace hvtest
