/*
 * Builds a password dialog that serves four modes and, on OK, checks what was typed before it lets
 * the modal show end. UpdateShow stores the mode and lays the rows out for it; FormShow and
 * CtlBtnOKClick later read that same mode to choose the focused edit and the checks.
 * CheckPasswordRule stands apart from the form and works on text alone. The texts remain in the
 * edits after the show, which is where the getters find them, and UpdateShow clears the edits it
 * is about to show.
 */
#include "Apppasswdinputwin.h"

#include "Consolecolor.h"
#include "Dialogparts.h"
#include "Dialogs.h"
#include "Dialogstyle.h"
#include "Hvcommon.h"

TFmAppPasswdInputWin* FmAppPasswdInputWin = nullptr;

namespace {

constexpr int kEditWidth = 240;
constexpr int kOldTop = 62;
constexpr int kNewTop = 98;
constexpr int kReTop = 134;

TLabel* MakeLabel(TForm* form, const char* name) {
    TLabel* l = new TLabel(form);
    l->Name = name;
    l->SetParent(form);
    l->SetAutoSize(false);
    l->SetTransparent(true);
    l->Font()->SetColor(clSilver);
    return l;
}

TLabeledEdit* MakeEdit(TForm* form, const char* name, int top) {
    auto* e = new TLabeledEdit(form);
    e->Name = name;
    e->SetParent(form);
    e->SetBounds(TFmAppPasswdInputWin::kShortLeft, top, kEditWidth, 22);
    e->SetColor(clBlack);
    e->Font()->SetColor(clSilver);
    e->SetPasswordChar(u'*');
    // Zero means no limit here, so a text that is too long can be typed; for modes 1 to 3 it is
    // refused at OK.
    e->SetMaxLength(0);
    e->SetTabStop(true);
    e->EditLabel()->SetCaption("");  // the separate labels carry the captions
    return e;
}

}  // namespace

// "Passw0rd" passes: 8 characters, and upper case, lower case and digit make three kinds.
// "password1" is long enough but has only two kinds and fails.
bool CheckPasswordRule(const UnicodeString& text) {
    const int n = text.Length();
    if (n < 8 || n > 16) return false;
    const AnsiString bytes(text);
    // One byte per character, and the character itself: one the code page
    // lacks would turn into '?' and silently become another password.
    if (bytes.Length() != n || UnicodeString(bytes) != text) return false;
    bool upper = false, lower = false, digit = false, other = false;
    for (const char ch : bytes.bytes()) {
        // The cast makes bytes from 0x80 up compare as 128 to 255 even where char is signed; they
        // match no letter or digit range and count as other.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == 0x20) return false;
        if (c >= 'A' && c <= 'Z') upper = true;
        else if (c >= 'a' && c <= 'z') lower = true;
        else if (c >= '0' && c <= '9') digit = true;
        else other = true;
    }
    // Each flag adds 0 or 1, so the sum is the number of kinds found, however often each kind
    // occurs.
    return upper + lower + digit + other >= 3;
}

