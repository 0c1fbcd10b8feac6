// TWinControl: the handle table, children, the widget placed in the parent,
// alignment, message dispatch and the Qt events of the widget host.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <unordered_map>

#include "ControlsPrivate.h"
#include "ErrorBarrier.h"
#include "Instance.h"
#include "WidgetHost.h"

using namespace vcl_internal;

namespace {

// Keeps three things in step for each windowed control: its place in the tree of controls, its
// window handle and its Qt widget. A Qt event enters at RouteHostEvent, HostEvent sorts it by
// kind, and a message that no handler keeps reaches DefaultHandler, from where DeliverNative can
// give the event back to the Qt widget. Handles are made from the parent down and destroyed from
// the children up, and this table holds a control just as long as its handle exists. Insertions,
// removals and size changes lead to Realign, which shares out the client area among the aligned
// children. Handlers may free the control they run in, so code that goes on after calling one
// checks the alive token first.
std::unordered_map<HWND, TWinControl*>& HandleMap() {
    static std::unordered_map<HWND, TWinControl*> map;
    return map;
}

}  // namespace

// Uses find and not the map's index operator, so that asking for an unknown or destroyed handle
// gives null without adding an entry.
TWinControl* FindControl(HWND handle) {
    auto& map = HandleMap();
    auto it = map.find(handle);
    return it == map.end() ? nullptr : it->second;
}

// Climbs the Qt parents, so a plain Qt widget inside a host (the viewport of a text edit) gives
// the control around it. A host whose control pointer is already cleared is passed over and the
// climb goes on.
TWinControl* vcl_internal::ControlOfWidget(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (auto* host = dynamic_cast<TWidgetHostBase*>(w)) {
            if (host->control) return host->control;
        }
    }
    return nullptr;
}

// Each parent replaces the result of the step before, so the outermost one remains. A windowed
// control without a parent gives itself; a graphic control without a parent gives null, as the
// cast fails and the loop never runs.
TWinControl* GetParentWindow(TControl* control) {
    if (!control) return nullptr;
    TWinControl* top = dynamic_cast<TWinControl*>(control);
    for (TWinControl* p = control->Parent(); p; p = p->Parent()) top = p;
    return top;
}

// Converts the point in place. With an unknown handle or a null point nothing is written and the
// result is FALSE.
BOOL ClientToScreen(HWND hwnd, TPoint* point) {
    TWinControl* c = FindControl(hwnd);
    if (!c || !point) return FALSE;
    *point = c->ClientToScreen(*point);
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, TPoint* point) {
    TWinControl* c = FindControl(hwnd);
    if (!c || !point) return FALSE;
    *point = c->ScreenToClient(*point);
    return TRUE;
}

// --- TWinControl --------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner) : TWinControl(owner, new TWidgetHost<QWidget>) {}

// With no clientHost one widget is both the outside and the client area. With two, both lead back
// to this control, and the outer one becomes a mere frame.
TWinControl::TWinControl(TComponent* owner, TWidgetHostBase* host, TWidgetHostBase* clientHost)
    : TControl(owner), host_(host), clientHost_(clientHost ? clientHost : host) {
    windowed_ = true;
    host_->control = this;
    clientHost_->control = this;
    if (clientHost_ != host_) host_->isFrame = true;
    QWidget* w = host_->AsWidget();
    // Qt shows a child widget along with its parent unless it was hidden explicitly; this hide
    // leaves the showing to CreateHandle, PlaceWidget and VisibleChanged.
    w->hide();
    // Qt gives a self-drawn control no focus on its own. A widget painted by Qt takes it on a
    // click, but not by the Tab key, under either policy.
    w->setFocusPolicy(host_->ownDrawn ? Qt::NoFocus : Qt::ClickFocus);
    brush_.SetColor(Color());
    padding_.OnChange = [this] { Realign(); };
}

