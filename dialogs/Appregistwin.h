// The list of the external programs that the Tool menu starts: up to eight
// entries shown by title, added, edited, deleted and reordered here. The
// window works on copies; closing it, however it is closed, stores the
// listed entries packed into the settings record in list order.
#pragma once

#include <memory>

#include "Appcfg.h"
#include "Forms.h"
#include "StdCtrls.h"

// A copy of one program entry, attached to its list item.
struct ElementData {
    EXT_APP_DATA Entry{};
};

class TFmAppRegistWin : public TForm {
public:
    explicit TFmAppRegistWin(TComponent* owner);
    ~TFmAppRegistWin() override;

    TLabel* LabelTitle;
    TListBox* AppListView;
    TButton* CtlBtnAdd;
    TButton* CtlBtnDelete;
    TButton* CtlBtnEdit;
    TButton* CtlBtnUp;
    TButton* CtlBtnDown;
    TButton* CtlBtnClose;

    void LoadList();
    void UpdateListButtons();
    // Edits one entry in the entry dialog; true when it ended with OK.
    virtual bool EditEntry(EXT_APP_DATA& entry);
    // Writes the listed entries into the settings record.
    void StoreList();

    // --- handlers ---
    void CtlBtnAddClick(TObject* Sender);
    void CtlBtnEditClick(TObject* Sender);
    void CtlBtnDeleteClick(TObject* Sender);
    void CtlBtnUpClick(TObject* Sender) { MoveSelected(-1); }
    void CtlBtnDownClick(TObject* Sender) { MoveSelected(+1); }
    void AppListViewClick(TObject*) { UpdateListButtons(); }
    void AppListViewDblClick(TObject* Sender) { CtlBtnEditClick(Sender); }
    void AppListViewKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void FormClose(TObject* Sender, TCloseAction& Action);

    static constexpr int kMaxEntries = 8;

private:
    ElementData* Element(int index) const;
    void MoveSelected(int step);
};
