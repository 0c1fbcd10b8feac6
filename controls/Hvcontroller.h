// The control interface of every custom control, panel, module and view, and
// the controller object that implements it for its one owning control.
//
// Composited double-buffered drawing: every control keeps an image of itself
// with its visible children drawn in; a change rebuilds the changed control's
// image and draws it into each ancestor's image, so the top control of a tree
// (the first whose parent is a plain window) always holds the whole picture
// and alone copies pixels to the screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "Controls.h"
#include "Graphics.h"
#include "System.h"

class THvController;

// The status text of a control for the main window's status bar.
using TStatusTextEvent = std::function<UnicodeString(TControl* Sender)>;

inline constexpr GUID IID_IHvBase = {0xB26B3D98, 0x7611, 0x4709, {0xB0, 0x70, 0xE2, 0x99, 0x6E, 0xF2, 0x87, 0xD7}};

class IHvBase : public IUnknown {
public:
    // Channel number and component type: -1 means none of its own, and the
    // getters then answer the nearest ancestor's.
    virtual int GetCH() = 0;
    virtual void SetCH(int ch) = 0;
    virtual int GetCOMPENTTYPE() = 0;
    virtual void SetCOMPENTTYPE(int type) = 0;
    virtual BYTE IsSimpleMode() = 0;
    virtual int GetLocked() = 0;
    virtual void SetLocked(int locked) = 0;
    virtual void SetFaderLocked(int locked) = 0;
    virtual DWORD GetTickTime() = 0;
    virtual void SetTickTime(DWORD tick) = 0;
    virtual UnicodeString GetStatusText() = 0;
    virtual void MouseMoveProcess() = 0;
    virtual void SetOnStatusText(TStatusTextEvent handler) = 0;
    virtual void Invalidate(TControl* child) = 0;
    virtual void InvalidateRect(TRect rect) = 0;
    virtual TBitmap* GetDBuf() = 0;
    virtual void PaintCmpImage(TCanvas& canvas) = 0;
    virtual void MakeCmpImg() = 0;
    virtual void GetCmpImg(TCanvas* canvas, TRect* rect) = 0;
    virtual void RefreshCmpImg(TControl* child) = 0;
    virtual void CreateCmpImg() = 0;
    virtual void DeleteCmpImg() = 0;
    // The controller that draws the control: a rebuild keeps its record of
    // what is current in each control's image there.
    virtual THvController* HvController() = 0;

protected:
    ~IHvBase() = default;
};

// The interface of a control, found by GUID; null for a plain control.
IHvBase* HvBaseOf(TControl* control);

// A press in a console control outside the edit box that has the focus is
// the box losing the focus: the box takes its text (its OnExit) before the
// press acts, as when the focus moves to another control. (The window layer
// leaves the focus where it is for a press on a window that takes none.)
void EndEditForPress(TWinControl* window);

class THvController : public IHvBase {
public:
    explicit THvController(TControl* owner);
    virtual ~THvController();
    THvController(const THvController&) = delete;
    THvController& operator=(const THvController&) = delete;

    // Counted, but never freed by the count: the owning control deletes it.
    HRESULT QueryInterface(const GUID& iid, void** object) override;
    ULONG _AddRef() override { return static_cast<ULONG>(++refs_); }
    ULONG _Release() override { return static_cast<ULONG>(--refs_); }

