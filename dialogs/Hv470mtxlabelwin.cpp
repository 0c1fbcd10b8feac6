/*
 * Keeps the shown label as a one-bit picture plus two colours and paints the view from them. A
 * change of kind or channel first loads the colours, then the stored picture or, where the entry
 * holds no label, one drawn from the channel's name. Opening a file or picking a colour changes
 * only what is shown and enables Set. Set and Clear ask first, then write picture and colours into
 * the data image under the data lock.
 */
#include "Hv470mtxlabelwin.h"

#include "Chnumber.h"
#include "Colorpickerwin.h"
#include "Consolecolor.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Mixerdatahv470.h"

namespace {

constexpr TColor kKindBackground[4] = {0xFFFFFF, kConsoleBlue, kConsoleBlue, kConsoleOrange};
constexpr int kKindChannels[4] = {48, 16, 1, 16};

}  // namespace

TFmHV470MtxLabelWin::TFmHV470MtxLabelWin(TComponent* owner)
    : TFmLabelWinBase(owner, 3108, 416, 236), FWorkBitmap(std::make_unique<TBitmap>()) {
    Name = "FmHV470MtxLabelWin";
    PlacePicture(kHv470LabelWidth, kHv470LabelHeight);
    StartWithFirstKind();
}

TFmHV470MtxLabelWin::~TFmHV470MtxLabelWin() = default;

int TFmHV470MtxLabelWin::GetChCount(int kind) const { return kind >= 0 && kind < 4 ? kKindChannels[kind] : 0; }

// Channel numbers count from 1 and the tables from 0, so channel 1 of kind 0 is Input.At(0). Kind
// 2 has a single channel and ignores ch.
int TFmHV470MtxLabelWin::GetChIndex(int kind, int ch) {
    switch (kind) {
        case 0: return Hv470Ch::Input.At(ch - 1);
        case 1: return Hv470Ch::Bus.At(ch - 1);
        case 2: return Hv470Ch::MainL;
        default: return Hv470Ch::Matrix.At(ch - 1);
    }
}

TColor TFmHV470MtxLabelWin::DefaultBackground(int kind) { return kKindBackground[kind >= 0 && kind < 4 ? kind : 0]; }

uint8_t* TFmHV470MtxLabelWin::Entry(int kind, int ch) const {
    // Kind 3 has its own label array, indexed by channel: channel 3 starts 2 * 836 = 1672 bytes
    // in.
    if (kind == 3) return GetSysDataHv470()->LabelImage + kHv470LabelEntrySize * (ch - 1);
    // The other kinds share one array: kind 0 fills it from slot 0, kind 1 uses its console
    // channel as the slot, and kind 2 has slot 64.
    const int n = kind == 0 ? ch - 1 : kind == 1 ? Hv470Ch::Bus.At(ch - 1) : 64;
    return reinterpret_cast<uint8_t*>(&GetSysData2Hv470()->Label) + kHv470LabelEntrySize * n;
}

UnicodeString TFmHV470MtxLabelWin::GetChName(int kind, int ch) const {
    return ShortName(GetCurDataHv470()->ChName[GetChIndex(kind, ch)]);
}

void TFmHV470MtxLabelWin::KindChanged() {
    CtlEditFilePath->SetText(UnicodeString());
    CtlBtnSet->SetEnabled(false);
    // The colours first: a channel without a label is drawn in them.
    SetColorView(0);
    RefreshView();
}

void TFmHV470MtxLabelWin::ChannelChanged() { KindChanged(); }

void TFmHV470MtxLabelWin::SetColorView(int mode) {
    if (!HasValidCh()) return;
    const int kind = GetChKind();
    TColor background = DefaultBackground(kind), icon = clBlack;
    {
        // The lock covers only the reading of the entry; the controls are set after it is
        // released.
        TDataCriticalSection lock(false);
        const uint8_t* entry = Entry(kind, CurrentCh());
        // Mode 1 ignores stored colours, which is how Clear gets back to the defaults while the
        // old label is still in the entry.
        if (mode != 1 && !IsUnsetHv470Label(entry)) {
            background = Hv470LabelBackground(entry);
            icon = Hv470LabelIcon(entry);
        }
    }
    LabelFontColorView->SetColor(icon);
    LabelBGColorView->SetColor(background);
    RecolorView();
}

