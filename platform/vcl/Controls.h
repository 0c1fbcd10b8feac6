// Controls of the class library on Qt widgets.
//
// TControl is anything placed on a window: position, size, visibility,
// font, colour, texts and the mouse events. TWinControl is a window: it owns
// one Qt widget (not a native window) and a handle from the handle table,
// takes the focus and the keyboard, and holds child controls. TGraphicControl
// has no widget: its windowed parent paints it in its own paint pass (after
// its Paint, in child order) and hands it the mouse, capturing the mouse for
// the length of a press, as the class library does.
//
// Every message (posted, sent, or made from a Qt input or paint event)
// reaches WndProc, then the class's message map (Dispatch), then the default
// handling; a Qt widget's own behaviour runs only from the default handling.
// A press on a windowed control first sends WM_PARENTNOTIFY, with the point in
// each ancestor's client coordinates, to every windowed ancestor. Focus
// messages follow moves of the focus inside the program only (not another
// program becoming active). The mouse wheel goes to the focused control,
// after the form's OnMouseWheel had the first look; a wheel the control
// leaves unhandled goes on to its parent windows below the form, each asked
// in turn (CM_MOUSEWHEEL), and only when none takes it does the control's own
// handling run (a list box scrolls, a combo box steps). When the pointer rests
// on a control, the tooltip is the Hint of the nearest control (itself or an
// ancestor) whose ShowHint is on, as CM_HINTSHOW leaves it. CM_MOUSEENTER
// and CM_MOUSELEAVE of a control go on to its parents with the control in
// LParam, so a form hears of every control the mouse comes onto or leaves. Every Qt event
// reaches the control behind the error barrier (ErrorBarrier.h).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "Classes.h"
#include "EventHandlers.h"
#include "Graphics.h"
#include "System.h"
#include "Types.h"
#include "Windows.h"

class QWidget;
class QEvent;
class QMouseEvent;
class QWheelEvent;
class QKeyEvent;
class QFocusEvent;
class QPaintEvent;
class QHelpEvent;
class TControl;
class TWinControl;
class TWidgetHostBase;
class TPopupMenu;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;
enum class TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using enum TShiftStateFlag;
using TShiftState = TSet<TShiftStateFlag>;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char16_t& Key)>;
using TMouseWheelEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent = std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
// The limits a new size is kept within; 0 leaves a limit open.
using TConstrainedResizeEvent =
    std::function<void(TObject* Sender, int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight)>;

// An event of a control, called and assigned as the handler type itself.
// A view holds thousands of controls and each sets few of its many events,
// so the handler is held apart, made when a handler is first set: 8 bytes
// for an event never set, against 32 for a handler held in place. Once made
// it stays, so that setting the event from inside its own handler replaces
// the handler exactly as it would in place.
template <class Fn>
class TControlEvent;
// What may be set as a control event's handler: anything the handler type is
// made from, but another event (which is copied by its handler).
template <class F, class Fn>
concept TEventHandlerOf =
    !std::is_same_v<std::remove_cvref_t<F>, TControlEvent<Fn>> && std::is_constructible_v<Fn, F&&>;