// The order matters: callbacks are cut first, then the children go, then the place in the parent,
// then the handle, and the widget last, since the steps before still use it. MarkDestroying comes
// early because RemoveControl and Realign test it to skip layout work.
TWinControl::~TWinControl() {
    padding_.OnChange = nullptr;
    MarkDestroying();
    // Qt events during the teardown (focus leaving a hidden widget) reach nothing.
    host_->control = nullptr;
    clientHost_->control = nullptr;
    {
        // A window frees the children it owns (or that nobody owns) and
        // lets go of those it only holds for their owner, who frees them:
        // a view that borrows another's modules never deletes them. While
        // it does, the focus moving away raises nothing.
        QuietFocusScope quiet;
        while (!windows_.empty()) ReleaseChild(windows_.back());
        while (!graphics_.empty()) ReleaseChild(graphics_.back());
    }
    if (parent_) parent_->RemoveControl(this);
    // Does something only for a control without a parent; otherwise RemoveControl has destroyed
    // the handle already.
    DestroyHandle();
    delete host_->AsWidget();
}

// Deletes a child that has no owner or whose chain of owners leads to this window: a button owned
// by a panel that this window owns is deleted, one owned by another form is only taken out. The
// loops in the destructor end only because the child leaves its list either way.
void TWinControl::ReleaseChild(TControl* child) {
    bool owned = true;
    if (child->Owner()) {
        owned = false;
        for (TComponent* o = child->Owner(); o && !owned; o = o->Owner()) owned = o == this;
    }
    if (owned) delete child;
    else RemoveControl(child);
}

QWidget* TWinControl::Widget() const { return host_->AsWidget(); }
QWidget* TWinControl::ClientWidget() const { return clientHost_->AsWidget(); }

// Graphic controls come first, then the windowed ones: with 2 graphics and 3 windows, index 2 is
// windows_[0]. An index outside the range gives null.
TControl* TWinControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount()) return nullptr;
    size_t i = static_cast<size_t>(index);
    return i < graphics_.size() ? graphics_[i] : windows_[i - graphics_.size()];
}

namespace {
// One count for all controls, and it only goes up: a remembered value that differs from the
// present one tells that some control was inserted or removed since.
unsigned long long parentChanges = 0;
}  // namespace

unsigned long long TControl::ParentChanges() { return parentChanges; }

namespace {
// Counts more than insertions and removals: making or destroying a handle and a host widget moving
// or resizing raise it too, so anything worked out from the layout can be checked for age.
unsigned long long layoutChanges = 0;
}  // namespace

unsigned long long TControl::LayoutChanges() { return layoutChanges; }

void TControl::NoteLayoutChange() { ++layoutChanges; }

// Overwrites parent_ without telling a former parent, so a control must be out of its old parent's
// lists before it comes here.
void TWinControl::InsertControl(TControl* control) {
    if (!control || control->parent_ == this) return;
    control->parent_ = this;
    ++parentChanges;
    ++layoutChanges;
    if (control->windowed_) {
        auto* w = static_cast<TWinControl*>(control);
        windows_.push_back(w);
        tabList_.push_back(w);
        // A tab order set before there was a parent is applied now. The control was just appended,
        // so with three siblings and a wish of 1 it moves from position 3 to 1.
        if (w->pendingTabOrder_ >= 0) {
            int wish = w->pendingTabOrder_;
            w->pendingTabOrder_ = -1;
            w->SetTabOrder(wish);
        }
    } else {
        graphics_.push_back(control);
    }
    if (control->align_ != alNone) Realign();
    ControlBoundsChanged(control);
}

