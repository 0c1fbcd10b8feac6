// Painting: the invalidation queue, a window's paint pass (erase, its own
// face, then its graphic children in child order), PaintTo, and the mouse
// routed from a window to its graphic children.
#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <tuple>

#include "ControlsPrivate.h"
#include "DeviceContext.h"
#include "TextDrawWatch.h"
#include "WidgetHost.h"

using namespace vcl_internal;

namespace {

int renderingPaintTo = 0;

bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MBUTTONDBLCLK; }

}  // namespace

bool IsRenderingPaintTo() { return renderingPaintTo > 0; }

namespace {

// Invalidated rectangles wait here until their window is about to repaint,
// and then go to Qt as one region per window, in top-to-bottom,
// left-to-right order: Qt appends such rectangles to a region one by one in
// constant time, where merging each into the window's dirty region as it
// comes costs time in proportion to the rectangles already there (a console
// invalidates a hundred meters in one tick). (Merging the rectangles half
// by half instead costs more: each merge makes a region of its own.)
struct PendingUpdate {
    HWND hwnd;
    QRect rect;
};
std::vector<PendingUpdate> pendingUpdates;
// Past this many, the rectangles go to Qt at once (while the event loop
// does not run, they would only pile up).
constexpr size_t kMaxPendingUpdates = 1024;
// Windows to which an update request is posted, so that they flush these.
std::vector<QPointer<QWidget>> windowsToUpdate;

}  // namespace

namespace {

// The windows of recent invalidations, as they were found: a meter tick
// invalidates the same top window once for every meter that moved, and a
// fader tick each strip's window for its level text between two of those;
// finding a window again each time (the handle map, the host behind the
// client widget, the widget's top window) cost as much as the rest of the
// request. One place per handle's last bits (handles are numbered in turn,
// so a view's strips each have their own); kept while
// TControl::LayoutChanges stands, which every handle made or destroyed and
// every change of parent moves.
struct InvalidTarget {
    HWND hwnd = 0;
    unsigned long long at = ~0ULL;
    QWidget* widget = nullptr;
    TWidgetHostBase* host = nullptr;
    QWidget* window = nullptr;
};
constexpr size_t kKnownTargets = 128;
InvalidTarget knownTargets[kKnownTargets];

const InvalidTarget* FindInvalidTarget(HWND hwnd) {
    const unsigned long long at = TControl::LayoutChanges();
    InvalidTarget& t = knownTargets[hwnd % kKnownTargets];
    if (t.hwnd == hwnd && t.at == at) return &t;
    TWinControl* c = FindControl(hwnd);
    if (!c) return nullptr;
    QWidget* w = c->ClientWidget();
    t = {hwnd, at, w, dynamic_cast<TWidgetHostBase*>(w), w->window()};
    return &t;
}

}  // namespace

BOOL InvalidateRect(HWND hwnd, const TRect* rect, BOOL) {
    const InvalidTarget* target = FindInvalidTarget(hwnd);
    if (!target) return FALSE;
    QWidget* w = target->widget;
    if (target->host) target->host->validated = false;
    if (!w->isVisible() || !w->updatesEnabled()) return TRUE;  // Qt would drop it as well
    QRect r = rect ? QRect(rect->Left, rect->Top, rect->Width(), rect->Height()) & w->rect() : w->rect();
    if (r.isEmpty()) return TRUE;
    if (!pendingUpdates.empty() && pendingUpdates.back().hwnd == hwnd && pendingUpdates.back().rect.contains(r))
        return TRUE;  // the same control again
    QWidget* window = target->window;
    pendingUpdates.push_back({hwnd, r});
    if (pendingUpdates.size() >= kMaxPendingUpdates) FlushInvalidations();
    if (std::find(windowsToUpdate.begin(), windowsToUpdate.end(), window) == windowsToUpdate.end()) {
        windowsToUpdate.emplace_back(window);
        QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    }
    return TRUE;
}

void FlushInvalidations() {
    windowsToUpdate.clear();
    if (pendingUpdates.empty()) return;
    // The two lists trade places and keep their room: a tick's requests
    // are not gathered into a newly grown list each time.
    static std::vector<PendingUpdate> batch;
    batch.clear();
    batch.swap(pendingUpdates);
    auto key = [](const PendingUpdate& u) {
        return std::tuple(u.hwnd, u.rect.top(), u.rect.left(), u.rect.bottom(), u.rect.right());
    };
    std::sort(batch.begin(), batch.end(),
              [&](const PendingUpdate& a, const PendingUpdate& b) { return key(a) < key(b); });
    for (size_t i = 0; i < batch.size();) {
        const HWND hwnd = batch[i].hwnd;
        QRegion region;
        for (QRect last; i < batch.size() && batch[i].hwnd == hwnd; ++i) {
            if (batch[i].rect == last) continue;  // a rectangle invalidated twice
            last = batch[i].rect;
            region += last;
        }
        if (TWinControl* c = FindControl(hwnd)) c->ClientWidget()->update(region);
    }
}

