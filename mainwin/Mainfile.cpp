// New data, the model switch, and opening and saving the mixer data file as
// far as the start-up, the unit data file and closing the window use them.
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>

#include "Chnumber.h"
#include "Chtopology.h"
#include "Classes.h"
#include "Clrdata.h"
#include "Commmsg.h"
#include "Dialogfolder.h"
#include "Dialogs.h"
#include "Errorbox.h"
#include "Fileiocommon.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Gload.h"
#include "Gsave.h"
#include "Hvclipboard.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "Hvtcpsocket.h"
#include "IdleSteps.h"
#include "Initdata.h"
#include "Log.h"
#include "Logcodes.h"
#include "Main.h"
#include "Mainfamily.h"
#include "Mainshared.h"
#include "Maintabpnl.h"
#include "Mainviewid.h"
#include "Mainviews.h"
#include "Permission.h"
#include "Storedimage.h"
#include "SysUtils.h"

namespace {

using namespace mainwin;

bool Online() { return GetAppData()->ConnectMode == CONNECT_MODE_ONLINE; }

// Removes every trailing ".vmx" (exactly so written) while text remains before it.
UnicodeString StripMixerExt(UnicodeString name) {
    while (name.Length() > 4 && name.SubString(name.Length() - 3, 4) == ".vmx") name.SetLength(name.Length() - 4);
    return name;
}

// The enciphered login password of the mixer lies in the system data and in
// each pattern slot's copy of it. It is the PC's memory for the next login,
// not data of the show: a data file is written without it, and a loaded file
// never replaces the PC's own (so a load online gives the mixer back the
// bytes it holds).
constexpr size_t kPasswordCopies = 1 + kPatternSlotCount;
using TStoredPasswords = std::array<std::array<BYTE, 32>, kPasswordCopies>;

// Where copy `i` lies in the HV470 block (which starts with the system data).
size_t PasswordOffset(size_t i) {
    if (i == 0) return offsetof(GST_CMN_SYSTEM_DATA_FMT_HV470, StoredPassword);
    return offsetof(MIXER_DATA_AREA, PatternDataHv470) - kHv470BlockOffset + (i - 1) * sizeof(PATTERN_SLOT_HV470) +
           offsetof(PATTERN_SLOT_HV470, SysData) + offsetof(SYSTEM_DATA_COPY_HV470, StoredPassword);
}

TStoredPasswords TakePasswords(const BYTE* block) {
    TStoredPasswords p;
    for (size_t i = 0; i < kPasswordCopies; ++i) std::memcpy(p[i].data(), block + PasswordOffset(i), 32);
    return p;
}

void PutPasswords(BYTE* block, const TStoredPasswords& p) {
    for (size_t i = 0; i < kPasswordCopies; ++i) std::memcpy(block + PasswordOffset(i), p[i].data(), 32);
}

}  // namespace

bool mainwin::ChooseFile(TOpenDialog* dialog, const char* defaultExt, int filterId, TChosenFile& chosen) {
    dialog->FileName = UnicodeString();
    dialog->DefaultExt = defaultExt;
    dialog->Filter = LoadResStr(filterId);
    // Each kind of file opens where the last one was chosen, or in the data folder.
    if (!ExecuteFileDialog(*dialog, defaultExt)) return false;
    const UnicodeString path = dialog->FileName;
    chosen.folder = ExtractFilePath(path);
    chosen.fileName = ExtractFileName(path);
    chosen.ext = ExtractFileExt(path).LowerCase();
    return true;
}

void TFmMain::NewData() {
    TDataCriticalSection scope(true);
    APP_CONFIG_DATA* cfg = GetAppData();
    cfg->ConnectMode = CONNECT_MODE_OFFLINE;
    cfg->ConnectNo = 1;
    if (cfg->ModelKind == 0) cfg->ModelKind = MODEL_KIND_HV470;
    std::memset(&cfg->MixerRegist, 0, sizeof cfg->MixerRegist);
    StoreCp932(cfg->ProjectName, sizeof cfg->ProjectName, LoadResStr(3910));
    StoreCp932(cfg->ProjectComment, sizeof cfg->ProjectComment, LoadResStr(3911));
    std::memset(cfg->ProjectDate, 0, sizeof cfg->ProjectDate);
    std::memcpy(cfg->ProjectDate, "00000000000000", 14);
    InitMixerData(cfg->ModelKind, 1);
    MakeDefaultImage();
    InitMixerData(cfg->ModelKind, 1);
    SetDefaultData();
    StoreMixerImage(cfg->ConnectNo);
    ValidateMixer(cfg->ConnectNo, false);
}