template <class Fn>
class TControlEvent {
public:
    TControlEvent() = default;
    TControlEvent(const TControlEvent&) = delete;
    TControlEvent& operator=(const TControlEvent& other) { return *this = other.Handler(); }
    template <TEventHandlerOf<Fn> F>
    TControlEvent& operator=(F&& handler) {
        Fn made(std::forward<F>(handler));
        if (fn_) *fn_ = std::move(made);
        else if (made) fn_ = std::make_unique<Fn>(std::move(made));
        return *this;
    }
    explicit operator bool() const { return fn_ && *fn_; }
    friend bool operator==(const TControlEvent& e, std::nullptr_t) { return !e; }
    // A copy of the handler (empty when none is set), also by initialising a
    // handler from the event (`TNotifyEvent e = c->OnClick;`), where these
    // conversions are chosen over the handler type's own constructor. That
    // constructor, called directly (`TNotifyEvent(c->OnClick)`), would wrap
    // the event itself: it does not compile, the event being no copy.
    Fn Handler() const { return fn_ ? *fn_ : Fn(); }
    operator Fn() const& { return Handler(); }
    operator Fn() & { return Handler(); }
    // Moved out, the event is left without a handler.
    operator Fn() && { return fn_ ? std::exchange(*fn_, Fn()) : Fn(); }
    template <class... Args>
    decltype(auto) operator()(Args&&... args) const {
        if (!fn_) throw std::bad_function_call();
        return (*fn_)(std::forward<Args>(args)...);
    }

private:
    std::unique_ptr<Fn> fn_;
};

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
using enum TAlign;
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
using enum TAlignment;
enum class TTextLayout { tlTop, tlCenter, tlBottom };
using enum TTextLayout;
enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using enum TBorderStyle;
enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
using enum TBevelCut;
enum class TScrollBarKind { sbHorizontal, sbVertical };
using enum TScrollBarKind;
enum class TImeMode { imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata };
using enum TImeMode;

enum class TControlStyleFlag {
    csAcceptsControls,
    csCaptureMouse,
    csClickEvents,
    csFramed,
    csSetCaption,
    csOpaque,
    csDoubleClicks,
    csFixedWidth,
    csFixedHeight,
    csNoStdEvents,
    csParentBackground,
};
using enum TControlStyleFlag;
using TControlStyle = TSet<TControlStyleFlag>;

typedef int TCursor;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

// Control notices of the class library (numbers of its own range).
constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_ENTER = CM_BASE + 2;
constexpr UINT CM_EXIT = CM_BASE + 3;
constexpr UINT CM_MOUSEENTER = CM_BASE + 19;
constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;
constexpr UINT CM_MOUSEWHEEL = CM_BASE + 67;
// A key that a dialog handles (Enter, Escape), broadcast through a form:
// WParam the key, LParam the focused control (TWinControl*); a control that
// takes it sets Result to 1, which ends the broadcast.
constexpr UINT CM_DIALOGKEY = CM_BASE + 5;
// Posted by a form's Release; the form deletes itself when it arrives.
constexpr UINT CM_RELEASE = CM_BASE + 33;
// The tooltip of a control is about to show: LParam points at a THintInfo
// that the control may change; a Result other than 0 shows nothing.
constexpr UINT CM_HINTSHOW = CM_BASE + 48;

struct THintInfo {
    TControl* HintControl = nullptr;
    TPoint CursorPos;  // in the hint control's client coordinates
    UnicodeString HintStr;
};

// The shift state of a mouse message's key flags (and the Alt key's state).
TShiftState KeysToShiftState(WPARAM keys);
// The shift state of the keyboard now.
TShiftState KeyboardStateToShiftState();

// Message maps: inside a class,
//   HV_BEGIN_MESSAGE_MAP
//     HV_MESSAGE_HANDLER(WM_ERASEBKGND, FormEraseBkgnd)
//   HV_END_MESSAGE_MAP(TCustomControl)
// A handler takes TMessage&; it calls Base::Dispatch(Message) for the
// inherited handling.
#define HV_BEGIN_MESSAGE_MAP                    \
    void Dispatch(TMessage& Message) override { \
        switch (Message.Msg) {
#define HV_MESSAGE_HANDLER(msg, method) \
    case msg:                           \
        method(Message);                \
        break;
#define HV_END_MESSAGE_MAP(Base)             \
    default: Base::Dispatch(Message); break; \
        }                                    \
        }

// The canvas of a control: it has a surface only inside a paint pass (or
// while a WM_PAINT brings a device context).
class TControlCanvas : public TCanvas {
public:
    explicit TControlCanvas(TControl* control) : control_(control) {}
    TControl* Control() const { return control_; }

private:
    TControl* control_;
};