BOOL ValidateRect(HWND hwnd, const TRect*) {
    TWinControl* c = FindControl(hwnd);
    if (!c) return FALSE;
    for (QWidget* w : {c->Widget(), c->ClientWidget()}) {
        auto* host = dynamic_cast<TWidgetHostBase*>(w);
        if (host && !host->inPaint) host->validated = true;
    }
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    TWinControl* c = FindControl(hwnd);
    if (!c || !c->Widget()->isVisible()) return FALSE;
    // The window's own waiting rectangles are painted now, and only they (a
    // grid with one changed cell paints that cell); the others go to Qt.
    QRegion region;
    auto own = std::stable_partition(pendingUpdates.begin(), pendingUpdates.end(),
                                     [hwnd](const PendingUpdate& u) { return u.hwnd != hwnd; });
    for (auto it = own; it != pendingUpdates.end(); ++it) region += it->rect;
    pendingUpdates.erase(own, pendingUpdates.end());
    FlushInvalidations();
    // Nothing of its own waiting: what Qt holds for it is not known here, so all of it.
    if (region.isEmpty()) c->ClientWidget()->repaint();
    else c->ClientWidget()->repaint(region);
    return TRUE;
}

namespace {
HWND lockedWindow = 0;
}  // namespace

BOOL LockWindowUpdate(HWND hwnd) {
    if (hwnd == 0) {
        HWND was = lockedWindow;
        lockedWindow = 0;
        if (TWinControl* c = FindControl(was)) {
            c->Widget()->setUpdatesEnabled(true);  // Qt repaints the whole window
            c->Invalidate();
        }
        return TRUE;
    }
    if (lockedWindow != 0 && FindControl(lockedWindow)) return FALSE;
    TWinControl* c = FindControl(hwnd);
    if (!c) return FALSE;
    lockedWindow = hwnd;
    FlushInvalidations();
    c->Widget()->setUpdatesEnabled(false);
    return TRUE;
}

bool TWinControl::OnlyCompositedInside() const {
    for (TWinControl* w : windows_)
        if (w->Visible() && (!w->composited_ || !w->OnlyCompositedInside())) return false;
    return true;
}

bool TWinControl::MayBeQuiet() const {
    return composited_ && parent_ && parent_->composited_ && OnlyCompositedInside();
}

void TWinControl::SetQuiet(bool quiet) {
    if (quiet == quiet_ || (quiet && !MayBeQuiet())) return;
    quiet_ = quiet;
    // Qt passes the switch on to the windows inside, and on the way back
    // schedules a repaint of the window.
    Widget()->setUpdatesEnabled(!quiet);
}

void TWinControl::EndQuietAbove() {
    if (composited_ && OnlyCompositedInside()) return;
    for (TWinControl* p = parent_; p; p = p->parent_)
        if (p->quiet_) p->SetQuiet(false);
}

void TWinControl::Invalidate() {
    if (handle_) ::InvalidateRect(handle_, nullptr, ControlStyle.Contains(csOpaque) ? FALSE : TRUE);
}

void TWinControl::Update() {
    if (handle_) UpdateWindow(handle_);
}

void TWinControl::PaintTo(HDC dc, int x, int y) {
    if (!dc) return;
    QPoint target = dc->origin + QPoint(x, y);
    ++renderingPaintTo;
    if (QImage* img = dc->Pixels()) {
        Widget()->render(img, target, QRegion(), QWidget::DrawChildren);
    } else if (dc->painter) {
        dc->painter->save();
        dc->painter->resetTransform();
        Widget()->render(dc->painter, target, QRegion(), QWidget::DrawChildren);
        dc->painter->restore();
        dc->ClipChanged();
    }
    --renderingPaintTo;
}

void TWinControl::PaintControls(HDC dc, TControl* first) {
    size_t start = 0;
    if (first) {
        auto it = std::find(graphics_.begin(), graphics_.end(), first);
        start = it == graphics_.end() ? graphics_.size() : static_cast<size_t>(it - graphics_.begin());
    }
    QRect clip = dc->LogicalClip();
    for (size_t i = start; i < graphics_.size(); ++i) {
        TControl* c = graphics_[i];
        if (!c->Visible()) continue;
        QRect bounds(c->Left(), c->Top(), c->Width(), c->Height());
        if (!clip.isNull() && !clip.intersects(bounds)) continue;
        TDeviceContext sub(dc, QPoint(c->Left(), c->Top()), QSize(c->Width(), c->Height()));
        c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(&sub), 0);
    }
}

