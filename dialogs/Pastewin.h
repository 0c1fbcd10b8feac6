// The paste-with-parameters dialog of the Edit menu: which blocks of the
// channel held in the main window's channel clipboard go onto the active
// channel. Only the blocks the clipboard can paste there can be ticked; OK
// hands the choice as a block mask to the clipboard's paste.
#pragma once

#include <vector>

#include "Forms.h"
#include "StdCtrls.h"
#include "Windows.h"

class THvClipboard;

class TFmPasteWin : public TForm {
public:
    // `clipboard` (kept, not owned) and the target console channel, the
    // active channel of the main window's current view.
    TFmPasteWin(TComponent* owner, THvClipboard* clipboard, int channel);

    TStaticText* LabelTitle;
    TLabel* LabelItem;
    TCheckBox* CtlChkAll;
    TLabel* LabelAll;
    TCheckBox* CtlChkFilEq;
    TLabel* Label1;
    TCheckBox* CtlChkDyn;
    TLabel* Label2;
    // The third row: BUS Send, or on the HV180 OUTPUT Assign (both labelled by Label3).
    TCheckBox* CtlChkMixSend;
    TCheckBox* CtlChkOutputAssign;
    TLabel* Label3;
    TCheckBox* CtlChkMtxSend;
    TLabel* Label5;
    TCheckBox* CtlChkMatrixMix;
    TLabel* Label4;
    TButton* CtlBtnOK;
    TButton* CtlChkCancel;

    void CtlChkAllClick(TObject* Sender);
    void CtlChkItemClick(TObject* Sender) { UpdatePasteItems(); }
    void CtlBtnOKClick(TObject* Sender);

    // The block mask OK gives (0x4F for ALL).
    DWORD BlockMask() const;
    // The result of the paste that OK ran (-1 before).
    int PasteResult() const { return pasteResult_; }

private:
    void UpdatePasteItems();
    // The item rows the model shows, each a box with its label.
    struct TRow {
        TCheckBox* box;
        TLabel* label;
        DWORD bit;
        bool (THvClipboard::*canPaste)(int) const;
    };
    std::vector<TRow> rows_;
    THvClipboard* clipboard_;
    int channel_;
    int pasteResult_ = -1;
};
