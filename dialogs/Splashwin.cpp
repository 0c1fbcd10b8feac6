#include "Splashwin.h"

#include "Bitmaps.h"

namespace {
constexpr unsigned kSplashMs = 2000;
}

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
