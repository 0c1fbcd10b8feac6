#include "Paramsend.h"

#include <atomic>

#include "Gdataram.h"

namespace {

std::atomic<IParamSender*> g_paramSender{nullptr};

}  // namespace

void SetParamSender(IParamSender* sender) {
    // A reading scope waits for every setter that runs now and holds no sender.
    TDataCriticalSection lock(false);
    g_paramSender.store(sender);
}

void ClearParamSender(IParamSender* sender) {
    TDataCriticalSection lock(false);
    g_paramSender.compare_exchange_strong(sender, nullptr);
}

int SendParamChange(DWORD id, WORD key1, WORD key2, WORD key3, WORD key4, DWORD length, const void* value) {
    IParamSender* sender = g_paramSender.load(std::memory_order_acquire);
    if (!sender) return 3;
    return sender->SendParamChange(id, key1, key2, key3, key4, length, static_cast<const BYTE*>(value));
}
