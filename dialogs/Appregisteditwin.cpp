/*
 * Edits one program entry through a pointer the caller hands to SetEntry. The entry's fixed-size
 * byte fields are turned into texts for the edits, and a copy of those texts is kept so that every
 * change can be compared with the opened state to enable OK. The OK handler checks title, program
 * and folder in that order, and only then does StoreEntry convert the texts back into the fields.
 * Cancel never reaches StoreEntry, so it leaves the caller's entry as it was.
 */
#include "Appregisteditwin.h"

#include <algorithm>
#include <cstring>

#include "Dialogfolder.h"
#include "Dialogparts.h"
#include "Dialogstyle.h"
#include "Hvcommon.h"
#include "SysUtils.h"

namespace {

constexpr int kEditLeft = 110;
constexpr int kEditWidth = 330;

void Warn(int textId) { MessageDlg(LoadResStr(textId), mtWarning, TMsgDlgButtons() << mbOK, 0); }

// The characters no path may hold on this system: the zero character and
// the other control characters, which no file name the operator can pick
// carries.
bool HasControlCharacter(const UnicodeString& text) {
    for (int i = 1; i <= text.Length(); ++i)
        if (text[i] < 0x20) return true;
    return false;
}

// The whole text is selected so that typing replaces the refused entry.
void Refocus(TEdit* edit) {
    if (edit->CanFocus()) edit->SetFocus();
    edit->SelectAll();
}

}  // namespace

// strnlen stops at the field's end, so a field filled to its last byte, with no zero in it, is
// still read within its bounds.
UnicodeString EntryText(const char* field, size_t size) {
    return UnicodeString(AnsiString(field, static_cast<int>(strnlen(field, size))));
}

// Clearing the whole field first leaves no rest of a longer old text behind a shorter new one. The
// cut is counted in bytes after the conversion, not in characters.
void PutEntryText(char* field, size_t size, const UnicodeString& text) {
    std::memset(field, 0, size);
    const AnsiString bytes(text);
    std::memcpy(field, bytes.c_str(), std::min(size, static_cast<size_t>(bytes.Length())));
}

TFmAppRegistEditWin::TFmAppRegistEditWin(TComponent* owner) : TForm(owner) {
    Name = "FmAppRegistEditWin";
    SetBorderStyle(bsDialog);
    StyleDialog(*this, {.fontPixels = 13});
    SetClientWidth(460);
    SetClientHeight(200);
    SetCaption(LoadResStr(3200));

    auto row = [this](const char* labelName, int textId, const char* editName, int top, int maxLength, TLabel*& label,
                      TEdit*& edit) {
        label = MakeDialogLabel(this, labelName, textId, Bounds(12, top + 3, 96, 17));
        edit = new TEdit(this);
        edit->Name = editName;
        edit->SetParent(this);
        edit->SetBounds(kEditLeft, top, kEditWidth, 22);
        edit->SetMaxLength(maxLength);
        edit->SetTabStop(true);
    };
    row("LabelTitle", 3202, "EditTitle", 14, 127, LabelTitle, EditTitle);
    row("LabelProgram", 3203, "EditProgram", 46, 255, LabelProgram, EditProgram);
    row("LabelWork", 3204, "EditWork", 78, 255, LabelWork, EditWork);
    row("LabelArgument", 3205, "EditArgument", 110, 255, LabelArgument, EditArgument);
    // The program row gives up 90 pixels for the open button: the edit ends at 350, the button
    // runs from 356 to 440, and 440 is also the right edge of the other edits.
    EditProgram->SetWidth(kEditWidth - 90);
    CtlBtnOpen = MakeDialogButton(this, "CtlBtnOpen", 3216, Bounds(kEditLeft + kEditWidth - 84, 44, 84, 26));

    CtlBtnOK = MakeDialogButton(this, "CtlBtnOK", 3217, Bounds(266, 160, 84, 27));
    CtlBtnOK->SetDefault(true);
    // Nothing has been changed yet, so OK starts disabled; UpdateOkButton takes over from here.
    CtlBtnOK->SetEnabled(false);
    CtlBtnCancel = MakeDialogButton(this, "CtlBtnCancel", 3218, Bounds(356, 160, 84, 27));
    CtlBtnCancel->SetCancel(true);
    CtlBtnCancel->SetModalResult(mrCancel);

    OpenDialog = new TOpenDialog(this);
    OpenDialog->Filter = "プログラム (*.exe)|*.exe|すべてのファイル (*.*)|*.*";

    EditTitle->OnChange = [this](TObject* s) { EditTitleChange(s); };
    EditProgram->OnChange = [this](TObject* s) { EditProgramChange(s); };
    EditWork->OnChange = [this](TObject* s) { EditWorkChange(s); };
    EditArgument->OnChange = [this](TObject* s) { EditArgumentChange(s); };
    CtlBtnOpen->OnClick = [this](TObject* s) { CtlBtnOpenClick(s); };
    CtlBtnOK->OnClick = [this](TObject* s) { CtlBtnOKClick(s); };
}

