/*
 * Creates the controls that dialog constructors share and returns them for further setup. The form
 * is both owner and parent of what is made here, so it frees the controls and callers must not
 * delete them.
 */
#include "Dialogparts.h"

#include "Hvcommon.h"

TButton* MakeDialogButton(TForm* form, const char* name, int textId, const TRect& bounds) {
    TButton* b = new TButton(form);
    b->Name = name;
    b->SetParent(form);
    b->SetBoundsRect(bounds);
    if (textId) b->SetCaption(LoadResStr(textId));
    b->SetTabStop(true);
    return b;
}

TLabel* MakeDialogLabel(TForm* form, const char* name, int textId, const TRect& bounds) {
    TLabel* l = new TLabel(form);
    l->Name = name;
    l->SetParent(form);
    // Auto-sizing goes off before the bounds and the caption are set; otherwise the label would
    // shrink or grow to its text and lose the given size.
    l->SetAutoSize(false);
    l->SetBoundsRect(bounds);
    if (textId) l->SetCaption(LoadResStr(textId));
    return l;
}

TStringGrid* MakeRegistGrid(TForm* form, const TRect& bounds, int columns) {
    auto* g = new TStringGrid(form);
    g->Name = "CtlGridMixer";
    g->SetParent(form);
    g->SetBoundsRect(bounds);
    g->SetColCount(columns);
    g->SetRowCount(2);
    g->SetFixedCols(0);
    g->SetFixedRows(1);
    g->SetDefaultRowHeight(22);
    g->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect});
    g->SetScrollBars(ssVertical);
    g->SetTabStop(true);
    return g;
}

void ShowTextBox(int textId, TMsgDlgType type) { MessageDlg(LoadResStr(textId), type, TMsgDlgButtons() << mbOK, 0); }
