// The pattern memory recall dialog of the Pattern menu: the operator picks
// one of the 32 pattern memories and recalls it into the current data
// (online the mixer recalls it, and its data comes back through the
// synchronisation). A successful recall closes the dialog; a refused one
// warns and leaves it open.
#pragma once

#include "Ptnlistwin.h"

class TFmPtnReadWin : public TFmPtnListWin {
public:
    // Make it with NewForm (its OnCreate fills the list).
    explicit TFmPtnReadWin(TComponent* owner);

    TStaticText* ViewTxtName;
    TButton* CtlBtnRead;

    void CtlBtnReadClick(TObject* Sender);

protected:
    void ShowRow(int row) override;
};