    int GetCH() override;
    void SetCH(int ch) override;
    int GetCOMPENTTYPE() override;
    void SetCOMPENTTYPE(int type) override;
    BYTE IsSimpleMode() override;
    int GetLocked() override { return locked_; }
    void SetLocked(int locked) override;
    void SetFaderLocked(int locked) override;
    // The tick time of the latest stamp on the control or on one of its
    // ancestors (up through controls of this kind): what stamping every
    // control below a stamped one would leave, read where it is needed, so
    // that a stamp costs the same for a view of a thousand controls as for
    // one control.
    DWORD GetTickTime() override;
    void SetTickTime(DWORD tick) override;
    UnicodeString GetStatusText() override;
    void MouseMoveProcess() override {}
    void SetOnStatusText(TStatusTextEvent handler) override { onStatusText_ = std::move(handler); }
    // The provider SetOnStatusText gave (empty when none).
    const TStatusTextEvent& OnStatusText() const { return onStatusText_; }
    // The control's image at its size now, made by the first call (white);
    // null while the control has none (DeleteCmpImg).
    TBitmap* GetDBuf() override;
    // For checks: whether the image has been made (by GetDBuf).
    bool ImageMade() const { return image_ != nullptr; }
    // The temporary bitmap shared by all controllers, grown to the control.
    TBitmap* GetTempBuf(TControl* control);
    void Invalidate();
    void Invalidate(TControl* child) override;
    void InvalidateRect(TRect rect) override;
    void PaintCmpImage(TCanvas& canvas) override;
    void MakeCmpImg() override {}
    void GetCmpImg(TCanvas* canvas, TRect* rect) override;
    void RefreshCmpImg(TControl* child) override;
    // DeleteCmpImg frees the image, and the control draws nothing and is
    // drawn into no parent until CreateCmpImg gives it one again (at once).
    void CreateCmpImg() override;
    void DeleteCmpImg() override;
    THvController* HvController() override { return this; }

    // Draws a control's image into its ancestors' images, up to the first
    // ancestor whose parent is a plain window.
    void RefreshParentImg(TControl* control);
    // RefreshCmpImg(nullptr) for a change that a control knows to lie within
    // `changed` (client coordinates): the control redraws its face
    // (MakeCmpImg, which must leave the image outside `changed` as it was),
    // and only that rectangle goes into the ancestors' images. A windowed
    // control with children is rebuilt whole. The control invalidates what
    // is to be repainted, as after RefreshCmpImg: best the same rectangle
    // from change to change (the window then repaints one simple region).
    // `shown`: the caller has just found the control visible
    // (IsVisibleControl), which is then not asked again.
    void RefreshCmpRect(TRect changed, bool shown = false);
    // Whether the image holds the owner's face as last drawn, with nothing
    // changed since that its next rebuild would draw, and its parent's image
    // holds the image: a change the owner knows to lie within a rectangle
    // may then go up alone (RefreshCmpRect). Otherwise the whole image is to
    // be rebuilt and drawn into the parent (RefreshCmpImg).
    bool ImageCurrent() const;
    // Holding the images below a control, for a refresh that changes many
    // of its descendants at once: while held, a descendant that rebuilds its
    // image leaves it out of its ancestors' images (it is marked not drawn
    // into its parent), and invalidations from below stop here. The last
    // release rebuilds this control through its RefreshCmpImg(nullptr)
    // (a control's own, where it has one), which draws each
    // changed image into its parent once, pushes the result on and
    // invalidates what was invalidated. Nothing reads an image of the held tree but its own
    // drawing meanwhile; the picture after the release is the one the
    // changes pushed one by one give. Use THvImageHold.
    void HoldImages();
    void ReleaseImages();
    // Marks the window of a control and of every windowed descendant as
    // painted, so that none repaints itself over the copied image.
    void CancelPaint(TControl* control);
    // A client rectangle of a control in screen coordinates, normalised.
    TRect ClientToScreen(TControl* control, TRect rect);
    // Visible, and touching its parent's client area, up to the top, and
    // not covered.
    bool IsVisibleControl(TControl* control);
    // A covered control lies wholly under a window in front of it (a view
    // under a screen laid over it): like a hidden one it draws nothing and
    // is drawn into no parent, while it and all it holds keep what they are
    // sent. Whoever uncovers it rebuilds it (RefreshCmpImg) and invalidates
    // it, which draws what changed meanwhile.
    void SetCovered(bool covered);
    bool Covered() const;