// Does nothing for a control that is not a child of this one, which is what lets the erase calls
// below rely on find succeeding.
void TWinControl::RemoveControl(TControl* control) {
    if (!control || control->parent_ != this) return;
    // Both are plain pointers; left standing, they would send later mouse messages to a control
    // that may be freed.
    if (captureControl == control) captureControl = nullptr;
    if (mouseControl_ == control) mouseControl_ = nullptr;
    if (control->windowed_) {
        auto* w = static_cast<TWinControl*>(control);
        windows_.erase(std::find(windows_.begin(), windows_.end(), w));
        tabList_.erase(std::find(tabList_.begin(), tabList_.end(), w));
        // Must run while parent_ is still set, as DestroyHandle looks at it to decide whether to
        // hide the widget.
        w->DestroyHandle();
        // The widget must not be deleted with this window's widget.
        w->Widget()->hide();
        // It goes straight to the control's next parent, or out of every
        // window: a widget that leaves its window has Qt walk that window's
        // whole focus chain, once out and once back in. A control being
        // freed deletes its widget right after, where it stands: that
        // leaves the chain in one step, where a walk for each of a view's
        // thousands of widgets made freeing the view take a square of them.
        if (!w->Destroying()) {
            QWidget* next = w->movingTo_ ? w->movingTo_->ClientWidget() : nullptr;
            w->Widget()->setParent(next);
            // The mark belongs to the old place; kept, it would make the first paint in the new
            // parent show nothing.
            if (next) {
                w->host_->validated = false;
                w->clientHost_->validated = false;
            }
        }
    } else {
        // Done before parent_ is cleared, because the area to repaint lies in the parent.
        if (control->visible_) control->InvalidateInParent(control->BoundsRect());
        graphics_.erase(std::find(graphics_.begin(), graphics_.end(), control));
    }
    control->parent_ = nullptr;
    ++parentChanges;
    ++layoutChanges;
    if (Destroying()) return;
    if (control->align_ != alNone) Realign();
    ControlBoundsChanged(nullptr);
}

// The 0-based position among the parent's windowed children; -1 without a parent, even when a wish
// is pending.
int TWinControl::TabOrder() const {
    if (!parent_) return -1;
    const auto& list = parent_->tabList_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int v) {
    if (!parent_) {
        pendingTabOrder_ = v < 0 ? -1 : v;
        return;
    }
    auto& list = parent_->tabList_;
    if (v < 0) v = 0;
    // Clamped against the size before the erase, so the insert stays in range: in a list of 4, a
    // wish of 9 becomes 3, and after the erase that is the end of the remaining 3.
    if (v >= static_cast<int>(list.size())) v = static_cast<int>(list.size()) - 1;
    list.erase(std::find(list.begin(), list.end(), this));
    list.insert(list.begin() + v, this);
}

// Appends each child directly before its own descendants, giving the order in which Tab walks
// nested windows. The list is not cleared first, and this control itself is not in it.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    for (TWinControl* child : tabList_) {
        list.push_back(child);
        child->GetTabOrderList(list);
    }
}

void TWinControl::ChildFocused(TWinControl* control) { control->Perform(CM_ENTER, 0, 0); }

