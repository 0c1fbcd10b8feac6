// The entry dialog of one external program: its title, the program file,
// the working folder and the arguments. OK checks the program file and the
// folder and writes the four texts into the entry it was opened on.
#pragma once

#include "Appcfg.h"
#include "Dialogs.h"
#include "Forms.h"
#include "StdCtrls.h"

class TFmAppRegistEditWin : public TForm {
public:
    explicit TFmAppRegistEditWin(TComponent* owner);

    TLabel* LabelTitle;
    TLabel* LabelProgram;
    TLabel* LabelWork;
    TLabel* LabelArgument;
    TEdit* EditTitle;
    TEdit* EditProgram;
    TEdit* EditWork;
    TEdit* EditArgument;
    TButton* CtlBtnOK;
    TButton* CtlBtnCancel;
    TButton* CtlBtnOpen;
    TOpenDialog* OpenDialog;

    // Places the dialog and shows the entry's texts; OK writes into `entry`,
    // which must outlive the dialog's use.
    void SetEntry(int left, int top, EXT_APP_DATA* entry);

    // Each shows its refusal (warning, OK) and returns false when the text
    // fails; an empty folder passes.
    static bool CheckProgramPath(const UnicodeString& path);
    static bool CheckWorkFolder(const UnicodeString& path);

    // --- handlers ---
    void EditTitleChange(TObject*) { UpdateOkButton(); }
    void EditProgramChange(TObject*) { UpdateOkButton(); }
    void EditWorkChange(TObject*) { UpdateOkButton(); }
    void EditArgumentChange(TObject*) { UpdateOkButton(); }
    void UpdateOkButton();
    void CtlBtnOpenClick(TObject* Sender);
    void CtlBtnOKClick(TObject* Sender);
    void StoreEntry();

private:
    EXT_APP_DATA* entry_ = nullptr;
    UnicodeString opened_[4];
};

// A text of a zero-filled entry field, up to its first zero byte or the
// field's end.
UnicodeString EntryText(const char* field, size_t size);
// Writes a text into a field in the system code page, zero-filled; a text as
// long as the field or longer is cut to the field (no terminator then).
void PutEntryText(char* field, size_t size, const UnicodeString& text);