    // A rebuild draws only what changed since the image was last made:
    // the control's own face when something it is drawn from changed (its
    // text, font, colour, enabled state, size, lock, or what its class
    // marks with MarkFaceChanged), and a child's image or picture only when
    // that changed or the child moved, came or went. The picture is the one a
    // rebuild of everything gives.
    //
    // Something the owner's face is drawn from changed, which its class
    // stores without rebuilding: the next rebuild draws the face.
    void MarkFaceChanged() { faceStale_ = true; }
    // A rebuild asked of the control itself (RefreshCmpImg, GetCmpImg)
    // draws its own face always (false, the default), or only when it is
    // marked changed (true: for controls whose class marks every change of
    // what its face is drawn from).
    void SetFaceTracked(bool tracked) { faceTracked_ = tracked; }

    // For checks: while on, every rebuild draws every face and child anew,
    // as if nothing were current.
    static void SetRebuildAll(bool on);
    // For checks: called with a control whose image, after a rebuild that
    // kept its face, differs from the one a rebuild of everything gives
    // (which it then keeps); the returned hook is the one set before. Each
    // kept face is checked once, by the uppermost control that kept its own.
    using TImageCheckHook = std::function<void(TControl* control)>;
    static TImageCheckHook SetImageCheckHook(TImageCheckHook hook);

    // For checks: the controls visited so far by walks down a tree (lock
    // states, inherited channel marks), counted on the UI thread.
    static unsigned long long ChildVisits();
    // For checks: the pushes that went straight into the top control's
    // image past the levels between (see PushPastLevels), on the UI thread.
    static unsigned long long PushesPastLevels();

private:
    // A child drawn into the image, as it was drawn: where, and for a plain
    // child its paint serial then; for an IHvBase child its controller; and
    // whether a child drawn after it meets its place (-1: not known yet).
    struct TPlaced {
        TControl* control;
        TRect bounds;
        unsigned serial;
        THvController* hv;
        signed char laterMeets = -1;
        bool operator==(const TPlaced& o) const { return control == o.control && bounds == o.bounds; }
    };
    // Brings the image up to date (the owner is visible and has an image);
    // `face` draws the own face whatever changed; `check` checks what it
    // keeps (see SetImageCheckHook). True when the image changed.
    bool Rebuild(bool face, bool check);
    // The children a rebuild draws, in order, into next_.
    void ListChildren();
    // Draws the face and every child: the whole picture (`childrenRebuilt`:
    // the children's images are up to date already).
    void RebuildWhole(bool childrenRebuilt = false);
    // Draws a child's picture at its place and returns the rectangle drawn:
    // `rebuilt` when the child's image is up to date already; `onlyStale`
    // draws just the part of its image that the parent's image lacks, when
    // nothing was drawn over the child since it was last drawn here.
    TRect DrawChild(TPlaced& child, bool check, bool rebuilt = false, bool onlyStale = false);
    // What of the image the parent's image lacks: a part (client
    // coordinates) is added to what it lacked, all of it, or none.
    void SetStale(const TRect& part);
    void SetAllStale();
    void SetInParent();
    // The children were drawn into the image as next_ lists them: it becomes
    // the list of what the image holds (`same`: the list placed_ had).
    void SetPlaced(bool same);
    // A child's picture was drawn over the image at `rect`: the children
    // after it that meet the rectangle must be drawn again over it. `at` is
    // where the child stood in the list when last drawn, if known.
    void CoverLaterChildren(TControl* child, const TRect& rect, size_t at = SIZE_MAX);
    // Whether `rect` (the parent's client coordinates) lies within the place
    // where the parent's list of drawn children last had this control, with
    // no child drawn after it meeting that place, as CoverLaterChildren last
    // found it: then it has nothing to do. A meter's push so reads its own
    // controller and not the parent's list, whose entry for it has left the
    // processor's caches by the next tick.
    bool UnderNoLaterChild(const THvController* parent, const TRect& rect) const;
    // The image differs from a rebuild of everything: tell the check hook.
    void CheckImage();
    // The channel number or component type changed: the faces that read it,
    // of the control and of the children that inherit it, are drawn anew.
    void MarkInheritingFaces(int THvController::*field);
    // Tells the window of the owner whether it paints all of itself (see
    // InvalidateRect), when that changed since it was last told.
    void SetOpaque(bool top);
    // CancelPaint of the windows that meet a rectangle of the control's client area.
    void CancelPaintIn(TControl* control, TRect clip);
    // Paints a plain child (label, edit box) over a copy of the image under
    // it and puts the result back.
    void ComposePlainChild(TControl* child);
    // Draws `changed` of a control's image (its client coordinates) into its
    // ancestors' images; `whole` draws the whole image into the parent.
    void PushIntoAncestors(TControl* control, TRect changed, bool whole);
    // A push of `changed` of the owner's opaque image through two or more
    // levels of opaque images: copied straight into the top control's image,
    // which alone goes to the screen, while each level between records what
    // its parent's image still lacks of it (TLag). False, having changed
    // nothing, when the push is not of that kind.
    bool PushPastLevels(TRect changed);
    // Copies what every lagging level's parent lacks into it, deepest first:
    // the images are then what pushes level by level give. Done before
    // anything else reads or draws an image of a tree that lags, or frees,
    // resizes or rebuilds one; only a push past the levels, and a level text
    // composed into its strip, go on without it, where the image they read
    // lacks nothing (LacksWithin): the levels between then keep lagging, on
    // every tick of a flood, without a copy into each.
    static void CatchUpLevels();
    // Whether a lagging child's part that this image still lacks meets
    // `rect` (client coordinates).
    bool LacksWithin(const TRect& rect) const;
    // The image at the control's size, as GetDBuf gives it but without first
    // bringing in what lagging children's parts it lacks: for a caller that
    // reads none of those parts.
    TBitmap* SizedImage();
    template <class Fn>
    void ForEachHvChild(Fn fn);
    // Whether an ancestor of a control holds the images below it.
    static bool HeldAbove(TControl* control);
    // The image as it is, for reading: one not made yet reads as an empty
    // picture (the control has drawn nothing), which draws nothing.
    TBitmap* Image();