// True only for Qt's own editing widgets that Qt paints and whose menu policy was left at the
// default.
bool TWinControl::HasNativeContextMenu() const {
    QWidget* w = ClientWidget();
    if (host_->ownDrawn || w->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
           qobject_cast<QTextEdit*>(w);
}

// A control counts as containing itself; null gives false.
bool TWinControl::ContainsControl(TControl* control) const {
    for (TControl* c = control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

// Searches both lists from the back, as later siblings lie on top, and windows before graphics, as
// child widgets cover what is painted on the parent. A disabled control that is not allowed is
// passed over, so one beneath it can be found.
TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls) const {
    auto hit = [&](TControl* c) {
        return c->Visible() && (allowDisabled || c->Enabled()) && c->BoundsRect().Contains(pos);
    };
    if (allowWinControls) {
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
            if (hit(*it)) return *it;
    }
    for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it)
        if (hit(*it)) return *it;
    return nullptr;
}

// Asking for the handle creates it, and those of the parents too; HandleAllocated is the way to
// ask without that effect.
HWND TWinControl::Handle() {
    HandleNeeded();
    return handle_;
}

void TWinControl::HandleNeeded() {
    if (handle_) return;
    // Creating the parent's handle also creates those of its visible children, possibly this one;
    // CreateHandle then returns at its first test.
    if (parent_ && !parent_->HandleAllocated()) parent_->HandleNeeded();
    CreateHandle();
}

// The widget is shown once its children are in it, so that Qt shows the
// whole tree in one pass. A widget shown on its own inside a shown window
// has Qt work out the window's enter and leave under the pointer, which asks
// the X server where the pointer is: for a view of a thousand windows, a
// thousand round trips.
void TWinControl::CreateHandle() {
    if (handle_) return;
    makingHandle_ = true;
    CreateWnd();
    // Goes by index and reads the size again each time, since creating a child may add windows and
    // move the vector's storage.
    for (size_t i = 0; i < windows_.size(); ++i) {
        TWinControl* child = windows_[i];
        if (child->Visible()) child->CreateHandle();
    }
    makingHandle_ = false;
    // PlaceWidget left the visibility alone while makingHandle_ was set; it is applied here. A
    // window without a parent is shown by VisibleChanged instead.
    if (parent_) Widget()->setVisible(Visible());
}

// Children go first, and DestroyWnd runs while the handle is still valid and in the table, so an
// override can use it.
void TWinControl::DestroyHandle() {
    if (!handle_) return;
    for (TWinControl* child : windows_) child->DestroyHandle();
    DestroyWnd();
    UnregisterTopWindow(handle_);
    HandleMap().erase(handle_);
    DeallocateHWnd(handle_);
    handle_ = 0;
    ++layoutChanges;
    if (parent_ || !IsTopLevelWindow()) Widget()->hide();
}

void TWinControl::CreateWnd() {
    handle_ = AllocateHWnd([this](TMessage& m) { WndProc(m); });
    ++layoutChanges;
    // Entered before the widget is placed, so that whatever the placing sets off can find the
    // control by its handle.
    HandleMap()[handle_] = this;
    PlaceWidget();
    if (IsTopLevelWindow()) PublishTopWindow();
}

// A top window can be found by its class name and caption (FindWindowW).
void TWinControl::PublishTopWindow() {
    if (handle_ && IsTopLevelWindow())
        RegisterTopWindow(handle_, ClassName().Q().toStdU16String(), Caption().Q().toStdU16String());
}

void TWinControl::DestroyWnd() {}

void TWinControl::PlaceWidget() {
    QWidget* w = Widget();
    QWidget* want = parent_ ? parent_->ClientWidget() : nullptr;
    // Qt hides a widget whenever its parent is set, so this is done only for a real change; the
    // last line of the method shows it again.
    if (w->parentWidget() != want) {
        w->setParent(want);
        host_->validated = false;
        clientHost_->validated = false;
    }
    if (IsTopLevelWindow()) PlaceTopLevel();
    else w->setGeometry(left_, top_, width_, height_);
    if (parent_ && handle_ && !makingHandle_) w->setVisible(Visible());
}

void TWinControl::PlaceTopLevel() {
    Widget()->move(left_, top_);
    Widget()->resize(width_, height_);
}

// Takes over a place the window got from outside, such as the user dragging its edge. The fields
// are written directly, as there is no need to place the widget again, and equal values end it at
// once. A mere move skips Realign, because children are placed relative to the window.
void TWinControl::HostGeometryChanged() {
    if (!IsTopLevelWindow()) return;
    QWidget* w = Widget();
    QRect g = w->geometry();
    if (g.x() == left_ && g.y() == top_ && g.width() == width_ && g.height() == height_) return;
    bool sizeChanged = g.width() != width_ || g.height() != height_;
    left_ = g.x();
    top_ = g.y();
    width_ = g.width();
    height_ = g.height();
    if (sizeChanged) {
        Realign();
        Resize();
    }
}

void TWinControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    // Qt would leave a quiet window out of the new parent's paint passes.
    SetQuiet(false);
    TControl::SetParent(parent);
    EndQuietAbove();
    PlaceWidget();
    // If the new parent has no handle yet, nothing is made now: the parent's CreateHandle will
    // come to this child.
    if (parent_ && parent_->HandleAllocated() && Visible()) CreateHandle();
}

