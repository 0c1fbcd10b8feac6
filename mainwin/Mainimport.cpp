// The File menu's import and export commands: pattern memories (".ptn" one
// pattern, ".pal" all 32) and the EQ and dynamics library files (".eql",
// ".dyn") of the active channel. A file that cannot be written or read, or
// an import that cannot be applied, is reported; the data stays as it was.
#include <cstring>
#include <memory>

#include "Chtopology.h"
#include "Dialogs.h"
#include "Errorbox.h"
#include "Fileimport.h"
#include "Fileiocommon.h"
#include "Filerecords.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Gload.h"
#include "Gsave.h"
#include "Hvcommon.h"
#include "Log.h"
#include "Logcodes.h"
#include "Main.h"
#include "Mainshared.h"
#include "Ptnexportwin.h"
#include "Ptnimportwin.h"

namespace {

using namespace mainwin;

bool IsPatternExt(const UnicodeString& ext) { return ext == ".pal" || ext == ".ptn"; }
bool IsLibraryExt(const UnicodeString& ext) { return ext == ".eql" || ext == ".dyn"; }
bool Online() { return GetAppData()->ConnectMode == CONNECT_MODE_ONLINE; }

// What a command that ended in an exception says: the data got as far as it
// got, and the operator is told that it did not finish.
void ReportFailure() { MessageDlg(LoadResStr(7112), mtError, TMsgDlgButtons() << mbOK, 0); }

}  // namespace

// --- pattern memories ---------------------------------------------------------------------------

void TFmMain::UIMenuFileExportPatternMemoryClick(TObject*) {
    auto* window = NewForm<TFmPtnExportWin>(this);
    PtnExportWindow = window;
    if (window->ShowModal() == mrOk) ExportPattern(window->GetSelectedPattern());
    WriteLog(EV_SAVE_END, LOG_CAT_DATA);
    FreeWindow(PtnExportWindow);
}

void TFmMain::UIMenuFileImportPatternMemoryClick(TObject*) {
    auto* window = NewForm<TFmPtnImportWin>(this);
    PtnImportWindow = window;
    if (window->ShowModal() == mrOk) ImportPattern(window->GetSelectedPattern());
    FreeWindow(PtnImportWindow);
}

bool TFmMain::ExportPattern(int selection) {
    try {
        TChosenFile file;
        const bool all = selection == PATTERN_ALL;
        if (!ChooseFile(DataSaveDialog, all ? "pal" : "ptn", all ? 1010 : 1011, file)) return false;
        WriteLog(EV_SAVE_START, LOG_CAT_DATA);
        if (IsPatternExt(file.ext)) WritePatternFile(file.folder, file.fileName, selection);
        return true;
    } catch (const std::exception&) {
        ReportFailure();
        return false;
    }
}

bool TFmMain::WritePatternFile(const UnicodeString& folder, const UnicodeString& fileName, int selection) {
    // The file is written from a copy of the image, taken under the lock.
    std::unique_ptr<BYTE[]> image(new BYTE[MIXER_DATA_AREA_SIZE]);
    {
        TDataCriticalSection scope(false);
        std::memcpy(image.get(), LiveImage(), MIXER_DATA_AREA_SIZE);
    }
    if (const int r =
            SavePatternExport(folder, fileName, reinterpret_cast<const MIXER_DATA_AREA*>(image.get()), selection)) {
        ShowFileError(r);
        return false;
    }
    return true;
}

bool TFmMain::ImportPattern(int selection) {
    try {
        TChosenFile file;
        const bool all = selection == PATTERN_ALL;
        if (!ChooseFile(DataOpenDialog, all ? "pal" : "ptn", all ? 1010 : 1011, file)) return false;
        WriteLog(EV_LOAD_START, LOG_CAT_DATA);
        if (!IsPatternExt(file.ext)) return true;
        if (Online()) {
            if (MessageDlg(LoadResStr(1999), mtWarning, TMsgDlgButtons() << mbOK << mbCancel, 0) != mrOk) return false;
            TMuteFlagScope mute;
            ReadPatternFile(file.folder, file.fileName, selection);
        } else {
            ReadPatternFile(file.folder, file.fileName, selection);
        }
        return true;
    } catch (const std::exception&) {
        GetAppData()->MuteFlag = 0;
        ReportFailure();
        return false;
    }
}