    // The owner's step in the climbs through its parents (whether it shows
    // in its parent, where its parent's image takes it, which window is
    // invalidated), found again only when TControl::LayoutChanges moved: a
    // meter climbs three times on every tick, and reading each control on
    // the way costs more than the rest of the tick's work once the tree has
    // left the processor's caches between ticks. Held in the controller,
    // which each climb reads anyway.
    struct TClimbStep {
        TWinControl* parent = nullptr;
        IHvBase* parentBase = nullptr;  // HvBaseOf(parent)
        THvController* parentHv = nullptr;
        // The image the parent's GetDBuf gave, once asked under this count
        // (its size follows the parent's, which the count follows too).
        TBitmap* parentImage = nullptr;
        bool parentImageKnown = false;
        TPoint pos;     // Left and Top in the parent
        TPoint at;      // where the client area lies in the parent's (OffsetInParent)
        TRect bounds;   // BoundsRect
        HWND hwnd = 0;  // the owner's window, when it has a handle
        bool windowed = false;
        bool parentHandle = false;
        // Visible, not covered, and in a parent with a handle whose client
        // area it touches; a framed parent's client area (a form's, a
        // scroll box's) is its client widget's, asked by OwnerVisibleNow.
        bool shows = false;
        bool parentFramed = false;
        bool topWindow = false;  // no parent, and a top window
    };
    const TClimbStep& Step();
    // IsVisibleControl(owner_): kept while TControl::LayoutChanges stands
    // (every change of a framed client area is counted too), worked out by
    // OwnerVisibleNow from the steps.
    bool OwnerVisible();
    bool OwnerVisibleNow();
    unsigned long long shownAt_ = ~0ULL;
    bool shown_ = false;
    TBitmap* ParentImage();
    unsigned long long stepAt_ = ~0ULL;
    TClimbStep step_;