void TWinControl::SetEnabled(bool v) {
    if (v == Enabled()) return;
    Widget()->setEnabled(v);
    TControl::SetEnabled(v);
}

void TWinControl::SetCursor(TCursor c) {
    TControl::SetCursor(c);
    ClientWidget()->setCursor(CursorShape(c));
}

// The first showing makes the handle; hiding keeps it and only hides the widget. Under a parent
// without a handle nothing happens until that parent gets one.
void TWinControl::VisibleChanged() {
    if (Visible()) EndQuietAbove();
    if (parent_) {
        if (Visible() && parent_->HandleAllocated()) CreateHandle();
        if (handle_) Widget()->setVisible(Visible());
    } else if (IsTopLevelWindow()) {
        if (Visible()) HandleNeeded();
        Widget()->setVisible(Visible());
    }
}

TPoint TWinControl::ClientOrigin() const {
    QPoint p = ClientWidget()->mapToGlobal(QPoint(0, 0));
    return TPoint(p.x(), p.y());
}

// A single widget answers from the stored size. With a separate client widget Qt decides, since
// frame and scroll bars take their share.
TRect TWinControl::ClientRect() const {
    if (clientHost_ == host_) return TRect(0, 0, width_, height_);
    QWidget* c = ClientWidget();
    return TRect(0, 0, c->width(), c->height());
}

// Each ancestor must be visible and have a handle; only the outermost asks Qt whether its widget
// is really shown.
bool TWinControl::Showing() const {
    if (!Visible() || !handle_) return false;
    if (parent_) return parent_->Showing();
    return Widget()->isVisible();
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    for (size_t i = 0; i < static_cast<size_t>(ControlCount()); ++i) Controls(static_cast<int>(i))->ParentFontChanged();
    ApplyWidgetStyle();
}

void TWinControl::ColorChanged() {
    // Set before the base class and the children are told, so that a repaint they cause already
    // uses the new colour.
    brush_.SetColor(Color());
    TControl::ColorChanged();
    for (size_t i = 0; i < static_cast<size_t>(ControlCount()); ++i)
        Controls(static_cast<int>(i))->ParentColorChanged();
    ApplyWidgetStyle();
}

// Calls nest: after two DisableAlign calls only the second EnableAlign realigns, and a surplus
// call changes nothing.
void TWinControl::EnableAlign() {
    if (alignDisabled_ > 0 && --alignDisabled_ == 0) Realign();
}

void TWinControl::Realign() {
    // Placing a child can lead back here; realigning_ stops that from recursing.
    if (alignDisabled_ > 0 || realigning_ || Destroying()) return;
    realigning_ = true;
    // An OnResize that throws must not leave the window unable to realign.
    struct Done {
        TWinControl* c;
        std::shared_ptr<bool> alive;
        ~Done() {
            // A resize handler may have freed the window; the token outlives it and tells whether
            // the field may still be written.
            if (*alive) c->realigning_ = false;
        }
    } done{this, AliveToken().lock()};
    TRect r = ClientRect();
    AdjustClientRect(r);
    r = TRect(r.Left + padding_.Left(), r.Top + padding_.Top(), r.Right - padding_.Right(),
              r.Bottom - padding_.Bottom());
    AlignControls(nullptr, r);
}