// Space around a control (its Margins, kept from the neighbours when it is
// aligned with AlignWithMargins) or inside a window around its aligned
// children (its Padding).
class TMargins {
public:
    explicit TMargins(int all) : left_(all), top_(all), right_(all), bottom_(all) {}
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Right() const { return right_; }
    int Bottom() const { return bottom_; }
    void SetLeft(int v) { SetBounds(v, top_, right_, bottom_); }
    void SetTop(int v) { SetBounds(left_, v, right_, bottom_); }
    void SetRight(int v) { SetBounds(left_, top_, v, bottom_); }
    void SetBottom(int v) { SetBounds(left_, top_, right_, v); }
    void SetBounds(int left, int top, int right, int bottom);
    std::function<void()> OnChange;

private:
    int left_, top_, right_, bottom_;
};
using TPadding = TMargins;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    // Position and size, in the parent's client coordinates.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    virtual TRect ClientRect() const { return TRect(0, 0, width_, height_); }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    void SetClientWidth(int w) { SetWidth(width_ - ClientWidth() + w); }
    void SetClientHeight(int h) { SetHeight(height_ - ClientHeight() + h); }
    // Screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(const TPoint& p) const { return p + ClientOrigin(); }
    TPoint ScreenToClient(const TPoint& p) const { return p - ClientOrigin(); }

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and so is every ancestor up to a shown window.
    virtual bool Showing() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool v);

    TFont* Font() { return &font_; }
    const TFont* Font() const { return &font_; }
    void SetFont(TFont* font) { font_.Assign(font); }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool v);
    TColor Color() const { return color_; }
    virtual void SetColor(TColor c);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool v);

    // Caption and Text are one text, as in the class library.
    UnicodeString Caption() const { return GetText(); }
    void SetCaption(const UnicodeString& text) { SetText(text); }
    UnicodeString Text() const { return GetText(); }
    virtual UnicodeString GetText() const { return text_; }
    virtual void SetText(const UnicodeString& text);

    UnicodeString Hint() const { return hint_; }
    void SetHint(const UnicodeString& hint) { hint_ = hint; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool v) { showHint_ = v; }
    TAlign Align() const { return align_; }
    void SetAlign(TAlign a);
    // 3 pixels on each side unless set.
    TMargins* Margins() { return &margins_; }
    bool AlignWithMargins() const { return alignWithMargins_; }
    void SetAlignWithMargins(bool v);
    TCursor Cursor() const { return cursor_; }
    virtual void SetCursor(TCursor c);
    bool AutoSize() const { return autoSize_; }
    virtual void SetAutoSize(bool v) { autoSize_ = v; }
    TControlStyle ControlStyle;

    bool MouseCapture() const;
    void SetMouseCapture(bool v);
    // The control that has the mouse for the length of a press, if any.
    static TControl* CaptureControl();

    virtual void Invalidate();
    void Repaint();
    void Refresh() { Repaint(); }
    virtual void Update();
    void BringToFront();
    void SendToBack();

    LRESULT Perform(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual void WndProc(TMessage& message);
    void Dispatch(TMessage& message) override;

    // The menu of a right click on the control, or on a child without one of
    // its own (see Menus.h).
    TPopupMenu* PopupMenu() const;
    void SetPopupMenu(TPopupMenu* menu);

    TControlEvent<TNotifyEvent> OnClick;
    TControlEvent<TNotifyEvent> OnDblClick;
    // The mouse came onto the control, or left it.
    TControlEvent<TNotifyEvent> OnMouseEnter;
    TControlEvent<TNotifyEvent> OnMouseLeave;
    TControlEvent<TMouseEvent> OnMouseDown;
    TControlEvent<TMouseEvent> OnMouseUp;
    TControlEvent<TMouseMoveEvent> OnMouseMove;
    TControlEvent<TMouseWheelEvent> OnMouseWheel;
    // Each notch (120) of a wheel turn that OnMouseWheel left unhandled.
    TControlEvent<TMouseWheelUpDownEvent> OnMouseWheelDown;
    TControlEvent<TMouseWheelUpDownEvent> OnMouseWheelUp;
    TControlEvent<TNotifyEvent> OnResize;
    // Raised when the control is asked to take another size, before it takes
    // it, with no limits (0); each handler may set limits, which the new size
    // is then kept within. Several windows may listen (EventHandlers.h).
    TEventHandlers<TConstrainedResizeEvent> OnConstrainedResize;

    // A window (TWinControl), rather than a graphic control.
    bool IsWindowed() const { return windowed_; }

    // Counts every change of any control's parent (UI thread): what keeps a
    // control's chain of ancestors may keep it while the count stays.
    static unsigned long long ParentChanges();
    // Counts every change that may move a control on the screen, hide or
    // show it, or change what its parents' client areas let show (UI
    // thread): any control's bounds, visibility, parent, handle or stacking,
    // a window's widget moved or sized, a framed window's client area laid
    // out. What a climb from a control through its parents finds may be
    // kept while the count stays; NoteLayoutChange counts a change of that
    // kind made elsewhere (a control covered or uncovered).
    static unsigned long long LayoutChanges();
    static void NoteLayoutChange();

    // Changes whenever something the control's own painting reads may have
    // changed: its text, font, colour, enabled state or size, or any
    // invalidation of it. A parent that keeps a picture of the control
    // compares it to tell whether that picture is still good.
    unsigned PaintSerial() const { return paintSerial_; }

    // A token that turns false when the control is destroyed; event code
    // checks it after calling out.
    std::weak_ptr<bool> AliveToken() const { return alive_; }
    // Also once the destruction of a window the control lies in has begun:
    // no handler of its events runs from then on, nor does any Qt event
    // reach it as a message (a form freed while shown or hidden, with its
    // children hidden and released on the way).
    bool InTeardown() const override;

protected:
    friend class TWinControl;
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // True when handled (by OnMouseWheel).
    virtual bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos);
    virtual bool DoMouseWheelDown(TShiftState shift, TPoint mousePos);
    virtual bool DoMouseWheelUp(TShiftState shift, TPoint mousePos);
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void Resize();
    virtual bool CanResize(int& newWidth, int& newHeight) { return true; }
    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void TextChanged() { Invalidate(); }
    virtual void VisibleChanged() {}
    virtual void EnabledChanged() { Invalidate(); }
    void ParentFontChanged();
    void ParentColorChanged();

    // The base message map: mouse buttons, moves, wheel.
    void WMMouseButton(TMessage& m);
    void WMMouseMove(TMessage& m);
    void WMMouseWheel(TMessage& m);
    // The mouse came onto a control or left it: with LParam 0 this control
    // (its OnMouseEnter or OnMouseLeave runs), otherwise the child in
    // LParam; either way the parent hears of it next, with the control in
    // LParam, up to the form.
    void CMMouseEnterLeave(TMessage& m);
    // A wheel that a child left unhandled: Result 1 when this control or a
    // parent below the form took it.
    void CMMouseWheel(TMessage& m);
    // Hands a wheel on to the parent when there is one below the form;
    // true when it was taken.
    bool WheelToParent(const TMessage& m);
    // A right click came to an end here: the popup menu of the control, or
    // of the first parent that has one, opens.
    void WMContextMenu(TMessage& m);
    // The window's own widget shows a menu of its own (text boxes).
    virtual bool HasNativeContextMenu() const { return false; }

    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TWinControl* parent_ = nullptr;
    bool windowed_ = false;

