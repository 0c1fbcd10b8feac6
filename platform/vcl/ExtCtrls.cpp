/*
 * Paints the class library's paint boxes and bevelled panels, and runs its timers on Qt. A panel
 * draws its frames from the outside in, shrinking one rectangle that the fill and the caption then
 * use; its child controls are inset by the same widths. A timer keeps its settings in a
 * mutex-guarded state, shared with a QTimer on the application's thread. Setters write that state,
 * then have Apply run on the UI thread, at once or queued; a tick finds its way back to OnTimer
 * through the state's owner.
 */
#include "ExtCtrls.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <mutex>

#include "ErrorBarrier.h"
#include "WidgetHost.h"

// --- Paint box ------------------------------------------------------------------------

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 105, 105); }

// Font and brush colour are set anew before OnPaint, so a handler's changes to them do not carry
// over to the next paint. Nothing is filled here.
void TPaintBox::Paint() {
    Canvas()->SetFont(Font());
    Canvas()->Brush()->SetColor(Color());
    if (OnPaint && !InTeardown()) OnPaint(this);
}

// --- Panels ------------------------------------------------------------------------------

void Frame3D(TCanvas* canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
    canvas->Pen()->SetWidth(1);
    // Right and bottom become the last pixels inside while drawing and are put back after the
    // loop: with width 1, (0, 0, 185, 41) comes out as (1, 1, 184, 40). A width of 0 leaves the
    // rectangle unchanged.
    rect.Bottom--;
    rect.Right--;
    while (width-- > 0) {
        TPoint topRight(rect.Right, rect.Top);
        TPoint bottomLeft(rect.Left, rect.Bottom);
        canvas->Pen()->SetColor(topColor);
        TPoint first[] = {bottomLeft, rect.TopLeft(), topRight};
        canvas->Polyline(first, 2);
        canvas->Pen()->SetColor(bottomColor);
        // As in GDI, a polyline leaves out its end point; one pixel further left covers the bottom
        // left corner.
        bottomLeft.X--;
        TPoint second[] = {topRight, rect.BottomRight(), bottomLeft};
        canvas->Polyline(second, 2);
        rect = TRect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    }
    rect.Bottom++;
    rect.Right++;
}

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) { Init(); }

TCustomPanel::TCustomPanel(TComponent* owner, TWidgetHostBase* host) : TCustomControl(owner, host) { Init(); }

