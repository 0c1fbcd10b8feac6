// The choice of the pattern memory a pattern export or import file holds:
// one of the 32 pattern memories, or all of them. The export and import
// dialogs (Ptnexportwin, Ptnimportwin) differ only in their heading; each
// only returns the choice, and the main window then asks for the file.
#pragma once

#include "ComCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

class TFmPtnChoiceWin : public TForm {
public:
    static constexpr int kAllPatterns = 32;

    TStaticText* LabelTitle;
    TCheckBox* AllSelectCheckBox;
    TLabel* LabelChkBox;
    TLabel* LabelList;
    TListView* PtnListView;
    TButton* CtlOKbtn;
    TButton* CtlCANCELBtn;

    // Fills the list, nothing checked, OK disabled (the form's OnCreate).
    void FormCreate(TObject* Sender);
    // The choice as the boxes stand: 0..31 one pattern memory, 32 all of
    // them, -1 none (OK is enabled exactly when there is one).
    int GetSelectedPattern();
    void selectChanged(TObject* Sender, TListItem* Item, TItemChange Change);
    void selectAll(TObject* Sender);
    void CtlOKbtnClick(TObject* Sender);

protected:
    // `titleId`: the heading's text.
    TFmPtnChoiceWin(TComponent* owner, int titleId, const char* name);

private:
    int selected_ = -1;
};
