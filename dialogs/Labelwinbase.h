// What the two channel label editors share: the channel kind list and the
// channel number, the picture on its black backdrop, the path of an opened
// file, the icon and background colour views, the Open, Set, Clear and
// Close buttons, and the rules of the pending edit (FSaved): a kind or
// channel change and closing ask first while an edit is not registered.
//
// Each editor says what its kinds hold (channel counts) and what a kind or
// channel change shows; the base runs the questions and keeps FPrevKindIndex
// and FPrevCh. The window reads and writes the data image on the UI thread
// only, writing inside a writing data scope.
#pragma once

#include <memory>

#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Spin.h"
#include "StdCtrls.h"

class TFmLabelWinBase : public TForm {
public:
    ~TFmLabelWinBase() override;

    TLabel* LabelDesc1;
    TLabel* LabelDesc2;
    TLabel* LabelChKind;
    TLabel* LabelChNo;
    TComboBox* CtrlCmbChKind;
    TSpinEdit* CtlSpinMtxCh;
    // The black backdrop and the picture on it.
    TLabel* Label4;
    TImage* ViewImage;
    TEdit* CtlEditFilePath;
    TLabel* LabelFontColor;
    TLabel* LabelBGColor;
    // The colours shown; the shapes over them take the mouse.
    TLabel* LabelFontColorView;
    TLabel* LabelBGColorView;
    TShape* ShapeFontColor;
    TShape* ShapeBGColor;
    TButton* CtlBtnOpen;
    TButton* CtlBtnSet;
    TButton* CtlBtnClear;
    TButton* CtlBtnClose;
    TOpenPictureDialog* OpenPictureDialog;

    // Each editor's own actions; the base binds them to the buttons and shapes.
    virtual void CtlBtnOpenClick(TObject* Sender) = 0;
    virtual void CtlBtnSetClick(TObject* Sender) = 0;
    virtual void CtlBtnClearClick(TObject* Sender) = 0;
    virtual void ShapeFontColorOnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) = 0;
    virtual void ShapeBGColorOnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) = 0;
    void CtlBtnCloseClick(TObject* Sender) { Close(); }
    // Sender null: the program applies the kind without asking.
    void CtrlCmbChKindChange(TObject* Sender);
    void CtlSpinMtxChChange(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

    // The kind chosen in the list (0 Input, 1 Bus, 2 Main L/R, 3 Matrix).
    int GetChKind() const;
    // The channel number the spin edit holds, or the kind's count + 1 when
    // its text is no number.
    int CurrentCh() const;
    // Whether the spin edit names a channel of the kind.
    bool HasValidCh() const;
    bool Saved() const { return FSaved; }

protected:
    // `descId`: the text of the second line of description (the picture's size).
    TFmLabelWinBase(TComponent* owner, int descId, int clientWidth, int clientHeight);

    // Fills the kind list and applies kind 0: the end of a constructor.
    void StartWithFirstKind();
    virtual int GetChCount(int kind) const = 0;
    // What follows an accepted kind change (the spin edit already set).
    virtual void KindChanged() = 0;
    // What follows an accepted channel change.
    virtual void ChannelChanged() = 0;

    // The start of Set and Clear: false, having emptied the spin edit, when
    // no channel is valid; false when the operator does not answer Yes.
    bool ConfirmAction(int questionId);
    static bool AskYesNo(int textId);
    static void Warn(int textId);
    static void Fail(int textId);
    // Asks for a bitmap file and loads it: null when cancelled, or, after
    // warning 7083, when the file is no picture; `path` the chosen file.
    std::unique_ptr<TBitmap> LoadPictureFile(UnicodeString& path);
    // Places and shows the picture backdrop for a picture of this size.
    void PlacePicture(int width, int height);
    bool Online() const;
    // A channel name of the current data: at most 5 bytes, up to the first zero.
    static UnicodeString ShortName(const char* slot);

    bool FSaved = true;
    int FPrevKindIndex = 0;
    int FPrevCh = 1;

private:
    bool applyingKind_ = false;
};
