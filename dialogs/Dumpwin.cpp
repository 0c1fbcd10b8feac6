/*
 * Builds a small window with a dialog border and no controls.
 */
#include "Dumpwin.h"

TFmDumpWin::TFmDumpWin(TComponent* owner) : TForm(owner) {
    Name = "FmDumpWin";
    SetWidth(428);
    SetHeight(292);
    SetCaption("FmDumpWin");
    SetBorderStyle(bsDialog);
}