    TControl* owner_;
    // Made by the first GetDBuf; null before that, and while imageless_.
    std::unique_ptr<TBitmap> image_;
    bool imageless_ = false;
    // The count of layout changes under which GetDBuf last gave the image
    // the control's size.
    unsigned long long sizedAt_ = ~0ULL;
    // What the image holds: whether the own face must be drawn anew, the
    // owner's paint serial and size when it was drawn, the children drawn
    // into it, and whether the parent's image holds this image as it is.
    bool faceStale_ = true;
    bool faceTracked_ = false;
    unsigned faceSerial_ = 0;
    int faceWidth_ = -1;
    int faceHeight_ = -1;
    std::vector<TPlaced> placed_;
    std::vector<TPlaced> next_;
    // Where the control stood in its parent's placed_ when last drawn there
    // (checked before use: the parent may have changed since).
    size_t placedAt_ = SIZE_MAX;
    // What CoverLaterChildren last found of that place (UnderNoLaterChild):
    // in which parent, under which count of changes of the lists, and the place.
    const THvController* clearIn_ = nullptr;
    unsigned long long clearAt_ = ~0ULL;
    TRect clearPlace_;
    bool inParent_ = false;
    // While its parent's image lacks part of this image (PushPastLevels):
    // that part (client coordinates; the union of the rectangles pushed, the
    // children drawn after it in the parent that meet the union marked to be
    // drawn again, so that the pixels between are the parent's already or
    // newer ones its next rebuild passes on), the parent's image and
    // where the control lies in it, and how many levels below the top
    // control it is. `lacking_` counts the children lagging into this image.
    struct TLag {
        bool on = false;
        TRect part;
        TBitmap* into = nullptr;
        THvController* parent = nullptr;
        TPoint pos;
        int depth = 0;
    };
    TLag lag_;
    int lacking_ = 0;
    // What the owner's window was last told by SetOpaque (-1: nothing yet).
    signed char opaqueTold_ = -1;
    // While not in the parent's image: the part of the image that differs
    // from what the parent's image holds of it (empty: all of it).
    TRect stale_;
    // HoldImages depth, and the rectangle invalidated meanwhile.
    int holds_ = 0;
    bool heldInvalid_ = false;
    TRect heldRect_;
    int ch_ = -1;
    int type_ = -1;
    int locked_ = 0;
    DWORD tick_ = 0;
    unsigned long long tickStamp_ = 0;  // order of the stamp of tick_; 0 never stamped
    // The controllers of the IHvBase ancestors, nearest first, that
    // GetTickTime reads, kept while no control anywhere changes its parent
    // (TControl::ParentChanges): a meter reads the tick on every cycle.
    std::vector<const THvController*> tickChain_;
    unsigned long long tickChainChanges_ = ~0ULL;
    TStatusTextEvent onStatusText_;
    int refs_ = 0;
};

// Holds a control's images for a scope (THvController::HoldImages); a
// control that goes during the scope is not released.
class THvImageHold {
public:
    explicit THvImageHold(TControl* control);
    ~THvImageHold();
    THvImageHold(const THvImageHold&) = delete;
    THvImageHold& operator=(const THvImageHold&) = delete;

private:
    std::weak_ptr<bool> alive_;
    THvController* hv_ = nullptr;
};

// A plain published field of a control that its face is drawn from:
// assigning a different value marks the face changed (no redraw), so that
// the next rebuild that reaches the control draws it.
template <class T>
class THvFaceField {
public:
    THvFaceField(IHvBase* owner, T value) : owner_(owner), value_(std::move(value)) {}
    THvFaceField(const THvFaceField&) = delete;
    THvFaceField& operator=(const THvFaceField&) = delete;
    THvFaceField& operator=(const T& value) {
        if (value == value_) return *this;
        value_ = value;
        owner_->HvController()->MarkFaceChanged();
        return *this;
    }
    operator const T&() const { return value_; }
    template <class U>
    friend bool operator==(const THvFaceField& a, const U& b) {
        return a.value_ == b;
    }

private:
    IHvBase* owner_;
    T value_;
};