int TFmHV470MtxLabelWin::UpdateView(int channel) {
    if (!HasValidCh() || GetChIndex(GetChKind(), CurrentCh()) != channel) return 0;
    RefreshView();
    return 1;
}

void TFmHV470MtxLabelWin::RefreshView() {
    if (!HasValidCh()) return;
    const int kind = GetChKind(), ch = CurrentCh();
    THv470LabelBits bits;
    bool unset;
    {
        TDataCriticalSection lock(false);
        const uint8_t* entry = Entry(kind, ch);
        unset = IsUnsetHv470Label(entry);
        // The bits are copied out, so nothing points into the data image once the lock ends.
        if (!unset) bits = Hv470LabelBitsOf(entry);
    }
    if (unset) bits = Hv470NameLabel(GetChName(kind, ch), LabelBGColorView->Color(), LabelFontColorView->Color());
    PlacePicture(kHv470LabelWidth, kHv470LabelHeight);
    ShowBits(bits);
}

void TFmHV470MtxLabelWin::ShowBits(const THv470LabelBits& bits) {
    // StoreEntry writes shown_, so whatever is shown here is also what Set stores.
    shown_ = bits;
    RecolorView();
}

void TFmHV470MtxLabelWin::RecolorView() {
    PaintHv470Label(ViewImage->Picture()->Bitmap(), shown_, LabelBGColorView->Color(), LabelFontColorView->Color());
    ViewImage->Invalidate();
}

void TFmHV470MtxLabelWin::CtlBtnOpenClick(TObject*) {
    UnicodeString path;
    std::unique_ptr<TBitmap> loaded = LoadPictureFile(path);
    if (!loaded) return;
    // A file is never scaled or converted: anything but a one-bit bitmap of the exact size brings
    // message 7087 and leaves the shown label alone.
    if (loaded->PixelFormat() != pf1bit || loaded->Width() != kHv470LabelWidth ||
        loaded->Height() != kHv470LabelHeight) {
        Warn(7087);
        return;
    }
    FWorkBitmap = std::move(loaded);
    ShowBits(Hv470LabelBitsFromMono(FWorkBitmap.get()));
    CtlEditFilePath->SetText(path);
    CtlBtnSet->SetEnabled(true);
    FSaved = false;
}

void TFmHV470MtxLabelWin::StoreEntry() {
    // The picture is the model the view shows, never read back from its
    // pixels, so it can always be taken: the entry is written whole.
    TDataCriticalSection lock(true);
    WriteHv470LabelEntry(Entry(GetChKind(), CurrentCh()), shown_, LabelBGColorView->Color(),
                         LabelFontColorView->Color());
}

void TFmHV470MtxLabelWin::CtlBtnSetClick(TObject*) {
    if (!ConfirmAction(7084)) return;
    StoreEntry();
}

void TFmHV470MtxLabelWin::CtlBtnClearClick(TObject*) {
    if (!ConfirmAction(7085)) return;
    CtlEditFilePath->SetText(UnicodeString());
    CtlBtnSet->SetEnabled(false);
    // The default colours must be in the views before the name is drawn, because drawing and
    // storing both read them there. The entry then holds the name as an ordinary stored picture,
    // not the unset mark, so a later change of the name does not redraw it.
    SetColorView(1);
    const int kind = GetChKind(), ch = CurrentCh();
    shown_ = Hv470NameLabel(GetChName(kind, ch), LabelBGColorView->Color(), LabelFontColorView->Color());
    StoreEntry();
    RefreshView();
}

void TFmHV470MtxLabelWin::PickColor(TLabel* view) {
    TFmColorPickerWin* picker = FmColorPickerWin;
    if (!picker) return;
    picker->SetColor(view->Color());
    if (picker->ShowModal() != mrOk) return;
    const TColor chosen = picker->GetColor24();
    // Choosing the same colour again is no edit and leaves Set as it was.
    if (chosen == view->Color()) return;
    view->SetColor(chosen);
    CtlBtnSet->SetEnabled(true);
    // Only the colours change; the bits in shown_ stay, so an opened picture survives recolouring.
    RecolorView();
}

void TFmHV470MtxLabelWin::ShapeFontColorOnMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    PickColor(LabelFontColorView);
}

void TFmHV470MtxLabelWin::ShapeBGColorOnMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    PickColor(LabelBGColorView);
}
