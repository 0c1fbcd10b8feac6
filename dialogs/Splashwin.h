// The splash window shown while the program starts: a picture, on top of
// everything, centred on the screen. It closes at the later of two events:
// its timer's first tick two seconds after it appeared, and the end of the
// program's form creation. Closing frees it.
//
// It never covers a window that asks the operator something: when one is
// about to show (the start-up choice, a message box), the splash hides at
// once; it still closes as above.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"

class TFmSplashWin : public TForm {
public:
    explicit TFmSplashWin(TComponent* owner);
    ~TFmSplashWin() override;

    TImage* ImSplash;
    TTimer* splashTimer;

    // Set by whichever of the two closing events comes first; the second
    // closes the window.
    int ReadyFlag = 0;

    void FormCreate(TObject* Sender);
    void splashTimerExpire(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    // The entry routine's side, after it has created the forms.
    void HandOver();

private:
    // The closing event: the first one only records itself.
    void Ready();
};
