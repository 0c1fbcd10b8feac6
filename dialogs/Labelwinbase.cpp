/*
 * Builds the shared window of the two label editors and runs the rules for leaving an unregistered
 * edit. A change of kind or channel asks first while FSaved is false, then either puts the
 * previous choice back or records the new one, calls the editor's KindChanged or ChannelChanged
 * and sets FSaved. The constructor only creates controls and binds handlers, so an editor's own
 * constructor has to end with StartWithFirstKind. FPrevKindIndex and FPrevCh hold the last
 * accepted choice, which is what a refused change returns to.
 */
#include "Labelwinbase.h"

#include "Appcfg.h"
#include "Cmbitem.h"
#include "Dialogfolder.h"
#include "Dialogparts.h"
#include "Dialogstyle.h"
#include "Gdataram.h"
#include "Hvcommon.h"

namespace {

// The point PlacePicture centres on, so pictures of different sizes share one middle.
constexpr int kPictureCentreX = 334, kPictureCentreY = 88;

TLabel* MakeColorView(TForm* form, const char* name, const TRect& bounds) {
    TLabel* view = MakeDialogLabel(form, name, 0, bounds);
    view->SetTransparent(false);
    return view;
}

// A frame over a colour view that takes its presses.
TShape* MakeColorShape(TForm* form, const char* name, const TRect& bounds) {
    auto* shape = new TShape(form);
    shape->Name = name;
    shape->SetParent(form);
    shape->SetBoundsRect(bounds);
    shape->Brush()->SetStyle(bsClear);
    shape->Pen()->SetColor(clGray);
    shape->SetCursor(crHandPoint);
    return shape;
}

}  // namespace

