/*
 * Checks a firmware file and feeds it to the mixer one block at a time. The Run handler reads the
 * whole file, verifies it, rewinds the same stream, sends the start request and then waits in the
 * modal progress window. From there the mixer's acceptances drive the work: each leads to
 * SendNextBlock, which uses transfer_ to decide between a data block, the end request and nothing.
 * file_, count_, size_ and transfer_ describe one transfer and are reset together when it fails or
 * finishes.
 */
#include "Upgradewin.h"

#include <algorithm>
#include <cstring>

#include "Commwin.h"
#include "Dialogfolder.h"
#include "Dialogparts.h"
#include "Dialogs.h"
#include "Dialogstyle.h"
#include "Errorbox.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Hvcrypt.h"
#include "Hvmixercomm.h"
#include "Log.h"
#include "Logcodes.h"
#include "Progresswin.h"
#include "SysUtils.h"

namespace {

constexpr int STR_PROGRESS = 3451;
constexpr int STR_ERROR = 7190;
constexpr int STR_DONE = 7191;
constexpr int STR_CHECK_FAILED = 7192;
constexpr int STR_CONFIRM = 7193;

// Per target: its list text, the open dialog's file type and where its
// version lies in the console version block.
struct TTargetRow {
    int text;
    const char* typeName;
    const char* mask;
    // Byte offset into the version block; five bytes are read from there.
    int versionAt;
};
// The row number is also the list index and the target number sent to the mixer, so the order of
// the rows must not change on its own.
constexpr TTargetRow kTargets[] = {
    {3825, "Main CPU", "*.hfw", 0},
    {3826, "Main DSP", "*.mdsp", 8},
    {3827, "AEC DSP", "*.adsp", 16},
};

// A csSimple combo box shows its list as part of itself when it is tall enough. Switching between
// this height and kListOpen therefore opens and closes the list.
constexpr int kListClosed = 26;
// The face of the labels that carry the flat buttons' texts.
constexpr TColor kButtonFace = 0xD8D8D8;
constexpr int kListOpen = 84;

// An id of 0 leaves the caption empty for the caller to set.
TLabel* MakeCaption(TFmUpgradeWin* form, const TRect& r, int id) {
    auto* l = new TLabel(form);
    l->SetParent(form);
    l->SetAutoSize(false);
    l->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    l->SetLayout(tlCenter);
    if (id) l->SetCaption(LoadResStr(id));
    return l;
}

// The button is transparent and has no text of its own; it is created after the label with the
// same bounds, so it lies over it and takes the click.
TSpeedButton* FlatButton(TFmUpgradeWin* form, const TRect& r) {
    auto* b = new TSpeedButton(form);
    b->SetParent(form);
    b->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    b->SetFlat(true);
    b->SetTransparent(true);
    return b;
}

}  // namespace

TFmUpgradeWin::TFmUpgradeWin(TComponent* owner) : TForm(owner) {
    Name = "FmUpgradeWin";
    SetBorderStyle(bsDialog);
    SetClientWidth(436);
    SetClientHeight(196);
    StyleDialog(*this, {.fontPixels = 12, .fromOwner = TPoint(250, 80)});
    SetCaption(u"ZQ-HV470/470VOK Software Update");
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnClick = [this](TObject* s) { FormClick(s); };

    LabelObj = MakeCaption(this, Bounds(16, 14, 150, 24), 3820);
    LabelVersion = MakeCaption(this, Bounds(16, 52, 150, 24), 3821);
    LabelSelect = MakeCaption(this, Bounds(16, 90, 300, 24), 3822);

    CobBoxSelectObj = new TComboBox(this);
    CobBoxSelectObj->Name = "CobBoxSelectObj";
    CobBoxSelectObj->SetParent(this);
    CobBoxSelectObj->SetStyle(TComboBoxStyle::csSimple);
    CobBoxSelectObj->SetBounds(170, 14, 178, kListClosed);
    CobBoxSelectObj->OnSelect = [this](TObject* s) { CobBoxSelectObjSelect(s); };
    CobBoxSelectObj->OnChange = [this](TObject* s) { CobBoxSelectObjChange(s); };
    // Has the bounds of the closed combo box and covers its edit part, so the operator sees the
    // panel's caption as the current choice. The opened list appears below it.
    PanelSelctObj = new TPanel(this);
    PanelSelctObj->Name = "PanelSelctObj";
    PanelSelctObj->SetParent(this);
    PanelSelctObj->SetBounds(170, 14, 178, kListClosed);
    PanelSelctObj->SetAlignment(taLeftJustify);
    PanelSelctObj->SetColor(clWindow);
    ButtonSelct = MakeCaption(this, Bounds(348, 14, 22, kListClosed), 0);
    ButtonSelct->SetCaption(u"▼");
    ButtonSelct->SetAlignment(taCenter);
    ButtonObjList = FlatButton(this, Bounds(348, 14, 22, kListClosed));
    ButtonObjList->OnClick = [this](TObject* s) { ButtonObjListClick(s); };

    LblVision = new TStaticText(this);
    LblVision->Name = "LblVision";
    LblVision->SetParent(this);
    LblVision->SetBounds(170, 54, 200, 20);
    LblVersionSelect = new TStaticText(this);
    LblVersionSelect->Name = "LblVersionSelect";
    LblVersionSelect->SetParent(this);
    LblVersionSelect->SetBounds(16, 118, 324, 22);

    BrowseButton = MakeCaption(this, Bounds(350, 116, 70, 26), 3823);
    BrowseButton->SetAlignment(taCenter);
    BrowseButton->SetColor(kButtonFace);
    BrowseButton->SetTransparent(false);
    CtlBtnBrowse = FlatButton(this, Bounds(350, 116, 70, 26));
    CtlBtnBrowse->OnClick = [this](TObject* s) { CtlBtnBrowseClick(s); };
    RunButton = MakeCaption(this, Bounds(350, 156, 70, 26), 3824);
    RunButton->SetAlignment(taCenter);
    RunButton->SetColor(kButtonFace);
    RunButton->SetTransparent(false);
    CtlBtnRun = FlatButton(this, Bounds(350, 156, 70, 26));
    CtlBtnRun->OnClick = [this](TObject* s) { CtlBtnRunClick(s); };
    // Run stays disabled until a file has been chosen, because its handler takes the path from
    // LblVersionSelect.
    SetRunEnabled(false);
}

