// The mixer's bulk transfers, as the data operations ask for them.
//
// A block operation (clear, reset, library or pattern store, pattern recall)
// changes the data image locally and then asks the mixer link for one mode
// change: a remote synchronisation of whole data kinds in one direction, or
// a pattern write or read performed by the mixer. Each request only starts
// the mode change; the transfer runs on the link's threads.
//
// The data store does not know the link object: the link installs itself
// here (as it installs its parameter sender, Paramsend.h) while it exists.
// Tests install a recording stand-in.
#pragma once

#include "Windows.h"

// Data kinds of a remote synchronisation.
constexpr DWORD SYNC_KIND_SYSTEM = 0x01;
constexpr DWORD SYNC_KIND_CURRENT = 0x02;
constexpr DWORD SYNC_KIND_PATTERN = 0x04;  // the listed pattern memories
constexpr DWORD SYNC_KIND_EQ_LIBRARY = 0x08;
constexpr DWORD SYNC_KIND_DYN_LIBRARY = 0x10;
constexpr DWORD SYNC_KIND_SYSTEM_2 = 0x20;  // the older family's second system data

constexpr int SYNC_DIR_TO_MIXER = 0;
constexpr int SYNC_DIR_FROM_MIXER = 1;
constexpr int SYNC_ALL_PATTERNS = 0xFFFE;

// Results of a request, as the link gives them.
constexpr int MODECHG_OK = 0;
constexpr int MODECHG_BUSY = 1;          // another mode change is running
constexpr int MODECHG_BAD_ARGUMENT = 2;  // direction above 1, no kind, a pattern above 31
constexpr int MODECHG_NOT_CONNECTED = 3;

class IModeChgRequest {
public:
    // A remote synchronisation: direction, data kinds, the keep and the
    // drop-notices value that travel with the mode change, and the `count`
    // pattern numbers of `patterns` (0..31).
    virtual int ModeChgRemote(int direction, DWORD kinds, int keep, int dropNotices, int count,
                              const WORD* patterns) = 0;
    // The mixer stores its current data into pattern `pattern` (0..31), or
    // recalls that pattern into its current data.
    virtual int ModeChgPtnWrite(int pattern) = 0;
    virtual int ModeChgPtnRead(int pattern) = 0;

protected:
    ~IModeChgRequest() = default;
};

// Installs (or with null removes) the link's request object. It takes the
// data lock, so it never changes while an operation asks; do not call it
// inside a data scope.
void SetModeChgRequest(IModeChgRequest* link);
// Removes the request object only while it is still `link` (a newer link's
// stays installed). Locks as SetModeChgRequest.
void ClearModeChgRequest(IModeChgRequest* link);

// The operations' calls. The arguments are checked here as the link checks
// them (2 for a bad one); without an installed link they answer 3, as a link
// without a connection does.
int ModeChgRemote(int direction, DWORD kinds, int keep, int dropNotices, int count, const WORD* patterns);
// A remote synchronisation of one pattern number, or of all 32 for
// SYNC_ALL_PATTERNS.
int ModeChgSyncAll(int direction, DWORD kinds, int keep, int dropNotices, int pattern);
int ModeChgPtnWrite(int pattern);
int ModeChgPtnRead(int pattern);
