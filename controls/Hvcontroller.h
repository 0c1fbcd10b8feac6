// The control interface of every custom control, panel, module and view, and
// the controller object that implements it for its one owning control.
//
// Composited double-buffered drawing: every control keeps an image of itself
// with its visible children drawn in; a change rebuilds the changed control's
// image and draws it into each ancestor's image, so the top control of a tree
// (the first whose parent is a plain window) always holds the whole picture
// and alone copies pixels to the screen.
#pragma once

#include <functional>
#include <memory>

#include "Controls.h"
#include "Graphics.h"
#include "System.h"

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

protected:
    ~IHvBase() = default;
};

// The interface of a control, found by GUID; null for a plain control.
IHvBase* HvBaseOf(TControl* control);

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
    void SetCH(int ch) override { ch_ = ch; }
    int GetCOMPENTTYPE() override;
    void SetCOMPENTTYPE(int type) override { type_ = type; }
    BYTE IsSimpleMode() override;
    int GetLocked() override { return locked_; }
    void SetLocked(int locked) override;
    void SetFaderLocked(int locked) override;
    DWORD GetTickTime() override { return tick_; }
    void SetTickTime(DWORD tick) override;
    UnicodeString GetStatusText() override;
    void MouseMoveProcess() override {}
    void SetOnStatusText(TStatusTextEvent handler) override { onStatusText_ = std::move(handler); }
    TBitmap* GetDBuf() override;
    // The temporary bitmap shared by all controllers, grown to the control.
    TBitmap* GetTempBuf(TControl* control);
    void Invalidate();
    void Invalidate(TControl* child) override;
    void InvalidateRect(TRect rect) override;
    void PaintCmpImage(TCanvas& canvas) override;
    void MakeCmpImg() override {}
    void GetCmpImg(TCanvas* canvas, TRect* rect) override;
    void RefreshCmpImg(TControl* child) override;
    void CreateCmpImg() override;
    void DeleteCmpImg() override;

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
    void RefreshCmpRect(TRect changed);
    // Marks the window of a control and of every windowed descendant as
    // painted, so that none repaints itself over the copied image.
    void CancelPaint(TControl* control);
    // A client rectangle of a control in screen coordinates, normalised.
    TRect ClientToScreen(TControl* control, TRect rect);
    // Visible, and touching its parent's client area, up to the top.
    bool IsVisibleControl(TControl* control);

private:
    // Tells the window of the owner whether it paints all of itself (see
    // InvalidateRect).
    void SetOpaque(bool top);
    // Paints a plain child (label, edit box) over a copy of the image under
    // it and puts the result back.
    void ComposePlainChild(TControl* child);
    // Draws `changed` of a control's image (its client coordinates) into its
    // ancestors' images; `whole` draws the whole image into the parent.
    void PushIntoAncestors(TControl* control, TRect changed, bool whole);
    template <class Fn>
    void ForEachHvChild(Fn fn);

    TControl* owner_;
    std::unique_ptr<TBitmap> image_;
    int ch_ = -1;
    int type_ = -1;
    int locked_ = 0;
    DWORD tick_ = 0;
    TStatusTextEvent onStatusText_;
    int refs_ = 0;
};

// The four control bases share this: they own a controller, forward the
// interface to it, paint by copying their composited image and never erase
// their background.
template <class Base>
class THvControlBase : public Base, public IHvBase {
public:
    explicit THvControlBase(TComponent* owner) : Base(owner) { controller_ = new THvController(this); }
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
    TBitmap* GetTempBuf(TControl* control) { return controller_->GetTempBuf(control); }
    // Always the answer of the ancestors (0 at the top of a tree).
    BYTE SimpleMode() { return IsSimpleMode(); }

protected:
    THvController* Controller() const { return controller_; }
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
