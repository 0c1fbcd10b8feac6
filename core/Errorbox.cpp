/*
 * Keeps the installed boxes as one atomic pointer and passes each show call on to them, or drops
 * the call when the pointer is null.
 */
#include "Errorbox.h"

#include <atomic>

namespace {

std::atomic<IErrorBoxes*> g_boxes{nullptr};

}  // namespace

void SetErrorBoxes(IErrorBoxes* boxes) { g_boxes.store(boxes); }

// The exchange takes effect only while boxes is still the installed pointer; otherwise just the
// local parameter changes.
void ClearErrorBoxes(IErrorBoxes* boxes) { g_boxes.compare_exchange_strong(boxes, nullptr); }

IErrorBoxes* GetErrorBoxes() { return g_boxes.load(std::memory_order_acquire); }

void ShowSystemError(const UnicodeString& category, int code) {
    if (IErrorBoxes* boxes = GetErrorBoxes()) boxes->ShowSystemError(category, code);
}

void ShowCommError(int code) {
    if (IErrorBoxes* boxes = GetErrorBoxes()) boxes->ShowCommError(code);
}

void ShowDataError(int code) {
    if (IErrorBoxes* boxes = GetErrorBoxes()) boxes->ShowDataError(code);
}

void ShowFileError(int code) {
    if (IErrorBoxes* boxes = GetErrorBoxes()) boxes->ShowFileError(code);
}

void ShowFileInfo(int code) {
    if (IErrorBoxes* boxes = GetErrorBoxes()) boxes->ShowFileInfo(code);
}
