// The password entry dialog: the mixer's login password, a first password
// (the mixer's or the version-up screen's) with its re-entry, or a changed
// password with the current one. One instance lives from start-up to exit;
// each use is UpdateShow, optionally SetTitle, ShowModal, then the getters.
// The dialog only collects and checks text: comparing, hashing, enciphering
// and sending are the caller's.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

// The password rule: 8 to 16 characters, each one byte in the system's
// 8-bit code page (and exactly that character there), no space, and at least
// three of upper case, lower case, digits and other characters.
bool CheckPasswordRule(const UnicodeString& text);

class TFmAppPasswdInputWin : public TForm {
public:
    explicit TFmAppPasswdInputWin(TComponent* owner);
    ~TFmAppPasswdInputWin() override;

    TLabel* LabelTitle;
    TLabel* LabelOldPasswd;
    TLabel* LabelPasswd;
    TLabel* LabelRePasswd;
    // Their own labels are empty: the labels above carry the captions.
    TLabeledEdit* EditOldPasswd;
    TLabeledEdit* EditPasswd;
    TLabeledEdit* EditRePasswd;
    TButton* CtlBtnOK;
    TButton* CtlBtnCancel;

    // 0 enter the password, 1 set a first one (new and re-entry), 2 change
    // the mixer's and 3 the version-up screen's (current, new, re-entry).
    void UpdateShow(unsigned char mode);
    void SetTitle(const UnicodeString& text) { LabelTitle->SetCaption(text); }
    // The trimmed texts of the new (or entered) and of the current password.
    UnicodeString GetPasswd() const { return EditPasswd->Text().Trim(); }
    UnicodeString GetOldPasswd() const { return EditOldPasswd->Text().Trim(); }
    unsigned char Mode() const { return mode_; }

    void FormShow(TObject* Sender);
    void CtlBtnOKClick(TObject* Sender);

    // Where the edits start: 100 with the short captions, 200 with the long ones.
    static constexpr int kShortLeft = 100;
    static constexpr int kLongLeft = 200;

private:
    void PlaceRow(TLabel* label, TCustomEdit* edit, int left);
    unsigned char mode_ = 0;
};

extern TFmAppPasswdInputWin* FmAppPasswdInputWin;
