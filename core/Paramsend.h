// The setters' road to the mixer.
//
// Every change that a setter sends goes out as one value entry of a queued
// parameter-change packet. The data store does not know the link object: the
// link installs itself here (as it installs its sender hold, Gdataram.h) when
// it is created, and removes itself before it goes. Tests install a recording
// link of their own.
#pragma once

#include "Windows.h"

class IParamSender {
public:
    // Queues one value entry: parameter id (0xKKGGIIII), key 1 (the key kind
    // of the addressed channel), key 2 (its column), keys 3 and 4 (a second
    // key kind and column, 0 when absent), and `length` value bytes exactly as
    // the setter laid them down (least significant byte first; the link never
    // converts them). Returns 0 when the entry was queued, 3 when the link has
    // no connection, and the queue's refusal code (1) otherwise - among others
    // when no writing data scope holds the sender.
    virtual int SendParamChange(DWORD id, WORD key1, WORD key2, WORD key3, WORD key4, DWORD length,
                                const BYTE* value) = 0;

protected:
    ~IParamSender() = default;
};

// Installs (or with null removes) the parameter sender. It takes the data
// lock, so it never changes while a setter runs on another thread; do not
// call it inside a data scope.
void SetParamSender(IParamSender* sender);
// Removes the parameter sender only while it is still `sender` (a newer
// one stays installed). Locks as SetParamSender.
void ClearParamSender(IParamSender* sender);

// The setters' call: hands the entry to the installed sender. Without one
// (no link object) it answers 3, as a link without a connection does.
int SendParamChange(DWORD id, WORD key1, WORD key2, WORD key3, WORD key4, DWORD length, const void* value);