// Each aligned child cuts its strip off rect and the next gets what is left. In a 200 x 100 area,
// a top child 20 high gets (0, 0, 200, 20), a left child 50 wide gets (0, 20, 50, 80), and the
// client child is left with (50, 20, 150, 80).
void TWinControl::AlignControls(TControl*, TRect& rect) {
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            if (c->Align() != a || !c->Visible()) continue;
            // A child aligned with margins keeps them free around it.
            TMargins none(0);
            const TMargins& m = c->AlignWithMargins() ? *c->Margins() : none;
            int mw = m.Left() + m.Right(), mh = m.Top() + m.Bottom();
            switch (a) {
                case alTop:
                    c->SetBounds(rect.Left + m.Left(), rect.Top + m.Top(), rect.Width() - mw, c->Height());
                    // Reads the height back after SetBounds, so a child that settles on another
                    // height uses up exactly what it took.
                    rect.Top += c->Height() + mh;
                    break;
                case alBottom:
                    // With rect.Bottom 100, height 20 and margins of 2 above and 3 below, the
                    // child's top is 77 and rect.Bottom becomes 75.
                    c->SetBounds(rect.Left + m.Left(), rect.Bottom - c->Height() - m.Bottom(), rect.Width() - mw,
                                 c->Height());
                    rect.Bottom -= c->Height() + mh;
                    break;
                case alLeft:
                    c->SetBounds(rect.Left + m.Left(), rect.Top + m.Top(), c->Width(), rect.Height() - mh);
                    rect.Left += c->Width() + mw;
                    break;
                case alRight:
                    c->SetBounds(rect.Right - c->Width() - m.Right(), rect.Top + m.Top(), c->Width(),
                                 rect.Height() - mh);
                    rect.Right -= c->Width() + mw;
                    break;
                default:
                    // rect is not reduced here, so several alClient children get the same area and
                    // lie over each other.
                    c->SetBounds(rect.Left + m.Left(), rect.Top + m.Top(), rect.Width() - mw, rect.Height() - mh);
                    break;
            }
        }
    }
}

void TWinControl::ScrollBy(int dx, int dy) {
    DisableAlign();
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
    }
    // Lowers the count directly, as EnableAlign would realign and pull aligned children back to
    // where they were before the scroll.
    alignDisabled_--;
    Invalidate();
}

void TWinControl::Dispatch(TMessage& message) {
    switch (message.Msg) {
        case WM_PAINT: WMPaint(message); break;
        case WM_ERASEBKGND: WMEraseBkgnd(message); break;
        case WM_SETFOCUS: WMSetFocus(message); break;
        case WM_KILLFOCUS: WMKillFocus(message); break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: WMKeyDown(message); break;
        case WM_KEYUP:
        case WM_SYSKEYUP: WMKeyUp(message); break;
        case WM_CHAR: WMChar(message); break;
        case CM_ENTER: CMEnter(message); break;
        case CM_EXIT: CMExit(message); break;
        case CM_DIALOGKEY: BroadcastDialogKey(message); break;
        default: TControl::Dispatch(message); break;
    }
}

// A dialog key goes to every control inside, children in order and each
// window's own children before the next sibling, until one takes it.
void TWinControl::BroadcastDialogKey(TMessage& m) {
    auto alive = AliveToken().lock();
    for (int i = 0; i < ControlCount() && m.Result == 0; ++i) {
        TControl* c = Controls(i);
        // A windowed child passes the key on to its own children through its Dispatch, which makes
        // the walk go depth first.
        m.Result = c->Perform(m.Msg, m.WParam, m.LParam);
        // A handler may have freed this window, and the loop condition would then read its lists.
        // The message belongs to the caller, so its result survives.
        if (!*alive) return;
    }
}