// progress_ is null until a start request has been accepted by the link for the first time;
// deleting null does nothing.
TFmUpgradeWin::~TFmUpgradeWin() { delete progress_; }

// --- target and version ------------------------------------------------------------------------

void TFmUpgradeWin::FormCreate(TObject*) {
    for (const TTargetRow& t : kTargets) CobBoxSelectObj->Items()->Add(u"  " + LoadResStr(t.text));
    CobBoxSelectObj->SetItemIndex(0);
    PanelSelctObj->SetCaption(CobBoxSelectObj->Items()->Strings(0));
    const BYTE* v = GetConsoleVersion();
    // Five zero bytes mean that no version is known, and dashes are shown instead of 0.00R00. The
    // main CPU's version lies at offset 0, so v needs no offset here.
    const bool none = std::all_of(v, v + 5, [](BYTE b) { return b == 0; });
    LblVision->SetCaption(none ? UnicodeString(u"-.--R--") : VersionText(v));
}

UnicodeString TFmUpgradeWin::VersionText(const BYTE* v) {
    UnicodeString text;
    // Each byte is printed as a number of its own, without padding: 1, 0, 2, 0, 3 gives "1.02R03".
    text.sprintf("%d.%d%dR%d%d", v[0], v[1], v[2], v[3], v[4]);
    return text;
}

// With nothing selected ItemIndex is -1, which becomes 0, the main CPU; the result is thus a valid
// index into kTargets.
int TFmUpgradeWin::Target() const { return std::clamp(CobBoxSelectObj->ItemIndex(), 0, 2); }

void TFmUpgradeWin::ButtonObjListClick(TObject*) { CobBoxSelectObj->SetHeight(kListOpen); }

void TFmUpgradeWin::FormClick(TObject*) { CobBoxSelectObj->SetHeight(kListClosed); }

void TFmUpgradeWin::CobBoxSelectObjSelect(TObject*) {
    CobBoxSelectObj->SetHeight(kListClosed);
    // An index of -1 has no string to read, so the panel then keeps its caption.
    if (CobBoxSelectObj->ItemIndex() >= 0)
        PanelSelctObj->SetCaption(CobBoxSelectObj->Items()->Strings(CobBoxSelectObj->ItemIndex()));
    UpdateVersionView();
}

void TFmUpgradeWin::CobBoxSelectObjChange(TObject*) { UpdateVersionView(); }

void TFmUpgradeWin::UpdateVersionView() {
    // For the main DSP, index 1, this formats bytes 8 to 12 of the block.
    LblVision->SetCaption(VersionText(GetConsoleVersion() + kTargets[Target()].versionAt));
}

// --- file ------------------------------------------------------------------------------------