TFmAppPasswdInputWin::TFmAppPasswdInputWin(TComponent* owner) : TForm(owner) {
    Name = "FmAppPasswdInputWin";
    SetBorderStyle(bsNone);
    SetClientWidth(485);
    SetClientHeight(214);
    StyleDialog(*this, {.fontPixels = 13, .face = kConsoleColor, .fromOwner = TPoint(600, 280)});

    LabelTitle = MakeLabel(this, "LabelTitle");
    LabelTitle->SetAlignment(taCenter);
    // The title spans the client area, so the client width must be set before this line.
    LabelTitle->SetBounds(0, 20, ClientWidth(), 20);
    LabelTitle->Font()->SetHeight(-15);
    LabelOldPasswd = MakeLabel(this, "LabelOldPasswd");
    LabelPasswd = MakeLabel(this, "LabelPasswd");
    LabelRePasswd = MakeLabel(this, "LabelRePasswd");
    EditOldPasswd = MakeEdit(this, "EditOldPasswd", kOldTop);
    EditPasswd = MakeEdit(this, "EditPasswd", kNewTop);
    EditRePasswd = MakeEdit(this, "EditRePasswd", kReTop);
    PlaceRow(LabelOldPasswd, EditOldPasswd, kShortLeft);
    PlaceRow(LabelPasswd, EditPasswd, kShortLeft);
    PlaceRow(LabelRePasswd, EditRePasswd, kShortLeft);

    // OK has no modal result of its own: its handler sets one only after the checks pass. Cancel
    // carries one and closes without any check.
    CtlBtnOK = MakeDialogButton(this, "CtlBtnOK", 5000, Bounds(138, 172, 96, 28));
    CtlBtnOK->SetDefault(true);
    CtlBtnCancel = MakeDialogButton(this, "CtlBtnCancel", 5001, Bounds(250, 172, 96, 28));
    CtlBtnCancel->SetCancel(true);
    CtlBtnCancel->SetModalResult(mrCancel);

    LabelTitle->SetCaption(LoadResStr(4502));
    LabelRePasswd->SetCaption(LoadResStr(4503));

    CtlBtnOK->OnClick = [this](TObject* s) { CtlBtnOKClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    // The first instance becomes the global one. A further instance leaves the pointer alone, and
    // the destructor clears it only for the instance it points to.
    if (!FmAppPasswdInputWin) FmAppPasswdInputWin = this;
}

TFmAppPasswdInputWin::~TFmAppPasswdInputWin() {
    if (FmAppPasswdInputWin == this) FmAppPasswdInputWin = nullptr;
}

// Puts the edit at left and ends its right-justified label 10 pixels before it: with left 100 the
// label runs from 8 to 90, with 200 from 8 to 190. The label's top follows the edit's, so the edit
// must already have its vertical place.
void TFmAppPasswdInputWin::PlaceRow(TLabel* label, TCustomEdit* edit, int left) {
    edit->SetLeft(left);
    label->SetAlignment(taRightJustify);
    label->SetBounds(8, edit->Top() + 3, left - 18, 17);
}

void TFmAppPasswdInputWin::UpdateShow(unsigned char mode) {
    // Only a maximized owner moves the dialog; otherwise it stays where it was. The halves are
    // integer divisions: an owner 1920 wide and a dialog 485 wide give 960 - 242 = 718.
    if (auto* main = dynamic_cast<TCustomForm*>(Owner()); main && main->WindowState() == wsMaximized)
        SetBounds(main->Width() / 2 - Width() / 2, main->Height() / 2 - Height() / 2, Width(), Height());
    mode_ = mode;
    auto showRow = [](TLabel* label, TCustomEdit* edit, bool shown) {
        label->SetVisible(shown);
        edit->SetVisible(shown);
    };
    // Each known mode loads its captions anew, because the previous use may have had another mode
    // or a title from SetTitle; a caller's own title therefore has to be set after this call. An
    // unknown mode is stored but leaves captions and rows as they were.
    switch (mode) {
        case 0:
            LabelTitle->SetCaption(LoadResStr(4502));
            LabelPasswd->SetCaption(LoadResStr(4510));
            showRow(LabelOldPasswd, EditOldPasswd, false);
            showRow(LabelRePasswd, EditRePasswd, false);
            PlaceRow(LabelPasswd, EditPasswd, kShortLeft);
            EditPasswd->Clear();
            break;
        case 1:
            LabelTitle->SetCaption(LoadResStr(4501));
            LabelPasswd->SetCaption(LoadResStr(4510));
            LabelRePasswd->SetCaption(LoadResStr(4503));
            showRow(LabelOldPasswd, EditOldPasswd, false);
            showRow(LabelRePasswd, EditRePasswd, true);
            PlaceRow(LabelPasswd, EditPasswd, kShortLeft);
            PlaceRow(LabelRePasswd, EditRePasswd, kShortLeft);
            EditPasswd->Clear();
            EditRePasswd->Clear();
            break;
        case 2:
        case 3:
            LabelTitle->SetCaption(LoadResStr(4504));
            LabelOldPasswd->SetCaption(LoadResStr(4505));
            LabelPasswd->SetCaption(LoadResStr(4506));
            LabelRePasswd->SetCaption(LoadResStr(4507));
            showRow(LabelOldPasswd, EditOldPasswd, true);
            showRow(LabelRePasswd, EditRePasswd, true);
            PlaceRow(LabelOldPasswd, EditOldPasswd, kLongLeft);
            PlaceRow(LabelPasswd, EditPasswd, kLongLeft);
            PlaceRow(LabelRePasswd, EditRePasswd, kLongLeft);
            EditOldPasswd->Clear();
            EditPasswd->Clear();
            EditRePasswd->Clear();
            break;
        default: break;
    }
}

// The edit for the current password is visible only in modes 2 and 3, so the other modes start in
// the edit below it.
void TFmAppPasswdInputWin::FormShow(TObject*) {
    // The form focuses its active control once it is on screen.
    SetActiveControl(mode_ == 2 || mode_ == 3 ? EditOldPasswd : EditPasswd);
}

// Each refusal returns before the modal result is set, so the dialog stays open with its texts for
// another try. Mode 0 asks only for a text that is not empty, since the password rule concerns new
// passwords.
void TFmAppPasswdInputWin::CtlBtnOKClick(TObject*) {
    auto refuse = [](int id) { MessageDlg(LoadResStr(id), mtWarning, TMsgDlgButtons() << mbOK, 0); };
    const UnicodeString next = GetPasswd();
    if (next.IsEmpty()) return refuse(7171);
    if (mode_ == 2 || mode_ == 3) {
        // The current password: "0" is no password; an empty one could only
        // fail the caller's comparison.
        const UnicodeString current = GetOldPasswd();
        if (mode_ == 2 && current == UnicodeString("0")) return refuse(7170);
        if (current.IsEmpty()) return refuse(7171);
    }
    if (mode_ >= 1 && mode_ <= 3) {
        if (!CheckPasswordRule(next)) return refuse(7170);
        // Both sides are trimmed, so blanks around either entry do not count as a difference.
        if (EditRePasswd->Text().Trim() != next) return refuse(7172);
    }
    SetModalResult(mrOk);
}
