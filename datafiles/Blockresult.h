// What a block operation reports of the many setter calls it makes.
#pragma once

#include "Setdata.h"

// A block operation applies every parameter of its block and does not stop
// at a refused one (a target that lacks a parameter refuses it, which is part
// of the transfer rules). What the caller must learn is a change the mixer
// did not get: the first "sending failed" of any setter is kept.
class TBlockResult {
public:
    void operator<<(int rc) {
        if (rc == SETTER_SEND_FAILED) sendFailed_ = true;
    }
    void Merge(const TBlockResult& other) { sendFailed_ = sendFailed_ || other.sendFailed_; }
    // 0, or SETTER_SEND_FAILED.
    int Result() const { return sendFailed_ ? SETTER_SEND_FAILED : SETTER_OK; }

private:
    bool sendFailed_ = false;
};
