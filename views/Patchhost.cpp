/*
 * Keeps a registry of frame factories by page kind, and a page that holds the one frame its
 * factory makes. The constructor looks the factory up once; from then on new records, permission
 * updates and edit cancelling are passed to the frame. Where there is none, the picture and
 * painting fall back to TStripView, so Frame is tested before each use.
 */
#include "Patchhost.h"

#include <map>

namespace {

// Being local to the function, the map is built on first use, so a factory can be registered even
// during another file's static initialisation.
std::map<TPatchFrameKind, TPatchFrameFactory>& Factories() {
    static std::map<TPatchFrameKind, TPatchFrameFactory> factories;
    return factories;
}

}  // namespace

// A change reaches only hosts constructed afterwards; an existing host keeps the frame it has.
void SetPatchFrameFactory(TPatchFrameKind kind, TPatchFrameFactory factory) {
    if (factory) Factories()[kind] = std::move(factory);
    else Factories().erase(kind);
}

THv470PatchHost::THv470PatchHost(TComponent* owner, TPatchFrameKind kind, int height, const char* traceName)
    : TStripView(owner, kViewWidth, height, traceName) {
    auto it = Factories().find(kind);
    if (it == Factories().end()) return;
    Frame = it->second(this);
    if (!Frame) return;
    TWinControl* frame = Frame->FrameControl();
    frame->SetParent(this);
    frame->SetTop(0);
    frame->SetLeft(0);
    frame->SetVisible(true);
    Frame->UpdatePermit();
}

THv470PatchHost::~THv470PatchHost() {
    if (Frame) {
        // Deleted through its control while the host is still whole; clearing the pointer keeps
        // later teardown calls off the dead frame.
        delete Frame->FrameControl();
        Frame = nullptr;
    }
}

void THv470PatchHost::Refresh() {
    if (!CurData) return;
    DrawModule(CurData);
    // A frame repaints what its new data changed; the black page repaints whole.
    if (!Frame) Invalidate();
}

void THv470PatchHost::RefreshCmpImg(TControl* child) {
    if (!Frame) TStripView::RefreshCmpImg(child);
}

void THv470PatchHost::Paint() {
    if (!Frame) return TStripView::Paint();
    TCanvas* c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clBlack);
    c->FillRect(c->ClipRect());
}

void THv470PatchHost::DrawModule(const GST_CMN_CURRENT_DATA_FMT_HV470* Data) {
    if (Frame) Frame->SetCurData(Data);
}

void THv470PatchHost::SetLocked(int Locked) {
    THvCustomControl::SetLocked(Locked);
    UpdatePermit();
}

void THv470PatchHost::UpdatePermit() {
    if (Frame) Frame->UpdatePermit();
}

void THv470PatchHost::CancelFrameEdit() {
    if (Frame) Frame->CancelEdit();
}

void THv470PatchHost::RefreshBack() { FillBack(); }

void THv470PatchHost::CreateWnd() {
    TStripView::CreateWnd();
    RefreshCmpImg(nullptr);
}

void THv470PatchHost::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    THvCustomControl::MouseDown(button, shift, x, y);
}