bool TFmMain::ReadPatternFile(const UnicodeString& folder, const UnicodeString& fileName, int selection) {
    auto buffer = std::make_unique<FILE_EXPORT_PATTERN_HV470>();
    std::memset(buffer.get(), 0, sizeof *buffer);
    // A file of an older version is not taken either.
    if (const int r = LoadPatternExport(folder, fileName, reinterpret_cast<BYTE*>(buffer.get()))) {
        WriteLog(EV_FILE_READ_NG, LOG_CAT_UI);
        ShowFileError(r);
        return false;
    }
    int first = -1;
    for (int i = 0; i < kPatternSlotCount && first < 0; ++i)
        if (buffer->Present[i]) first = i;
    bool applied = true;
    // One pattern chosen from a file that marks none: nothing to take.
    if (selection == PATTERN_ALL || first >= 0) {
        if (const int r =
                ApplyPatternImport(GetAppData()->ConnectMode, 0, buffer.get(), first < 0 ? 0 : first, selection)) {
            ShowDataError(r);
            applied = false;
        }
    }
    WriteLog(EV_LOAD_END, LOG_CAT_DATA);
    return applied;
}

// --- EQ and dynamics libraries ------------------------------------------------------------------

void TFmMain::UIMenuFileImportEqualizerClick(TObject*) { ImportDspLibrary(1); }
void TFmMain::UIMenuFileImportDynamicsClick(TObject*) { ImportDspLibrary(0); }
void TFmMain::UIMenuFileExportEqualizerClick(TObject*) { ExportDspLibrary(1); }
void TFmMain::UIMenuFileExportDynamicsClick(TObject*) { ExportDspLibrary(0); }

bool TFmMain::ExportDspLibrary(int eq) {
    try {
        TChosenFile file;
        if (!ChooseFile(DataSaveDialog, eq ? "eql" : "dyn", eq ? 1008 : 1009, file)) return false;
        WriteLog(EV_SAVE_START, LOG_CAT_DATA);
        // Both extensions get the same file: the channel's whole DSP record.
        if (IsLibraryExt(file.ext)) ExportDspFile(file.folder, file.fileName);
        return true;
    } catch (const std::exception&) {
        ReportFailure();
        return false;
    }
}

bool TFmMain::ExportDspFile(const UnicodeString& folder, const UnicodeString& fileName) {
    int ch = ActiveChannel();
    GST_CMN_DSPCTL_DSP_INFO_HV470 record{};
    {
        TDataCriticalSection scope(false);
        int dsp = GetDspCh(ch);
        if (dsp < 96 && IsStereoCh(dsp)) {
            ch = GetPairFirstCh(ch);
            dsp = GetDspCh(ch);
        }
        if (dsp < 0 || dsp >= 96) {
            ShowDataError(2);
            return false;
        }
        record = GetCurDataHv470()->DspInfo[dsp];
    }
    const int r = SaveDspExport(folder, fileName, static_cast<WORD>(ch), &record);
    WriteLog(EV_SAVE_END, LOG_CAT_DATA);
    if (r != 0) {
        ShowFileError(r);
        return false;
    }
    return true;
}

bool TFmMain::ImportDspLibrary(int eq) {
    try {
        TChosenFile file;
        if (!ChooseFile(DataOpenDialog, eq ? "eql" : "dyn", eq ? 1008 : 1009, file)) return false;
        WriteLog(EV_LOAD_START, LOG_CAT_DATA);
        if (MessageDlg(LoadResStr(7042), mtConfirmation, TMsgDlgButtons() << mbYes << mbNo, 0) != mrYes) return false;
        // The file's extension decides which part is taken, not the item.
        if (file.ext == ".dyn") ImportDynFile(file.folder, file.fileName);
        else if (file.ext == ".eql") ImportEqFile(file.folder, file.fileName);
        return true;
    } catch (const std::exception&) {
        ReportFailure();
        return false;
    }
}

namespace {

using TDspApplier = int (*)(int flags, int ch, const GST_CMN_DSPCTL_DSP_INFO_HV470* rec, int srcCh);

// Reads the library file and applies one part of its record to the active
// channel through the setters (online they are sent).
bool ImportDspPart(int ch, const UnicodeString& folder, const UnicodeString& fileName, TDspApplier apply) {
    FILE_EXPORT_DSP_HV470 buffer;
    std::memset(&buffer, 0, sizeof buffer);
    if (const int r = LoadDspExport(folder, fileName, reinterpret_cast<BYTE*>(&buffer))) {
        ShowFileError(r);
        return false;
    }
    const GST_CMN_DSPCTL_DSP_INFO_HV470 record = buffer.Dsp;
    if (const int r = apply(GetAppData()->ConnectMode, ch, &record, buffer.ChNo)) {
        ShowDataError(r);
        return false;
    }
    WriteLog(EV_LOAD_END, LOG_CAT_DATA);
    return true;
}

}  // namespace

bool TFmMain::ImportEqFile(const UnicodeString& folder, const UnicodeString& fileName) {
    return ImportDspPart(ActiveChannel(), folder, fileName, ApplyDspImportEq);
}

bool TFmMain::ImportDynFile(const UnicodeString& folder, const UnicodeString& fileName) {
    return ImportDspPart(ActiveChannel(), folder, fileName, ApplyDspImportDyn);
}