void TFmMain::InitModelData(BYTE kind) {
    TDataCriticalSection scope(true);
    ChangeModel();
    APP_CONFIG_DATA* cfg = GetAppData();
    cfg->ModelKind = kind;
    if (Clipboard) Clipboard->SetModelKind(kind);
    InitMixerData(kind, 1);
    SetDefaultData();
    StoreMixerImage(cfg->ConnectNo);
    ValidateMixer(cfg->ConnectNo, false);
}

void TFmMain::ChangeModel() {
    const TModelFamily* family = FindFamily(GetAppData()->ModelKind);
    if (!family) return;
    // What the status bar said was of the console before: the control under
    // the mouse may be gone, and the view shown next names its own channel.
    if (StatusBar)
        for (int panel : {0, 1}) StatusBar->Panels()->Items(panel)->SetText(UnicodeString());
    LabelMixerName->SetCaption(LoadResStr(family->labelId));
    // The views of the other set, while they exist, give way to this one's:
    // set aside at once and freed while idle, one a step, as this set's
    // views but the first screen's are built (the older set's, or the
    // HV470's that its start builds so). Freed and built here, both sets
    // kept a change of file or mixer waiting some 40 ms before its screen.
    const bool olderOpen = family->views & kViewsOlder;
    const unsigned char other = olderOpen ? kViewsHv470 : kViewsOlder;
    bool any = false;
    ForEachView(Views, other, [&](const TViewRow&, IHvView&) { any = true; });
    if (!any) return;
    SetAsideViewsOf(other);
    olderOpen ? CreateViews() : CreateHv470Views();
    std::vector<std::function<void()>> steps;
    for (size_t i = 0; i < setAsideViews_.size(); ++i)
        steps.push_back([this] {
            if (setAsideViews_.empty()) return;
            TControl* view = setAsideViews_.back();
            setAsideViews_.pop_back();
            delete view;
        });
    for (std::function<void()>& step : olderOpen ? OlderViewSteps() : ShowPreparingSteps())
        steps.push_back(std::move(step));
    familySteps_->Start(std::move(steps));
}

void TFmMain::SetAsideViewsOf(unsigned char models) {
    ForEachView(Views, models, [](const TViewRow& row, IHvView& view) {
        if (row.giveBack) row.giveBack(view);
    });
    for (const TViewRow& row : ViewRows()) {
        if (!(row.models & models)) continue;
        IHvView*& view = Views.Of(row);
        if (!view) continue;
        TControl* control = view->ViewControl();
        view = nullptr;
        control->SetVisible(false);
        setAsideViews_.push_back(control);
    }
}

bool TFmMain::CheckLoadData(const BYTE* staging, bool online) {
    const auto& file = reinterpret_cast<const APP_CONFIG_DATA*>(staging)->MixerRegist;
    const auto& live = GetAppData()->MixerRegist;
    if (file.RegistNo == 0 || !online) return true;
    if (live.RegistNo == 0) return true;
    if (file.ModelKind != live.ModelKind || std::memcmp(file.ProductCode, live.ProductCode, 16) != 0) {
        MessageDlg(LoadResStr(7051), mtWarning, {mbOK}, 0);
        return false;
    }
    if (std::memcmp(file.MacAddr, live.MacAddr, 6) != 0 || std::memcmp(file.IpAddr, live.IpAddr, 4) != 0 ||
        std::memcmp(file.SubnetMask, live.SubnetMask, 4) != 0) {
        MessageDlg(LoadResStr(7050), mtWarning, {mbOK}, 0);
        return false;
    }
    return true;
}

int TFmMain::ConfirmSave() {
    APP_CONFIG_DATA* cfg = GetAppData();
    if (Online()) return SaveMixerData(true) ? 0 : -1;
    if (cfg->ConnectNo == 0) return 0;
    bool same;
    {
        TDataCriticalSection scope(false);
        same = MixerImage->Same(LiveImage());
    }
    if (same) return 0;
    // Edits of an older model's console can never be written: the question
    // would offer a save that fails.
    if (!DataFileWritable()) return 2;
    switch (MessageDlg(LoadResStr(7040), mtConfirmation, {mbYes, mbNo}, 0)) {
        case mrNo: return 2;
        case mrYes: break;
        default: return 1;
    }
    // A save that wrote nothing keeps the window and the edits.
    return SaveFile() ? 0 : 1;
}

