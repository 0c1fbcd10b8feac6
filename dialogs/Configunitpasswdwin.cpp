/*
 * Takes passwords for eight units, one row each with the old password, the new one and its repeat.
 * InitUnitRows opens or greys the edits by each unit's authentication state; the constructor does
 * not call it. The OK handler then reads those enabled flags to decide which checks a row gets, so
 * the flags are part of the logic and not just appearance. The entries stay in the edits, from
 * which the two getters read them.
 */
#include "Configunitpasswdwin.h"

#include "Apppasswdinputwin.h"
#include "Dialogparts.h"
#include "Dialogs.h"
#include "Dialogstyle.h"
#include "Getdata.h"
#include "Hvcommon.h"

namespace {

constexpr int kRowTop = 40;
constexpr int kRowPitch = 30;
constexpr int kOldLeft = 80;
constexpr int kEditWidth = 150;
constexpr int kColumnPitch = 166;

void SetRowEdit(TEdit* edit, bool enabled) {
    edit->SetEnabled(enabled);
    edit->SetColor(enabled ? clWindow : clGray);
}

// A character outside plain ASCII (a UTF-16 unit above 128).
bool HasWideCharacter(const UnicodeString& text) {
    for (int i = 1; i <= text.Length(); ++i)
        if (text[i] > 128) return true;
    return false;
}

}  // namespace

TFmConfigUnitPasswdWin::TFmConfigUnitPasswdWin(TComponent* owner) : TForm(owner) {
    Name = "FmConfigUnitPasswdWin";
    SetBorderStyle(bsDialog);
    StyleDialog(*this, {.fontPixels = 13});
    SetClientWidth(kOldLeft + 3 * kColumnPitch);
    SetClientHeight(kRowTop + 8 * kRowPitch + 50);
    SetCaption(LoadResStr(3428));

    LabelRegNo = MakeDialogLabel(this, "LabelRegNo", 3403, Bounds(10, 14, 66, 17));
    LabelOldPasswd = MakeDialogLabel(this, "LabelOldPasswd", 4505, Bounds(kOldLeft, 14, kEditWidth, 17));
    LabelNewPasswd = MakeDialogLabel(this, "LabelNewPasswd", 4506, Bounds(kOldLeft + kColumnPitch, 14, kEditWidth, 17));
    LabelRePasswd =
        MakeDialogLabel(this, "LabelRePasswd", 4507, Bounds(kOldLeft + 2 * kColumnPitch, 14, kEditWidth + 14, 17));
    // Makes the edit of row n (from 1) in a column (from 0): n = 3 in column 1 lands at left 80 +
    // 166 = 246 and top 40 + 2 * 30 = 100.
    auto edit = [this](const char* prefix, int n, int column) {
        auto* e = new TEdit(this);
        e->Name = UnicodeString().sprintf("%s%d", prefix, n);
        e->SetParent(this);
        e->SetBounds(kOldLeft + column * kColumnPitch, kRowTop + (n - 1) * kRowPitch, kEditWidth, 22);
        e->SetMaxLength(16);
        e->SetPasswordChar(u'\u25CF');
        // The input method is off for typing; wide characters that arrive by pasting are caught in
        // CtlEditPWDChange.
        e->SetImeMode(imDisable);
        e->SetTabStop(true);
        e->OnChange = [this](TObject* s) { CtlEditPWDChange(s); };
        return e;
    };
    for (int n = 1; n <= 8; ++n) {
        LabelNo[n - 1] = MakeDialogLabel(this, "", 0, Bounds(30, kRowTop + (n - 1) * kRowPitch + 3, 30, 17));
        LabelNo[n - 1]->Name = UnicodeString().sprintf("LabelNo%d", n);
        LabelNo[n - 1]->SetCaption(UnicodeString(n));
        EditOldPass[n - 1] = edit("EditOldPass", n, 0);
        EditNewPass[n - 1] = edit("EditNewPass", n, 1);
        EditRePass[n - 1] = edit("EditRePass", n, 2);
    }
    const int buttonTop = kRowTop + 8 * kRowPitch + 10;
    CtlBtnOK = MakeDialogButton(this, "CtlBtnOK", 4508, Bounds(ClientWidth() - 190, buttonTop, 84, 27));
    CtlBtnOK->SetDefault(true);
    CtlBtnCancel = MakeDialogButton(this, "CtlBtnCancel", 4509, Bounds(ClientWidth() - 98, buttonTop, 84, 27));
    CtlBtnCancel->SetCancel(true);
    CtlBtnCancel->SetModalResult(mrCancel);
    CtlBtnOK->OnClick = [this](TObject* s) { CtlBtnOKClick(s); };
}

