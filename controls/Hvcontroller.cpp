#include "Hvcontroller.h"

#include <algorithm>

#include "Forms.h"
#include "Hvcommon.h"
#include "StdCtrls.h"
#include "TextDrawWatch.h"

namespace {

// One temporary bitmap for the compositions of plain children of all
// controls, made by the first of them; it only grows, and lives until the
// program ends.
TBitmap* tempBuf = nullptr;

// Controllers holding their images (HoldImages): while none does, no push
// looks for a holding ancestor.
int activeHolds = 0;

// Counts every change of any controller's list of drawn children (a child
// came, went or moved, the list was emptied, a controller went): what a
// child found of its place in its parent's list is kept while it stands.
unsigned long long placedChanges = 0;

// The controllers whose parents' images lack part of theirs (a push went
// straight into the top image past them), and the count of layout changes
// they were recorded under: the places they keep hold while it stands.
std::vector<THvController*> laggingLevels;
unsigned long long laggingAt = 0;

// The checks' switches (see SetRebuildAll and SetImageCheckHook).
int rebuildAll = 0;
THvController::TImageCheckHook imageCheckHook;

// The controls covered now (SetCovered): few, and none on most screens, so
// that the visibility walk looks at them only while there are some.
std::vector<const TControl*> covered;

// A control's own face, its texts told to the text watch as the control's.
void DrawFace(TControl* owner) {
    TDrawingControlScope drawing(owner);
    HvBaseOf(owner)->MakeCmpImg();
}

bool IsCovered(const TControl* c) {
    return !covered.empty() && std::find(covered.begin(), covered.end(), c) != covered.end();
}

bool Touches(const TRect& b, const TRect& c) {
    return b.Left <= c.Right && b.Top <= c.Bottom && b.Right >= c.Left && b.Bottom >= c.Top;
}

// Whether two rectangles share a pixel (right and bottom edges are outside).
bool Overlaps(const TRect& b, const TRect& c) {
    return b.Left < c.Right && b.Top < c.Bottom && b.Right > c.Left && b.Bottom > c.Top;
}

// Whether `inner` lies wholly within `outer`.
bool Within(const TRect& inner, const TRect& outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

// A plain child that paints every pixel of its bounds itself, so that its
// picture can be drawn anew over an older one: an opaque label.
bool PaintsAllOfItself(TControl* c) {
    auto* label = dynamic_cast<TCustomLabel*>(c);
    return label && !label->Transparent();
}

TWinControl* AsWindow(TControl* c) { return c && c->IsWindowed() ? static_cast<TWinControl*>(c) : nullptr; }

// Where a control's client point (0, 0) lies in its parent's client area.
TPoint OffsetInParent(TControl* c) {
    auto* w = AsWindow(c);
    if (w && w->FramedClient()) return c->ClientOrigin() - c->Parent()->ClientOrigin();
    return TPoint(c->Left(), c->Top());
}

}  // namespace

IHvBase* HvBaseOf(TControl* control) {
    void* iface = nullptr;
    return control && control->GetInterface(IID_IHvBase, &iface) ? static_cast<IHvBase*>(iface) : nullptr;
}

// The image is made by the first GetDBuf, at the size the control has then:
// a control is built at a default size and placed and sized later, and many
// are never drawn (the views not shown yet).
THvController::THvController(TControl* owner) : owner_(owner) {}

THvController::~THvController() {
    if (lag_.on || lacking_) CatchUpLevels();
    ++placedChanges;
    activeHolds -= holds_;
    SetCovered(false);
    TControl::NoteLayoutChange();  // the climbs of the controls below keep this one
}

void THvController::SetCovered(bool on) {
    if (on == IsCovered(owner_)) return;
    CatchUpLevels();
    if (on) covered.push_back(owner_);
    else covered.erase(std::find(covered.begin(), covered.end(), owner_));
    TControl::NoteLayoutChange();
}

bool THvController::Covered() const { return IsCovered(owner_); }

THvImageHold::THvImageHold(TControl* control) {
    IHvBase* base = HvBaseOf(control);
    if (!base) return;
    alive_ = control->AliveToken();
    hv_ = base->HvController();
    hv_->HoldImages();
}

THvImageHold::~THvImageHold() {
    if (hv_ && !alive_.expired()) hv_->ReleaseImages();
}

void THvController::HoldImages() {
    CatchUpLevels();
    ++holds_;
    ++activeHolds;
}

void THvController::ReleaseImages() {
    if (holds_ == 0) return;
    --activeHolds;
    if (--holds_ > 0) return;
    CatchUpLevels();
    // What changed below is drawn now, each image into its parent once: the
    // rebuild draws again the children that are not in their parents'
    // images as they are, and those that lie over them. It is the control's
    // own RefreshCmpImg, so a control that keeps no picture of some child
    // (a patch page's frame and its grid of thousands of cells, which paint
    // themselves on the screen) is not made to draw one here.
    if (IHvBase* base = HvBaseOf(owner_)) base->RefreshCmpImg(nullptr);
    else GetCmpImg(nullptr, nullptr);
    if (heldInvalid_) {
        heldInvalid_ = false;
        InvalidateRect(heldRect_);
    }
}

bool THvController::HeldAbove(TControl* control) {
    if (activeHolds == 0) return false;
    for (TControl* c = control->Parent(); c; c = c->Parent()) {
        IHvBase* base = HvBaseOf(c);
        if (!base) return false;
        if (base->HvController()->holds_) return true;
    }
    return false;
}

HRESULT THvController::QueryInterface(const GUID& iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IHvBase || iid == IID_IUnknown) {
        *object = static_cast<IHvBase*>(this);
        _AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

namespace {

unsigned long long childVisits = 0;
unsigned long long tickStamps = 0;

}  // namespace

unsigned long long THvController::ChildVisits() { return childVisits; }

namespace {

unsigned long long pushesPastLevels = 0;

}  // namespace

unsigned long long THvController::PushesPastLevels() { return pushesPastLevels; }

template <class Fn>
void THvController::ForEachHvChild(Fn fn) {
    auto* w = AsWindow(owner_);
    if (!w) return;
    for (int i = 0; i < w->ControlCount(); ++i)
        if (IHvBase* child = HvBaseOf(w->Controls(i))) {
            ++childVisits;
            fn(child);
        }
}

int THvController::GetCH() {
    if (ch_ != -1) return ch_;
    IHvBase* parent = HvBaseOf(owner_->Parent());
    return parent ? parent->GetCH() : -1;
}

void THvController::SetCH(int ch) {
    if (ch == ch_) return;
    ch_ = ch;
    MarkInheritingFaces(&THvController::ch_);
}

void THvController::SetCOMPENTTYPE(int type) {
    if (type == type_) return;
    type_ = type;
    MarkInheritingFaces(&THvController::type_);
}

void THvController::MarkInheritingFaces(int THvController::*field) {
    faceStale_ = true;
    ForEachHvChild([field](IHvBase* child) {
        THvController* hv = child->HvController();
        if (hv->*field == -1) hv->MarkInheritingFaces(field);
    });
}

int THvController::GetCOMPENTTYPE() {
    if (type_ != -1) return type_;
    IHvBase* parent = HvBaseOf(owner_->Parent());
    return parent ? parent->GetCOMPENTTYPE() : -1;
}

BYTE THvController::IsSimpleMode() {
    IHvBase* parent = HvBaseOf(owner_->Parent());
    return parent ? parent->IsSimpleMode() : 0;
}

void THvController::SetLocked(int locked) {
    // The state goes down the whole tree first; then the topmost control
    // that changed rebuilds its image once, with every control below it in
    // its new state, rather than each changed level rebuilding its subtree.
    thread_local bool ancestorChanged = false;
    const bool changed = locked != locked_;
    locked_ = locked;
    if (changed) faceStale_ = true;  // drawn by the rebuild from the topmost
    const bool rebuildHere = changed && !ancestorChanged;
    {
        struct Restore {
            bool saved;
            ~Restore() { ancestorChanged = saved; }
        } restore{ancestorChanged};
        ancestorChanged = ancestorChanged || changed;
        ForEachHvChild([&](IHvBase* child) { child->SetLocked(locked); });
    }
    if (rebuildHere) {
        RefreshCmpImg(nullptr);
        owner_->Invalidate();
    }
}

void THvController::SetFaderLocked(int locked) {
    ForEachHvChild([&](IHvBase* child) { child->SetFaderLocked(locked); });
}

void THvController::SetTickTime(DWORD tick) {
    tick_ = tick;
    tickStamp_ = ++tickStamps;
}

DWORD THvController::GetTickTime() {
    if (const unsigned long long changes = TControl::ParentChanges(); changes != tickChainChanges_) {
        tickChain_.clear();
        for (TControl* c = owner_->Parent(); IHvBase* up = HvBaseOf(c); c = c->Parent())
            tickChain_.push_back(up->HvController());
        tickChainChanges_ = changes;
    }
    DWORD tick = tick_;
    unsigned long long stamp = tickStamp_;
    for (const THvController* hv : tickChain_) {
        if (hv->tickStamp_ > stamp) {
            stamp = hv->tickStamp_;
            tick = hv->tick_;
        }
    }
    return tick;
}

UnicodeString THvController::GetStatusText() {
    if (onStatusText_) {
        UnicodeString text = onStatusText_(owner_);
        owner_->SetHint(text);
        return text;
    }
    IHvBase* parent = HvBaseOf(owner_->Parent());
    return parent ? parent->GetStatusText() : UnicodeString();
}

TBitmap* THvController::GetDBuf() {
    if (imageless_) return nullptr;
    if (lacking_) CatchUpLevels();  // read as the pushes level by level leave it
    return SizedImage();
}

TBitmap* THvController::SizedImage() {
    if (imageless_) return nullptr;
    // Sized under this count of layout changes, which every change of a
    // control's bounds moves: the size stands, and neither the control nor
    // the image is read (a meter asks on every tick that moves it, when both
    // have left the processor's caches).
    const unsigned long long changes = TControl::LayoutChanges();
    if (image_ && sizedAt_ == changes) return image_.get();
    const int w = owner_->Width(), h = owner_->Height();
    if (!image_) {
        image_ = std::make_unique<TBitmap>(w, h);
    } else if (image_->Width() != w || image_->Height() != h) {  // asked several times a change
        if (lag_.on || lacking_) CatchUpLevels();                // copied from the image as it was
        image_->SetSize(w, h);
    }
    sizedAt_ = changes;
    return image_.get();
}

TBitmap* THvController::Image() {
    if (image_) return image_.get();
    static TBitmap* const none = new TBitmap();  // never drawn into; lives until the program ends
    return none;
}

TBitmap* THvController::GetTempBuf(TControl* control) {
    if (!tempBuf) tempBuf = new TBitmap(256, 256);
    // Grown in one step to both new sides: a width then a height would make,
    // fill and copy a full picture twice (fresh memory, faulted in each time).
    const int w = std::max(tempBuf->Width(), control->Width()), h = std::max(tempBuf->Height(), control->Height());
    if (w != tempBuf->Width() || h != tempBuf->Height()) tempBuf->SetSize(w, h);
    return tempBuf;
}

void THvController::Invalidate() {
    if (imageless_) return;
    const TBitmap* image = Image();
    InvalidateRect(TRect(0, 0, image->Width(), image->Height()));
}

void THvController::Invalidate(TControl* child) {
    if (imageless_) return;
    if (child && child->Parent() == owner_) InvalidateRect(child->BoundsRect());
    else Invalidate();
}

void THvController::SetOpaque(bool top) {
    auto* w = AsWindow(owner_);
    if (!w) return;
    // Asked at every invalidation that climbs through the control (a meter's
    // on every tick): the window is told only a change, so that the climb
    // reads nothing of its widget.
    const bool opaque = top && image_ && image_->Width() == owner_->Width() && image_->Height() == owner_->Height();
    if (opaqueTold_ == static_cast<signed char>(opaque)) return;
    opaqueTold_ = static_cast<signed char>(opaque);
    w->SetOpaque(opaque);
}

void THvController::InvalidateRect(TRect rect) {
    const TClimbStep& step = Step();
    // The window about to repaint tells what it will paint: the top control
    // of a tree every pixel, from its image, so that what lies under it is
    // not painted first; the controls below it nothing, their pixels being
    // in the top's image already.
    if (!step.parentBase) SetOpaque(true);
    else if (step.windowed && opaqueTold_ != 0) SetOpaque(false);
    if (holds_) {
        // Invalidated at the release, as one rectangle.
        rect.NormalizeRect();
        if (heldInvalid_) UnionRect(heldRect_, heldRect_, rect);
        else heldRect_ = rect;
        heldInvalid_ = true;
        return;
    }
    if (step.parentHandle && step.parentBase) {
        TRect mapped(rect.TopLeft() + step.at, rect.BottomRight() + step.at);
        mapped.NormalizeRect();
        TRect clipped;
        IntersectRect(clipped, mapped, step.bounds);
        step.parentBase->InvalidateRect(clipped);
        return;
    }
    if (step.hwnd) ::InvalidateRect(step.hwnd, &rect, FALSE);
}

const THvController::TClimbStep& THvController::Step() {
    const unsigned long long changes = TControl::LayoutChanges();
    if (stepAt_ == changes) return step_;
    stepAt_ = changes;
    TControl* c = owner_;
    TWinControl* parent = c->Parent();
    auto* w = AsWindow(c);
    TClimbStep& s = step_;
    s = TClimbStep();
    s.parent = parent;
    s.parentBase = HvBaseOf(parent);
    s.parentHv = s.parentBase ? s.parentBase->HvController() : nullptr;
    s.pos = TPoint(c->Left(), c->Top());
    s.at = parent ? OffsetInParent(c) : TPoint();
    s.bounds = c->BoundsRect();
    s.hwnd = w && w->HandleAllocated() ? w->Handle() : HWND(0);
    s.windowed = w != nullptr;
    s.parentHandle = parent && parent->HandleAllocated();
    s.parentFramed = parent && parent->FramedClient();
    s.topWindow = !parent && w && w->IsTopLevelWindow();
    s.shows =
        c->Visible() && !IsCovered(c) && s.parentHandle && (s.parentFramed || Touches(s.bounds, parent->ClientRect()));
    return s;
}

TBitmap* THvController::ParentImage() {
    Step();
    if (!step_.parentImageKnown) {
        step_.parentImage = step_.parentBase->GetDBuf();
        step_.parentImageKnown = true;
    }
    return step_.parentImage;
}

bool THvController::OwnerVisible() {
    const unsigned long long changes = TControl::LayoutChanges();
    if (shownAt_ != changes) {
        shown_ = OwnerVisibleNow();
        shownAt_ = changes;
    }
    return shown_;
}

// The same walk as below, each IHvBase level's step and answer kept by its
// controller.
bool THvController::OwnerVisibleNow() {
    const TClimbStep& step = Step();
    if (!step.parent) return step.topWindow && owner_->Visible() && !IsCovered(owner_);
    if (!step.shows) return false;
    if (step.parentFramed && !Touches(step.bounds, step.parent->ClientRect())) return false;
    return step.parentHv ? step.parentHv->OwnerVisible() : IsVisibleControl(step.parent);
}

bool THvController::IsVisibleControl(TControl* control) {
    if (control == owner_) return OwnerVisible();
    if (!control->Visible() || IsCovered(control)) return false;
    TWinControl* parent = control->Parent();
    // Without a parent only a top window is on a screen; a control being
    // built, or let go of, shows nowhere, and is drawn once it is placed.
    if (!parent) return control->IsWindowed() && static_cast<TWinControl*>(control)->IsTopLevelWindow();
    if (!parent->HandleAllocated()) return false;
    return Touches(control->BoundsRect(), parent->ClientRect()) && IsVisibleControl(parent);
}

void THvController::ComposePlainChild(TControl* child) {
    TBitmap* temp = GetTempBuf(child);
    TRect bounds = child->BoundsRect();
    TRect cell(0, 0, child->Width(), child->Height());
    temp->Canvas()->SetCopyMode(cmSrcCopy);
    if (!PaintsAllOfItself(child)) temp->Canvas()->CopyRect(cell, image_->Canvas(), bounds);
    if (auto* w = AsWindow(child)) w->PaintTo(temp->Canvas()->Handle(), 0, 0);
    else child->Perform(WM_PAINT, reinterpret_cast<WPARAM>(temp->Canvas()->Handle()), 0);
    image_->Canvas()->SetCopyMode(cmSrcCopy);
    image_->Canvas()->CopyRect(bounds, temp->Canvas(), cell);
}

void THvController::SetRebuildAll(bool on) { rebuildAll += on ? 1 : -1; }

THvController::TImageCheckHook THvController::SetImageCheckHook(TImageCheckHook hook) {
    std::swap(hook, imageCheckHook);
    return hook;
}

void THvController::ListChildren() {
    next_.clear();
    auto* w = AsWindow(owner_);
    if (!w) return;
    // An IHvBase child draws itself only while IsVisibleControl holds, which
    // for a child of a visible owner asks the owner's handle and client area.
    const bool handle = w->HandleAllocated();
    const TRect client = w->ClientRect();
    for (int i = 0; i < w->ControlCount(); ++i) {
        TControl* child = w->Controls(i);
        if (!child->Visible()) continue;
        if (IHvBase* base = HvBaseOf(child)) {
            THvController* hv = base->HvController();
            if (hv->imageless_ || !handle || !Touches(child->BoundsRect(), client)) continue;
            next_.push_back({child, child->BoundsRect(), 0, hv});
        } else {
            next_.push_back({child, child->BoundsRect(), child->PaintSerial(), nullptr});
        }
    }
}

void THvController::SetStale(const TRect& part) {
    if (inParent_) stale_ = part;
    else if (!stale_.IsEmpty()) UnionRect(stale_, stale_, part);  // empty: all of it already
    inParent_ = false;
}

void THvController::SetAllStale() {
    inParent_ = false;
    stale_ = TRect();
}

void THvController::SetInParent() {
    inParent_ = true;
    stale_ = TRect();
}

TRect THvController::DrawChild(TPlaced& child, bool check, bool rebuilt, bool onlyStale) {
    if (!child.hv) {
        ComposePlainChild(child.control);
        child.serial = child.control->PaintSerial();
        return child.bounds;
    }
    THvController* hv = child.hv;
    if (!rebuilt) hv->Rebuild(false, check);
    TBitmap* from = hv->Image();
    image_->Canvas()->SetCopyMode(cmSrcCopy);
    TRect drawn = child.bounds;
    // Only the part that differs from what the image holds of the child,
    // when nothing was drawn over the child here since.
    TRect part;
    if (onlyStale && !hv->inParent_ && !from->Transparent() &&
        IntersectRect(part, hv->stale_, TRect(0, 0, from->Width(), from->Height())) &&
        (part.Width() < from->Width() || part.Height() < from->Height())) {
        drawn = part;
        drawn.Offset(child.bounds.Left, child.bounds.Top);
        image_->Canvas()->CopyRect(drawn, from->Canvas(), part);
    } else {
        image_->Canvas()->Draw(child.bounds.Left, child.bounds.Top, from);
    }
    hv->SetInParent();
    return drawn;
}

void THvController::RebuildWhole(bool childrenRebuilt) {
    DrawFace(owner_);
    faceStale_ = false;
    faceSerial_ = owner_->PaintSerial();
    faceWidth_ = owner_->Width();
    faceHeight_ = owner_->Height();
    if (AsWindow(owner_)) GetDBuf();
    ListChildren();
    for (TPlaced& child : next_) DrawChild(child, true, childrenRebuilt);
    SetPlaced(next_ == placed_);
}

void THvController::SetPlaced(bool same) {
    if (same)
        for (size_t i = 0; i < next_.size(); ++i) next_[i].laterMeets = placed_[i].laterMeets;
    else ++placedChanges;
    placed_.swap(next_);
    for (size_t i = 0; i < placed_.size(); ++i)
        if (placed_[i].hv) placed_[i].hv->placedAt_ = i;
}

bool THvController::Rebuild(bool face, bool check) {
    face = face || rebuildAll || faceStale_ || faceSerial_ != owner_->PaintSerial() || faceWidth_ != owner_->Width() ||
           faceHeight_ != owner_->Height();
    if (!face) {
        ListChildren();
        face = next_ != placed_;  // a child came, went or moved
    }
    if (face) {
        RebuildWhole();
        SetAllStale();
        return true;
    }
    // The face stands: each child's picture is drawn again only when it
    // changed, or when one under it was drawn again. One that is not drawn
    // over every pixel of its own (a transparent image or plain child)
    // needs the face under it: then all is drawn.
    for (size_t i = 0; i < next_.size(); ++i) {
        TPlaced& child = next_[i];
        child.serial = placed_[i].serial;
        if (child.hv) {
            child.hv->Rebuild(false, false);
            if (!child.hv->inParent_ && child.hv->Image()->Transparent()) face = true;
        } else if (child.control->IsWindowed() ||
                   (child.control->PaintSerial() != child.serial && !PaintsAllOfItself(child.control))) {
            face = true;
        }
    }
    if (face) {
        // The children are rebuilt (under the checks, again, to be checked).
        RebuildWhole(!imageCheckHook);
        SetAllStale();
        return true;
    }
    std::vector<TRect> drawn;
    for (TPlaced& child : next_) {
        bool covered = false;
        for (size_t k = 0; !covered && k < drawn.size(); ++k) covered = Overlaps(child.bounds, drawn[k]);
        const bool changed = child.hv ? !child.hv->inParent_ : child.control->PaintSerial() != child.serial;
        if (!changed && !covered) continue;
        // Rebuilt above; drawn whole when something was drawn over it here.
        drawn.push_back(DrawChild(child, false, true, !covered));
    }
    SetPlaced(true);
    // Checked here when the parent drew its face, which checks nothing below it.
    if (check && imageCheckHook && !rebuildAll) CheckImage();
    if (drawn.empty()) return false;
    for (const TRect& r : drawn) SetStale(r);
    return true;
}

void THvController::CheckImage() {
    QImage made = Image()->Image().copy();
    SetRebuildAll(true);
    Rebuild(true, false);
    SetRebuildAll(false);
    if (Image()->Image() != made && imageCheckHook) imageCheckHook(owner_);
}

void THvController::GetCmpImg(TCanvas* canvas, TRect* rect) {
    CatchUpLevels();
    if (imageless_ || !IsVisibleControl(owner_)) {
        faceStale_ = true;  // whatever changed is not drawn
        return;
    }
    if (!canvas && (holds_ || HeldAbove(owner_))) {
        // Drawn by the holder's rebuild at its release, once, however often
        // it is asked meanwhile (a view shown for the first time asks each
        // control as its handle comes, and some controls again as they are
        // armed).
        if (!faceTracked_) faceStale_ = true;
        SetAllStale();
        return;
    }
    const bool changed = Rebuild(!faceTracked_, true);
    if (canvas && rect) {
        canvas->SetCopyMode(cmSrcCopy);
        canvas->Draw(rect->Left, rect->Top, Image());
    } else if (changed || !inParent_) {
        RefreshParentImg(owner_);
    }
}

void THvController::CoverLaterChildren(TControl* child, const TRect& rect, size_t at) {
    // The children drawn after it at the last rebuild, at the places they
    // were drawn: only those the rectangle meets are looked at (a view holds
    // a hundred strips side by side, and a meter's change meets none). A
    // child that came, went or moved since makes the next rebuild draw
    // everything anyway. Only a window has drawn children (placed_), so
    // the owner is read only when one is met: a meter's push reads no
    // control on its way up.
    const auto drawnAt =
        at < placed_.size() && placed_[at].control == child
            ? placed_.begin() + static_cast<std::ptrdiff_t>(at)
            : std::find_if(placed_.begin(), placed_.end(), [&](const TPlaced& p) { return p.control == child; });
    if (drawnAt != placed_.end()) {
        // Within the child's place, which no later child meets: none to draw
        // again. Whether one does is found once per change of the places.
        const TRect& place = drawnAt->bounds;
        if (drawnAt->laterMeets < 0) {
            TRect overlap;
            drawnAt->laterMeets = 0;
            for (auto it = drawnAt + 1; it != placed_.end() && !drawnAt->laterMeets; ++it)
                drawnAt->laterMeets = IntersectRect(overlap, place, it->bounds) ? 1 : 0;
        }
        if (!drawnAt->laterMeets && Within(rect, place)) {
            if (THvController* hv = drawnAt->hv) {
                hv->clearIn_ = this;
                hv->clearAt_ = placedChanges;
                hv->clearPlace_ = place;
            }
            return;
        }
        for (auto it = drawnAt + 1; it != placed_.end(); ++it) {
            TRect overlap;
            if (!IntersectRect(overlap, rect, it->bounds)) continue;
            auto* w = static_cast<TWinControl*>(owner_);
            TControl* later = it->control;
            bool present = false;  // still a child: not freed since
            for (int i = 0; i < w->ControlCount() && !present; ++i) present = w->Controls(i) == later;
            if (!present || !later->Visible()) continue;
            if (IHvBase* base = HvBaseOf(later)) base->HvController()->SetAllStale();
            else it->serial = later->PaintSerial() - 1;  // drawn over: to be drawn again
        }
        return;
    }
    auto* w = AsWindow(owner_);
    if (!w) return;
    bool after = false;
    for (int i = 0; i < w->ControlCount(); ++i) {
        TControl* c = w->Controls(i);
        if (!after) {
            after = c == child;
            continue;
        }
        TRect overlap;
        if (!c->Visible() || !IntersectRect(overlap, rect, c->BoundsRect())) continue;
        if (IHvBase* base = HvBaseOf(c)) {
            base->HvController()->SetAllStale();
        } else {
            for (TPlaced& p : placed_)
                if (p.control == c) p.serial = c->PaintSerial() - 1;  // drawn over: to be drawn again
        }
    }
}

bool THvController::UnderNoLaterChild(const THvController* parent, const TRect& rect) const {
    return clearIn_ == parent && clearAt_ == placedChanges && Within(rect, clearPlace_);
}

void THvController::RefreshParentImg(TControl* control) {
    PushIntoAncestors(control, TRect(0, 0, control->Width(), control->Height()), true);
}

void THvController::RefreshCmpRect(TRect changed, bool shown) {
    if (imageless_ || (!shown && !IsVisibleControl(owner_))) {
        faceStale_ = true;  // whatever changed is not drawn
        return;
    }
    auto* w = AsWindow(owner_);
    if (w && w->ControlCount() > 0) return GetCmpImg(nullptr, nullptr);
    TBitmap* own = GetDBuf();
    if (!IntersectRect(changed, changed, TRect(0, 0, own->Width(), own->Height()))) return;
    DrawFace(owner_);
    PushIntoAncestors(owner_, changed, false);
}

bool THvController::ImageCurrent() const {
    return image_ && !imageless_ && inParent_ && !faceStale_ && !rebuildAll && faceSerial_ == owner_->PaintSerial() &&
           faceWidth_ == owner_->Width() && faceHeight_ == owner_->Height();
}

// The changed part of the control's image goes into its parent (the whole
// image when `whole`, or when it is transparent: drawn honouring its colour
// key); above that only the part that it covers changed, so each ancestor
// passes on just that rectangle.
//
// What this draws is what a rebuild of everything shows, unless an image
// with a colour key is drawn over an older picture, which then shows where
// the key is: the parent's face is then drawn again by its next rebuild; or
// unless a later (upper) child meets what was drawn, which its next rebuild
// draws again over it.
void THvController::PushIntoAncestors(TControl* control, TRect changed, bool whole) {
    if (HeldAbove(control)) {
        // Drawn into the parent by the holder's rebuild at its release.
        if (IHvBase* own = HvBaseOf(control)) own->HvController()->SetStale(changed);
        return;
    }
    if (control != owner_) {
        // Another control's climb.
        if (IHvBase* own = HvBaseOf(control)) own->HvController()->PushIntoAncestors(control, changed, whole);
        return;
    }
    if (!whole && PushPastLevels(changed)) return;
    // Level by level, every image first holds what its children pushed past
    // it: caught up later, a lagging part would go over what this push draws.
    CatchUpLevels();
    // Above the first level, what is drawn from is the image drawn into
    // just before.
    TBitmap* drawnInto = nullptr;
    for (THvController* hv = this;;) {
        const TClimbStep& step = hv->Step();
        THvController* upHv = step.parentHv;
        if (!upHv) return;
        TBitmap* into = step.parentHandle ? hv->ParentImage() : nullptr;
        TBitmap* from = drawnInto ? drawnInto : hv->GetDBuf();
        if (!into || !from) {
            hv->SetAllStale();  // the parent lacks what changed
            return;
        }
        into->Canvas()->SetCopyMode(cmSrcCopy);
        if ((hv == this && whole) || from->Transparent()) {
            into->Canvas()->Draw(step.pos.X, step.pos.Y, from);
            if (from->Transparent()) upHv->faceStale_ = true;
            if (hv == this) SetInParent();
        } else if (IntersectRect(changed, changed, TRect(0, 0, from->Width(), from->Height()))) {
            TRect to = changed;
            to.Offset(step.pos.X, step.pos.Y);
            into->Canvas()->CopyRect(to, from->Canvas(), changed);
        } else {
            return;  // nothing of the change is inside this control
        }
        changed.Offset(step.pos.X, step.pos.Y);
        if (!hv->UnderNoLaterChild(upHv, changed)) upHv->CoverLaterChildren(hv->owner_, changed, hv->placedAt_);
        hv = upHv;
        drawnInto = into;
    }
}

bool THvController::LacksWithin(const TRect& rect) const {
    if (!lacking_) return false;
    for (const THvController* hv : laggingLevels) {
        if (hv->lag_.parent != this) continue;
        TRect placed = hv->lag_.part;
        placed.Offset(hv->lag_.pos.X, hv->lag_.pos.Y);
        if (Overlaps(placed, rect)) return true;
    }
    return false;
}

bool THvController::PushPastLevels(TRect changed) {
    if (!laggingLevels.empty() && laggingAt != TControl::LayoutChanges()) CatchUpLevels();
    // What goes up is read from this image: a child's part that it still
    // lacks there comes in first.
    if (LacksWithin(changed)) CatchUpLevels();
    TBitmap* from = SizedImage();
    if (!from || from->Transparent()) return false;
    // The climb first, reading the controllers' steps only: each level's
    // part of the change (clipped to that level's image, which has the
    // control's size under the count of layout changes its step was found
    // under) and the image it goes into.
    struct TLevel {
        THvController* hv;
        TBitmap* into;
        TPoint pos;
        TRect part;
    };
    constexpr int kMaxLevels = 8;
    TLevel levels[kMaxLevels];
    int n = 0;
    THvController* hv = this;
    TRect part = changed;
    TBitmap* image = from;
    for (;;) {
        const TClimbStep& step = hv->Step();
        THvController* up = step.parentHv;
        if (!up) break;
        if (n == kMaxLevels) return false;
        TBitmap* into = step.parentHandle ? hv->ParentImage() : nullptr;
        if (!into || (hv != this && image->Transparent())) return false;
        const TRect size = hv == this ? TRect(0, 0, from->Width(), from->Height())
                                      : TRect(0, 0, step.bounds.Width(), step.bounds.Height());
        if (!IntersectRect(part, part, size)) return false;
        if (hv->lag_.on && (hv->lag_.into != into || hv->lag_.pos != step.pos)) CatchUpLevels();
        levels[n++] = {hv, into, step.pos, part};
        part.Offset(step.pos.X, step.pos.Y);
        hv = up;
        image = into;
    }
    // Through one level only, the push copies into the top image anyway.
    if (n < 2) return false;
    // The top image takes the part that the last level would pass on, from
    // this image, where the levels between hold the same pixels.
    const TLevel& last = levels[n - 1];
    TRect source = last.part;
    for (int k = 0; k + 1 < n; ++k) source.Offset(-levels[k].pos.X, -levels[k].pos.Y);
    TRect to = last.part;
    to.Offset(last.pos.X, last.pos.Y);
    last.into->Canvas()->SetCopyMode(cmSrcCopy);
    last.into->Canvas()->CopyRect(to, from->Canvas(), source);
    if (!last.hv->UnderNoLaterChild(hv, to)) hv->CoverLaterChildren(last.hv->owner_, to, last.hv->placedAt_);
    for (int k = 0; k + 1 < n; ++k) {
        THvController* level = levels[k].hv;
        TLag& lag = level->lag_;
        if (lag.on) {
            UnionRect(lag.part, lag.part, levels[k].part);
        } else {
            if (laggingLevels.empty()) laggingAt = TControl::LayoutChanges();
            lag = {true, levels[k].part, levels[k].into, levels[k + 1].hv, levels[k].pos, n - k};
            ++lag.parent->lacking_;
            laggingLevels.push_back(level);
        }
        // What the parent will take, over the children drawn after this one
        // there: those it meets are drawn again over it by the next rebuild.
        TRect placed = lag.part;
        placed.Offset(lag.pos.X, lag.pos.Y);
        if (!level->UnderNoLaterChild(lag.parent, placed))
            lag.parent->CoverLaterChildren(level->owner_, placed, level->placedAt_);
    }
    ++pushesPastLevels;
    return true;
}

void THvController::CatchUpLevels() {
    if (laggingLevels.empty()) return;
    // A child's part first, then its parent's, which holds it then.
    static std::vector<THvController*> levels;
    levels.clear();
    levels.swap(laggingLevels);
    std::stable_sort(levels.begin(), levels.end(),
                     [](const THvController* a, const THvController* b) { return a->lag_.depth > b->lag_.depth; });
    for (THvController* hv : levels) {
        TLag& lag = hv->lag_;
        if (hv->image_) {
            TRect to = lag.part;
            to.Offset(lag.pos.X, lag.pos.Y);
            lag.into->Canvas()->SetCopyMode(cmSrcCopy);
            lag.into->Canvas()->CopyRect(to, hv->image_->Canvas(), lag.part);
        }
        lag.parent->lacking_ = 0;
        lag = TLag();
    }
    levels.clear();
}

void THvController::RefreshCmpImg(TControl* child) {
    auto* label = child && !child->IsWindowed() ? dynamic_cast<TLabel*>(child) : nullptr;
    if (label && label->Parent() != owner_) label = nullptr;
    if (!label) CatchUpLevels();
    if (imageless_ || !IsVisibleControl(owner_)) {
        faceStale_ = true;  // whatever changed is not drawn
        return;
    }
    if (label) {
        if (!label->Visible()) return;
        // A level text changes on every move of the fader above it: the
        // levels that lag behind that fader's pushes need not catch up for
        // it, unless a child's part that this image lacks lies under the label.
        if (LacksWithin(label->BoundsRect())) CatchUpLevels();
        SizedImage();
        ComposePlainChild(label);
        // Drawn over its older picture: a transparent label needs the face
        // under it, an opaque one is current now.
        if (label->Transparent()) faceStale_ = true;
        for (TPlaced& p : placed_)
            if (p.control == label) p.serial = label->PaintSerial();
        CoverLaterChildren(label, label->BoundsRect());
        // Only the label's place differs from what the parent's image held
        // of this image (a level text under a fader changes on every level).
        if (inParent_ && !faceStale_) {
            PushIntoAncestors(owner_, label->BoundsRect(), false);
        } else {
            CatchUpLevels();
            RefreshParentImg(owner_);
        }
        return;
    }
    GetCmpImg(nullptr, nullptr);
}

TRect THvController::ClientToScreen(TControl* control, TRect rect) {
    TRect r(control->ClientToScreen(rect.TopLeft()), control->ClientToScreen(rect.BottomRight()));
    r.NormalizeRect();
    return r;
}

void THvController::CancelPaint(TControl* control) {
    auto* w = AsWindow(control);
    if (!w) return;
    ValidateRect(w->Handle(), nullptr);
    for (int i = 0; i < w->ControlCount(); ++i) CancelPaint(w->Controls(i));
}

// A paint pass of the top window paints, of the windows inside it, only those
// that meet the area it repaints (they let it show through, so their own
// updates reach it as well): only they need their paint cancelled. A view
// holds a thousand windows; one fader's change touches a handful. A window
// holding only composited ones is made quiet instead, so that Qt's passes
// no longer visit it at all.
void THvController::CancelPaintIn(TControl* control, TRect clip) {
    auto* w = AsWindow(control);
    if (!w) return;
    ValidateRect(w->Handle(), nullptr);
    for (int i = 0; i < w->ControlCount(); ++i) {
        auto* child = AsWindow(w->Controls(i));
        TRect inChild;
        if (!child || child->Quiet() || !IntersectRect(inChild, clip, child->BoundsRect())) continue;
        child->SetQuiet(true);
        if (child->Quiet()) continue;
        // A framed window's client area is inset from its bounds: all of it.
        if (child->FramedClient()) {
            CancelPaint(child);
            continue;
        }
        inChild.Offset(-child->Left(), -child->Top());
        CancelPaintIn(child, inChild);
    }
}

void THvController::PaintCmpImage(TCanvas& canvas) {
    if (imageless_ || !IsVisibleControl(owner_)) return;
    if (lacking_) CatchUpLevels();
    TRect clip = canvas.ClipRect();
    // The trace line is built only when something takes it: its place on
    // the screen asks the form for its client area, which asks the menu
    // bar for its size.
    const bool traced = IsDebugOutputTaken();
    const TRect screen = traced ? ClientToScreen(owner_, clip) : TRect();
    auto trace = [&](const char* when) {
        if (!traced) return;
        AnsiString line = FuncTracerTime();
        line.cat_sprintf("THvController::PaintCmpImage (%ld,%ld),(%ld,%ld) %s", static_cast<long>(screen.Left),
                         static_cast<long>(screen.Top), static_cast<long>(screen.Width()),
                         static_cast<long>(screen.Height()), when);
        OutputDebugString(line.c_str());
    };
    trace("start");
    CancelPaintIn(owner_, clip);
    TBitmap* source = Image();
    TRect from = clip;
    IHvBase* parentBase = HvBaseOf(owner_->Parent());
    if (source->Transparent() && parentBase) {
        source = parentBase->GetDBuf();
        TPoint at = OffsetInParent(owner_);
        from = Bounds(clip.Left + at.X, clip.Top + at.Y, clip.Width(), clip.Height());
    }
    if (source) {
        canvas.SetCopyMode(cmSrcCopy);
        canvas.CopyRect(clip, source->Canvas(), from);
    }
    trace("end");
}

void THvController::CreateCmpImg() {
    CatchUpLevels();
    if (imageless_) {
        imageless_ = false;
        TControl::NoteLayoutChange();  // the climbs keep the images they found
        image_ = std::make_unique<TBitmap>(owner_->Width(), owner_->Height());
        faceStale_ = true;
        SetAllStale();
        placed_.clear();
        ++placedChanges;
    }
    ForEachHvChild([](IHvBase* child) { child->CreateCmpImg(); });
}

void THvController::DeleteCmpImg() {
    CatchUpLevels();
    imageless_ = true;
    TControl::NoteLayoutChange();  // the climbs keep the images they found
    image_.reset();
    faceStale_ = true;
    SetAllStale();
    placed_.clear();
    ++placedChanges;
    SetOpaque(false);
    ForEachHvChild([](IHvBase* child) { child->DeleteCmpImg(); });
}

void EndEditForPress(TWinControl* window) {
    auto* edit = dynamic_cast<TCustomEdit*>(FindControl(GetFocus()));
    if (!edit) return;
    TCustomForm* form = GetParentForm(window);
    if (form && GetParentForm(edit) == form) form->SetActiveControl(nullptr);
}