// No channel count is asked for here: GetChCount, KindChanged and ChannelChanged are pure virtual,
// and the editor's part of the object does not exist yet while this constructor runs. The 16 and 1
// of the spin edit stand until StartWithFirstKind. Handlers are bound last, so the values set on
// the way do not reach them.
TFmLabelWinBase::TFmLabelWinBase(TComponent* owner, int descId, int clientWidth, int clientHeight) : TForm(owner) {
    SetBorderStyle(bsDialog);
    SetClientWidth(clientWidth);
    SetClientHeight(clientHeight);
    StyleDialog(*this, {.fontPixels = 11, .fromOwner = TPoint(250, 80)});
    SetCaption(LoadResStr(3100));

    LabelDesc1 = MakeDialogLabel(this, "LabelDesc1", 3101, Bounds(12, 10, clientWidth - 24, 14));
    LabelDesc2 = MakeDialogLabel(this, "LabelDesc2", descId, Bounds(12, 28, clientWidth - 24, 14));
    LabelChKind = MakeDialogLabel(this, "LabelChKind", 3103, Bounds(12, 60, 88, 14));
    LabelChNo = MakeDialogLabel(this, "LabelChNo", 3104, Bounds(12, 88, 88, 14));

    CtrlCmbChKind = new TComboBox(this);
    CtrlCmbChKind->Name = "CtrlCmbChKind";
    CtrlCmbChKind->SetParent(this);
    CtrlCmbChKind->SetStyle(csDropDownList);
    CtrlCmbChKind->SetBounds(104, 56, 110, 21);
    // The design's own items; the kind list replaces them before anyone sees them.
    for (const char* text : {"INPUT", "BUS", "LR"}) CtrlCmbChKind->Items()->Add(text);

    CtlSpinMtxCh = new TSpinEdit(this);
    CtlSpinMtxCh->Name = "CtlSpinMtxCh";
    CtlSpinMtxCh->SetParent(this);
    CtlSpinMtxCh->SetBounds(104, 84, 50, 21);
    CtlSpinMtxCh->SetMaxLength(2);
    CtlSpinMtxCh->SetMinValue(1);
    CtlSpinMtxCh->SetMaxValue(16);
    CtlSpinMtxCh->SetValue(1);

    Label4 = MakeDialogLabel(this, "Label4", 0, Bounds(0, 0, 1, 1));
    Label4->SetTransparent(false);
    Label4->SetColor(clBlack);
    ViewImage = new TImage(this);
    ViewImage->Name = "ViewImage";
    ViewImage->SetParent(this);
    ViewImage->SetCenter(true);

    CtlBtnOpen = MakeDialogButton(this, "CtlBtnOpen", 3110, Bounds(12, 120, 75, 25));
    CtlEditFilePath = new TEdit(this);
    CtlEditFilePath->Name = "CtlEditFilePath";
    CtlEditFilePath->SetParent(this);
    CtlEditFilePath->SetBounds(92, 122, 160, 21);
    CtlEditFilePath->SetReadOnly(true);

    LabelFontColor = MakeDialogLabel(this, "LabelFontColor", 3106, Bounds(268, 140, 66, 14));
    LabelBGColor = MakeDialogLabel(this, "LabelBGColor", 3107, Bounds(268, 166, 66, 14));
    LabelFontColorView = MakeColorView(this, "LabelFontColorView", Bounds(340, 138, 50, 18));
    LabelBGColorView = MakeColorView(this, "LabelBGColorView", Bounds(340, 164, 50, 18));
    ShapeFontColor = MakeColorShape(this, "ShapeFontColor", LabelFontColorView->BoundsRect());
    ShapeBGColor = MakeColorShape(this, "ShapeBGColor", LabelBGColorView->BoundsRect());

    // Buttons are 25 high, so 37 leaves a margin of 12 below them; Close likewise ends 12 short of
    // the right edge (87 - 75).
    const int buttonTop = clientHeight - 37;
    CtlBtnSet = MakeDialogButton(this, "CtlBtnSet", 3111, Bounds(clientWidth - 252, buttonTop, 75, 25));
    CtlBtnSet->SetDefault(true);
    CtlBtnSet->SetEnabled(false);
    CtlBtnClear = MakeDialogButton(this, "CtlBtnClear", 3113, Bounds(clientWidth - 172, buttonTop, 75, 25));
    CtlBtnClose = MakeDialogButton(this, "CtlBtnClose", 5002, Bounds(clientWidth - 87, buttonTop, 75, 25));
    CtlBtnClose->SetCancel(true);

    OpenPictureDialog = new TOpenPictureDialog(this);
    OpenPictureDialog->Filter = u"ビットマップ (*.bmp)|*.bmp";
    OpenPictureDialog->DefaultExt = "bmp";
    OpenPictureDialog->Options = TOpenOptions{ofHideReadOnly, ofPathMustExist, ofFileMustExist, ofEnableSizing};

    CtlBtnOpen->OnClick = [this](TObject* s) { CtlBtnOpenClick(s); };
    CtlBtnSet->OnClick = [this](TObject* s) { CtlBtnSetClick(s); };
    CtlBtnClear->OnClick = [this](TObject* s) { CtlBtnClearClick(s); };
    ShapeFontColor->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        ShapeFontColorOnMouseDown(s, b, sh, x, y);
    };
    ShapeBGColor->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        ShapeBGColorOnMouseDown(s, b, sh, x, y);
    };
    CtlBtnClose->OnClick = [this](TObject* s) { CtlBtnCloseClick(s); };
    CtrlCmbChKind->OnChange = [this](TObject* s) { CtrlCmbChKindChange(s); };
    CtlSpinMtxCh->OnChange = [this](TObject* s) { CtlSpinMtxChChange(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

TFmLabelWinBase::~TFmLabelWinBase() = default;

// The null sender skips the question about an unregistered edit. The call reaches KindChanged, so
// it works only once the derived class is under construction.
void TFmLabelWinBase::StartWithFirstKind() {
    SetChKindCmb(CtrlCmbChKind);
    CtrlCmbChKindChange(nullptr);
    FPrevKindIndex = CtrlCmbChKind->ItemIndex();
    FPrevCh = CtlSpinMtxCh->Value();
    FSaved = true;
}

// A negative value from the list counts as kind 0, so callers can pass the result to GetChCount
// unchecked.
int TFmLabelWinBase::GetChKind() const {
    const long kind = GetCmbValueOf(CtrlCmbChKind);
    return kind < 0 ? 0 : static_cast<int>(kind);
}

// With 16 channels an empty or non-numeric text gives 17, which HasValidCh then refuses.
int TFmLabelWinBase::CurrentCh() const {
    const int count = GetChCount(GetChKind());
    return CtlSpinMtxCh->Text().Trim().ToIntDef(count + 1);
}

bool TFmLabelWinBase::HasValidCh() const {
    const int ch = CurrentCh();
    return ch >= 1 && ch <= GetChCount(GetChKind());
}

// The length test comes first, so a name that fills its five bytes without a zero is not read
// further.
UnicodeString TFmLabelWinBase::ShortName(const char* slot) {
    size_t length = 0;
    while (length < 5 && slot[length] != 0) ++length;
    return Cp932ToUnicode(slot, length);
}

bool TFmLabelWinBase::Online() const { return GetAppData()->ConnectMode == CONNECT_MODE_ONLINE; }

bool TFmLabelWinBase::AskYesNo(int textId) {
    return MessageDlg(LoadResStr(textId), mtConfirmation, TMsgDlgButtons() << mbYes << mbNo, 0) == mrYes;
}

void TFmLabelWinBase::Warn(int textId) { MessageDlg(LoadResStr(textId), mtWarning, TMsgDlgButtons() << mbOK, 0); }

void TFmLabelWinBase::Fail(int textId) { MessageDlg(LoadResStr(textId), mtError, TMsgDlgButtons() << mbOK, 0); }

bool TFmLabelWinBase::ConfirmAction(int questionId) {
    if (!HasValidCh()) {
        // CtlSpinMtxChChange ignores empty text, so FPrevCh keeps the last accepted channel.
        CtlSpinMtxCh->SetText(UnicodeString());
        return false;
    }
    return AskYesNo(questionId);
}

std::unique_ptr<TBitmap> TFmLabelWinBase::LoadPictureFile(UnicodeString& path) {
    OpenPictureDialog->FileName = UnicodeString();
    if (!ExecuteFileDialog(*OpenPictureDialog, "bmp")) return nullptr;
    // Set before loading, so `path` can hold a name although null is returned; callers have to
    // test the pointer.
    path = OpenPictureDialog->FileName;
    try {
        auto loaded = std::make_unique<TBitmap>();
        if (loaded->LoadFromFile(path)) return loaded;
        Warn(7083);
    } catch (...) {
        OutputDebugString("UnknownError");
    }
    return nullptr;
}

void TFmLabelWinBase::PlacePicture(int width, int height) {
    // A 100 x 40 picture gets left 334 - 50 = 284 and top 88 - 20 = 68.
    const TRect box = Bounds(kPictureCentreX - width / 2, kPictureCentreY - height / 2, width, height);
    Label4->SetBoundsRect(box);
    ViewImage->SetBoundsRect(box);
}

void TFmLabelWinBase::CtrlCmbChKindChange(TObject* Sender) {
    if (Sender && !FSaved && !AskYesNo(7080)) {
        CtrlCmbChKind->SetItemIndex(FPrevKindIndex);
        return;
    }
    FPrevKindIndex = CtrlCmbChKind->ItemIndex();
    const int kind = GetChKind();
    {
        // Setting the number raises the spin edit's change, which this
        // change stands for already.
        applyingKind_ = true;
        CtlSpinMtxCh->SetMaxValue(GetChCount(kind));
        CtlSpinMtxCh->SetValue(1);
        applyingKind_ = false;
    }
    // Kind 2 keeps channel 1, set above, because its number cannot be edited.
    CtlSpinMtxCh->SetEnabled(kind != 2);
    FPrevCh = 1;
    KindChanged();
    // Set after the hook, so changes the hook makes to the window do not count as an edit.
    FSaved = true;
}

// Runs on each text change, so half-typed input arrives here too. With a maximum of 16 and FPrevCh
// 3, typing 17 sets the value back to 3.
void TFmLabelWinBase::CtlSpinMtxChChange(TObject*) {
    if (applyingKind_) return;
    const UnicodeString text = CtlSpinMtxCh->Text().Trim();
    // Empty text is let through so that the operator can clear the field and type a new number.
    if (text.IsEmpty()) return;
    // Text that is no number becomes one below the minimum and so fails the range test.
    const int ch = text.ToIntDef(CtlSpinMtxCh->MinValue() - 1);
    if (ch < CtlSpinMtxCh->MinValue() || ch > CtlSpinMtxCh->MaxValue()) {
        CtlSpinMtxCh->SetValue(FPrevCh);
        return;
    }
    // Ends the change raised by putting FPrevCh back, which would otherwise ask the question
    // again.
    if (ch == FPrevCh) return;
    if (!FSaved && !AskYesNo(7080)) {
        CtlSpinMtxCh->SetValue(FPrevCh);
        return;
    }
    FPrevCh = ch;
    ChannelChanged();
    FSaved = true;
}

void TFmLabelWinBase::FormClose(TObject*, TCloseAction& Action) {
    if (!FSaved && !AskYesNo(7081)) Action = caNone;
}
