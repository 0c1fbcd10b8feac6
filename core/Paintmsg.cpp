#include "Paintmsg.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>

#include "Chtopology.h"
#include "Gdataram.h"
#include "Hvcommon.h"
#include "Hvfamily.h"

namespace {

std::atomic<HWND> g_paintWindow{0};

PAINT_REQUEST_DATA& Req() { return *GetAppData4(); }

// The request words are also set by callers that hold no data lock, so every
// field is touched atomically.
std::atomic_ref<INT> SuspendCount() { return std::atomic_ref<INT>(Req().SuspendCount); }
std::atomic_ref<DWORD> PaintThreadId() { return std::atomic_ref<DWORD>(Req().PaintThreadId); }

// Which slots of each family's masks may hold bits, one bit a slot: a
// request marks its slot when it finds the slot empty, so the channel take
// visits only the slots marked instead of reading every one. A mark is
// cleared before its slot is taken; a request meanwhile marks it again, and
// a mark whose slot was taken on its own (TakePaintMask) reads an empty slot.
struct TSlotMarks {
    std::atomic<uint64_t> words[2];
};
static_assert(PAINT_SLOTS_HV470 <= 128 && PAINT_SLOTS_OLD <= 128);
TSlotMarks g_marksHv470{};
TSlotMarks g_marksOld{};

// The open family's masks (its count of slots from its descriptor) and marks.
struct TFamilyMasks {
    DWORD* masks;
    int count;
    TSlotMarks* marks;
};
TFamilyMasks OpenMasks() {
    const THvFamily& f = OpenHvFamily();
    if (f.Layout == TRecordLayout::Hv470) return {Req().ReqMask_HV470, f.PaintSlots, &g_marksHv470};
    return {Req().ReqMask, f.PaintSlots, &g_marksOld};
}

struct TMaskRef {
    DWORD* mask;
    TSlotMarks* marks;
};

TMaskRef MaskOf(int slot) {
    const TFamilyMasks m = OpenMasks();
    return slot >= 0 && slot < m.count ? TMaskRef{&m.masks[slot], m.marks} : TMaskRef{};
}

int CurSlot() { return OpenHvFamily().CurSlot; }
int SysSlot() { return OpenHvFamily().SysSlot; }

// Whether a WM_APP+1 is on its way to the window and not yet taken by its
// handler: a request meanwhile only sets its bits, which that message's run
// reads (the handler clears this before it takes the masks).
std::atomic<bool> g_posted{false};

// The window's throttle holds posting; a request meanwhile is noted.
std::atomic<bool> g_held{false};
std::atomic<bool> g_heldRequest{false};

void PostRepaint() {
    if (g_held.load(std::memory_order_acquire)) {
        g_heldRequest.store(true, std::memory_order_release);
        // The hold may have ended between the two steps: then post as usual.
        if (g_held.load(std::memory_order_acquire) || !g_heldRequest.exchange(false)) return;
    }
    // A message on its way is read, not written: in a drag almost every
    // request finds one, and the read spares a locked write.
    if (g_posted.load() || g_posted.exchange(true)) return;
    if (!PostMessage(g_paintWindow.load(), WM_PAINT_REQUEST, 0, 0)) g_posted.store(false);
}

void TraceSkipped(const char* edge) {
    if (!IsDebugOutputTaken()) return;
    AnsiString line = FuncTracerTime();
    line += "EnablePaintMsg Paint skipped, because invalid thread.";
    line += edge;
    OutputDebugString(line.c_str());
}

}  // namespace

void SetPaintMsgWindow(HWND hwnd) {
    g_paintWindow.store(hwnd);
    g_posted.store(false);
    g_held.store(false);
    g_heldRequest.store(false);
}

void PaintRequestArrived() { g_posted.store(false); }

void SetPaintMsgHeld(bool held, bool post) {
    if (held) {
        g_held.store(true, std::memory_order_release);
        return;
    }
    g_held.store(false, std::memory_order_release);
    const bool requested = g_heldRequest.exchange(false);
    if (post && requested) PostRepaint();
}
HWND GetPaintMsgWindow() { return g_paintWindow.load(); }

void SetPaintMsg(DWORD bits, int slot) {
    const TMaskRef ref = MaskOf(slot);
    if (!ref.mask) return;
    // Marked after the bits are in, so a take that finds the mark finds them.
    if (std::atomic_ref<DWORD>(*ref.mask).fetch_or(bits) == 0)
        ref.marks->words[slot / 64].fetch_or(uint64_t{1} << (slot % 64));
    if (SuspendCount().load() == 0) PostRepaint();
}

void DisablePaintMsg() { SuspendCount().fetch_add(1); }

void EnablePaintMsg() {
    auto count = SuspendCount();
    INT now = count.load();
    while (now > 0 && !count.compare_exchange_weak(now, now - 1)) {}
    if (now > 1) return;
    DWORD owner = PaintThreadId().load();
    if (owner != 0 && owner != GetCurrentThreadId()) {
        TraceSkipped(" start");
        TraceSkipped(" end");
        return;
    }
    PostRepaint();
}

void SetPaintMsgThread(DWORD threadId) {
    PaintThreadId().store(threadId);
    if (threadId == 0 && SuspendCount().load() == 0) PostRepaint();
}

namespace {

// Most slots are empty on a run: they are read, not written (a bit set just
// after the read waits in its slot for the next run).
DWORD Take(DWORD& mask) {
    std::atomic_ref<DWORD> word(mask);
    return word.load(std::memory_order_relaxed) ? word.exchange(0) : 0;
}

}  // namespace

