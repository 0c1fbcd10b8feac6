// The PC-side image of the registered mixer and its unit data file: read at
// start, copied into the data area when the mixer's data is opened, copied
// back and written at every disconnection.
#include <cstring>
#include <memory>
#include <mutex>

#include "Applydata.h"
#include "Clrdata.h"
#include "Commmsg.h"
#include "Errorbox.h"
#include "Fileiocommon.h"
#include "Gdataram.h"
#include "Gload.h"
#include "Gsave.h"
#include "Hvclipboard.h"
#include "Hvcommon.h"
#include "Hvtcpsocket.h"
#include "Initdata.h"
#include "Log.h"
#include "Logcodes.h"
#include "Main.h"
#include "Mainfamily.h"
#include "Mainshared.h"
#include "Maintabpnl.h"
#include "Mixerdata.h"
#include "Pageblock.h"
#include "Storedimage.h"

namespace {

using namespace mainwin;

// There is one image, that of registration number 1.
constexpr int kImageRegistNo = 1;

}  // namespace

void TFmMain::RestoreMixerImage(int registNo) {
    if (registNo != kImageRegistNo) return;
    TDataCriticalSection scope(true);
    MixerImage->CopyTo(LiveImage());
}

void TFmMain::StoreMixerImage(int registNo) {
    if (registNo != kImageRegistNo) return;
    TDataCriticalSection scope(false);
    MixerImage->Take(LiveImage());
}

void TFmMain::MakeDefaultImage() {
    MixerImage->Change([](BYTE* image) { MakeDefaultData(reinterpret_cast<MIXER_DATA_AREA*>(image)); });
}

TFmMain::TStagingRead::TStagingRead(TFmMain& main) : main_(main) {
    main_.Staging();
    ++main_.stagingReads_;
}

TFmMain::TStagingRead::~TStagingRead() {
    if (--main_.stagingReads_ > 0) return;
    main_.stagingBlock_.reset();
    main_.UnitStaging = nullptr;
}

BYTE* TFmMain::Staging() {
    if (!stagingBlock_) {
        stagingBlock_ = std::make_unique<TPageBlock>(UNIT_STAGING_SIZE);
        UnitStaging = stagingBlock_->Bytes();
    }
    return UnitStaging;
}

void TFmMain::SaveToStaging() {
    Staging();
    std::memcpy(UnitStaging, GetAppData(), APP_CONFIG_DATA_SIZE);
    MixerImage->Read(kHv470BlockOffset, kHv470BlockSize, UnitStaging + APP_CONFIG_DATA_SIZE);
}

void TFmMain::LoadFromStaging() {
    Staging();
    APP_CONFIG_DATA* cfg = GetAppData();
    const BYTE debugFlag = cfg->DebugFlag;
    std::memcpy(cfg, UnitStaging, APP_CONFIG_DATA_SIZE);
    cfg->DebugFlag = debugFlag;
    if (FamilyOf(cfg->ModelKind).keptInFiles) {
        MixerImage->Change([&](BYTE* image) {
            std::memcpy(image + kHv470BlockOffset, UnitStaging + APP_CONFIG_DATA_SIZE, kHv470BlockSize);
            image[0] = cfg->ModelKind;
        });
    }
}

bool TFmMain::LoadMixerData(bool report) {
    const TStagingRead read(*this);
    SaveToStaging();
    auto* stagedCfg = reinterpret_cast<APP_CONFIG_DATA*>(UnitStaging);
    const int r = LoadUnitData(stagedCfg, UnitStaging + APP_CONFIG_DATA_SIZE, kImageRegistNo);
    const bool converted = r == FILE_RES_OLD_VERSION;
    if (r != FILE_RES_OK && !converted) {
        if (report) {
            WriteLog(EV_MIXER_LOAD_NG, LOG_CAT_UI);
            ShowFileError(r);
        }
        return false;
    }
    if (!CheckLoadData(UnitStaging, false)) {
        WriteLog(EV_FILE_CHECK_NG, LOG_CAT_FILE);
        return false;
    }
    LoadFromStaging();
    ValidateMixer(kImageRegistNo, false);
    UpdateCaption();
    const BYTE kind = GetAppData()->ModelKind;
    if (ProjectFrame) {
        ProjectFrame->SetSimpleMode(kind);
        ProjectFrame->Refresh();
    }
    if (TabBar) {
        TabBar->ModelKind = kind;
        TabBar->RefreshCustomTabs();
    }
    if (converted) ShowFileInfo(FILE_RES_OLD_VERSION);
    WriteLog(EV_UNIT_READ_OK, LOG_CAT_UI);
    return true;
}

bool TFmMain::SaveMixerData(bool stopAtFirstError) {
    StoreMixerImage(GetAppData()->ConnectNo);
    // The unit data file holds the HV470's data only: an older console's
    // data stays in the image for this run, nothing is written, and the day
    // log does not say otherwise.
    if (!DataFileWritable()) return true;
    // Writing the whole image and flushing it to the disk takes tens of
    // milliseconds: it runs beside the event loop, from copies taken here,
    // so nothing the loop runs meanwhile changes what is written. Writes
    // follow one another: a save that comes up meanwhile writes after this.
    // The copies are written over whole: they start unfilled (clearing
    // megabytes first would cost as much again).
    auto cfg = std::make_unique_for_overwrite<BYTE[]>(APP_CONFIG_DATA_SIZE);
    auto image = std::make_unique_for_overwrite<BYTE[]>(MIXER_DATA_AREA_SIZE);
    std::memcpy(cfg.get(), GetAppData(), APP_CONFIG_DATA_SIZE);
    MixerImage->CopyTo(image.get());
    int r = 0;
    RunBesideUi([&] {
        static std::mutex writing;
        std::lock_guard<std::mutex> lock(writing);
        r = SaveUnitData(reinterpret_cast<const APP_CONFIG_DATA*>(cfg.get()),
                         reinterpret_cast<const MIXER_DATA_AREA*>(image.get()), kImageRegistNo);
    });
    bool ok = true;
    if (r) {
        ShowFileError(r);
        if (stopAtFirstError) return false;
        ok = false;
    }
    if (ok) WriteLog(EV_UNIT_WRITE_OK, LOG_CAT_UI);
    return ok;
}

void TFmMain::ValidateMixer(int registNo, bool synchronise) {
    RestoreMixerImage(registNo);
    APP_CONFIG_DATA* cfg = GetAppData();
    const BYTE kind = LiveImage()[0];
    InitMixerData(kind, 1);
    cfg->ConnectNo = static_cast<BYTE>(registNo);
    cfg->ModelKind = kind;
    ChangeModel();
    if (Clipboard) {
        Clipboard->SetModelKind(kind);
        Clipboard->ClearUndoRecords();
    }
    if (!synchronise || cfg->ConnectMode != CONNECT_MODE_ONLINE) return;
    if (SetAllData() != 0) {
        WriteLog(LOG_CODE_SET_NG, LOG_CAT_UI, "TFmMain::ValidateMixer() SetAllData");
        return;
    }
    // A loaded file being taken over (the link calls the flag DataSwitchFlag).
    if (DataSwitchFlag.load()) {
        if (FmCommMsg) FmCommMsg->ConnectBusy = 1;
        if (WaitCommIdle() == 0) MessageDlg(LoadResStr(7003), mtError, {mbOK}, 0);
        if (FmCommMsg) FmCommMsg->ConnectBusy = 0;
    } else {
        WaitCommIdle();
    }
}
