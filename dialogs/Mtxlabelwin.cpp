/*
 * Edits the small pictures that label the mixer's channels, grouped in four kinds. Opening a
 * picture file or confirming a typed name fills the work bitmap and enables the Set button;
 * nothing reaches the settings data until Set composes that bitmap to label size and stores it in
 * the record of the current kind and channel. Clear empties a record instead, and when online both
 * hand the data to the link through Transfer. Kind and channel together pick the record, the name
 * and the clear type, so the index functions must agree with each other. The records are shared
 * data, which this code reads and stores inside a TDataCriticalSection.
 */
#include "Mtxlabelwin.h"

#include <cstdio>
#include <string>

#include "Appcfg.h"
#include "Chnumber.h"
#include "Clrdata.h"
#include "Commmsg.h"
#include "Consolecolor.h"
#include "Datafolder.h"
#include "Dialogparts.h"
#include "Errorbox.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvmixercomm.h"
#include "Hvutilapi.h"
#include "Mixerdataold.h"

namespace {

// These three tables are indexed by kind, 0 to 3, and must stay in the same order; kind 3 is the
// matrix.
constexpr int kKindChannels[4] = {32, 14, 1, 16};
constexpr int kKindClearType[4] = {1, 2, 3, 7};
constexpr TColor kKindBackground[4] = {kConsoleGreen, kConsoleBlue, kConsoleBlue, kConsoleOrange};
// The link's data kinds: the matrix labels travel in the system data, the
// others in the second system data.
constexpr DWORD kSyncSystemData = 1, kSyncSystemData2 = 32;

// An unknown kind falls back to entry 0, so the table lookups stay in range; GetChCount answers 0
// for it instead.
int KindIndex(int kind) { return kind >= 0 && kind < 4 ? kind : 0; }

// A name that can stand in a file name of the data folder: no separator, no
// control character, not "." or "..".
bool IsBareFileName(const UnicodeString& name) {
    if (name.IsEmpty() || name == "." || name == "..") return false;
    // UnicodeString counts its characters from 1, hence the bounds. A name such as "A/B" is
    // refused at its second character.
    for (int i = 1; i <= name.Length(); ++i) {
        const char16_t c = name[i];
        if (c < 0x20 || c == u'/' || c == u'\\' || c == 0x7F) return false;
    }
    return true;
}

}  // namespace

// The form owns the controls made here and frees them, while the work bitmap belongs to the
// unique_ptr. That bitmap starts without a picture, which ComposeLabel checks for.
TFmMtxLabelWin::TFmMtxLabelWin(TComponent* owner)
    : TFmLabelWinBase(owner, 3102, 416, 236), FWorkBitmap(std::make_unique<TBitmap>()) {
    Name = "FmMtxLabelWin";
    PlacePicture(kOldLabelWidth, kOldLabelHeight);
    LabelEasyReg = MakeDialogLabel(this, "LabelEasyReg", 3105, Bounds(12, 160, 76, 14));
    CtlEditChName = new TEdit(this);
    CtlEditChName->Name = "CtlEditChName";
    CtlEditChName->SetParent(this);
    CtlEditChName->SetBounds(92, 156, 90, 21);
    CtlEditChName->SetMaxLength(8);
    CtlBtnConfirm = MakeDialogButton(this, "CtlBtnConfirm", 3112, Bounds(188, 154, 64, 25));
    ColorDialog = new TColorDialog(this);
    CtlBtnConfirm->OnClick = [this](TObject* s) { CtlBtnConfirmClick(s); };

    StartWithFirstKind();
    LabelFontColorView->SetColor(clBlack);
    LabelBGColorView->SetColor(kKindBackground[0]);
}

TFmMtxLabelWin::~TFmMtxLabelWin() = default;

int TFmMtxLabelWin::GetChCount(int kind) const { return kind >= 0 && kind < 4 ? kKindChannels[kind] : 0; }

// Gives the position of a label inside its block for a channel counted from 1. Kinds 0 to 2 share
// one block: channel 32 of kind 0 lands on 31, and the single channel of kind 2 has the fixed
// place 46. Kind 3 has a block of its own, so its channel 1 can use 0 again.
int TFmMtxLabelWin::GetLabelIndex(int kind, int ch) const {
    switch (kind) {
        case 0: return ch - 1;
        case 1: return OldCh::Bus.At(ch - 1);
        case 2: return 46;
        default: return ch - 1;
    }
}

// This index is for the channel name table, not for the label blocks: kinds 0, 2 and 3 take a
// different route here than in GetLabelIndex, so the two must not be swapped.
int TFmMtxLabelWin::GetChIndex(int kind, int ch) const {
    switch (kind) {
        case 0: return OldCh::Input.At(ch - 1);
        case 1: return OldCh::Bus.At(ch - 1);
        case 2: return OldCh::MainL;
        default: return OldCh::Matrix.At(ch - 1);
    }
}