void TCustomPanel::Init() {
    ControlStyle << csAcceptsControls << csOpaque;
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

void TCustomPanel::SetBevelOuter(TBevelCut b) {
    bevelOuter_ = b;
    // AdjustClientRect counts the bevel, so the child controls must be laid out again as well.
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut b) {
    bevelInner_ = b;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle s) {
    borderStyle_ = s;
    Invalidate();
}

void TCustomPanel::SetBorderWidth(int w) {
    borderWidth_ = w;
    Realign();
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment a) {
    alignment_ = a;
    Invalidate();
}

// Must take off the widths that Paint draws. A single border, BorderWidth 3 and two bevels of
// width 1 give 3 + 1 + 1 + 1 = 6, so (0, 0, 185, 41) becomes (6, 6, 179, 35).
void TCustomPanel::AdjustClientRect(TRect& rect) {
    int inset = borderWidth_;
    if (borderStyle_ == bsSingle) inset += 1;
    if (bevelOuter_ != bvNone) inset += BevelWidth();
    if (bevelInner_ != bvNone) inset += BevelWidth();
    rect = TRect(rect.Left + inset, rect.Top + inset, rect.Right - inset, rect.Bottom - inset);
}

void TCustomPanel::Paint() {
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    auto colours = [](TBevelCut cut, TColor& top, TColor& bottom) {
        top = cut == bvLowered ? clBtnShadow : clBtnHighlight;
        bottom = cut == bvLowered ? clBtnHighlight : clBtnShadow;
    };
    TColor top = clBtnHighlight, bottom = clBtnShadow;
    if (borderStyle_ == bsSingle) Frame3D(c, r, clWindowFrame, clWindowFrame, 1);
    if (bevelOuter_ != bvNone) {
        colours(bevelOuter_, top, bottom);
        Frame3D(c, r, top, bottom, BevelWidth());
    }
    // The border is a band in the panel's own colour; the call also moves the inner bevel inwards
    // by its width.
    Frame3D(c, r, Color(), Color(), borderWidth_);
    if (bevelInner_ != bvNone) {
        colours(bevelInner_, top, bottom);
        Frame3D(c, r, top, bottom, BevelWidth());
    }
    c->Brush()->SetColor(Color());
    c->FillRect(r);
    c->Brush()->SetStyle(bsClear);
    c->SetFont(Font());
    UINT flags = DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER;
    if (alignment_ == taCenter) flags |= DT_CENTER;
    else if (alignment_ == taRightJustify) flags |= DT_RIGHT;
    UnicodeString text = Caption();
    DrawText(c->Handle(), text.c_str(), -1, &r, flags);
}

// --- Timer ---------------------------------------------------------------------------------

struct TTimer::State {
    // Guards enabled, interval and owner; timer is set once, before the state is shared.
    std::mutex m;
    bool enabled = true;
    unsigned interval = 1000;
    TTimer* owner = nullptr;
    QTimer* timer = nullptr;

    // On the UI thread: restart with the current settings.
    void Apply() {
        bool on;
        unsigned ms;
        {
            std::lock_guard<std::mutex> lock(m);
            // A QTimer started with 0 would fire on every turn of the event loop, so 0 counts as
            // off.
            on = enabled && interval > 0 && owner;
            ms = interval;
        }
        timer->stop();
        if (on) timer->start(static_cast<int>(ms));
    }
};

namespace {

// Also false without an application, a case the callers test separately.
bool OnUiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Runs `fn` with the state on the UI thread, now or queued.
void OnTimerThread(const std::shared_ptr<TTimer::State>& state, void (*fn)(TTimer::State&));

}  // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner), state_(std::make_shared<State>()) {
    state_->owner = this;
    state_->timer = new QTimer;
    // The class library's timers keep their interval to the tick of the
    // system clock; Qt's default may fire 5 % early or late (400 ms of 8 s).
    state_->timer->setTimerType(Qt::PreciseTimer);
    // A QTimer must be started and stopped on its own thread, so one made on a worker thread moves
    // first.
    if (QCoreApplication* app = QCoreApplication::instance()) state_->timer->moveToThread(app->thread());
    std::weak_ptr<State> weak = state_;
    QObject::connect(state_->timer, &QTimer::timeout, state_->timer, GuardedSlot([weak] {
                         std::shared_ptr<State> s = weak.lock();
                         if (!s) return;
                         TTimer* t;
                         {
                             std::lock_guard<std::mutex> lock(s->m);
                             // Timer runs after the lock is released: a handler that calls
                             // SetEnabled or SetInterval locks the same mutex.
                             t = s->owner;
                         }
                         if (t) t->Timer();
                     }));
    OnTimerThread(state_, [](State& s) { s.Apply(); });
}

TTimer::~TTimer() {
    {
        std::lock_guard<std::mutex> lock(state_->m);
        // With no owner and enabled off, an Apply still queued can only stop the QTimer.
        state_->owner = nullptr;
        state_->enabled = false;
    }
    if (OnUiThread() || !QCoreApplication::instance()) {
        delete state_->timer;
    } else {
        QMetaObject::invokeMethod(state_->timer, &QObject::deleteLater, Qt::QueuedConnection);
    }
}

namespace {

void OnTimerThread(const std::shared_ptr<TTimer::State>& state, void (*fn)(TTimer::State&)) {
    if (OnUiThread() || !QCoreApplication::instance()) {
        fn(*state);
        return;
    }
    // The queued call holds no share of the state, so it does nothing once the state is gone.
    std::weak_ptr<TTimer::State> weak = state;
    QMetaObject::invokeMethod(
        state->timer,
        [weak, fn] {
            if (auto s = weak.lock()) fn(*s);
        },
        Qt::QueuedConnection);
}

}  // namespace

bool TTimer::Enabled() const {
    std::lock_guard<std::mutex> lock(state_->m);
    return state_->enabled;
}

void TTimer::SetEnabled(bool v) {
    {
        std::lock_guard<std::mutex> lock(state_->m);
        if (state_->enabled == v) return;
        state_->enabled = v;
    }
    // Outside the lock, because on the UI thread Apply runs right here and locks the mutex again.
    OnTimerThread(state_, [](State& s) { s.Apply(); });
}

unsigned TTimer::Interval() const {
    std::lock_guard<std::mutex> lock(state_->m);
    return state_->interval;
}

void TTimer::SetInterval(unsigned ms) {
    {
        std::lock_guard<std::mutex> lock(state_->m);
        // Setting the same interval does not restart the countdown. A change does: going from 1000
        // to 250 after 900 ms puts the next tick 250 ms later.
        if (state_->interval == ms) return;
        state_->interval = ms;
    }
    OnTimerThread(state_, [](State& s) { s.Apply(); });
}

// Called from the guarded slot, so an exception from OnTimer is reported there and does not reach
// Qt.
void TTimer::Timer() {
    if (OnTimer && !InTeardown()) OnTimer(this);
}