DWORD TakePaintMask(int slot) {
    const TMaskRef ref = MaskOf(slot);
    return ref.mask ? Take(*ref.mask) : 0;
}

bool AnyPaintRequested() {
    const TFamilyMasks m = OpenMasks();
    for (int slot = 0; slot < m.count; ++slot)
        if (std::atomic_ref<DWORD>(m.masks[slot]).load(std::memory_order_relaxed)) return true;
    return false;
}

void TakePaintMasks(DWORD* dest, int count) {
    const TFamilyMasks open = OpenMasks();
    DWORD* masks = open.masks;
    TSlotMarks& marks = *open.marks;
    const int taken = std::min(count, open.count);
    for (int slot = 0; slot < count; ++slot) dest[slot] = 0;
    for (int word = 0; word * 64 < taken; ++word) {
        const int first = word * 64;
        // Only the marks of the slots taken here are cleared: the others
        // keep theirs for a take that reaches them.
        const int width = std::min(64, taken - first);
        const uint64_t range = width == 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1;
        std::atomic<uint64_t>& w = marks.words[word];
        if (!(w.load(std::memory_order_relaxed) & range)) continue;
        for (uint64_t m = w.fetch_and(~range) & range; m; m &= m - 1) {
            const int slot = first + std::countr_zero(m);
            dest[slot] = Take(masks[slot]);
        }
    }
}

namespace {
void SetPaintOwnSystem(DWORD bits) {
    const THvFamily& f = OpenHvFamily();
    if (f.OwnSysPaints & bits) SetPaintMsg(bits, f.SysSlot);
}
}  // namespace

void SetPaintAll() { SetPaintMsg(PAINT_ALL, SysSlot()); }
void SetPaintChCur() { SetPaintMsg(PAINT_CH, CurSlot()); }
void SetPaintChIndex(int ch) { SetPaintMsg(PAINT_CH, ch); }
void SetPaintCh(int dsp) { SetPaintMsg(PAINT_CH, FindChOfDspCh(dsp)); }
void SetPaintFader(int dsp) { SetPaintMsg(PAINT_FADER, FindChOfDspCh(dsp)); }
void SetPaintEqGraf(int dsp) { SetPaintMsg(PAINT_EQ_GRAF, FindChOfDspCh(dsp)); }
void SetPaintDynGraf(int dsp) { SetPaintMsg(PAINT_DYN_GRAF, FindChOfDspCh(dsp)); }
void SetPaintChSw(int dsp) { SetPaintMsg(PAINT_CH_SW, FindChOfDspCh(dsp)); }
void SetPaintPflSw(int dsp) { SetPaintMsg(PAINT_PFL_SW, FindChOfDspCh(dsp)); }
void SetPaintDepth(int dsp) { SetPaintMsg(PAINT_DEPTH, FindChOfDspCh(dsp)); }

// The requests only one family's views take (OwnChPaints, OwnSysPaints):
// the others' drop them.
void SetPaintReverbCh(int dsp) {
    if (OpenHvFamily().OwnChPaints & PAINT_REVERB) SetPaintMsg(PAINT_REVERB, FindChOfDspCh(dsp));
}

void SetPaintFaderPfl() { SetPaintMsg(PAINT_FADER_PFL, SysSlot()); }
void SetPaintFaderMoni() { SetPaintMsg(PAINT_FADER_MONI, SysSlot()); }

void SetPaintMeter() {
    SetPaintMsg(PAINT_METER, SysSlot());
    SetPaintOwnSystem(PAINT_AEC);
}

void SetPaintEqGrafCur() { SetPaintMsg(PAINT_EQ_GRAF, CurSlot()); }
void SetPaintDynGrafCur() { SetPaintMsg(PAINT_DYN_GRAF, CurSlot()); }

void SetPaintReverb() {
    if (!(OpenHvFamily().OwnSysPaints & PAINT_REVERB)) return;
    SetPaintMsg(PAINT_REVERB, SysSlot());
    SetPaintMsg(PAINT_ALL, SysSlot());
}

void SetPaintPflMoni() { SetPaintMsg(PAINT_PFL_MONI, SysSlot()); }

void SetPaintSendBus() { SetPaintOwnSystem(PAINT_SEND_BUS); }
void SetPaintSendMtx() { SetPaintOwnSystem(PAINT_SEND_MTX); }
void SetPaintAec() { SetPaintOwnSystem(PAINT_AEC); }
void SetPaintMenu() { SetPaintOwnSystem(PAINT_MENU); }
void SetPaintFaderUnit() { SetPaintOwnSystem(PAINT_FADER_UNIT); }
void SetPaintPattern() { SetPaintMsg(PAINT_PATTERN, SysSlot()); }
void SetPaintLibrary() { SetPaintMsg(PAINT_LIBRARY, SysSlot()); }
void SetPaintMuteGrp() { SetPaintMsg(PAINT_MUTE_GRP, SysSlot()); }
void SetPaintFaderGrp() { SetPaintMsg(PAINT_FADER_GRP, SysSlot()); }
void SetPaintPermit() { SetPaintMsg(PAINT_PERMIT, SysSlot()); }
void SetPaintVersion() { SetPaintMsg(PAINT_VERSION, SysSlot()); }
void SetPaintAccSwSel() { SetPaintMsg(PAINT_ACC_SW_SEL, SysSlot()); }
