// The passwords of the eight remote operation units: per registration
// number the unit's current password and, for a unit that is connected and
// authenticated, a new one with its re-entry. The dialog only checks the
// texts; its owner stores them, enciphered, and sends them.
#pragma once

#include "Forms.h"
#include "StdCtrls.h"

// What the dialog asks of its owner: the current (deciphered) password of
// the listed unit with a registration number, false when none is listed.
class IUnitPasswordOwner {
public:
    virtual ~IUnitPasswordOwner() = default;
    virtual bool GetUnitPassword(int number, UnicodeString& password) const = 0;
};

class TFmConfigUnitPasswdWin : public TForm {
public:
    explicit TFmConfigUnitPasswdWin(TComponent* owner);

    TLabel* LabelRegNo;
    TLabel* LabelOldPasswd;
    TLabel* LabelNewPasswd;
    TLabel* LabelRePasswd;
    TLabel* LabelNo[8];
    // Index n - 1 for registration number n.
    TEdit* EditOldPass[8];
    TEdit* EditNewPass[8];
    TEdit* EditRePass[8];
    TButton* CtlBtnOK;
    TButton* CtlBtnCancel;

    // Enables the rows by the units' states in the unit-state record.
    void InitUnitRows();
    bool IsChanged() const { return changed_; }
    // The trimmed texts of row n (1 to 8).
    UnicodeString GetUnitOldPasswd(int n) const;
    UnicodeString GetUnitNewPasswd(int n) const;

    void CtlEditPWDChange(TObject* Sender);
    void CtlBtnOKClick(TObject* Sender);

private:
    bool OwnerPassword(int n, UnicodeString& password) const;
    bool changed_ = false;
};
