// The link object's three worker threads.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

#include "Hvmixercomm.h"

// Holds a critical section for the length of a block.
class TLockScope {
public:
    explicit TLockScope(TCriticalSection& cs) : cs_(cs) { cs_.Acquire(); }
    ~TLockScope() { cs_.Release(); }
    TLockScope(const TLockScope&) = delete;
    TLockScope& operator=(const TLockScope&) = delete;
    // For a condition wait, which releases the section and takes it again.
    void lock() { cs_.Acquire(); }
    void unlock() { cs_.Release(); }

private:
    TCriticalSection& cs_;
};

// Takes the packets out of the send queue in order, converts them to wire
// order, writes them and waits for the answers of those that expect one.
class THvMixerComm::TCommandSender : public THvThread<THvMixerComm> {
public:
    TCommandSender(THvMixerComm* owner, TEvent* event) : THvThread<THvMixerComm>(owner, event) {}
    ~TCommandSender() override;

    // Queue a prepared packet (copied into a pooled buffer). 0 queued, 1 failed.
    int PushCommand(TSocketBuffer* command);
    // Queue one parameter entry: merged into the first queued 0x1010 packet
    // when it has room, else as a packet of its own. 0 queued, 1 failed.
    int PushParamCommand(TSocketBuffer* prepared, const PKT_PARAM_ENTRY& head, const BYTE* value);
    void RetryTerminate(WORD number);
    // True when the packet in flight carries this transaction number.
    bool InFlight(WORD transno);
    // True when a packet in flight awaits an answer.
    bool AwaitsAnswer();
    // Ends the wait for the answer of transaction `transno` (RetryTerminate
    // found it; when that was during the analysis of a packet, the analysis
    // calls this at its end).
    void WakeAnswered(WORD transno);

    // Spins up to `capUs` on the wake-up event and on each awaited answer
    // before sleeping (THvSpinWait). Both spins are left unbounded: the
    // sender's waits end with this console's own edits and requests and
    // their answers, never with what the mixer sends of itself, and each
    // packet they bring is followed by the protocol's rest (10 ms at the
    // least), so a spin of the cap takes a few percent of the thread at the
    // most, and edits and answers that come one after another are each
    // taken at once.
    void SetSpin(DWORD capUs) {
        SetWaitSpin(capUs, false);
        answerSpin_.SetCap(capUs);
        answerSpin_.SetBounded(false);
    }

    std::atomic<int> HoldCount{0};
    // Set by an orderly disconnect before it ends the thread: the queued
    // packets that await no answer (parameter changes, the meter stop of a
    // disconnect) are written once, in order, before the thread ends; the
    // requests that await one stay queued.
    std::atomic<bool> WriteQueuedAtEnd{false};
    // Called on the sender's thread with the command of each packet it has
    // just taken from the queue, before it writes it; set and cleared under
    // the send lock. A test ends the thread there, at the moment an end asked
    // for meets a packet already taken.
    std::function<void(WORD cmd)> OnTaken;

protected:
    bool BeginEvent() override;
    void ExecEvent() override;
    void EndEvent() override;
    void FinishThread() override;

private:
    // Converts a taken packet to wire order; a malformed one is given back
    // unsent (false).
    bool ToWireOrder(TSocketBuffer* b);
    // Appends one entry (head, then the value bytes of a value entry or the
    // four remaining bytes of a bit entry) to a queued 0x1010 packet.
    bool AppendParamEntry(TSocketBuffer* target, const PKT_PARAM_ENTRY& head, const BYTE* tail);
    bool MergeParamEntry(TSocketBuffer* buffer);
    // Writes Current to the TCP socket, retrying; false when it could not.
    bool WritePacket(bool withRetries);
    // A packet that could not be written is a lost connection.
    void FailConnection();

    // Waits up to `interval` ms for the awaited answer (or the end of the
    // thread), in steps of the answer poll, after a short spin while answers
    // come quickly; true when it came or the thread is ending.
    bool AwaitAnswer(DWORD interval);

    TSocketBuffer* Current = nullptr;  // under the send lock while taken or given back
    std::atomic<bool> Answered{false};
    // The transaction whose answer has been dealt with (by the analyzer,
    // when it came through it): the wait for an answer ends on this, so the
    // request the answer led to is queued by then. A late release of an
    // earlier packet never ends the wait of the next.
    std::atomic<WORD> Released{0};
    THvSpinWait answerSpin_;
    std::mutex answerMutex_;
    std::condition_variable answerArrived_;
    WORD currentCmd_ = 0;
    // Whether Current has gone to ExecEvent: a packet taken as the thread was
    // asked to end never does, and is written or given back at the end.
    bool currentWritten_ = false;
};

// Takes the received packets out, TCP first, and analyses them.
class THvMixerComm::TCommandAnalyzer : public THvThread<THvMixerComm> {
public:
    TCommandAnalyzer(THvMixerComm* owner, TEvent* event) : THvThread<THvMixerComm>(owner, event) {}
    ~TCommandAnalyzer() override;

protected:
    bool BeginEvent() override;
    void ExecEvent() override;
    void EndEvent() override;

private:
    TSocketBuffer* Current = nullptr;
};

// Sends the keep-alive data-version request every keep-alive period while
// monitoring is on.
class THvMixerComm::TMixerWatcher : public THvThread<THvMixerComm> {
public:
    explicit TMixerWatcher(THvMixerComm* owner) : THvThread<THvMixerComm>(owner, nullptr) {}
    ~TMixerWatcher() override;

    std::atomic<bool> Monitoring{false};
    // Ends the keep-alive period's wait at once.
    TWaitResult TerminateWait() override;

protected:
    bool BeginEvent() override;
    void ExecEvent() override;

private:
    // Set when the thread is asked to end: the period is one wait on it,
    // not a wake-up every step.
    TEvent stop_{true, false};
};
