/*
 * Keeps the active channel and its strip index in step, and moves the highlight between strips
 * when the channel changes.
 */
#include "Oldstripview.h"

TOldStripView::TOldStripView(TComponent* owner, int width, int height, const char* traceName)
    : TStripView(owner, width, height, traceName) {}

TOldStripView::~TOldStripView() = default;

void TOldStripView::SetCurData(const GST_CMN_CURRENT_DATA_FMT* cd, int ch) {
    CurData = cd;
    SetActChField(ch);
    ActCmpNum = StripIndexOf(ch);
}

void TOldStripView::SetActChNum(int ch) {
    ExitMouseDrag();
    if (ch == ActChNum()) {
        DrawModule(ActCmpNum, true);
        return;
    }
    ExitEdit();
    // Needs the old index, so it runs before ActCmpNum is replaced below.
    DrawChangeActiveToBack(ActCmpNum);
    SetActChField(ch);
    ActCmpNum = StripIndexOf(ch);
    DrawChangeBackToActive(ActCmpNum);
}
