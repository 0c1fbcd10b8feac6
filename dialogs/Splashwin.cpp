#include "Splashwin.h"

#include "Bitmaps.h"

namespace {

constexpr unsigned kSplashMs = 2000;

// The splash's part of the application's modal start: it hides. A type of
// its own, so that the splash knows its own handler when it goes.
struct HideSplash {
    TFmSplashWin* splash;
    std::weak_ptr<bool> alive;
    TNotifyEvent previous;
    void operator()(TObject* Sender) const {
        if (auto a = alive.lock(); a && *a && splash->Visible()) splash->Hide();
        if (previous) previous(Sender);
    }
};

}  // namespace

TFmSplashWin::TFmSplashWin(TComponent* owner) : TForm(owner) {
    Name = "FmSplashWin";
    SetWidth(390);
    SetHeight(380);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsNone);
    SetFormStyle(fsStayOnTop);
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };

    ImSplash = new TImage(this);
    ImSplash->Name = "ImSplash";
    ImSplash->SetParent(this);
    ImSplash->SetAlign(alClient);
    ImSplash->Picture()->Bitmap()->LoadFromResourceName(HInstance, "Splash");

    splashTimer = new TTimer(this);
    splashTimer->SetInterval(kSplashMs);
    splashTimer->OnTimer = [this](TObject* s) { splashTimerExpire(s); };

    Application->OnModalBegin = HideSplash{this, AliveToken(), Application->OnModalBegin};
}

TFmSplashWin::~TFmSplashWin() {
    // Gives the application back what it did before, unless someone has
    // installed a handler of their own since.
    if (const HideSplash* own = Application->OnModalBegin.target<HideSplash>(); own && own->splash == this) {
        TNotifyEvent previous = own->previous;
        Application->OnModalBegin = std::move(previous);
    }
}

void TFmSplashWin::FormCreate(TObject* Sender) { ReadyFlag = 0; }

void TFmSplashWin::Ready() {
    if (ReadyFlag == 1) {
        splashTimer->SetEnabled(false);
        Close();
        return;
    }
    ReadyFlag = 1;
}

void TFmSplashWin::splashTimerExpire(TObject* Sender) {
    if (ReadyFlag != 1) splashTimer->SetEnabled(false);
    Ready();
}

void TFmSplashWin::HandOver() { Ready(); }

void TFmSplashWin::FormClose(TObject* Sender, TCloseAction& Action) { Action = caFree; }