private:
    void InvalidateInParent(const TRect& r);
    // The parent a windowed control is on its way to while it leaves its
    // old one, so that its widget goes there directly.
    TWinControl* movingTo_ = nullptr;
    bool visible_ = true;
    bool enabled_ = true;
    TFont font_;
    bool parentFont_ = true;
    bool parentColor_ = false;
    bool copyingParent_ = false;
    TColor color_ = clBtnFace;
    UnicodeString text_;
    UnicodeString hint_;
    bool showHint_ = false;
    TAlign align_ = alNone;
    TMargins margins_{3};
    bool alignWithMargins_ = false;
    TCursor cursor_ = crDefault;
    bool autoSize_ = false;
    unsigned paintSerial_ = 0;
    bool clicked_ = false;
    int wheelAccumulator_ = 0;
    TPopupMenu* popupMenu_ = nullptr;
    std::weak_ptr<bool> popupMenuAlive_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    // Children in the class library's order: graphic controls first, then
    // windows, each in the order they were placed.
    int ControlCount() const { return static_cast<int>(graphics_.size() + windows_.size()); }
    TControl* Controls(int index) const;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    bool ContainsControl(TControl* control) const;
    // The topmost visible (and, unless allowed, enabled) graphic child at a
    // client point; windows too when asked.
    TControl* ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls = false) const;

    HWND Handle();
    bool HandleAllocated() const { return handle_ != 0; }
    void HandleNeeded();
    // The widget placed in the parent, and the one that holds the client
    // area and the children (the same except for scroll boxes).
    QWidget* Widget() const;
    QWidget* ClientWidget() const;
    // Whether the client area has a widget of its own (ClientWidget() is not
    // Widget()): fixed when the window is made.
    bool FramedClient() const { return clientHost_ != host_; }

    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v);
    // The place among the parent's windows that Tab goes through (0 first);
    // -1 without a parent. Setting it moves the control there and the others
    // after it along; a value set before the control has a parent is applied
    // when it gets one.
    int TabOrder() const;
    void SetTabOrder(int v);
    // The windows inside this one in the order Tab visits them: each child
    // by tab order, followed by the windows inside it.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;
    bool Focused() const;
    virtual bool CanFocus() const;
    virtual void SetFocus();
    // The focus given by the keyboard (Tab, Shift+Tab, an arrow key in a
    // group): from then on the window shows the focus mark of its focused
    // control, as the class library does once the keyboard is used; an edit
    // selects its text, and a radio button is checked.
    void SetFocusByKey(bool forward);
    TBrush* Brush() { return &brush_; }
    TImeMode ImeMode() const { return imeMode_; }
    void SetImeMode(TImeMode mode);
    // Whether the window paints every pixel of each of its updates itself,
    // so that what lies under it need not be painted first. Off by default:
    // where a window paints nothing, what lies under it shows.
    void SetOpaque(bool opaque);
    // A composited window is drawn into its ancestors' images by its class:
    // inside a composited parent it paints nothing of its own, the top
    // composited window of a tree painting all of their pixels.
    void SetComposited(bool composited) { composited_ = composited; }
    bool Composited() const { return composited_; }
    // Qt's paint passes skip a quiet window and everything inside it, which
    // spares a window holding a thousand composited ones a visit to each.
    // Only a composited window inside a composited parent whose shown
    // windows are all composited may be quiet (MayBeQuiet; SetQuiet(true)
    // does nothing otherwise). A window that is not composited, placed or
    // shown inside quiet windows, and a change of parent, end the quiet of
    // the windows concerned, so that Qt draws the window again.
    bool MayBeQuiet() const;
    void SetQuiet(bool quiet);
    bool Quiet() const { return quiet_; }
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int v) { bevelWidth_ = v; }
    bool DoubleBuffered = false;

    // Paints the window and its children into a device context at (x, y).
    void PaintTo(HDC dc, int x, int y);
    void ScrollBy(int dx, int dy);
    // Room kept free inside the client area around the aligned children.
    TPadding* Padding() { return &padding_; }
    void DisableAlign() { ++alignDisabled_; }
    void EnableAlign();
    void Realign();

    TControlEvent<TNotifyEvent> OnEnter;
    TControlEvent<TNotifyEvent> OnExit;
    TControlEvent<TKeyEvent> OnKeyDown;
    TControlEvent<TKeyEvent> OnKeyUp;
    TControlEvent<TKeyPressEvent> OnKeyPress;

    void SetParent(TWinControl* parent) override;
    void SetEnabled(bool v) override;
    void SetCursor(TCursor c) override;
    TPoint ClientOrigin() const override;
    TRect ClientRect() const override;
    bool Showing() const override;
    void Invalidate() override;
    void Update() override;
    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;

    // Entry point of the Qt side (the widget host).
    bool HostEvent(TWidgetHostBase* host, QEvent* e);
    // A top window (a form): its widget is a window of its own.
    virtual bool IsTopLevelWindow() const { return false; }

    // The key step of a top window, before the focused control sees a key:
    // true when the window took the key (a menu shortcut, Tab, the default
    // or cancel button). Plain windows take nothing.
    virtual bool DialogKey(TWinControl* focused, WORD key, TShiftState shift) { return false; }
    // Whether the control takes this key itself, so that the window's key
    // step leaves it alone (a multi-line text takes Enter).
    virtual bool WantsKey(WORD key) const { return false; }
    // Whether the arrow keys move the focus from this control to its
    // neighbours in the group (buttons, check boxes, radio buttons), rather
    // than reaching the control.
    virtual bool ArrowsMoveFocus() const { return false; }
    // Whether the top window sees each key of its controls first (KeyPreview).
    virtual bool PreviewsKeys() const { return false; }
    // A control of this top window got the focus (after its WM_SETFOCUS).
    // Forms keep it as their active control; the control is entered here.
    virtual void ChildFocused(TWinControl* control);