bool TFmMain::OpenFile(BYTE send) {
    try {
        TChosenFile file;
        const bool chosen = ChooseFile(DataOpenDialog, "vmx", 1001, file);
        if (CheckPermission(kOpOpen) == 0 || !chosen) return false;
        const UnicodeString& folder = file.folder;
        const UnicodeString name = file.Stem();
        if (file.ext != ".vmx") return false;
        bool loaded;
        if (Online()) {
            if (MessageDlg(LoadResStr(1999), mtWarning, {mbOK, mbCancel}, 0) != mrOk) return false;
            TMuteFlagScope mute;
            loaded = LoadFile(folder, name, send);
        } else {
            loaded = LoadFile(folder, name, send);
        }
        // The current file changes only with a load that succeeded (LoadFile names it).
        UpdateCaption();
        return loaded;
    } catch (const std::exception&) {
        GetAppData()->MuteFlag = 0;
        MessageDlg(LoadResStr(7112), mtError, {mbOK}, 0);
        return false;
    }
}

bool TFmMain::LoadFile(const UnicodeString& folder, const UnicodeString& name, BYTE send) {
    WriteLog(EV_LOAD_START, LOG_CAT_UI);
    const TStagingRead read(*this);
    auto* staged = reinterpret_cast<APP_CONFIG_DATA*>(UnitStaging);
    const auto fail = [&](int r) {
        WriteLog(EV_MIXER_LOAD_NG, LOG_CAT_UI);
        WriteLog(EV_SYSTEM_LOAD_NG, LOG_CAT_UI);
        ShowFileError(r);
        return false;
    };
    FILE_HEAD head{};
    int r = ReadMixerFileHead(folder, name, &head);
    bool converted = r == FILE_RES_OLD_VERSION;
    if (r != FILE_RES_OK && !converted) return fail(r);

    // The file is read into cleared staging; what a file of the shorter form
    // does not carry stays the PC's own.
    APP_CONFIG_DATA* cfg = GetAppData();
    std::memset(UnitStaging, 0, UNIT_STAGING_SIZE);
    std::memcpy(staged->ExtDevice, cfg->ExtDevice, sizeof staged->ExtDevice);
    std::memcpy(staged->ExtCommand, cfg->ExtCommand, sizeof staged->ExtCommand);

    r = LoadMixerFile(folder, name, staged, UnitStaging + APP_CONFIG_DATA_SIZE);
    staged->ConnectMode = cfg->ConnectMode;
    if (r == FILE_RES_OLD_VERSION) converted = true;
    else if (r != FILE_RES_OK) return fail(r);
    const bool online = Online();
    if (online) {
        staged->ConnectNo = cfg->ConnectNo;
        staged->ModelKind = cfg->ModelKind;
    }
    if (!CheckLoadData(UnitStaging, online)) {
        WriteLog(EV_FILE_CHECK_NG, LOG_CAT_FILE);
        return false;
    }
    TStoredPasswords passwords;
    {
        TDataCriticalSection scope(false);
        passwords = TakePasswords(LiveImage() + kHv470BlockOffset);
    }
    PutPasswords(UnitStaging + APP_CONFIG_DATA_SIZE, passwords);
    InitModelData(staged->ModelKind);
    LoadFromStaging();
    const BYTE debugFlag = cfg->DebugFlag;
    std::memcpy(cfg, staged, APP_CONFIG_DATA_SIZE);
    cfg->DebugFlag = debugFlag;

    DataSwitchFlag = 1;
    ValidateMixer(cfg->ConnectNo, send != 0);
    {
        // The two channels of a matrix pair agree on stereo: a pair whose
        // first channel is mono becomes mono.
        TDataCriticalSection scope(true);
        GST_CMN_CURRENT_DATA_FMT_HV470* cur = GetCurDataHv470();
        for (int m = 0; m < Hv470Ch::Matrix.Count(); m += 2) {
            const int ch = Hv470Ch::Matrix.At(m);
            const int dsp1 = GetDspCh(ch), dsp2 = GetDspCh(GetPairCh(ch));
            if (dsp1 < 0 || dsp1 >= 96 || dsp2 < 0 || dsp2 >= 96) continue;
            uint8_t& first = cur->DspInfo[dsp1].ChLink;
            uint8_t& second = cur->DspInfo[dsp2].ChLink;
            if (first == second) continue;
            if (first == 0) second = 0;
            else first = second;
        }
    }
    DataSwitchFlag = 0;

    CurrentFileDir = folder;
    CurrentFileName = name;
    UpdateCaption();
    if (ProjectFrame) {
        ProjectFrame->SetSimpleMode(cfg->ModelKind);
        ProjectFrame->Refresh();
    }
    if (TabBar) TabBar->RefreshCustomTabs();
    WriteLog(EV_LOAD_END, LOG_CAT_UI);
    if (converted) ShowFileInfo(FILE_RES_OLD_VERSION);
    return true;
}

