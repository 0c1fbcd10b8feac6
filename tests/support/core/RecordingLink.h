// A stand-in for the mixer link that records what the setters would put on
// the wire: every parameter-change entry in order, and the hold of the
// command sender that the writing data scopes take. It installs itself as
// the sender hold and the parameter sender while it lives.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "Gdataram.h"
#include "Modechg.h"
#include "Paramsend.h"

namespace hvtest {

struct ParamEntry {
    DWORD Id = 0;
    WORD Key1 = 0;  // key kind
    WORD Key2 = 0;  // column
    WORD Key3 = 0;
    WORD Key4 = 0;
    std::vector<BYTE> Value;

    // The value bytes read as a little-endian number.
    int Number() const;
    std::string Describe() const;
};

// One mode-change request: "remote", "ptn-write" or "ptn-read".
struct ModeChgCall {
    std::string Kind;
    int Direction = 0;
    DWORD Kinds = 0;
    int Keep = 0;
    int DropNotices = 0;
    std::vector<WORD> Patterns;  // the list of a remote request; the pattern of the others
    size_t EntriesBefore = 0;    // parameter entries queued before the request
    bool HeldSender = false;     // made while a writing data scope held the sender

    std::string Describe() const;
};

class RecordingLink : public ISenderHold, public IParamSender, public IModeChgRequest {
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
    int SendParamChange(DWORD id, WORD key1, WORD key2, WORD key3, WORD key4, DWORD length, const BYTE* value) override;

    int ModeChgRemote(int direction, DWORD kinds, int keep, int dropNotices, int count, const WORD* patterns) override;
    int ModeChgPtnWrite(int pattern) override;
    int ModeChgPtnRead(int pattern) override;

    std::vector<ParamEntry> Entries() const;
    std::vector<ModeChgCall> ModeChgCalls() const;
    size_t Count() const;
    void Clear();
    int HoldCount() const;
    // How often the hold came back to zero, that is, the sender was woken.
    int Releases() const;

    int RefuseFrom = -1;
    int RefuseCode = 3;
    // The answer to every mode-change request (recorded all the same).
    int ModeChgResult = 0;

private:
    mutable std::mutex m_;
    std::vector<ParamEntry> entries_;
    std::vector<ModeChgCall> modeChgs_;
    int holds_ = 0;
    int releases_ = 0;
    int offered_ = 0;
};

}  // namespace hvtest