void TFmAppRegistEditWin::SetEntry(int left, int top, EXT_APP_DATA* entry) {
    SetBounds(left, top, Width(), Height());
    // Only the pointer is kept, and StoreEntry writes through it later.
    entry_ = entry;
    // All four opened texts are taken before any edit is filled, because filling an edit can run
    // its change handler, which compares against the whole array.
    opened_[0] = EntryText(entry->Title, sizeof entry->Title);
    opened_[1] = EntryText(entry->App, sizeof entry->App);
    opened_[2] = EntryText(entry->Dir, sizeof entry->Dir);
    opened_[3] = EntryText(entry->Args, sizeof entry->Args);
    EditTitle->SetText(opened_[0]);
    EditProgram->SetText(opened_[1]);
    EditWork->SetText(opened_[2]);
    EditArgument->SetText(opened_[3]);
    UpdateOkButton();
}

// OK needs a title and at least one text that differs from the opened one. Typing a change and
// then undoing it by hand disables OK again.
void TFmAppRegistEditWin::UpdateOkButton() {
    const UnicodeString now[4] = {EditTitle->GetText(), EditProgram->GetText(), EditWork->GetText(),
                                  EditArgument->GetText()};
    bool differs = false;
    for (int i = 0; i < 4; ++i) differs = differs || now[i] != opened_[i];
    CtlBtnOK->SetEnabled(!now[0].IsEmpty() && differs);
}

// The tests go from the form of the path to the disk, and the first failure gives the only
// warning. "C:\Tools\" has no file name and gets 7122; "tool.exe" has no folder and gets 7123,
// even if such a file could be found from the current directory.
bool TFmAppRegistEditWin::CheckProgramPath(const UnicodeString& path) {
    if (path.IsEmpty()) return Warn(7121), false;
    const UnicodeString name = ExtractFileName(path);
    const UnicodeString folder = ExtractFilePath(path);
    if (name.IsEmpty()) return Warn(7122), false;
    if (folder.IsEmpty()) return Warn(7123), false;
    if (HasControlCharacter(folder) || HasControlCharacter(name)) return Warn(7124), false;
    if (!FileExists(path)) return Warn(7125), false;
    return true;
}

bool TFmAppRegistEditWin::CheckWorkFolder(const UnicodeString& path) {
    // The working folder is optional, so an empty text passes without a warning.
    if (path.IsEmpty()) return true;
    if (HasControlCharacter(path)) return Warn(7126), false;
    if (!DirectoryExists(path)) return Warn(7127), false;
    return true;
}

void TFmAppRegistEditWin::CtlBtnOpenClick(TObject*) {
    if (!ExecuteFileDialog(*OpenDialog, "exe")) return;
    // A picked file goes into the edit only when it passes the same check that OK makes; a refused
    // one leaves the edit's old text.
    if (CheckProgramPath(OpenDialog->FileName)) EditProgram->SetText(OpenDialog->FileName);
}

void TFmAppRegistEditWin::CtlBtnOKClick(TObject*) {
    if (EditTitle->GetText().IsEmpty()) {
        Warn(7120);
        Refocus(EditTitle);
        return;
    }
    // The paths are checked again here because they can be typed without the open button. A
    // refusal returns to the edit concerned and nothing is stored.
    if (!CheckProgramPath(EditProgram->GetText())) return Refocus(EditProgram);
    if (!CheckWorkFolder(EditWork->GetText())) return Refocus(EditWork);
    StoreEntry();
    SetModalResult(mrOk);
}

void TFmAppRegistEditWin::StoreEntry() {
    // Without a SetEntry call there is no entry to write to.
    if (!entry_) return;
    PutEntryText(entry_->Title, sizeof entry_->Title, EditTitle->GetText());
    PutEntryText(entry_->App, sizeof entry_->App, EditProgram->GetText());
    PutEntryText(entry_->Dir, sizeof entry_->Dir, EditWork->GetText());
    PutEntryText(entry_->Args, sizeof entry_->Args, EditArgument->GetText());
}