bool TFmMain::SaveFile() {
    if (Online()) return false;
    if (CurrentFileName.IsEmpty()) return SaveFileAs() != 0;
    if (!FileExists(CurrentFileDir + CurrentFileName + ".vmx")) WriteLog(EV_FILE_WRITE_PATH, LOG_CAT_UI);
    const bool stored = StoreFile(CurrentFileDir, CurrentFileName, 0);
    UpdateCaption();
    return stored;
}

int TFmMain::SaveFileAs() {
    try {
        TChosenFile file;
        if (!ChooseFile(DataSaveDialog, "vmx", 1001, file) || CheckPermission(kOpSaveAs) == 0) return 0;
        const UnicodeString& folder = file.folder;
        const UnicodeString name = StripMixerExt(file.fileName);
        // Only a mixer data file is written; another name writes nothing and
        // counts as not saved.
        if (file.ext != ".vmx") return 0;
        bool stored;
        if (Online()) {
            if (MessageDlg(LoadResStr(2007), mtWarning, {mbOK, mbCancel}, 0) != mrOk) return 0;
            TMuteFlagScope mute;
            stored = StoreFile(folder, name, 0);
        } else {
            stored = StoreFile(folder, name, 0);
        }
        UpdateCaption();
        return stored ? 1 : 0;
    } catch (const std::exception&) {
        GetAppData()->MuteFlag = 0;
        MessageDlg(LoadResStr(7112), mtError, {mbOK}, 0);
        return 0;
    }
}

bool TFmMain::StoreFile(const UnicodeString& folder, const UnicodeString& name, int suffix) {
    const int mixerNo = GetAppData()->ConnectNo;
    WriteLog(EV_SAVE_START, LOG_CAT_UI);
    if (Online()) {
        // The file gets the mixer's whole data: wait until it has come over.
        const DWORD r = GetMixerComm()->ModeChgSyncAll(1, 0x07, THvMixerComm::SYNC_ALL_PATTERNS, 0, 0);
        if (r != 0) {
            ShowCommError(static_cast<int>(r));
            return false;
        }
        if (WaitCommIdle() != 1) return false;
    }
    // The file is written from a copy; the PC-side image takes it only once
    // the file is written, so a failed save still counts as unsaved.
    std::unique_ptr<BYTE[]> image(new BYTE[MIXER_DATA_AREA_SIZE]);
    {
        TDataCriticalSection scope(false);
        std::memcpy(image.get(), LiveImage(), MIXER_DATA_AREA_SIZE);
    }
    BYTE* block = image.get() + kHv470BlockOffset;
    const TStoredPasswords passwords = TakePasswords(block);
    PutPasswords(block, TStoredPasswords{});
    const int r = SaveMixerFile(folder, name, GetAppData(), reinterpret_cast<const MIXER_DATA_AREA*>(image.get()));
    PutPasswords(block, passwords);
    if (r != 0) {
        WriteLog(EV_SAVE_NG, LOG_CAT_UI);
        ShowFileError(r);
        return false;
    }
    if (mixerNo == 1) MixerImage->Take(image.get());
    CurrentFileDir = folder;
    CurrentFileName = name;
    UpdateCaption();
    WriteLog(EV_SAVE_END, LOG_CAT_UI);
    return true;
}

void TFmMain::UIMenuFileOpenClick(TObject*) {
    if (ConfirmSave() == 1) return;
    const unsigned char models = OpenModels();
    if (!OpenFile(1)) return;
    if (OpenModels() == models || !ClientArea) return UpdateModeView();
    // A file of the other family has built the view of its first screen;
    // that screen shows at the next turn of the loop, so that the load and
    // the first show each keep the window waiting half as long. The client
    // area keeps its last picture meanwhile, and the views set aside are
    // hidden, so nothing of them takes the operator's input.
    ClientArea->Perform(WM_SETREDRAW, FALSE, 0);
    TThread::Queue([this, alive = AliveToken()] {
        if (alive.expired()) return;
        UpdateModeView();
        ClientArea->Perform(WM_SETREDRAW, TRUE, 0);
    });
}

void TFmMain::UIMenuFileSaveAsClick(TObject*) { SaveFileAs(); }