void TFmUpgradeWin::CtlBtnBrowseClick(TObject*) {
    const TTargetRow& t = kTargets[Target()];
    TOpenDialog dialog(this);
    // The filter is a description and a mask split by a bar, as in "Main DSP|*.mdsp".
    dialog.Filter = UnicodeString(t.typeName) + u"|" + UnicodeString(t.mask);
    dialog.Options = TOpenOptions{ofHideReadOnly, ofFileMustExist, ofPathMustExist, ofEnableSizing};
    // A firmware kind by its extension: "hfw", "mdsp", "adsp".
    if (!ExecuteFileDialog(dialog, t.mask + 2)) return;
    // The label is also the storage of the path: the Run handler opens whatever its caption says.
    LblVersionSelect->SetCaption(dialog.FileName);
    SetRunEnabled(true);
}

void TFmUpgradeWin::SetRunEnabled(bool enabled) {
    // Label and button make up one visible control, so both change together.
    RunButton->SetEnabled(enabled);
    CtlBtnRun->SetEnabled(enabled);
}

bool TFmUpgradeWin::CheckFirmware(const std::vector<BYTE>& file) {
    // Room for at least a pad byte and the four-byte trailer.
    if (file.size() < 5) return false;
    // Everything before the four-byte trailer is ciphertext.
    const int cipherLength = static_cast<int>(file.size() - 4);
    std::vector<BYTE> plain(cipherLength, 0);
    // A length that is no whole number of blocks leaves the buffer zero.
    AesDecrypt(file.data(), cipherLength, plain.data(), nullptr, 32);
    // A pad count that leaves no payload fails, whatever the trailer says
    // (the CRC of nothing would be taken as 0xFFFFFFFF and match a trailer
    // of four 0xFF bytes).
    const int payload = cipherLength - plain.back();
    // The last plain byte counts the padding. A 36-byte file has 32 cipher bytes; with a last byte
    // of 5, the CRC covers the first 27.
    if (payload <= 0) return false;
    const DWORD crc = Crc32(plain.data(), payload);
    const BYTE* t = file.data() + cipherLength;
    // Lowest byte first: 78 56 34 12 (hex) is read as 0x12345678.
    const DWORD stored = DWORD(t[0]) | DWORD(t[1]) << 8 | DWORD(t[2]) << 16 | DWORD(t[3]) << 24;
    std::fill(plain.begin(), plain.end(), 0);
    return crc == stored;
}

void TFmUpgradeWin::CloseFile() { file_.reset(); }

void TFmUpgradeWin::CommLog(const UnicodeString& text) {
    // Without a communication window the handle passed is 0.
    TFmCommWin::AddCommLog(FmCommWin ? FmCommWin->Handle() : 0, AnsiString(text));
}

// --- the transfer ------------------------------------------------------------------------------

void TFmUpgradeWin::CtlBtnRunClick(TObject*) {
    if (MessageDlg(LoadResStr(STR_CONFIRM), mtWarning, TMsgDlgButtons{mbOK, mbCancel}, 0) != mrOk) return;
    CloseFile();
    std::vector<BYTE> bytes;
    try {
        // The stream stays open from the check to the last block and denies writing to others, so
        // the bytes that were checked are the bytes that get sent.
        file_ = std::make_unique<TFileStream>(LblVersionSelect->Caption(), fmOpenRead | fmShareDenyWrite);
        const INT64 size = file_->Size();
        // ReadBuffer takes its length as an int, hence the limit. The exception ends in the
        // general handler below and is logged as a read error.
        if (size < 0 || size > 0x7FFFFFFF) throw EReadError(u"size");
        bytes.resize(static_cast<size_t>(size));
        if (size) file_->ReadBuffer(bytes.data(), static_cast<int>(size));
    } catch (const EFOpenError&) {
        // This handler has to stand before the general one, which would otherwise catch
        // EFOpenError too.
        WriteLog(EV_FILE_READ_OPEN_ERROR, LOG_CAT_FILE);
        CloseFile();
        ShowTextBox(STR_CHECK_FAILED, mtError);
        return;
    } catch (const Exception&) {
        WriteLog(EV_FILE_READ_NG, LOG_CAT_FILE);
        CloseFile();
        ShowTextBox(STR_CHECK_FAILED, mtError);
        return;
    }
    const bool valid = CheckFirmware(bytes);
    // Clears the contents but keeps the length, which becomes size_ below.
    std::fill(bytes.begin(), bytes.end(), 0);
    if (!valid) {
        ShowTextBox(STR_CHECK_FAILED, mtError);
        CloseFile();
        return;
    }
    size_ = static_cast<DWORD>(bytes.size());
    // The check has read the stream to its end; sending starts again at byte 0.
    file_->SetPosition(0);
    count_ = 0;
    // Set before the request goes out, so that its acceptance finds a transfer waiting; in Idle,
    // SendNextBlock would ignore it.
    transfer_ = TTransfer::Starting;
    // A first argument of 0 asks for the start, 1 for the end. A result other than 0 is an error
    // code, and no transfer begins.
    if (const DWORD r = GetMixerComm()->SendUpgradeCtlReq(0, static_cast<WORD>(Target()), size_)) {
        transfer_ = TTransfer::Idle;
        ShowCommError(static_cast<int>(r));
        CloseFile();
        return;
    }
    if (!progress_) progress_ = new TFmProgressWin(this);
    progress_->SetProgressText(LoadResStr(STR_PROGRESS));
    // Rounded up to whole blocks: 40,000 bytes give (40,000 + 16,383) / 16,384 = 3.
    progress_->SetProgressMax(static_cast<int>((size_ + kBlockSize - 1) / kBlockSize));
    progress_->SetProgressPos(0);
    // Returns only when the progress window closes; the blocks are sent meanwhile, from messages
    // handled in its modal loop.
    progress_->ShowModal();
}