bool TFmConfigUnitPasswdWin::OwnerPassword(int n, UnicodeString& password) const {
    // Cleared first, so the caller gets an empty text when the owner is missing or does not
    // implement IUnitPasswordOwner.
    password = UnicodeString();
    const auto* owner = dynamic_cast<const IUnitPasswordOwner*>(Owner());
    return owner && owner->GetUnitPassword(n, password);
}

// State 0 opens all three edits, so the password can be changed; states 1 and 3 open only the old
// one. Any state outside 0 to 3 leaves the row as it was. Texts already typed are not cleared.
void TFmConfigUnitPasswdWin::InitUnitRows() {
    const FADER_UNIT_STATE& states = GetMeterDataHv470()->FaderUnitState;
    for (int n = 1; n <= 8; ++n) {
        const int i = n - 1;
        switch (states.Unit[i].AuthState) {
            case 0:
                SetRowEdit(EditOldPass[i], true);
                SetRowEdit(EditNewPass[i], true);
                SetRowEdit(EditRePass[i], true);
                break;
            case 2: {
                UnicodeString unused;
                // Only whether the owner has a password for this unit matters here; the text
                // itself is dropped.
                SetRowEdit(EditOldPass[i], OwnerPassword(n, unused));
                SetRowEdit(EditNewPass[i], false);
                SetRowEdit(EditRePass[i], false);
                break;
            }
            case 1:
            case 3:
                SetRowEdit(EditOldPass[i], true);
                SetRowEdit(EditNewPass[i], false);
                SetRowEdit(EditRePass[i], false);
                break;
            default: break;
        }
    }
}

UnicodeString TFmConfigUnitPasswdWin::GetUnitOldPasswd(int n) const {
    return n >= 1 && n <= 8 ? EditOldPass[n - 1]->GetText().Trim() : UnicodeString();
}

UnicodeString TFmConfigUnitPasswdWin::GetUnitNewPasswd(int n) const {
    return n >= 1 && n <= 8 ? EditNewPass[n - 1]->GetText().Trim() : UnicodeString();
}

// One wide character empties the whole edit, not just that character. If setting the text raises
// the change event again, the empty text ends the recursion.
void TFmConfigUnitPasswdWin::CtlEditPWDChange(TObject* Sender) {
    auto* edit = dynamic_cast<TEdit*>(Sender);
    if (edit && HasWideCharacter(edit->GetText().Trim())) edit->SetText(UnicodeString());
}

void TFmConfigUnitPasswdWin::CtlBtnOKClick(TObject*) {
    // Returns nothing, so "return refuse(...)" shows the message and leaves the handler with the
    // dialog still open.
    auto refuse = [](int textId) { MessageDlg(LoadResStr(textId), mtWarning, TMsgDlgButtons() << mbOK, 0); };
    for (int n = 1; n <= 8; ++n) {
        const int i = n - 1;
        if (!EditOldPass[i]->Enabled()) continue;
        const UnicodeString current = EditOldPass[i]->GetText().Trim();
        // A row with only the old password open may stay empty; otherwise its text has to pass the
        // rule, and it is not compared with the stored password here.
        if (!EditNewPass[i]->Enabled()) {
            if (!current.IsEmpty() && !CheckPasswordRule(current)) return refuse(7170);
            continue;
        }
        const UnicodeString fresh = EditNewPass[i]->GetText().Trim();
        const UnicodeString again = EditRePass[i]->GetText().Trim();
        // An untouched row means no change for that unit. Once any of the three edits is filled,
        // all of them are needed.
        if (current.IsEmpty() && fresh.IsEmpty() && again.IsEmpty()) continue;
        if (current.IsEmpty()) return refuse(7171);
        for (const UnicodeString* text : {&current, &fresh, &again})
            if (!CheckPasswordRule(*text)) return refuse(7170);
        if (fresh != again) return refuse(7172);
        UnicodeString stored;
        // Without a suitable owner the stored text stays empty, and since the current entry is not
        // empty by now, the row is refused.
        OwnerPassword(n, stored);
        if (current != stored) return refuse(7176);
    }
    // Reached only after all eight rows have passed, so one bad row holds back the whole dialog.
    changed_ = true;
    SetModalResult(mrOk);
}