protected:
    // A window whose widget a subclass makes (an edit box, a list...).
    TWinControl(TComponent* owner, TWidgetHostBase* host, TWidgetHostBase* clientHost = nullptr);
    TWidgetHostBase* Host() const { return host_; }
    TWidgetHostBase* ClientHost() const { return clientHost_; }

    // Called when the handle is made; overrides call this first.
    virtual void CreateWnd();
    virtual void DestroyWnd();
    void CreateHandle();
    void DestroyHandle();
    // Paints the window's own face (nothing for a plain window).
    virtual void PaintWindow(HDC dc) {}
    // Paints the frame of a control whose client area is a separate widget.
    virtual void PaintFrame(HDC dc) {}
    void PaintControls(HDC dc, TControl* first);
    virtual void KeyDown(WORD& key, TShiftState shift);
    virtual void KeyUp(WORD& key, TShiftState shift);
    virtual void KeyPress(char16_t& key);
    virtual void DoEnter();
    virtual void DoExit();
    // How the control got the focus it has (or had last): by a mouse press
    // on it, by the keyboard, or by the program (SetFocus).
    bool FocusCameByMouse() const { return focusCause_ == FocusCause::Mouse; }
    bool FocusCameByKey() const { return focusCause_ == FocusCause::Key; }
    virtual void AlignControls(TControl* control, TRect& rect);
    // The part of the client area that aligned children fill (panels leave
    // out their bevels and border).
    virtual void AdjustClientRect(TRect& rect) {}
    void FontChanged() override;
    void ColorChanged() override;
    void VisibleChanged() override;
    // Applies the font and colours to a Qt widget of its own (edits, lists).
    virtual void ApplyWidgetStyle() {}
    // A child moved or changed its size (scroll boxes follow their contents).
    virtual void ControlBoundsChanged(TControl* control) {}
    // A Qt close request of the window (forms decide).
    virtual bool HostClose(QEvent* e) { return false; }
    // The Qt side resized or moved a top window.
    virtual void HostGeometryChanged();
    // Puts a top window's widget at the control's place and size (forms
    // leave out their frame).
    virtual void PlaceTopLevel();
    // Tells the window search this top window's class name and caption.
    void PublishTopWindow();

    // Handlers of the message map.
    void WMPaint(TMessage& m);
    void WMEraseBkgnd(TMessage& m);
    void WMSetFocus(TMessage& m);
    void WMKillFocus(TMessage& m);
    void WMKeyDown(TMessage& m);
    void WMKeyUp(TMessage& m);
    void WMChar(TMessage& m);
    void CMEnter(TMessage& m);
    void CMExit(TMessage& m);