// The four control bases share this: they own a controller, forward the
// interface to it, paint by copying their composited image and never erase
// their background.
template <class Base>
class THvControlBase : public Base, public IHvBase {
public:
    explicit THvControlBase(TComponent* owner) : Base(owner) {
        controller_ = new THvController(this);
        if constexpr (std::is_base_of_v<TWinControl, Base>) this->SetComposited(true);
    }
    ~THvControlBase() override {
        delete controller_;
        controller_ = nullptr;
    }

    HRESULT QueryInterface(const GUID& iid, void** object) override { return Base::QueryInterface(iid, object); }
    ULONG _AddRef() override { return Base::_AddRef(); }
    ULONG _Release() override { return Base::_Release(); }
    bool GetInterface(const GUID& iid, void** object) override {
        if (iid == IID_IHvBase) {
            *object = static_cast<IHvBase*>(this);
            return true;
        }
        return Base::GetInterface(iid, object);
    }

    int GetCH() override { return controller_->GetCH(); }
    void SetCH(int ch) override { controller_->SetCH(ch); }
    int GetCOMPENTTYPE() override { return controller_->GetCOMPENTTYPE(); }
    void SetCOMPENTTYPE(int type) override { controller_->SetCOMPENTTYPE(type); }
    BYTE IsSimpleMode() override { return controller_->IsSimpleMode(); }
    int GetLocked() override { return controller_->GetLocked(); }
    void SetLocked(int locked) override { controller_->SetLocked(locked); }
    void SetFaderLocked(int locked) override { controller_->SetFaderLocked(locked); }
    DWORD GetTickTime() override { return controller_->GetTickTime(); }
    void SetTickTime(DWORD tick) override { controller_->SetTickTime(tick); }
    UnicodeString GetStatusText() override { return controller_->GetStatusText(); }
    void MouseMoveProcess() override { controller_->MouseMoveProcess(); }
    void SetOnStatusText(TStatusTextEvent handler) override { controller_->SetOnStatusText(std::move(handler)); }
    // The class library's Invalidate goes up the tree; nothing while the
    // controller is not made yet or the control has no image.
    void Invalidate() override {
        if (controller_) controller_->Invalidate();
    }
    void Invalidate(TControl* child) override {
        if (controller_) controller_->Invalidate(child);
    }
    void InvalidateRect(TRect rect) override { controller_->InvalidateRect(rect); }
    TBitmap* GetDBuf() override { return controller_->GetDBuf(); }
    void PaintCmpImage(TCanvas& canvas) override { controller_->PaintCmpImage(canvas); }
    void GetCmpImg(TCanvas* canvas, TRect* rect) override { controller_->GetCmpImg(canvas, rect); }
    void RefreshCmpImg(TControl* child) override { controller_->RefreshCmpImg(child); }
    void CreateCmpImg() override { controller_->CreateCmpImg(); }
    void DeleteCmpImg() override { controller_->DeleteCmpImg(); }
    THvController* HvController() override { return controller_; }
    TBitmap* GetTempBuf(TControl* control) { return controller_->GetTempBuf(control); }
    // Always the answer of the ancestors (0 at the top of a tree).
    BYTE SimpleMode() { return IsSimpleMode(); }

protected:
    THvController* Controller() const { return controller_; }
    // Something the face is drawn from changed, stored without a rebuild:
    // the next rebuild draws it.
    void MarkFaceChanged() {
        if (controller_) controller_->MarkFaceChanged();
    }
    void Paint() override { controller_->PaintCmpImage(*this->Canvas()); }
    void FormEraseBkgnd(TMessage&) {}
    void Dispatch(TMessage& message) override {
        if (message.Msg == WM_ERASEBKGND) FormEraseBkgnd(message);
        else if (message.Msg == CM_HINTSHOW) CMHintShow(message);
        else Base::Dispatch(message);
    }
    // The tooltip shows the text of the status provider, asked afresh (it
    // stores the text as the control's hint).
    void CMHintShow(TMessage& message) {
        GetStatusText();
        reinterpret_cast<THintInfo*>(message.LParam)->HintStr = this->Hint();
    }

private:
    THvController* controller_ = nullptr;
};