int TFmMtxLabelWin::GetClearKind(int kind) const { return kKindClearType[KindIndex(kind)]; }

TColor TFmMtxLabelWin::DefaultBackground(int kind) { return kKindBackground[KindIndex(kind)]; }

// The result points straight into the shared settings data, not to a copy. Take it and use it
// while the lock is held, as RefreshView and CtlBtnSetClick do. The channel is not checked here.
uint8_t* TFmMtxLabelWin::Record(int kind, int ch) const {
    uint8_t* block = kind == 3 ? GetSysData()->LabelImage : GetSysData2()->LabelImage;
    return block + kOldLabelRecordSize * GetLabelIndex(kind, ch);
}

UnicodeString TFmMtxLabelWin::GetChName(int kind, int ch) const {
    return ShortName(GetCurData()->ChName[GetChIndex(kind, ch)]);
}

void TFmMtxLabelWin::RefreshView() {
    if (!HasValidCh()) return;
    TBitmap shown;
    {
        // The lock covers only the decoding into a local bitmap; the screen is updated after it is
        // released.
        TDataCriticalSection lock(false);
        LoadOldLabelBitmap(&shown, Record(GetChKind(), CurrentCh()));
    }
    ViewImage->Picture()->Assign(&shown);
}

void TFmMtxLabelWin::ShowChName() {
    CtlEditChName->SetText(HasValidCh() ? GetChName(GetChKind(), CurrentCh()) : UnicodeString());
}

// A new kind also resets both colours to its defaults, whereas ChannelChanged leaves them, so
// chosen colours last while moving between channels of one kind.
void TFmMtxLabelWin::KindChanged() {
    RefreshView();
    CtlEditFilePath->SetText(UnicodeString());
    CtlBtnSet->SetEnabled(false);
    LabelFontColorView->SetColor(clBlack);
    LabelBGColorView->SetColor(DefaultBackground(GetChKind()));
    ShowChName();
}

void TFmMtxLabelWin::ChannelChanged() {
    RefreshView();
    CtlEditFilePath->SetText(UnicodeString());
    // The work bitmap keeps its picture after the switch, so Set stays off until a picture is
    // opened or a name confirmed for this channel.
    CtlBtnSet->SetEnabled(false);
    ShowChName();
}

void TFmMtxLabelWin::CtlBtnOpenClick(TObject*) {
    UnicodeString path;
    std::unique_ptr<TBitmap> loaded = LoadPictureFile(path);
    if (!loaded) return;
    // A picture larger than the label is refused before the work bitmap is replaced, so the
    // earlier one survives. The limit also keeps the centring offsets in ComposeLabel from going
    // negative.
    if (loaded->Width() > kOldLabelWidth || loaded->Height() > kOldLabelHeight) {
        Warn(7082);
        return;
    }
    FWorkBitmap = std::move(loaded);
    CtlEditFilePath->SetText(path);
    ViewImage->Picture()->Assign(FWorkBitmap.get());
    CtlBtnSet->SetEnabled(true);
    FSaved = false;
}

// Draws the typed name in the chosen colours as a new label picture, replacing an opened one in
// the work bitmap.
void TFmMtxLabelWin::CtlBtnConfirmClick(TObject*) {
    TCanvas* canvas = FWorkBitmap->Canvas();
    canvas->Brush()->SetColor(LabelBGColorView->Color());
    FWorkBitmap->SetPixelFormat(pf24bit);
    FWorkBitmap->SetSize(kOldLabelWidth, kOldLabelHeight);
    // The bitmap may still hold an earlier picture, so the whole area is painted before the text
    // goes on.
    canvas->FillRect(Rect(0, 0, kOldLabelWidth, kOldLabelHeight));
    HvutilTextOut(FWorkBitmap.get(), CtlEditChName->Text(), 32, LabelFontColorView->Color(), 1);
    ViewImage->Picture()->Assign(FWorkBitmap.get());
    CtlBtnSet->SetEnabled(true);
    FSaved = false;
    if (GetAppData()->DebugFlag) ExportChLabel(CtlEditChName->Text());
}

// Returns a new bitmap of exactly the label size, with the work bitmap centred on black. Integer
// division puts an odd spare pixel on the right or bottom: with 5 columns to spare, 2 go left and
// 3 right. An empty work bitmap gives a plain black label.
std::unique_ptr<TBitmap> TFmMtxLabelWin::ComposeLabel() const {
    auto composed = std::make_unique<TBitmap>(kOldLabelWidth, kOldLabelHeight);
    composed->SetPixelFormat(pf24bit);
    TCanvas* canvas = composed->Canvas();
    canvas->Brush()->SetColor(clBlack);
    canvas->FillRect(Rect(0, 0, kOldLabelWidth, kOldLabelHeight));
    if (!FWorkBitmap->Empty())
        canvas->Draw((kOldLabelWidth - FWorkBitmap->Width()) / 2, (kOldLabelHeight - FWorkBitmap->Height()) / 2,
                     FWorkBitmap.get());
    return composed;
}

