// The library frame: the 16 entries of the EQ library ("EQUALIZER LIBRARY")
// or of the dynamics library ("DYNAMICS LIBRARY") of the data image, one of
// which the operator picks and names, with the Read, Write and Clear buttons
// for it. The frame only lists and offers: its owner binds the buttons and
// carries the commands out, then refreshes the list (SetCh(-1)).
#pragma once

#include "Colorfocusbtn.h"
#include "Grids.h"
#include "Slideframe.h"

class TFmLibraryPnl : public TSlideFrame {
public:
    explicit TFmLibraryPnl(TComponent* owner);

    TPanel* Panel1;
    TStaticText* ViewTitle;
    TStringGrid* CtlGridLib;
    TLabel* LabelNo;
    TLabel* LabelName;
    TStaticText* ViewTxtNo;
    TEdit* CtlEditName;
    TColorFocusBtn* CfBtnClear;
    TLabel* LabelSeparator;
    TColorFocusBtn* CfBtnRead;
    TColorFocusBtn* CfBtnWrite;

    // The console channel the list is for (the EQ library's Read button).
    int CurCh = 0;
    // 1 the EQ library, 2 the dynamics library.
    int LibKind = 0;
    // 3 the HV470's library areas and channels 0-85, anything else the older
    // family's areas and channels 0-76.
    BYTE SimpleMode = 1;

    // Placed and hidden at height 0 with the list of library `kind` (1 EQ,
    // 2 dynamics; another kind leaves the names and the title empty) for
    // channel `ch`, entry 1 picked.
    void Attach(TWinControl* parent, int left, int top, int kind, int ch);
    void AttachLibrary(TWinControl* parent, int left, int top, int kind, int ch) override {
        Attach(parent, left, top, kind, ch);
    }
    // Takes `ch` when it is a channel of the family (keeps the last one
    // otherwise, so -1 only refreshes), then reads the names again.
    void SetCh(int ch) override;
    // The picked entry 0..15; -1 when no entry row is picked.
    int GetSelectedNo() const;
    // The name as the operator typed it.
    UnicodeString GetEditName() const;
    void SetSimpleMode(int mode) override { SimpleMode = static_cast<BYTE>(mode); }

    void RefreshList();
    void UpdateReadButton(int entry);
    void CtlGridLibDrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
    void CtlGridLibSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);

protected:
    // The grid is shown anew once the frame is open, so that it paints whole.
    void SlideOpened() override;
};