private:
    friend class TControl;
    friend class NativeEventScope;
    void PlaceWidget();
    void ReleaseChild(TControl* child);
    bool IsControlMouseMsg(TMessage& m);
    // The graphic child the mouse is over, which hears of the mouse leaving.
    void SetMouseControl(TControl* control);
    bool HasNativeContextMenu() const override;
    void SendParentNotify(UINT buttonMessage, QPoint clientPos);
    bool HostMouse(TWidgetHostBase* host, QMouseEvent* e);
    bool HostWheel(QWheelEvent* e);
    bool HostKey(QKeyEvent* e);
    bool HostFocus(QFocusEvent* e);
    bool HostPaint(TWidgetHostBase* host, QPaintEvent* e);
    bool HostToolTip(TWidgetHostBase* host, QHelpEvent* e);
    void DeliverNative(TMessage& m);
    void BroadcastDialogKey(TMessage& m);
    // Whether every shown window inside this one is composited.
    bool OnlyCompositedInside() const;
    // Ends the quiet of the windows above this one, which Qt must now visit
    // to draw it, unless it is composited with only composited windows inside.
    void EndQuietAbove();

    TWidgetHostBase* host_ = nullptr;
    TWidgetHostBase* clientHost_ = nullptr;
    std::vector<TControl*> graphics_;
    std::vector<TWinControl*> windows_;
    // The windowed children in tab order.
    std::vector<TWinControl*> tabList_;
    TControl* mouseControl_ = nullptr;
    HWND handle_ = 0;
    // Inside CreateHandle, until the children have theirs: the widget waits
    // to be shown.
    bool makingHandle_ = false;
    bool tabStop_ = false;
    bool composited_ = false;
    bool quiet_ = false;
    int pendingTabOrder_ = -1;
    TBrush brush_;
    TImeMode imeMode_ = imDontCare;
    int bevelWidth_ = 1;
    TPadding padding_{0};
    int alignDisabled_ = 0;
    bool realigning_ = false;
    // The Qt event being turned into messages, and what the default
    // handling allowed of it.
    QEvent* native_ = nullptr;
    TWidgetHostBase* nativeHost_ = nullptr;
    bool nativeKeyAllowed_ = false;
    bool focusLostToOtherWindow_ = false;
    enum class FocusCause : unsigned char { Program, Mouse, Key };
    FocusCause focusCause_ = FocusCause::Program;
    bool focusByKeyAsked_ = false;  // inside SetFocusByKey
    bool nativeCharAllowed_ = false;
};

class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;
    TCanvas* Canvas();
    void Dispatch(TMessage& message) override;

protected:
    virtual void Paint() {}
    void WMPaint(TMessage& m);

private:
    // Made by the first Canvas(): most controls of a composited view never
    // paint on the screen themselves.
    std::unique_ptr<TControlCanvas> canvas_;
};

// A window that paints itself on its Canvas in Paint.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;
    TCanvas* Canvas();

protected:
    TCustomControl(TComponent* owner, TWidgetHostBase* host, TWidgetHostBase* clientHost = nullptr);
    virtual void Paint() {}
    void PaintWindow(HDC dc) override;

private:
    // Made by the first Canvas(): most controls of a composited view never
    // paint on the screen themselves.
    std::unique_ptr<TControlCanvas> canvas_;
};

// The control that owns a handle; null for none or a handle that has gone.
TWinControl* FindControl(HWND handle);
// The windowed control at a screen point.
TWinControl* FindVCLWindow(const TPoint& screenPoint);
// The form (top window) a control is on.
TWinControl* GetParentWindow(TControl* control);
// Whether a Qt paint of the given widget is part of PaintTo (a rendering
// into a device context), during which validation is ignored.
bool IsRenderingPaintTo();