void TWinControl::WndProc(TMessage& message) {
    if (IsMouseMessage(message.Msg) && IsControlMouseMsg(message)) return;
    TControl::WndProc(message);
}

bool TWinControl::IsControlMouseMsg(TMessage& m) {
    TControl* target = nullptr;
    TControl* cap = captureControl;
    TPoint pos(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
    if (cap) {
        if (cap->parent_ == this && !cap->windowed_) target = cap;
    } else {
        target = ControlAtPos(pos, false);
    }
    if (m.Msg == WM_MOUSEMOVE && handle_) {
        TCursor c = target ? target->Cursor() : Cursor();
        ClientWidget()->setCursor(CursorShape(c));
        // While a child has the mouse, the others hear nothing of it.
        if (!cap || target) SetMouseControl(target);
    }
    if (!target) return false;
    TMessage routed{m.Msg, m.WParam, PackPoint(pos.X - target->Left(), pos.Y - target->Top()), 0};
    target->WndProc(routed);
    m.Result = routed.Result;
    return true;
}

void TWinControl::SetMouseControl(TControl* control) {
    if (control == mouseControl_) return;
    TControl* left = mouseControl_;
    mouseControl_ = control;
    auto alive = AliveToken().lock();
    if (left) left->Perform(CM_MOUSELEAVE, 0, 0);
    if (*alive && control && control == mouseControl_) control->Perform(CM_MOUSEENTER, 0, 0);
}

void TWinControl::WMPaint(TMessage& m) {
    auto* dc = reinterpret_cast<HDC>(m.WParam);
    if (!dc) return;
    auto alive = AliveToken().lock();
    PaintWindow(dc);
    if (alive && *alive) PaintControls(dc, nullptr);
}

void TWinControl::WMEraseBkgnd(TMessage& m) {
    auto* dc = reinterpret_cast<HDC>(m.WParam);
    if (!dc) return;
    if (QPainter* p = dc->Prepare()) {
        TRect r = ClientRect();
        p->fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), ToQColor(Color()));
    }
    m.Result = 1;
}

void TWinControl::WMSetFocus(TMessage& m) { DefaultHandler(m); }

bool TWinControl::HostPaint(TWidgetHostBase* host, QPaintEvent* e) {
    if (!host->ownDrawn) return false;
    if (host->validated && !IsRenderingPaintTo()) {
        host->validated = false;
        return true;
    }
    host->validated = false;
    QWidget* w = host->AsWidget();
    QPainter painter(w);
    TDeviceContext dc(&painter, w, e->region());
    if (host->isFrame) {
        PaintFrame(&dc);
        return true;
    }
    auto alive = AliveToken().lock();
    host->inPaint = true;
    struct PaintDone {
        TWidgetHostBase* host;
        std::shared_ptr<bool> alive;
        ~PaintDone() {
            if (*alive) host->inPaint = false;
        }
    } done{host, alive};
    Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&dc), 0);
    if (*alive) Perform(WM_PAINT, reinterpret_cast<WPARAM>(&dc), 0);
    return true;
}

// --- Graphic and custom controls -------------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

TGraphicControl::~TGraphicControl() = default;

TCanvas* TGraphicControl::Canvas() {
    if (!canvas_) canvas_ = std::make_unique<TControlCanvas>(this);
    return canvas_.get();
}

void TGraphicControl::Dispatch(TMessage& message) {
    if (message.Msg == WM_PAINT) WMPaint(message);
    else TControl::Dispatch(message);
}

void TGraphicControl::WMPaint(TMessage& m) {
    auto* dc = reinterpret_cast<HDC>(m.WParam);
    if (!dc) return;
    CanvasPaintScope scope(Canvas(), dc);
    TDrawingControlScope drawing(this);
    Paint();
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

TCustomControl::TCustomControl(TComponent* owner, TWidgetHostBase* host, TWidgetHostBase* clientHost)
    : TWinControl(owner, host, clientHost) {}

TCustomControl::~TCustomControl() = default;

TCanvas* TCustomControl::Canvas() {
    if (!canvas_) canvas_ = std::make_unique<TControlCanvas>(this);
    return canvas_.get();
}

void TCustomControl::PaintWindow(HDC dc) {
    CanvasPaintScope scope(Canvas(), dc);
    TDrawingControlScope drawing(this);
    Paint();
}
