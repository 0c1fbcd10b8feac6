// Message dialogs of the class library.
//
// MessageDlg shows a modal box on the UI thread (a nested event loop, so
// posted and sent messages keep flowing while it is open) and returns the
// modal result of the button pressed. Tests install a hook that receives the
// box instead of a person, with the exact text and buttons.
#pragma once

#include <functional>
#include <initializer_list>

#include "Classes.h"
#include "Graphics.h"
#include "System.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose
};

// A set of buttons: TMsgDlgButtons() << mbYes << mbNo.
class TMsgDlgButtons {
public:
    TMsgDlgButtons() = default;
    TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
        for (TMsgDlgBtn b : buttons) *this << b;
    }
    TMsgDlgButtons& operator<<(TMsgDlgBtn b) {
        bits_ |= 1u << b;
        return *this;
    }
    bool Contains(TMsgDlgBtn b) const { return (bits_ >> b) & 1u; }
    friend bool operator==(const TMsgDlgButtons&, const TMsgDlgButtons&) = default;

private:
    unsigned bits_ = 0;
};

// Modal results.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;
constexpr int mrClose = 8;
constexpr int mrHelp = 9;
constexpr int mrAll = 12;
constexpr int mrNoToAll = 13;
constexpr int mrYesToAll = 14;

int MessageDlg(const UnicodeString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx);
// A box as MessageDlg shows it, under the given caption.
// Looks the message boxes' icons up ahead, so that no box waits for them.
void PrepareMessageBoxIcons();
int ShowMessageBox(const UnicodeString& msg, const UnicodeString& caption, TMsgDlgType type, TMsgDlgButtons buttons);

// The language of Qt's own texts in the standard dialogs and message boxes
// (the file dialogs' "Look in:" and "File name:", the buttons' "Open",
// "Cancel", "Yes"): "ja" takes Qt's translations for Japanese from Qt's
// translations folder (on Debian, the package qt6-translations-l10n). False
// when Qt has none for it, or there is no application: Qt's English texts
// are shown, and nothing fails. An empty language puts Qt's English texts
// back. UI thread only.
bool SetStandardTextsLanguage(const UnicodeString& language);

// When a hook is installed, MessageDlg hands the box to it and returns its
// result; nothing is shown. Returns the previous hook.
using TMessageDlgHook = std::function<int(const UnicodeString& msg, TMsgDlgType type, TMsgDlgButtons buttons)>;
TMessageDlgHook SetMessageDlgHook(TMessageDlgHook hook);

// --- File dialogs -------------------------------------------------------------------------------
enum class TOpenOption {
    ofReadOnly,
    ofOverwritePrompt,
    ofHideReadOnly,
    ofNoChangeDir,
    ofShowHelp,
    ofNoValidate,
    ofAllowMultiSelect,
    ofExtensionDifferent,
    ofPathMustExist,
    ofFileMustExist,
    ofCreatePrompt,
    ofShareAware,
    ofNoReadOnlyReturn,
    ofNoTestFileCreate,
    ofNoNetworkButton,
    ofNoLongNames,
    ofOldStyleDialog,
    ofNoDereferenceLinks,
    ofEnableIncludeNotify,
    ofEnableSizing,
    ofDontAddToRecent,
    ofForceShowHidden,
};
using enum TOpenOption;
using TOpenOptions = TSet<TOpenOption>;

// What a file dialog asks, as a test hook sees it.
struct TFileDialogRequest {
    bool save = false;
    UnicodeString title;
    UnicodeString fileName;
    UnicodeString filter;
    int filterIndex = 1;
    UnicodeString initialDir;
    UnicodeString defaultExt;
    TOpenOptions options;
};

// Asks for a file to open. Filter is "description|mask|description|mask"
// (masks separated by ';'), FilterIndex counts from 1, DefaultExt (without
// its dot) is added to a chosen name that has no extension. Execute returns
// false when the operator cancels; otherwise FileName is the chosen path
// (with '/'), FilterIndex the filter in use. ofFileMustExist and
// ofPathMustExist refuse a name that does not exist; a save dialog with
// ofOverwritePrompt asks before it takes an existing file.
class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* owner) : TComponent(owner) {}
    virtual bool Execute();
    UnicodeString FileName;
    UnicodeString Filter;
    int FilterIndex = 1;
    UnicodeString InitialDir;
    UnicodeString DefaultExt;
    UnicodeString Title;
    TOpenOptions Options{ofHideReadOnly, ofEnableSizing};
    // The chosen names, with ofAllowMultiSelect.
    TStringList Files;

protected:
    virtual bool IsSave() const { return false; }
};

class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) {}

protected:
    bool IsSave() const override { return true; }
};

// An open dialog for pictures, with the bitmap filter unless another is set.
class TOpenPictureDialog : public TOpenDialog {
public:
    explicit TOpenPictureDialog(TComponent* owner) : TOpenDialog(owner) { Filter = "Bitmaps (*.bmp)|*.bmp"; }
};

// When a hook is installed, file dialogs hand their request to it instead of
// showing anything: it returns false to cancel, or true with the name the
// operator chose (and the filter, 1-based), which then goes through the same
// checks as a name chosen in the dialog. Returns the previous hook.
using TFileDialogHook =
    std::function<bool(const TFileDialogRequest& request, UnicodeString& fileName, int& filterIndex)>;
TFileDialogHook SetFileDialogHook(TFileDialogHook hook);

// Makes the application's style one that draws as the style Qt chose but
// makes each of the standard icons that file dialogs show only once (Qt's
// style reads every size of an icon from its pictures on each call, and a
// file dialog asks for a dozen as it is made). Call before the first window
// is made: a style changed later polishes every window again.
void KeepStandardIcons();
// While the program is idle after its start, makes those icons and loads
// what else the first file dialog needs (the file type database, Qt's
// dialog settings), one small step per turn of the event loop, so that the
// first opening does not wait for them. Ends by itself; UI thread only.
void PrepareFileDialogs();
// The standard icons made so far by the style KeepStandardIcons installed
// (0 without it): each is made once, at its first use or in the steps above.
int StandardIconsMade();
// Whether the steps of PrepareFileDialogs are done (or never started).
bool FileDialogsPrepared();

// --- Colour dialog -------------------------------------------------------------------------------
// Asks for a colour, starting from Color; Execute returns false on cancel
// and otherwise leaves the chosen colour in Color.
class TColorDialog : public TComponent {
public:
    explicit TColorDialog(TComponent* owner) : TComponent(owner) {}
    bool Execute();
    TColor Color = clBlack;
};

// A hook that answers colour dialogs in tests: false to cancel, or true with the colour.
using TColorDialogHook = std::function<bool(TColor initial, TColor& chosen)>;
TColorDialogHook SetColorDialogHook(TColorDialogHook hook);