void TFmUpgradeWin::SendNextBlock() {
    THvMixerComm* link = GetMixerComm();
    switch (transfer_) {
        case TTransfer::Idle:
        case TTransfer::EndSent: return;  // no acceptance is awaited
        case TTransfer::Ending:
            // Changed before sending, so a repeated acceptance cannot cause a second end request.
            transfer_ = TTransfer::EndSent;
            // Its answer is the mixer's result 6 (or 3).
            link->SendUpgradeCtlReq(1, static_cast<WORD>(Target()), size_);
            return;
        default: break;
    }
    // Reached from Starting with the first acceptance and from Sending with each later one.
    transfer_ = TTransfer::Sending;
    // With 40,000 bytes the three calls use offsets 0, 16,384 and 32,768.
    const DWORD offset = static_cast<DWORD>(count_) * kBlockSize;
    UnicodeString line;
    line.sprintf("【VERUP】sent count=%d, size=%ld, total=%ld\r\n", count_, static_cast<long>(offset),
                 static_cast<long>(size_));
    CommLog(line);
    try {
        if (offset < size_) {
            std::vector<BYTE> chunk(kChunkHead + kBlockSize, 0);
            // The last block may be short: 40,000 - 32,768 leaves 7,232 bytes. The rest of the
            // chunk stays zero, and the length passed on is the real one.
            const int length = static_cast<int>(std::min<DWORD>(kBlockSize, size_ - offset));
            // There is no seek: the stream's position follows count_ because each call reads
            // exactly one block.
            file_->ReadBuffer(chunk.data() + kChunkHead, length);
            if (const DWORD r = link->SendUpgradeDataReq(static_cast<WORD>(Target()), chunk.data(), length)) {
                ShowCommError(static_cast<int>(r));
                // Closes the stream, so the function must return without touching file_ again.
                AbortUpgrade();
                return;
            }
            // Counted only after the link has taken the block, so a refused one is not shown as
            // progress.
            ++count_;
            if (progress_) progress_->SetProgressPos(count_);
        }
    } catch (const EFOpenError&) {
        WriteLog(EV_FILE_READ_OPEN_ERROR, LOG_CAT_FILE);
        AbortUpgrade();
        return;
    } catch (const Exception&) {
        WriteLog(EV_FILE_READ_NG, LOG_CAT_FILE);
        AbortUpgrade();
        return;
    }
    // Tested in the same call that sent the block: after the third of 40,000 bytes, 49,152 >=
    // 40,000 ends the data phase.
    if (static_cast<DWORD>(count_) * kBlockSize >= size_) {
        CommLog(u"【VERUP】sent finish. Start waiting for バージョンアップ制御応答(終了)");
        // From here BlocksSent reports 0 and FileOpen false, although the end request is still to
        // come.
        count_ = 0;
        CloseFile();
        // The acceptance of this last block leads to the end request.
        transfer_ = TTransfer::Ending;
    }
}

void TFmUpgradeWin::AbortUpgrade() {
    CloseFile();
    // Back to Idle before the message is shown, so an acceptance that arrives late sends nothing.
    transfer_ = TTransfer::Idle;
    count_ = 0;
    // Asked before closing, since Close makes it false. Without a visible progress window the
    // abort stays silent.
    if (IsUpgrading()) {
        progress_->Close();
        ShowTextBox(STR_ERROR, mtError);
    }
}

void TFmUpgradeWin::FinishUpgrade() {
    if (IsUpgrading()) progress_->Close();
    CloseFile();
    transfer_ = TTransfer::Idle;
    count_ = 0;
    // Shown whether or not the progress window was still open.
    ShowTextBox(STR_DONE, mtInformation);
}

// The progress window is kept for the next update, so a pointer that is not null does not suffice;
// it must be visible.
bool TFmUpgradeWin::IsUpgrading() const { return progress_ && progress_->Visible(); }