void TWinControl::DefaultHandler(TMessage& message) {
    switch (message.Msg) {
        case WM_SETREDRAW: {
            bool on = message.WParam != 0;
            SetQuiet(false);
            ClientWidget()->setUpdatesEnabled(on);
            // A framed control has two widgets, and both must stop or resume painting together.
            if (Widget() != ClientWidget()) Widget()->setUpdatesEnabled(on);
            return;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        // Keys do not go through DeliverNative: this only records that no handler kept the
        // message, separately for key and character messages.
        case WM_SYSKEYUP: nativeKeyAllowed_ = true; return;
        case WM_CHAR: nativeCharAllowed_ = true; return;
        default: DeliverNative(message); return;
    }
}

// Gives the waiting Qt event to the widget only if the message is of the same kind. A WM_KILLFOCUS
// arriving while a mouse press is being handled finds no match and leaves the press for its own
// message.
void TWinControl::DeliverNative(TMessage& message) {
    if (!native_ || !nativeHost_) return;
    QEvent::Type t = native_->type();
    bool match = false;
    switch (message.Msg) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: match = t == QEvent::MouseButtonPress; break;
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK: match = t == QEvent::MouseButtonDblClick; break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: match = t == QEvent::MouseButtonRelease; break;
        case WM_MOUSEMOVE: match = t == QEvent::MouseMove; break;
        case WM_MOUSEWHEEL: match = t == QEvent::Wheel; break;
        case WM_SETFOCUS: match = t == QEvent::FocusIn; break;
        case WM_KILLFOCUS: match = t == QEvent::FocusOut; break;
        default: break;
    }
    if (!match) return;
    QEvent* e = native_;
    // Cleared before the call, because the widget's handling can send further messages that would
    // otherwise deliver the same event again.
    native_ = nullptr;  // once only
    nativeHost_->NativeEvent(e);
}

// Makes the event available to DeliverNative for as long as the scope stands; afterwards the
// pointer must not remain, as Qt owns the event.
NativeEventScope::NativeEventScope(TWinControl* control, QEvent* e, TWidgetHostBase* host)
    : control_(control), alive_(control->AliveToken().lock()) {
    control_->native_ = e;
    control_->nativeHost_ = host;
}

NativeEventScope::~NativeEventScope() {
    if (alive_ && *alive_) control_->native_ = nullptr;
}

// --- Qt events into messages --------------------------------------------------------------

bool HostMayBeWindow(TWidgetHostBase* host) { return !host->control || host->control->IsTopLevelWindow(); }

// Every Qt event of a control goes through the error barrier.
bool RouteHostEvent(TWidgetHostBase* host, QEvent* e) {
    TWinControl* c = host->control;
    // A window on its way out (it, its form or its owner being freed) sees
    // only Qt's own handling of what its teardown sends (hides, leaves).
    if (!c || c->InTeardown()) return false;
    // Starts as true so that an event whose handler throws counts as handled, and Qt's handling
    // does not run on top of a half-finished one.
    bool handled = true;
    Guarded([&] { handled = c->HostEvent(host, e); });
    return handled;
}

bool TWinControl::HostEvent(TWidgetHostBase* host, QEvent* e) {
    switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            if (host->isFrame) return false;
            return HostMouse(host, static_cast<QMouseEvent*>(e));
        case QEvent::Wheel: return HostWheel(static_cast<QWheelEvent*>(e));
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return HostKey(static_cast<QKeyEvent*>(e));
        case QEvent::FocusIn:
        case QEvent::FocusOut: return HostFocus(static_cast<QFocusEvent*>(e));
        case QEvent::Paint: return HostPaint(host, static_cast<QPaintEvent*>(e));
        case QEvent::Resize:
        case QEvent::Move:
            ++layoutChanges;  // a framed window's client area follows its widget
            // Only the outer widget carries the window's position and size; a change of the client
            // widget is just counted.
            if (host == host_) HostGeometryChanged();
            return true;
        case QEvent::Close: return HostClose(e);
        case QEvent::ToolTip: return HostToolTip(host, static_cast<QHelpEvent*>(e));
        case QEvent::Enter:
            // Only the client widget reports the pointer, so a framed control does not announce it
            // twice. The result is false because the host has already run Qt's own handling.
            if (host == clientHost_) Perform(CM_MOUSEENTER, 0, 0);
            return false;
        case QEvent::Leave:
            if (host == clientHost_) {
                // SetMouseControl can run a handler that frees this window, so the token is taken
                // before it and tested after.
                auto alive = AliveToken().lock();
                SetMouseControl(nullptr);
                if (*alive) Perform(CM_MOUSELEAVE, 0, 0);
            }
            return false;
        default: return false;
    }
}