// Asks the link to send the block that holds the current kind's labels. A nonzero answer is an
// error code, shown to the user. FSaved becomes true only on the matrix path, once the link is
// idle again.
bool TFmMtxLabelWin::Transfer() {
    const bool matrix = GetChKind() == 3;
    const DWORD r = GetMixerComm()->ModeChgSyncAll(0, matrix ? kSyncSystemData : kSyncSystemData2, 0, 0, 0);
    if (r != 0) {
        ShowCommError(static_cast<int>(r));
        return false;
    }
    // The link keeps the second system data on the PC: it accepts the
    // request but starts no mode change and sends nothing, so there is
    // nothing to wait for and the label is not registered on the mixer.
    if (!matrix) return true;
    WaitCommIdle();
    FSaved = true;
    return true;
}

void TFmMtxLabelWin::CtlBtnSetClick(TObject*) {
    if (!ConfirmAction(7084)) return;
    // Composing needs no shared data, so it is done before the lock, which then covers just the
    // store.
    const std::unique_ptr<TBitmap> composed = ComposeLabel();
    bool stored;
    {
        TDataCriticalSection lock(true);
        stored = StoreOldLabelBitmap(composed.get(), Record(GetChKind(), CurrentCh()));
    }
    // A failed store ends here, so no transfer is started for it.
    if (!stored) {
        Fail(7086);
        return;
    }
    if (Online()) Transfer();
}

void TFmMtxLabelWin::CtlBtnClearClick(TObject*) {
    if (!ConfirmAction(7085)) return;
    ClearMtxLabel(GetClearKind(GetChKind()), CurrentCh());
    // Reads the record back, so the view shows what is stored now and not the last work picture.
    RefreshView();
    CtlEditFilePath->SetText(UnicodeString());
    CtlBtnSet->SetEnabled(false);
    if (Online()) Transfer();
}

// The dialog is shared by both colours, so it is preset from the given view each time; cancelling
// leaves the view as it was. A new colour shows in the label only after the next confirm.
void TFmMtxLabelWin::PickColor(TLabel* view) {
    ColorDialog->Color = view->Color();
    if (ColorDialog->Execute()) view->SetColor(ColorDialog->Color);
}

void TFmMtxLabelWin::ShapeFontColorOnMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    PickColor(LabelFontColorView);
}

void TFmMtxLabelWin::ShapeBGColorOnMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    PickColor(LabelBGColorView);
}

// Reached only with the debug flag set. For the name "Vox" it writes CHLABEL_Vox.bmp, the composed
// picture, and CHLABEL_Vox.txt, the bytes as the record would store them. It works on a local
// buffer, so the settings data stays untouched.
void TFmMtxLabelWin::ExportChLabel(const UnicodeString& name) {
    const UnicodeString folder = GetDataFolder();
    // The typed name becomes part of a path: only a bare file name may.
    if (folder.IsEmpty() || !IsBareFileName(name)) {
        OutputDebugString("CHLABEL export skipped: not a file name");
        return;
    }
    const UnicodeString base = folder + "CHLABEL_" + name;
    const std::unique_ptr<TBitmap> composed = ComposeLabel();
    composed->SaveToFile(base + ".bmp");
    std::string stored(kOldLabelRecordSize, '\0');
    StoreOldLabelBitmap(composed.get(), reinterpret_cast<uint8_t*>(stored.data()));
    WriteHexText(base + ".txt", reinterpret_cast<const uint8_t*>(stored.data()), kOldLabelPictureSize);
}

void TFmMtxLabelWin::WriteHexText(const UnicodeString& path, const uint8_t* bytes, size_t count) {
    FILE* file = std::fopen(path.ToUtf8().c_str(), "wb");
    if (!file) return;
    // One text line holds one picture row at three bytes per pixel.
    constexpr size_t kRowValues = kOldLabelWidth * 3;
    for (size_t i = 0; i < count; ++i) {
        char text[8];
        // A byte of 10 becomes "0x0a,", five characters and the terminator, which fits the buffer
        // of 8. The last value of a row gets a line feed in place of the comma.
        const int n = std::snprintf(text, sizeof text, "0x%02x%c", bytes[i], (i + 1) % kRowValues == 0 ? '\n' : ',');
        // A short write ends the loop but still reaches the fclose below; the caller is not told.
        if (std::fwrite(text, 1, static_cast<size_t>(n), file) != static_cast<size_t>(n)) break;
    }
    std::fclose(file);
}
